// The host view of a document window over the test layout: its first layout, the layout
// command, New Window and opening a window in a named layout, the requests it forwards, the
// controller's answers from the document, activation and the end of its window.
#include "editor/views/TranslatorAssistantView.h"

#include "editor/document/DictionaryBrowserConnection.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/views/test/ViewHostFixture.h"

#include "client/engine/test/ServedClass.h"
#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "common/services/EngineClientErrors.h"
#include "platform/com/Activation.h"
#include "platform/ui/CmdUI.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace editor {
namespace {

using testing::Describe;
using testing::LayoutLog;
using testing::TestLayout;
using Lines = std::vector<std::string>;

class TranslatorAssistantViewTest : public testing::ViewHostFixture {};

TEST_F(TranslatorAssistantViewTest, TheFirstLayoutIsTheRawSourceCoveringTheViewAsTheFramesActiveView)
{
    TranslatorAssistantDoc& document = NewDocument();
    ASSERT_EQ(HostViews(document).size(), 1u);
    TranslatorAssistantView& view = FirstView(document);
    // The host passes a null selection to its first layout, which the log shows as "none"; a later
    // switch passes a real selection, even if that one has no side.
    EXPECT_EQ(log.lines, (Lines{"open 31001 none"}));
    EXPECT_EQ(view.GetLayoutKind(), kLayoutRawSource);
    EXPECT_EQ(view.GetLayoutName(), "RawSource");
    TestLayout& layout = LayoutOf(view);
    EXPECT_EQ(layout.GetController(), &view);
    ui::View* window = layout.GetViewWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), &view);
    EXPECT_EQ(window->property("controlId").toInt(), 666);
    EXPECT_EQ(window->geometry(), view.rect());
    // The frame's active view is the layout's window and not the host, so commands start at the
    // window and reach the host through its routing.
    EXPECT_EQ(view.GetParentFrame()->GetActiveView(), window);
    EXPECT_EQ(window->GetDocument(), &document) << "the layout's window is one of the document's views";
    view.resize(view.width() + 40, view.height() + 30);
    EXPECT_EQ(window->geometry(), view.rect()) << "the window follows the view's size";
}

TEST_F(TranslatorAssistantViewTest, CreatingTheFirstLayoutKeepsTheModifiedFlag)
{
    for (const bool modified : {false, true}) {
        SCOPED_TRACE(modified);
        // The layout sets the opposite of the document's flag while opening, so the last check can
        // pass only if the flag is put back afterwards. Both directions are run: with modified
        // false the layout sets true, and the document must still end up unmodified.
        log.markModifiedOnOpen = !modified;
        // The steps of NewDocument are spelled out here because the flag has to be set after the
        // document is created but before InitialUpdateFrame opens the layout.
        auto* document = dynamic_cast<TranslatorAssistantDoc*>(docTemplate->CreateNewDocument());
        ASSERT_NE(document, nullptr);
        document->SetModifiedFlag(modified);
        ui::FrameWindow* frame = docTemplate->CreateNewFrame(*document);
        docTemplate->InitialUpdateFrame(*frame, document, true);
        EXPECT_NE(FirstView(*document).GetLayout(), nullptr);
        EXPECT_EQ(document->IsModified(), modified);
    }
}

TEST_F(TranslatorAssistantViewTest, AFirstLayoutThatFailsLeavesTheViewEmptyAndItsRequestsDoNothing)
{
    // Set before the window is made, so the very first opening throws. NewDocument still returns
    // normally: the failure of a first layout stays inside the host, unlike that of a layout
    // command, which reaches the caller.
    log.throwOnOpen = true;
    TranslatorAssistantDoc& document = NewDocument();
    TranslatorAssistantView& view = FirstView(document);
    EXPECT_EQ(view.GetLayout(), nullptr);
    EXPECT_EQ(log.lines, (Lines{"open 31001 none", "close 31001"})) << "the half-opened layout is closed again";
    EXPECT_EQ(view.GetParentFrame()->GetActiveView(), &view);
    EXPECT_EQ(view.GetSelection(), SentenceSelection{});
    EXPECT_EQ(view.GetSelectedText(eSelectionSource, false), u"");
    std::ostringstream out;
    // With no layout to write the text, the stream stays empty.
    view.ExportText(out, 932);
    EXPECT_EQ(out.str(), "");
    view.SelectSentence(1);
    view.SelectRange(1, 0, 2, true);
    view.SelectTranslationRange(1, 0, 2, true);
    view.UpdateCorrespondenceHighlights();
    view.ApplyFonts();
    view.SendFindUndefinedWordCommand();
    // Still just the "open" and "close" lines: none of the requests above reached a layout or
    // added to the log.
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(view.GetLayoutName(), "RawSource") << "the view still names its kind";
    // Counts the document's views that sit inside a parent widget and are not hosts, which is what
    // a layout's window looks like in the list. One left behind would go on receiving the
    // document's updates as a view.
    EXPECT_EQ(std::ranges::count_if(document.Views(), [](ui::ViewBase* v) { return v->Widget().parentWidget() != nullptr &&
                                                                                 dynamic_cast<TranslatorAssistantView*>(v) == nullptr; }),
              0) << "no window of the failed layout stays with the document";
}

TEST_F(TranslatorAssistantViewTest, TheLayoutCommandSwitchesKindsKeepingTheSelection)
{
    // One command sent to a fresh raw-source view whose layout reports the given selection.
    struct Case {
        const char* what;
        unsigned id;
        SentenceSelection selection;
        // The kind afterwards, and the log after the first layout's opening.
        std::uint32_t kind;
        Lines lines;
    };
    // The fields are side, sentence, start, end and sentence count. This caret is logged as "0 4 2
    // 2 1": the source side prints as 0, the translation as 1 and no side as 3. Equal start and
    // end make it a caret, while the several-sentence selection below has -1 for both.
    const SentenceSelection caret{eSelectionSource, 4, 2, 2, 1};
    const SentenceSelection range{eSelectionTranslation, 2, 3, 7, 1};
    const SentenceSelection several{eSelectionSource, 1, -1, -1, 3};
    // A real switch writes two lines, the old layout's closing before the new one's opening, and
    // the second carries the selection read from the old layout. The kind already shown writes
    // nothing, so the layout is not reopened. 31005 and 31006 are accepted as commands but leave
    // the raw source in place.
    const Case cases[] = {
        {"the kind already shown", 31001, caret, 31001, {}},
        {"a caret to the translation", 31002, caret, 31002, {"close 31001", "open 31002 0 4 2 2 1"}},
        {"a range to side by side", 31003, range, 31003, {"close 31001", "open 31003 1 2 3 7 1"}},
        {"several sentences to interlinear", 31004, several, 31004, {"close 31001", "open 31004 0 1 -1 -1 3"}},
        {"no selection", 31002, SentenceSelection{}, 31002, {"close 31001", "open 31002 3 0 -1 -1 1"}},
        {"31005, which nothing sends", 31005, caret, 31001, {}},
        {"31006, which nothing sends", 31006, caret, 31001, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.lines.clear();
        TranslatorAssistantDoc& document = NewDocument();
        TranslatorAssistantView& view = FirstView(document);
        // The host asks the layout for its selection when switching, so setting this member
        // decides what the next layout is opened with.
        LayoutOf(view).selection = c.selection;
        // Drops the "open 31001 none" line of the first layout, so the log holds only what the
        // command causes.
        log.lines.clear();
        // The frame passes the command to its active view, the layout's window; that window knows
        // only the find command and routes this one to the host. True is expected even where the
        // kind does not change.
        EXPECT_TRUE(Run(view, c.id)) << "the layout's window hands the command to its host";
        EXPECT_EQ(log.lines, c.lines);
        EXPECT_EQ(view.GetLayoutKind(), c.kind);
        ASSERT_NE(view.GetLayout(), nullptr) << "the view keeps a layout";
        EXPECT_EQ(view.GetSelection(), c.selection);
        EXPECT_EQ(view.GetParentFrame()->GetActiveView(), view.GetLayout()->GetViewWindow());
        EXPECT_EQ(view.GetLayout()->GetViewWindow()->geometry(), view.rect());
        // Ends this case's document, so each case starts from a single new one; neither the
        // document nor its view is used after this.
        document.OnCloseDocument();
    }
}

TEST_F(TranslatorAssistantViewTest, ALayoutThatFailsToOpenLeavesTheViewActiveForTheNextLayoutCommand)
{
    TranslatorAssistantDoc& document = NewDocument();
    TranslatorAssistantView& view = FirstView(document);
    LayoutOf(view).selection = {eSelectionSource, 1, 0, 4, 1};
    log.throwOnOpen = true;
    log.lines.clear();
    // Called on the view directly, so the layout's exception is seen here without passing through
    // command routing.
    EXPECT_THROW(view.OnLayoutCommand(31003), std::runtime_error);
    // The old layout is closed before the new one opens, so after a failure there is no earlier
    // layout to fall back to.
    EXPECT_EQ(log.lines, (Lines{"close 31001", "open 31003 0 1 0 4 1", "close 31003"}));
    EXPECT_EQ(view.GetLayout(), nullptr);
    // The kind is already the requested one although its layout failed, so the kind alone does not
    // tell whether a layout exists.
    EXPECT_EQ(view.GetLayoutKind(), 31003u);
    // With no layout window left, the host itself must be the active view; otherwise the frame's
    // next command would have nowhere to go.
    EXPECT_EQ(view.GetParentFrame()->GetActiveView(), &view);
    log.throwOnOpen = false;
    log.lines.clear();
    EXPECT_TRUE(Run(view, 31002)) << "the frame's commands still reach the view";
    // The selection went with the closed layout: the new one is given the default selection, "3 0
    // -1 -1 1", and not the earlier "0 1 0 4 1". No "close" line precedes it, since no layout was
    // open.
    EXPECT_EQ(log.lines, (Lines{"open 31002 3 0 -1 -1 1"}));
    ASSERT_NE(view.GetLayout(), nullptr);
    EXPECT_EQ(view.GetParentFrame()->GetActiveView(), view.GetLayout()->GetViewWindow());
}

TEST_F(TranslatorAssistantViewTest, TheLayoutCommandsAreEnabledAndTheViewsKindIsChecked)
{
    TranslatorAssistantDoc& document = NewDocument();
    TranslatorAssistantView& view = FirstView(document);
    // The first pass asks for the kind already shown and the second switches, so the check mark is
    // seen both at rest and after it has moved.
    for (const unsigned kind : {31001u, 31003u}) {
        Run(view, kind);
        // Runs past the four layouts to 31005 and 31006, which are enabled too but never checked.
        for (unsigned id = 31001; id <= 31006; ++id) {
            ui::CmdUI item(id);
            item.DoUpdate(*view.GetParentFrame(), true);
            EXPECT_TRUE(item.Enabled()) << id;
            EXPECT_EQ(item.CheckState(), id == kind ? ui::CmdUI::Checked : ui::CmdUI::Unchecked) << kind << " " << id;
        }
    }
}

TEST_F(TranslatorAssistantViewTest, SetLayoutByNameTakesTheKindOfTheName)
{
    // "SourceAbove" names none of the four layouts and falls back to the raw source. It comes
    // last, when the view shows 31002, so the fallback has to change the kind to pass.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"Interlinear", 31004}, {"SideBySide", 31003}, {"RawTranslation", 31002}, {"SourceAbove", 31001},
    };
    TranslatorAssistantDoc& document = NewDocument();
    TranslatorAssistantView& view = FirstView(document);
    for (const auto& [name, kind] : cases) {
        view.SetLayoutByName(name);
        EXPECT_EQ(view.GetLayoutKind(), kind) << name;
        ASSERT_NE(view.GetLayout(), nullptr);
        // Compares with the name of the kind and not the name passed in, since for "SourceAbove"
        // the view reports "RawSource".
        EXPECT_EQ(view.GetLayoutName(), LayoutNameOfKind(kind));
    }
}

TEST_F(TranslatorAssistantViewTest, NewWindowOpensTheDefaultViewLayoutAndLeavesNewViewsOnTheRawSource)
{
    struct Case {
        std::optional<std::string> defaultView;
        std::uint32_t kind;
    };
    // The case without a preference must come first: nothing in the loop removes a written
    // preference, so later cases would leave theirs behind. No preference gives side by side,
    // whereas an unknown name gives the raw source.
    const Case cases[] = {{std::nullopt, 31003}, {"Interlinear", 31004}, {"RawTranslation", 31002}, {"Bogus", 31001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultView.value_or("(none)"));
        if (c.defaultView)
            TranslatorAssistantPrefFile().WriteString("DefaultView", *c.defaultView);
        TranslatorAssistantDoc& document = NewDocument();
        TranslatorAssistantView& first = FirstView(document);
        // Moves the first window off the raw source, so a New Window that reset it to the default
        // for new views would show in the kind checked below.
        Run(first, 31002);
        ASSERT_TRUE(Run(first, kNewWindowCommand));
        const std::vector<TranslatorAssistantView*> views = HostViews(document);
        ASSERT_EQ(views.size(), 2u);
        EXPECT_NE(views[1]->GetParentFrame(), first.GetParentFrame());
        EXPECT_EQ(views[1]->GetLayoutKind(), c.kind);
        EXPECT_NE(views[1]->GetLayout(), nullptr);
        EXPECT_EQ(first.GetLayoutKind(), 31002u) << "the window it was opened from keeps its layout";
        // The layout for new views is shared by all hosts, so New Window may change it only while
        // its own window is being made.
        EXPECT_EQ(LayoutForNewViews(), kLayoutRawSource);
        EXPECT_EQ(main->MDIGetActive(), views[1]->GetParentFrame()) << "the new window is the active one";
        document.OnCloseDocument();
    }
}

TEST_F(TranslatorAssistantViewTest, OpenWindowWithLayoutOpensTheNamedLayout)
{
    // The unknown name "x" opens the raw source and still opens a window.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"Interlinear", 31004}, {"SideBySide", 31003}, {"RawTranslation", 31002}, {"RawSource", 31001}, {"x", 31001},
    };
    TranslatorAssistantDoc& document = NewDocument();
    // Starts at one for the window made by NewDocument. The check below raises it before
    // comparing, so each name must add exactly one host, which is then the last in the list.
    std::size_t windows = 1;
    for (const auto& [name, kind] : cases) {
        OpenWindowWithLayout(document, name);
        const std::vector<TranslatorAssistantView*> views = HostViews(document);
        ASSERT_EQ(views.size(), ++windows) << name;
        EXPECT_EQ(views.back()->GetLayoutKind(), kind) << name;
        EXPECT_EQ(LayoutForNewViews(), kLayoutRawSource);
    }
}

TEST_F(TranslatorAssistantViewTest, TheLayoutForNewViewsIsRestoredWhenOpeningAWindowThrows)
{
    // Makes a leaked value visible: if the shared layout were not restored, it would read 31004
    // after New Window and 31003 after the named opening, not 31001.
    TranslatorAssistantPrefFile().WriteString("DefaultView", "Interlinear");
    TranslatorAssistantDoc& document = NewDocument();
    TranslatorAssistantView& view = FirstView(document);
    // From here the template's frame factory throws, so the opening fails after the layout for new
    // views has been chosen but before any view exists.
    framesFail = true;
    EXPECT_THROW(view.OnNewWindow(), std::runtime_error);
    EXPECT_EQ(LayoutForNewViews(), kLayoutRawSource);
    EXPECT_THROW(OpenWindowWithLayout(document, "SideBySide"), std::runtime_error);
    EXPECT_EQ(LayoutForNewViews(), kLayoutRawSource);
    framesFail = false;
    // The two failed attempts added no host to the document, and the opening below shows that the
    // template still works afterwards.
    EXPECT_EQ(HostViews(document).size(), 1u);
    OpenWindowWithLayout(document, "RawSource");
    EXPECT_EQ(HostViews(document).back()->GetLayoutKind(), kLayoutRawSource);
}

TEST_F(TranslatorAssistantViewTest, TheDocumentsRequestsReachTheCurrentLayout)
{
    TranslatorAssistantDoc& document = NewDocument();
    TranslatorAssistantView& view = FirstView(document);
    // Switching first tells the current layout from the one the view started with: the highlights,
    // fonts and find lines carry the kind, and must say 31003.
    Run(view, 31003);
    log.lines.clear();
    view.SelectSentence(3);
    view.SelectRange(2, 1, 4, true);
    view.SelectTranslationRange(5, 0, 2, false);
    view.UpdateCorrespondenceHighlights();
    view.ApplyFonts();
    // Reaches the handler the layout's window registered for itself, so the log has a "find" line
    // and the command does not go on to the host.
    view.SendFindUndefinedWordCommand();
    EXPECT_EQ(log.lines, (Lines{"SelectSentence 3", "SelectRange 2 1 4 scroll", "SelectTranslationRange 5 0 2 noscroll",
                                "highlights 31003", "fonts 31003", "find 31003"}));
    EXPECT_EQ(view.GetSelectedText(eSelectionTranslation, true), u"translation word");
    EXPECT_EQ(view.GetSelectedText(eSelectionSource, false), u"source");
    std::ostringstream out;
    view.ExportText(out, 1252);
    EXPECT_EQ(out.str(), "text of 31003 in 1252");
    LayoutOf(view).selection = {eSelectionSource, 6, 1, 3, 1};
    // The selection was changed behind the host's back, so equality here means the host asks the
    // layout at each call and keeps no copy.
    EXPECT_EQ(view.GetSelection(), (SentenceSelection{eSelectionSource, 6, 1, 3, 1}));
}

TEST_F(TranslatorAssistantViewTest, TheControllerAnswersWithTheDocumentsMembers)
{
    TranslatorAssistantDoc& document = NewDocument();
    TranslatorAssistantView& view = FirstView(document);
    // Calls go through the interface the layouts use, not the concrete view.
    TADocViewController& controller = view;
    // Addresses are compared so that the controller must hand out the document's own objects;
    // equal copies would not do, as edits through them would miss the document.
    EXPECT_EQ(&controller.GetDocument(), &document);
    EXPECT_EQ(&controller.GetSentenceDatabase(), &document.database);
    EXPECT_EQ(&controller.GetHostView(), &view);
    EXPECT_EQ(&controller.GetSourceTextStore(), &document.database.GetSrcTextStore());
    EXPECT_EQ(&controller.GetTranslationTextStore(), &document.database.GetTrgTextStore());
    EXPECT_EQ(&controller.GetSourceCommandHandler(), &document.database.GetSrcUndoHandler());
    EXPECT_EQ(&controller.GetTranslationCommandHandler(), &document.database.GetTrgUndoHandler());
    EXPECT_EQ(controller.GetSourceFont(), document.GetSourceFont());
    EXPECT_EQ(controller.GetTranslationFont(), document.GetTranslationFont());
    EXPECT_EQ(controller.IsPOSSettingMode(), document.GetShowPOSSettings());
    // With no window of the document active in the main frame there is no current selection.
    EXPECT_EQ(controller.GetCurrentSelection(), document.GetCurrentSelection());
    EXPECT_EQ(controller.GetCorrespondingWordRange(true), document.GetSelectedWordRange(true));
    EXPECT_EQ(controller.GetSelectedSentencesRange(false), document.GetSelectedSentencesRange(false));
    log.lines.clear();
    controller.NoteSelectionChanged(SentenceSelection{eSelectionSource, 9, 0, 0, 1});
    EXPECT_EQ(log.lines, (Lines{"highlights 31001"})) << "the document resets its selections and every layout hears";
}

TEST_F(TranslatorAssistantViewTest, TheUserDictionaryEditorIsTheDocumentsOnTheDictionaryAndItsFailureReachesTheCaller)
{
    // SetUp has already initialised COM on this thread, so this call returns S_FALSE, which still
    // counts as success and needs its own CoUninitialize at the end.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    // Declared outside the block so the editors can be released by hand after the served class is
    // gone but before the final CoUninitialize.
    std::vector<com::ComPtr<client::testing::TestUserDictionaryEditor>> made;
    {
        const client::testing::ServedClass editors(
            u"Test.UDEditor", CLSID{0x6A1F2C44, 0x5B39, 0x4E07, {0x91, 0x2D, 0x7E, 0x40, 0xC3, 0x18, 0xAB, 0x52}},
            [&made]() -> com::ComPtr<IUnknown> {
                // A second reference is kept here, so the object handed out can be compared later
                // and its recorded paths read.
                made.push_back(client::testing::TestUserDictionaryEditor::Create());
                return com::ComPtr<IUnknown>(static_cast<IUserDictionaryEditor*>(made.back().Get()));
            });
        TranslatorAssistantDoc& document = NewDocument();
        TADocViewController& controller = FirstView(document);
        // The document has no engine of its own here, so the connection keeps the one it has:
        // first none, then one whose user-dictionary editor is served above.
        try {
            // Must throw: no engine has been set yet, so there is no editor to create. Returning
            // normally is reported as a failure of its own.
            controller.GetUserDictionaryEditor(u"/dictionaries/mine.WQUEJ");
            ADD_FAILURE() << "no editor, and no error";
        } catch (const client::AppletCreationError_CannotBeFound& error) {
            EXPECT_EQ(error.AppletName(), "User Dictionary Editor");
        }
        client::testing::TestEngine engine(u"Test EnJa", u"1.0", u"English to Japanese");
        // Must match the name the class above is served under, as this is how the engine's editor
        // is found.
        engine.userDictionaryEditorProgID = u"Test.UDEditor";
        DictionaryBrowserConnection::Get().SetEngine(
            client::TranslationEngineSpecificationRef(client::testing::MakeTestSpecification(engine).Get()), nullptr);
        const com::ComPtr<IUnknown> editor = controller.GetUserDictionaryEditor(u"/dictionaries/mine.WQUEJ");
        // One object in all: the failed call before the engine was set created none.
        ASSERT_EQ(made.size(), 1u);
        // Both sides reach IUnknown through IUserDictionaryEditor, the same path as in the
        // factory, so the raw pointers can be compared.
        EXPECT_EQ(editor.Get(), static_cast<IUnknown*>(static_cast<IUserDictionaryEditor*>(made[0].Get())));
        EXPECT_EQ(made[0]->paths, std::vector<std::u16string>{u"/dictionaries/mine.WQUEJ"});
        // The connection is shared through a static accessor, so it is let go here, before the
        // engine and the served class of this block are destroyed.
        DictionaryBrowserConnection::Release();
    }
    made.clear();
    CoUninitialize();
}

TEST_F(TranslatorAssistantViewTest, ActivatingTheViewOrItsFrameActivatesTheLayoutAndResetsTheSelections)
{
    TranslatorAssistantDoc& document = NewDocument();
    OpenWindowWithLayout(document, "Interlinear");
    TranslatorAssistantView& view = *HostViews(document).at(0);
    ui::FrameWindow& frame = *view.GetParentFrame();
    // Makes the host the frame's active view, undoing the usual state, so the check after the
    // activation shows that it was handed on to the layout's window.
    frame.SetActiveView(&view, false);
    log.lines.clear();
    view.OnActivateView(true, &view, nullptr);
    EXPECT_EQ(frame.GetActiveView(), view.GetLayout()->GetViewWindow());
    // Activating one view resets the selections on the document, so the layout in the other window
    // is told as well.
    EXPECT_EQ(log.lines, (Lines{"highlights 31001", "highlights 31004"}));
    log.lines.clear();
    // Two calls that must do nothing: one names another view as the activated one, the other names
    // this view but with the activation flag false.
    view.OnActivateView(true, HostViews(document).at(1), nullptr);
    view.OnActivateView(false, &view, nullptr);
    EXPECT_TRUE(log.lines.empty()) << "another view's activation or a deactivation is not this view's";
    view.OnActivateFrame(false, frame);
    EXPECT_TRUE(log.lines.empty());
    view.OnActivateFrame(true, frame);
    EXPECT_EQ(log.lines, (Lines{"highlights 31001", "highlights 31004"}));
}

TEST_F(TranslatorAssistantViewTest, EveryOpenLayoutWatchesTheSentenceDatabaseUntilItCloses)
{
    TranslatorAssistantDoc& document = NewDocument();
    // Sentence 0 has to exist before its translation can be set below.
    document.database.AppendSentence({u"One.", u"", {}, {}});
    OpenWindowWithLayout(document, "Interlinear");
    TranslatorAssistantView& view = *HostViews(document).at(0);
    log.lines.clear();
    document.database.SetTranslation(0, u"Ichi.", {});
    EXPECT_EQ(log.lines, (Lines{"changed 31001 0", "changed 31004 0"}));
    Run(view, 31002);
    log.lines.clear();
    document.database.SetTranslation(0, u"Hitotsu.", {});
    // Watchers hear in the order they joined. The first view's new layout joined after the
    // interlinear one, so 31002 now comes second although its window is the older.
    EXPECT_EQ(log.lines, (Lines{"changed 31004 0", "changed 31002 0"})) << "the closed layout hears no more";
}

TEST_F(TranslatorAssistantViewTest, ClosingTheDocumentClosesEveryLayout)
{
    TranslatorAssistantDoc& document = NewDocument();
    OpenWindowWithLayout(document, "SideBySide");
    log.lines.clear();
    document.OnCloseDocument();
    // Qt holds back deleteLater until an event loop runs; sending the deferred deletions by hand
    // lets the windows really go before the log is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Lines closes;
    // Other lines may be written during closing, so only the closings are kept; they are sorted
    // because the order of the two windows does not matter here.
    std::ranges::copy_if(log.lines, std::back_inserter(closes), [](const std::string& line) { return line.starts_with("close"); });
    std::ranges::sort(closes);
    EXPECT_EQ(closes, (Lines{"close 31001", "close 31003"}));
}

TEST_F(TranslatorAssistantViewTest, ADocumentThatGoesBeforeItsWindowLeavesTheViewEmpty)
{
    TranslatorAssistantDoc& document = NewDocument();
    TranslatorAssistantView& view = FirstView(document);
    // A QPointer turns null when its object is destroyed, so the check below can tell whether the
    // frame outlived the document without touching freed memory.
    QPointer<ui::FrameWindow> frame = view.GetParentFrame();
    log.lines.clear();
    // The document is gone after this and its reference must not be used again; the frame and the
    // host view live on.
    docTemplate->RemoveDocument(document);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(view.GetLayout(), nullptr);
    EXPECT_EQ(frame->GetActiveView(), &view) << "the frame keeps no window of the dropped layout";
    EXPECT_EQ(std::ranges::count_if(log.lines, [](const std::string& line) { return line.starts_with("close"); }), 1)
        << "the layout leaves the document once, while the document's text is still there";
    // With the layout gone the host answers with the default selection, and the font request below
    // finds nothing to pass on to.
    EXPECT_EQ(view.GetSelection(), SentenceSelection{});
    view.ApplyFonts();
    // The frame outlived its document, so the test destroys it itself, and the view inside goes
    // with it.
    delete frame.data();
}

} // namespace
} // namespace editor
