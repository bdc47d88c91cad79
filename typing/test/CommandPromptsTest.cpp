/*
 * Pins how one command text, a prompt and a tool tip parted by a line feed, is split, looked up
 * and shown. The first test feeds raw entries to the two splitting functions, and the second asks
 * for texts by command id and interface language. The last opens the Edit menu over the fixture's
 * frame and compares its actions with what those lookups return, so the wording itself rests
 * mainly on the second test.
 */
#include "typing/CommandPrompts.h"
#include "typing/test/PopupFixture.h"

#include "platform/ui/CommandActions.h"
#include "platform/ui/Resources.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

namespace typing {
namespace {

struct EntryCase {
    const char* what;
    std::u16string entry;
    std::u16string prompt;
    std::u16string tip;
};

TEST(CommandPrompts, AnEntryGivesItsPromptAndItsToolTipOfAtMostEightyCharacters)
{
    const std::u16string eighty(80, u'x');
    // Length is counted in UTF-16 units, so U+1F600 takes two. After 79 x's the pair would end at
    // unit 81 and the tip stays at 79; after 78 it ends exactly at 80 and is kept.
    const EntryCase cases[] = {
        {"prompt and tip", u"Copy the selection\nCopy", u"Copy the selection", u"Copy"},
        {"prompt only", u"Translate", u"Translate", u""},
        {"tip only", u"\nChoose Translation Engine", u"", u"Choose Translation Engine"},
        {"empty", u"", u"", u""},
        {"a second line feed stays in the tip", u"a\nb\nc", u"a", u"b\nc"},
        {"a tip of eighty", u"p\n" + eighty, u"p", eighty},
        {"a longer tip is cut", u"p\n" + eighty + u"yz", u"p", eighty},
        {"a pair across the cut is left out whole", u"p\n" + eighty.substr(1) + u"\U0001F600z", u"p", eighty.substr(1)},
        {"a pair before the cut is kept", u"p\n" + eighty.substr(2) + u"\U0001F600z",  u"p",
         eighty.substr(2) + u"\U0001F600"},
    };
    for (const EntryCase& c : cases) {
        EXPECT_EQ(PromptOfEntry(c.entry), c.prompt) << c.what;
        EXPECT_EQ(ToolTipOfEntry(c.entry), c.tip) << c.what;
        EXPECT_LE(ToolTipOfEntry(c.entry).size(), kMaxToolTipLength) << c.what;
    }
}

// The interface language as the program sets it at start: the client's and the UI layer's.
class ProgramLanguage {
public:
    explicit ProgramLanguage(int index) : client_(index) { ui::SetResourceLanguage(index); }
    // Sets the UI layer to English whatever it was before, so scopes must not be nested. `client_`
    // is destroyed after this body.
    ~ProgramLanguage() { ui::SetResourceLanguage(ui::kEnglish); }

private:
    client::testing::LanguageScope client_;
};

struct CommandCase {
    unsigned id;
    int language;
    std::u16string prompt;
    std::u16string tip;
};

TEST(CommandPrompts, ACommandsTextsComeFromTheSharedTableInTheInterfaceLanguage)
{
    // The expected texts show the index: 0 is English, 1 Japanese, 2 Spanish. An id without a
    // text, 4999, gives two empty strings.
    const CommandCase cases[] = {
        {57643, 0, u"Undo the last action", u"Undo"},
        {57643, 1, u"直前の操作を元に戻します", u"元に戻す"},
        {57634, 2, u"Copia la selección al portapapeles", u"Copiar"},
        {5012, 0, u"Edit options for all Quillmark products.", u"Quillmark Shared Options"},
        {5012, 1, u"すべての Quillmark 製品のオプションを編集します。", u"Quillmark 共通オプション"},
        {4999, 0, u"", u""},
    };
    for (const CommandCase& c : cases) {
        ProgramLanguage scope(c.language);
        EXPECT_EQ(CommandPrompt(c.id), c.prompt) << c.id << " " << c.language;
        EXPECT_EQ(CommandToolTip(c.id), c.tip) << c.id << " " << c.language;
    }
}

class PopupPrompts : public testing::PopupFixture {};

TEST_F(PopupPrompts, TheEditMenuCarriesThePromptsAndTipsAndTheFrameGivesThePrompts)
{
    Frame().show();
    bool seen = false;
    // Must be queued before ShowEditMenu: the check of `seen` right after that call needs the
    // lambda to run while the menu is open, and close() ends the menu.
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A failure here leaves the lambda alone, with `seen` still false, so the test goes on and
        // fails again below.
        ASSERT_NE(popup, nullptr);
        seen = true;
        EXPECT_TRUE(popup->toolTipsVisible());
        int commands = 0;
        for (QAction* action : popup->actions()) {
            const std::optional<unsigned> id = ui::CommandOf(*action);
            if (action->isSeparator() || !id)
                continue;
            ++commands;
            EXPECT_EQ(action->statusTip(), QString::fromStdU16String(CommandPrompt(*id))) << *id;
            EXPECT_EQ(action->toolTip(), QString::fromStdU16String(CommandToolTip(*id))) << *id;
            // Literal words for one command, because the comparisons above would also hold if both
            // sides were empty.
            if (*id == 57642) {
                EXPECT_EQ(action->statusTip(), QStringLiteral("Select the whole document"));
                EXPECT_EQ(action->toolTip(), QStringLiteral("Select All"));
            }
        }
        // Without this, a menu whose actions carry no command ids would pass with nothing
        // compared.
        EXPECT_GT(commands, 0);
        popup->close();
    });
    Window().ShowEditMenu(Frame().mapToGlobal(QPoint(0, 0)));
    EXPECT_TRUE(seen);
    EXPECT_EQ(Frame().GetMessageString(57643), QStringLiteral("Undo the last action"));
    EXPECT_EQ(Frame().GetMessageString(5012), QStringLiteral("Edit options for all Quillmark products."));
}

} // namespace
} // namespace typing
