/*
 * Checks how feature sets answer category queries and how words and category names mark bits
 * through letter tries. The fixture builds a tiny hierarchy and two tries, installs them as the
 * process-wide grammar tables and puts the built-in tables back when each test ends. Queries then
 * go through free functions that read whatever is installed, so a test that changes the nodes has
 * to install the set again before looking anything up. Bit results are arrays of 32-bit words in
 * which a trie's row picks the word and a node's value picks the bit. The last test exercises the
 * bit helpers alone and needs no tables.
 */
#include "engine/enja/core/shared/SemanticCategories.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"

#include "engine/enja/core/test/SemanticTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace enja {
namespace {

SHORT Code(const char* name) { return test::SemanticCode(name); }

// Takes the arguments in the order tests need them, while the aggregate stores end and pass value
// before child count and first child. Children are a run of consecutive nodes: Node('h', 5, 1) has
// the single child node 5.
TriggerNode Node(char c, WORD firstChild, WORD childCount, WORD endValue = 0, WORD passValue = 0)
{
    return {static_cast<BYTE>(c), 0, endValue, passValue, childCount, firstChild};
}

// A hierarchy where "human" falls under "animate", "entity" and "all" and is associated
// with "dospeak"; and for the feature-name tries, a prefix trie of "hum" (pass 7 at "u",
// end 3) and "all" (end 2) and a suffix trie of "an" (end 9), in rows 0 and 1.
class SemanticCategories : public ::testing::Test {
protected:
    SemanticCategories() : records_(kSemanticCategoryCount)
    {
        const SHORT human = Code("human");
        const SHORT animate = Code("animate");
        // Entries 0 to 4 belong to "human" and 5 to 6 to "animate". The middle member is 1 for the
        // association with "dospeak" and 0 for the categories fallen under.
        relations_ = {{Code("all"), 0, 0}, {animate, 0, 20}, {Code("entity"), 0, 1}, {human, 0, 90},
                      {Code("dospeak"), 1, 59.4f}, {Code("all"), 0, 0}, {animate, 0, 20}};
        // Five relations from entry 0, one of them an association; "animate" below has two from
        // entry 5 and none.
        records_[static_cast<std::size_t>(human)] = {0, 0, 0, 5, 1};
        records_[static_cast<std::size_t>(animate)] = {0, 0, 5, 2, 0};
        // Node 1 is the prefix root with children 3 and 4, node 2 the suffix root with child 9.
        // The suffix trie is spelled from the end of the word, so "an" is stored as n, then a.
        nodes_ = {Node(0, 0, 0),        Node(0, 3, 2),      Node(0, 9, 1),      Node('h', 5, 1),
                  Node('a', 6, 1),      Node('u', 7, 1, 0, 7), Node('l', 8, 1), Node('m', 0, 0, 3),
                  Node('l', 0, 0, 2),   Node('n', 10, 1),   Node('a', 0, 0, 9)};
        tries_[2] = {1, 0};
        tries_[3] = {2, 1};
        set_.semanticRecords = records_;
        set_.semanticRelations = relations_;
        set_.triggerNodes = nodes_;
        set_.triggerTries = tries_;
        InstallGrammarTables(set_);
    }
    // The installed tables outlive the fixture, so without this later tests in the same process
    // would run on the small hierarchy.
    ~SemanticCategories() override { InstallGrammarTables(BuiltInGrammarTables()); }

    // Fills the set from its first slot; the list must not be longer than the set's code array.
    static FeatureSet Set(std::vector<SHORT> codes)
    {
        FeatureSet set;
        std::copy(codes.begin(), codes.end(), set.codes.begin());
        return set;
    }

    std::vector<SemanticCategoryRecord> records_;
    std::vector<SemanticRelation> relations_;
    std::vector<TriggerNode> nodes_;
    std::array<TriggerTrie, 2 * kTriggerKindCount> tries_{};
    GrammarTableSet set_;
};

TEST_F(SemanticCategories, ASetHasWhatItsCodesFallUnder)
{
    const SHORT human = Code("human");
    const SHORT animate = Code("animate");
    const SHORT dospeak = Code("dospeak");
    struct Case {
        std::vector<SHORT> set;
        SHORT query;
        bool has;
    };
    // A negative query asks for an association, a positive one for the hierarchy, and neither
    // answers for the other. A negative code inside the set does not bring in what its category
    // falls under.
    const std::vector<Case> cases = {
        {{human}, animate, true},
        {{human}, human, true},
        {{human}, dospeak, false},
        {{human}, static_cast<SHORT>(-dospeak), true},
        {{human}, static_cast<SHORT>(-animate), false},
        {{animate}, human, false},
        {{static_cast<SHORT>(-human)}, animate, false},
        {{dospeak, human}, animate, true},
        {{}, animate, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.query << " in set of " << c.set.size());
        EXPECT_EQ(FeatureSetHasCategory(Set(c.set), c.query), c.has);
    }
}

TEST_F(SemanticCategories, TriesMarkPassValuesOnTheWayAndEndValuesOnAFullMatch)
{
    struct Case {
        const char* text;
        std::vector<int> prefixBits;
        std::vector<int> suffixBits;
    };
    // "hum" marks 7 in passing and 3 at its end, but "humx" keeps just the 7, since the end value
    // needs the whole word. For the same reason "human" does not mark the suffix value 9.
    const std::vector<Case> cases = {
        {"hum", {3, 7}, {}},  {"hu", {7}, {}},   {"hux", {7}, {}}, {"humx", {7}, {}},
        {"all", {2}, {}},     {"an", {}, {9}},   {"human", {7}, {}}, {"", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::array<DWORD, 2> bits{};
        MarkWordBits(TriggerKind::FeatureNames, c.text, bits);
        for (int b = 0; b < 32; ++b) {
            const bool prefix = std::find(c.prefixBits.begin(), c.prefixBits.end(), b) != c.prefixBits.end();
            const bool suffix = std::find(c.suffixBits.begin(), c.suffixBits.end(), b) != c.suffixBits.end();
            EXPECT_EQ(TestBit(bits, b), prefix) << b;
            EXPECT_EQ(TestBit(bits, 32 + b), suffix) << b;
        }
    }
}

TEST_F(SemanticCategories, ARootOfManyChildrenFindsEachOfThem)
{
    // A prefix trie whose root has the 26 letters z to a, the letter n with the
    // child "o"; letter i marks end value i + 1 and "no" marks 30.
    nodes_.assign(1, Node(0, 0, 0));
    // Children take nodes 2 to 27, in descending letter order like h and a in the fixture, which
    // puts "o", the child of n, at node 28.
    nodes_.push_back(Node(0, 2, 26));
    for (int i = 25; i >= 0; --i) {
        const char letter = static_cast<char>('a' + i);
        nodes_.push_back(letter == 'n' ? Node(letter, 28, 1, static_cast<WORD>(i + 1))
                                       : Node(letter, 0, 0, static_cast<WORD>(i + 1)));
    }
    nodes_.push_back(Node('o', 0, 0, 30));
    tries_ = {};
    tries_[2] = {1, 0};
    set_.triggerNodes = nodes_;
    InstallGrammarTables(set_);
    for (int i = 0; i < 26; ++i) {
        const char text[] = {static_cast<char>('a' + i), 0};
        std::array<DWORD, 1> bits{};
        MarkWordBits(TriggerKind::FeatureNames, text, bits);
        EXPECT_EQ(bits[0], 1u << (i + 1)) << text;
    }
    // The backquote and the brace are the ASCII neighbours of a and z, and 0xff is negative where
    // char is signed.
    for (const char* text : {"A", "{", "`", "0", "\xff"}) {
        std::array<DWORD, 1> bits{};
        MarkWordBits(TriggerKind::FeatureNames, text, bits);
        EXPECT_EQ(bits[0], 0u) << text;
    }
    std::array<DWORD, 1> bits{};
    // The end value 14 of n stays unmarked because the word goes on to "o".
    MarkWordBits(TriggerKind::FeatureNames, "no", bits);
    EXPECT_EQ(bits[0], 1u << 30);
}

TEST_F(SemanticCategories, CategoryBitsComeFromTheNamesACategoryFallsUnder)
{
    std::array<DWORD, 2> bits{};
    MarkCategoryBits(Set({Code("human")}), TriggerKind::FeatureNames, bits);
    // "all" gives bit 2 and "human" gives bit 7 by passing "hu"; "animate" and "entity" match
    // nothing.
    EXPECT_EQ(bits[0], (1u << 2) | (1u << 7));
    EXPECT_EQ(bits[1], 0u);
    std::array<DWORD, 2> none{};
    MarkCategoryBits(Set({static_cast<SHORT>(-Code("human")), Code("dospeak")}), TriggerKind::FeatureNames, none);
    EXPECT_EQ(none[0], 0u);
}

TEST(SemanticBitSets, RowsOffsetWordsAndBitsOutsideAreIgnored)
{
    std::array<DWORD, 3> bits{};
    // Bit 33 counted from word 1 is bit 1 of word 2, which reads back as bit 65 from the start.
    // Bit 64 from word 2 would be in word 4, past the three words.
    SetBit(bits, 1, 33);
    SetBit(bits, 2, 64);
    SetBit(bits, -1, 0);
    EXPECT_EQ(bits[2], 0x2u);
    EXPECT_TRUE(TestBit(bits, 65));
    EXPECT_FALSE(TestBit(bits, 96));
    EXPECT_FALSE(TestBit(bits, -1));
}

} // namespace
} // namespace enja
