/*
 * Passes each request to the interface the constructor took from the engine and folds failures
 * into ordinary return values. A method first answers for a missing interface, then keeps its
 * names in Bstrs that outlive the call, and leaves the HRESULT to CodeOf or TextOf. The HRESULT
 * tells whether the call worked; the engine's own code arrives separately through an out
 * parameter.
 */
#include "client/engine/XQDictionaryInformationHelper.h"

#include "common/services/SafeArrayLists.h"
#include "platform/com/Bstr.h"

namespace client {

namespace {

// An engine that itself answers -1 looks the same as a failed call.
constexpr int kFailed = -1;

// The code an engine request answers, or -1 when the call itself fails.
template <typename Call>
int CodeOf(Call call)
{
    // Starts at 0, so a call that succeeds without writing a code counts as success.
    int code = 0;
    return FAILED(call(&code)) ? kFailed : code;
}

// The text a request answers, or "" when it fails.
template <typename Call>
std::u16string TextOf(Call call)
{
    com::Bstr text;
    if (FAILED(call(text.ReleaseAndGetAddressOf())))
        return {};
    return std::u16string(text.View());
}

} // namespace

// The query's result is not checked: a refusal shows only as an empty information_, which every
// method tests.
XQDictionaryInformationHelper::XQDictionaryInformationHelper(IUnknown* engine)
{
    if (engine != nullptr)
        engine->QueryInterface(IID_IXQDictionaryInformation, information_.ReleaseAndGetVoidAddress());
}

std::vector<std::u16string> XQDictionaryInformationHelper::GetAvailableDictionaries(DWORD kind) const
{
    if (!information_)
        return {};
    ListAnswer names;
    // Both answers must be good: a succeeded call with a code of, say, 5 still gives an empty
    // list.
    int code = 0;
    if (FAILED(information_->GetAvailableDictionaries(static_cast<LONG>(kind), names.Address(), &code)) || code != 0)
        return {};
    try {
        return SafeArrayToStringVector(names.Value());
    } catch (HRESULT) {
        // A list that cannot be converted is reported like an empty one; exceptions other than an
        // HRESULT pass through.
        return {};
    }
}

int XQDictionaryInformationHelper::CreateDictionary(DWORD kind, std::u16string_view name) const
{
    if (!information_)
        return kFailed;
    const com::Bstr text(name);
    return CodeOf([&](int* code) { return information_->CreateDictionary(static_cast<LONG>(kind), text.Get(), code); });
}

int XQDictionaryInformationHelper::DeleteDictionary(DWORD kind, std::u16string_view name) const
{
    if (!information_)
        return kFailed;
    const com::Bstr text(name);
    return CodeOf([&](int* code) { return information_->DeleteDictionary(static_cast<LONG>(kind), text.Get(), code); });
}

// The new name comes before the old one, here and in the engine's call. Both have the same type,
// so swapped arguments would compile.
int XQDictionaryInformationHelper::RenameDictionary(DWORD kind, std::u16string_view newName,
                                                    std::u16string_view oldName) const
{
    if (!information_)
        return kFailed;
    const com::Bstr newText(newName);
    const com::Bstr oldText(oldName);
    return CodeOf([&](int* code) {
        return information_->RenameDictionary(static_cast<LONG>(kind), newText.Get(), oldText.Get(), code);
    });
}

std::u16string XQDictionaryInformationHelper::GetDictionaryMangledName(DWORD kind, std::u16string_view prettyName) const
{
    if (!information_)
        return {};
    const com::Bstr text(prettyName);
    return TextOf([&](BSTR* answer) {
        return information_->GetDictionaryMangledName(static_cast<LONG>(kind), text.Get(), answer);
    });
}

std::u16string XQDictionaryInformationHelper::GetDictionaryFilePath(DWORD kind, std::u16string_view name) const
{
    if (!information_)
        return {};
    const com::Bstr text(name);
    return TextOf([&](BSTR* answer) {
        return information_->GetDictionaryFilePath(static_cast<LONG>(kind), text.Get(), answer);
    });
}

// Without the interface this gives 0, not -1 as the other code requests do, so a name is not
// refused for want of a check.
int XQDictionaryInformationHelper::IsValidNewFileName(DWORD kind, std::u16string_view prettyName) const
{
    if (!information_)
        return 0;
    const com::Bstr text(prettyName);
    return CodeOf([&](int* code) { return information_->IsValidNewFileName(static_cast<LONG>(kind), text.Get(), code); });
}

std::u16string XQDictionaryInformationHelper::GetErrorMessage(int code, std::u16string_view languageName) const
{
    if (!information_)
        return {};
    const com::Bstr language(languageName);
    return TextOf([&](BSTR* answer) { return information_->GetErrorMessage(code, language.Get(), answer); });
}

// CodeOf carries a length here, so test for -1 before using the answer as a limit.
int XQDictionaryInformationHelper::LimitNewFileName(DWORD kinds) const
{
    if (!information_)
        return kFailed;
    return CodeOf([&](int* limit) { return information_->LimitNewFileName(static_cast<LONG>(kinds), limit); });
}

} // namespace client
