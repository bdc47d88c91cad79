/*
 * Answers questions about one installed engine, nearly all of them straight from the stored
 * registry entry. The text properties build their UTF-16 text in a lambda and hand it to CopyText,
 * which checks the out-pointer and allocates the BSTR, so they start no engine. The detailed
 * version is the exception: it creates an engine object through GetRemoteTranslationEngine,
 * follows it to the engine's own description and asks that one. The entry is const after
 * construction, so the getters change no state of the object.
 */
#include "locator/TranslationEngineSpecification.h"

#include "locator/SimpleOLECallThread.h"
#include "platform/com/Bstr.h"
#include "platform/text/Conversion.h"

#include <new>

namespace locator {

namespace {

// A new BSTR of the text that `make` gives, for an out-parameter: an empty text gives an
// empty string, and only memory running out gives a null one.
template <class MakeText>
HRESULT CopyText(MakeText make, BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    // The text is built inside the try because the conversions and concatenations in `make`
    // allocate memory too. The length is passed explicitly, so the BSTR does not depend on a
    // terminating null.
    try {
        const std::u16string text = make();
        *value = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    } catch (const std::bad_alloc&) {
        *value = nullptr;
    }
    return S_OK;
}

// An entry's narrow text in UTF-16.
std::u16string Wide(const std::string& text)
{
    return text::ToUtf16(text);
}

// An entry without a language counts as English, so an empty source and the target "Japanese" give
// the pair "English to Japanese".
std::u16string LanguageOrEnglish(std::u16string language)
{
    return language.empty() ? std::u16string(u"English") : language;
}

// What the engine's own description says of its version, read straight into `value`.
HRESULT AskEngineForDetails(IDispatch* engine, BSTR* value)
{
    com::ComPtr<ITranslationEngine3> translationEngine;
    // An engine object without ITranslationEngine3 ends the query here with the QueryInterface
    // failure, before `value` is written.
    HRESULT hr = engine->QueryInterface(IID_ITranslationEngine3, translationEngine.ReleaseAndGetVoidAddress());
    if (FAILED(hr))
        return hr;
    com::ComPtr<IDispatch> specificationObject;
    hr = translationEngine->get_TranslationEngineSpecification(specificationObject.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    // A getter can succeed and still give a null object, which is reported as a missing interface.
    if (!specificationObject)
        return E_NOINTERFACE;
    com::ComPtr<ITranslationEngineSpecification> specification;
    hr = specificationObject.As(&specification);
    if (FAILED(hr))
        return hr;
    return specification->get_DetailedVersionInfo(value);
}

} // namespace

std::u16string VersionIndependentFullNameOf(std::u16string_view fullName)
{
    // "K MAX V4 E to J Translation Engine 7.0" gives "K MAX V4 E to J Translation Engine"; a name
    // without a blank is returned whole.
    const std::size_t blank = fullName.rfind(u' ');
    return std::u16string(blank == std::u16string_view::npos ? fullName : fullName.substr(0, blank));
}

std::u16string MajorVersionNameOf(std::u16string_view fullName)
{
    const std::size_t blank = fullName.rfind(u' ');
    // The same name gives "7.0" here. A name without a blank has no version part and gives an
    // empty text, and one whose only blank is its first character comes back whole, blank
    // included.
    if (blank == std::u16string_view::npos)
        return {};
    return std::u16string(blank == 0 ? fullName : fullName.substr(blank + 1));
}

TranslationEngineSpecification::TranslationEngineSpecification(TranslationEngineEntry entry)
    : entry_(std::move(entry))
{
}

std::u16string TranslationEngineSpecification::FullName() const
{
    return Wide(entry_.fullName);
}

HRESULT TranslationEngineSpecification::get_FullName(BSTR* value)
{
    return CopyText([&] { return FullName(); }, value);
}

HRESULT TranslationEngineSpecification::get_VersionIndependentFullName(BSTR* value)
{
    return CopyText([&] { return VersionIndependentFullNameOf(FullName()); }, value);
}

HRESULT TranslationEngineSpecification::get_FamilyName(BSTR* value)
{
    return CopyText([&] { return std::u16string(kFamilyName); }, value);
}

HRESULT TranslationEngineSpecification::get_MajorVersionName(BSTR* value)
{
    return CopyText([&] { return MajorVersionNameOf(FullName()); }, value);
}

HRESULT TranslationEngineSpecification::get_DetailedVersionInfo(BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    com::ComPtr<IDispatch> engine;
    // Each call creates another engine object, so this property costs far more than the others and
    // can fail with whatever the creation fails with. `engine` holds the object until the question
    // is answered.
    const HRESULT hr = GetRemoteTranslationEngine(engine.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    return AskEngineForDetails(engine.Get(), value);
}

HRESULT TranslationEngineSpecification::get_LanguagePair(BSTR* value)
{
    return CopyText(
        [&] {
            return LanguageOrEnglish(Wide(entry_.sourceLanguage)) + u" to " +
                   LanguageOrEnglish(Wide(entry_.targetLanguage));
        },
        value);
}

HRESULT TranslationEngineSpecification::get_SourceLanguage(BSTR* value)
{
    return CopyText([&] { return LanguageOrEnglish(Wide(entry_.sourceLanguage)); }, value);
}

HRESULT TranslationEngineSpecification::get_TargetLanguage(BSTR* value)
{
    return CopyText([&] { return LanguageOrEnglish(Wide(entry_.targetLanguage)); }, value);
}

HRESULT TranslationEngineSpecification::get_TranslationEngineProgID(BSTR* value)
{
    return CopyText([&] { return Wide(entry_.engineProgID); }, value);
}

HRESULT TranslationEngineSpecification::get_PreferencesEditorProgID(BSTR* value)
{
    return CopyText([&] { return Wide(entry_.preferencesEditorProgID); }, value);
}

HRESULT TranslationEngineSpecification::get_DictionaryBrowserProgID(BSTR* value)
{
    return CopyText([&] { return Wide(entry_.dictionaryBrowserProgID); }, value);
}

HRESULT TranslationEngineSpecification::get_UserDictionaryEditorProgID(BSTR* value)
{
    return CopyText([&] { return Wide(entry_.userDictionaryEditorProgID); }, value);
}

HRESULT TranslationEngineSpecification::get_TMAEditorProgID(BSTR* value)
{
    return CopyText([&] { return Wide(entry_.tmaEditorProgID); }, value);
}

HRESULT TranslationEngineSpecification::get_FuzzyMatchEditorProgID(BSTR* value)
{
    return CopyText([&] { return Wide(entry_.fuzzyMatchEditorProgID); }, value);
}

HRESULT TranslationEngineSpecification::GetRemoteTranslationEngine(IDispatch** value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = nullptr;
    // Exceptions must not cross the COM boundary. A thrown HRESULT is passed on as the result, and
    // anything else, memory running out in the text conversion included, becomes E_FAIL.
    try {
        return CreateObjectOnHelperThread(Wide(entry_.engineProgID), value);
    } catch (HRESULT hr) {
        return hr;
    } catch (...) {
        return E_FAIL;
    }
}

} // namespace locator
