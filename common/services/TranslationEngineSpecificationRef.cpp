/*
 * Reads the properties of a held engine description and turns the COM results into strings or
 * thrown HRESULTs. Each text getter only names the property it wants, passing a member pointer to
 * Read, or to ReadNarrow for the narrow form. Read gets the interface through Held, so the check
 * for a missing interface sits in one place. The remote engine call also starts from Held but
 * manages its own out pointer.
 */
#include "common/services/TranslationEngineSpecificationRef.h"

#include "common/services/StringConversion.h"
#include "platform/com/Bstr.h"

namespace client {

TranslationEngineSpecificationRef::TranslationEngineSpecificationRef(IDispatch* specification)
    : dispatch_(specification)
{
    // A failed query leaves only specification_ null: Dispatch still returns the object and
    // IsEmpty stays false, while the getters throw from Held. The left-hand test keeps a null
    // object from being queried.
    if (dispatch_ && FAILED(dispatch_.As(&specification_)))
        specification_.Reset();
}

ITranslationEngineSpecification& TranslationEngineSpecificationRef::Held() const
{
    if (!specification_)
        throw E_NOINTERFACE;
    // The result is borrowed from specification_ and is valid only while that pointer holds the
    // object.
    return *specification_;
}

std::u16string TranslationEngineSpecificationRef::Read(TextProperty property) const
{
    ITranslationEngineSpecification& specification = Held();
    // The Bstr owns the returned string, so it is freed both on the throw below and after the copy
    // into the result.
    com::Bstr text;
    const HRESULT hr = (specification.*property)(text.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw hr;
    return text.String();
}

std::string TranslationEngineSpecificationRef::ReadNarrow(TextProperty property) const
{
    return WideToNarrow(Read(property));
}

std::u16string TranslationEngineSpecificationRef::GetFullName() const
{
    return Read(&ITranslationEngineSpecification::get_FullName);
}

// The unnamed tag argument only picks this overload, since C++ cannot overload on the return type
// alone.
std::string TranslationEngineSpecificationRef::GetFullName(NarrowForm) const
{
    return ReadNarrow(&ITranslationEngineSpecification::get_FullName);
}

std::u16string TranslationEngineSpecificationRef::GetVersionIndependentFullName() const
{
    return Read(&ITranslationEngineSpecification::get_VersionIndependentFullName);
}

std::u16string TranslationEngineSpecificationRef::GetMajorVersionName() const
{
    return Read(&ITranslationEngineSpecification::get_MajorVersionName);
}

std::string TranslationEngineSpecificationRef::GetMajorVersionName(NarrowForm) const
{
    return ReadNarrow(&ITranslationEngineSpecification::get_MajorVersionName);
}

std::u16string TranslationEngineSpecificationRef::GetLanguagePair() const
{
    return Read(&ITranslationEngineSpecification::get_LanguagePair);
}

std::string TranslationEngineSpecificationRef::GetLanguagePair(NarrowForm) const
{
    return ReadNarrow(&ITranslationEngineSpecification::get_LanguagePair);
}

std::u16string TranslationEngineSpecificationRef::GetSourceLanguage() const
{
    return Read(&ITranslationEngineSpecification::get_SourceLanguage);
}

std::string TranslationEngineSpecificationRef::GetSourceLanguage(NarrowForm) const
{
    return ReadNarrow(&ITranslationEngineSpecification::get_SourceLanguage);
}

std::u16string TranslationEngineSpecificationRef::GetTargetLanguage() const
{
    return Read(&ITranslationEngineSpecification::get_TargetLanguage);
}

std::string TranslationEngineSpecificationRef::GetTargetLanguage(NarrowForm) const
{
    return ReadNarrow(&ITranslationEngineSpecification::get_TargetLanguage);
}

std::string TranslationEngineSpecificationRef::GetPreferencesEditorProgID() const
{
    return ReadNarrow(&ITranslationEngineSpecification::get_PreferencesEditorProgID);
}

std::string TranslationEngineSpecificationRef::GetDictionaryBrowserProgID() const
{
    return ReadNarrow(&ITranslationEngineSpecification::get_DictionaryBrowserProgID);
}

std::string TranslationEngineSpecificationRef::GetUserDictionaryEditorProgID() const
{
    return ReadNarrow(&ITranslationEngineSpecification::get_UserDictionaryEditorProgID);
}

std::string TranslationEngineSpecificationRef::GetTMAEditorProgID() const
{
    return ReadNarrow(&ITranslationEngineSpecification::get_TMAEditorProgID);
}

std::string TranslationEngineSpecificationRef::GetFuzzyMatchEditorProgID() const
{
    return ReadNarrow(&ITranslationEngineSpecification::get_FuzzyMatchEditorProgID);
}

com::ComPtr<IDispatch> TranslationEngineSpecificationRef::GetRemoteTranslationEngine() const
{
    ITranslationEngineSpecification& specification = Held();
    // Owning the pointer from the start means that anything the call hands out is released if its
    // HRESULT is a failure; on success the reference passes to the caller.
    com::ComPtr<IDispatch> engine;
    const HRESULT hr = specification.GetRemoteTranslationEngine(engine.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw hr;
    return engine;
}

} // namespace client
