/*
 * Checks the fixed-size feature set record, the code tables behind it and the two text readers
 * that fill it. A set carries slot flags, up to ten signed codes ended by 0, and two short names.
 * The tests start from the raw bytes, go on to translating codes to and from grammar categories,
 * and then to user labels and dictionary text that are parsed into sets. Label look-up follows a
 * category hierarchy, for which one fixture builds small grammar tables that its tests install for
 * their own duration. Most codes are written as numbers, so renumbering the tables breaks these
 * tests on purpose.
 */
#include "engine/enja/dict/FeatureCodes.h"
#include "engine/enja/dict/FeatureSet.h"
#include "engine/enja/dict/FeatureSetText.h"
#include "engine/enja/dict/UserSemantics.h"
#include "engine/enja/dict/test/DictTestSupport.h"
#include "engine/enja/tables/NameTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace enja;

// Returns just the codes in use. CodeCount stops at the first 0 or at ten, so whatever lies behind
// the terminator stays out of the comparisons.
std::vector<SHORT> Codes(const FeatureSet& set) { return {set.codes.begin(), set.codes.begin() + set.CodeCount()}; }

TEST(FeatureSet, IsTheFileRecordByteForByte)
{
    // flags 0x0B, codes 198 and -49, names "person" and a 12-byte name without a NUL.
    const unsigned char bytes[46] = {
        0x0B, 0x00, 0xC6, 0x00, 0xCF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        'p', 'e', 'r', 's', 'o', 'n', 0, 0, 0, 0, 0, 0,
        'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l'};
    FeatureSet set;
    // Copying raw bytes works only while the struct has no padding and the machine is
    // little-endian: C6 00 reads as 198 and CF FF as -49.
    std::memcpy(&set, bytes, sizeof bytes);
    // Only the low three bits are slot flags. 0x0B is 1011 in binary, so bit 3 is dropped and 3
    // remains.
    EXPECT_EQ(set.SlotFlags(), 3);
    EXPECT_EQ(Codes(set), (std::vector<SHORT>{198, -49}));
    EXPECT_EQ(FeatureSet::NameText(set.firstName), "person");
    // All twelve bytes are used and there is no NUL, so NameText must stop at the size of the
    // field.
    EXPECT_EQ(FeatureSet::NameText(set.secondName), "abcdefghijkl");
}

// The short test looks at the slot flags alone; the full one also at the first code and
// the first name, and at nothing behind them.
TEST(FeatureSet, EmptinessTestsLookAtTheFlagsAndTheFirstCodeAndName)
{
    // Each case changes one thing in a fresh set and states both results. The pairs that differ
    // show what the full test adds: a first code, of either sign, or a first name makes a set
    // non-empty although it has no slot flags.
    struct Case {
        const char* what;
        std::function<void(FeatureSet&)> fill;
        bool noSlotFlags;
        bool empty;
    };
    const std::vector<Case> cases{
        {"nothing", [](FeatureSet&) {}, true, true},
        {"flag bit 0", [](FeatureSet& set) { set.flags = 0x01; }, false, false},
        {"flag bit 2", [](FeatureSet& set) { set.flags = 0x04; }, false, false},
        {"bits above the flags", [](FeatureSet& set) { set.flags = 0xF8; }, true, true},
        {"the unused byte", [](FeatureSet& set) { set.unused = 0xFF; }, true, true},
        {"a first code", [](FeatureSet& set) { set.codes[0] = 44; }, true, false},
        {"a negative first code", [](FeatureSet& set) { set.codes[0] = -3; }, true, false},
        {"a second code only", [](FeatureSet& set) { set.codes[1] = 44; }, true, true},
        {"a first name", [](FeatureSet& set) { FeatureSet::SetName(set.firstName, "x"); }, true, false},
        {"a second name only", [](FeatureSet& set) { FeatureSet::SetName(set.secondName, "x"); }, true, true},
    };
    for (const Case& c : cases) {
        FeatureSet set;
        c.fill(set);
        EXPECT_EQ(set.HasNoSlotFlags(), c.noSlotFlags) << c.what;
        EXPECT_EQ(set.IsEmpty(), c.empty) << c.what;
        set.Clear();
        EXPECT_TRUE(set.IsEmpty()) << c.what;
    }
}

TEST(FeatureSet, CopyAndClearTouchOnlyTheValue)
{
    FeatureSet source;
    source.flags = 0x06;
    source.codes = {5, 6, 7, 0, 99, 99};
    FeatureSet::SetName(source.firstName, "first");
    FeatureSet::SetName(source.secondName, "second");

    FeatureSet target;
    // The target is filled with values unlike the source's, so that what CopyFrom leaves alone can
    // be told from what it writes.
    target.flags = 0xF8;
    target.codes.fill(42);
    target.CopyFrom(source);
    // The low three bits come from the source and the upper five stay: 0xF8 with 0x06 gives 0xFE.
    EXPECT_EQ(target.flags, 0xFE);
    // Codes are copied up to and including the 0, so the fifth keeps the target's 42 and the
    // source's 99 never arrives.
    EXPECT_EQ((std::vector<SHORT>(target.codes.begin(), target.codes.begin() + 5)),
              (std::vector<SHORT>{5, 6, 7, 0, 42}));
    EXPECT_EQ(FeatureSet::NameText(target.secondName), "second");

    target.Clear();
    // Clear resets the slot flags, the first code and the first name. The 6 in the second code
    // survives, which is harmless to readers that stop at the first 0.
    EXPECT_EQ(target.flags, 0xF8);
    EXPECT_EQ(target.codes[0], 0);
    EXPECT_EQ(target.codes[1], 6);
    EXPECT_EQ(FeatureSet::NameText(target.firstName), "");

    FeatureSet full;
    full.codes.fill(7);
    target.CopyFrom(full); // ten codes and no 0: at most ten are copied
    EXPECT_EQ(target.CodeCount(), 10);
}

// A copied name is the source's bytes up to its first NUL and NULs after them, whatever
// either held beyond it; the second name is copied only beside a first one.
TEST(FeatureSet, ACopiedNameEndsAtItsFirstNul)
{
    using Name = std::array<char, kFeatureSetNameBytes>;
    // Builds a raw name field: at most twelve bytes, zeros behind them. It takes a string_view so
    // that bytes after an embedded NUL can be planted; those callers pass the length, as a plain
    // literal would end at the NUL.
    const auto name = [](std::string_view bytes) {
        Name made{};
        std::copy_n(bytes.begin(), std::min(bytes.size(), made.size()), made.begin());
        return made;
    };
    // The expected field is made by SetName over the same 0x7f filler that the target gets, so
    // CopyFrom is held to exactly the bytes SetName would leave.
    const auto bounded = [&](const Name& from) {
        Name expected;
        expected.fill('\x7f');
        FeatureSet::SetName(expected, FeatureSet::NameText(from));
        return expected;
    };
    const std::vector<Name> names = {
        name(""), name("a"), name("human"), name("twelve bytes"), name(std::string_view("ab\0cd", 5)),
        name(std::string_view("\0xyz", 4)), name("eleven byte"),
    };
    for (const Name& first : names) {
        for (const Name& second : names) {
            FeatureSet source;
            source.firstName = first;
            source.secondName = second;
            FeatureSet target;
            target.firstName.fill('\x7f');
            target.secondName.fill('\x7f');
            target.CopyFrom(source);
            EXPECT_EQ(target.firstName, bounded(first));
            Name untouched;
            untouched.fill('\x7f');
            // An empty first name, including one with stray bytes behind its NUL, leaves the
            // target's second name as filler. With any other first name the second is copied, even
            // when it is empty.
            EXPECT_EQ(target.secondName, first[0] != '\0' ? bounded(second) : untouched);
        }
    }
}

TEST(FeatureCodes, TableHoldsTheGivenRows)
{
    const auto table = FeatureCodeTable();
    ASSERT_EQ(table.size(), 610u);
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                               [](const FeatureCode& a, const FeatureCode& b) { return a.name < b.name; }));
    // The rows are in name order and their codes count up from 2 in that order. CONJas is the
    // exception with 611, so it is skipped without advancing the counter. The other 609 rows take
    // 2 to 610, which leaves the counter at 611.
    int expected = 2;
    for (const auto& row : table) {
        if (row.name == "CONJas") {
            EXPECT_EQ(row.code, 611);
            continue;
        }
        EXPECT_EQ(row.code, expected++) << row.name;
    }
    EXPECT_EQ(expected, 611);
}

TEST(FeatureCodes, TranslateBetweenDictionaryCodesAndCategories)
{
    // The search result is dereferenced unchecked, so the name has to be in the table.
    const auto code = [](std::string_view name) {
        const auto table = FeatureCodeTable();
        return std::find_if(table.begin(), table.end(), [name](const FeatureCode& f) { return f.name == name; })->code;
    };
    EXPECT_EQ(FeatureCodeFromIndex(22), code("N"));
    EXPECT_EQ(FeatureCodeFromIndex(54), code("VT01"));
    // Code 1 is the answer for every index below that has no dictionary feature.
    EXPECT_EQ(FeatureCodeFromIndex(0), 1);     // "<<BAD>>" is no dictionary feature
    EXPECT_EQ(FeatureCodeFromIndex(55), 1);    // "STARTLITERAL", a category of the grammar alone
    EXPECT_EQ(FeatureCodeFromIndex(15000), 1); // a phrase code
    EXPECT_EQ(FeatureCodeFromIndex(1003), code("VI03"));
    EXPECT_EQ(DictionaryCodeOfFeature(3), code("ADJ"));

    EXPECT_EQ(FeatureIndexFromCode(code("N")), 22);
    EXPECT_STREQ(enja::CategoryName(FeatureIndexFromCode(code("CONJas"))), "CONJas");
    // In this direction 0 is the answer for no category. Valid codes run from 2 to 611, so 1 and
    // 612 are the nearest values outside.
    EXPECT_EQ(FeatureIndexFromCode(0), 0);
    EXPECT_EQ(FeatureIndexFromCode(1), 0);
    EXPECT_EQ(FeatureIndexFromCode(612), 0);
}

TEST(FeatureCodes, EveryDictionaryFeatureIsACategory)
{
    for (const auto& feature : FeatureCodeTable()) {
        // The round trip from code to index and back must return the same code, so no two features
        // may share a category index.
        const int index = FeatureIndexFromCode(feature.code);
        ASSERT_NE(enja::CategoryName(index), nullptr) << feature.name;
        EXPECT_EQ(enja::CategoryName(index), feature.name);
        EXPECT_EQ(FeatureCodeFromIndex(index), feature.code) << feature.name;
    }
}

TEST(UserSemantics, EachLabelsCodeIsItsIndexAmongTheSemanticNames)
{
    for (int i = 0; i < UserSemantics::GetLabelCount(); ++i) {
        // Copying character by character narrows the UTF-16 label, which is correct for ASCII
        // text. The value() call below throws if a label is no semantic category, so that would
        // fail the test too.
        const auto wide = UserSemantics::GetLabelName(i);
        const std::string label(wide.begin(), wide.end());
        EXPECT_EQ(UserSemantics::GetCodesForLabel(label), std::vector<SHORT>{static_cast<SHORT>(
                                                              enja::SemanticCategoryCode(label).value())})
            << label;
    }
    EXPECT_EQ(UserSemantics::GetCodesForLabel("human"), std::vector<SHORT>{198});
}

TEST(UserSemantics, Labels)
{
    EXPECT_EQ(UserSemantics::GetLabelCount(), 27);
    EXPECT_EQ(UserSemantics::GetLabelName(0), u"abstract");
    EXPECT_EQ(UserSemantics::GetLabelName(26), u"vehicle");
    for (int i = 0; i < UserSemantics::GetLabelCount(); ++i) {
        const auto name = UserSemantics::GetLabelName(i);
        const std::string narrow(name.begin(), name.end());
        const auto codes = UserSemantics::GetCodesForLabel(narrow);
        ASSERT_EQ(codes.size(), 1u);
        EXPECT_STREQ(SemanticCategoryName(codes[0]), narrow.c_str()); // each label is its category's name
        // Strictly ascending order also rules out duplicate labels.
        if (i > 0) {
            EXPECT_LT(UserSemantics::GetLabelName(i - 1), name);
        }
    }
    EXPECT_THROW(UserSemantics::GetCodesForLabel("Human"), UserSemantics::InvalidSemanticLabel);
    // Being a semantic category is not enough: "townname" is one that the dictionary text reader
    // accepts, but it is not among the 27 user labels.
    EXPECT_THROW(UserSemantics::GetCodesForLabel("townname"), UserSemantics::InvalidSemanticLabel);
}

TEST(UserSemantics, ParseSemanticSlot)
{
    // Starts as true so that the false below proves the parser writes the flag even when nothing
    // was cut.
    bool truncated = true;
    const FeatureSet human = UserSemantics::ParseSemanticSlot("human  human", false, &truncated);
    EXPECT_EQ(Codes(human), (std::vector<SHORT>{198}));
    EXPECT_EQ(human.SlotFlags(), 4);
    EXPECT_FALSE(truncated);

    const FeatureSet two = UserSemantics::ParseSemanticSlot("place\tabstract", true);
    // Codes come out in ascending order, not as typed, and a repeated label counts once, as "human
    // human" showed. The second argument picks the flags: 3 when true, 4 when false.
    EXPECT_EQ(Codes(two), (std::vector<SHORT>{33, 325}));
    EXPECT_EQ(two.SlotFlags(), 3);

    // Nine labels for eight places. Sorting comes before the cut: "vehicle" is typed first yet is
    // the one dropped, while "place", typed last, comes out first.
    const FeatureSet nine = UserSemantics::ParseSemanticSlot(
        "vehicle time substance statement state quantity possession plant place", true, &truncated);
    EXPECT_EQ(Codes(nine), (std::vector<SHORT>{325, 328, 336, 351, 401, 402, 411, 421}));
    EXPECT_TRUE(truncated);

    // Stands for an empty set, without flags, codes or names. It must be the only word, so even
    // writing it twice is rejected below.
    const FeatureSet automatic = UserSemantics::ParseSemanticSlot("automatic", true);
    EXPECT_EQ(automatic.SlotFlags(), 0);
    EXPECT_EQ(automatic.codes[0], 0);
    EXPECT_EQ(automatic.firstName[0], '\0');

    for (const char* text : {"human automatic", "automatic human", "automatic automatic", "nonsense"})
        EXPECT_THROW(UserSemantics::ParseSemanticSlot(text, true), UserSemantics::InvalidSemanticLabel) << text;
    try {
        UserSemantics::ParseSemanticSlot("human nonsense", true);
    } catch (const UserSemantics::InvalidSemanticLabel& error) {
        // The exception carries the offending word alone, not the whole text.
        EXPECT_EQ(error.Label(), "nonsense");
    }
}

// A hierarchy in which "all" (44) is related to "human" and "place", "human" (198) to
// "animate" with flag 0 and to "entity" with flag 1, and record 2 points outside.
class LabelsForCodesTest : public ::testing::Test {
protected:
    LabelsForCodesTest()
    {
        // The vector needs its full size before records are set by index; the rest keep their
        // default values. The third and fourth numbers of a record select its relations by start
        // and count: 198 has 2 and 2, so it covers the last two. Record 2 starts at 3 and claims
        // 40, though there are just four relations.
        hierarchy_.resize(kSemanticCategoryCount);
        hierarchy_[44] = {44, 44, 0, 2, 0};
        hierarchy_[198] = {198, 198, 2, 2, 1};
        hierarchy_[2] = {2, 2, 3, 40, 0};
        tables_.semanticRecords = hierarchy_;
        tables_.semanticRelations = relations_;
        tables_.categoryNames = BuiltInGrammarTables().categoryNames;
    }

    std::vector<SemanticCategoryRecord> hierarchy_;
    const std::vector<SemanticRelation> relations_ = {{198, 0, 0}, {325, 0, 0}, {49, 0, 0}, {163, 1, 0}};
    GrammarTableSet tables_;
};

TEST_F(LabelsForCodesTest, FollowsTheHierarchy)
{
    // This has to be a named object. An unnamed temporary would be destroyed at the end of the
    // statement, before the look-ups run.
    const test::ScopedGrammarTables installed(tables_);
    EXPECT_EQ(UserSemantics::LabelsForCodes({44}),
              (std::vector<std::u16string>{u"abstract", u"animate", u"human", u"inanimate", u"place", u"plant"}));
    // Code 198 gives its own label and "animate", reached through the relation with flag 0;
    // "entity", whose relation has flag 1, does not appear. Results are sorted by name and a
    // repeated code adds nothing.
    EXPECT_EQ(UserSemantics::LabelsForCodes({198}), (std::vector<std::u16string>{u"animate", u"human"}));
    EXPECT_EQ(UserSemantics::LabelsForCodes({325, 325}), (std::vector<std::u16string>{u"place"}));
    // The relation range of record 2 runs past the end of the list, and the result is an empty
    // list rather than a read outside it.
    EXPECT_TRUE(UserSemantics::LabelsForCodes({2}).empty());
}

TEST_F(LabelsForCodesTest, SkipsNegativeCodesAndCodesWithoutARecord)
{
    const test::ScopedGrammarTables installed(tables_);
    EXPECT_TRUE(UserSemantics::LabelsForCodes({-198, -1, 657, 32767}).empty());
    // A negative code is skipped, not taken by its absolute value: -44 brings none of the labels
    // of 44. Code 401 has no relations set up here and still yields its own label.
    EXPECT_EQ(UserSemantics::LabelsForCodes({-44, 401, 20000}), (std::vector<std::u16string>{u"state"}));
}

TEST(FeatureSetText, ReadsNounSubjectObjectsAndNames)
{
    FeatureSets sets;
    // "N" fills set 0 with flags 3, and "OBJ1" switches to set 1 with flags 4. A minus sign
    // negates the code, a plus sign leaves it positive. The third name is ignored because a set
    // has room for two.
    FeatureSetsFromText(sets, "N townname \"London\" \"!abcdefghijklmn\" \"third\" OBJ1 -animate +human");
    EXPECT_EQ(sets[0].SlotFlags(), 3);
    EXPECT_EQ(Codes(sets[0]), (std::vector<SHORT>{425}));
    EXPECT_EQ(FeatureSet::NameText(sets[0].firstName), "London");
    EXPECT_EQ(FeatureSet::NameText(sets[0].secondName), "!abcdefghij");
    EXPECT_EQ(sets[1].SlotFlags(), 4);
    EXPECT_EQ(Codes(sets[1]), (std::vector<SHORT>{-49, 198}));
    EXPECT_EQ(sets[2].SlotFlags(), 0);
    EXPECT_EQ(sets[2].codes[0], 0);

    // Reusing the sets shows that each call starts over: set 1 had two codes and must now have
    // none.
    FeatureSetsFromText(sets, "SUBJ human place \"0123456789abc\"");
    EXPECT_EQ(sets[0].SlotFlags(), 4);
    EXPECT_EQ(Codes(sets[0]), (std::vector<SHORT>{151, 325, 198}));
    // Names are cut to ten characters. A leading "!" does not count towards them, which is why the
    // second name above kept eleven.
    EXPECT_EQ(FeatureSet::NameText(sets[0].firstName), "0123456789");
    EXPECT_EQ(Codes(sets[1]), std::vector<SHORT>{});
}

TEST(FeatureSetText, IgnoresAnEleventhCodeAndUnknownWords)
{
    FeatureSets sets;
    // Without a leading label the words go to set 0. The numerals are category names, not codes:
    // "2" is the tenth and has code 10, and "20" finds no room.
    FeatureSetsFromText(sets, "0 1 10 100 120 150 160 180 190 2 20 nonsense");
    EXPECT_EQ(sets[0].CodeCount(), 10);
    EXPECT_EQ(sets[0].codes[9], 10); // the code of "2"
    FeatureSetsFromText(sets, "");
    EXPECT_TRUE(FeatureSetsEmpty(sets));
    // A quote that is never closed yields no name.
    FeatureSetsFromText(sets, "\" nonsense");
    EXPECT_TRUE(FeatureSetsEmpty(sets));
}

TEST(FeatureSetText, AssignCopiesANounSetAlone)
{
    FeatureSets source;
    FeatureSetsFromText(source, "N human OBJ1 place");
    FeatureSets destination;
    FeatureSetsFromText(destination, "OBJ2 time");
    // A marker in set 3, to show whether AssignFeatureSets reaches that far.
    destination[3].codes[0] = 77;
    // The source is a noun, so its OBJ1 set is not taken over; instead the first codes of sets 1
    // and 2 in the destination are reset and the old "time" disappears.
    AssignFeatureSets(destination, source);
    EXPECT_EQ(Codes(destination[0]), (std::vector<SHORT>{198}));
    EXPECT_EQ(destination[1].codes[0], 0);
    EXPECT_EQ(destination[2].codes[0], 0);
    EXPECT_EQ(destination[3].codes[0], 77);

    FeatureSetsFromText(source, "SUBJ human OBJ2 time");
    // A source beginning with SUBJ is no noun, so its object sets are copied too.
    AssignFeatureSets(destination, source);
    EXPECT_EQ(Codes(destination[2]), (std::vector<SHORT>{421}));
}

TEST(FeatureSetText, BuiltInNounSlots)
{
    const SemanticSlots& proper = ProperNounSemanticSlots();
    EXPECT_EQ(proper[0].SlotFlags(), 3);
    EXPECT_EQ(Codes(proper[0]), (std::vector<SHORT>{425, 320, 345}));
    EXPECT_EQ(proper[1].codes[0], 0);
    const SemanticSlots& common = CommonNounSemanticSlots();
    EXPECT_EQ(common[0].SlotFlags(), 3);
    EXPECT_EQ(common[0].codes[0], 0);
    // Both calls must return the same object, so callers may hold on to the reference.
    EXPECT_EQ(&ProperNounSemanticSlots(), &proper);
}

} // namespace
