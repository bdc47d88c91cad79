/*
 * Answers a client's questions about the engine with fixed texts: its names, versions and
 * languages, and the ProgIDs of the programs that go with it. The text getters pass a literal or a
 * composed string to one helper, which checks the output pointer and allocates a new BSTR for the
 * caller. The exception is the last method, which hands out the engine object held in engine_.
 */
#include "engine/jaen/server/TranslationEngineSpecification.h"

#include "platform/com/Bstr.h"

#include <string>

namespace jaen {

namespace {

// Used in two answers, the version-independent name and the start of the detailed version text, so
// a change here shows in both.
constexpr std::u16string_view kVersionIndependentFullName = u"K MAX V4 J to E Translation Engine";
constexpr std::u16string_view kFileVersion = u"4.0.3.301";

// Copies the text into a new BSTR that the caller must free with SysFreeString. When memory runs
// out, the output is null and the result E_OUTOFMEMORY.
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
    // The compiler pads a day below 10 with a blank, as in "Apr  3 2005", so the text has 11
    // characters in any month. They are ASCII, so widening them one by one is enough. The date is
    // that of compiling this source file.
    const std::string date = __DATE__;
    return std::u16string(date.begin(), date.end());
}

} // namespace

HRESULT TranslationEngineSpecification::get_FullName(BSTR* pVal)
{
    // A literal of its own: the "6.5" has to be kept in step with get_MajorVersionName by hand.
    return Constant(u"K MAX V4 J to E Translation Engine 6.5", pVal);
}

HRESULT TranslationEngineSpecification::get_VersionIndependentFullName(BSTR* pVal)
{
    return Constant(kVersionIndependentFullName, pVal);
}

HRESULT TranslationEngineSpecification::get_FamilyName(BSTR* pVal)
{
    return Constant(u"K MAX V4", pVal);
}

HRESULT TranslationEngineSpecification::get_MajorVersionName(BSTR* pVal)
{
    return Constant(u"6.5", pVal);
}

HRESULT TranslationEngineSpecification::get_DetailedVersionInfo(BSTR* pVal)
{
    return Constant(std::u16string(kVersionIndependentFullName) + u" [" + std::u16string(kFileVersion) + u"] [" +
                        BuildDate() + u"]",
                    pVal);
}

HRESULT TranslationEngineSpecification::get_LanguagePair(BSTR* pVal)
{
    return Constant(u"Japanese to English", pVal);
}

HRESULT TranslationEngineSpecification::get_SourceLanguage(BSTR* pVal)
{
    return Constant(u"Japanese", pVal);
}

HRESULT TranslationEngineSpecification::get_TargetLanguage(BSTR* pVal)
{
    return Constant(u"English", pVal);
}

HRESULT TranslationEngineSpecification::get_TranslationEngineProgID(BSTR* pVal)
{
    return Constant(u"EngineJaEn.TranslationEngine.1", pVal);
}

HRESULT TranslationEngineSpecification::get_PreferencesEditorProgID(BSTR* pVal)
{
    return Constant(u"Z5JEOptionsEditor.OptionsEditor.1", pVal);
}

HRESULT TranslationEngineSpecification::get_DictionaryBrowserProgID(BSTR* pVal)
{
    return Constant(u"LexiconBrowser.Application", pVal);
}

HRESULT TranslationEngineSpecification::get_UserDictionaryEditorProgID(BSTR* pVal)
{
    // The same program as for dictionary browsing; both answers must change together if it is
    // replaced.
    return Constant(u"LexiconBrowser.Application", pVal);
}

HRESULT TranslationEngineSpecification::get_TMAEditorProgID(BSTR* pVal)
{
    return Constant(u"Z5JETMAEditor.Application", pVal);
}

HRESULT TranslationEngineSpecification::get_FuzzyMatchEditorProgID(BSTR* pVal)
{
    return Constant(u"Z5JEFuzzyEditor.Application", pVal);
}

HRESULT TranslationEngineSpecification::GetRemoteTranslationEngine(IDispatch** pVal)
{
    if (pVal == nullptr)
        return E_POINTER;
    // The caller receives a reference of its own and has to release it.
    return engine_.CopyTo(pVal);
}

} // namespace jaen
