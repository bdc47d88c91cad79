/*
 * Checks how feature sets are scored, unified and merged, and how selection programs apply these
 * operations to the sets of two children. The fixture replaces the semantic part of the grammar
 * tables with a hierarchy of nine categories, which makes the expected scores computable by hand.
 * Most tests build sets with Set, Entity or Restriction and pass them to a SelectionEvaluator or a
 * free function. The tests of programs also write instruction words into a pool, install the
 * tables again and read the totals from Selres and Dist. The installed tables are shared by the
 * whole process, so the fixture puts the built-in ones back when it is destroyed.
 */
#include "engine/enja/core/parse/SelectionEvaluator.h"
#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/core/transfer/PatternConditions.h"
#include "engine/enja/front/test/RewriteTestSupport.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"

#include "engine/enja/core/test/SemanticTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace enja {
namespace {

SHORT Code(const char* name) { return test::SemanticCode(name); }

struct Category {
    const char* name;
    // Higher means narrower. The expected scores are computed from this number, so changing one
    // here changes the figures in the tests below.
    SHORT specificity;
    std::vector<const char*> under; // the categories it falls under
    bool human = false;
};

// all 0, entity 1, any 10, nonhuman 10, animate 20, animal 40, place 40, dospeak 60 and
// human 90 (associated with dospeak), each falling under its more general categories.
const std::vector<Category> kHierarchy = {
    {"all", 0, {}},
    {"entity", 1, {"all"}},
    {"any", 10, {"all"}},
    {"nonhuman", 10, {"all", "entity"}},
    {"animate", 20, {"all", "entity"}},
    {"animal", 40, {"all", "entity", "animate", "nonhuman"}},
    {"place", 40, {"all", "entity", "nonhuman"}},
    {"dospeak", 60, {"all"}},
    {"human", 90, {"all", "entity", "animate"}, true},
};

class SelectionRestrictions : public ::testing::Test {
protected:
    // One record for each category code, so that a code can index the table directly. Codes
    // outside the hierarchy keep a default record, which the case "no common category" relies on.
    SelectionRestrictions() : records_(kSemanticCategoryCount)
    {
        // Gathered in a pass of its own, so the relations below can use the specificity of a
        // category wherever it stands in the list.
        std::map<std::string, SHORT> specificity;
        for (const Category& c : kHierarchy)
            specificity[c.name] = c.specificity;
        for (const Category& c : kHierarchy) {
            // Each category is related to itself first; without this, "human" compared with
            // "human" would meet only at the more general "animate".
            std::vector<SemanticRelation> relations = {{Code(c.name), 0, float(c.specificity)}};
            for (const char* under : c.under)
                relations.push_back({Code(under), 0, float(specificity[under])});
            // An association is marked by 1 where falling under a category has 0, and its value
            // 59.4 lies just below the 60 of "dospeak" itself.
            if (std::string(c.name) == "human")
                relations.push_back({Code("dospeak"), 1, 59.4f});
            // Relations are stored in the order of their codes. The codes come from the name
            // tables, so the order of the hierarchy above does not provide this.
            std::sort(relations.begin(), relations.end(),
                      [](const SemanticRelation& a, const SemanticRelation& b) { return a.relatedCode < b.relatedCode; });
            SemanticCategoryRecord& record = records_[static_cast<std::size_t>(Code(c.name))];
            // These indices are taken before the lists grow, so they point at what is appended
            // just below. "all" gets number 0 and relation 0 with count 1, "entity" number 1 and
            // relations 1 to 2, and "any" number 2 starting at relation 3.
            record.number = static_cast<WORD>(specificities_.size());
            record.firstRelation = static_cast<WORD>(relations_.size());
            record.relationCount = static_cast<WORD>(relations.size());
            record.flags = c.human ? kHumanCategoryFlag : 0;
            relations_.insert(relations_.end(), relations.begin(), relations.end());
            specificities_.push_back({c.specificity, {}});
        }
        // Assigned after the loop, when the lists have their final contents; the vectors may move
        // their elements while they grow.
        set_.semanticRecords = records_;
        set_.semanticRelations = relations_;
        set_.specificities = specificities_;
        InstallGrammarTables(set_);
    }
    // Later tests in the same process would otherwise go on with the small hierarchy.
    ~SelectionRestrictions() override { InstallGrammarTables(BuiltInGrammarTables()); }

    static FeatureSet Set(BYTE flags, std::vector<const char*> codes, const char* name1 = "", const char* name2 = "")
    {
        FeatureSet set;
        set.SetSlotFlags(flags);
        // Fills the slots from the front without a bound check, so callers must not pass more
        // codes than a set has slots.
        for (std::size_t i = 0; i < codes.size(); ++i)
            set.codes[i] = Code(codes[i]);
        FeatureSet::SetName(set.firstName, name1);
        FeatureSet::SetName(set.secondName, name2);
        return set;
    }
    static FeatureSet Entity(std::vector<const char*> codes, const char* name1 = "")
    {
        return Set(kEntitySet | 0x01, codes, name1);
    }
    static FeatureSet Restriction(std::vector<const char*> codes, const char* name1 = "")
    {
        return Set(kRestrictionSet, codes, name1);
    }

    std::vector<SemanticCategoryRecord> records_;
    std::vector<SemanticRelation> relations_;
    std::vector<SpecificityRecord> specificities_;
    GrammarTableSet set_;
};

TEST_F(SelectionRestrictions, AnArgumentScoresByTheClosestCategoryItSharesWithTheRestriction)
{
    struct Case {
        const char* name;
        FeatureSet argument;
        FeatureSet restriction;
        float expected;
    };
    // Sharing the restriction's own category earns 0.005 for each point of specificity: 90 * 0.005
    // = 0.45. Meeting at a more general one costs 0.035 for each point lost: "animate" for "human"
    // gives (90 - 20) * -0.035 = -2.45. Equal plain names add 1.5; a name starting with "!" in the
    // restriction adds 7 when matched and takes 40 when not. Without a slot flag on the argument
    // only the names count.
    const std::vector<Case> cases = {
        {"human for human", Entity({"human"}), Restriction({"human"}), 0.45f},
        {"animate for human", Entity({"animate"}), Restriction({"human"}), -2.45f},
        {"nonhuman for place is lifted", Entity({"nonhuman"}), Restriction({"place"}), 0.0f},
        {"nonhuman for human stays", Entity({"nonhuman"}), Restriction({"human"}), (90 - 1) * -0.035f},
        {"any is never penalised", Entity({"any"}), Restriction({"human"}), 0.0f},
        {"the best of several codes", Entity({"animate", "human"}), Restriction({"human"}), 0.45f},
        {"two entity sets", Entity({"human"}), Entity({"human"}), 0.0f},
        {"no common category", Entity({"xsynonym_increase"}), Restriction({"human"}), 0.0f},
        {"equal names add", Entity({"human"}, "dog"), Restriction({"human"}, "dog"), 1.5f + 0.45f},
        {"a matched anchored word", Entity({"human"}, "bank"), Restriction({"human"}, "!bank"), 7.0f + 0.45f},
        {"an unmatched anchored word", Entity({"human"}, "shore"), Restriction({"human"}, "!bank"), -40.0f + 0.45f},
        {"an untyped argument counts names only", Set(0, {"human"}, "dog"), Restriction({"human"}, "dog"), 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionEvaluator evaluator;
        EXPECT_NEAR(evaluator.RestrictionMatch(c.argument, c.restriction, false), c.expected, 1e-5);
        // The same score is expected with the arguments exchanged, so the restriction is
        // recognised by its flags and not by its position.
        EXPECT_NEAR(evaluator.RestrictionMatch(c.restriction, c.argument, false), c.expected, 1e-5);
    }
}

TEST_F(SelectionRestrictions, UnifyingKeepsTheCodesThatFallUnderTheOther)
{
    struct Case {
        const char* name;
        FeatureSet x, y;
        std::vector<SHORT> codes;
    };
    // The narrower category survives in either order, because "human" falls under "animate".
    // "human" and "place" share "entity", yet neither falls under the other, so nothing is left.
    // An empty set imposes nothing and gives way to the other.
    const std::vector<Case> cases = {
        {"human and animate", Entity({"human"}), Entity({"animate"}), {Code("human")}},
        {"animate and human", Entity({"animate"}), Entity({"human"}), {Code("human")}},
        {"human and place", Entity({"human"}), Entity({"place"}), {}},
        {"an empty set", FeatureSet{}, Entity({"place"}), {Code("place")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FeatureSet u = UnifySets(c.x, c.y);
        // Only the slots in use are compared; CodeCount() tells how many there are.
        EXPECT_EQ(std::vector<SHORT>(u.codes.begin(), u.codes.begin() + u.CodeCount()), c.codes);
        EXPECT_EQ(IsEmptySet(u), c.codes.empty());
    }
}

TEST_F(SelectionRestrictions, TheBestCommonCategoryFillsTheSharedSet)
{
    SelectionEvaluator evaluator;
    FeatureSet out;
    const float best = evaluator.BestCommonCategory(&out, Set(kRestrictionSet | kEntitySet, {"human"}, "pet"),
                                                    Set(kEntitySet, {"animal"}, "pet"), false, 0);
    EXPECT_NEAR(best, -2.45f, 1e-5);
    // "human" and "animal" meet at "all", "entity" and "animate"; the narrowest, with 20, is
    // chosen. The score follows from it: (90 - 20) * -0.035 = -2.45.
    EXPECT_EQ(out.codes[0], Code("animate"));
    EXPECT_EQ(out.codes[1], 0);
    // The flags are those common to both sets: the left one has both kinds, the right one only
    // kEntitySet.
    EXPECT_EQ(out.SlotFlags(), kEntitySet);
    EXPECT_EQ(FeatureSet::NameText(out.firstName), "pet");

    FeatureSet dummy;
    // Both sets hold "human", but one name is the dummy and the second names differ, so the
    // comparison is given up with 0 and nothing is written to the output.
    EXPECT_EQ(evaluator.BestCommonCategory(&dummy, Set(0, {"human"}, "xdummy", "a"), Set(0, {"human"}, "x", "b"),
                                           false, 0),
              0.0f);
    EXPECT_TRUE(IsEmptySet(dummy));
}

TEST_F(SelectionRestrictions, AFullSetTakesNoMoreCodes)
{
    FeatureSet set;
    // The result is the slot that holds the code. Adding a code already present gives its existing
    // slot, as the second call with 5 shows.
    EXPECT_EQ(AddCategoryCode(5, set), 0);
    EXPECT_EQ(AddCategoryCode(7, set), 1);
    EXPECT_EQ(AddCategoryCode(5, set), 0);
    // Eight more codes, 10 to 17, fill slots 2 to 9, so the set now holds ten.
    for (SHORT code = 10; code < 18; ++code)
        AddCategoryCode(code, set);
    const FeatureSet full = set;
    // A new code is refused without disturbing the set, while a code already held is still found
    // in a full one: 17 is in slot 9.
    EXPECT_EQ(AddCategoryCode(99, set), std::nullopt);
    EXPECT_EQ(set.codes, full.codes);
    EXPECT_EQ(AddCategoryCode(17, set), 9);
}

TEST_F(SelectionRestrictions, DummyNamesAndSharedFeatureCategories)
{
    // A mismatch needs the dummy name on one side, whichever it is. Two ordinary names that
    // differ, such as "x" and "y", do not count as one.
    EXPECT_TRUE(DummyNameMismatch(Set(0, {}, "xdummy", "a"), Set(0, {}, "x", "b")));
    EXPECT_FALSE(DummyNameMismatch(Set(0, {}, "xdummy", "a"), Set(0, {}, "x", "a")));
    EXPECT_TRUE(DummyNameMismatch(Set(0, {}, "x", ""), Set(0, {}, "xdummy", "")));
    EXPECT_FALSE(DummyNameMismatch(Set(0, {}, "x", ""), Set(0, {}, "y", "b")));
    // "human" is shared as well but adds nothing; the 2.5 comes from the two feature categories
    // together. The codes stand in different orders, so their slots do not matter.
    EXPECT_FLOAT_EQ(SharedFeatureBonus(Set(0, {"vsf_agent", "asf_color", "human"}),
                                       Set(0, {"human", "vsf_agent", "asf_color"})),
                    2.5f);
    EXPECT_FLOAT_EQ(SharedFeatureBonus(Set(0, {"vsf_agent"}), Set(0, {"human"})), 0.0f);
}

TEST_F(SelectionRestrictions, AttachmentWeighsCategoriesNamesAndAnchoredWords)
{
    struct Case {
        const char* name;
        FeatureSet left, right;
        float expected;
        SHORT outCode;
    };
    // Two entity sets weigh a shared category by 0.05 for each point, 90 * 0.05 = 4.5, and an
    // equal name adds 10. "animal" and "place" meet at "nonhuman" with 10: 10 * 0.005 = 0.05, and
    // the 30 points lost cost 30 * 0.035 = 1.05, counted three times, so the score is -3.1.
    const std::vector<Case> cases = {
        {"an empty left set copies the right", FeatureSet{}, Restriction({"human"}), 0.0f, Code("human")},
        {"two restrictions of one category", Restriction({"human"}), Restriction({"human"}), 0.45f, Code("human")},
        {"entity sets with the same name", Entity({"human"}, "dog"), Entity({"human"}, "dog"), 4.5f + 10, Code("human")},
        {"anchored words that differ", Restriction({"human"}, "!bank"), Restriction({"human"}, "!shore"), 0.45f - 40,
         Code("human")},
        {"anchored words that agree", Restriction({"human"}, "!bank"), Restriction({"human"}, "!bank"), 0.45f + 7,
         Code("human")},
        {"categories apart", Restriction({"animal"}), Restriction({"place"}), 0.05f + 3 * -1.05f, Code("nonhuman")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionEvaluator evaluator;
        FeatureSet out;
        EXPECT_NEAR(evaluator.AttachmentScore(out, c.left, c.right), c.expected, 1e-5);
        // The output set receives the category where the two sides met, so "categories apart"
        // yields "nonhuman" although neither side names it.
        EXPECT_EQ(out.codes[0], c.outCode);
    }
}

TEST_F(SelectionRestrictions, AnchoredWordsMergeUnlessTheirIdiomsDiffer)
{
    SelectionEvaluator evaluator;
    FeatureSet out;
    // The words agree and only one side has idiom categories, so there is nothing to contradict
    // and the merge earns 7.
    const auto merged = evaluator.IdiomMerge(out, Restriction({"idiom3", "idiom"}, "!bank"),
                                             Restriction({"human"}, "!bank"));
    EXPECT_TRUE(merged.merged);
    EXPECT_FLOAT_EQ(merged.value, 7.0f);
    // The smaller code comes first whatever order the input used, hence the minimum.
    EXPECT_EQ(out.codes[0], std::min(Code("idiom3"), Code("idiom")));
    EXPECT_EQ(FeatureSet::NameText(out.firstName), "!bank");

    // Here the words agree too, but the two idiom categories differ, which turns the 7 into a
    // penalty of 40.
    const auto clash = evaluator.IdiomMerge(out, Restriction({"idiom3"}, "!bank"), Restriction({"idiom5"}, "!bank"));
    EXPECT_FALSE(clash.merged);
    EXPECT_FLOAT_EQ(clash.value, -40.0f);
    // Without anchored words there is nothing to merge, even though the categories are equal.
    EXPECT_FALSE(evaluator.IdiomMerge(out, Restriction({"human"}), Restriction({"human"})).merged);
}

TEST_F(SelectionRestrictions, ASetHasTheCategoriesOfAText)
{
    // The leading "N" is not required as a category, since "N" alone is satisfied by "place"
    // below. Each category after it must cover the set: "human" falls under "animate" and "entity"
    // but not under "place".
    EXPECT_TRUE(SetHasCategoriesOfText(Entity({"human"}), "N animate entity"));
    EXPECT_FALSE(SetHasCategoriesOfText(Entity({"human"}), "N animate place"));
    EXPECT_TRUE(SetHasCategoriesOfText(Entity({"place"}), "N"));
}

TEST_F(SelectionRestrictions, ANodesSetByNumberHasTheCategoriesOfAText)
{
    ParseNode node;
    node.features[2] = Entity({"human"});
    EXPECT_TRUE(NodeSetHasCategoriesOfText(node, 2, "N animate entity"));
    EXPECT_FALSE(NodeSetHasCategoriesOfText(node, 2, "N animate place"));
    // Set 0 was left empty, and the numbers 4 and -1 after it must give false too instead of
    // reading some other set.
    EXPECT_FALSE(NodeSetHasCategoriesOfText(node, 0, "N animate entity"));
    EXPECT_FALSE(NodeSetHasCategoriesOfText(node, 4, "N animate entity"));
    EXPECT_FALSE(NodeSetHasCategoriesOfText(node, -1, "N animate entity"));
}

TEST_F(SelectionRestrictions, ALeafNamesItsEntitySetByTheLastWordOfItsHeadword)
{
    struct Case {
        const char* headword;
        BYTE flags;
        const char* name1;
        const char* name2;
        const char* expected1;
        const char* expected2;
    };
    // An entity set takes the last word of the headword as its first name, replacing "pet" as
    // well; the second name is cleared only if there was no first name before. The word is cut to
    // ten characters, so "neighbourhoods" becomes "neighbourh", and a leading "!" is not counted.
    // A restriction set keeps both names.
    const std::vector<Case> cases = {
        {"hot dog", kEntitySet | 0x01, "", "x", "dog", ""},
        {"hot dog", kEntitySet | 0x01, "pet", "x", "dog", "x"},
        {"a neighbourhoods", kEntitySet | 0x01, "", "", "neighbourh", ""},
        {"!neighbourhoods", kEntitySet | 0x01, "", "", "!neighbourh", ""},
        {"hot dog", kRestrictionSet, "pet", "x", "pet", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headword);
        // A new dictionary for each case, because several cases use the same headword.
        Dictionary_EX dictionary = test::DictionaryNumbered(1);
        const FinePOS_EX reading = test::AddSense(dictionary, c.headword, {test::kNoun, test::NounTexts(), 0, {"x"}});
        SemanticSlots slots{};
        slots[0] = Set(c.flags, {"human"}, c.name1, c.name2);
        reading.GetParaphrases().Current().SetSemanticSlots(slots);
        FeatureSets sets;
        AssignLeafSelectionSets(sets, reading);
        // Naming must leave the categories alone; the code stored in the slot arrives unchanged.
        EXPECT_EQ(sets[0].codes[0], Code("human"));
        EXPECT_EQ(FeatureSet::NameText(sets[0].firstName), c.expected1);
        EXPECT_EQ(FeatureSet::NameText(sets[0].secondName), c.expected2);
    }
}

WORD Instruction(int operation, int subKind, int destination, int source)
{
    // Packs four fields into 16 bits: operation from bit 12, subKind from bit 7, destination in
    // bits 5 and 6, source in bits 0 to 4. Instruction(2, 4, 1, 0) is 0x2000 + 0x200 + 0x20 =
    // 0x2220. Nothing is masked, so a destination above 3 or a source above 31 would spill into
    // the next field.
    return static_cast<WORD>(operation << 12 | subKind << 7 | destination << 5 | source);
}

TEST_F(SelectionRestrictions, ASelectionProgramComparesTheChildrenAndBuildsTheCandidatesSets)
{
    // Text indices count in units of four words, or eight bytes: 8 * 8 = 64.
    constexpr WORD kTextIndex = 8; // "N place" at byte 64 of the pool
    struct Case {
        const char* name;
        std::vector<WORD> program;
        int rule;
        float selres, dist;
        SHORT firstCode, secondCode; // of the candidate's first two sets
    };
    const SHORT dog = Code("dog");
    // "dog" as first code means that the candidate's first set was not overwritten. In the
    // percolation case the two words after Instruction(1, 1, 0, 0) are skipped with it, so the
    // word that would otherwise set categories from the text has no effect. The last four cases
    // leave everything at its start value: no rule, an empty record, a rule beyond the two
    // records, and a program without selection instructions.
    const std::vector<Case> cases = {
        {"restriction match", {Instruction(1, 4, 0, 0)}, 1, 0.45f, 0, dog, 0},
        {"attachment", {Instruction(1, 7, 0, 0)}, 1, 0, 4.5f, dog, 0},
        {"different sets", {Instruction(1, 10, 0, 0)}, 1, -40, 0, dog, 0},
        {"copy of the left child's set", {Instruction(2, 4, 1, 0)}, 1, 0, 0, dog, Code("human")},
        {"copy of the right child's set", {Instruction(3, 4, 0, 0)}, 1, 0, 0, Code("human"), 0},
        {"percolation words and their extra words are passed over",
         {Instruction(1, 1, 0, 0), Instruction(5, 12, 0, 0), kTextIndex, Instruction(2, 0, 0, 0),
          Instruction(1, 4, 0, 0)},
         1, 0.45f, 0, dog, 0},
        {"sets from a text", {Instruction(5, 12, 0, 0), kTextIndex}, 1, 0, 0, Code("place"), 0},
        {"a text index past the pool", {Instruction(5, 12, 0, 0), 9999}, 1, 0, 0, dog, 0},
        {"a non-agent verb", {Instruction(5, 13, 0, 0)}, 1, -1.5f, 0, dog, 0},
        {"place in the first set", {Instruction(5, 12, 0, 0), kTextIndex, Instruction(5, 11, 0, 0)}, 1, 0.001f, 0,
         Code("place"), 0},
        {"no rule", {Instruction(1, 4, 0, 0)}, 0xFFFF, 0, 0, dog, 0},
        {"the empty record 0", {Instruction(1, 4, 0, 0), Instruction(3, 4, 0, 0)}, 0, 0, 0, dog, 0},
        {"a rule past the table", {Instruction(1, 4, 0, 0), Instruction(3, 4, 0, 0)}, 2, 0, 0, dog, 0},
        {"a program of percolation words only", {Instruction(1, 1, 0, 0), 7, 7, Instruction(1, 3, 0, 0)}, 1, 0, 0,
         dog, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Four words are left free before the program and the rest gives it ample room: 44 words
        // in all, with the text in words 32 to 35, so an index of 9999 lies far outside.
        std::vector<WORD> pool(4 + 4 * 10, 0);
        std::copy(c.program.begin(), c.program.end(), pool.begin() + 4);
        const char text[] = "N place";
        std::memcpy(pool.data() + 4 * kTextIndex, text, sizeof(text));
        std::array<AnalysisRuleRecord, 2> rules{};
        // Program starts count in fours as well, so 1 means word 4, where the program was copied.
        // Record 0 keeps its length of 0.
        rules[1].programStart = 1;
        rules[1].programLength = static_cast<WORD>(c.program.size());
        set_.analysisRules = rules;
        set_.programPool = pool;
        // Installed again for each case, after the set has been given the new program and before
        // the evaluator runs.
        InstallGrammarTables(set_);

        const FeatureSets left = {Restriction({"human"})};
        const FeatureSets right = {Entity({"human"})};
        // "vsf_nonagent" is present for the case of the non-agent verb, which takes 1.5 from the
        // selection score.
        FeatureSets candidate = {Set(0, {"dog", "vsf_nonagent"})};
        SelectionEvaluator evaluator;
        evaluator.RunSelectionProgram(candidate, {&left, {}}, {&right, {}}, c.rule);
        EXPECT_NEAR(evaluator.Selres(), c.selres, 1e-5);
        EXPECT_NEAR(evaluator.Dist(), c.dist, 1e-5);
        EXPECT_EQ(candidate[0].codes[0], c.firstCode);
        EXPECT_EQ(candidate[1].codes[0], c.secondCode);
    }
}

TEST_F(SelectionRestrictions, AnAttachmentOfChildrenWhoseVectorsHoldTheSameAtomIsCloser)
{
    std::vector<WORD> pool(4 + 4, 0);
    pool[4] = Instruction(1, 9, 0, 0);
    std::array<AnalysisRuleRecord, 2> rules{};
    rules[1].programStart = 1;
    rules[1].programLength = 1;
    std::array<FeatureTypeRecord, kAtomFeatureType + 1> types{};
    // Says that one word follows the header word of an atom; the vectors built below have exactly
    // that length.
    types[kAtomFeatureType].wordCount = 1;
    set_.analysisRules = rules;
    set_.programPool = pool;
    set_.featureTypes = types;
    InstallGrammarTables(set_);

    FeatureVectorPool vectors;
    const auto atom = [&vectors](WORD code) {
        // The type goes into the top four bits of the header word, and the atom's own code follows
        // as the second word.
        const std::array<WORD, 2> words = {static_cast<WORD>(kAtomFeatureType << 12), code};
        return vectors.Store(FeatureVector(words));
    };
    const WORD seven = atom(7);
    // Stored by a separate call, so that the comparison below is about equal contents and not
    // about passing one offset twice.
    const WORD sevenAgain = atom(7);
    const WORD eight = atom(8);
    const auto dist = [&vectors](WORD leftOffset, WORD rightOffset) {
        const FeatureSets left = {Restriction({"human"})};
        const FeatureSets right = {Entity({"human"})};
        FeatureSets candidate = {Set(0, {"dog"})};
        SelectionEvaluator evaluator;
        evaluator.RunSelectionProgram(candidate, {&left, &vectors, leftOffset}, {&right, &vectors, rightOffset}, 1);
        return evaluator.Dist();
    };
    // The offset 0 stands for a child without a vector; this gives the score of the categories
    // alone, to which the others are compared.
    const float apart = dist(0, 0);
    EXPECT_GT(apart, 0.0f);
    // Equal atoms add exactly 5. Different atoms, or an atom on one side only, leave the score as
    // it was without vectors.
    EXPECT_NEAR(dist(seven, sevenAgain), apart + 5.0f, 1e-5);
    EXPECT_NEAR(dist(seven, eight), apart, 1e-5);
    EXPECT_NEAR(dist(seven, 0), apart, 1e-5);
    EXPECT_NEAR(dist(0, seven), apart, 1e-5);
}

} // namespace
} // namespace enja
