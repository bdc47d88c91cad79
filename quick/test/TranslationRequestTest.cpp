/*
 * Tests a translation from the window's request to the end of the engine's answers, with the fake
 * engine holding each request so that a test decides when text, sentences, errors and the end
 * arrive. Translate starts a request at once and Last() gives the newest one; the test then writes
 * into its sinks and looks at the window's text, records, status and alerts. Effects that follow
 * the end of a translation are checked after Done and then Idle, in that order. Several tests keep
 * an earlier request alive to show that a replaced translation no longer touches the window.
 */
#include "quick/TranslationCallbacks.h"
#include "quick/test/WindowFixture.h"

#include "common/services/EngineClientErrors.h"
#include "platform/com/Bstr.h"

namespace quick {
namespace {

using testing::ThreeSentences;
using testing::WindowFixture;

class TranslationRequest : public WindowFixture {};

TEST_F(TranslationRequest, TheSourceGoesOutInPiecesOfAtMost64000Characters)
{
    Window().SetSourceText(std::u16string(150000, u'a'));
    Translate();
    ASSERT_EQ(engine->translations.size(), 1u);
    const auto pieces = Last().ReadAll();
    // 150000 characters make 64000 + 64000 + 22000, and a last empty piece tells the reader that
    // the text has ended.
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].size(), 64000u);
    EXPECT_EQ(pieces[1].size(), 64000u);
    EXPECT_EQ(pieces[2].size(), 22000u);
    EXPECT_TRUE(pieces[3].empty());
    BSTR* none = nullptr;
    // A null output pointer is answered with an error code instead of being written through.
    EXPECT_EQ(Last().source->ReadCharacters(none), STG_E_INVALIDPOINTER);
}

TEST_F(TranslationRequest, SentencesFillTheResultPaneAndAreRecordedWithTheirWords)
{
    Window().SetSourceText(testing::kSourcePane);
    Translate();
    EXPECT_EQ(Window().Status(), TranslationStatus::eStatusTranslating);
    for (const auto& sentence : ThreeSentences())
        EXPECT_EQ(Last().WriteSentence(sentence, static_cast<int>(sentence.source.size())), S_OK);
    EXPECT_EQ(Window().GetTranslatedText(), testing::kResultPane);
    // Each sentence written gives one record, in order; the second one carries two word entries.
    ASSERT_EQ(Window().Correspondences().Sentences().size(), 3u);
    EXPECT_EQ(Window().Correspondences().Sentences()[1].entries.size(), 2u);
    Last().Done();
    Idle();
    // One termination is expected for a translation that ran to its end, just as for one that is
    // replaced.
    EXPECT_EQ(Last().background->terminated, 1);
    EXPECT_EQ(Window().Status(), TranslationStatus::eStatusIdle);
}

TEST_F(TranslationRequest, ARestartTerminatesTheFirstAndItsLateSentencesNeverArrive)
{
    Window().SetSourceText(u"Red fox. Blue sky.");
    Translate();
    // A copy, not a reference: the next Translate adds to the engine's list, which may move its
    // elements, and Last() then means the new request.
    const testing::HeldTranslation first = Last();
    Translate();
    EXPECT_EQ(first.background->terminated, 1);
    // Late writes still succeed from the engine's point of view; their text is dropped, as the
    // empty result below shows.
    EXPECT_EQ(first.WriteCharacters(u"late"), S_OK);
    EXPECT_EQ(first.WriteSentence(ThreeSentences()[0], 9), S_OK);
    first.Done();
    EXPECT_EQ(Window().GetTranslatedText(), u"");
    Idle();
    // The first translation's Done came after the second had started, and must not be taken for
    // the second one's end.
    EXPECT_TRUE(Window().IsTranslating());
    Last().WriteCharacters(u"赤い狐。");
    EXPECT_EQ(Window().GetTranslatedText(), u"赤い狐。");
}

TEST_F(TranslationRequest, AStopServedWhileTheEngineIsAskedToStopLetsGoOfNothingInUse)
{
    Window().SetSourceText(u"Red fox.");
    Translate();
    com::ComPtr<testing::FakeBackground> background = Last().background;
    // The engine's list holds a reference too, so it is emptied before the test gives up its own
    // below.
    engine->translations.clear();
    // The window holds the only other reference; a stop served in the middle of the first
    // stop must not free the object the first one is talking to.
    int terminations = 0;
    // Counted in a local variable because the object may be freed by the stop, after which its own
    // counter could not be read.
    background->terminations = &terminations;
    // Calls StopTranslation again from inside the first call; the count of 1 shows that the nested
    // stop does not ask the engine a second time.
    background->whileAsked = [this] { window->StopTranslation(); };
    background.Reset();
    window->StopTranslation();
    EXPECT_FALSE(window->IsTranslating());
    EXPECT_EQ(terminations, 1);
}

TEST_F(TranslationRequest, TextWithoutSentencesIsOneRecordWithoutWords)
{
    Window().SetSourceText(u"Red fox.\nBlue sky.");
    Translate();
    Last().WriteCharacters(u"赤い狐。\r\n青い空。");
    // Line ends are converted both ways: the engine's "\r\n" is shown as "\n", while the source
    // typed with "\n" is recorded with "\r\n".
    EXPECT_EQ(Window().GetTranslatedText(), u"赤い狐。\n青い空。");
    ASSERT_EQ(Window().Correspondences().Sentences().size(), 1u);
    EXPECT_EQ(Window().Correspondences().Sentences()[0].sourceText, u"Red fox.\r\nBlue sky.");
}

TEST_F(TranslationRequest, TheEngineReadsPlainTextWhateverTheStyleSays)
{
    // Written straight into the stored values, so the window gets no put_Preference call that
    // could tell it of the markup.
    engine->preferences->values[u"HTML"] = u"1";
    engine->preferences->values[u"SGML"] = u"1";
    Window().SetSourceText(u"<b>Red</b>");
    Translate();
    ASSERT_EQ(engine->markupAtStart.size(), 1u);
    // Both settings had been "1"; the engine must find "0" in each at the moment it starts.
    EXPECT_EQ(engine->markupAtStart[0], (std::pair<std::u16string, std::u16string>{u"0", u"0"}));
    EXPECT_TRUE(engine->errorInterface);
}

TEST_F(TranslationRequest, PlainTextIsSetAgainOnlyAfterThePreferencesChanged)
{
    client::testing::TestPreferences& preferences = *engine->preferences;
    preferences.countsChanges = true;
    ASSERT_EQ(preferences.put_Preference(com::Bstr(u"HTML").Get(), com::Bstr(u"1").Get()), S_OK);
    // Gives the number of preference writes made by one start, by comparing the counter before and
    // after, so writes made by the test itself between starts do not count.
    const auto settingsOfAStart = [&] {
        const int before = preferences.puts;
        Translate();
        return preferences.puts - before;
    };
    const int before = preferences.puts;
    Window().SetSourceText(u"Red fox."); // the window makes its preferences plain text
    // A lower bound, since this statement also makes the window, which may write other
    // preferences.
    EXPECT_GE(preferences.puts - before, 2);
    EXPECT_EQ(settingsOfAStart(), 0) << "nothing has changed them since: not sent again";
    ASSERT_EQ(preferences.put_Preference(com::Bstr(u"SGML").Get(), com::Bstr(u"1").Get()), S_OK);
    EXPECT_EQ(settingsOfAStart(), 2) << "a change made since: both sent again";
    // One entry for each of the two starts above, including the one that sent no settings.
    ASSERT_EQ(engine->markupAtStart.size(), 2u);
    const std::pair<std::u16string, std::u16string> plain{u"0", u"0"};
    for (const auto& markup : engine->markupAtStart)
        EXPECT_EQ(markup, plain) << "the engine read plain text every time";
}

TEST_F(TranslationRequest, PlainTextIsSetOnEveryStartWhenThePreferencesGiveNoChangeCount)
{
    client::testing::TestPreferences& preferences = *engine->preferences;
    Window().SetSourceText(u"Red fox.");
    // Without `countsChanges` the window cannot tell that this value was changed behind its back,
    // so it has to send both settings at each start.
    preferences.values[u"HTML"] = u"1";
    const int before = preferences.puts;
    Translate();
    EXPECT_EQ(preferences.puts - before, 2);
    ASSERT_FALSE(engine->markupAtStart.empty());
    EXPECT_EQ(engine->markupAtStart.back(), (std::pair<std::u16string, std::u16string>{u"0", u"0"}));
}

TEST_F(TranslationRequest, AnEmptySourceStartsNothingButEmptiesTheResult)
{
    Translate();
    EXPECT_TRUE(engine->translations.empty());
    EXPECT_EQ(Window().GetTranslatedText(), u"");
}

TEST_F(TranslationRequest, AnEngineWithoutItsTranslationInterfaceGivesOneAlertAndNoRetry)
{
    Window();
    // A preferences object handed over in the engine's place: a valid object that lacks the
    // translation interface.
    const auto notAnEngine = client::testing::TestPreferences::Create();
    window->UseEngineObjects(static_cast<ITranslationPreferences2*>(notAnEngine.Get()),
                             static_cast<ITranslationPreferences2*>(engine->preferences.Get()),
                             FakeSpecification().Dispatch());
    window->SetSourceText(u"Red fox.");
    // Setting the text leaves a translation pending, and the idle passes are what start it here,
    // in contrast to the tests that call Translate.
    Idle();
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_TRUE(window->engineFailureNoted);
    EXPECT_EQ(window->StatusText(), u"Error");
    window->SetSourceText(u"Blue sky.");
    Idle();
    // The extra round gives a retry another chance to happen; the alert count must still be 1.
    Idle();
    EXPECT_EQ(alerts.shown.size(), 1u);
}

TEST_F(TranslationRequest, AMissingEngineIsReportedOnceWithItsText)
{
    // Emptied before the window is made, so that its search finds no engine.
    locatorState.engines.clear();
    MainWindow lonely(true, nullptr);
    lonely.CreateFrame();
    lonely.SetSourceText(u"Red fox.");
    // Idle() works on the fixture's own window, so this one needs its own loop, which ends when
    // DoIdle asks for no more passes.
    while (lonely.DoIdle()) {
    }
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 304);
    EXPECT_THAT(QString::fromStdU16String(alerts.shown[0].text).toStdString(),
                ::testing::HasSubstr("An error occurred finding or starting the translation engine"));
    EXPECT_EQ(lonely.StatusText(), u"No Translation Engine");
    lonely.SetSourceText(u"Blue sky.");
    while (lonely.DoIdle()) {
    }
    EXPECT_EQ(alerts.shown.size(), 1u);
}

TEST_F(TranslationRequest, ABrokenSentenceIsAnAlertAndStopsAutomaticTranslation)
{
    Window().SetSourceText(u"Red fox.");
    Translate();
    std::array<VARIANT, 10> arrays{};
    for (VARIANT& v : arrays)
        ::VariantInit(&v);
    // Arrays that are no arrays: refused by the array check.
    arrays[0].vt = VT_I4;
    com::Bstr text(u"赤い狐。");
    // The call still returns S_OK: the failure is told to the user by the alert and not to the
    // engine by a code.
    EXPECT_EQ(Last().fancySink->WriteSentence(arrays[0], arrays[1], arrays[2], arrays[3], arrays[4], arrays[5],
                                              arrays[6], arrays[7], arrays[8], arrays[9], 8, text.Get()),
              S_OK);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, SinkFailureText());
    EXPECT_TRUE(Window().engineFailureNoted);
    EXPECT_EQ(Window().StatusText(), u"Error");
}

// The engine's notice of sentences it left untranslated for being too long, as it gives it.
HRESULT NoteTooLong(IDispatch* errorInterface, std::uint32_t count)
{
    com::ComPtr<ITranslationError> error;
    // The error object is handed out as a plain IDispatch, so the interface for logging has to be
    // asked for first.
    const HRESULT hr = errorInterface->QueryInterface(IID_ITranslationError, error.ReleaseAndGetVoidAddress());
    if (FAILED(hr))
        return hr;
    // The count travels as an unsigned 32-bit value in the first of four arguments; the empty
    // variant fills the other three.
    com::Variant argument;
    argument->vt = VT_UI4;
    argument->ulVal = count;
    com::Variant none;
    return error->LogError(2, 37, *argument.Get(), *none.Get(), *none.Get(), *none.Get(), nullptr);
}

// The status pane says how many sentences were too long once the translation has ended,
// with no alert, until the next translation; a notice of a translation that was replaced
// says nothing.
TEST_F(TranslationRequest, SentencesTooLongToTranslateAreCountedInTheStatusPaneWithoutAnAlert)
{
    Window().SetSourceText(u"Red fox.");
    Translate();
    // Keeps the first translation's error object alive, as the next Translate puts a new one in
    // the engine.
    const com::ComPtr<IDispatch> replacedError = engine->errorInterface;
    Translate();
    // Accepted but not counted: the final text must say 2, neither 5 nor 7.
    EXPECT_EQ(NoteTooLong(replacedError.Get(), 5), S_OK);
    EXPECT_EQ(NoteTooLong(engine->errorInterface.Get(), 2), S_OK);
    EXPECT_EQ(Last().WriteCharacters(u"Red fox."), S_OK);
    // The notice has arrived, but the status text does not change while the translation runs.
    EXPECT_EQ(Window().StatusText(), u"Translating...");
    Last().Done();
    Idle();
    EXPECT_EQ(Window().StatusText(), u"2 sentences were too long to translate.");
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_FALSE(Window().engineFailureNoted);
    Translate();
    Last().Done();
    Idle();
    // A translation without such a notice ends as usual, so the earlier count was not carried
    // over.
    EXPECT_EQ(Window().StatusText(), u"Idle");
}

TEST(SentencesTooLong, TheStatusTextInEachInterfaceLanguage)
{
    struct Case {
        int language;
        std::uint32_t count;
        std::u16string text;
    };
    // Counts of 1 and above 1 are paired because languages 0 and 2 change their wording for the
    // plural, while language 1 changes just the number.
    const Case cases[] = {
        {0, 1, u"1 sentence was too long to translate."},
        {0, 12, u"12 sentences were too long to translate."},
        {1, 1, u"1 文が長すぎて翻訳できませんでした。"},
        {1, 3, u"3 文が長すぎて翻訳できませんでした。"},
        {2, 1, u"1 oración era demasiado larga para traducirla."},
        {2, 2, u"2 oraciones eran demasiado largas para traducirlas."},
    };
    for (const Case& c : cases) {
        // Ends with each round of the loop, so one case's language is gone before the next is set.
        const client::testing::LanguageScope language(c.language);
        EXPECT_EQ(SentencesTooLongText(c.count), c.text) << c.language << " " << c.count;
    }
}

TEST_F(TranslationRequest, TheEngineIsAskedForNoPeriodicNotices)
{
    Window().SetSourceText(u"Red fox.");
    Translate();
    // Starts at 0 so that the -1 below must have been written by the call.
    float frequency = 0;
    EXPECT_EQ(Last().progress->get_NotificationFrequency(&frequency), S_OK);
    EXPECT_EQ(frequency, -1.0F);
    // A notice that comes all the same is accepted without an error.
    EXPECT_EQ(Last().progress->NoteBytesProcessed(5), S_OK);
}

} // namespace
} // namespace quick
