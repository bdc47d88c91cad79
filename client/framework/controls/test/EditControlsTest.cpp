/*
 * Checks the edit controls: which text they accept, how they name and enable their commands, and
 * how they pick font size, input method and vertical position. Helpers type into a control, run a
 * command's update and collect refused characters; the tests then compare text, undo state and
 * menu items. The interface language, the clipboard and the exception guard are shared by the
 * whole process, so a test sets those it depends on before using a control. Tests that store font
 * preferences create a TestRegistry first.
 */
#include "client/framework/controls/EditCommands.h"
#include "client/framework/controls/EditText_Led_IME.h"
#include "client/framework/controls/IMEModeEdit.h"
#include "client/framework/FontEnvironment.h"
#include "common/prefs/FrameworkExceptions.h"
#include "common/prefs/SharedPrefFiles.h"
#include "common/prefs/UILanguage.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/textkit/view/EventGuard.h"
#include "platform/textkit/view/FontConversion.h"
#include "platform/ui/CmdUI.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace client {
namespace {

// Converts to UTF-8 so that texts compare with narrow literals and print readably in failure
// messages. The length is passed along, so the view needs no terminating zero.
std::string Utf8(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

// Collects what reaches the exception guard while the fixture lives.
class GuardCapture {
public:
    // The handler keeps a pointer to this object, so the object must stay where it is until its
    // destructor has removed the handler.
    GuardCapture()
    {
        textkit::SetExceptionGuard([this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const InvalidCharacterEnteredException& e) {
                // Other exception types are not caught here and leave the handler again, so an
                // unexpected error is not mistaken for a refused character.
                refused.push_back(e.Character());
            }
        });
    }
    // Clears the guard instead of restoring an earlier one, so two captures must not overlap.
    ~GuardCapture() { textkit::SetExceptionGuard(nullptr); }

    std::vector<std::uint16_t> refused;
};

// Runs the update for a single command, as a menu would before showing it, and returns the item
// with the enabled state and text that the control gave it.
ui::CmdUI Updated(EditText_Led& control, unsigned id)
{
    ui::CmdUI item(id);
    item.DoUpdate(control, true);
    return item;
}

// Calls the control's typing method directly instead of sending a key event, so an exception for a
// refused character reaches the caller.
void Type(EditText_Led& control, std::u16string_view text)
{
    control.OnTypedNormalCharacter(text, false, false, false);
}

TEST(EditText_LedTest, SetTextLeavesNothingToUndo)
{
    UILanguageIndex = 0;
    EditText_Led control(false);
    Type(control, u"a");
    ASSERT_TRUE(Updated(control, ID_EDIT_UNDO).Enabled());
    EXPECT_EQ(Updated(control, ID_EDIT_UNDO).Text()->toStdString(), "&Undo Typing\tCtrl+Z");
    control.SetText(u"new text");
    const ui::CmdUI undo = Updated(control, ID_EDIT_UNDO);
    EXPECT_FALSE(undo.Enabled());
    // With no action to name, the English text keeps the space in front of the tab.
    EXPECT_EQ(undo.Text()->toStdString(), "&Undo \tCtrl+Z");
    EXPECT_EQ(Utf8(control.GetText()), "new text");
}

TEST(EditText_LedTest, TextRanges)
{
    EditText_Led control(false);
    control.SetText(u"0123456789");
    // The end is exclusive: 2 to 5 gives the three characters "234". An empty or reversed range
    // gives an empty text, and an end past the text is cut to its length, so 8 to 50 gives "89".
    EXPECT_EQ(control.GetTextRange(5, 5), u"");
    EXPECT_EQ(control.GetTextRange(7, 3), u"");
    EXPECT_EQ(control.GetTextRange(2, 5), u"234");
    EXPECT_EQ(control.GetTextRange(8, 50), u"89");
    // A text of 3000 characters must come back whole, both as a range and as the full text.
    std::u16string longText;
    for (int i = 0; i < 3000; ++i)
        longText += static_cast<char16_t>(u'a' + i % 26);
    control.SetText(longText);
    EXPECT_EQ(control.GetTextRange(0, 3000), longText);
    EXPECT_EQ(control.GetText(), longText);
}

// How the text enters the control, which also decides how a refusal shows up: through the
// exception guard for typing and pasting, or as an exception to the caller of SetText.
enum class Way { Typed, Pasted, Set };

struct ValidationCase {
    bool singleLine;
    Way way;
    std::u16string text;
    std::optional<std::uint16_t> refused; // the character reported, when refused
};

TEST(EditText_LedTest, ControlCharactersAndLineBreaksAreRefusedWithTextAndHistoryKept)
{
    // A tab or another control character is refused in both kinds of control, line breaks just in
    // the single-line one. The first offending character is the one reported: "\r\n" gives '\r',
    // not '\n'.
    const ValidationCase cases[] = {
        {false, Way::Typed, u"\t", u'\t'},
        {true, Way::Typed, u"\t", u'\t'},
        {false, Way::Pasted, u"a\tb", u'\t'},
        {true, Way::Pasted, u"a\tb", u'\t'},
        {false, Way::Pasted, u"one\r\ntwo", std::nullopt},
        {true, Way::Pasted, u"one\r\ntwo", u'\r'},
        {true, Way::Pasted, u"one\ntwo", u'\n'},
        {false, Way::Pasted, u"x\x1b", 0x1b},
        {false, Way::Set, u"a\tb", u'\t'},
        {true, Way::Set, u"a\r\nb", u'\r'},
        {false, Way::Set, u"a\r\nb", std::nullopt},
        {true, Way::Typed, u"plain", std::nullopt},
    };
    UILanguageIndex = 0;
    for (const ValidationCase& c : cases) {
        // A new capture for each case starts with an empty list, so a refusal cannot carry over
        // into the next case.
        GuardCapture guard;
        EditText_Led control(c.singleLine);
        // Gives the control a text and an undo step named "Typing" that a refusal could damage.
        // The caret then goes between the two letters.
        Type(control, u"ab");
        control.SetSelection(1, 1);
        const std::u16string before = control.GetText();
        bool thrown = false;
        switch (c.way) {
        case Way::Typed:
            // Typing throws to its caller, so the test passes the call through the guard itself.
            // The paste command below needs no such wrapping.
            textkit::RunGuarded([&] { Type(control, c.text); });
            break;
        case Way::Pasted:
            QApplication::clipboard()->setText(QString::fromStdU16String(c.text));
            ui::RunCommand(control, ID_EDIT_PASTE, ui::CommandSource::Menu);
            break;
        case Way::Set:
            try {
                control.SetText(c.text);
            } catch (const InvalidCharacterEnteredException& e) {
                thrown = true;
                // Adding the character to the guard's list lets the same expectation serve all
                // three ways of entry.
                guard.refused.push_back(e.Character());
            }
            break;
        }
        const std::string name = Utf8(c.text) + (c.singleLine ? " single" : " multi");
        if (c.refused) {
            EXPECT_EQ(guard.refused, std::vector<std::uint16_t>{*c.refused}) << name;
            EXPECT_EQ(control.GetText(), before) << name;
            EXPECT_EQ(c.way == Way::Set, thrown) << name;
            // A successful SetText empties the undo history, so for the Set cases this shows that
            // the text is checked before the history is touched.
            EXPECT_TRUE(control.GetUndoHandler().CanUndo()) << name;
            EXPECT_EQ(Utf8(control.GetUndoHandler().GetUndoCommandName()), "Typing") << name;
        } else {
            EXPECT_TRUE(guard.refused.empty()) << name;
            EXPECT_NE(control.GetText(), before) << name;
        }
    }
}

TEST(EditText_LedTest, UndoAndRedoMenuTexts)
{
    struct MenuCase {
        int language;
        UndoVerb verb;
        std::u16string name;
        std::string expected;
    };
    // English and Spanish put the action after the verb and keep the space when there is no
    // action. Japanese puts it first with the particle を, which disappears along with the name.
    const MenuCase cases[] = {
        {0, UndoVerb::Undo, u"Typing", "&Undo Typing\tCtrl+Z"},
        {0, UndoVerb::Redo, u"Cut", "Re&do Cut\tCtrl+R"},
        {0, UndoVerb::Undo, u"", "&Undo \tCtrl+Z"},
        {0, UndoVerb::Redo, u"", "Re&do \tCtrl+R"},
        {1, UndoVerb::Undo, u"入力", "入力を元に戻す (&U)\tCtrl+Z"},
        {1, UndoVerb::Redo, u"貼り付け", "貼り付けを繰り返す (&D)\tCtrl+R"},
        {1, UndoVerb::Undo, u"", "元に戻す (&U)\tCtrl+Z"},
        {1, UndoVerb::Redo, u"", "繰り返す (&D)\tCtrl+R"},
        {2, UndoVerb::Undo, u"Pegar", "&Deshacer Pegar\tCtrl+Z"},
        {2, UndoVerb::Redo, u"Borrar", "Re&hacer Borrar\tCtrl+R"},
        {2, UndoVerb::Undo, u"", "&Deshacer \tCtrl+Z"},
        {2, UndoVerb::Redo, u"", "Re&hacer \tCtrl+R"},
    };
    for (const MenuCase& c : cases)
        EXPECT_EQ(ComposeVerbObjectText(c.verb, c.name, c.language).toStdString(), c.expected);
}

TEST(EditText_LedTest, ControlsNameTheirActionsInTheInterfaceLanguage)
{
    const std::pair<int, std::string> cases[] = {{1, "貼り付けを元に戻す (&U)\tCtrl+Z"},
                                                 {2, "&Deshacer Pegar\tCtrl+Z"},
                                                 {0, "&Undo Paste\tCtrl+Z"}};
    for (const auto& [language, expected] : cases) {
        UILanguageIndex = language;
        // The control is created and used after the language is set, because the action's name has
        // to be in that language as well as the verb.
        EditText_Led control(false);
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        ui::RunCommand(control, ID_EDIT_PASTE, ui::CommandSource::Menu);
        EXPECT_EQ(Updated(control, ID_EDIT_UNDO).Text()->toStdString(), expected);
    }
    // The last case already leaves English set; the explicit reset keeps later tests independent
    // of the order of the cases.
    UILanguageIndex = 0;
}

// The notice follows the command and not a change of text: undo and redo on an empty history send
// one apiece, while typing sends none.
TEST(EditText_LedTest, UndoNotifiesTheParentEvenWithNothingToUndo)
{
    EditText_Led control(false);
    int notices = 0;
    QObject::connect(&control, &EditText_Led::enChange, [&] { ++notices; });
    ui::RunCommand(control, ID_EDIT_UNDO, ui::CommandSource::Posted);
    EXPECT_EQ(notices, 1);
    ui::RunCommand(control, ID_EDIT_REDO, ui::CommandSource::Posted);
    EXPECT_EQ(notices, 2);
    Type(control, u"x");
    EXPECT_EQ(notices, 2) << "typing is no undo";
    ui::RunCommand(control, ID_EDIT_UNDO, ui::CommandSource::Posted);
    EXPECT_TRUE(control.GetText().empty());
    EXPECT_EQ(notices, 3);
}

TEST(EditText_LedTest, CommandUpdates)
{
    struct UpdateCase {
        bool readOnly;
        bool selection;
        bool clipboardText;
        bool cut, copy, paste, clear, selectAll;
    };
    // Copy needs a selection, cut and clear need a selection in a writable control, and paste
    // needs a writable control and clipboard text. Select All ignores read-only and the clipboard.
    const UpdateCase cases[] = {
        {false, true, true, true, true, true, true, true},
        {false, false, true, false, false, true, false, true},
        {false, false, false, false, false, false, false, true},
        {true, true, true, false, true, false, false, true},
        {true, false, true, false, false, false, false, true},
    };
    for (const UpdateCase& c : cases) {
        EditText_Led control(false);
        control.SetText(u"some text");
        // Selects two characters or places a bare caret at 4. Neither covers the nine characters
        // of the text, so Select All stays enabled in these cases.
        control.SetSelection(c.selection ? 2 : 4, 4);
        control.SetReadOnly(c.readOnly);
        if (c.clipboardText)
            QApplication::clipboard()->setText(QStringLiteral("clip"));
        else
            QApplication::clipboard()->clear();
        // The loop variable refers to the array element itself, so the pointer difference is the
        // index of the case.
        const std::string name = std::to_string(&c - cases);
        EXPECT_EQ(Updated(control, ID_EDIT_CUT).Enabled(), c.cut) << name;
        EXPECT_EQ(Updated(control, ID_EDIT_COPY).Enabled(), c.copy) << name;
        EXPECT_EQ(Updated(control, ID_EDIT_PASTE).Enabled(), c.paste) << name;
        EXPECT_EQ(Updated(control, ID_EDIT_CLEAR).Enabled(), c.clear) << name;
        EXPECT_EQ(Updated(control, ID_EDIT_SELECT_ALL).Enabled(), c.selectAll) << name;
    }
    EditText_Led control(false);
    EXPECT_FALSE(Updated(control, ID_EDIT_SELECT_ALL).Enabled()) << "empty text";
    control.SetText(u"abc");
    control.SetSelection(0, 3);
    EXPECT_FALSE(Updated(control, ID_EDIT_SELECT_ALL).Enabled()) << "all selected";
    control.SetSelection(0, 2);
    ui::RunCommand(control, ID_EDIT_SELECT_ALL, ui::CommandSource::Menu);
    EXPECT_EQ(control.GetSelectionEnd(), 3u);
}

// Stores a font preference of the given size for the language name.
void StoreFontPreference(const std::string& name, int points)
{
    textkit::LogFont font;
    // The size is stored as a height for the current resolution; PointSize converts it back with
    // the same resolution, so points can be compared.
    font.height = textkit::HeightOfPointSize(points, CurrentFontEnvironment().LogPixelsY());
    font.faceName = u"DejaVu Sans";
    const auto record = textkit::WriteLogFont(font);
    XQPrefsFile_FontPrefs prefs;
    ASSERT_EQ(prefs.WriteBinary(name.c_str(), std::vector<BYTE>(record.begin(), record.end())), ERROR_SUCCESS);
}

int PointSize(const textkit::FontSpecification& font)
{
    return textkit::PointSizeOfHeight(font.logFont.height, CurrentFontEnvironment().LogPixelsY());
}

TEST(EditText_LedTest, FontSizesAreCappedByTheControlsMaximum)
{
    TestRegistry registry;
    StoreFontPreference("English", 12);
    StoreFontPreference("Japanese", 1200);
    EditText_Led_Caption caption;
    caption.SetFontPreferenceName(std::string("English"));
    // The caption stops at 9 points, so the stored 12 becomes 9, while the plain edit control
    // shows 12 and reduces 1200 to 1000.
    EXPECT_EQ(PointSize(caption.GetDefaultFont()), 9);
    EditText_Led edit(false);
    edit.SetFontPreferenceName(std::string("English"));
    EXPECT_EQ(PointSize(edit.GetDefaultFont()), 12);
    edit.SetFontPreferenceName(std::string("Japanese"));
    EXPECT_EQ(PointSize(edit.GetDefaultFont()), 1000);
    EXPECT_EQ(edit.GetDefaultFont().logFont.faceName, u"DejaVu Sans");
    EXPECT_EQ(edit.GetDefaultFont().logFont.charSet, 1);
    EXPECT_FALSE(caption.isEnabled());
}

// The tests read the input method state through this hint: set, the widget asks for Latin input;
// clear, it does not.
bool PrefersLatin(const QWidget& widget)
{
    return widget.inputMethodHints().testFlag(Qt::ImhPreferLatin);
}

// Sends the focus event directly, so the widget need not be shown or in an active window.
void GiveFocus(QWidget& widget)
{
    QFocusEvent event(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(&widget, &event);
}

TEST(EditText_LedTest, InputMethodByFontPreferenceAndMode)
{
    TestRegistry registry;
    struct ImeCase {
        std::string preference;
        std::optional<IMEMode> mode; // set after the preference
        bool readOnly;
        std::optional<bool> prefersLatin; // nothing: left as it was
    };
    // The preference name is compared with its letter case, so "japanese" counts as not Japanese.
    // Read-only asks for Latin input even with eIMEModeOn, and eIMEModeNone leaves the hint alone.
    const ImeCase cases[] = {
        {"Japanese", std::nullopt, false, false},
        {"japanese", std::nullopt, false, true},
        {"English", std::nullopt, false, true},
        {"Japanese", eIMEModeNone, false, std::nullopt},
        {"Japanese", std::nullopt, true, true},
        {"Japanese", eIMEModeOn, true, true},
    };
    for (const ImeCase& c : cases) {
        // Starting from both states tells a hint that was left alone from one that was set to the
        // value it already had.
        for (bool latinBefore : {false, true}) {
            EditText_Led_IME control(true);
            control.SetFontPreferenceName(c.preference);
            if (c.mode)
                control.SetIMEMode(*c.mode);
            control.SetReadOnly(c.readOnly);
            // Set last before the focus event, so that whatever the earlier setters did to the
            // hint cannot influence the result.
            control.setInputMethodHints(latinBefore ? Qt::ImhPreferLatin : Qt::ImhNone);
            GiveFocus(control);
            EXPECT_EQ(PrefersLatin(control), c.prefersLatin.value_or(latinBefore)) << c.preference << latinBefore;
        }
    }
}

TEST(EditText_LedTest, VerticalCentringOfASingleLine)
{
    struct CentringCase {
        int top, bottom, lineHeight, expected;
    };
    // Half of the spare height is added to the top, rounded down: 5 to 61 leaves 56 - 16 = 40, so
    // 5 + 20 = 25, and 0 to 99 gives 83 / 2 = 41. A height of 100 or more, or one smaller than the
    // line, gives 0.
    const CentringCase cases[] = {
        {0, 60, 16, 22}, {0, 99, 16, 41}, {0, 100, 16, 0}, {0, 150, 16, 0}, {0, 10, 16, 0},
        {0, 0, 16, 0},   {5, 61, 16, 25}, {0, 61, 16, 22}, {0, -5, 16, 0},
    };
    for (const CentringCase& c : cases)
        EXPECT_EQ(VerticallyCentredTop(c.top, c.bottom, c.lineHeight), c.expected)
            << c.top << ".." << c.bottom << " line " << c.lineHeight;

    EditText_Led single(true);
    single.resize(200, 60);
    single.show();
    single.SetText(u"x");
    const QFontMetrics metrics(textkit::ToQFont(single.GetDefaultFont()));
    const int line = metrics.ascent() + metrics.descent();
    EXPECT_EQ(single.GetDrawingRect().top(), VerticallyCentredTop(0, single.viewport()->height(), line));
    // Without this check the comparison above could pass with 0 on both sides and show no
    // centring.
    EXPECT_GT(single.GetDrawingRect().top(), 0);
    EditText_Led multi(false);
    multi.resize(200, 60);
    multi.show();
    EXPECT_EQ(multi.GetDrawingRect().top(), 0);
}

TEST(EditText_LedTest, SmartCutInAMultiLineControlAndAnExactCutInASingleLineOne)
{
    for (bool singleLine : {false, true}) {
        EditText_Led control(singleLine);
        control.SetText(u"one two three");
        control.SetSelection(4, 7);
        ui::RunCommand(control, ID_EDIT_CUT, ui::CommandSource::Menu);
        // The multi-line control also removes one of the two spaces around the cut word; the
        // single-line one leaves both. The clipboard receives the bare word either way.
        EXPECT_EQ(Utf8(control.GetText()), singleLine ? "one  three" : "one three");
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "two");
    }
}

TEST(IMEModeEditTest, FocusSetsTheInputMethodByModeEvenWhenReadOnly)
{
    // On clears the Latin hint, Off sets it and None leaves it as it was. The edit is read-only in
    // each case, which in EditText_Led_IME would have forced Latin input.
    const std::pair<IMEMode, std::optional<bool>> cases[] = {
        {eIMEModeOn, false}, {eIMEModeOff, true}, {eIMEModeNone, std::nullopt}};
    for (const auto& [mode, prefersLatin] : cases)
        for (bool latinBefore : {false, true}) {
            IMEModeEdit edit;
            edit.setReadOnly(true);
            edit.SetIMEMode(mode);
            edit.setInputMethodHints(latinBefore ? Qt::ImhPreferLatin : Qt::ImhNone);
            GiveFocus(edit);
            EXPECT_EQ(PrefersLatin(edit), prefersLatin.value_or(latinBefore)) << mode << latinBefore;
        }
}

TEST(IMEModeEditTest, TheCommandsGoToTheLineEdit)
{
    IMEModeEditWithCommands edit;
    // Does the work of Updated for a line edit, which that helper's parameter type does not
    // accept.
    const auto enabled = [&](unsigned id) {
        ui::CmdUI item(id);
        item.DoUpdate(edit, true);
        return item.Enabled();
    };
    edit.setText(QStringLiteral("one two"));
    edit.setSelection(0, 3);
    EXPECT_TRUE(enabled(ID_EDIT_CUT));
    EXPECT_TRUE(enabled(ID_EDIT_SELECT_ALL));
    // Earlier tests may have left text on the clipboard, which would enable Paste.
    QApplication::clipboard()->clear();
    EXPECT_FALSE(enabled(ID_EDIT_PASTE));
    ui::RunCommand(edit, ID_EDIT_CUT, ui::CommandSource::Menu);
    EXPECT_EQ(edit.text().toStdString(), " two");
    EXPECT_TRUE(enabled(ID_EDIT_PASTE));
    EXPECT_FALSE(enabled(ID_EDIT_COPY));
    EXPECT_FALSE(enabled(ID_EDIT_CLEAR));
    // The command runs although its update reports it as disabled, so the handler itself has to
    // cope with an empty selection.
    ui::RunCommand(edit, ID_EDIT_CLEAR, ui::CommandSource::Posted);
    EXPECT_EQ(edit.text().toStdString(), " two") << "Clear without a selection removes nothing";
    EXPECT_TRUE(enabled(ID_EDIT_UNDO));
    // One undo brings back the cut word, which shows that the Clear without a selection added no
    // undo step of its own.
    ui::RunCommand(edit, ID_EDIT_UNDO, ui::CommandSource::Menu);
    EXPECT_EQ(edit.text().toStdString(), "one two");
    ui::RunCommand(edit, ID_EDIT_SELECT_ALL, ui::CommandSource::Menu);
    EXPECT_EQ(edit.selectedText().toStdString(), "one two");
}

} // namespace
} // namespace client
