/*
 * Checks how named rows of a feature table become dictionary entries for a word the dictionary
 * lacks. The tests climb from the table and its look-ups, through applying one row to a FinePOS
 * and its paraphrase, to candidates that skip rows already used, and finally to the guesser that
 * picks rows by ending and capital. Fake word-shape rules, installed globally for one fixture
 * alone, exercise the step that comes before the guesses by ending. Entries live in a temporary
 * dictionary that each fixture object owns, so nothing carries over from test to test. Expected
 * sub-POS texts are mostly read back from the table, while categories, weights and patterns are
 * mostly written out as numbers.
 */
#include "engine/enja/dict/EntryFeatures.h"

#include "engine/enja/dict/FeatureSetText.h"
#include "engine/enja/dict/WordShapeRules.h"
#include "engine/enja/dict/test/DictTestSupport.h"
#include "engine/enja/tables/GrammarTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace enja;

// Reads the headword by climbing from the paraphrase to its FinePOS and entry, not from the
// candidate's own finePOS. The order of the candidates is kept, so a comparison with a list also
// checks the order in which the guesser made them.
std::vector<std::string> Headwords(const std::vector<EntryCandidate>& candidates)
{
    std::vector<std::string> words;
    for (const auto& candidate : candidates)
        words.push_back(candidate.paraphrase.GetFinePOS().GetEntry().GetHeadword());
    return words;
}

std::vector<int> Categories(const std::vector<EntryCandidate>& candidates)
{
    std::vector<int> categories;
    for (const auto& candidate : candidates)
        categories.push_back(candidate.paraphrase.GetFinePOS().GetSourcePOS());
    return categories;
}

// Takes text 0 alone of each sub-POS, which is what RowText gives for a table row, so the two can
// be compared directly.
std::vector<std::string> SubPOS(const std::vector<EntryCandidate>& candidates)
{
    std::vector<std::string> texts;
    for (const auto& candidate : candidates)
        texts.emplace_back(candidate.paraphrase.GetFinePOS().GetSourceSubPOS().Text(0));
    return texts;
}

// The look-up result is dereferenced unchecked, and FindFeatureRow gives null for an unknown name:
// pass only names that are in the table.
std::string RowText(const char* name) { return FindFeatureRow(name)->subPOS[0]; }

// Each candidate's locator and FinePOS are those of its paraphrase.
void ExpectCandidatesHoldTheirParaphrases(const std::vector<EntryCandidate>& candidates)
{
    for (const auto& candidate : candidates) {
        EXPECT_EQ(candidate.locator, candidate.paraphrase.GetLocator());
        EXPECT_TRUE(candidate.finePOS.IsSame(candidate.paraphrase.GetFinePOS()))
            << candidate.finePOS.GetEntry().GetHeadword() << " " << candidate.finePOS.GetSourcePOS();
    }
}

TEST(EntryFeatureTable, HoldsTheGivenRows)
{
    const auto table = EntryFeatureTable();
    // A fatal assertion, because the fixed indexes up to 149 below would read outside a shorter
    // table.
    ASSERT_EQ(table.size(), 150u);
    EXPECT_STREQ(table[0].name, "sb.");
    EXPECT_STREQ(table[87].name, "N_S");
    EXPECT_STREQ(table[149].name, "INITIALSEQUENCE");
    // A set drops duplicates, so a final size of 150 proves that no two rows share a name.
    std::set<std::string> names;
    for (const auto& row : table) {
        names.insert(row.name);
        EXPECT_EQ(row.flagA, 0) << row.name;
        const char* category = BuiltInGrammarTables().CategoryName(row.sourcePOS);
        // Null has to stop the test here, before the next line compares the category as a C
        // string.
        ASSERT_NE(category, nullptr) << row.name;
        EXPECT_STRNE(category, "") << row.name << " names source part of speech " << row.sourcePOS;
    }
    EXPECT_EQ(names.size(), 150u);
}

// The outputs start at values the row does not hold (-1, -1 and 0), so a look-up that reported
// success without writing them would be noticed.
TEST(EntryFeatureTable, FeatureRowByName)
{
    int category = -1;
    SourceSubPOS texts;
    int pattern = -1;
    SHORT weight = 0;
    EXPECT_TRUE(FeatureRowByName("PP_SETPOS", &category, &texts, &pattern, &weight));
    EXPECT_EQ(category, 30);
    EXPECT_EQ(texts.Text(0), "xyzzy");
    EXPECT_EQ(texts.Text(1), "01101___");
    EXPECT_EQ(pattern, 49);
    EXPECT_EQ(weight, -3480);
    // The output pointers may be left out when only the existence of a row matters.
    EXPECT_TRUE(FeatureRowByName("N_S"));

    // Set back to -1 to show that a failed look-up leaves the caller's variable alone. The first
    // name differs from a real one only in case, so names match case-sensitively.
    category = -1;
    EXPECT_FALSE(FeatureRowByName("pp_setpos", &category, &texts, &pattern, &weight));
    EXPECT_FALSE(FeatureRowByName("NO_SUCH_ROW", &category));
    EXPECT_EQ(category, -1);
}

// GoogleTest builds a new fixture object for each TEST_F, so every test starts with its own
// temporary dictionary.
class EntryFeaturesTest : public ::testing::Test {
protected:
    // Repeated calls with one word share the entry, since FindEntryItemByName returns the existing
    // one, but each adds a FinePOS and paraphrase of its own. That is why the loops below can use
    // "word" for every case without one row's values showing up in the next.
    Paraphrase_EX NewParaphrase(const char* word)
    {
        return FindEntryItemByName(dictionary_, word).AddFinePOS().AddParaphrase();
    }

    Dictionary_EX dictionary_ = Dictionary_EX::NewTemporaryDictionary();
};

TEST_F(EntryFeaturesTest, ApplyingARowFillsTheFinePOSAndParaphrase)
{
    // Covers rows whose translation gains a suffix and rows where it stays as given. The
    // surface-form marker is spelled out here rather than taken from kUseSurfaceForm, so a change
    // of the constant's text shows up as a failure.
    const struct {
        const char* row;
        int category;
        SHORT weight;
        const char* translation;
        int pattern;
    } cases[] = {
        {"sb.", 22, -1152, "zxqUSE_SURFACE_FORM", 134},
        {"intr.", 51, -1152, "zxqUSE_SURFACE_FORM su-", 194},
        {"adv.", 5, -1152, "zxqUSE_SURFACE_FORM ni", 49},
        {"PN_SING", 22, -407, "zxqUSE_SURFACE_FORM", 134},
        {"VI01_S", 51, -5120, "zxqUSE_SURFACE_FORM su-", 194},
        {"ADV_GENERIC", 5, -8192, "zxqUSE_SURFACE_FORM ni", 49},
        {"N_SETPOS", 22, -716, "zxqUSE_SURFACE_FORM", 134},
    };
    for (const auto& c : cases) {
        const Paraphrase_EX paraphrase = NewParaphrase("word");
        const FinePOS_EX finePOS = paraphrase.GetFinePOS();
        ApplyFeatureRowByName(finePOS, paraphrase, "word", kUseSurfaceForm, c.row);
        EXPECT_EQ(finePOS.GetSourcePOS(), c.category) << c.row;
        EXPECT_EQ(finePOS.GetFinePOSWeight(), c.weight) << c.row;
        EXPECT_EQ(finePOS.GetSourceSubPOS().Text(0), RowText(c.row)) << c.row;
        EXPECT_EQ(paraphrase.GetTranslation(), c.translation) << c.row;
        EXPECT_EQ(paraphrase.GetTranslationInflectionPattern(), c.pattern) << c.row;
        EXPECT_FALSE(finePOS.GetFinePOSFlagA());
    }
}

TEST_F(EntryFeaturesTest, ARowsSuffixFollowsTheTranslationAfterABlankAndTrailingBlanksGo)
{
    // A suffix is joined with one blank of its own and nothing is trimmed before it: "text" plus
    // two blanks on "intr." ends up with three blanks before "su-", and an empty translation
    // becomes " su-". On "sb.", which has no suffix, trailing blanks and tabs are removed, so a
    // translation of blanks alone becomes empty.
    const struct {
        const char* translation;
        const char* row;
        const char* joined;
    } cases[] = {
        {"text", "sb.", "text"},         {"text \t ", "sb.", "text"},   {"", "sb.", ""},
        {"  ", "sb.", ""},               {"text", "intr.", "text su-"}, {"text  ", "intr.", "text   su-"},
        {"", "intr.", " su-"},           {"a b", "adv.", "a b ni"},
        // The surface form, and texts that only begin with it, on rows with and without a suffix.
        {"zxqUSE_SURFACE_FORM", "intr.", "zxqUSE_SURFACE_FORM su-"},
        {"zxqUSE_SURFACE_FORM", "sb.", "zxqUSE_SURFACE_FORM"},
        {"zxqUSE_SURFACE_FORM ", "intr.", "zxqUSE_SURFACE_FORM  su-"},
        {"zxqUSE_SURFACE_FORM ", "sb.", "zxqUSE_SURFACE_FORM"},
        {"zxqUSE_SURFACE_FORMS", "adv.", "zxqUSE_SURFACE_FORMS ni"},
    };
    for (const auto& c : cases) {
        const Paraphrase_EX paraphrase = NewParaphrase("word");
        ApplyFeatureRowByName(paraphrase.GetFinePOS(), paraphrase, "word", c.translation, c.row);
        EXPECT_EQ(paraphrase.GetTranslation(), c.joined) << c.translation << c.row;
    }
}

TEST_F(EntryFeaturesTest, AFirstTextHashIsTheWord)
{
    // With PREPADJ the word itself lands in text 0, while text 1 arrives as the row has it.
    const Paraphrase_EX adjectival = NewParaphrase("about");
    ApplyFeatureRowByName(adjectival.GetFinePOS(), adjectival, "about", "", "PREPADJ");
    const SourceSubPOS texts = adjectival.GetFinePOS().GetSourceSubPOS();
    EXPECT_EQ(texts.Text(0), "about");
    EXPECT_EQ(texts.Text(1), "01110__________");

    // A hash in any later text is left alone: INTR_PREP_INF has its "#" in text 1, and it must
    // come through as a plain "#", not as "look".
    const Paraphrase_EX verb = NewParaphrase("look");
    ApplyFeatureRowByName(verb.GetFinePOS(), verb, "look", "", "INTR_PREP_INF");
    EXPECT_EQ(verb.GetFinePOS().GetSourceSubPOS().Text(0), "P1I0__0000______________");
    EXPECT_EQ(verb.GetFinePOS().GetSourceSubPOS().Text(1), "#");

    // Text 0 holds at most 100 bytes of the word, so 130 letters are cut to the first 100 without
    // an error.
    const std::string longWord(130, 'w');
    const Paraphrase_EX longOne = NewParaphrase("x");
    ApplyFeatureRowByName(longOne.GetFinePOS(), longOne, longWord, "", "PREPADV");
    EXPECT_EQ(longOne.GetFinePOS().GetSourceSubPOS().Text(0), std::string(100, 'w'));
    // The row applied again for a shorter word keeps nothing of the longer one.
    const Paraphrase_EX shortOne = NewParaphrase("up");
    ApplyFeatureRowByName(shortOne.GetFinePOS(), shortOne, "up", "", "PREPADV");
    EXPECT_EQ(shortOne.GetFinePOS().GetSourceSubPOS().Text(0), "up");
    // Comparing the whole value, not just text 0, also shows that the second and third texts are
    // the row's own.
    const EntryFeatureRow& row = *FindFeatureRow("PREPADV");
    EXPECT_EQ(shortOne.GetFinePOS().GetSourceSubPOS(), SourceSubPOS::From("up", row.subPOS[1], row.subPOS[2]));
}

TEST_F(EntryFeaturesTest, NounsGetTheSlotsOfTheirCase)
{
    // The case of the first letter picks the slots, not the row: the same row N_S gives "Paris"
    // the built-in proper noun slots, and "tables" slots with flags 3 and no code.
    const Paraphrase_EX proper = NewParaphrase("Paris");
    ApplyFeatureRowByName(proper.GetFinePOS(), proper, "Paris", kUseSurfaceForm, "N_S");
    EXPECT_EQ(proper.GetSemanticSlots()[0].codes, ProperNounSemanticSlots()[0].codes);
    const Paraphrase_EX common = NewParaphrase("tables");
    ApplyFeatureRowByName(common.GetFinePOS(), common, "tables", kUseSurfaceForm, "N_S");
    EXPECT_EQ(common.GetSemanticSlots()[0].codes[0], 0);
    EXPECT_EQ(common.GetSemanticSlots()[0].SlotFlags(), 3);
    // A capital alone is not enough. "Runs" gets a verb row, category 51, and its first slot keeps
    // flags 0.
    const Paraphrase_EX verb = NewParaphrase("Runs");
    ApplyFeatureRowByName(verb.GetFinePOS(), verb, "Runs", kUseSurfaceForm, "VI01_S");
    EXPECT_EQ(verb.GetSemanticSlots()[0].SlotFlags(), 0);
}

TEST_F(EntryFeaturesTest, AnUnknownRowChangesNothing)
{
    // The FinePOS and paraphrase are freshly added, so 0 and the empty translation are their
    // initial values. Even the translation passed in must not be stored when the row is unknown.
    const Paraphrase_EX paraphrase = NewParaphrase("word");
    ApplyFeatureRowByName(paraphrase.GetFinePOS(), paraphrase, "word", "text", "NO_SUCH_ROW");
    EXPECT_EQ(paraphrase.GetFinePOS().GetSourcePOS(), 0);
    EXPECT_EQ(paraphrase.GetTranslation(), "");
}

TEST_F(EntryFeaturesTest, FindEntryItemByNameKeepsOneEntryPerSpelling)
{
    // The look-up creates an entry when none has the spelling, and otherwise returns the one
    // there. Spelling includes case, so "Apple" and "apple" are two entries, and adding the second
    // must not disturb the first.
    const Entry_EX first = FindEntryItemByName(dictionary_, "Apple");
    EXPECT_TRUE(FindEntryItemByName(dictionary_, "Apple").IsSameEntry(first));
    const Entry_EX lower = FindEntryItemByName(dictionary_, "apple");
    EXPECT_FALSE(lower.IsSameEntry(first));
    EXPECT_TRUE(FindEntryItemByName(dictionary_, "apple").IsSameEntry(lower));
}

TEST(EntryFeatureRows, EveryNameFindsTheFirstRowOfThatName)
{
    // A plain front-to-back search serves as the reference. Pointers are compared, not contents,
    // so FindFeatureRow must return the row inside the table rather than a copy or a later row
    // with the same name.
    const auto table = EntryFeatureTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::string_view name = table[i].name;
        const auto first = std::find_if(table.begin(), table.end(), [&](const auto& row) { return name == row.name; });
        EXPECT_EQ(FindFeatureRow(name), &*first) << name;
    }
    // Near misses of "intr.": no text at all, the name without its period, and the name in
    // capitals. There is no prefix or case-insensitive matching.
    EXPECT_EQ(FindFeatureRow(""), nullptr);
    EXPECT_EQ(FindFeatureRow("intr"), nullptr);
    EXPECT_EQ(FindFeatureRow("INTR."), nullptr);
}

TEST(UsedFeatureRows, MarksEveryRowOfTheTableAndNoneBeyond)
{
    const auto table = EntryFeatureTable();
    // Rows past the limit of the bit set make MarkUsed throw, so the table has to fit before the
    // loop may mark each of its rows.
    ASSERT_LE(table.size(), UsedFeatureRows::kMostRows);
    UsedFeatureRows used;
    // Marked from the last row down, each twice: the marks of rows in every word of the
    // bit set and a list as long as the table.
    for (std::size_t row = table.size(); row-- > 0;) {
        // IsUsed speaks of exactly this row, so it is still false even if an equivalent row
        // further down was marked earlier. HasEquivalent below asks about the row's content
        // instead.
        EXPECT_FALSE(used.IsUsed(row)) << table[row].name;
        used.MarkUsed(row);
        used.MarkUsed(row);
        EXPECT_TRUE(used.IsUsed(row)) << table[row].name;
        EXPECT_TRUE(used.HasEquivalent(table[row])) << table[row].name;
        // Guards the unsigned subtraction: at row 0, row - 1 would wrap to a huge index and IsUsed
        // would throw.
        if (row > 0) {
            EXPECT_FALSE(used.IsUsed(row - 1)) << table[row - 1].name;
        }
    }
    for (std::size_t row = 0; row < table.size(); ++row)
        EXPECT_TRUE(used.IsUsed(row)) << table[row].name;
    // The first index past the table is refused already, as are the limit itself and 1048576, a
    // value far beyond it. Reading and marking are both bounds-checked.
    for (const std::size_t outside : {table.size(), UsedFeatureRows::kMostRows, std::size_t{1} << 20}) {
        EXPECT_THROW(used.IsUsed(outside), std::out_of_range) << outside;
        EXPECT_THROW(used.MarkUsed(outside), std::out_of_range) << outside;
    }
}

TEST_F(EntryFeaturesTest, CandidatesSkipUsedAndEquivalentRows)
{
    // One record is shared by all the calls, so their order matters. The first "intr." succeeds
    // and marks its row, which is why the second fails. "trans." still succeeds because its row
    // differs, and an unknown name gives no candidate rather than an exception.
    UsedFeatureRows used;
    EXPECT_TRUE(CreateFeatureCandidate("go", kUseSurfaceForm, "intr.", dictionary_, used).has_value());
    EXPECT_FALSE(CreateFeatureCandidate("go", kUseSurfaceForm, "intr.", dictionary_, used).has_value());
    // UD_INTR has the part of speech, pattern and texts of intr.
    EXPECT_FALSE(CreateFeatureCandidate("go", kUseSurfaceForm, "UD_INTR", dictionary_, used).has_value());
    EXPECT_TRUE(CreateFeatureCandidate("go", kUseSurfaceForm, "trans.", dictionary_, used).has_value());
    EXPECT_FALSE(CreateFeatureCandidate("go", kUseSurfaceForm, "NO_SUCH_ROW", dictionary_, used).has_value());

    // The counter-check: with an empty record the same UD_INTR succeeds, so its refusal above came
    // from the equivalent row and not from the name.
    UsedFeatureRows fresh;
    auto candidate = CreateFeatureCandidate("go", kUseSurfaceForm, "UD_INTR", dictionary_, fresh);
    ASSERT_TRUE(candidate.has_value());
    EXPECT_EQ(candidate->locator, candidate->paraphrase.GetLocator());
}

TEST_F(EntryFeaturesTest, GuessesFromTheEndingThenTheCapital)
{
    std::vector<EntryCandidate> candidates;
    GuessEntriesForWord(candidates, "Tables", false, dictionary_);
    // The ending "s" yields five guesses under the lower-cased word, then the capital adds a
    // proper noun under the spelling as given. The last one takes the plural row PN_PL, whereas
    // "Zork" in a later test gets PN_SING.
    EXPECT_EQ(Headwords(candidates), (std::vector<std::string>{"tables", "tables", "tables", "tables", "tables", "Tables"}));
    EXPECT_EQ(Categories(candidates), (std::vector<int>{22, 51, 54, 3, 5, 22}));
    EXPECT_EQ(SubPOS(candidates).back(), RowText("PN_PL"));
    // The marker is 19 characters long. Only that much is compared, since rows such as those for
    // verbs and adverbs append a suffix.
    for (const auto& candidate : candidates)
        EXPECT_EQ(candidate.paraphrase.GetTranslation().substr(0, 19), kUseSurfaceForm);
    ExpectCandidatesHoldTheirParaphrases(candidates);
}

TEST_F(EntryFeaturesTest, TheFirstMatchingEndingDecides)
{
    // Rows are listed in the order the guesser must use them. A word that matches an ending gets
    // that group alone, so "walked" does not collect the generic rows as well; "zork" matches none
    // and falls back to them. All four words are lower case, which keeps the proper noun guess out
    // of the lists.
    const struct {
        const char* word;
        std::vector<const char*> rows;
    } cases[] = {
        {"walking", {"N_ING", "VI01_ING_1", "VT01_ING_1", "VI01_ING_2", "VT01_ING_2", "ADJ_ING", "ADV_ING"}},
        {"walked", {"N_ED", "VI01_ED_1", "VT01_ED_1", "VI01_ED_2", "VT01_ED_2", "ADJ_ED", "ADV_ED"}},
        {"quickly", {"N_LY", "VI01_LY", "VT01_LY", "ADJ_LY", "ADV_LY"}},
        {"zork", {"N_GENERIC", "VI01_GENERIC", "VT01_GENERIC", "ADJ_GENERIC", "ADV_GENERIC"}},
    };
    for (const auto& [word, rows] : cases) {
        std::vector<EntryCandidate> candidates;
        GuessEntriesForWord(candidates, word, false, dictionary_);
        std::vector<std::string> texts;
        std::vector<int> categories;
        for (const char* row : rows) {
            texts.push_back(RowText(row));
            categories.push_back(FindFeatureRow(row)->sourcePOS);
        }
        // Texts and categories are compared together because two rows may share one of them. The
        // expected side comes from the table, so an edit to a row does not break this test while a
        // different choice of rows does.
        EXPECT_EQ(SubPOS(candidates), texts) << word;
        EXPECT_EQ(Categories(candidates), categories) << word;
    }
}

TEST_F(EntryFeaturesTest, SkippingTheSuffixGuessLeavesTheProperNoun)
{
    std::vector<EntryCandidate> candidates;
    // The flag turns off the guesses by ending but not the proper noun, which depends on the
    // capital alone. A lower-case word therefore ends up with no candidate at all.
    GuessEntriesForWord(candidates, "Zork", true, dictionary_);
    EXPECT_EQ(Headwords(candidates), (std::vector<std::string>{"Zork"}));
    EXPECT_EQ(SubPOS(candidates), (std::vector<std::string>{RowText("PN_SING")}));
    candidates.clear();
    GuessEntriesForWord(candidates, "zork", true, dictionary_);
    EXPECT_TRUE(candidates.empty());
    // The list was just shown to be empty, so all five candidates come from the empty word, as
    // many as a word without a known ending gets.
    GuessEntriesForWord(candidates, "", false, dictionary_);
    EXPECT_EQ(candidates.size(), 5u);
}

TEST_F(EntryFeaturesTest, WordsLongerThanALookUpStillGetCandidates)
{
    std::vector<EntryCandidate> candidates;
    // The headword must keep all 300 letters, unlike text 0 of a sub-POS, which is cut at 100
    // bytes.
    const std::string longWord(300, 'q');
    GuessEntriesForWord(candidates, longWord, false, dictionary_);
    EXPECT_EQ(candidates.size(), 5u);
    EXPECT_EQ(Headwords(candidates).front(), longWord);
}

// Word-shape rules that stand in for the front end's: a rule that makes no entry, then a
// direct rule for names beginning "Mc" and one for names ending "ski" with slots of their own.
class FakeRule : public WordShapeRule {
public:
    // The slots text is kept as a pointer, not copied, so it has to outlive the rule; the literals
    // passed below do. Null means the rule has no slots of its own.
    FakeRule(bool makesEntry, int category, const char* slots) : makesEntry_(makesEntry), category_(category), slots_(slots) {}
    bool MakesEntry() const override { return makesEntry_; }
    int SourcePOS() const override { return category_; }
    bool FlagA() const override { return true; }
    // Text 1 returns the word, which lets a test see that the word being guessed is what reaches
    // the rule. Indexes above 1 give an empty text.
    std::string SubPOSText(int index, std::string_view word) const override
    {
        return index == 0 ? "SSSC1112120100_" : index == 1 ? std::string(word) : "";
    }
    SHORT Weight() const override { return 10856; }
    std::string Translation(std::string_view, std::string_view word, std::string_view) const override
    {
        return "<{" + std::string(word) + "}>";
    }
    std::string Note(std::string_view) const override { return "note"; }
    int InflectionPattern() const override { return 134; }
    // The parameter type needs its enja:: prefix because inside this class the bare name means the
    // method. False tells the caller to choose the slots itself; true means slot 0 was filled from
    // the text. The category text is recorded before that choice, so it is available either way.
    bool SemanticSlots(enja::SemanticSlots& slots, std::string_view categoryText) const override
    {
        lastCategory = categoryText;
        if (!slots_)
            return false;
        FeatureSets sets;
        FeatureSetsFromText(sets, slots_);
        slots[0] = sets[0];
        return true;
    }
    // Mutable because the const method above writes it.
    mutable std::string lastCategory;

private:
    bool makesEntry_;
    int category_;
    const char* slots_;
};

class FakeRules : public WordShapeRules {
public:
    // The position is the caller's cursor and moves on before a rule is tested, so the next call
    // resumes behind the rule just returned. For "McIntosh" the first call returns skipped and
    // leaves 1, the second returns mc and leaves 2. Null means no further rule fits.
    const WordShapeRule* NextWordShapeRule(int& position, std::string_view word) const override
    {
        while (position < 3) {
            const int rule = position++;
            if (rule == 0 && word.size() > 2)
                return &skipped;
            if (rule == 1 && word.substr(0, 2) == "Mc")
                return &mc;
            // The length test keeps the substr offset from wrapping on short words, and it also
            // excludes "ski" itself.
            if (rule == 2 && word.size() > 3 && word.substr(word.size() - 3) == "ski")
                return &ski;
        }
        return nullptr;
    }
    FakeRule skipped{false, 22, nullptr};
    FakeRule mc{true, 22, nullptr};
    FakeRule ski{true, 22, "N place"};
};

class WordShapeStep : public EntryFeaturesTest {
protected:
    // The rules are installed for the whole process, so the destructor must take them out again.
    // Its body runs before rules_ is destroyed, which means the installed pointer never refers to
    // a dead object.
    WordShapeStep() { InstallWordShapeRules(&rules_); }
    ~WordShapeStep() override { InstallWordShapeRules(nullptr); }
    FakeRules rules_;
};

TEST_F(WordShapeStep, ARuleThatFitsMakesTheEntryInsteadOfTheSuffixGuesses)
{
    std::vector<EntryCandidate> candidates;
    GuessEntriesForWord(candidates, "McIntosh", false, dictionary_);
    // Two rather than six: skipped fits first but makes no entry, so the search goes on to mc, and
    // its entry replaces the five guesses by ending. The proper noun is added regardless.
    ASSERT_EQ(candidates.size(), 2u); // the rule's, then the proper noun
    const Paraphrase_EX paraphrase = candidates[0].paraphrase;
    const FinePOS_EX finePOS = paraphrase.GetFinePOS();
    EXPECT_EQ(finePOS.GetEntry().GetHeadword(), "McIntosh");
    EXPECT_EQ(finePOS.GetSourcePOS(), 22);
    EXPECT_TRUE(finePOS.GetFinePOSFlagA());
    EXPECT_EQ(finePOS.GetFinePOSWeight(), 10856);
    EXPECT_EQ(finePOS.GetSourceSubPOS().Text(1), "McIntosh");
    EXPECT_EQ(paraphrase.GetTranslation(), "<{McIntosh}>");
    EXPECT_EQ(paraphrase.GetParaphraseNote(), "note");
    EXPECT_EQ(paraphrase.GetTranslationInflectionPattern(), 134);
    // The mc rule has no slots text and returns false, so the capital decides and the built-in
    // proper noun slots are used. The category text it was handed is "N", the name of category 22.
    EXPECT_EQ(paraphrase.GetSemanticSlots()[0].codes, ProperNounSemanticSlots()[0].codes);
    EXPECT_EQ(rules_.mc.lastCategory, "N");
    EXPECT_EQ(SubPOS(candidates)[1], RowText("PN_SING"));
    ExpectCandidatesHoldTheirParaphrases(candidates);
}

TEST_F(WordShapeStep, RuleSlotsWinAndLowerCaseWordsGetClearedSlots)
{
    std::vector<EntryCandidate> candidates;
    // Here the rule's own "N place" has to win over the proper noun slots that the capital would
    // otherwise bring.
    GuessEntriesForWord(candidates, "Kowalski", false, dictionary_);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].paraphrase.GetSemanticSlots()[0].codes[0], 325); // place

    candidates.clear();
    GuessEntriesForWord(candidates, "mcguffin", false, dictionary_);
    EXPECT_EQ(candidates.size(), 5u); // "Mc" is case-sensitive in this rule: the suffix guesses
    candidates.clear();
    GuessEntriesForWord(candidates, "zowski", false, dictionary_);
    // Just the rule's entry: it displaces the guesses by ending, and without a capital no proper
    // noun follows.
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0].paraphrase.GetSemanticSlots()[0].SlotFlags(), 3);
}

TEST(EndsWithA, AOneByteSuffixStartsOnACharacterBoundary)
{
    // The second byte of this character equals an ASCII backslash, so a plain byte comparison
    // would wrongly find a backslash at its end.
    const std::string hyo = test::Sjis(u8"表"); // 95 5C
    EXPECT_TRUE(EndsWithA("tables", "s"));
    EXPECT_FALSE(EndsWithA(hyo, "\\"));
    EXPECT_TRUE(EndsWithA("a" + hyo, hyo));
    EXPECT_TRUE(EndsWithA(hyo + "\\", "\\"));
    EXPECT_FALSE(EndsWithA("s", "ss"));
    EXPECT_TRUE(EndsWithA("walking", "ing"));
    EXPECT_TRUE(EndsWithA("", ""));
    // ぁ is 82 9F: its second byte is also a lead byte, so what follows it starts a character.
    const std::string small = test::Sjis(u8"ぁ");
    EXPECT_TRUE(EndsWithA(small + "s", "s"));
    EXPECT_TRUE(EndsWithA("a" + small + "s", "s"));
    // Looking back one byte cannot settle where a character starts; the run of lead bytes before
    // the position does. In 82 9F 73 two lead bytes precede "s" and pair up, so "s" stands alone.
    // In 82 9F 95 5C three precede 5C, so it is the second half of a character and no backslash.
    EXPECT_FALSE(EndsWithA(small, "\x9F"));
    EXPECT_FALSE(EndsWithA("s" + small, "\x9F"));
    EXPECT_TRUE(EndsWithA(small + hyo, hyo));
    EXPECT_FALSE(EndsWithA(small + hyo, "\\"));
}

} // namespace
