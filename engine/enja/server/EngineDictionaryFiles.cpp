// The engine object's dictionary-file faces: listing, creating, deleting and renaming the
// files of each kind, their paths and dictionary names, and the texts of the codes these
// operations give. File-system failures are answered with S_OK and the system's code.
#include "engine/enja/server/TranslationEngine.h"

#include "engine/enja/services/DictionaryFileNames.h"
#include "engine/enja/services/DictionaryFileOperations.h"
#include "engine/enja/services/DictionaryTypes.h"
#include "engine/enja/services/ListFiles.h"
#include "engine/server/SystemErrorText.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantArray.h"

#include <functional>

namespace enja {

namespace {

// A view without a copy, valid only while the client's string lives. A null BSTR has length 0 and
// gives an empty view; the stored length is used, so embedded null characters are kept.
std::u16string_view TextOf(BSTR text)
{
    return std::u16string_view(text, SysStringLen(text));
}

// The client owns the new string and frees it. Empty text still gives an allocated string, so a
// null result can only mean that memory ran out.
HRESULT CopyOut(std::u16string_view text, BSTR* out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

// Runs a file operation of the kind on the name: E_FAIL for a null name or a kind that is
// not made, removed or renamed through the engine.
HRESULT FileOperation(LONG typeDict, std::initializer_list<BSTR> names, INT* errCode,
                      const std::function<DWORD(const DictionaryType&)>& operation)
{
    if (errCode == nullptr)
        return E_POINTER;
    // The lookup may find nothing; that is answered below, after the names are checked.
    const DictionaryType* type = FindDictionaryType(typeDict);
    for (BSTR name : names) {
        if (name == nullptr)
            return E_FAIL;
    }
    // A negative nameLimit marks a kind that these operations refuse.
    if (type == nullptr || type->nameLimit < 0)
        return E_FAIL;
    // Two channels are kept apart: whatever code the operation returns goes to errCode with S_OK,
    // while E_FAIL stands for an exception. A client must therefore look at errCode even after
    // success.
    try {
        *errCode = static_cast<INT>(operation(*type));
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

// The dictionary names of the kind's files; false when they cannot be listed.
bool ListOfKind(LONG typeDict, VARIANT* list)
{
    try {
        const DictionaryType* type = FindDictionaryType(typeDict);
        std::vector<std::u16string> names;
        // An unknown kind and the system kind are not failures: they give an empty array and true.
        if (type != nullptr && typeDict != kTypeSystem)
            names = ListDictionaryURLs(*type);
        // The array is completed aside, so a failure on the way leaves the client's list as it
        // was.
        com::Variant made;
        if (FAILED(com::MakeVariantArray(names, VT_VARIANT, made.Get())))
            return false;
        // Frees what the client's variant held before it is overwritten, so the client must pass
        // an initialised one. Detach then hands the array over without a copy.
        VariantClear(list);
        *list = made.Detach();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

HRESULT TranslationEngine::GetErrorMessage(INT errCode, BSTR UILanguage, BSTR* errMsg)
{
    if (errMsg == nullptr)
        return E_POINTER;
    *errMsg = nullptr;
    // The match is exact and case-sensitive; any other language, or null, selects the Japanese
    // texts. The language affects only the engine's own two codes, not the system's messages.
    const bool english = UILanguage != nullptr && TextOf(UILanguage) == u"English";
    // The file operations return DWORD codes that travel to the client as INT; casting back
    // restores them, so -1 is compared as 0xFFFFFFFF.
    const auto code = static_cast<DWORD>(errCode);
    if (code == static_cast<DWORD>(kListingFailed))
        return CopyOut(english ? u"GetAvailableDictionaries() Error" : u"GetAvailableDictionaries() に失敗", errMsg);
    if (code == kCreateUserDictionaryFailed)
        return CopyOut(english ? u"CreateNewUserDictionary() Error" : u"CreateNewUserDictionary() に失敗", errMsg);
    // The engine's codes are asked first, so they win over a system code of equal value. A code
    // without text gives E_FAIL and leaves errMsg null.
    const std::optional<std::u16string_view> text = server::SystemErrorText(code);
    return text ? CopyOut(*text, errMsg) : E_FAIL;
}

HRESULT TranslationEngine::GetAvailableDictionaries(LONG typeDict, VARIANT* varMangledNameDicts, INT* errCode)
{
    // Only null pointers fail the call itself; a listing that fails is told through errCode, whose
    // text GetErrorMessage supplies.
    if (varMangledNameDicts == nullptr || errCode == nullptr)
        return E_POINTER;
    *errCode = ListOfKind(typeDict, varMangledNameDicts) ? 0 : kListingFailed;
    return S_OK;
}

HRESULT TranslationEngine::CreateDictionary(LONG typeDict, BSTR dictName, INT* errCode)
{
    return FileOperation(typeDict, {dictName}, errCode, [&](const DictionaryType& type) {
        // User dictionaries and learning sets have creators of their own; every other kind that
        // FileOperation lets through starts as an empty file.
        switch (type.typeDict) {
        case kTypeUser: return CreateUserDictionary(TextOf(dictName));
        case kTypeLearning: return CreateLearningSet(TextOf(dictName));
        default: return CreateEmptyDictionaryFile(type, TextOf(dictName));
        }
    });
}

HRESULT TranslationEngine::DeleteDictionary(LONG typeDict, BSTR dictName, INT* errCode)
{
    return FileOperation(typeDict, {dictName}, errCode, [&](const DictionaryType& type) {
        // Only learning sets need their own deletion; a user dictionary, though created specially,
        // is removed like the other files.
        return type.typeDict == kTypeLearning ? DeleteLearningSet(TextOf(dictName))
                                              : DeleteDictionaryFile(type, TextOf(dictName));
    });
}

HRESULT TranslationEngine::RenameDictionary(LONG typeDict, BSTR dictNewName, BSTR dictOldName, INT* errCode)
{
    // The new name comes before the old one here and in both helpers. The two have the same type,
    // so swapping them would compile and rename the wrong way round.
    return FileOperation(typeDict, {dictNewName, dictOldName}, errCode, [&](const DictionaryType& type) {
        return type.typeDict == kTypeLearning
                   ? RenameLearningSet(TextOf(dictNewName), TextOf(dictOldName))
                   : RenameDictionaryFile(type, TextOf(dictNewName), TextOf(dictOldName));
    });
}

HRESULT TranslationEngine::GetDictionaryFilePath(LONG typeDict, BSTR dictName, BSTR* bstrFullPath)
{
    const DictionaryType* type = FindDictionaryType(typeDict);
    try {
        // An unknown kind gives an empty path with S_OK, so a client has to check the text too. A
        // null out pointer is caught by CopyOut.
        return CopyOut(type == nullptr ? std::u16string() : DictionaryFilePath(*type, TextOf(dictName)).u16string(),
                       bstrFullPath);
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT TranslationEngine::GetDictionaryMangledName(LONG typeDict, BSTR dictName, BSTR* bstrMangledName)
{
    const DictionaryType* type = FindDictionaryType(typeDict);
    // An unknown kind is not refused; its name is made with an empty suffix.
    const std::u16string_view suffix = type == nullptr ? std::u16string_view() : type->suffix;
    try {
        return CopyOut(MangledDictionaryName(TextOf(dictName), suffix, ProcessListFiles().techDicts), bstrMangledName);
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT TranslationEngine::LimitNewFileName(LONG typeDict, INT* nLimit)
{
    if (nLimit == nullptr)
        return E_POINTER;
    *nLimit = enja::LimitNewFileName(typeDict);
    return S_OK;
}

// Gives 0 for every kind and name without looking at either.
HRESULT TranslationEngine::IsValidNewFileName(LONG, BSTR, INT* errCode)
{
    if (errCode == nullptr)
        return E_POINTER;
    *errCode = 0;
    return S_OK;
}

// This overload has no language argument and answers any code with an empty string, which the
// client still has to free.
HRESULT TranslationEngine::GetErrorMessage(INT, BSTR* errMsg)
{
    return CopyOut(u"", errMsg);
}

HRESULT TranslationEngine::GetDictionariesList(VARIANT* varDicts, INT* errCode)
{
    if (varDicts == nullptr || errCode == nullptr)
        return E_POINTER;
    *errCode = ListOfKind(kTypeTranslationMemory, varDicts) ? 0 : 1;
    return S_OK;
}

// Fixes the kind to translation memories; the three-argument overload does the checks and the
// work.
HRESULT TranslationEngine::CreateDictionary(BSTR dictName, INT* errCode)
{
    return CreateDictionary(kTypeTranslationMemory, dictName, errCode);
}

// Like the short CreateDictionary, this inherits its null checks and its codes from the general
// method.
HRESULT TranslationEngine::RemoveDictionary(BSTR dictName, INT* errCode)
{
    return DeleteDictionary(kTypeTranslationMemory, dictName, errCode);
}

HRESULT TranslationEngine::GetFullPath(BSTR fname, BSTR* fullpath, INT* errCode)
{
    // The name is checked before errCode, so a call with both null gives E_FAIL, not E_POINTER.
    if (fname == nullptr)
        return E_FAIL;
    if (errCode == nullptr)
        return E_POINTER;
    *errCode = 0;
    // errCode is already 0 by now, so a failure to make the path shows only in the returned
    // HRESULT.
    return GetDictionaryFilePath(kTypeTranslationMemory, fname, fullpath);
}

// The archive's contents are edited by the translation-memory editor, not through the engine.
HRESULT TranslationEngine::Import(BSTR, BSTR, BSTR, IDispatch*, INT*)
{
    return E_NOTIMPL;
}

// This method and those after it write to none of their out arguments, so a client must check the
// HRESULT before reading them.
HRESULT TranslationEngine::Export(BSTR, BSTR, INT, INT*, INT*)
{
    return E_NOTIMPL;
}

HRESULT TranslationEngine::AddEntry(BSTR, BSTR, BSTR, INT*)
{
    return E_NOTIMPL;
}

HRESULT TranslationEngine::DelEntry(BSTR, BSTR, BSTR, INT*)
{
    return E_NOTIMPL;
}

HRESULT TranslationEngine::FindSimilarSentences(BSTR, INT, INT, VARIANT*, VARIANT*, VARIANT*, VARIANT*, INT*)
{
    return E_NOTIMPL;
}

HRESULT TranslationEngine::MakeTargetBySim(BSTR, BSTR, BSTR, BSTR*, INT*)
{
    return E_NOTIMPL;
}

} // namespace enja
