/*
 * Plays the dictionary service of an engine from maps and result codes that a test fills in. Every
 * request writes itself to the log first, then gives up with callResult if that is a failure, and
 * only then looks up its answer. Failed requests therefore appear in the log too, and they leave
 * the output parameters and the file lists as they were. The error codes handed back through
 * errCode are separate from this: such a call still returns S_OK.
 */
#include "TestDictionaryInformation.h"

#include "platform/com/Bstr.h"
#include "platform/com/SafeArray.h"
#include "platform/text/Conversion.h"

#include <algorithm>

namespace client::testing {

namespace {

// The length comes from the BSTR itself, so embedded nulls survive; a null BSTR reads as an empty
// text.
std::u16string View(BSTR text)
{
    return text == nullptr ? std::u16string() : std::u16string(text, SysStringLen(text));
}

std::string Utf8(BSTR text)
{
    return text::ToUtf8(View(text));
}

// The caller owns the new string and frees it with SysFreeString.
HRESULT Answer(std::u16string_view text, BSTR* answer)
{
    *answer = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return S_OK;
}

} // namespace

// A kind must match exactly: (2, "a") gives "a.user", while a combined value such as 6 finds no
// ending and gives "a".
std::u16string TestDictionaryInformation::EngineName(DWORD kind, std::u16string_view typed)
{
    const std::map<DWORD, std::u16string> endings = {
        {2, u".user"}, {4, u".tma"}, {8, u".sef"}, {16, u".pre"}, {32, u".post"}};
    const auto ending = endings.find(kind);
    return std::u16string(typed) + (ending == endings.end() ? u"" : ending->second);
}

HRESULT TestDictionaryInformation::GetErrorMessage(INT errCode, BSTR UILanguage, BSTR* errMsg)
{
    requests.push_back("Message(" + std::to_string(errCode) + "," + Utf8(UILanguage) + ")");
    if (FAILED(callResult))
        return callResult;
    const auto message = messages.find(errCode);
    // An unknown code or another language is no failure; it gets an empty text with S_OK.
    return Answer(message != messages.end() && View(UILanguage) == u"Japanese" ? message->second : u"", errMsg);
}

HRESULT TestDictionaryInformation::GetAvailableDictionaries(LONG typeDict, VARIANT* varMangledNameDicts, INT* errCode)
{
    requests.push_back("List(" + std::to_string(typeDict) + ")");
    if (FAILED(callResult))
        return callResult;
    const auto code = listCodes.find(static_cast<DWORD>(typeDict));
    *errCode = code == listCodes.end() ? 0 : code->second;
    // Indexing adds an empty list for a kind not seen before, so such a kind yields an array of no
    // elements. The names are listed even when errCode is not zero.
    const std::vector<std::u16string>& names = files[static_cast<DWORD>(typeDict)];
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(names.size()));
    for (LONG i = 0; i < static_cast<LONG>(names.size()); ++i) {
        const com::Bstr name(names[static_cast<std::size_t>(i)]);
        // The array stores its own copy of the string, so name can free its text at the end of
        // each turn.
        SafeArrayPutElement(array, &i, name.Get());
    }
    varMangledNameDicts->vt = VT_ARRAY | VT_BSTR;
    varMangledNameDicts->parray = array;
    return S_OK;
}

HRESULT TestDictionaryInformation::CreateDictionary(LONG typeDict, BSTR dictName, INT* errCode)
{
    requests.push_back("Create(" + std::to_string(typeDict) + "," + Utf8(dictName) + ")");
    if (FAILED(callResult))
        return callResult;
    *errCode = createCode;
    // The name is stored as given, with no ending added and no check for a duplicate.
    if (createCode == 0)
        files[static_cast<DWORD>(typeDict)].push_back(View(dictName));
    return S_OK;
}

HRESULT TestDictionaryInformation::DeleteDictionary(LONG typeDict, BSTR dictName, INT* errCode)
{
    requests.push_back("Delete(" + std::to_string(typeDict) + "," + Utf8(dictName) + ")");
    if (FAILED(callResult))
        return callResult;
    *errCode = deleteCode;
    // Removes each equal name; a name not in the list still reports success.
    if (deleteCode == 0)
        std::erase(files[static_cast<DWORD>(typeDict)], View(dictName));
    return S_OK;
}

HRESULT TestDictionaryInformation::RenameDictionary(LONG typeDict, BSTR dictNewName, BSTR dictOldName, INT* errCode)
{
    requests.push_back("Rename(" + std::to_string(typeDict) + "," + Utf8(dictNewName) + "," + Utf8(dictOldName) + ")");
    if (FAILED(callResult))
        return callResult;
    *errCode = renameCode;
    // The request passes the new name first, but std::replace wants the old one first. The file
    // keeps its place in the list.
    if (renameCode == 0)
        std::replace(files[static_cast<DWORD>(typeDict)].begin(), files[static_cast<DWORD>(typeDict)].end(),
                     View(dictOldName), View(dictNewName));
    return S_OK;
}

HRESULT TestDictionaryInformation::GetDictionaryFilePath(LONG typeDict, BSTR dictName, BSTR* bstrFullPath)
{
    requests.push_back("Path(" + std::to_string(typeDict) + "," + Utf8(dictName) + ")");
    if (FAILED(callResult))
        return callResult;
    // A set pathOf takes precedence over the folders. Without it, kind 2 and "a.user" give
    // "/data/a.user"; the name is not looked up in files.
    if (pathOf)
        return Answer(pathOf(static_cast<DWORD>(typeDict), View(dictName)), bstrFullPath);
    const auto folder = folders.find(static_cast<DWORD>(typeDict));
    return Answer((folder == folders.end() ? std::u16string(u"/data/") : folder->second) + View(dictName), bstrFullPath);
}

HRESULT TestDictionaryInformation::GetDictionaryMangledName(LONG typeDict, BSTR dictName, BSTR* bstrMangledName)
{
    requests.push_back("Mangle(" + std::to_string(typeDict) + "," + Utf8(dictName) + ")");
    if (FAILED(callResult))
        return callResult;
    return Answer(EngineName(static_cast<DWORD>(typeDict), View(dictName)), bstrMangledName);
}

HRESULT TestDictionaryInformation::LimitNewFileName(LONG typeDict, INT* nLimit)
{
    requests.push_back("Limit(" + std::to_string(typeDict) + ")");
    if (FAILED(callResult))
        return callResult;
    const auto limit = limits.find(static_cast<DWORD>(typeDict));
    *nLimit = limit == limits.end() ? -1 : limit->second;
    return S_OK;
}

HRESULT TestDictionaryInformation::IsValidNewFileName(LONG typeDict, BSTR prettyName, INT* errCode)
{
    requests.push_back("Check(" + std::to_string(typeDict) + "," + Utf8(prettyName) + ")");
    if (FAILED(callResult))
        return callResult;
    // The typed name alone decides; the kind is only logged.
    const auto refused = refusedNames.find(View(prettyName));
    *errCode = refused == refusedNames.end() ? 0 : refused->second;
    return S_OK;
}

} // namespace client::testing
