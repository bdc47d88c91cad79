/*
 * Tests the two text panes as a pair, with a small owner object standing where the main window
 * would. The owner hands both panes one correspondence record, so a caret move in either pane can
 * be followed to marker positions in both. Translate() has to run before a highlight check, since
 * it fills the panes and the record. The remaining tests drive one pane through typed characters,
 * key, mouse and drag events or edit commands, and then read back its text, selection, command
 * states or undo names. Parameterised cases hold the tables of keys, dropped files and languages.
 */
#include "quick/MainWindowEditView.h"
#include "quick/test/Fixture.h"

#include "client/framework/controls/EditCommands.h"
#include "platform/base/test/TempFolder.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/textkit/core/UndoCommandNames.h"
#include "platform/ui/CmdUI.h"
#include "quick/GlancePrefFile.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gmock/gmock.h>

#include <fstream>

namespace quick {
namespace {

// Two panes side by side with the correspondences of the fixture.
class TestOwner : public PaneOwner {
public:
    // The panes split the 600 by 200 window in halves: source at x 0 to 300, result at 300 to 600.
    // They are created with window as parent, so Qt deletes them with it and nothing here does.
    // The result pane takes the read-only style at once, so a test that types into it has to lift
    // that style first.
    TestOwner()
    {
        window.resize(600, 200);
        source = new MainWindowEditView(*this, true, &window);
        result = new MainWindowEditView(*this, false, &window);
        source->setGeometry(0, 0, 300, 200);
        result->setGeometry(300, 0, 300, 200);
        result->SetReadOnlyStyle(true);
        window.show();
    }

    MainWindowEditView* SourcePane() const override { return source; }
    MainWindowEditView* ResultPane() const override { return result; }
    const CorrespondenceRecord& Correspondences() const override { return record; }
    bool ShowCorrespondence() const override { return true; }
    // This and NoteSourceChanged just count, which lets a test check that the two notices come in
    // equal numbers. SetPaneText on the source pane raises them as typing does, so Translate()
    // does too.
    void NoteSourceAboutToChange() override { ++aboutToChange; }
    void NoteSourceChanged() override { ++changed; }

    // The fixture's translation in both panes, as a translation writes it.
    void Translate()
    {
        // The source text goes in first, then the record, and the result text last. The record's
        // positions refer to these two texts, so a change to the fixture's strings has to be
        // matched in its sentences.
        source->SetPaneText(testing::kSourcePane);
        testing::RecordAll(record, testing::ThreeSentences());
        result->SetPaneText(testing::kResultPane);
    }

    QWidget window;
    MainWindowEditView* source;
    MainWindowEditView* result;
    CorrespondenceRecord record;
    int aboutToChange = 0;
    int changed = 0;
};

// A half-open range of character positions: {14, 17} covers characters 14, 15 and 16. An empty
// marker has from equal to to, whatever its position, which is why tests for "no word" look at the
// length instead.
struct Span {
    std::size_t from, to;
    bool operator==(const Span&) const = default;
};

Span Of(const textkit::Marker& marker)
{
    return {marker.GetStart(), marker.GetEnd()};
}

class PaneTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test and constructs this member before the
    // body runs, so it is in place before a TestOwner or a GlancePrefFile is made and outlives
    // both.
    TestRegistry registry;
};

TEST_F(PaneTest, TheCaretOnAWordUnderlinesItAndItsTranslationInBothPanes)
{
    TestOwner owner;
    owner.Translate();
    owner.source->SetSelection(15, 15);
    // The parentheses around Span{14, 17} are needed: the preprocessor does not treat braces as
    // grouping, so the comma would otherwise split the macro's arguments. Caret 15 lies in the
    // word 14 to 17 and in the sentence 9 to 19, whose counterparts in the result are 7 to 8 and 4
    // to 9.
    EXPECT_EQ(Of(owner.source->WordMarker()), (Span{14, 17}));
    EXPECT_EQ(Of(owner.source->SentenceMarker()), (Span{9, 19}));
    EXPECT_EQ(Of(owner.result->WordMarker()), (Span{7, 8}));
    EXPECT_EQ(Of(owner.result->SentenceMarker()), (Span{4, 9}));

    // A selection across two sentences: both sentences, no word.
    owner.source->SetSelection(1, 21);
    EXPECT_EQ(Of(owner.source->SentenceMarker()), (Span{0, 29}));
    EXPECT_EQ(Of(owner.result->SentenceMarker()), (Span{0, 13}));
    EXPECT_EQ(owner.source->WordMarker().GetLength(), 0u);

    // From the result pane: the word's source is underlined.
    owner.result->SetSelection(11, 11);
    EXPECT_EQ(Of(owner.source->WordMarker()), (Span{25, 28}));
}

TEST_F(PaneTest, ASelectionStartingInBlanksHighlightsFromTheNextWord)
{
    TestOwner owner;
    owner.Translate();
    // Position 3 is the blank before the word at 4 to 7. A selection from 3 to 6 reaches into that
    // word and so marks it, while a bare caret at 3 marks the sentence 0 to 9 and no word.
    owner.source->SetSelection(3, 6);
    EXPECT_EQ(Of(owner.source->WordMarker()), (Span{4, 7}));
    owner.source->SetSelection(3, 3);
    EXPECT_EQ(Of(owner.source->SentenceMarker()), (Span{0, 9}));
    EXPECT_EQ(owner.source->WordMarker().GetLength(), 0u);
}

TEST_F(PaneTest, AppendingDoesNotMoveTheHighlightButAUsersEditInTheResultDoes)
{
    TestOwner owner;
    owner.Translate();
    owner.source->SetSelection(0, 0);
    const Span before = Of(owner.result->SentenceMarker());
    owner.result->AppendText(u"余分");
    EXPECT_EQ(Of(owner.result->SentenceMarker()), before);
    // The user's own edit of the result: the highlight is applied again, with force, from the
    // source pane's caret (seen as the edit is reported, before the result's caret moves).
    owner.source->SetSelection(20, 20);
    owner.result->SetReadOnlyStyle(false);
    owner.result->SetSelection(13, 13);
    owner.source->ApplyCorrespondenceHighlight(CorrespondenceState{}, CorrespondenceState{});
    // Left empty until the signal arrives. An empty optional never equals 19, so the check at the
    // end also fails if textChanged is not emitted at all.
    std::optional<std::uint32_t> seen;
    QObject::connect(owner.result, &textkit::WordWrappedTextInteractor::textChanged,
                     [&] { seen = owner.source->LastStart().srcWordStart; });
    // Called directly with the caret at 13, the end of the result text. The slot runs during this
    // call, so it sees the state at the moment of the edit; the value expected is the start of the
    // source word that holds caret 20.
    owner.result->OnTypedNormalCharacter(u"x", false, false, false);
    EXPECT_EQ(seen, 19u);
}

TEST_F(PaneTest, SourceChangesAreReportedBeforeAndAfterProgrammaticOrNot)
{
    TestOwner owner;
    owner.source->SetPaneText(u"abc");
    owner.source->setFocus();
    QTest::keyClicks(owner.source, "de");
    // One SetPaneText and two typed letters make three changes, each with one notice before and
    // one after.
    EXPECT_EQ(owner.aboutToChange, 3);
    EXPECT_EQ(owner.changed, 3);
    EXPECT_EQ(owner.result->GetPaneText(), u"");
}

// One row of the typing table: the keys pressed in turn in an empty source pane, and the whole
// text the pane must hold afterwards.
struct TypingCase {
    const char* name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    bool readOnly;
    std::u16string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TypingCase. Without it a failing case would be described by its raw bytes.
void PrintTo(const TypingCase& c, std::ostream* out)
{
    *out << c.name;
}

class Typing : public PaneTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(Typing, FollowsThePanesRules)
{
    const TypingCase& c = GetParam();
    TestOwner owner;
    owner.source->SetReadOnlyStyle(c.readOnly);
    owner.source->setFocus();
    for (const auto& [key, modifiers] : c.keys)
        QTest::keyClick(owner.source, key, modifiers);
    EXPECT_EQ(owner.source->GetPaneText(), c.expected);
}

// The last argument turns the name into part of the test's name, so names must be unique and hold
// only letters and digits. Two keys do not always mean two characters: Control with A and then Q
// leaves the text empty, and Escape adds nothing before the "a".
INSTANTIATE_TEST_SUITE_P(
    Cases, Typing,
    ::testing::Values(TypingCase{"Letters", {{Qt::Key_A, Qt::NoModifier}, {Qt::Key_B, Qt::NoModifier}}, false, u"ab"},
                      TypingCase{"ControlHeld", {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Q, Qt::ControlModifier}}, false, u""},
                      TypingCase{"EnterGivesLineFeed", {{Qt::Key_A, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}}, false, u"a\n"},
                      TypingCase{"EscapeIgnored", {{Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_A, Qt::NoModifier}}, false, u"a"},
                      TypingCase{"TabTyped", {{Qt::Key_Tab, Qt::NoModifier}}, false, u"\t"},
                      TypingCase{"ReadOnly", {{Qt::Key_A, Qt::NoModifier}}, true, u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaneTest, ACarriageReturnIsTypedAsALineFeed)
{
    TestOwner owner;
    // This goes past the key event, so the change from carriage return to line feed is checked in
    // the character handler itself and not in the mapping of the Return key.
    owner.source->OnTypedNormalCharacter(u"\r", false, false, false);
    EXPECT_EQ(owner.source->GetPaneText(), u"\n");
}

struct DropCase {
    const char* name;
    std::vector<std::string> files; // made in the temporary folder; a name ending in "/" is a folder
    bool onResult;
    bool readOnly;
    bool accepted;
};

void PrintTo(const DropCase& c, std::ostream* out)
{
    *out << c.name;
}

class Drops : public PaneTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drops, OnlyOneTextFileOnAnEditableSourcePaneIsAccepted)
{
    const DropCase& c = GetParam();
    TempFolder folder;
    QMimeData package;
    QList<QUrl> urls;
    // "x.txt/" loses its slash and becomes a folder called x.txt, which shows that the extension
    // alone is not enough. The temporary ofstream closes at the end of its statement, so a file is
    // complete before the pane can look at it.
    for (const std::string& name : c.files) {
        const bool isFolder = name.back() == '/';
        const auto path = folder / (isFolder ? name.substr(0, name.size() - 1) : name);
        if (isFolder)
            std::filesystem::create_directories(path);
        else
            std::ofstream(path) << "Red fox.";
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path.string())));
    }
    package.setUrls(urls);
    TestOwner owner;
    // This touches the source pane alone. The result pane already has the read-only style from
    // TestOwner, so the ResultPane case leaves readOnly false.
    owner.source->SetReadOnlyStyle(c.readOnly);
    MainWindowEditView* pane = c.onResult ? owner.result : owner.source;
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &package, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, to the viewport, where a scroll area receives its drag events.
    // The event keeps just a pointer to package, which therefore has to outlive it.
    QApplication::sendEvent(pane->viewport(), &enter);
    EXPECT_EQ(enter.isAccepted(), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Cases, Drops,
                         ::testing::Values(DropCase{"UpperCaseTxt", {"a.TXT"}, false, false, true},
                                           DropCase{"LowerCaseTxt", {"a.txt"}, false, false, true},
                                           DropCase{"TwoFiles", {"a.txt", "b.txt"}, false, false, false},
                                           DropCase{"OtherExtension", {"a.doc"}, false, false, false},
                                           DropCase{"ResultPane", {"a.txt"}, true, false, false},
                                           DropCase{"ReadOnlyPane", {"a.txt"}, false, true, false},
                                           DropCase{"FolderNamedTxt", {"x.txt/"}, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaneTest, ARightClickKeepsTheSelectionOnlyWhileTextCanBeDragged)
{
    for (const bool dragging : {true, false}) {
        // Stored before the panes are made, so the setting holds whether a pane reads it when it
        // is built or when it is clicked.
        GlancePrefFile().Set(kAllowDragAndDropOfText, dragging);
        TestOwner owner;
        owner.source->SetPaneText(u"Red fox jumps");
        owner.source->SetSelection(0, 7);
        const QRectF character = owner.source->GetCharacterRect(2);
        // One pixel right of the left edge of character 2 is in its left half, so a click that
        // places the caret puts it before that character. The selection 0 to 7 then collapses to
        // 2; where dragging is allowed its end stays at 7.
        const QPoint inside(static_cast<int>(character.left()) + 1, static_cast<int>(character.center().y()));
        QTest::mouseClick(owner.source->viewport(), Qt::RightButton, Qt::NoModifier, inside);
        EXPECT_EQ(owner.source->GetSelectionEnd(), dragging ? 7u : 2u) << "dragging " << dragging;
    }
}

TEST_F(PaneTest, AReadOnlyPaneIsGreyWithCutPasteAndClearDisabledButCopyEnabled)
{
    TestOwner owner;
    owner.source->SetPaneText(u"Red fox");
    // A selection gives Cut and Copy something to work on, so a disabled Cut comes from the
    // read-only style and not from an empty selection.
    owner.source->SetSelection(0, 3);
    owner.source->SetReadOnlyStyle(true);
    EXPECT_EQ(owner.source->palette().color(QPalette::Base), QColor(0xDF, 0xDF, 0xDF));
    // Makes a new item for each question, so no state carries over from one command to the next,
    // and asks the source pane to update it.
    const auto enabled = [&](unsigned id) {
        ui::CmdUI item(id);
        item.DoUpdate(*owner.source, true);
        return item.Enabled();
    };
    EXPECT_FALSE(enabled(client::ID_EDIT_CUT));
    EXPECT_FALSE(enabled(client::ID_EDIT_PASTE));
    EXPECT_FALSE(enabled(client::ID_EDIT_CLEAR));
    EXPECT_TRUE(enabled(client::ID_EDIT_COPY));
    owner.source->SetReadOnlyStyle(false);
    EXPECT_NE(owner.source->palette().color(QPalette::Base), QColor(0xDF, 0xDF, 0xDF));
    EXPECT_TRUE(enabled(client::ID_EDIT_CUT));
}

struct UndoNamesCase {
    int language;
    std::u16string typing, cut;
};

void PrintTo(const UndoNamesCase& c, std::ostream* out)
{
    *out << "language " << c.language;
}

class UndoNames : public PaneTest, public ::testing::WithParamInterface<UndoNamesCase> {};

TEST_P(UndoNames, NameTheLastActionInTheInterfaceLanguage)
{
    const UndoNamesCase& c = GetParam();
    // The names are shared by the whole process. They are put back at the end, or later tests
    // would see the last language used here; the checks between are EXPECT ones, which do not
    // leave the test early.
    const textkit::UndoCommandNames saved = textkit::GetUndoCommandNames();
    SetPaneUndoCommandNames(c.language);
    TestOwner owner;
    owner.source->OnTypedNormalCharacter(u"a", false, false, false);
    EXPECT_EQ(owner.source->GetUndoHandler().GetUndoCommandName(), c.typing);
    // Selects the one letter just typed, so that Cut has something to remove and becomes the last
    // action to undo.
    owner.source->SetSelection(0, 1);
    owner.source->Cut();
    EXPECT_EQ(owner.source->GetUndoHandler().GetUndoCommandName(), c.cut);
    textkit::SetUndoCommandNames(saved);
}

INSTANTIATE_TEST_SUITE_P(Cases, UndoNames,
                         ::testing::Values(UndoNamesCase{0, u"Typing", u"Cut"}, UndoNamesCase{1, u"入力", u"切り取り"},
                                           UndoNamesCase{2, u"escritura", u"Cortar"},
                                           UndoNamesCase{7, u"escritura", u"Cortar"}));

} // namespace
} // namespace quick
