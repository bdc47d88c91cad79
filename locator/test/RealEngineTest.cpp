// The locator against the real English-to-Japanese engine program, registered in the test's
// own registry the way installation registers it: the entry the engine writes for itself is
// listed with the names clients show, and the engine the locator creates describes itself
// as the locator describes it.
#include "locator/test/LocatorTestSupport.h"

#include "common/services/TranslationEngineSpecificationRef.h"
#include "platform/base/Process.h"
#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace locator::test {
namespace {

// The engine registers itself under this text. The tests look it up by this name and also expect
// it back as the full name, so an engine with another version number needs changes here and in the
// expected parts below.
constexpr const char16_t* kEngineName = u"K MAX V4 E to J Translation Engine 7.0";

using Spec = ITranslationEngineSpecification;
using TextProperty = HRESULT (Spec::*)(BSTR*);

// Takes the property as a member pointer, so that the tests can run one check over a table of
// properties. A failing call is recorded and the test goes on with whatever text it left.
std::u16string Text(Spec* specification, TextProperty property)
{
    com::Bstr text;
    EXPECT_EQ((specification->*property)(text.ReleaseAndGetAddressOf()), S_OK);
    return text.String();
}

class RealEngineTest : public LocatorTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: it prepares the registry that the engine process then
        // writes its entry to.
        LocatorTest::SetUp();
        base::Process engine = base::Process::Start(ENGINE_ENJA_PATH, {"-RegServer"});
        // Registration must have ended before a locator reads the entry. A fatal failure in SetUp
        // makes GoogleTest skip the test body, so no test runs against a half-registered engine.
        ASSERT_EQ(engine.Wait(60000), 0);
    }

    // Uses a locator of its own, which is gone when the wrapper is returned. A fatal assertion
    // needs a void function, so the look-up is only expected to succeed here and callers check
    // IsEmpty before they go on.
    static client::TranslationEngineSpecificationRef LocatedEngine()
    {
        const auto locator = MakeLocator();
        com::ComPtr<IDispatch> specification;
        EXPECT_EQ(locator->GetTranslationEngineByName(com::Bstr(kEngineName).Get(),
                                                      specification.ReleaseAndGetAddressOf()),
                  S_OK);
        return client::TranslationEngineSpecificationRef(specification.Get());
    }
};

TEST_F(RealEngineTest, TheLocatorListsTheEngineUnderTheNamesItRegistered)
{
    const auto locator = MakeLocator();
    VARIANT all;
    VariantInit(&all);
    ASSERT_EQ(locator->get_AllTranslationEngines(0, &all), S_OK);
    EXPECT_EQ(FullNames(all), std::vector<std::u16string>{kEngineName});
    VariantClear(&all);

    const client::TranslationEngineSpecificationRef located = LocatedEngine();
    ASSERT_FALSE(located.IsEmpty());
    // The version parts come from cutting the full name at its last blank, which leaves "7.0"
    // behind it. The language pair is the two languages joined by " to ".
    const std::vector<std::pair<TextProperty, std::u16string>> expected = {
        {&Spec::get_FullName, kEngineName},
        {&Spec::get_VersionIndependentFullName, u"K MAX V4 E to J Translation Engine"},
        {&Spec::get_MajorVersionName, u"7.0"},
        {&Spec::get_FamilyName, u"K MAX V4"},
        {&Spec::get_LanguagePair, u"English to Japanese"},
        {&Spec::get_SourceLanguage, u"English"},
        {&Spec::get_TargetLanguage, u"Japanese"},
        {&Spec::get_TranslationEngineProgID, u"EngineEnJa.TranslationEngine.1"},
    };
    for (const auto& [property, text] : expected)
        EXPECT_EQ(Text(located.Specification(), property), text);
}

// Gets a second specification from the created engine through ITranslationEngine3 and compares it
// with the locator's property by property. The editor ProgIDs are tested for agreement only, as no
// expected texts are given for them.
TEST_F(RealEngineTest, TheEngineItCreatesDescribesItselfAsTheLocatorDoes)
{
    const client::TranslationEngineSpecificationRef located = LocatedEngine();
    ASSERT_FALSE(located.IsEmpty());
    const com::ComPtr<IDispatch> engine = located.GetRemoteTranslationEngine();
    com::ComPtr<ITranslationEngine3> engine3;
    ASSERT_EQ(engine->QueryInterface(IID_ITranslationEngine3, engine3.ReleaseAndGetVoidAddress()), S_OK);
    com::ComPtr<IDispatch> own;
    ASSERT_EQ(engine3->get_TranslationEngineSpecification(own.ReleaseAndGetAddressOf()), S_OK);
    const client::TranslationEngineSpecificationRef reported(own.Get());
    ASSERT_FALSE(reported.IsEmpty());

    for (const TextProperty property :
         {&Spec::get_FullName, &Spec::get_VersionIndependentFullName, &Spec::get_FamilyName,
          &Spec::get_MajorVersionName, &Spec::get_LanguagePair, &Spec::get_SourceLanguage,
          &Spec::get_TargetLanguage, &Spec::get_TranslationEngineProgID, &Spec::get_PreferencesEditorProgID,
          &Spec::get_DictionaryBrowserProgID, &Spec::get_UserDictionaryEditorProgID, &Spec::get_TMAEditorProgID,
          &Spec::get_FuzzyMatchEditorProgID})
        EXPECT_EQ(Text(reported.Specification(), property), Text(located.Specification(), property));
    // Kept out of the loop and only required to be non-empty, since the text is the engine's own
    // and differs from one engine to another.
    EXPECT_FALSE(Text(located.Specification(), &Spec::get_DetailedVersionInfo).empty());
}

} // namespace
} // namespace locator::test
