// The choice of the receiving window and the way of a commit: the rule of the desktops whose
// controls are windows of their own classes, given as a table, and the table of X11
// desktops that the program ships.
#include "typing/CommitDelivery.h"

#include <gtest/gtest.h>

namespace typing {
namespace {

constexpr unsigned kCommand = 0x0111;
constexpr unsigned kPaste = 0x0302;

// Message and wParam stay 0 for typed text. `nearby` is filled in where the receiver is Nearby, as
// for the worksheet.
CommitDelivery Typed(CommitReceiver receiver = CommitReceiver::Focus, std::string nearby = {})
{
    return {receiver, CommitWay::Type, 0, 0, std::move(nearby)};
}

// The X11 cases pass 0 as the message: there a paste is described by its way alone.
CommitDelivery Pasted(CommitReceiver receiver, unsigned message, unsigned wParam = 0)
{
    return {receiver, CommitWay::Paste, message, wParam, {}};
}

// The rule of a desktop where the focus control and its top-level window have classes of
// their own: browser, class-library and rich-edit controls climb to their top-level window,
// a worksheet's text goes to the window beside it, the suite's own views are pasted into.
CommitDeliveryTable ControlClassTable()
{
    CommitDeliveryTable t;
    // Class and title must both fit: a view of this class titled "Other Program" is typed into
    // like any plain control.
    t.ownProgramClasses = {"AfxFrameOrView42s"};
    // Titles are matched by their beginning, so "マルチリンガル 翻訳エディタ -" covers "マルチリンガル 翻訳エディタ - 文書1".
    // The whole entry must be there: a window titled just "Quillmark" does not fit.
    t.ownProgramTitles = {"Quillmark Glance", "Quillmark Deroveravoz Ezuzezeve -", "マルチリンガル vodeze",
                          "マルチリンガル 翻訳エディタ -", "Quillmark vodeze", "Quillmark 対訳翻訳 -"};
    t.ownProgram = Pasted(CommitReceiver::Focus, kPaste);
    t.climbingClasses = {"Internet Explorer_Server", "AfxFrameOrView42", "RichEdit20A"};
    // Pairs of control class and top-level class that cancel the climb. A browser control inside
    // IEFrame falls back to the plain rule and is typed into, while the same control inside
    // HelpViewer still climbs.
    t.climbUndone = {{"Internet Explorer_Server", "IEFrame"}, {"Internet Explorer_Server", "CabinetWClass"}};
    // An empty control class stands for any climbing control. For rctrl_renwnd32 the row naming
    // the browser control stands before the general one: that control gets kCommand with 0x1A, a
    // rich edit gets kPaste.
    t.climbed = {
        {"", "EudoraMainWindow", Pasted(CommitReceiver::TopLevel, kCommand, 0xE125)},
        {"", "ATH_Note", Pasted(CommitReceiver::TopLevel, kCommand, 0x9D27)},
        {"Internet Explorer_Server", "rctrl_renwnd32", Pasted(CommitReceiver::Focus, kCommand, 0x1A)},
        {"", "rctrl_renwnd32", Pasted(CommitReceiver::Focus, kPaste)},
    };
    // Used when a control climbs but no row above fits, such as RichEdit20A inside WordPadClass.
    t.climbedOtherwise = Pasted(CommitReceiver::TopLevel, kPaste);
    // Here the empty second name leaves the top-level class open; the worksheet case has XLMAIN
    // there.
    t.plain = {{"EXCEL7", "", Typed(CommitReceiver::Nearby, "EXCEL<")}};
    t.plainOtherwise = Typed();
    return t;
}

struct DeliveryCase {
    const char* what;
    CommitTarget target;
    CommitDelivery expected;
};

void ExpectCases(const std::vector<DeliveryCase>& cases, const CommitDeliveryTable& table)
{
    // Each case compares the whole delivery, not just its way, and a failing case does not stop
    // the ones after it.
    for (const DeliveryCase& c : cases)
        EXPECT_EQ(ChooseCommitDelivery(c.target, table), c.expected) << c.what;
}

TEST(CommitDelivery, TheRuleOfControlClassesAsATable)
{
    // A target lists the focus control's class names, then those of its top-level window, then the
    // title; a trailing true marks it as known to be the suite's own. That mark outranks the
    // classes: an Edit control in Notepad would be typed into, but with the mark it is pasted
    // into. Names here must agree in full and in case, so "richedit20a" and "RichEdit20AX" do not
    // climb.
    const std::vector<DeliveryCase> cases = {
        {"a plain edit control", {{"Edit"}, {"Notepad"}, "Untitled - Notepad"}, Typed()},
        {"a worksheet", {{"EXCEL7"}, {"XLMAIN"}, "Book1"}, Typed(CommitReceiver::Nearby, "EXCEL<")},
        {"a browser control in a mail reader", {{"Internet Explorer_Server"}, {"rctrl_renwnd32"}, "Message"},
         Pasted(CommitReceiver::Focus, kCommand, 0x1A)},
        {"a rich edit in a mail reader", {{"RichEdit20A"}, {"rctrl_renwnd32"}, "Message"},
         Pasted(CommitReceiver::Focus, kPaste)},
        {"a view in Eudora", {{"AfxFrameOrView42"}, {"EudoraMainWindow"}, "Eudora"},
         Pasted(CommitReceiver::TopLevel, kCommand, 0xE125)},
        {"a rich edit in a news note", {{"RichEdit20A"}, {"ATH_Note"}, "New Message"},
         Pasted(CommitReceiver::TopLevel, kCommand, 0x9D27)},
        {"a rich edit elsewhere", {{"RichEdit20A"}, {"WordPadClass"}, "Document"},
         Pasted(CommitReceiver::TopLevel, kPaste)},
        {"a browser control in a browser", {{"Internet Explorer_Server"}, {"IEFrame"}, "Page"}, Typed()},
        {"a browser control in an explorer", {{"Internet Explorer_Server"}, {"CabinetWClass"}, "C:\\"}, Typed()},
        {"a browser control elsewhere", {{"Internet Explorer_Server"}, {"HelpViewer"}, "Help"},
         Pasted(CommitReceiver::TopLevel, kPaste)},
        {"the quick translator", {{"AfxFrameOrView42s"}, {"Afx:400000"}, "Quillmark Glance"},
         Pasted(CommitReceiver::Focus, kPaste)},
        {"the translation editor in Japanese", {{"AfxFrameOrView42s"}, {"Afx:400000"}, "マルチリンガル 翻訳エディタ - 文書1"},
         Pasted(CommitReceiver::Focus, kPaste)},
        {"a title that only starts like one", {{"AfxFrameOrView42s"}, {"Afx:400000"}, "Quillmark"}, Typed()},
        {"another program's view of that class", {{"AfxFrameOrView42s"}, {"Afx:400000"}, "Other Program"}, Typed()},
        {"a class told apart by its case", {{"richedit20a"}, {"ATH_Note"}, "New Message"}, Typed()},
        {"a class name only beginning like one", {{"RichEdit20AX"}, {"ATH_Note"}, "New Message"}, Typed()},
        {"no class at all", {{}, {}, ""}, Typed()},
        {"known to be the suite's own", {{"Edit"}, {"Notepad"}, "Notepad", true}, Pasted(CommitReceiver::Focus, kPaste)},
    };
    ExpectCases(cases, ControlClassTable());
}

TEST(CommitDelivery, TheX11Table)
{
    const CommitDelivery typed = Typed();
    // Differs from `typed` in the line ends alone. A Return typed into a shell would run the line.
    const CommitDelivery blanks{CommitReceiver::Focus, CommitWay::TypeLineEndsAsBlanks, 0, 0, {}};
    const CommitDelivery pasted = Pasted(CommitReceiver::Focus, 0);
    // The first list holds the two parts of WM_CLASS, and a match on either is enough:
    // "BilingualEditor" decides although the first part is "editor". Unlike in the table above,
    // case does not matter, yet the name must still agree in full, so "xterminal" is no terminal.
    std::vector<DeliveryCase> cases = {
        {"the quick translator", {{"InstantTranslator", "InstantTranslator"}, {}, "Quillmark K MAX 2005"}, pasted},
        {"the round-trip translator, in lower case", {{"roundtriptranslator", "x"}, {}, ""}, pasted},
        {"the bilingual editor by its second part", {{"editor", "BilingualEditor"}, {}, ""}, pasted},
        {"gnome's terminal by its class part", {{"gnome-terminal-server", "Gnome-terminal"}, {}, "bash"}, blanks},
        {"XTerm", {{"xterm", "XTerm"}, {}, "bash"}, blanks},
        {"a text editor", {{"gedit", "Gedit"}, {}, "notes.txt"}, typed},
        {"a name only beginning like a terminal's", {{"xterminal", "Xterminal"}, {}, ""}, typed},
        {"no WM_CLASS", {{}, {}, ""}, typed},
        {"known to be the suite's own", {{"gedit"}, {}, "", true}, pasted},
    };
    // The second part is empty, so each of these names has to be recognised by the first part
    // alone.
    for (const char* terminal : {"uxterm", "urxvt", "konsole", "xfce4-terminal", "kitty", "alacritty"})
        cases.push_back({terminal, {{terminal, ""}, {}, ""}, blanks});
    ExpectCases(cases, X11CommitDeliveryTable());
}

} // namespace
} // namespace typing
