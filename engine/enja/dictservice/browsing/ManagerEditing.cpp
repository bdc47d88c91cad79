/*
 * Implements the manager's editing calls: creating a dictionary file, making and checking entries,
 * and changing a stored one. Entries arrive as IDispatch objects and pass through GroupOf, which
 * turns them into the group form that validation and the file work with. Helpers signal failure by
 * throwing an HRESULT, so each method does its work inside GuardedCall.
 */
#include "engine/enja/dictservice/browsing/DictionaryBrowsingManager.h"

#include "engine/enja/dictservice/COM_UDEntryGroup_EJ.h"
#include "engine/enja/dictservice/DictionaryChangeBroadcast.h"
#include "engine/enja/dictservice/GuardedCall.h"
#include "engine/enja/dictservice/NewUserDictionary.h"
#include "engine/enja/dictservice/ServiceStrings.h"
#include "engine/enja/dictservice/UDEntryRecord.h"
#include "engine/enja/dictservice/UDStandaloneEntry.h"
#include "engine/enja/dictservice/browsing/UserDictionaryFiles.h"

#include <filesystem>

namespace enja {

namespace {

// EntryExchange.cpp defines this code and the error type below for itself, so a change here has to
// be made there too.
constexpr HRESULT kEntryAlreadyPresent = static_cast<HRESULT>(0x80040201);
constexpr int kDuplicateEntryErrorType = 25;

char16_t FoldAsciiLetter(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool HasUserDictionarySuffix(const std::filesystem::path& path)
{
    // The extension starts at the last dot: "words.wquej" passes, while "words.wquej.bak" and a
    // name without an extension are refused.
    const std::u16string suffix = path.extension().u16string();
    constexpr std::u16string_view wanted = u".WQUEJ";
    if (suffix.size() != wanted.size())
        return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (FoldAsciiLetter(suffix[i]) != wanted[i])
            return false;
    return true;
}

com::ComPtr<IUDEntryGroup> GroupOf(IDispatch* entry, IUnknown* errorInterface)
{
    return MakeEntryGroup(UDEntryToRecord(entry, errorInterface));
}

void ThrowIfFailed(HRESULT hr)
{
    if (FAILED(hr))
        throw hr;
}

} // namespace

HRESULT DictionaryBrowsingManager::CreateNewUserDictionary(BSTR fileName)
{
    return GuardedCall([&] {
        const std::filesystem::path path{std::u16string(TextOf(fileName))};
        if (!HasUserDictionarySuffix(path))
            throw E_INVALIDARG;
        CreateEmptyUserDictionary(path, true);
    });
}

HRESULT DictionaryBrowsingManager::NewEntry(IDispatch** udEntry)
{
    if (udEntry == nullptr)
        return E_POINTER;
    *udEntry = nullptr;
    // Detach passes the new entry's reference to the caller, who has to release it.
    return GuardedCall([&] { *udEntry = NewUDStandaloneEntry().Detach(); });
}

HRESULT DictionaryBrowsingManager::ValidateEntry(IDispatch* udEntry, IDispatch* udEntryErrorInterface)
{
    bool valid = false;
    const HRESULT hr = GuardedCall([&] {
        const com::ComPtr<IUDEntryGroup> group = GroupOf(udEntry, udEntryErrorInterface);
        const HRESULT checked = group->Validate(udEntryErrorInterface, udEntry);
        ThrowIfFailed(checked);
        // Carried out of the lambda because S_FALSE is not a failure: a completed check that finds
        // the entry invalid must reach the client as S_FALSE, not as an error.
        valid = checked == S_OK;
    });
    if (FAILED(hr))
        return hr;
    return valid ? S_OK : S_FALSE;
}

// A replacement is one change of the file, so that it is made whole or not at all; a
// change that fails leaves the dictionary as it was and is not announced.
HRESULT DictionaryBrowsingManager::UpdateEntry(BSTR udName, IDispatch* origUDEntry, IDispatch* newUDEntry,
                                               IDispatch* udEntryErrorInterface)
{
    return GuardedCall([&] {
        const com::ComPtr<IUDFile> file = OpenUserDictionaryFile(preferences_.Get(), TextOf(udName));
        com::ComPtr<IUDEntryGroup> added;
        // Both entries are converted before the file is changed, so one that cannot be converted
        // leaves the dictionary untouched.
        if (newUDEntry != nullptr)
            added = GroupOf(newUDEntry, udEntryErrorInterface);
        com::ComPtr<IUDEntryGroup> removed;
        // No error interface is passed, so only problems with the new entry are reported to the
        // client.
        if (origUDEntry != nullptr)
            removed = GroupOf(origUDEntry, nullptr);
        // Two entries replace, a new one alone adds and an original alone deletes; with neither,
        // the file is not changed.
        HRESULT hr = S_OK;
        if (added != nullptr && removed != nullptr)
            hr = file->ReplaceEntry(removed.Get(), added.Get(), nullptr);
        else if (added != nullptr)
            hr = file->AddEntry(added.Get(), nullptr);
        else if (removed != nullptr)
            hr = file->DeleteEntry(removed.Get(), nullptr);
        if (hr == kEntryAlreadyPresent && udEntryErrorInterface != nullptr) {
            server::IUDTranslationErrorHelper helper(udEntryErrorInterface);
            ReportUDEntryError(helper, newUDEntry, kDuplicateEntryErrorType);
        }
        ThrowIfFailed(hr);
        BroadcastDictionaryChange(TextOf(udName), origUDEntry, newUDEntry);
    });
}

} // namespace enja
