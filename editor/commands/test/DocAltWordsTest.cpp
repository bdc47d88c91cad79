// The document's alternative-word commands with an engine of scripted alternatives: an
// alternative put in the sentence with its dictionary in the document's numbering, the
// "Alternate Words" popup's entries and the choice made from it, a locked sentence and a
// failing engine.
#include "AltWordFixture.h"

#include "editor/commands/AltWordCommands.h"
#include "editor/document/DocumentExceptions.h"

#include "platform/ui/CommandActions.h"

#include <QAction>
#include <QMenu>

namespace editor::testing {
namespace {

using client::DictSourceEntry;
using client::TextRange;

// Checks how a document swaps a translated word for another of the engine's alternatives, directly
// and through the popup. ApplyAlternateWord finds the aligned word at a selection, makes a "fancy"
// call with its source range, rewrites the translation, shifts the later entries and then has the
// engine learn the choice. FillAlternateWordsMenu remembers the selection it was filled for, and a
// later menu command is applied only while the view still has that selection. Menu commands count
// up from 33102, so an item's number gives the alternative's index.
struct Item {
    unsigned id;
    QString text;
    bool operator==(const Item&) const = default;
};

void PrintTo(const Item& item, std::ostream* out)
{
    *out << item.id << " " << item.text.toStdString();
}

// "A dog ran. The dog." translated "犬が走った。その犬。" in one sentence: "dog" at 2..5
// (translation 0..1, dictionary 7), "ran" at 6..9 (2..5), the second "dog" at 15..18 (8..9).
class DocAltWordsTest : public AltWordTest {
protected:
    void SetUp() override
    {
        AltWordTest::SetUp();
        Fill();
    }
    // The sentences and the answer as they start, nothing changed or asked yet.
    void Fill()
    {
        // {15, 3} is the second "dog", 15 up to 18, and {8, 1} its one-character translation.
        // Sentence 1 has text but no word entries and sentence 2 is empty, which the tests without
        // alternatives need.
        Sentences({{u"A dog ran. The dog.", u"犬が走った。その犬。",
                    {DictSourceEntry({2, 3}, {0, 1}, 7, 1, 11, 2), DictSourceEntry({6, 3}, {2, 3}, 99999, 1, 12, 3),
                     DictSourceEntry({15, 3}, {8, 1}, 7, 1, 11, 2)},
                    {}},
                   {u"No words here.", u"語なし。", {}, {}},
                   {u"", u"", {}, {}}});
        // The table test calls Fill again for each case, because applying an alternative changes
        // the sentence and adds to the recorded calls; leftovers could let a case pass on its
        // predecessor's calls.
        document->engine->answers.clear();
        document->engine->questions.clear();
        view->requests.clear();
        ScriptedAnswer& answer = document->engine->Answer(u"dog", u"犬");
        // The position in this list is the number that commands and engine calls use, so
        // reordering it breaks the expected ids. Index 2 has an empty last form, index 4 carries
        // false and index 5 repeats the form of index 0; the popup test relies on all three.
        answer.alternatives = {
            Alternative(u"dog", u"猟犬", 0, u"猟犬"),      Alternative(u"hound", u"犬ころ", 1, u"犬ころ"),
            Alternative(u"dog", u"狗", 2, u""),            Alternative(u"dog", u"R&B", 2, u"R&B"),
            Alternative(u"dog", u"ワン", 99999, u"ワン", false), Alternative(u"dog", u"ドッグ", 3, u"猟犬"),
        };
        document->SetModifiedFlag(false);
        document->contentChanged = false;
    }

    ScriptedAnswer& DogAnswer() { return *document->engine->answers.at(u"dog"); }
    std::size_t FancyCalls()
    {
        return static_cast<std::size_t>(std::count_if(DogAnswer().calls.begin(), DogAnswer().calls.end(),
                                                      [](const std::string& call) { return call.rfind("fancy", 0) == 0; }));
    }
    std::vector<Item> Items(const QMenu& menu) const
    {
        std::vector<Item> items;
        for (QAction* action : menu.actions())
            items.push_back({ui::CommandOf(*action).value_or(0), action->text()});
        return items;
    }
    struct Word {
        std::vector<TextRange> sources;
        std::vector<TextRange> targets;
        std::uint32_t dictID;
        bool operator==(const Word&) const = default;
    };
    // A friend defined in the enclosing class is still found by argument-dependent lookup for the
    // nested Word. It prints, for example, "s2+3 t0+3 d7".
    friend void PrintTo(const Word& word, std::ostream* out)
    {
        for (const TextRange& range : word.sources)
            *out << "s" << range.start << "+" << range.length << " ";
        for (const TextRange& range : word.targets)
            *out << "t" << range.start << "+" << range.length << " ";
        *out << "d" << word.dictID;
    }
    std::vector<Word> Words(std::size_t index)
    {
        std::vector<Word> words;
        for (const DictSourceEntry& entry : Sentence(index).GetDictSourceInfo())
            words.push_back({entry.SourceRanges(), entry.TargetRanges(), entry.GetDictID()});
        return words;
    }
};

TEST_F(DocAltWordsTest, AnAlternativeRewritesTheTranslationAndItsEntryInTheDocumentsNumbering)
{
    struct Case {
        const char* what;
        SentenceSelection selection;
        std::int32_t alternative;
        std::u16string translation;
        std::vector<Word> words;
        std::string fancy;
        std::vector<std::string> viewRequests;
    };
    // In the first case 犬 at 0..1 becomes the three characters of 犬ころ, so the text grows by 2: the
    // translation of "ran" moves from 2 to 4 and that of the second "dog" from 8 to 10, while
    // source ranges stay. The engine's dictionary 1 comes out as the document's 7, its dictionary
    // 2 as the new number 1, and 99999 stays as it is.
    const Case cases[] = {
        {"a user dictionary the document knows",
         {eSelectionSource, 0, 3, 3, 1},
         1,
         u"犬ころが走った。その犬。",
         {{{{2, 3}}, {{0, 3}}, 7}, {{{6, 3}}, {{4, 3}}, 99999}, {{{15, 3}}, {{10, 1}}, 7}},
         "fancy 2 5 1",
         {}},
        {"a dictionary new to the document, from the translation side",
         {eSelectionTranslation, 0, 9, 9, 1},
         3,
         u"犬が走った。そのR&B。",
         {{{{2, 3}}, {{0, 1}}, 7}, {{{6, 3}}, {{2, 3}}, 99999}, {{{15, 3}}, {{8, 3}}, 1}},
         "fancy 15 18 3",
         {"SelectTranslationRange 0 8 11 scroll"}},
        {"no dictionary", {eSelectionSource, 0, 5, 5, 1}, 4, u"ワンが走った。その犬。",
         {{{{2, 3}}, {{0, 2}}, 99999}, {{{6, 3}}, {{3, 3}}, 99999}, {{{15, 3}}, {{9, 1}}, 7}},
         "fancy 2 5 4", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fill();
        Select(c.selection);
        document->ApplyAlternateWord(c.alternative, c.selection);
        EXPECT_EQ(Sentence(0).GetTrgText(), c.translation);
        EXPECT_EQ(Words(0), c.words);
        // The last two calls must be the source range with the alternative's index, then the
        // learning. Without this check, size() - 2 could wrap around below zero.
        ASSERT_GE(DogAnswer().calls.size(), 2u);
        EXPECT_EQ(DogAnswer().calls[DogAnswer().calls.size() - 2], c.fancy);
        EXPECT_EQ(DogAnswer().calls.back(), "learn " + std::to_string(c.alternative));
        EXPECT_TRUE(document->contentChanged);
        EXPECT_TRUE(document->IsModified());
        // Only requests starting with "Select" are compared. A choice on the translation side
        // selects the new text, 8..11 for "R&B"; one on the source side selects nothing.
        std::vector<std::string> selections;
        for (const std::string& request : view->requests)
            if (request.rfind("Select", 0) == 0)
                selections.push_back(request);
        EXPECT_EQ(selections, c.viewRequests);
        EXPECT_EQ(Sentence(1).GetTrgText(), u"語なし。");
    }
}

TEST_F(DocAltWordsTest, NoWordAtTheSelectionChangesNothingAndAsksNothing)
{
    // A caret on "A", a sentence without word entries and a span of two sentences: none gives a
    // single aligned word, so the command must stop before it questions the engine.
    const SentenceSelection selections[] = {
        {eSelectionSource, 0, 0, 0, 1}, {eSelectionSource, 1, 3, 3, 1}, {eSelectionSource, 0, -1, -1, 2}};
    for (const SentenceSelection& selection : selections) {
        document->ApplyAlternateWord(1, selection);
        EXPECT_EQ(Sentence(0).GetTrgText(), u"犬が走った。その犬。");
        EXPECT_TRUE(document->engine->questions.empty());
        EXPECT_FALSE(document->contentChanged);
    }
}

TEST_F(DocAltWordsTest, ALockedSentenceRefusesBeforeTheEngineLearnsAndAFailingEngineChangesNothing)
{
    // The lock has to be tested before the engine is called, because a choice learned but not put
    // in the sentence would leave the two out of step.
    Sentence(0).SetLocked(true);
    EXPECT_THROW(document->ApplyAlternateWord(1, {eSelectionSource, 0, 3, 3, 1}), CannotChangeCuzSentenceLocked);
    EXPECT_TRUE(DogAnswer().calls.empty());
    Sentence(0).SetLocked(false);
    DogAnswer().fancyResult = E_FAIL;
    try {
        document->ApplyAlternateWord(1, {eSelectionSource, 0, 3, 3, 1});
        ADD_FAILURE() << "the engine's failure is thrown";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_FAIL);
    }
    EXPECT_EQ(Sentence(0).GetTrgText(), u"犬が走った。その犬。");
    EXPECT_EQ(Words(0)[0].targets, (std::vector<TextRange>{{0, 1}}));
    EXPECT_FALSE(document->contentChanged);
}

TEST_F(DocAltWordsTest, ThePopupListsEachInflectionOnceWithDisabledOnesMarked)
{
    const SentenceSelection selection{eSelectionTranslation, 0, 1, 1, 1};
    Select(selection);
    QMenu popup;
    popup.addAction(QStringLiteral("1staltword"));
    document->FillAlternateWordsMenu(popup);
    // Ids are 33102 plus the alternative's index, with gaps kept: 33104 is missing for the empty
    // form and 33107 for the repeated 猟犬. The ampersand is doubled because a menu takes a single
    // one as a mnemonic mark.
    const std::vector<Item> expected = {
        {33102, QStringLiteral("猟犬")}, {33103, QStringLiteral("犬ころ")}, {33105, QStringLiteral("R&&B")},
        {33106, QStringLiteral("! ワン")}};
    EXPECT_EQ(Items(popup), expected);
    EXPECT_EQ(document->alternateWordsMenuSelection, selection);
}

TEST_F(DocAltWordsTest, TheDocumentsPopupWhoseFirstItemIsTheFirstAlternativeIsFilledWithThem)
{
    Select({eSelectionTranslation, 0, 1, 1, 1});
    QMenu direct;
    document->FillAlternateWordsMenu(direct);
    QMenu popup;
    popup.addAction(ui::MakeCommandAction(33102, QStringLiteral("1staltword"), &popup));
    document->FillDocumentMenu(popup);
    EXPECT_EQ(Items(popup), Items(direct));
    // Two equal menus could both hold just the message for no alternatives; the count of 4 rules
    // that out.
    EXPECT_EQ(Items(popup).size(), 4u);
}

TEST_F(DocAltWordsTest, APopupWithoutAlternativesSaysSoInTheInterfaceLanguage)
{
    struct Case {
        const char* what;
        int language;
        SentenceSelection selection;
        QString text;
    };
    // Registers "ran" with a translation but no alternatives, so the engine knows the word and its
    // list is still empty.
    document->engine->Answer(u"ran", u"走った");
    const Case cases[] = {
        {"a word without alternatives", client::eUILanguageEnglish, {eSelectionSource, 0, 7, 7, 1},
         QStringLiteral("No alternates available")},
        {"no word at the caret", client::eUILanguageJapanese, {eSelectionSource, 1, 2, 2, 1},
         QStringLiteral("別訳語がありません")},
        {"at the sentence's very end", client::eUILanguageEnglish, {eSelectionSource, 0, 19, 19, 1},
         QStringLiteral("No alternates available")},
        {"the translation side of an empty last sentence", client::eUILanguageEnglish,
         {eSelectionTranslation, 2, 0, 0, 1}, QStringLiteral("No alternates available")},
        {"several sentences", client::eUILanguageEnglish, {eSelectionSource, 0, -1, -1, 2},
         QStringLiteral("No alternates available")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        client::UILanguageIndex = c.language;
        // Starts from a selection that is not the default, so that the reset to
        // SentenceSelection{} can be seen.
        document->alternateWordsMenuSelection = {eSelectionSource, 0, 3, 3, 1};
        Select(c.selection);
        QMenu popup;
        document->FillAlternateWordsMenu(popup);
        EXPECT_EQ(Items(popup), (std::vector<Item>{{33102, c.text}}));
        EXPECT_EQ(document->alternateWordsMenuSelection, SentenceSelection{});
    }
}

TEST_F(DocAltWordsTest, APopupChoiceAppliesOnlyWhileTheSelectionIsTheOneItWasFilledFor)
{
    const SentenceSelection filledFor{eSelectionSource, 0, 3, 3, 1};
    Select(filledFor);
    QMenu popup;
    document->FillAlternateWordsMenu(popup);
    // Offset 16 lies in the second "dog", which has the same alternatives, yet applying the choice
    // there would rewrite another occurrence. The command still counts as handled and returns
    // true.
    Select({eSelectionSource, 0, 16, 16, 1});
    EXPECT_TRUE(ui::RunCommand(*document, 33103, ui::CommandSource::Posted));
    EXPECT_EQ(Sentence(0).GetTrgText(), u"犬が走った。その犬。") << "the caret moved to another word";
    // The word and the start are the same but the end is 4 and not 3: the whole selection is
    // compared, not the word under it.
    Select({eSelectionSource, 0, 3, 4, 1});
    EXPECT_TRUE(ui::RunCommand(*document, 33103, ui::CommandSource::Posted));
    EXPECT_EQ(Sentence(0).GetTrgText(), u"犬が走った。その犬。") << "another end";
    Select(filledFor);
    EXPECT_TRUE(ui::RunCommand(*document, 33103, ui::CommandSource::Posted));
    EXPECT_EQ(Sentence(0).GetTrgText(), u"犬ころが走った。その犬。");
}

TEST_F(DocAltWordsTest, AChoicePastTheEnginesListDoesNothing)
{
    const SentenceSelection filledFor{eSelectionSource, 0, 3, 3, 1};
    Select(filledFor);
    QMenu popup;
    document->FillAlternateWordsMenu(popup);
    // Six alternatives take 33102 to 33107, so 33108 is the first number past the list.
    for (const unsigned id : {33108u, ID_ALTERNATE_WORD_LAST}) {
        EXPECT_TRUE(ui::RunCommand(*document, id, ui::CommandSource::Posted)) << id;
        EXPECT_EQ(Sentence(0).GetTrgText(), u"犬が走った。その犬。");
        EXPECT_EQ(FancyCalls(), 0u);
        EXPECT_FALSE(document->contentChanged);
    }
}

TEST_F(DocAltWordsTest, TheNoAlternatesEntryDoesNothing)
{
    Select({eSelectionSource, 1, 2, 2, 1});
    QMenu popup;
    document->FillAlternateWordsMenu(popup);
    // The message entry carries the first alternative's number, so choosing it does reach the
    // handler, which must not take it for alternative 0 of some word.
    EXPECT_TRUE(ui::RunCommand(*document, ID_ALTERNATE_WORD_FIRST, ui::CommandSource::Posted));
    EXPECT_EQ(Sentence(0).GetTrgText(), u"犬が走った。その犬。");
    EXPECT_EQ(Sentence(1).GetTrgText(), u"語なし。");
    EXPECT_FALSE(document->contentChanged);
}

} // namespace
} // namespace editor::testing
