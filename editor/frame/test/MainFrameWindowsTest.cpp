// The main frame with document windows: the Window commands and their enabling, closing the
// frame (its placement and bar state kept), the end of the session refused while a document
// is open, and the companions let go when the editor goes into the background.
#include "editor/frame/MainFrame.h"

#include "editor/frame/ChildFrame.h"
#include "editor/frame/test/FrameFixture.h"

#include "editor/document/CompanionHooks.h"
#include "editor/document/DictionaryBrowserConnection.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/View.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gmock/gmock.h>

namespace editor {
namespace {

// A document whose save question is answered by the test.
class AskingDocument : public ui::Document {
public:
    bool SaveModified() override
    {
        // Counted before the answer is given, so refusals count too. Tests use this to see how
        // many documents were asked before a command stopped.
        ++asked;
        return agrees;
    }
    // Static because the template makes the documents and the tests need to steer them all at
    // once. The value outlives a test, which is why the fixture's constructor resets it.
    static inline bool agrees = true;
    static inline int asked = 0;
};

class MainFrameWindowsTest : public testing::FrameFixture {
protected:
    MainFrameWindowsTest()
    {
        AskingDocument::agrees = true;
        AskingDocument::asked = 0;
        // The hooks are shared by the whole process, so each test starts with none set.
        GetCompanionHooks() = {};
    }
    ~MainFrameWindowsTest() override
    {
        // Cleared first, because hooks set by a test may refer to its local variables, which are
        // gone by now. The base fixture destroys the frame after this destructor, and the frame's
        // end calls the hooks that are set.
        GetCompanionHooks() = {};
        DictionaryBrowserConnection::Release();
        if (docTemplate != nullptr)
            docTemplate->CloseAllDocuments();
        // Windows handed to deleteLater go when this event is delivered. Sending it here removes
        // them while the frame still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The frame shown, with a template that opens documents in ChildFrames.
    void ShowFrameWithTemplate()
    {
        auto made = std::make_unique<ui::MultiDocTemplate>(
            129, [] { return new AskingDocument; }, [] { return new ChildFrame; },
            [](QWidget* parent) { return new ui::View(parent); });
        // The plain pointer is taken before the move, which leaves made empty. The application
        // owns the template from then on, and docTemplate just borrows it.
        docTemplate = made.get();
        application.AddDocTemplate(std::move(made));
        Frame().show();
    }
    // Needs ShowFrameWithTemplate first, since docTemplate is null until then.
    ui::Document* OpenDocument() { return docTemplate->OpenDocumentFile(std::nullopt); }

    // Asks the frame's command route for the state of the command, so no menu has to be opened.
    bool Enabled(unsigned id)
    {
        ui::CmdUI item(id);
        item.DoUpdate(Frame().Route(), true);
        return item.Enabled();
    }
    void Run(unsigned id) { ui::RunCommand(Frame().Route(), id, ui::CommandSource::Menu); }
    ui::Document* ActiveDocument() { return Frame().GetActiveDocument(); }
    // Counts windows and not documents. A closed window can still be counted until its deferred
    // deletion has run.
    int OpenWindows() { return static_cast<int>(Frame().Workspace().subWindowList().size()); }

    ui::DocTemplate* docTemplate = nullptr;
};

TEST_F(MainFrameWindowsTest, NextAndPreviousWindowAreDisabledWithOneWindowAndSwitchBetweenTwo)
{
    ShowFrameWithTemplate();
    EXPECT_FALSE(Enabled(24116)) << "no window";
    ui::Document* first = OpenDocument();
    ASSERT_NE(first, nullptr);
    for (unsigned id : {24116u, 24117u, 61504u})
        EXPECT_FALSE(Enabled(id)) << id << " with one window";
    ui::Document* second = OpenDocument();
    ASSERT_EQ(ActiveDocument(), second);
    for (unsigned id : {24116u, 24117u, 61504u})
        EXPECT_TRUE(Enabled(id)) << id << " with two windows";
    // The newest document is active, so with two windows this moves from the second to the first,
    // and the next command moves back.
    Run(24116);
    EXPECT_EQ(ActiveDocument(), first);
    Run(24117);
    EXPECT_EQ(ActiveDocument(), second);
}

TEST_F(MainFrameWindowsTest, ArrangeIconsIsEnabledWhileADocumentWindowIsMinimised)
{
    ShowFrameWithTemplate();
    OpenDocument();
    EXPECT_FALSE(Enabled(57649));
    // The same single window is used before and after, so its minimised state is all that changes
    // the answer.
    Frame().MDIGetActive()->SubWindow()->showMinimized();
    EXPECT_TRUE(Enabled(57649));
}

TEST_F(MainFrameWindowsTest, CloseClosesTheActiveWindowAndCloseAllStopsAtACancel)
{
    ShowFrameWithTemplate();
    OpenDocument();
    OpenDocument();
    OpenDocument();
    Run(24114);
    EXPECT_EQ(docTemplate->Documents().size(), 2u);
    // Closing the first of the three documents already raised the count, so it starts again from
    // zero.
    AskingDocument::asked = 0;
    AskingDocument::agrees = false;
    Run(24115);
    // Two documents are open, so a count of 1 shows that the refusal ended the command before the
    // second was asked.
    EXPECT_EQ(AskingDocument::asked, 1);
    EXPECT_EQ(docTemplate->Documents().size(), 2u) << "the user cancelled at the first";
    AskingDocument::agrees = true;
    Run(24115);
    EXPECT_TRUE(docTemplate->Documents().empty());
    // The documents are gone at this point, but their windows may still wait for deletion, so that
    // has to run before they are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenWindows(), 0);
}

TEST_F(MainFrameWindowsTest, TheEndOfTheSessionIsRefusedWithAnAlertWhileADocumentIsOpen)
{
    client::testing::AlertCapture alerts;
    ShowFrameWithTemplate();
    EXPECT_FALSE(AnyDocumentOpen());
    EXPECT_TRUE(application.QueryEndSession());
    EXPECT_TRUE(alerts.shown.empty());
    OpenDocument();
    EXPECT_TRUE(AnyDocumentOpen());
    for (const int language : {client::eUILanguageEnglish, client::eUILanguageJapanese}) {
        // The frame was made in English and is not made again, so the Japanese round shows that
        // the text is chosen when the refusal happens.
        testing::InterfaceLanguage::Set(language);
        // Emptied in each round, so that the count of one below belongs to this refusal alone.
        alerts.shown.clear();
        EXPECT_FALSE(application.QueryEndSession());
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].templateId, 304);
        EXPECT_EQ(alerts.shown[0].text, language == client::eUILanguageEnglish
                                            ? u"Cannot shut down with documents that have not been closed.  Please "
                                              u"close the open documents and then shut down again."
                                            : u"文書を開いたままシャットダウンすることはできません。"
                                              u"開いている文書を閉じてからシャットダウンしてください。");
    }
}

TEST_F(MainFrameWindowsTest, ClosingKeepsThePlacementOfANormalOrMaximisedFrameButNotOfAMinimisedOne)
{
    ShowFrameWithTemplate();
    Frame().SetPlacement(QRect(20, 30, 500, 300));
    // Closing hides the frame, but the fixture still owns it. Its geometry can be read afterwards
    // and it can be shown again.
    Frame().close();
    TranslatorAssistantPrefFile prefs;
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    ASSERT_TRUE(prefs.ReadInt("MainWindowLeft", left) && prefs.ReadInt("MainWindowTop", top) &&
                prefs.ReadInt("MainWindowWidth", width) && prefs.ReadInt("MainWindowHeight", height));
    EXPECT_EQ(QRect(left, top, width, height), Frame().frameGeometry());

    Frame().show();
    Frame().showMinimized();
    // A marker written while the frame is minimised. If closing stored a placement, 444 would be
    // overwritten.
    prefs.WriteInt("MainWindowWidth", 444);
    Frame().close();
    ASSERT_TRUE(prefs.ReadInt("MainWindowWidth", width));
    EXPECT_EQ(width, 444) << "a minimised frame keeps what was stored before";

    Frame().showMaximized();
    Frame().close();
    ASSERT_TRUE(prefs.ReadInt("MainWindowWidth", width) && prefs.ReadInt("MainWindowHeight", height));
    EXPECT_EQ(QSize(width, height), Frame().frameGeometry().size()) << "the maximised rectangle";
}

TEST_F(MainFrameWindowsTest, ClosingAsksTheDocumentsAndStaysOpenWhenOneRefuses)
{
    ShowFrameWithTemplate();
    OpenDocument();
    AskingDocument::agrees = false;
    AskingDocument::asked = 0;
    // QWidget::close returns false when the close event was ignored, here because the document
    // refused.
    EXPECT_FALSE(Frame().close());
    EXPECT_EQ(AskingDocument::asked, 1);
    EXPECT_TRUE(Frame().isVisible());
    AskingDocument::agrees = true;
    EXPECT_TRUE(Frame().close());
    EXPECT_TRUE(docTemplate->Documents().empty());
}

TEST_F(MainFrameWindowsTest, TheBarStateIsKeptAtCloseAndADamagedOneLeavesTheDefaultLayout)
{
    Frame().show();
    // Hidden so that the stored state differs from the default layout.
    Frame().GetStatusBar()->hide();
    Frame().close();
    std::vector<BYTE> state;
    ASSERT_TRUE(TranslatorAssistantPrefFile().ReadBinary("DocBarState", state));
    EXPECT_FALSE(state.empty());

    const std::vector<BYTE> damaged{1, 2, 3, 4, 5, 6, 7};
    // Replaces the good state that the first frame stored, so the new frame below finds just these
    // seven bytes.
    EXPECT_EQ(TranslatorAssistantPrefFile().WriteBinary("DocBarState", damaged), ERROR_SUCCESS);
    MainFrame made;
    ASSERT_TRUE(made.Create());
    // A child widget counts as visible only while its window is shown, so this must come before
    // the check.
    made.show();
    EXPECT_TRUE(made.GetStatusBar()->isVisible());
}

// Whether each companion is there and shown, and what the frame did with it.
struct CompanionCase {
    bool exists;
    bool visible;
    bool released;
};

// A companion is let go in just one of the cases, when it is there but not shown. In the first
// case there is nothing to let go.
const CompanionCase kCompanionCases[] = {
    {false, false, false},
    {true, true, false},
    {true, false, true},
};

// Sends the event straight to the frame, so its effect is complete on return and no real change of
// the active window is needed.
void Deactivate(MainFrame& frame)
{
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&frame, &deactivate);
}

TEST_F(MainFrameWindowsTest, GoingIntoTheBackgroundLetsGoOfEachCompanionThatIsNotShown)
{
    Frame().show();
    // The member pointer runs the same three cases on each of the three hooks, nine rounds in all.
    for (CompanionHook CompanionHooks::*hook :
         {&CompanionHooks::altSentChooser, &CompanionHooks::fuzzyEditor, &CompanionHooks::retraceWindow}) {
        for (const CompanionCase& entry : kCompanionCases) {
            SCOPED_TRACE(::testing::PrintToString(entry.exists) + " " + ::testing::PrintToString(entry.visible));
            // Leaves the other hooks empty, so the count can come from the chosen one alone. It
            // also drops the last round's functions, which refer to variables that no longer
            // exist.
            GetCompanionHooks() = {};
            int released = 0;
            // In order: whether the companion exists, whether it is visible, and how to let it go.
            GetCompanionHooks().*hook = {[&] { return entry.exists; }, [&] { return entry.visible; },
                                         [&] { ++released; }};
            Deactivate(Frame());
            EXPECT_EQ(released, entry.released ? 1 : 0);
        }
    }
}

TEST_F(MainFrameWindowsTest, AMinimisedFrameOrAnActivationLetsGoOfNothing)
{
    int released = 0;
    // There but not shown, so a plain deactivation would let it go. That leaves the activation and
    // the minimised state as the reasons why it stays.
    GetCompanionHooks().retraceWindow = {[] { return true; }, [] { return false; }, [&] { ++released; }};
    Frame().show();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&Frame(), &activate);
    Frame().showMinimized();
    Deactivate(Frame());
    // The count is never reset, so this one check covers both events.
    EXPECT_EQ(released, 0);
}

TEST_F(MainFrameWindowsTest, TheHiddenDictionaryBrowserGoesUnlessACallRunsOrTheFuzzyEditorHoldsIt)
{
    Frame().show();
    struct Case {
        bool callInProgress;
        bool fuzzyEditor;
        bool released;
    };
    for (const Case& entry : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(::testing::PrintToString(entry.callInProgress) + " " + ::testing::PrintToString(entry.fuzzyEditor));
        // Makes sure that there is a connection to let go.
        DictionaryBrowserConnection::Get();
        // Reported as visible, so the frame has no reason to let the editor itself go. Whether it
        // exists is what decides about the browser.
        GetCompanionHooks().fuzzyEditor = {[&] { return entry.fuzzyEditor; }, [] { return true; }, [] {}};
        dictionaryBrowserCallInProgress = entry.callInProgress;
        Deactivate(Frame());
        // The flag is global, so it is put back at once for the next round and for later tests.
        dictionaryBrowserCallInProgress = false;
        EXPECT_EQ(DictionaryBrowserConnection::Exists(), !entry.released);
        // In the two cases that keep the connection it is still there, and the next round must
        // start without it.
        DictionaryBrowserConnection::Release();
    }
}

TEST_F(MainFrameWindowsTest, TheFramesEndLetsGoOfEveryCompanionWhateverItShows)
{
    std::vector<std::string> released;
    // These companions are reported as shown, so going into the background would keep them. Only
    // the end of the frame can explain their release.
    GetCompanionHooks().altSentChooser = {[] { return true; }, [] { return true; }, [&] { released.push_back("chooser"); }};
    GetCompanionHooks().fuzzyEditor = {[] { return true; }, [] { return true; }, [&] { released.push_back("fuzzy"); }};
    GetCompanionHooks().retraceWindow = {[] { return true; }, [] { return true; }, [&] { released.push_back("retrace"); }};
    GetCompanionHooks().destroyUndefinedWordsDialogs = [&] { released.push_back("undefined words"); };
    DictionaryBrowserConnection::Get();
    Frame();
    // The application must not keep a pointer to a frame that is about to be destroyed. The base
    // fixture's destructor uses the same order, and finds no frame left after this test.
    application.SetMainWindow(nullptr);
    frame.reset();
    // ElementsAre also fixes the order, so the companions must go in this sequence, with the
    // undefined words dialogs last.
    EXPECT_THAT(released, ::testing::ElementsAre("chooser", "fuzzy", "retrace", "undefined words"));
    EXPECT_FALSE(DictionaryBrowserConnection::Exists());
}

} // namespace
} // namespace editor
