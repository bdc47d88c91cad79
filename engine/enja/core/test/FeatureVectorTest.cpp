/*
 * Exercises packed feature vectors: a header word with three 4-bit slot types, followed by the
 * words of each slot. The fixture installs small type, field, slot-type and constraint tables, and
 * the tests run vectors through constraint checks, slot lookup, pooled storage, percolation
 * programs, packing and rendering as letters. A percolation run leaves its result in a work area,
 * which packing turns back into a vector. Tables are shared through InstallGrammarTables, so a
 * test that alters them installs them again before it expects remembered bounds or letters to
 * change.
 */
#include "engine/enja/core/sentence/FeatureVector.h"
#include "engine/enja/core/shared/CoreExceptions.h"
#include "engine/enja/dict/FreeFeatures.h"
#include "engine/enja/tables/GrammarTables.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace enja {
namespace {

// Fixture types: 1 has one word with a 2-bit form (letters 0-2, code 3 has none), a 1-bit
// flag and a 2-bit agreement field; 2 has two words and one field in its second word;
// 3 has seven words; 15 is the atom.
constexpr int kOne = 1;
// Slot types are 4-bit numbers that index the fixture's 16-entry type table, so they must stay
// between 1 and 15; 0 stands for an empty slot.
constexpr int kTwo = 2;
constexpr int kSeven = 3;
constexpr int kAtom = kAtomFeatureType;

// Letters and their values are stored interleaved: the third pair {'s', 2} goes to pairs[4] and
// pairs[5]. Position counts from the most significant bit of the slot's first word, so width 2 at
// position 3 covers 0x1800.
FeatureFieldRecord Field(WORD width, WORD position, std::vector<std::pair<char, BYTE>> letters)
{
    FeatureFieldRecord f;
    f.width = width;
    f.position = position;
    f.letterCount = static_cast<WORD>(letters.size());
    for (std::size_t i = 0; i < letters.size(); ++i) {
        f.pairs[2 * i] = static_cast<BYTE>(letters[i].first);
        f.pairs[2 * i + 1] = letters[i].second;
    }
    return f;
}

// The category that the category-typed output instruction names: its slot 0 is of type 1.
constexpr WORD kCategory = 2;

// Packs an instruction word: opcode from bit 12, sub-kind from bit 7, destination in bits 5 and 6,
// source below. Op(1, 3, 1, 1) is 0x11A1. The destination's two bits can also carry 3, which a
// test uses to name a slot that does not exist.
WORD Op(int opcode, int subKind, int destination, int source)
{
    return static_cast<WORD>(opcode << 12 | subKind << 7 | destination << 5 | source);
}

// Constraint records, one per 4 words: 1 requires the flag of type 1; 2 requires form 2
// and forbids the flag; 3 only forbids the flag; 4 is an atom of value 6; 5 an atom of
// value 2; 6 requires a bit of type 2; 7 a type past the table; 8 runs past the pool.
const std::vector<WORD> kConstraints = {
    0, 0, 0, 0,
    kOne | 0x100, 0x2000, 0, 0,
    kOne | 0x300, 0x8000, 0x2000, 0,
    kOne | 0x200, 0x2000, 0, 0,
    kAtom | 0x100, 6, 0, 0,
    kAtom | 0x100, 2, 0, 0,
    kTwo | 0x100, 0, 0x0001, 0,
    40 | 0x100, 1, 0, 0,
    kSeven | 0x100, 1, 2, 3,
};

class FeatureVectors : public ::testing::Test {
protected:
    FeatureVectors()
    {
        // The first number is the word count, the third the number of fields and the fourth the
        // index of the first one in fields_. Type 1 thus owns fields_[0] to fields_[2] and type 2
        // owns fields_[3].
        types_[kOne] = {1, 0, 3, 0, {}};
        types_[kTwo] = {2, 0, 1, 3, {}};
        types_[kSeven] = {7, 0, 0, 4, {}};
        types_[kAtom] = {1, 0, 0, 0, {}};
        // In masks, type 1 has its form in 0xC000, its flag in 0x2000 and its agreement in 0x1800.
        // Position 30 of type 2 falls on the mask 0x0003 of its second word.
        fields_ = {Field(2, 0, {{'0', 0}, {'1', 1}, {'2', 2}}), Field(1, 2, {{'_', 0}, {'1', 1}}),
                   Field(2, 3, {{'0', 0}, {'p', 1}, {'s', 2}, {'b', 3}}), Field(2, 30, {{'0', 0}, {'X', 3}})};
        slotTypes_[kCategory].types = {kOne, kTwo, 0};
        set_.featureTypes = types_;
        set_.featureFields = fields_;
        set_.categorySlotTypes = slotTypes_;
        set_.constraintPool = kConstraints;
        InstallGrammarTables(set_);
    }
    // Runs before the members are destroyed, so the installed tables never refer to arrays that
    // are gone.
    ~FeatureVectors() override { InstallGrammarTables(BuiltInGrammarTables()); }

    // Runs a program over two vectors; the program lies in the program pool at word 4.
    bool Percolate(std::vector<WORD> program, const std::vector<WORD>& left, const std::vector<WORD>& right,
                   bool* atomMatched = nullptr, WORD declaredLength = 0)
    {
        // Programs start at multiples of four words, so the padding here goes with programStart =
        // 1 below.
        programPool_ = {0, 0, 0, 0};
        programPool_.insert(programPool_.end(), program.begin(), program.end());
        // The view has to be taken again after the insert, which may have moved the pool's
        // storage.
        set_.programPool = programPool_;
        InstallGrammarTables(set_);
        AnalysisRuleRecord rule;
        rule.programStart = 1;
        // A declared length of 0 means the program's real size; another value lets a test claim
        // more words than the pool holds.
        rule.programLength = declaredLength != 0 ? declaredLength : static_cast<WORD>(program.size());
        // Cleared so that slots written by an earlier run cannot pass for results of this one. The
        // member outlives the call so that tests can inspect it.
        work_ = {};
        return RunPercolationProgram(work_, rule, FeatureVector(left), FeatureVector(right), atomMatched);
    }

    std::array<FeatureTypeRecord, 16> types_{};
    std::vector<FeatureFieldRecord> fields_;
    std::array<CategorySlotTypes, 4> slotTypes_{};
    std::vector<WORD> programPool_;
    GrammarTableSet set_;
    FeatureVectorWork work_;
};

// The first slot's type takes the top four bits and the lowest four stay zero: Header(1, 15) is
// 0x1F00.
WORD Header(int t0, int t1 = 0, int t2 = 0)
{
    return static_cast<WORD>(t0 << 12 | t1 << 8 | t2 << 4);
}

TEST_F(FeatureVectors, TestsFollowTheirRecords)
{
    struct Case {
        const char* what;
        std::vector<WORD> vector; // empty: no vector
        ConstraintTriplet constraints;
        bool quick;
        bool full;
    };
    // The quick check looks at required bits alone, while the full check also applies forbidden
    // bits and wants atoms equal. With record 4 (value 6), atom 7 has both bits and passes the
    // quick check but not the full one. Against record 5 (value 2), atom 4 lacks the bit and fails
    // both. Record 8 needs seven mask words from word 33, but the pool ends after word 35, so it
    // fails like any unusable record.
    const std::vector<Case> cases = {
        {"no vector, no constraint", {}, {0, 0, 0}, true, true},
        {"no vector, a constraint", {}, {0, 1, 0}, false, false},
        {"2-byte vector, no constraint", {0}, {0, 0, 0}, true, true},
        {"2-byte vector, a constraint on its empty slot", {0}, {1, 0, 0}, false, false},
        {"required bit present", {Header(kOne), 0x2000}, {1, 0, 0}, true, true},
        {"required bit missing", {Header(kOne), 0x4000}, {1, 0, 0}, false, false},
        {"required and forbidden bits", {Header(kOne), 0xA000}, {2, 0, 0}, true, false},
        {"required without forbidden bit", {Header(kOne), 0x8000}, {2, 0, 0}, true, true},
        {"forbid-only record", {Header(kOne), 0x2000}, {3, 0, 0}, true, false},
        {"atom covering the value", {Header(kAtom), 7}, {4, 0, 0}, true, false},
        {"atom equal to the value", {Header(kAtom), 6}, {4, 0, 0}, true, true},
        {"atom missing a bit", {Header(kAtom), 4}, {5, 0, 0}, false, false},
        {"second slot of two words", {Header(kOne, kTwo), 0, 0, 0x0001}, {0, 6, 0}, true, true},
        {"record of another type", {Header(kTwo, kOne), 0x2000, 0, 0x2000}, {1, 0, 0}, false, false},
        {"record of a type past the table", {Header(kOne), 0xFFFF}, {7, 0, 0}, false, false},
        {"record running past the pool", {Header(kSeven), 1, 2, 3, 4, 5, 6, 7}, {8, 0, 0}, false, false},
        {"record index past the pool", {Header(kOne), 0xFFFF}, {500, 0, 0}, false, false},
        {"first failing slot ends the test", {Header(kOne, kAtom), 0x2000, 5}, {1, 4, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FeatureVector vector(c.vector);
        EXPECT_EQ(vector.Present(), !c.vector.empty());
        EXPECT_EQ(QuickCheckFeatureVector(c.constraints, vector), c.quick);
        EXPECT_EQ(CheckFeatureVector(c.constraints, vector), c.full);
    }
}

TEST_F(FeatureVectors, AVectorIsAsLongAsItsHeaderSays)
{
    // The header claims 1 + 2 + 1 + 1 = 5 words, so the trailing 99 is left out. Cut to four
    // words, the same data cannot hold its slots and counts as no vector.
    const std::vector<WORD> words = {Header(kTwo, kAtom, kOne), 1, 2, 3, 4, 99};
    const FeatureVector vector(words);
    EXPECT_EQ(vector.Words().size(), 5u);
    const FeatureSlot second = LocateSlot(vector, 1);
    EXPECT_EQ(second.type, kAtom);
    ASSERT_EQ(second.words.size(), 1u);
    EXPECT_EQ(second.words[0], 3);
    EXPECT_EQ(LocateSlot(vector, 2).words[0], 4);
    EXPECT_FALSE(FeatureVector(std::span<const WORD>(words).first(4)).Present());
}

// Every header of every slot type, with the fixture's table and with one that lacks the
// higher types: each slot holds the words its type has, right after the slots before it.
TEST_F(FeatureVectors, SlotsLieWhereTheirTypesPutThem)
{
    std::vector<WORD> words(kMaxFeatureVectorWords + 1);
    for (std::size_t i = 1; i < words.size(); ++i)
        words[i] = static_cast<WORD>(100 + i);
    // The smaller table and then the larger again: the bounds follow each installation.
    for (const std::size_t tableSize : {types_.size(), std::size_t{3}, types_.size()}) {
        // Shortens the table without touching types_, so the same records are back once the full
        // size is installed again.
        set_.featureTypes = std::span<const FeatureTypeRecord>(types_).first(tableSize);
        InstallGrammarTables(set_);
        for (int header = 0; header < 0x1000; ++header) {
            words[0] = static_cast<WORD>(header << 4);
            const FeatureVector vector(words);
            ASSERT_TRUE(vector.Present());
            std::size_t start = 1;
            for (int slot = 0; slot < kFeatureSlotCount; ++slot) {
                // Takes the slot's four bits from the 12-bit header: 0x1F2 gives types 1, 15 and
                // 2.
                const int type = header >> (8 - 4 * slot) & 0xF;
                const auto count = static_cast<std::size_t>(FeatureTypeWordCount(type));
                const FeatureSlot located = LocateSlot(vector, slot);
                EXPECT_EQ(located.type, type) << header << " slot " << slot;
                // Compares addresses, not values. A slot without words must still point to the
                // place where the next one begins.
                EXPECT_EQ(located.words.data(), words.data() + start) << header << " slot " << slot;
                EXPECT_EQ(located.words.size(), count) << header << " slot " << slot;
                start += count;
            }
            EXPECT_EQ(vector.Words().size(), start) << header;
            // One word short of the required length is already no vector; for an all-empty header
            // that means a span of no words.
            EXPECT_FALSE(FeatureVector(std::span<const WORD>(words).first(start - 1)).Present()) << header;
        }
    }
}

TEST_F(FeatureVectors, ThePoolStartsAtOffsetTwoAndStopsPast64999Bytes)
{
    FeatureVectorPool pool;
    const std::vector<WORD> empty = {0};
    const std::vector<WORD> one = {Header(kOne), 0x1234};
    // Storing no vector gives offset 0 and uses no space, so 0 can stand for "none" and the first
    // real vector still lands at 2.
    EXPECT_EQ(StoreFeatureVector(FeatureVector(), pool), 0);
    EXPECT_EQ(StoreFeatureVector(FeatureVector(one), pool), 2);
    // The first allocation is the vector's own 4 bytes plus 256 spare ones, while the used size is
    // 2 + 4 = 6.
    EXPECT_EQ(pool.Capacity(), 4 + 256);
    EXPECT_EQ(pool.Used(), 6);
    const FeatureVector stored = pool.At(2);
    ASSERT_EQ(stored.Words().size(), 2u);
    EXPECT_EQ(stored.Words()[1], 0x1234);
    EXPECT_FALSE(pool.At(0).Present());
    EXPECT_FALSE(pool.At(6).Present());
    WORD last = 0;
    // A one-word vector takes 2 bytes, so the used size climbs from 6 in even steps. The last
    // store begins at 64998 and leaves 65000, after which the next store must throw.
    while (pool.Used() < 65000)
        last = StoreFeatureVector(FeatureVector(empty), pool);
    EXPECT_EQ(last, 64998);
    EXPECT_GE(pool.Capacity(), pool.Used());
    // Looked up again by offset, to show that the contents survived the pool's growth.
    EXPECT_EQ(pool.At(2).Words()[1], 0x1234);
    EXPECT_THROW(StoreFeatureVector(FeatureVector(empty), pool), HitLimitException);
}

TEST_F(FeatureVectors, PercolationProgramsRunOrFail)
{
    // Left: slot 0 of type 1 with agreement "s" (2), slot 1 an atom 9. Right: slot 0 of
    // type 1 with agreement "b" (3), slot 1 an atom 9; other: agreement "p" (1), atom 8.
    const std::vector<WORD> left = {Header(kOne, kAtom), 0x1000 | 0x4000, 9};
    const std::vector<WORD> right = {Header(kOne, kAtom), 0x1800, 9};
    const std::vector<WORD> other = {Header(kOne, kAtom), 0x0800, 8};
    struct Case {
        const char* what;
        std::vector<WORD> program;
        const std::vector<WORD>* right;
        bool applies;
        bool atomMatched;
        FeatureVectorWork::Slot slot0;
        FeatureVectorWork::Slot slot1;
    };
    // Agreement ANDs field 2 of both children: 2 & 3 = 2 passes, 2 & 1 = 0 ends the program. Atoms
    // are compared whole, so 9 and 8 intersect to 0 and not to the bitwise 8. The copies row
    // crosses over: left slot 0 goes to output slot 1 and right slot 1 to output slot 0. In the
    // end-mark row, the checked copy behind the mark would fail if it ran.
    const std::vector<Case> cases = {
        {"empty program", {}, &right, true, false, {}, {}},
        {"agreement, then category-typed output",
         {Op(1, 1, 0, 0), 2, 2, Op(4, 1, 0, 0), 2, kCategory}, &right, true, false, {kOne, 0x1000}, {}},
        {"agreement sharing no bit", {Op(1, 1, 0, 0), 2, 2, Op(2, 0, 0, 0)}, &other, false, false, {}, {}},
        {"copies from each child", {Op(2, 0, 1, 0), Op(3, 0, 0, 1)}, &right, true, false, {kAtom, 9},
         {kOne, 0x5000}},
        {"intersection of bit slots", {Op(1, 2, 0, 0), Op(4, 0, 2, 0)}, &right, true, false, {}, {}},
        {"intersection of equal atoms", {Op(1, 2, 1, 1), Op(4, 0, 1, 0)}, &right, true, false, {}, {kAtom, 9}},
        {"intersection of different atoms", {Op(1, 2, 1, 1), Op(4, 0, 1, 0)}, &other, true, false, {}, {kAtom, 0}},
        {"checked copy of equal atoms", {Op(1, 3, 1, 1), Op(4, 0, 0, 0)}, &right, true, true, {kAtom, 9}, {}},
        {"checked copy of different atoms", {Op(1, 3, 1, 1)}, &other, false, false, {}, {}},
        {"end mark stops the program", {Op(2, 0, 0, 0), Op(0, 4, 0, 0), Op(1, 3, 1, 1)}, &other, true, false,
         {kOne, 0x5000}, {}},
        {"extra words missing", {Op(2, 0, 0, 0), Op(1, 1, 0, 0), 2}, &right, false, false, {}, {}},
        {"slot 3 named", {Op(2, 0, 3, 0)}, &right, false, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool matched = false;
        EXPECT_EQ(Percolate(c.program, left, *c.right, &matched), c.applies);
        EXPECT_EQ(matched, c.atomMatched);
        // After a failed program the work slots carry no promised content, so they are compared
        // for successful runs alone.
        if (c.applies) {
            EXPECT_EQ(work_.slots[0], c.slot0);
            EXPECT_EQ(work_.slots[1], c.slot1);
        }
    }
    // The intersection of the two type-1 slots keeps their common bits.
    ASSERT_TRUE(Percolate({Op(1, 2, 0, 0), Op(4, 0, 2, 0)}, left, right));
    EXPECT_EQ(work_.slots[2][0], kOne);
    EXPECT_EQ(work_.slots[2][1], 0x1000);
}

TEST_F(FeatureVectors, AProgramRunningPastItsPoolFails)
{
    // The pool ends after the single instruction, so a declared length of 2 reaches past it. The
    // same program with length 1 succeeds even on children whose slots are all empty.
    EXPECT_FALSE(Percolate({Op(2, 0, 0, 0)}, {0}, {0}, nullptr, 2));
    EXPECT_TRUE(Percolate({Op(2, 0, 0, 0)}, {0}, {0}, nullptr, 1));
}

TEST_F(FeatureVectors, PackingAppliesTheOutputConstraints)
{
    PackedFeatureVector out;
    FeatureVectorWork work;
    EXPECT_FALSE(PackFeatureVector(work, {0, 0, 0}, out).Present());

    // Record 6 alone fills the empty third slot: the slot takes type 2 from the record and gets
    // its required bit in the second word.
    const FeatureVector none = PackFeatureVector(work, {0, 0, 6}, out);
    ASSERT_TRUE(none.Present());
    EXPECT_EQ(none.Words()[0], Header(0, 0, kTwo));
    EXPECT_EQ(none.Words()[2], 0x0001);

    // 0xA000 is form 2 plus the flag. Record 2 requires the first and forbids the second, so
    // packing clears 0x2000 and leaves 0x8000. The atom has no constraint and passes unchanged.
    work.slots[0] = {kOne, 0xA000};
    work.slots[1] = {kAtom, 5};
    const FeatureVector packed = PackFeatureVector(work, {2, 0, 0}, out);
    ASSERT_EQ(packed.Words().size(), 3u);
    EXPECT_EQ(packed.Words()[0], Header(kOne, kAtom));
    EXPECT_EQ(packed.Words()[1], 0x8000);
    EXPECT_EQ(packed.Words()[2], 5);
    EXPECT_TRUE(CheckFeatureVector({2, 0, 0}, packed));
}

TEST_F(FeatureVectors, SlotsRenderAsLetters)
{
    // An atom slot holds an index into the free features, so the expected text comes back through
    // that same index.
    const WORD atom = static_cast<WORD>(FreeFeatureIndex("through"));
    struct Case {
        std::vector<WORD> vector;
        int slot;
        std::string text;
    };
    // In the first row 0xB000 reads as form 2, flag 1 and agreement 2, hence "21s". The two
    // underscores of "__b" differ in origin: form 3 has no letter, while the flag's 0 has the
    // underscore as its letter. A slot of type 0 gives empty text.
    const std::vector<Case> cases = {
        {{Header(kOne), 0x8000 | 0x2000 | 0x1000}, 0, "21s"},
        {{Header(kOne), 0xC000 | 0x1800}, 0, "__b"},
        {{Header(kOne), 0x4000}, 0, "1_0"},
        {{Header(kOne, kTwo), 0, 0, 0x0003}, 1, "X"},
        {{Header(kOne, kTwo), 0, 0, 0x0001}, 1, "_"},
        {{Header(kOne, kAtom), 0, atom}, 1, "through"},
        {{Header(kOne), 0}, 1, ""},
        {{}, 0, ""},
    };
    // The second time round the letters come from what the first time remembered.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text + " pass " + std::to_string(pass));
            EXPECT_EQ(RenderFeatureSlot(FeatureVector(c.vector), c.slot), c.text);
        }
}

TEST_F(FeatureVectors, RenderedSlotsFollowTheInstalledTables)
{
    const std::vector<WORD> vector = {Header(kOne), 0x8000 | 0x2000 | 0x1000};
    EXPECT_EQ(RenderFeatureSlot(FeatureVector(vector), 0), "21s");
    // The field is replaced in place, so the new installation has to discard the remembered "21s".
    // Form 2 now reads as c, and the second call checks the text remembered under the new tables.
    fields_[0] = Field(2, 0, {{'a', 0}, {'b', 1}, {'c', 2}});
    InstallGrammarTables(set_);
    EXPECT_EQ(RenderFeatureSlot(FeatureVector(vector), 0), "c1s");
    EXPECT_EQ(RenderFeatureSlot(FeatureVector(vector), 0), "c1s");
}

// Every word of the one-word type, each followed by the two-word type with the same first
// word: far more slots than are remembered at once, told apart by type and words, each as
// a rendering with nothing remembered gives it.
TEST_F(FeatureVectors, RememberedSlotsMatchAFreshRendering)
{
    // The text is copied into a string because the words it was rendered from live no longer than
    // this call.
    const auto render = [](std::vector<WORD> words) { return std::string(RenderFeatureSlot(FeatureVector(words), 0)); };
    std::vector<std::string> fresh(32); // type 1's fields lie in the first five bits
    for (unsigned top = 0; top < fresh.size(); ++top) {
        // Installing before each rendering empties what is remembered, which makes these 32 texts
        // independent references.
        InstallGrammarTables(set_);
        fresh[top] = render({Header(kOne), static_cast<WORD>(top << 11)});
    }
    // Indexed by the two low bits of the second word; values 1 and 2 have no letter in that field.
    const std::array<std::string, 4> secondWordLetters = {"0", "_", "_", "X"};
    int mismatches = 0;
    unsigned firstMismatch = 0;
    for (unsigned word = 0; word < 0x10000; ++word) {
        const auto w = static_cast<WORD>(word);
        // The top five bits pick the reference, as the lower eleven belong to no field. For the
        // two-word type the first word must not affect the text.
        const bool same = render({Header(kOne), w}) == fresh[word >> 11] &&
                          render({Header(kTwo), w, static_cast<WORD>(word & 3)}) == secondWordLetters[word & 3];
        // The count rises on a mismatch alone, and the test for zero before the increment keeps
        // the first failing word for the single message below.
        if (!same && mismatches++ == 0)
            firstMismatch = word;
    }
    EXPECT_EQ(mismatches, 0) << "first at word " << firstMismatch;
}

TEST_F(FeatureVectors, BitsReadMostSignificantFirst)
{
    const std::vector<WORD> words = {0x0001, 0x8000};
    // Bit 15 is the last of the first word and bit 16 the first of the second, so a read across
    // the border gives binary 11. At 31 the second bit lies past the end and reads as 0.
    EXPECT_EQ(ReadBits(words, 15, 2), 3u);
    EXPECT_EQ(ReadBits(words, 14, 3), 3u);
    EXPECT_EQ(ReadBits(words, 31, 2), 0u);

    // Every place and width over three words and past their end, against the bits one by one.
    const std::vector<WORD> three = {0xA5C3, 0x0FF0, 0x8001};
    const auto bitAt = [&three](int bit) {
        const auto word = static_cast<std::size_t>(bit / 16);
        return word < three.size() && (three[word] & (0x8000u >> (bit % 16))) != 0;
    };
    // Three words have 48 bits, so positions up to 55 also start past the end. Width 20 from
    // position 15 touches all three words.
    for (int position = 0; position < 56; ++position)
        for (int width = 0; width <= 20; ++width) {
            unsigned expected = 0;
            for (int bit = position; bit < position + width; ++bit)
                expected = expected << 1 | (bitAt(bit) ? 1u : 0u);
            EXPECT_EQ(ReadBits(three, position, width), expected) << position << "+" << width;
        }
    EXPECT_EQ(ReadTwoBitFeature(std::vector<WORD>{0x1800}, kOne, 2), 3);
    // Type 1 has three fields, and asking for a tenth gives 0 instead of another type's field.
    EXPECT_EQ(ReadTwoBitFeature(std::vector<WORD>{0x1800}, kOne, 9), 0);
}

TEST_F(FeatureVectors, FeatureStringsReadBackAsTheyWereWritten)
{
    // Changed in place with no new installation: the installed tables refer to this array, and the
    // reader sees the third slot become an atom.
    slotTypes_[kCategory].types = {kOne, kTwo, kAtom};
    PackedFeatureVector out;
    const FeatureVector vector = ReadFeatureStrings(out, kCategory, SourceSubPOS::From("21s", "X", "across"));
    ASSERT_TRUE(vector.Present());
    EXPECT_EQ(vector.Words()[0], Header(kOne, kTwo, kAtom));
    EXPECT_EQ(RenderFeatureSlot(vector, 0), "21s");
    EXPECT_EQ(RenderFeatureSlot(vector, 1), "X");
    EXPECT_EQ(RenderFeatureSlot(vector, 2), "across");
    // The 1 in "21s" sets the flag 0x2000 that record 1 requires, so the packed bits are checked
    // apart from the rendering.
    EXPECT_TRUE(CheckFeatureVector({1, 0, 0}, vector));
}

} // namespace
} // namespace enja
