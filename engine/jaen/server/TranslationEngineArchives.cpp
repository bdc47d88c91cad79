// The engine object's translation-memory archives (ITMAEditing) and dictionary information
// (IXQDictionaryInformation): memories managed and searched through the library, and the
// dictionaries of each type listed, created, deleted, renamed, named and their new names
// checked.
#include "engine/jaen/server/TranslationEngine.h"

#include "common/services/TranslationPreferencesHelper.h"
#include "common/services/URLPrefixes.h"
#include "engine/jaen/EngineListFiles.h"
#include "engine/jaen/pipeline/DictionaryFileNames.h"
#include "engine/jaen/server/DictionaryTypes.h"
#include "engine/server/SystemErrorText.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"
#include "platform/text/CaseFold.h"
#include "platform/text/Conversion.h"

namespace jaen {

namespace {

constexpr INT kNoMemoryName = 311;

std::u16string_view TextOf(BSTR text) { return std::u16string_view(text, SysStringLen(text)); }

// The memory a pair goes into, with its suffix; nothing for an empty name.
std::optional<std::u16string> MemoryOfPair(BSTR dictName)
{
    std::u16string name(TextOf(dictName));
    if (name.empty())
        return std::nullopt;
    constexpr std::u16string_view suffix = u".WQMJE";
    if (name.size() < suffix.size() || text::AsciiCompareNoCase(name.substr(name.size() - suffix.size()), suffix) != 0)
        name += suffix;
    return name;
}

void PutStrings(const std::vector<std::u16string>& texts, VARIANT* out)
{
    com::Variant made;
    const HRESULT hr = com::MakeVariantArray(texts, VT_VARIANT, made.Get());
    if (FAILED(hr))
        throw hr;
    VariantClear(out);
    *out = made.Detach();
}

void PutNumbers(const std::vector<std::int32_t>& numbers, VARIANT* out)
{
    const std::vector<LONG> values(numbers.begin(), numbers.end());
    com::Variant made;
    const HRESULT hr = com::MakeVariantArray(values, made.Get());
    if (FAILED(hr))
        throw hr;
    VariantClear(out);
    *out = made.Detach();
}

std::vector<std::u16string> URLs(const std::vector<std::u16string>& names, std::u16string_view suffix)
{
    return ToDictionaryURLs(names, suffix, EngineListFiles::OfProgram().BuiltIn());
}

std::vector<std::u16string> AvailableOfType(LONG type, RerurivEngineWrapper& wrapper)
{
    const std::vector<std::u16string>& builtIn = EngineListFiles::OfProgram().BuiltIn();
    switch (type) {
    case kTypeUser: return URLs(wrapper.GetOfferedDictionaries("DICT_USER"), u".WQUJE");
    case kTypeTranslationMemory: return URLs(wrapper.GetTranslationMemoryList(), u".WQMJE");
    case kTypeSentenceEnd: return ListUserDictionaryURLs("JETranslation\\SEF", u".SEFJE", builtIn);
    case kTypePreEdit: return ListUserDictionaryURLs("JETranslation\\PRE", u".PREJE", builtIn);
    case kTypePostEdit: return ListUserDictionaryURLs("JETranslation\\POST", u".PSTJE", builtIn);
    case kTypeTechnical: return URLs(wrapper.GetOfferedDictionaries("DICT_TECH"), u".WQTJE");
    case kTypeLearning: return URLs(wrapper.GetOfferedLearningDictionaries(), u".WQUJE");
    default: return {};
    }
}

// The user-data folder of a type's files; nothing for a type without one.
std::optional<std::string_view> FolderOfType(LONG type)
{
    switch (type) {
    case kTypeUser:
    case kTypeLearning: return "JETranslation\\USER";
    case kTypeTranslationMemory: return "JETranslation\\USER\\tm2_usr";
    case kTypeSentenceEnd: return "JETranslation\\SEF";
    case kTypePreEdit: return "JETranslation\\PRE";
    case kTypePostEdit: return "JETranslation\\POST";
    case kTypeTechnical: return "";
    default: return std::nullopt;
    }
}

std::u16string_view NameCheckText(INT code, bool english)
{
    if (english)
        return u"Invalid Dictionary Name";
    return static_cast<std::uint32_t>(code) == kNameUnderscoreAtEdge
               ? u"アンダーバー（_）は、名前の最初または最後には使用できません。"
               : u"名前に使用できるのは、半角の英大文字（A-Z）と半角の数字（0-9）と半角のアンダーバー（_）だけです。";
}

HRESULT CopyOut(std::u16string_view text, BSTR* out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    try {
        return com::Bstr(text).CopyTo(out);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

} // namespace

// Translation-memory archives.

HRESULT TranslationEngine::GetErrorMessage(INT errCode, BSTR* errMsg)
{
    return LibraryText(errMsg, [&](RerurivEngineWrapper& wrapper) { return wrapper.GetLibraryErrorMessage(errCode); });
}

HRESULT TranslationEngine::GetDictionariesList(VARIANT* varDicts, INT* errCode)
{
    if (varDicts == nullptr)
        return E_POINTER;
    return LibraryOperation(errCode, {}, [&](RerurivEngineWrapper& wrapper) {
        PutStrings(URLs(wrapper.GetTranslationMemoryList(), u".WQMJE"), varDicts);
    });
}

HRESULT TranslationEngine::CreateDictionary(BSTR dictName, INT* errCode) { return MemoryCreate(dictName, errCode); }

HRESULT TranslationEngine::RemoveDictionary(BSTR dictName, INT* errCode) { return MemoryDelete(dictName, errCode); }

HRESULT TranslationEngine::Import(BSTR dictName, BSTR importFile, BSTR errLogFile, IDispatch* dispProgress,
                                  INT* errCode)
{
    return LibraryDictionaryOperation({dictName, importFile, errLogFile}, errCode, false,
                                      [&](RerurivEngineWrapper& wrapper) {
                                          wrapper.ImportTranslationMemory(TextOf(dictName), TextOf(importFile),
                                                                          TextOf(errLogFile), dispProgress);
                                      });
}

HRESULT TranslationEngine::Export(BSTR dictName, BSTR exportFile, INT dumpFormat, INT* dumpItems, INT* errCode)
{
    if (dumpItems == nullptr)
        return E_POINTER;
    return LibraryDictionaryOperation({dictName, exportFile}, errCode, false, [&](RerurivEngineWrapper& wrapper) {
        *dumpItems = wrapper.ExportTranslationMemory(TextOf(dictName), TextOf(exportFile), dumpFormat);
    });
}

HRESULT TranslationEngine::AddEntry(BSTR dictName, BSTR srcText, BSTR trgText, INT* errCode)
{
    if (errCode == nullptr)
        return E_POINTER;
    const std::optional<std::u16string> memory = MemoryOfPair(dictName);
    if (!memory) {
        *errCode = kNoMemoryName;
        return S_OK;
    }
    return LibraryOperation(
        errCode,
        [&](const client::ITranslationPreferences2Helper& preferences) { preferences.SetDictionaries({*memory}); },
        [&](RerurivEngineWrapper& wrapper) { wrapper.AddTranslationMemoryEntry(TextOf(srcText), TextOf(trgText)); });
}

HRESULT TranslationEngine::DelEntry(BSTR dictName, BSTR srcText, BSTR trgText, INT* errCode)
{
    if (errCode == nullptr)
        return E_POINTER;
    const std::optional<std::u16string> memory = MemoryOfPair(dictName);
    if (!memory) {
        *errCode = kNoMemoryName;
        return S_OK;
    }
    return LibraryOperation(
        errCode,
        [&](const client::ITranslationPreferences2Helper& preferences) { preferences.SetDictionaries({*memory}); },
        [&](RerurivEngineWrapper& wrapper) {
            wrapper.DeleteTranslationMemoryEntry(TextOf(srcText), TextOf(trgText));
        });
}

HRESULT TranslationEngine::FindSimilarSentences(BSTR srcText, INT nMinSim, INT nMax, VARIANT* varDictNames,
                                                VARIANT* varSims, VARIANT* varSimSrcs, VARIANT* varSimTgts,
                                                INT* errCode)
{
    if (varDictNames == nullptr || varSims == nullptr || varSimSrcs == nullptr || varSimTgts == nullptr)
        return E_POINTER;
    return LibraryOperation(errCode, {}, [&](RerurivEngineWrapper& wrapper) {
        const RerurivEngineWrapper::SimilarSentences found = wrapper.FindSimilarSentences(TextOf(srcText), nMinSim, nMax);
        PutNumbers(found.memoryIndexes, varDictNames);
        PutNumbers(found.similarities, varSims);
        PutStrings(found.sources, varSimSrcs);
        PutStrings(found.targets, varSimTgts);
    });
}

HRESULT TranslationEngine::MakeTargetBySim(BSTR srcText, BSTR srcSimText, BSTR trgSimText, BSTR* trgText,
                                           INT* errCode)
{
    if (trgText == nullptr)
        return E_POINTER;
    *trgText = nullptr;
    return LibraryOperation(errCode, {}, [&](RerurivEngineWrapper& wrapper) {
        const HRESULT hr = com::Bstr(wrapper.MakeTargetBySimilar(TextOf(srcText), TextOf(srcSimText), TextOf(trgSimText)))
                               .CopyTo(trgText);
        if (FAILED(hr))
            throw hr;
    });
}

HRESULT TranslationEngine::GetFullPath(BSTR, BSTR* fullpath, INT*)
{
    if (fullpath != nullptr)
        *fullpath = nullptr;
    return E_NOTIMPL;
}

// Dictionary information.

// The text of the last name check's code is the check's, once. The system codes of file
// operations have the texts the platform gives them (as the other engine's have), other codes
// the library's.
HRESULT TranslationEngine::GetErrorMessage(INT errCode, BSTR UILanguage, BSTR* errMsg)
{
    INT expected = errCode;
    if (lastNameCheck_.compare_exchange_strong(expected, 0) &&
        (static_cast<std::uint32_t>(errCode) & kNameCharacterRefused) != 0)
        return CopyOut(NameCheckText(errCode, UILanguage != nullptr && TextOf(UILanguage) == u"English"), errMsg);
    if (const std::optional<std::u16string_view> text = server::SystemErrorText(static_cast<DWORD>(errCode)))
        return CopyOut(*text, errMsg);
    return GetErrorMessage(errCode, errMsg);
}

HRESULT TranslationEngine::GetAvailableDictionaries(LONG typeDict, VARIANT* varMangledNameDicts, INT* errCode)
{
    if (varMangledNameDicts == nullptr)
        return E_POINTER;
    return LibraryOperation(errCode, {}, [&](RerurivEngineWrapper& wrapper) {
        PutStrings(AvailableOfType(typeDict, wrapper), varMangledNameDicts);
    });
}

HRESULT TranslationEngine::CreateDictionary(LONG typeDict, BSTR dictName, INT* errCode)
{
    switch (typeDict) {
    case kTypeUser: return UserDictionaryCreate(dictName, errCode);
    case kTypeTranslationMemory: return MemoryCreate(dictName, errCode);
    case kTypeSentenceEnd: return SentenceEndFileCreate(dictName, errCode);
    case kTypePreEdit: return PreEditFileCreate(dictName, errCode);
    case kTypePostEdit: return PostEditFileCreate(dictName, errCode);
    case kTypeLearning: return LearningDictionaryCreate(dictName, errCode);
    default: return E_FAIL;
    }
}

HRESULT TranslationEngine::DeleteDictionary(LONG typeDict, BSTR dictName, INT* errCode)
{
    switch (typeDict) {
    case kTypeUser: return UserDictionaryDelete(dictName, errCode);
    case kTypeTranslationMemory: return MemoryDelete(dictName, errCode);
    case kTypeSentenceEnd: return SentenceEndFileDelete(dictName, errCode);
    case kTypePreEdit: return PreEditFileDelete(dictName, errCode);
    case kTypePostEdit: return PostEditFileDelete(dictName, errCode);
    case kTypeLearning: return LearningDictionaryDelete(dictName, errCode);
    default: return E_FAIL;
    }
}

HRESULT TranslationEngine::RenameDictionary(LONG typeDict, BSTR dictNewName, BSTR dictOldName, INT* errCode)
{
    switch (typeDict) {
    case kTypeUser: return UserDictionaryRename(dictNewName, dictOldName, errCode);
    case kTypeTranslationMemory: return MemoryRename(dictNewName, dictOldName, errCode);
    case kTypeSentenceEnd: return SentenceEndFileRename(dictNewName, dictOldName, errCode);
    case kTypePreEdit: return PreEditFileRename(dictNewName, dictOldName, errCode);
    case kTypePostEdit: return PostEditFileRename(dictNewName, dictOldName, errCode);
    case kTypeLearning: return LearningDictionaryRename(dictNewName, dictOldName, errCode);
    default: return E_FAIL;
    }
}

// A name whose base name is no plain file name gives the empty path, as an unknown type does.
HRESULT TranslationEngine::GetDictionaryFilePath(LONG typeDict, BSTR dictName, BSTR* bstrFullPath)
{
    const std::optional<std::string_view> folder = FolderOfType(typeDict);
    try {
        std::u16string path;
        if (folder) {
            if (const auto file = EngineDictionaryFileName(*folder, server::PreferenceText(dictName), SuffixOfType(typeDict)))
                path = text::FromUtf8(file->string());
        }
        return CopyOut(path, bstrFullPath);
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT TranslationEngine::GetDictionaryMangledName(LONG typeDict, BSTR dictName, BSTR* bstrMangledName)
{
    try {
        std::u16string name(server::PreferenceText(dictName));
        if (typeDict == kTypeLearning && !client::IsFileURL(name) && (name.empty() || name.back() != u'_'))
            name += u'_';
        return CopyOut(MangleDictionaryName(name, SuffixOfType(typeDict), EngineListFiles::OfProgram().TechDicts()),
                       bstrMangledName);
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT TranslationEngine::LimitNewFileName(LONG typeDict, INT* nLimit)
{
    if (nLimit == nullptr)
        return E_POINTER;
    switch (typeDict) {
    case kTypeUser:
    case kTypeTranslationMemory: *nLimit = 15; break;
    case kTypeSentenceEnd:
    case kTypePreEdit:
    case kTypePostEdit: *nLimit = 32; break;
    case kTypeLearning: *nLimit = 14; break;
    default: *nLimit = -1; break;
    }
    return S_OK;
}

HRESULT TranslationEngine::IsValidNewFileName(LONG typeDict, BSTR prettyName, INT* errCode)
{
    if (errCode == nullptr)
        return E_POINTER;
    const bool checked = typeDict == kTypeUser || typeDict == kTypeTranslationMemory || typeDict == kTypeLearning;
    const INT code = checked ? static_cast<INT>(CheckDictionaryNameCharacters(server::PreferenceText(prettyName))) : 0;
    lastNameCheck_ = code;
    *errCode = code;
    return S_OK;
}

} // namespace jaen
