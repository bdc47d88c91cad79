/*
 * Answers the text properties with a fresh BSTR made from the engine program's constant texts,
 * through one helper that checks the out pointer and reports a failed allocation. The detailed
 * version is composed anew on each call from the name, the file version and the compile date. The
 * object also holds the engine that made it and gives that out on request. No method changes a
 * member, so none takes a lock.
 */
#include "engine/server/TranslationEngineSpecification.h"

#include "platform/com/Bstr.h"

#include <string>

namespace server {

namespace {

// The caller owns the BSTR and frees it. The length is passed because a view need not end in a
// null character. An empty text gives an allocated empty BSTR, so a null result means only that
// memory ran out.
HRESULT Constant(std::u16string_view text, BSTR* out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

// The day the program was built, as "Apr 13 2005".
std::u16string BuildDate()
{
    // The compiler pads a day below ten with a blank, as in "Apr  3 2005". The characters are
    // plain ASCII, so widening them one by one keeps the text.
    const std::string date = __DATE__;
    return std::u16string(date.begin(), date.end());
}

} // namespace

HRESULT TranslationEngineSpecification::get_FullName(BSTR* pVal)
{
    return Constant(texts_.fullName, pVal);
}

HRESULT TranslationEngineSpecification::get_VersionIndependentFullName(BSTR* pVal)
{
    return Constant(texts_.versionIndependentFullName, pVal);
}

HRESULT TranslationEngineSpecification::get_FamilyName(BSTR* pVal)
{
    return Constant(texts_.familyName, pVal);
}

HRESULT TranslationEngineSpecification::get_MajorVersionName(BSTR* pVal)
{
    return Constant(texts_.majorVersionName, pVal);
}

HRESULT TranslationEngineSpecification::get_DetailedVersionInfo(BSTR* pVal)
{
    // A name "X" with file version "1.2" reads "X [1.2] [Apr 13 2005]".
    const std::u16string info = std::u16string(texts_.versionIndependentFullName) + u" ["
                                + std::u16string(texts_.fileVersion) + u"] [" + BuildDate() + u"]";
    return Constant(info, pVal);
}

HRESULT TranslationEngineSpecification::get_LanguagePair(BSTR* pVal)
{
    return Constant(texts_.languagePair, pVal);
}

HRESULT TranslationEngineSpecification::get_SourceLanguage(BSTR* pVal)
{
    return Constant(texts_.sourceLanguage, pVal);
}

HRESULT TranslationEngineSpecification::get_TargetLanguage(BSTR* pVal)
{
    return Constant(texts_.targetLanguage, pVal);
}

HRESULT TranslationEngineSpecification::get_TranslationEngineProgID(BSTR* pVal)
{
    return Constant(texts_.engineProgID, pVal);
}

HRESULT TranslationEngineSpecification::get_PreferencesEditorProgID(BSTR* pVal)
{
    return Constant(texts_.preferencesEditorProgID, pVal);
}

HRESULT TranslationEngineSpecification::get_DictionaryBrowserProgID(BSTR* pVal)
{
    return Constant(texts_.dictionaryBrowserProgID, pVal);
}

HRESULT TranslationEngineSpecification::get_UserDictionaryEditorProgID(BSTR* pVal)
{
    return Constant(texts_.userDictionaryEditorProgID, pVal);
}

HRESULT TranslationEngineSpecification::get_TMAEditorProgID(BSTR* pVal)
{
    return Constant(texts_.tmaEditorProgID, pVal);
}

HRESULT TranslationEngineSpecification::get_FuzzyMatchEditorProgID(BSTR* pVal)
{
    return Constant(texts_.fuzzyMatchEditorProgID, pVal);
}

HRESULT TranslationEngineSpecification::GetRemoteTranslationEngine(IDispatch** pVal)
{
    if (pVal == nullptr)
        return E_POINTER;
    // This is the very engine that made the description, kept alive by it. The engine keeps no
    // pointer back, so the two form no cycle.
    return engine_.CopyTo(pVal);
}

} // namespace server
