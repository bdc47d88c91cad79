// The panes' fonts: each pane shows its language's font preference, the fonts swap with the
// engine's direction and stay for another engine of the same languages, and a change of the
// shared font settings reaches the panes at the next idle pass.
#include "quick/test/WindowFixture.h"

#include "common/prefs/SharedPrefFiles.h"
#include "platform/textkit/core/FontSpecification.h"
#include "platform/textkit/view/FontConversion.h"
#include "platform/ui/FrameWindow.h"

#include <QCoreApplication>

namespace quick {
namespace {

using testing::WindowFixture;

// Stores a distinct font for each language before any test creates the window, so a pane's family
// and size tell which language's preference it read.
class PaneFonts : public WindowFixture {
protected:
    PaneFonts()
    {
        StoreFont("English", u"Test Sans", -15);
        StoreFont("Japanese", u"Test Mincho", -18);
    }

    // `language` is the entry's name and has to match what a pane returns from FontPreferenceName.
    // A negative height in a LogFont gives the character height in pixels, so -15 is later seen as
    // pixel size 15.
    static void StoreFont(const char* language, const std::u16string& face, std::int32_t height)
    {
        textkit::LogFont font;
        font.height = height;
        font.weight = textkit::kNormalWeight;
        font.faceName = face;
        const auto record = textkit::WriteLogFont(font);
        ASSERT_EQ(client::XQPrefsFile_FontPrefs().WriteBinary(language, record), ERROR_SUCCESS);
    }

    // The pane's font as Qt draws it, and the preference it came from.
    static std::pair<QString, int> Shown(const MainWindowEditView& pane)
    {
        const QFont font = textkit::ToQFont(pane.GetDefaultFont());
        return {font.family(), font.pixelSize()};
    }

    // Adds an engine of the pair to the locator, returning it.
    com::ComPtr<testing::FakeEngine> AddEngine(const std::u16string& name, const std::u16string& pair)
    {
        const auto added = testing::FakeEngine::Create();
        // The entry holds its own reference to the engine, so it stays alive with the locator
        // state. Asking the entry for an engine repeatedly gives the same object.
        locatorState.engines.push_back({name, u"1", pair, [added](IDispatch** made) {
                                            return added->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(made));
                                        }});
        return added;
    }

    // `index` must lie within the locator's list. Entry 0 is there from the base fixture, and
    // engines added by a test follow in order from 1.
    client::TranslationEngineSpecificationRef Specification(std::size_t index) const
    {
        return client::TranslationEngineSpecificationRef(
            client::testing::MakeTestSpecification(locatorState.engines[index]).Get());
    }

    // What Shown returns for the two stored fonts: the face name and the height without its sign.
    const std::pair<QString, int> sans{"Test Sans", 15};
    const std::pair<QString, int> mincho{"Test Mincho", 18};
};

TEST_F(PaneFonts, EachPaneShowsItsLanguagesFontInBothLayouts)
{
    for (const bool sideBySide : {true, false}) {
        GlancePrefFile().Set(kUseSplitterHandV, sideBySide);
        // The first round creates the window, and the second switches the layout of the existing
        // one. LoadPreferences makes it take up the layout just stored.
        Window().LoadPreferences();
        ASSERT_EQ(window->UsesSideBySidePanes(), sideBySide);
        EXPECT_EQ(window->SourcePane()->FontPreferenceName(), "English");
        EXPECT_EQ(window->ResultPane()->FontPreferenceName(), "Japanese");
        EXPECT_EQ(Shown(*window->SourcePane()), sans);
        EXPECT_EQ(Shown(*window->ResultPane()), mincho);
    }
    window->SetTranslationPaneOnly(true);
    window->LoadPreferences();
    ASSERT_TRUE(window->ShowsResultOnly());
    EXPECT_EQ(window->ResultPane()->FontPreferenceName(), "Japanese");
    EXPECT_EQ(Shown(*window->ResultPane()), mincho) << "the result-only pane takes the target's font";
}

TEST_F(PaneFonts, SwapWithTheEnginesDirectionAndStayForAnEngineOfTheSameLanguages)
{
    AddEngine(u"Other", u"Japanese to English");
    AddEngine(u"Third", u"English to Japanese");
    Window();
    ASSERT_EQ(Shown(*window->SourcePane()), sans);

    // Only the engine added as "Other" translates in this direction, so choosing the pair also
    // changes the engine, as the full name (name and version) shows.
    window->SetLanguagePair("Japanese to English");
    ASSERT_EQ(window->GetEngineSpecification().GetFullName(client::kNarrow), "Other 1");
    EXPECT_EQ(window->PaneSourceLanguage(), "Japanese");
    EXPECT_EQ(window->PaneTargetLanguage(), "English");
    EXPECT_EQ(window->SourcePane()->FontPreferenceName(), "Japanese");
    EXPECT_EQ(Shown(*window->SourcePane()), mincho);
    EXPECT_EQ(Shown(*window->ResultPane()), sans);

    // Names an engine directly instead of a language pair. Entry 0 translates the other way, so
    // the fonts have to swap back.
    window->NoteEngineSpecificationChanged(Specification(0));
    EXPECT_EQ(Shown(*window->SourcePane()), sans) << "back to English to Japanese";
    EXPECT_EQ(Shown(*window->ResultPane()), mincho);

    // A stored font changes, but the next engine has the same languages: nothing is read again.
    StoreFont("English", u"Test Serif", -20);
    // Had the fonts been read again for "Third", the source pane would show Test Serif at 20
    // pixels instead of the old font.
    window->NoteEngineSpecificationChanged(Specification(2));
    ASSERT_EQ(window->GetEngineSpecification().GetFullName(client::kNarrow), "Third 1");
    EXPECT_EQ(Shown(*window->SourcePane()), sans);
    EXPECT_EQ(Shown(*window->ResultPane()), mincho);
}

TEST_F(PaneFonts, ThePaneWithTheFocusHintsAtItsLanguagesInput)
{
    AddEngine(u"Other", u"Japanese to English");
    Window().ShowMainWindow();
    window->Frame()->activateWindow();
    // Lets the activation arrive first, because a widget has the focus only in an active window.
    QCoreApplication::processEvents();
    window->SourcePane()->setFocus();
    ASSERT_TRUE(window->SourcePane()->hasFocus());
    // Taken before the switches, since the test needs only that the hints stay the same, whatever
    // they are.
    const Qt::InputMethodHints resultHints = window->ResultPane()->inputMethodHints();
    // The focused source pane turns to Japanese, and its hints are cleared. The way back to
    // English makes it prefer Latin input.
    window->SetLanguagePair("Japanese to English");
    EXPECT_EQ(window->SourcePane()->inputMethodHints(), Qt::ImhNone) << "free to compose Japanese";
    window->SetLanguagePair("English to Japanese");
    EXPECT_EQ(window->SourcePane()->inputMethodHints(), Qt::ImhPreferLatin);
    EXPECT_EQ(window->ResultPane()->inputMethodHints(), resultHints) << "a pane without the focus is left alone";
}

TEST_F(PaneFonts, AnEngineHandedOverByAutomationGivesItsLanguagesFonts)
{
    AddEngine(u"Other", u"Japanese to English");
    // A separate engine, not the one in the locator's list. The languages, and so the fonts, can
    // come only from the specification passed with it, which is entry 1, Japanese to English.
    const auto other = testing::FakeEngine::Create();
    Window().UseEngineObjects(static_cast<ITranslationEngine3*>(other.Get()),
                              static_cast<ITranslationPreferences2*>(other->preferences.Get()),
                              Specification(1).Dispatch());
    EXPECT_EQ(Shown(*window->SourcePane()), mincho);
    EXPECT_EQ(Shown(*window->ResultPane()), sans);
}

TEST_F(PaneFonts, AFontSettingChangedElsewhereReachesThePanesAtTheNextIdlePass)
{
    Window();
    ASSERT_EQ(Shown(*window->SourcePane()), sans);
    StoreFont("English", u"Test Serif", -20);
    // The watcher notices the change some time after the write. Waiting here gives the next check
    // its meaning: the change is known, yet the pane still shows the old font.
    ASSERT_TRUE(WaitFor([&] { return window->FontWatcher().Changed(); }));
    EXPECT_EQ(Shown(*window->SourcePane()), sans) << "not before the idle pass";
    // Applies the change and resets the watcher, so a further pass has nothing to do. The Japanese
    // font was not touched and stays the same.
    EXPECT_TRUE(window->DoIdle());
    EXPECT_EQ(Shown(*window->SourcePane()), (std::pair<QString, int>{"Test Serif", 20}));
    EXPECT_EQ(Shown(*window->ResultPane()), mincho);
    EXPECT_FALSE(window->FontWatcher().Changed());
}

TEST_F(PaneFonts, AWindowWithoutAnEngineDescriptionKeepsItsFonts)
{
    // Replaces the fixture's window with one given no engine description. Window() is not used
    // here, so the frame has to be created explicitly before the panes are examined.
    window = std::make_unique<MainWindow>(false, nullptr);
    window->CreateFrame();
    EXPECT_EQ(window->SourcePane()->FontPreferenceName(), "");
    EXPECT_EQ(window->PaneSourceLanguage(), "");
    // No language is known, so no preference name applies, and the font stored for English must
    // not appear.
    EXPECT_NE(Shown(*window->SourcePane()).first, "Test Sans");
}

} // namespace
} // namespace quick
