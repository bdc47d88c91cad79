// The commit of a translation into the program the user was working in, on the fake desktop:
// the order of its steps, the way each kind of program receives the text, and the
// clipboard hand-over whenever the target cannot be reached.
#include "typing/CommitDelivery.h"
#include "typing/IMETransPrefFile.h"
#include "typing/test/PopupFixture.h"

#include "platform/ui/Clipboard.h"

#include <QString>

#include <string>
#include <vector>

namespace typing {
namespace {

using Action = desktop::FakeTopLevelWindows::Action;

constexpr std::uint16_t kCtrlAltT = 0x0654;
// Notified() compares the tray message with this text as a whole, so any change of its wording has
// to be made here too.
const QString kClipboardNotice = QStringLiteral("The translation is on the clipboard. Paste it where you were typing.");

TEST(TextToType, LineEndsAreOneReturnOrOneBlankAndSurrogatePairsOneCharacter)
{
    struct Case {
        const char* what;
        std::u16string text;
        std::u32string typed;
        std::u32string withBlanks;
    };
    // CR LF counts as one line end: "a\r\n\r\nb" becomes two returns or two blanks, not four. Half
    // a surrogate pair is dropped, so a, D800, b, DC00 comes out as "ab". The case with NUL passes
    // its length, 5, because a string built from the bare literal would end before the NUL.
    const Case cases[] = {
        {"CR LF", u"one\r\ntwo", U"one\ntwo", U"one two"},
        {"lone CR and LF", u"a\rb\nc", U"a\nb\nc", U"a b c"},
        {"CR LF CR LF", u"a\r\n\r\nb", U"a\n\nb", U"a  b"},
        {"a pair", u"x\U0001F600y", U"x\U0001F600y", U"x\U0001F600y"},
        {"unpaired surrogates", std::u16string(u"a") + char16_t(0xD800) + u"b" + char16_t(0xDC00), U"ab", U"ab"},
        {"tab and NUL kept for the desktop to judge", std::u16string(u"a\tb\0c", 5), std::u32string(U"a\tb\0c", 5),
         std::u32string(U"a\tb\0c", 5)},
        {"Japanese", u"ネコは眠る。", U"ネコは眠る。", U"ネコは眠る。"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextToType(c.text, false), c.typed) << c.what;
        EXPECT_EQ(TextToType(c.text, true), c.withBlanks) << c.what;
    }
}

class Commit : public testing::PopupFixture {
protected:
    // The hot key brings the pop-up up over the desktop's windows, `active` in front.
    void BringUpOver(std::vector<desktop::TopLevelWindow> windows, std::uint64_t active)
    {
        // The desktop has to be in place before the hot key is pressed, since the press settles
        // which program the commit goes back to.
        desktopWindows.windows = std::move(windows);
        desktopWindows.active = active;
        // Hidden first, so that the visibility checked at the end comes from this press and not
        // from an earlier round.
        Frame().hide();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(hotKeys.Press(kCtrlAltT));
        RunPostedEvents();
        ASSERT_TRUE(Frame().isVisible());
    }
    static desktop::TopLevelWindow WithClass(std::uint64_t id, const char* instance, const char* className)
    {
        // The two class parts replace the editor's own because the way of delivery is chosen by
        // them.
        desktop::TopLevelWindow window = EditorWindow(id, "window");
        window.instanceName = instance;
        window.className = className;
        return window;
    }
    // Comparing the whole list of kinds catches an extra step as well as a missing or misplaced
    // one.
    std::vector<Action::Kind> Kinds() const
    {
        std::vector<Action::Kind> kinds;
        for (const Action& action : desktopWindows.actions)
            kinds.push_back(action.kind);
        return kinds;
    }
    // Looks at the latest tray message alone and is false without a tray, so a test that reuses
    // the tray must clear old messages first.
    bool Notified() const { return tray != nullptr && !tray->messages.empty() && tray->messages.back().text == kClipboardNotice; }
};

TEST_F(Commit, TheStepsRunInOrderAndThePopupStartsOver)
{
    for (const bool pinned : {false, true}) {
        desktopWindows.actions.clear();
        Window().SetPinned(pinned);
        BringUpOver({EditorWindow(kEditorWindow, "notes")}, kEditorWindow);
        struct Seen {
            Action::Kind kind;
            bool popupVisible;
        };
        std::vector<Seen> seen;
        // Runs at the moment of each action, so it records whether the pop-up was visible during
        // that step; afterwards just the final state could be seen.
        desktopWindows.onAction = [&](const Action& action) { seen.push_back({action.kind, Frame().isVisible()}); };
        Type(u"Cats sleep. Dogs run.");
        TranslateWith(testing::TwoSentences());
        ASSERT_TRUE(Window().InCommitMode()) << pinned;
        // The same call translates or commits depending on the mode, hence the check for commit
        // mode before it.
        Window().OnTranslateOrCommit();
        // The callback refers to `seen`, which ends with this round of the loop, so it must be
        // taken off before then.
        desktopWindows.onAction = nullptr;

        ASSERT_EQ(seen.size(), 2U) << pinned;
        EXPECT_EQ(seen[0].kind, Action::Activate) << pinned;
        EXPECT_EQ(seen[0].popupVisible, pinned) << pinned << ": hidden while the target is activated unless pinned";
        EXPECT_EQ(seen[1].kind, Action::Type) << pinned;
        EXPECT_EQ(seen[1].popupVisible, pinned) << pinned << ": a pinned pop-up stays shown while the text goes";
        ASSERT_EQ(desktopWindows.actions.size(), 2U) << pinned;
        EXPECT_EQ(desktopWindows.actions[0].window, kEditorWindow) << pinned;
        EXPECT_EQ(desktopWindows.actions[1].text, U"ネコは眠る。イヌは走る。") << pinned;
        // The window that was active when the text went out: this shows that the activation had
        // taken effect before the typing, not merely that it was asked for.
        EXPECT_EQ(desktopWindows.actions[1].activeThen, std::optional<std::uint64_t>(kEditorWindow)) << pinned;
        EXPECT_EQ(Frame().isVisible(), pinned) << pinned;
        EXPECT_TRUE(Frame().windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << pinned << ": kept on top";
        EXPECT_FALSE(Window().InCommitMode()) << pinned;
        EXPECT_TRUE(Window().GetSourceText().empty()) << pinned;
        EXPECT_TRUE(Edit().GetText().empty()) << pinned;
        EXPECT_FALSE(Notified()) << pinned;
        EXPECT_TRUE(alerts.shown.empty()) << pinned;
    }
}

// An empty `typed` marks a case that expects a paste, and `pasted` is then what the clipboard
// holds for it. `untypeable` lists characters the fake desktop cannot type.
struct WayCase {
    const char* what;
    desktop::TopLevelWindow target;
    std::u32string untypeable;
    std::vector<Action::Kind> kinds;
    std::u32string typed;
    QString pasted;
};

TEST_F(Commit, EachKindOfProgramReceivesTheTextItsWay)
{
    const std::u16string translation = u"一行目\r\n二行目";
    // One character that cannot be typed turns the whole text into a paste: with 一 barred, gedit
    // gets Ctrl+V instead of the typed lines. The rule for line ends outlives that change, so
    // kitty's paste has a blank where gedit's has a line feed.
    const WayCase cases[] = {
        {"any other program: typed", WithClass(0x10, "gedit", "Gedit"), U"", {Action::Activate, Action::Type},
         U"一行目\n二行目", {}},
        {"a terminal: blanks for line ends", WithClass(0x11, "xterm", "XTerm"), U"", {Action::Activate, Action::Type},
         U"一行目 二行目", {}},
        {"a terminal by its other class part, any case", WithClass(0x12, "main", "KONSOLE"), U"",
         {Action::Activate, Action::Type}, U"一行目 二行目", {}},
        {"the suite's own program: pasted", WithClass(0x13, "instanttranslator", "InstantTranslator"), U"",
         {Action::Activate, Action::Chord}, U"", QStringLiteral("一行目\n二行目")},
        {"a text the map cannot type: pasted", WithClass(0x14, "gedit", "Gedit"), U"一", {Action::Activate, Action::Chord},
         U"", QStringLiteral("一行目\n二行目")},
        {"a terminal's paste keeps no line end", WithClass(0x15, "kitty", "kitty"), U"一",
         {Action::Activate, Action::Chord}, U"", QStringLiteral("一行目 二行目")},
    };
    for (const WayCase& c : cases) {
        // A known content, so that a clipboard left alone and one given back can both be told from
        // one still holding the translation.
        ui::WriteClipboardText(QStringLiteral("before"));
        desktopWindows.actions.clear();
        desktopWindows.untypeable = c.untypeable;
        BringUpOver({c.target}, c.target.id);
        Window().Commit(translation);
        EXPECT_EQ(Kinds(), c.kinds) << c.what;
        if (!c.typed.empty()) {
            EXPECT_EQ(desktopWindows.actions.back().text, c.typed) << c.what;
            EXPECT_EQ(ui::ReadClipboardText().value_or(QString()), QStringLiteral("before")) << c.what;
        } else {
            EXPECT_EQ(desktopWindows.actions.back().keySyms, (std::vector<std::uint32_t>{desktop::kKeySymControl, 'v'}))
                << c.what;
            // Has to be read before the posted events run, because the translation is on the
            // clipboard just until they have given the old content back.
            EXPECT_EQ(ui::ReadClipboardText().value_or(QString()), c.pasted) << c.what;
            RunPostedEvents();
            EXPECT_EQ(ui::ReadClipboardText().value_or(QString()), QStringLiteral("before"))
                << c.what << ": the user's clipboard is back once the text was fetched";
        }
        EXPECT_FALSE(Notified()) << c.what;
    }
}

// `kinds` shows how far a commit gets: empty when it stops before the activation, a lone Activate
// when it fails during or after it.
struct UnreachableCase {
    const char* what;
    bool closeTarget;
    bool refuse;
    bool unsupported;
    std::vector<Action::Kind> kinds;
    // Another window takes the focus once the target was activated.
    bool lostAfterActivation = false;
};

TEST_F(Commit, AnUnreachableTargetGetsNothingAndTheTranslationGoesToTheClipboard)
{
    const UnreachableCase cases[] = {
        {"the target closed before the commit", true, false, false, {}},
        {"the activation refused", false, true, false, {Action::Activate}},
        {"a desktop without access to other programs", false, false, true, {}},
        {"the target lost before the text went", false, false, false, {Action::Activate}, true},
    };
    Window().SetPinned(false);
    for (const UnreachableCase& c : cases) {
        // The third case leaves this false, and the pop-up has to be brought up on a working
        // desktop before support is withdrawn again below.
        desktopWindows.supported = true;
        desktopWindows.refuseActivation = c.refuse;
        desktopWindows.actions.clear();
        // Otherwise the notice of the case before would satisfy Notified().
        if (tray != nullptr)
            tray->messages.clear();
        // The second window gives a misdirected text somewhere to go; with the target alone, a
        // fallback to another program would not show.
        BringUpOver({EditorWindow(kEditorWindow, "notes"), EditorWindow(0x700002, "other")}, kEditorWindow);
        // The target was listed first in BringUpOver, so the first element is the one to close.
        if (c.closeTarget)
            desktopWindows.windows.erase(desktopWindows.windows.begin());
        desktopWindows.supported = !c.unsupported;
        // Moves the focus from inside the Activate step, before the commit can send its text. The
        // target must therefore be checked again after the activation, or the text would land in
        // 0x700002.
        desktopWindows.onAction = [&](const Action& action) {
            if (c.lostAfterActivation && action.kind == Action::Activate)
                desktopWindows.active = 0x700002;
        };
        Window().Commit(u"訳文");
        EXPECT_EQ(Kinds(), c.kinds) << c.what << ": nothing typed or pasted anywhere";
        // Here the translation stays on the clipboard, unlike after a paste that reached its
        // target, since the user still has to paste it.
        EXPECT_EQ(ui::ReadClipboardText().value_or(QString()), QStringLiteral("訳文")) << c.what;
        EXPECT_TRUE(Notified()) << c.what;
        EXPECT_FALSE(Window().InCommitMode()) << c.what;
    }
}

TEST_F(Commit, ATranslationOfTensOfThousandsOfCharactersGoesWholeEachWay)
{
    std::u16string translation;
    std::u32string typed;
    std::u32string withBlanks;
    // Each round adds 28 UTF-16 units, so the loop stops after 1429 lines with 40012 units. The
    // last character of a line runs from U+4E00 to U+4FF3 and differs between neighbouring lines,
    // so a lost, doubled or swapped line shows.
    for (int line = 0; translation.size() < 40000; ++line) {
        const std::u16string words = u"少年は本を読む。The boy reads. \U0001F600" + std::u16string(1, char16_t(0x4e00 + line % 500));
        translation += words + u"\r\n";
        // Typed text is counted in whole characters: the surrogate pair of U+1F600 becomes one
        // here.
        const std::u32string wide = QString::fromStdU16String(words).toStdU32String();
        typed += wide + U"\n";
        withBlanks += wide + U" ";
    }
    struct Case {
        const char* what;
        desktop::TopLevelWindow target;
        std::u32string typed;
    };
    const Case cases[] = {
        {"typed", WithClass(0x10, "gedit", "Gedit"), typed},
        {"typed into a terminal", WithClass(0x11, "xterm", "XTerm"), withBlanks},
        {"pasted", WithClass(0x13, "instanttranslator", "InstantTranslator"), U""},
    };
    for (const Case& c : cases) {
        desktopWindows.actions.clear();
        BringUpOver({c.target}, c.target.id);
        Window().Commit(translation);
        // Two actions in all: the long text must go out in a single step after the activation, not
        // in pieces.
        ASSERT_EQ(desktopWindows.actions.size(), 2U) << c.what;
        if (c.typed.empty()) {
            EXPECT_EQ(desktopWindows.actions.back().kind, Action::Chord) << c.what;
            EXPECT_EQ(ui::ReadClipboardText().value_or(QString()),
                      QString::fromStdU16String(translation).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
                << c.what;
        } else {
            EXPECT_EQ(desktopWindows.actions.back().kind, Action::Type) << c.what;
            // Compared inside EXPECT_TRUE, so a failure prints the two lengths instead of tens of
            // thousands of characters.
            EXPECT_TRUE(desktopWindows.actions.back().text == c.typed)
                << c.what << ": " << desktopWindows.actions.back().text.size() << " characters of " << c.typed.size();
        }
        EXPECT_FALSE(Notified()) << c.what;
    }
}

TEST_F(Commit, APinnedPopupCommitsIntoTheLastProgramTheUserWorkedIn)
{
    Window().SetPinned(true);
    const desktop::TopLevelWindow second = WithClass(0x800001, "mousepad", "Mousepad");
    BringUpOver({EditorWindow(kEditorWindow, "notes"), second}, kEditorWindow);
    // The user changes programs after the hot key, so the target is not fixed at the press. The
    // posted events must run before the commit for the change to be noticed.
    desktopWindows.SetActive(second.id);
    RunPostedEvents();
    Window().Commit(u"訳文");
    ASSERT_EQ(desktopWindows.actions.size(), 2U);
    EXPECT_EQ(desktopWindows.actions[0].window, second.id);
    EXPECT_EQ(desktopWindows.actions[1].text, U"訳文");
    // Typing into the first window would fail here even if the activation had asked for the
    // second.
    EXPECT_EQ(desktopWindows.actions[1].activeThen, std::optional<std::uint64_t>(second.id));
}

} // namespace
} // namespace typing
