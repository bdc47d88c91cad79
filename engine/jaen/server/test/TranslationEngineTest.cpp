/*
 * Drives the engine object through its COM methods: translation, interface lookup, default and
 * current preferences, and the specification. The fixture hands the engine a recording error
 * object before a test body runs, so a failing request shows both in its HRESULT and in the codes
 * recorded. Translations come from replies scripted in the library under the entry point's name,
 * which have to be in place before the request is made.
 */
#include "engine/jaen/server/TranslationEngine.h"

#include "common/services/TranslationPreferencesHelper.h"
#include "engine/jaen/RequestFailureReport.h"
#include "engine/jaen/test/SessionFixture.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/com/Bstr.h"
#include "platform/text/Conversion.h"

namespace jaen {
namespace {

using server::testing::RecordingTranslationError;

// The scripted library deals in code page 932 bytes while the engine's interface takes UTF-16, so
// Japanese text in a script goes through here.
std::string Sjis(std::u16string_view text) { return text::FromUtf16(text, 932); }

class TranslationEngineTest : public SessionFixture {
protected:
    // Members are constructed before this body runs, so both objects exist when they are joined.
    TranslationEngineTest() { engine_->put_ErrorInterface(errors_.Get()); }
    // Clears the probe that the code page test leaves set, so that it does not outlast the
    // fixture.
    ~TranslationEngineTest() override { SetCodePageProbe({}); }

    // The engine's translation of `text` with its result.
    std::pair<HRESULT, std::u16string> Translate(BSTR text)
    {
        com::Bstr translated;
        const HRESULT hr = engine_->Translate(text, translated.ReleaseAndGetAddressOf());
        return {hr, translated.String()};
    }

    std::vector<LONG> Codes() const
    {
        std::vector<LONG> codes;
        for (const auto& report : errors_->Reports())
            codes.push_back(report.code);
        return codes;
    }

    com::ComPtr<RecordingTranslationError> errors_ = RecordingTranslationError::Create();
    com::ComPtr<TranslationEngine> engine_ = TranslationEngine::Create();
};

TEST_F(TranslationEngineTest, TranslateGivesTheRunsTextOrItsFailure)
{
    ScriptedSentence sentence;
    sentence.source = Sjis(u"猫です。");
    sentence.translation = Sjis(u"It is a cat.");
    sentence.sourceWords.push_back({1, Sjis(u"猫です。"), Sjis(u"名"), 0});
    sentence.targetWords.push_back({1, Sjis(u"It is a cat."), std::nullopt, 0, 0});
    library_.Reply("mt_exc_trans", ScriptedReply::Sentences({sentence}));
    // The scripted translation ends at the full stop; the engine's text has a space after it.
    EXPECT_EQ(Translate(com::Bstr(u"猫です。").Get()), std::make_pair(S_OK, std::u16string(u"It is a cat. ")));
    // A null BSTR counts as an empty text: both succeed with an empty translation and no report.
    EXPECT_EQ(Translate(nullptr), std::make_pair(S_OK, std::u16string()));
    EXPECT_EQ(Translate(com::Bstr(u"").Get()), std::make_pair(S_OK, std::u16string()));
    EXPECT_TRUE(errors_->Reports().empty());

    // The library's own value, -3, does not reach the caller: the request returns E_FAIL and code
    // 23 is reported.
    library_.Reply("mt_exc_trans", ScriptedReply::Failing(-3));
    EXPECT_EQ(Translate(com::Bstr(u"犬です。").Get()).first, E_FAIL);
    EXPECT_EQ(Codes(), std::vector<LONG>{23});
}

// The code page is checked again for each request, so the two requests here leave two reports of
// code 33. StartTranslation fails in the same way although its other arguments are null.
TEST_F(TranslationEngineTest, AMissingCodePageFailsEveryRequestAfterOneReport)
{
    SetCodePageProbe([](UINT) { return false; });
    EXPECT_EQ(Translate(com::Bstr(u"猫").Get()).first, E_FAIL);
    EXPECT_EQ(Codes(), std::vector<LONG>{33});
    EXPECT_EQ(errors_->Reports()[0].severity, 4);
    // A pointer that is not null, so that the check below proves the failing call cleared it. It
    // points to no object, hence a raw pointer and not a ComPtr, which would release it.
    IDispatch* run = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(engine_->StartTranslation(nullptr, nullptr, nullptr, nullptr, &run), E_FAIL);
    EXPECT_EQ(run, nullptr);
    EXPECT_EQ(Codes(), (std::vector<LONG>{33, 33}));
    // Both requests fail before any source text is set.
    EXPECT_TRUE(SourcesSet().empty());
}

// The refused interfaces matter as much as the answered ones: IFinePOSInfo is there but
// IFinePOSInfo2 is not, and the token, sink and background interfaces are not the engine's.
TEST_F(TranslationEngineTest, QueryInterfaceAnswersTheEngineInterfacesOnly)
{
    const struct {
        const char* what;
        IID iid;
        HRESULT result;
    } cases[] = {{"IUnknown", IID_IUnknown, S_OK},
                 {"IDispatch", IID_IDispatch, S_OK},
                 {"ITranslationEngine3", IID_ITranslationEngine3, S_OK},
                 {"ISupportErrorInfo", IID_ISupportErrorInfo, S_OK},
                 {"ISentenceEndFinder3", IID_ISentenceEndFinder3, S_OK},
                 {"IFinePOSInfo", IID_IFinePOSInfo, S_OK},
                 {"IFinePOSInfo2", IID_IFinePOSInfo2, E_NOINTERFACE},
                 {"IFeaturesSupported", IID_IFeaturesSupported, S_OK},
                 {"ITranslationContextProducer", IID_ITranslationContextProducer, S_OK},
                 {"IQuillmarkFileAnalyzer", IID_IQuillmarkFileAnalyzer, S_OK},
                 {"ITMAEditing", IID_ITMAEditing, S_OK},
                 {"IXQDictionaryInformation", IID_IXQDictionaryInformation, S_OK},
                 {"IDictionaryBrowsingFinder", IID_IDictionaryBrowsingFinder, S_OK},
                 {"IAlternateWord3", IID_IAlternateWord3, S_OK},
                 {"IAlternateTranslation2", IID_IAlternateTranslation2, S_OK},
                 {"ITokenInfo", IID_ITokenInfo, E_NOINTERFACE},
                 {"ITranslationSink", IID_ITranslationSink, E_NOINTERFACE},
                 {"IBackgroundTranslation2", IID_IBackgroundTranslation2, E_NOINTERFACE}};
    for (const auto& c : cases) {
        com::ComPtr<IUnknown> answered;
        EXPECT_EQ(engine_->QueryInterface(c.iid, answered.ReleaseAndGetVoidAddress()), c.result) << c.what;
        // COM wants the out pointer null when the interface is refused, so the pointer is checked
        // along with the result.
        EXPECT_EQ(answered != nullptr, c.result == S_OK) << c.what;
    }
    EXPECT_EQ(engine_->InterfaceSupportsErrorInfo(IID_ITranslationEngine3), S_OK);
    // S_FALSE is a success code, so the answer has to be compared exactly; SUCCEEDED would take it
    // for a yes.
    EXPECT_EQ(engine_->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
    IDispatch* clone = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(engine_->ShallowClone(&clone), E_NOTIMPL);
    EXPECT_EQ(clone, nullptr);
}

TEST_F(TranslationEngineTest, DefaultPreferencesEndTheListWithTheSystemDictionary)
{
    EXPECT_EQ(engine_->GetDefaultPreferences(nullptr), E_INVALIDARG);
    com::ComPtr<IDispatch> made;
    // The helper below works on this object, so the test stops here if none was made.
    ASSERT_EQ(engine_->GetDefaultPreferences(made.ReleaseAndGetAddressOf()), S_OK);
    const client::ITranslationPreferences2Helper preferences(made.Get());
    EXPECT_EQ(preferences.GetDictionaries(), std::vector<std::u16string>{u"builtin://Quillmark J to E Dictionary.sdje"});
    EXPECT_EQ(preferences.GetPreference(u"HTML"), u"0");
    EXPECT_EQ(preferences.GetPreference(u"FuzzyStrength"), u"90");
    // The value is the four-letter text Null and not a missing value.
    EXPECT_EQ(preferences.GetPreference(u"DOCU_KIND"), u"Null");
    EXPECT_EQ(preferences.GetPreference(u"LearningFile_0"), u"");
}

// Reading the preferences twice gives one and the same object. Setting null does not leave the
// engine without any: the next read gives a new object.
TEST_F(TranslationEngineTest, PreferencesAndErrorObjectReadAsSetAndNullPreferencesAreRemade)
{
    com::ComPtr<IDispatch> first, again;
    EXPECT_EQ(engine_->get_Preferences(first.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(engine_->get_Preferences(again.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(again, first);
    EXPECT_EQ(engine_->put_Preferences(nullptr), S_OK);
    EXPECT_EQ(engine_->get_Preferences(again.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_NE(again, nullptr);
    // `first` still holds the old object, so its address cannot have been used again for the new
    // one and the comparison means something.
    EXPECT_NE(again, first);
    EXPECT_EQ(Translate(com::Bstr(u"").Get()).first, S_OK);

    // Unlike the preferences, a null error object stays null and is not replaced.
    EXPECT_EQ(engine_->put_ErrorInterface(nullptr), S_OK);
    com::ComPtr<IDispatch> errors;
    EXPECT_EQ(engine_->get_ErrorInterface(errors.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(errors, nullptr);
}

TEST_F(TranslationEngineTest, TheSpecificationNamesThisEngineAndLeadsBackToIt)
{
    com::ComPtr<IDispatch> object;
    ASSERT_EQ(engine_->get_TranslationEngineSpecification(object.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<ITranslationEngineSpecification> specification;
    ASSERT_EQ(object->QueryInterface(IID_ITranslationEngineSpecification, specification.ReleaseAndGetVoidAddress()),
              S_OK);
    com::Bstr text;
    EXPECT_EQ(specification->get_FullName(text.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(text.String(), u"K MAX V4 J to E Translation Engine 6.5");
    EXPECT_EQ(specification->get_TranslationEngineProgID(text.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(text.String(), u"EngineJaEn.TranslationEngine.1");
    EXPECT_EQ(specification->get_SourceLanguage(text.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(text.String(), u"Japanese");
    com::ComPtr<IDispatch> engine;
    EXPECT_EQ(specification->GetRemoteTranslationEngine(engine.ReleaseAndGetAddressOf()), S_OK);
    // An object with several IDispatch bases has a different address for each, so the expected
    // pointer is taken by way of ITranslationEngine3.
    EXPECT_EQ(engine.Get(), static_cast<IDispatch*>(static_cast<ITranslationEngine3*>(engine_.Get())));
}

} // namespace
} // namespace jaen
