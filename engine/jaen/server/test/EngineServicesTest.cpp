/*
 * Calls the engine object directly, without the engine program, and checks its services beside
 * translation: feature queries, markup contexts, document analysis and the dictionary browsing
 * finder. The fixture gives the engine an error recorder but no preferences; tests that need them
 * call Use first, and one test depends on their absence. Build runs BuildContext over a text and
 * turns the resulting object into plain strings, so that tables of cases can be compared. Failures
 * are judged by the returned result and by the codes in the recorder.
 */
#include "engine/jaen/server/TranslationEngine.h"

#include "engine/framework/test/TestSources.h"
#include "engine/jaen/test/SessionFixture.h"
#include "engine/server/ServerLock.h"
#include "engine/server/TranslationContext.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/com/Bstr.h"
#include "platform/text/Conversion.h"

namespace jaen {
namespace {

using framework::testing::TextSource;
using server::testing::RecordingTranslationError;
using Strings = std::vector<std::u16string>;

// A start context whose every call fails.
class FailingContext final : public com::ComObject<FailingContext, IStringArrayTranslationContext> {
public:
    // Neither method writes its out parameter, so a caller has nothing but the result to go by.
    HRESULT GetStringCount(UINT*) override { return E_UNEXPECTED; }
    HRESULT GetString(UINT, BSTR*) override { return E_UNEXPECTED; }
};

class EngineServicesTest : public SessionFixture {
protected:
    // The default initialisers below have made both members before this body runs, so each test
    // starts with a new engine that reports into an empty recorder.
    EngineServicesTest() { engine_->put_ErrorInterface(errors_.Get()); }

    // Hands over an object made from these values alone, so that nothing carries over between the
    // cases of a loop. The plain text case of ContextsCarryTheOpenMarkup depends on this, as it
    // follows cases with HTML switched on.
    void Use(const Values& values) { engine_->put_Preferences(Preferences(values).Get()); }

    // The strings of the context BuildContext makes of the text, with its result.
    std::pair<HRESULT, Strings> Build(const std::u16string& text, IDispatch* initial = nullptr)
    {
        // Kept in the member, so the source lives on after the call, until the next Build or the
        // end of the test.
        source_ = TextSource::Create(std::vector<std::u16string>{text});
        com::ComPtr<IDispatch> context;
        const HRESULT hr = engine_->BuildContext(initial, static_cast<ITranslationSource*>(source_.Get()),
                                                 context.ReleaseAndGetAddressOf());
        Strings strings;
        com::ComPtr<IStringArrayTranslationContext> array;
        if (SUCCEEDED(hr) && SUCCEEDED(context.As(&array))) {
            UINT count = 0;
            array->GetStringCount(&count);
            for (UINT i = 0; i < count; ++i) {
                com::Bstr value;
                array->GetString(i, value.ReleaseAndGetAddressOf());
                strings.push_back(value.String());
            }
        }
        // Success and an object have to come together. Even plain text gives an object, one whose
        // string count is zero, so an empty list beside S_OK does not mean that the engine
        // returned null.
        EXPECT_EQ(SUCCEEDED(hr), context != nullptr);
        return {hr, strings};
    }

    // The codes stand in the order of the reports and add up over the whole test; nothing here
    // clears the recorder between calls.
    std::vector<LONG> Codes() const
    {
        std::vector<LONG> codes;
        for (const auto& report : errors_->Reports())
            codes.push_back(report.code);
        return codes;
    }

    com::ComPtr<RecordingTranslationError> errors_ = RecordingTranslationError::Create();
    com::ComPtr<TranslationEngine> engine_ = TranslationEngine::Create();
    com::ComPtr<TextSource> source_;
};

TEST_F(EngineServicesTest, FeaturesAnswerByNameInAnyCase)
{
    // Case is ignored but nothing else is: "tmas" matches, while "TMAs " with its trailing blank
    // and the full-width spelling do not. An unsupported name is no error; it answers S_OK with 0.
    const struct {
        const char16_t* name;
        LONG supported;
    } cases[] = {
        {u"TMAs", 1},
        {u"tmas", 1},
        {u"UDS", 1},
        {u"AddWordToUDCommand", 1},
        {u"addsentencestotma", 1},
        {u"InflectOtherWordFromAlternateWord", 1},
        {u"LookupEntryCommand", 1},
        {u"LearningWeightCommand", 0},
        {u"DisableSpecificWordFromAlternateWord", 0},
        {u"SupportPOSSetting", 0},
        {u"TMAs ", 0},
        {u"", 0},
        {u"ＴＭＡｓ", 0},
    };
    for (const auto& c : cases) {
        // -1 is neither of the two answers, so a call that succeeds without writing its result
        // fails the comparison.
        LONG supported = -1;
        EXPECT_EQ(engine_->FeatureSupported(com::Bstr(c.name).Get(), &supported), S_OK);
        EXPECT_EQ(supported, c.supported) << text::ToUtf8(c.name);
    }
    LONG supported = -1;
    // A null name is treated like an unknown one, but a null result pointer is refused.
    EXPECT_EQ(engine_->FeatureSupported(nullptr, &supported), S_OK);
    EXPECT_EQ(supported, 0);
    EXPECT_EQ(engine_->FeatureSupported(nullptr, nullptr), E_POINTER);
}

TEST_F(EngineServicesTest, HasContextForMarkedUpTextOnly)
{
    // A switch is on when its text is a number other than zero: "2" turns SGML on, while "yes" and
    // "0" leave HTML off. One of the two switches is enough.
    const struct {
        const char* what;
        Values preferences;
        LONG result;
    } cases[] = {
        {"HTML", {{u"HTML", u"1"}}, 1},
        {"SGML as any number", {{u"HTML", u"0"}, {u"SGML", u"2"}}, 1},
        {"a word for HTML", {{u"HTML", u"yes"}}, 0},
        {"both off", {{u"HTML", u"0"}, {u"SGML", u"0"}}, 0},
        {"none set", {}, 0},
    };
    for (const auto& c : cases) {
        Use(c.preferences);
        LONG result = -1;
        EXPECT_EQ(engine_->HasContext(&result), S_OK) << c.what;
        EXPECT_EQ(result, c.result) << c.what;
    }
}

TEST_F(EngineServicesTest, WithoutPreferencesNothingIsMadeAndTheReadFails)
{
    LONG result = -1;
    EXPECT_EQ(engine_->HasContext(&result), E_NOINTERFACE);
    // HasContext fails without reporting, so the single report of code 13 expected below comes
    // from this BuildContext call.
    EXPECT_EQ(Build(u"<table>").first, E_NOINTERFACE);
    ASSERT_EQ(errors_->Reports().size(), 1u);
    EXPECT_EQ(errors_->Reports()[0].code, 13);
    // Neither call made default preferences.
    EXPECT_EQ(engine_->HasContext(&result), E_NOINTERFACE);
}

TEST_F(EngineServicesTest, ContextsCarryTheOpenMarkup)
{
    // The raw pointer below borrows from this object, which lives through the loop. Three cases
    // start from it: one closes its elements and the next still expects all three, so BuildContext
    // has to leave its initial context unchanged.
    const auto initial = server::TranslationContext::Create(Strings{u"<table>", u"<tr>", u"<td>"});
    IDispatch* initialContext = static_cast<ITranslationContext*>(initial.Get());
    // In the markup cases the list holds the elements still open, outermost first, and then one
    // more string. With "</td></tr></table>" the three initial elements are closed, which leaves
    // that last string alone.
    const struct {
        const char* what;
        Values preferences;
        std::u16string text;
        IDispatch* initial;
        Strings strings;
    } cases[] = {
        {"a table left open", {{u"HTML", u"1"}}, u"<table><tr><td>表", nullptr, {u"<table>", u"<tr>", u"<td>", u""}},
        {"initial elements closed", {{u"HTML", u"1"}}, u"</td></tr></table>", initialContext, {u""}},
        {"initial elements kept", {{u"HTML", u"1"}}, u"セル", initialContext, {u"<table>", u"<tr>", u"<td>", u""}},
        {"HTML wins over SGML", {{u"HTML", u"1"}, {u"SGML", u"1"}}, u"<b>", nullptr, {u"<b>", u""}},
        {"plain text has no context", {}, u"<table>", initialContext, {}},
    };
    for (const auto& c : cases) {
        Use(c.preferences);
        EXPECT_EQ(Build(c.text, c.initial), std::make_pair(S_OK, c.strings)) << c.what;
    }
    EXPECT_TRUE(errors_->Reports().empty());
}

TEST_F(EngineServicesTest, BuildContextFailures)
{
    Use({{u"HTML", u"1"}});
    // The value 1 is no object. The calls it is passed to are all expected to fail, and the test
    // neither follows nor releases it.
    IDispatch* context = reinterpret_cast<IDispatch*>(1);
    // A null source is refused as a bad argument and leaves no report, unlike the failures further
    // down, which come back as E_FAIL with one.
    EXPECT_EQ(engine_->BuildContext(nullptr, nullptr, &context), E_INVALIDARG);
    EXPECT_TRUE(errors_->Reports().empty());
    auto source = TextSource::Create(std::vector<std::u16string>{u"<b>"});
    EXPECT_EQ(engine_->BuildContext(nullptr, static_cast<ITranslationSource*>(source.Get()), nullptr), E_POINTER);

    const auto failing = FailingContext::Create();
    // The context's own E_UNEXPECTED does not reach the caller, who gets E_FAIL and a report of
    // code 13.
    EXPECT_EQ(Build(u"<b>", static_cast<IStringArrayTranslationContext*>(failing.Get())).first, E_FAIL);
    // One code in total also shows that the call above with a null result pointer reported
    // nothing.
    EXPECT_EQ(Codes(), std::vector<LONG>{13});

    // A source that is no ITranslationSource.
    const auto notASource = server::TranslationContext::Create(Strings{});
    EXPECT_EQ(engine_->BuildContext(nullptr, static_cast<ITranslationContext*>(notASource.Get()), &context), E_FAIL);
    EXPECT_EQ(Codes().size(), 2u);

    // The E_ABORT given to this source does not come through either: the call ends in E_FAIL and
    // adds the third 13.
    auto broken = TextSource::Create(std::vector<std::u16string>{u"<b>"}, E_ABORT);
    EXPECT_EQ(engine_->BuildContext(nullptr, static_cast<ITranslationSource*>(broken.Get()), &context), E_FAIL);
    EXPECT_EQ(Codes(), (std::vector<LONG>{13, 13, 13}));
}

TEST_F(EngineServicesTest, AnalyzeFileGivesADocumentForSGMLFilesOnly)
{
    const struct {
        const char16_t* name;
        bool document;
    } cases[] = {{u"manual.SGML", true}, {u"manual.sgm", true}, {u"manual.htm", false}, {u"manual", false}};
    for (const auto& c : cases) {
        // Every name gets the same text with a document type, so the file name alone decides.
        // Having no document is still S_OK, with a null result.
        auto source = TextSource::Create(std::vector<std::u16string>{u"<!DOCTYPE m PUBLIC \"-//Q//DTD M//EN\">"});
        com::ComPtr<IDispatch> document;
        EXPECT_EQ(engine_->AnalyzeFile(com::Bstr(c.name).Get(), static_cast<ITranslationSource*>(source.Get()),
                                       document.ReleaseAndGetAddressOf()),
                  S_OK);
        EXPECT_EQ(document != nullptr, c.document) << text::ToUtf8(c.name);
        com::ComPtr<IQuillmarkSGMLDocument> sgml;
        if (document != nullptr && document.As(&sgml) == S_OK) {
            com::Bstr type;
            EXPECT_EQ(sgml->GetDocType(type.ReleaseAndGetAddressOf()), S_OK);
            // The type is the public identifier without its quotes, not the name "m" that follows
            // DOCTYPE.
            EXPECT_EQ(type.View(), u"-//Q//DTD M//EN");
        }
    }
}

TEST_F(EngineServicesTest, TheFinderMakesANewBrowsingServiceOverTheGivenPreferences)
{
    // The engine's own preferences are a different object from the one given to the finder, so the
    // identity check below can tell which of them the service holds.
    Use({});
    com::ComPtr<IDictionaryBrowsingFinder> finder;
    ASSERT_EQ(engine_->QueryInterface(IID_IDictionaryBrowsingFinder, finder.ReleaseAndGetVoidAddress()), S_OK);
    const com::ComPtr<ITranslationPreferences2> given = Preferences({{u"Dictionary_1", u"file:///WORDS.WQUJE"}});
    // The counts are compared with this one, so locks held before the two calls do not matter.
    const LONG before = server::ServerLockCount();
    com::ComPtr<IDispatch> first;
    com::ComPtr<IDispatch> second;
    ASSERT_EQ(finder->GetDictionaryBrowsingInterface(given.Get(), first.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(finder->GetDictionaryBrowsingInterface(given.Get(), second.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(server::ServerLockCount(), before + 2);

    com::ComPtr<IDictionaryBrowsing_Lookup> lookup;
    ASSERT_EQ(first->QueryInterface(IID_IDictionaryBrowsing_Lookup, lookup.ReleaseAndGetVoidAddress()), S_OK);
    com::ComPtr<IDispatch> held;
    ASSERT_EQ(lookup->get_TranslationPreferencesObject(held.ReleaseAndGetAddressOf()), S_OK);
    // The given object is asked for IDispatch as well, because its ITranslationPreferences2
    // pointer may have another address than its IDispatch pointer, though both belong to one
    // object.
    com::ComPtr<IDispatch> givenDispatch;
    ASSERT_EQ(given->QueryInterface(IID_IDispatch, givenDispatch.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_EQ(held.Get(), givenDispatch.Get());
    held.Reset();
    // This is a second reference to the first service, whose lock goes only when both lookup and
    // first have let go.
    lookup.Reset();
    first.Reset();
    second.Reset();
    EXPECT_EQ(server::ServerLockCount(), before);
    EXPECT_TRUE(errors_->Reports().empty());
}

TEST_F(EngineServicesTest, TheFinderRefusesANullPreferencesObjectOrResult)
{
    const com::ComPtr<ITranslationPreferences2> given = Preferences();
    com::ComPtr<IDispatch> none;
    EXPECT_EQ(engine_->GetDictionaryBrowsingInterface(nullptr, none.ReleaseAndGetAddressOf()), E_INVALIDARG);
    EXPECT_EQ(none, nullptr);
    // A null result pointer is E_INVALIDARG here, whereas BuildContext and FeatureSupported answer
    // E_POINTER.
    EXPECT_EQ(engine_->GetDictionaryBrowsingInterface(given.Get(), nullptr), E_INVALIDARG);
    EXPECT_TRUE(errors_->Reports().empty());
}

} // namespace
} // namespace jaen
