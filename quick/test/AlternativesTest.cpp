// The alternative words of the panes' context menu with a fake engine whose alternatives are
// scripted: which alternatives the submenu offers and how, how many, the choice of one put
// into the translation, and a choice whose sentence a later translation replaced.
#include "quick/MainWindow.h"
#include "quick/test/FakeWordServices.h"
#include "quick/test/WindowFixture.h"

#include "platform/ui/CommandActions.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Menus.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

#include <optional>
#include <string>
#include <vector>

namespace quick {
namespace {

using client::AlternateWordEntry;
using testing::FakeAlternatives;
using testing::FakeWordServices;

constexpr std::u16string_view kSource = u"Red fox runs. ";
constexpr std::u16string_view kTranslation = u"赤い狐が走る。";

// The three words of the sentence, and one whose ranges run past it.
client::FlatDictSources SentenceWords()
{
    // The pairs that open the rows are start and length. In the source {0, 3} is Red, {4, 3} fox
    // and {8, 4} runs; in the translation {0, 2} is 赤い, {2, 1} 狐 and {4, 2} 走る. The fourth word
    // would end at 9 + 30 = 39 and 5 + 20 = 25, past the 14 and 7 units of the texts, so tests
    // that count entries expect three.
    client::FlatDictSources words;
    words.shared = {{0, 3}, {1, 3}, {2, 4}, {3, 9}};
    words.sourceWords = {{0, 3, 11, 0}, {4, 3, 12, 1}, {8, 4, 13, 2}, {9, 30, 14, 3}};
    words.targetWords = {{0, 2, 21, 0}, {2, 1, 22, 1}, {4, 2, 23, 2}, {5, 20, 24, 3}};
    return words;
}

AlternateWordEntry Alternative(std::u16string text, bool enabled = true)
{
    AlternateWordEntry entry;
    entry.srcText = u"fox";
    entry.trgText = std::move(text);
    entry.enabled = enabled;
    return entry;
}

// A submenu's items as text, command and " checked".
std::vector<std::u16string> Items(const QMenu& menu)
{
    // An action without a command reads as 0. The second item of a submenu, if it is the current
    // word, comes out as "狐=5301 checked".
    std::vector<std::u16string> items;
    for (const QAction* action : menu.actions())
        items.push_back(action->text().toStdU16String() + u"=" +
                        QString::number(ui::CommandOf(*action).value_or(0)).toStdU16String() +
                        (action->isChecked() ? u" checked" : u""));
    return items;
}

// The fixture scripts the engine's answers through two fakes: words records the questions asked
// about a word, alternatives the calls made on the list it handed out. A test calls Offer, then
// ShowTranslated, then AppendTo, and may then Run a command of the submenu.
class AlternativesTest : public testing::WindowFixture {
protected:
    // The member words has its own initializer, so it is already created when this body passes it
    // to the engine.
    AlternativesTest() { engine->companions = {com::ComPtr<IUnknown>(static_cast<IAlternateWord3*>(words.Get()))}; }

    void Offer(std::vector<AlternateWordEntry> entries)
    {
        // The test and the word service share one fake, so calls made through the service can be
        // read from the member. Each Offer makes a new fake: settings such as failing must be made
        // after it.
        alternatives = FakeAlternatives::Create(std::move(entries));
        words->alternatives = alternatives;
    }

    // The sentence translated, the window shown, the caret of the focused source pane at `at`.
    void ShowTranslated(std::size_t at = 5)
    {
        // The consumed count passed below is the whole source, 14 units, so the text becomes one
        // sentence. The default caret, 5, lies inside fox, which covers 4 to 7.
        Window().SetSourceText(kSource);
        Translate();
        window->AppendTranslation(SentenceWords(), static_cast<int>(kSource.size()), kTranslation);
        window->ShowMainWindow();
        window->Frame()->activateWindow();
        // Lets the activation be handled before the focus is set, since a widget has the focus
        // only in the active window.
        QCoreApplication::processEvents();
        window->SourcePane()->setFocus();
        window->SourcePane()->SetSelection(at, at);
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(window->SourcePane()->hasFocus());
    }

    // The context popup after the alternates entry was added: its items and the submenu.
    QMenu* AppendTo(QMenu& popup)
    {
        // The plain first item keeps the list from being empty. If nothing is appended, it is also
        // the last item, and its null menu is what the caller gets.
        popup.addAction(ui::MakeCommandAction(ID_CLEAR_ALL, QStringLiteral("Clear All"), &popup));
        window->AppendAlternatesMenu(popup);
        const QList<QAction*> items = popup.actions();
        return items.back()->menu();
    }

    void Run(unsigned id) { ui::RunCommand(window->Frame()->Route(), id, ui::CommandSource::Menu); }

    com::ComPtr<FakeWordServices> words = FakeWordServices::Create();
    // Null until Offer is called; a test that never offers stands for an engine that gives no
    // list.
    com::ComPtr<FakeAlternatives> alternatives;
};

struct OfferCase {
    const char* name;
    std::optional<std::vector<AlternateWordEntry>> alternatives; // none: the engine fails
    // Indexes into the offered list at which the fake fails, counted from 0 before empty and
    // repeated texts are dropped.
    std::set<int> failing;
    std::vector<std::u16string> items; // empty: no submenu
};

void PrintTo(const OfferCase& c, std::ostream* out)
{
    *out << c.name;
}

class Offers : public AlternativesTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(Offers, TheSubmenuListsTheDistinctAlternativesWithTheCurrentOneCheckedAndADisabledOneMarked)
{
    const OfferCase& c = GetParam();
    if (c.alternatives) {
        Offer(*c.alternatives);
        // Only possible after Offer, which has just replaced the fake.
        alternatives->failing = c.failing;
    }
    ShowTranslated();
    QMenu popup;
    QMenu* submenu = AppendTo(popup);
    if (c.items.empty()) {
        EXPECT_EQ(popup.actions().size(), 1) << "no separator and no submenu";
        EXPECT_EQ(submenu, nullptr);
    } else {
        ASSERT_NE(submenu, nullptr);
        const QList<QAction*> items = popup.actions();
        // The Clear All item, the separator and the alternates entry.
        ASSERT_EQ(items.size(), 3);
        EXPECT_TRUE(items[1]->isSeparator());
        EXPECT_EQ(items[2]->text(), QStringLiteral("Alternate Words"));
        EXPECT_EQ(Items(*submenu), c.items);
    }
    // The engine is asked exactly once, even where nothing comes of it. The range is that of fox,
    // 4 to 7 with the end excluded, and the target word sent along is the present translation, 狐.
    ASSERT_EQ(words->questions.size(), 1u);
    EXPECT_EQ(words->questions[0].sentence, kSource);
    EXPECT_EQ(words->questions[0].start, 4u);
    EXPECT_EQ(words->questions[0].end, 7u);
    EXPECT_EQ(words->questions[0].trgWord, u"狐");
}

// In the last case seven entries shrink to four: the second 狐 is a repeat, index 3 is empty and
// index 5, 狐狸, fails. Commands are numbered after this sifting, so きつね, index 6, gets 5303 and no
// id is left out. The check mark goes to the text equal to the present word, wherever it stands,
// and to none if the list lacks it. A disabled entry stays in the list with "! " before its text.
INSTANTIATE_TEST_SUITE_P(
    Table, Offers,
    ::testing::Values(
        OfferCase{"an engine that gives none", std::nullopt, {}, {}},
        OfferCase{"an empty list", std::vector<AlternateWordEntry>{}, {}, {}},
        OfferCase{"only empty texts", std::vector<AlternateWordEntry>{Alternative(u""), Alternative(u"")}, {}, {}},
        OfferCase{"one", std::vector<AlternateWordEntry>{Alternative(u"狐")}, {}, {u"狐=5300 checked"}},
        OfferCase{"one that is not the current", std::vector<AlternateWordEntry>{Alternative(u"きつね")}, {}, {u"きつね=5300"}},
        OfferCase{"several",
                  std::vector<AlternateWordEntry>{Alternative(u"キツネ"), Alternative(u"狐"), Alternative(u"狐"),
                                                  Alternative(u""), Alternative(u"フォックス", false),
                                                  Alternative(u"狐狸"), Alternative(u"きつね")},
                  {5},
                  {u"キツネ=5300", u"狐=5301 checked", u"! フォックス=5302", u"きつね=5303"}}));

TEST_F(AlternativesTest, ACaretOutsideTheWordsAsksNothingAndOffersNothing)
{
    Offer({Alternative(u"キツネ")});
    // The last real word ends at 12; 13 is the blank after the full stop and 14 the end of the
    // text. The malformed fourth word, 9 to 39, would cover both positions if it were kept.
    for (const std::size_t at : {std::size_t{13}, std::size_t{14}}) {
        ShowTranslated(at);
        QMenu popup;
        EXPECT_EQ(AppendTo(popup), nullptr) << at;
        EXPECT_TRUE(words->questions.empty()) << at;
    }
}

// The titles of the first context menu shown, and of its last item's submenu; the menu is
// closed once seen.
class ShownMenu : public QObject {
public:
    ShownMenu() { qApp->installEventFilter(this); }
    ~ShownMenu() override { qApp->removeEventFilter(this); }

    std::vector<std::u16string> titles;
    std::vector<std::u16string> lastSubmenu;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* menu = qobject_cast<QMenu*>(object);
        // A menu with a parent widget is passed over, and a filled titles list keeps later menus
        // from overwriting the first.
        if (event->type() == QEvent::Show && menu != nullptr && menu->parentWidget() == nullptr && titles.empty()) {
            for (const QAction* action : menu->actions())
                titles.push_back(action->isSeparator() ? u"-" : action->text().toStdU16String());
            if (QMenu* last = menu->actions().back()->menu())
                lastSubmenu = Items(*last);
            // Queued, so the menu closes from an event loop once its Show event has been handled.
            QMetaObject::invokeMethod(menu, &QMenu::close, Qt::QueuedConnection);
        }
        return false;
    }
};

TEST_F(AlternativesTest, ThePanesContextMenuEndsWithTheAlternativesOfTheWordAtTheCaret)
{
    Offer({Alternative(u"キツネ"), Alternative(u"狐")});
    ShowTranslated();
    // Installed before the request is sent, because sendEvent delivers it at once.
    ShownMenu shown;
    // A scroll area gets its context menu events through its viewport, so the request goes there
    // and not to the pane.
    QWidget* area = window->SourcePane()->viewport();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), area->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(area, &request);
    ASSERT_GE(shown.titles.size(), 2u);
    // Only the last two titles are compared, which leaves the pane free to change the items before
    // them.
    EXPECT_EQ(std::vector<std::u16string>(shown.titles.end() - 2, shown.titles.end()),
              (std::vector<std::u16string>{u"-", u"Alternate Words"}));
    EXPECT_EQ(shown.lastSubmenu, (std::vector<std::u16string>{u"キツネ=5300", u"狐=5301 checked"}));
}

TEST_F(AlternativesTest, TheSubmenuOffersAHundredAtMost)
{
    std::vector<AlternateWordEntry> many;
    // The texts must differ, since repeats are dropped before the limit could be reached. Of 訳0 to
    // 訳149 the first hundred stay, with the commands 5300 to 5399.
    for (int i = 0; i < 150; ++i)
        many.push_back(Alternative(u"訳" + QString::number(i).toStdU16String()));
    Offer(many);
    ShowTranslated();
    QMenu popup;
    QMenu* submenu = AppendTo(popup);
    ASSERT_NE(submenu, nullptr);
    const QList<QAction*> items = submenu->actions();
    ASSERT_EQ(items.size(), 100);
    EXPECT_EQ(ui::CommandOf(*items.back()), 5399u);
    EXPECT_EQ(items.back()->text(), QStringLiteral("訳99"));
}

TEST_F(AlternativesTest, TheContextMenuEndsWithTheAlternatesInTheInterfaceLanguage)
{
    for (const int language : {0, 1, 2}) {
        client::testing::LanguageScope scope{language};
        Offer({Alternative(u"キツネ")});
        ShowTranslated();
        QMenu popup;
        ASSERT_NE(AppendTo(popup), nullptr);
        // Indexed by the language number of the loop, so the order here must follow 0, 1, 2.
        const QString expected[] = {QStringLiteral("Alternate Words"), QStringLiteral("別の訳語"),
                                    QStringLiteral("Palabras alternativas")};
        EXPECT_EQ(popup.actions().back()->text(), expected[language]);
    }
}

TEST_F(AlternativesTest, AChoiceGoesIntoTheSentenceAndTheResultPaneAndIsLearnt)
{
    Offer({Alternative(u"キツネ"), Alternative(u"狐")});
    ShowTranslated();
    QMenu popup;
    ASSERT_NE(AppendTo(popup), nullptr);
    Run(5300);
    // The rewrite is asked for entry 0 and the source range 4 to 7, and only then is the choice
    // learnt.
    EXPECT_EQ(alternatives->calls, (std::vector<std::string>{"fancy 0 4 7", "learn 0"}));
    EXPECT_EQ(window->GetTranslatedText(), u"赤いキツネが走る。");
    const SentenceCorrespondence& sentence = window->Correspondences().Sentences().at(0);
    EXPECT_EQ(sentence.translationText, u"赤いキツネが走る。");
    ASSERT_EQ(sentence.entries.size(), 3u);
    // キツネ has three units where 狐 had one, so the chosen word grows from {2, 1} to {2, 3} and the
    // word after it moves by two, from {4, 2} to {6, 2}.
    EXPECT_EQ(sentence.entries[1].TargetRanges(), (std::vector<client::TextRange>{{2, 3}}));
    EXPECT_EQ(sentence.entries[2].TargetRanges(), (std::vector<client::TextRange>{{6, 2}}));
    MainWindowEditView& result = *window->ResultPane();
    EXPECT_EQ(result.GetSelectionStart(), 2u);
    EXPECT_EQ(result.GetSelectionEnd(), 5u) << "the chosen word is selected";
    EXPECT_EQ(window->GetSourceText(), kSource);
}

TEST_F(AlternativesTest, WordsThatTheRewriteSetsPastTheSentenceAreDropped)
{
    Offer({Alternative(u"キツネ")});
    // Makes the rewritten sentence come back with word ranges that do not fit it; the text itself
    // is still good and must be used.
    alternatives->rangesPastTheSentence = true;
    ShowTranslated();
    QMenu popup;
    ASSERT_NE(AppendTo(popup), nullptr);
    Run(5300);
    EXPECT_EQ(window->GetTranslatedText(), u"赤いキツネが走る。");
    const SentenceCorrespondence& sentence = window->Correspondences().Sentences().at(0);
    ASSERT_EQ(sentence.entries.size(), 2u) << "the word after the chosen one points past the sentence";
    // The chosen word survives the dropping, so it can still be selected in the result pane.
    EXPECT_EQ(sentence.entries[1].TargetRanges(), (std::vector<client::TextRange>{{2, 3}}));
    EXPECT_EQ(window->ResultPane()->GetSelectionStart(), 2u);
    EXPECT_EQ(window->ResultPane()->GetSelectionEnd(), 5u);
}

struct StaleCase {
    const char* name;
    // A plain function pointer, which is enough because the lambdas in the table capture nothing.
    void (*change)(MainWindow& window);
};

void PrintTo(const StaleCase& c, std::ostream* out)
{
    *out << c.name;
}

class StaleChoice : public AlternativesTest, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(StaleChoice, DoesNothingWhenTheSentenceItWasOfferedForIsGone)
{
    Offer({Alternative(u"キツネ")});
    ShowTranslated();
    QMenu popup;
    ASSERT_NE(AppendTo(popup), nullptr);
    GetParam().change(*window);
    // Read after the change, so the comparison shows that the command, not the change, left the
    // text alone.
    const std::u16string before = window->GetTranslatedText();
    Run(5300);
    EXPECT_TRUE(alternatives->calls.empty());
    EXPECT_EQ(window->GetTranslatedText(), before);
}

// The second case keeps length and word ranges and differs in one character, は for が, so equal
// ranges are not enough to accept a choice. The third keeps the text but cuts the shared rows to
// the first, so the entry that fox had is gone.
INSTANTIATE_TEST_SUITE_P(
    Changes, StaleChoice,
    ::testing::Values(StaleCase{"the sentence list emptied",
                                [](MainWindow& w) {
                                    w.ResultPane()->setFocus();
                                    w.ClearAll();
                                }},
                      StaleCase{"another translation",
                                [](MainWindow& w) {
                                    w.StartTranslation();
                                    w.AppendTranslation(SentenceWords(), 14, u"赤い狐は走る。");
                                }},
                      StaleCase{"fewer words",
                                [](MainWindow& w) {
                                    w.StartTranslation();
                                    client::FlatDictSources one = SentenceWords();
                                    one.shared.resize(1);
                                    w.AppendTranslation(one, 14, kTranslation);
                                }}));

TEST_F(AlternativesTest, ACommandPastTheOfferedAlternativesDoesNothing)
{
    Offer({Alternative(u"キツネ")});
    ShowTranslated();
    QMenu popup;
    ASSERT_NE(AppendTo(popup), nullptr);
    // One entry was offered, as 5300. 5301 is the first id past it and 5399 the last that a full
    // submenu would use.
    Run(5301);
    Run(5399);
    EXPECT_TRUE(alternatives->calls.empty());
    EXPECT_EQ(window->GetTranslatedText(), kTranslation);
}

} // namespace
} // namespace quick
