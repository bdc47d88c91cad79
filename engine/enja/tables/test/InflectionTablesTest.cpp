/*
 * Checks the verb and predicate inflection tables against literal rows, so that a changed ending
 * or flag word fails a test. Each table crosses conjugation classes with named forms, and a cell
 * holds a replacement, a suffix and flags. Helpers turn a class code or form name into a position
 * through FindClass and FormIndex, then read the cell through Primary, or through Recognition for
 * a second set of records that may be absent. The last test covers how a selector or a kind number
 * picks one of the two tables.
 */
#include "engine/enja/tables/InflectionTables.h"

#include "engine/enja/tables/NameTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using enja::InflectionTable;

// Lists codes by position, so a test can check class order as well as content. Slots with code 0
// are kept, which lets the predicate test count them.
std::vector<int> ClassCodes(const InflectionTable& table)
{
    std::vector<int> codes;
    for (int c = 0; c < table.ClassCount(); ++c)
        codes.push_back(table.ClassAt(c).code);
    return codes;
}

// Reads one class across its forms, giving either the replacements or the suffixes in form order.
// The optional from FindClass is dereferenced unchecked, so the code must belong to the table;
// code 0 is never found and can't be used here.
std::vector<std::string> Column(const InflectionTable& table, int code, bool replacements)
{
    const int c = *table.FindClass(code);
    std::vector<std::string> cells;
    for (int form = 0; form < table.FormCount(); ++form) {
        const auto& record = table.Primary(c, form);
        cells.push_back(replacements ? record.replacement : record.suffix);
    }
    return cells;
}

// Both the class code and the form name must exist in the table, since neither optional is checked
// before it is dereferenced. The reference points to the record that Primary returned, with no
// copy made here.
const enja::InflectionRecord& Record(const InflectionTable& table, int code, const char* form)
{
    return table.Primary(*table.FindClass(code), *table.FormIndex(form));
}

// A returned record may stand for an empty cell: look at its present field before relying on the
// suffix.
const enja::InflectionRecord& Recognition(const InflectionTable& table, int code, const char* form)
{
    return table.Recognition(*table.FindClass(code), *table.FormIndex(form));
}

// Class order is by position and not by number: code 42 comes first and 34 seventh. Callers that
// loop over ClassAt depend on this order, so a new class changes the expected list.
TEST(VerbInflectionTable, HasItsFormsAndClassesInOrder)
{
    const auto& table = enja::VerbInflectionTable();
    EXPECT_EQ(table.FormCount(), 13);
    EXPECT_EQ(table.FormNames().front(), "Present");
    EXPECT_EQ(table.FormNames().back(), "Polite");
    EXPECT_EQ(ClassCodes(table), (std::vector<int>{42, 43, 44, 45, 46, 47, 34, 33, 32, 38, 39, 36, 31, 35, 37, 40, 41}));
}

TEST(VerbInflectionTable, TellingRowsAreThoseOfTheDictionaries)
{
    const auto& table = enja::VerbInflectionTable();
    const std::vector<std::string> plainSuffixes = {"ru", "ta",  "te", "",   "rare",   "sase", "na",
                                                    "you", "nasa", "ro", "runa", "masyou", "ma"};
    // Class 42 replaces nothing in its 13 forms, so the suffix alone carries the form. That makes
    // its suffix row the base from which the two irregular rows below are derived.
    EXPECT_EQ(Column(table, 42, true), std::vector<std::string>(13, ""));
    EXPECT_EQ(Column(table, 42, false), plainSuffixes);
    EXPECT_EQ(Column(table, 43, true),
              (std::vector<std::string>{"u", "i", "i", "i", "o", "o", "o", "o", "i", "o", "u", "i", "i"}));
    // Class 43 shares the plain suffixes except at index 9, where "ro" becomes "i"; with the
    // replacement "o" of that form the ending reads "oi".
    auto kuruSuffixes = plainSuffixes;
    kuruSuffixes[9] = "i";
    EXPECT_EQ(Column(table, 43, false), kuruSuffixes);
    EXPECT_EQ(Column(table, 44, true),
              (std::vector<std::string>{"su", "si", "si", "si", "sa", "sa", "si", "si", "si", "si", "su", "si", "si"}));
    // Class 44 shortens two suffixes because its replacement there is "sa": at index 4 "sa" and
    // "re" give "sare", where the plain "rare" would give "sarare". Index 5 likewise gives "sase".
    auto suruSuffixes = plainSuffixes;
    suruSuffixes[4] = "re";
    suruSuffixes[5] = "se";
    EXPECT_EQ(Column(table, 44, false), suruSuffixes);
}

// The split between the halves differs by class. Class 34 changes its consonant in the past, "i"
// then "ta", while class 38 keeps "s" and moves the vowel into the suffix, "s" then "ita".
TEST(VerbInflectionTable, ConsonantClassesFollowTheirLetters)
{
    const auto& table = enja::VerbInflectionTable();
    const struct {
        int code;
        const char* form;
        const char* replacement;
        const char* suffix;
    } cases[] = {
        {34, "Present", "k", "u"},  {34, "Past", "i", "ta"},   {33, "Past", "Q", "ta"},   {31, "Cont", "N", "de"},
        {38, "Past", "s", "ita"},   {41, "Past", "w", "uta"},  {35, "Neg", "m", "ana"},   {37, "Imper-IP", "r", "e"},
        {40, "Cohort-P", "w", "imasyou"}, {32, "Polite", "g", "ima"},
    };
    for (const auto& c : cases) {
        const auto& record = Record(table, c.code, c.form);
        EXPECT_EQ(record.replacement, c.replacement) << c.code << ' ' << c.form;
        EXPECT_EQ(record.suffix, c.suffix) << c.code << ' ' << c.form;
    }
}

// The gerund is found by its fixed index 3, not by name, so a form inserted before it would shift
// the expected zero to the wrong column. Every other form must have exactly 0x0001.
TEST(VerbInflectionTable, OnlyTheGerundIsClosed)
{
    const auto& table = enja::VerbInflectionTable();
    for (int c = 0; c < table.ClassCount(); ++c) {
        for (int form = 0; form < table.FormCount(); ++form)
            EXPECT_EQ(table.Primary(c, form).flags, form == 3 ? 0x0000 : 0x0001) << c << ' ' << form;
    }
}

// Recognition records spell "syou" as "siou": class 42 has "masyou" in its primary row and
// "masiou" here. Consonant classes keep their "i" in the suffix, giving "k" then "imasiou" for
// class 34. A form without such a variant, as Past of class 42, reports present as false.
TEST(VerbInflectionTable, RecognisesMasiouAsCohortPolite)
{
    const auto& table = enja::VerbInflectionTable();
    EXPECT_EQ(Recognition(table, 34, "Cohort-P").suffix, "imasiou");
    EXPECT_EQ(Recognition(table, 34, "Cohort-P").replacement, "k");
    EXPECT_EQ(Recognition(table, 45, "Cohort-P").suffix, "imasiou");
    EXPECT_EQ(Recognition(table, 42, "Cohort-P").suffix, "masiou");
    EXPECT_FALSE(Recognition(table, 42, "Past").present);
}

TEST(PredicateInflectionTable, HasItsFormsAndClasses)
{
    const auto& table = enja::PredicateInflectionTable();
    EXPECT_EQ(table.FormCount(), 42);
    EXPECT_EQ(table.ClassCount(), 67);
    EXPECT_EQ(table.FormNames()[40], "D-Imp-Neg-IP");
    const auto codes = ClassCodes(table);
    // Four zeros stand among these first 21 codes, at positions 10, 11, 15 and 16. Since the count
    // over the whole table is also 4, none of the 46 classes after them may have code 0.
    EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + 21),
              (std::vector<int>{101, 146, 147, 148, 174, 145, 159, 156, 157, 158, 0, 0, 150, 149, 151, 0, 0, 152,
                                153, 154, 155}));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 0), 4);
}

// Follows each code to a category and back to a name, which must equal the class name. The check
// for greater than 0 matters because JapaneseCodeOfClass answers 0 when it finds no category, and
// 0 is itself a valid index into the names.
TEST(PredicateInflectionTable, EveryReachableClassIsAConjugationClassOfItsName)
{
    const auto& table = enja::PredicateInflectionTable();
    for (int c = 0; c < table.ClassCount(); ++c) {
        const auto& cls = table.ClassAt(c);
        if (cls.code == 0)
            continue;
        EXPECT_GT(enja::JapaneseCodeOfClass(cls.code), 0) << cls.name;
        EXPECT_STREQ(enja::JapaneseCategoryName(enja::JapaneseCodeOfClass(cls.code)), cls.name.c_str());
    }
    // Code 0 marks a slot that can't be looked up, so FindClass refuses it although four slots
    // hold it. Code 42 exists in the verb table but not in this one.
    EXPECT_EQ(table.FindClass(0), std::nullopt);
    EXPECT_EQ(table.FindClass(42), std::nullopt);
}

TEST(PredicateInflectionTable, TellingRowsAreThoseOfTheDictionaries)
{
    const auto& table = enja::PredicateInflectionTable();
    EXPECT_EQ(Column(table, 101, false),
              (std::vector<std::string>{
                  "i",          "i",          "i",           "idesu",       "kaQta",         "kaQta",
                  "kaQtadesu",  "kaQta",      "kaQtadesu",   "kute",        "ku",            "ku",
                  "ku",         "kusi",       "kusaseteoi",  "kusaseteok",  "kuna",          "kuhana",
                  "kuhaarimaseN", "kuna",     "kuarimaseN",  "kuarou",      "kuarouto",      "kusimasyou",
                  "kunaiyouni", "kunaiyouni", "kuarinasai",  "kuare",       "kuaQtekudasai", "kuaQtehaike",
                  "kuaruna",    "kuaQtehaikemaseN", "kunaru", "kunaQta",   "kunaQte",       "kuari",
                  "kunarana",   "kunarou",    "kunarinasai", "kunare",      "kunaruna",      "kunarima"}));
    EXPECT_EQ(Column(table, 146, false)[0], "na");
    EXPECT_EQ(Column(table, 146, false)[19], "zyana");
    EXPECT_EQ(Column(table, 146, false)[41], "ninarima");
    EXPECT_EQ(Column(table, 146, true), std::vector<std::string>(42, ""));
}

// Each expected row is a copy of an earlier one with a few cells changed, so a change to class 146
// reaches the others too. Class 145 starts from the row of 174, not of 146, and so keeps the empty
// suffix at index 0.
TEST(PredicateInflectionTable, NaAdjectivesDifferOnlyWhereSaid)
{
    const auto& table = enja::PredicateInflectionTable();
    const auto na = Column(table, 146, false);
    EXPECT_EQ(Column(table, 147, false), na);
    auto no = na;
    no[0] = "no";
    EXPECT_EQ(Column(table, 148, false), no);
    auto zero = na;
    zero[0] = "";
    EXPECT_EQ(Column(table, 174, false), zero);
    auto beki = zero;
    beki[10] = beki[11] = "dearuyouni";
    beki[13] = "dearuyounisi";
    beki[14] = "dearuyounisaseteoi";
    beki[15] = "dearuyounisaseteok";
    beki[23] = "dearimasyou";
    EXPECT_EQ(Column(table, 145, false), beki);
}

// Flags depend on class as well as form. Present-IP is 0x8001 for 101 and 152 but 0x0001 for 146,
// and Perfect is 0x0801 for 126 and 152 but 0x0001 for 110 and 135. The comparison is of the whole
// word, so an extra bit fails too.
TEST(PredicateInflectionTable, FlagsFollowTheFormsAndTheirExceptions)
{
    const auto& table = enja::PredicateInflectionTable();
    const struct {
        int code;
        const char* form;
        WORD flags;
    } cases[] = {
        {152, "Attributive", 0x4000}, {152, "Present-IP", 0x8001}, {152, "Perfect", 0x0801},
        {152, "Gerund-Co", 0x0401},   {152, "D-Polite", 0x1001},   {152, "LookGerund", 0x0001},
        {101, "LookGerund", 0x2001},  {146, "LookGerund", 0x2001}, {146, "Attributive", 0x0000},
        {146, "Present-IP", 0x0001},  {146, "Cohort-Neg-IP", 0x0001}, {101, "Present-IP", 0x8001},
        {118, "Attributive", 0x0000}, {126, "Attributive", 0x4000}, {135, "Perfect", 0x0001},
        {135, "Perfect-P", 0x0001},   {110, "Perfect", 0x0001},    {126, "Perfect", 0x0801},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Record(table, c.code, c.form).flags, c.flags) << c.code << ' ' << c.form;
}

TEST(PredicateInflectionTable, PerfectAndPastOfAnIAdjectiveDifferOnlyInTheirMark)
{
    const auto& table = enja::PredicateInflectionTable();
    EXPECT_EQ(Record(table, 101, "Perfect").suffix, Record(table, 101, "Past").suffix);
    // XOR leaves the bits that differ, so 0x0800 must be the sole difference; with equal suffixes,
    // nothing else in the ending tells the two forms apart.
    EXPECT_EQ(Record(table, 101, "Perfect").flags ^ Record(table, 101, "Past").flags, 0x0800);
}

// Replacement and suffix are compared apart because the boundary counts: Perfect of 135 is "i"
// then "teit" and of 142 is "" then "iteit", the same letters when joined. Within one class the
// replacement can also vary, as 135 has "i" for Past but "k" for Past-P.
TEST(PredicateInflectionTable, FamiliesChangeTheBaseRows)
{
    const auto& table = enja::PredicateInflectionTable();
    const struct {
        int code;
        const char* form;
        const char* replacement;
        const char* suffix;
    } cases[] = {
        {150, "Past", "i", "ta"},          {150, "Negha", "k", "ihasina"},    {159, "Present", "", "ru"},
        {156, "Imper-IP", "o", "i"},          {157, "Cause", "a", "se"},         {158, "Neg", "", "ana"},
        {114, "Attributive", "Q", "ta"},   {114, "Negha", "Q", "tehaina"},    {117, "Negha-P", "", "tehaimaseN"},
        {103, "Attributive", "i", "da"},   {103, "Present", "i", "deiru"},    {104, "Past-P", "N", "deimasita"},
        {107, "Attributive", "i", "deiru"}, {118, "Attributive", "i", "ta"},  {118, "Neg-P", "i", "teimaseN"},
        {120, "Cont", "s", "iteite"},      {126, "Attributive", "i", "teiru"}, {126, "LookGerund", "i", "teiruyouni"},
        {135, "Past", "i", "ta"},          {135, "Past-P", "k", "imasita"},   {135, "Perfect", "i", "teit"},
        {135, "Cont", "i", "te"},          {135, "Perfect-P", "i", "teimasita"}, {111, "Cont", "i", "de"},
        {143, "Past-P", "", "masita"},     {142, "Perfect", "", "iteit"},     {155, "Past", "Q", "ta"},
        // The four stem types of their own write their Attributive as their Present.
        {159, "Attributive", "", "ru"},    {156, "Attributive", "u", "ru"},   {157, "Attributive", "u", "ru"},
        {158, "Attributive", "", "uru"},
    };
    for (const auto& c : cases) {
        const auto& record = Record(table, c.code, c.form);
        EXPECT_EQ(record.replacement, c.replacement) << c.code << ' ' << c.form;
        EXPECT_EQ(record.suffix, c.suffix) << c.code << ' ' << c.form;
    }
}

// Positions 10, 11, 15 and 16 have code 0, so the helpers can't reach them and the rows are read
// by index. Moving a class ahead of them would break these numbers.
TEST(PredicateInflectionTable, UnreachableSlotsHoldTheirRows)
{
    const auto& table = enja::PredicateInflectionTable();
    const int cause = *table.FormIndex("Cause");
    EXPECT_EQ(table.Primary(10, 0).replacement, "b");
    EXPECT_EQ(table.Primary(11, 0).replacement, "g");
    EXPECT_EQ(table.Primary(15, 0).replacement, "n");
    EXPECT_EQ(table.Primary(16, cause).replacement, "i");
    EXPECT_EQ(table.Primary(16, cause).suffix, "sase");
}

TEST(PredicateInflectionTable, RecognitionEndings)
{
    const auto& table = enja::PredicateInflectionTable();
    EXPECT_EQ(Recognition(table, 101, "Cause").suffix, "kusu");
    EXPECT_EQ(Recognition(table, 101, "Cohort-P").suffix, "kusimasiou");
    EXPECT_EQ(Recognition(table, 146, "Neg-IP").suffix, "ziana");
    EXPECT_EQ(Recognition(table, 174, "Imper-Neg-P").suffix, "nisitehaikemaseN");
    EXPECT_EQ(Recognition(table, 145, "Cause").suffix, "dearuyounisu");
    EXPECT_FALSE(Recognition(table, 145, "Imper").present);
    EXPECT_EQ(Recognition(table, 150, "Cohort-P").suffix, "imasiou");
    EXPECT_FALSE(Recognition(table, 150, "Neg").present);

    // An empty suffix is not the same as an absent record: this one still has a replacement and
    // flags. Its 0x8003 includes bit 0x0002, which none of the primary flags expected above has.
    const auto& neg = Recognition(table, 152, "Neg-IP");
    EXPECT_EQ(neg.replacement, "a");
    EXPECT_EQ(neg.suffix, "");
    EXPECT_EQ(neg.flags, 0x8003);
    EXPECT_EQ(Recognition(table, 114, "D-Neg").flags, 0x1003);
    EXPECT_EQ(Recognition(table, 114, "Imper-Neg-P").suffix, "idekudasai");
    EXPECT_FALSE(Recognition(table, 119, "Neg").present);
    EXPECT_EQ(Recognition(table, 119, "Cohort-Neg").suffix, "iyouni");

    // Whether a negative has a recognition record depends on the class: 135 and 140 have one for
    // Neg, while 126 has none.
    EXPECT_EQ(Recognition(table, 135, "Neg").replacement, "k");
    EXPECT_EQ(Recognition(table, 135, "Neg").suffix, "ana");
    EXPECT_EQ(Recognition(table, 135, "Neg-P").suffix, "imaseN");
    EXPECT_EQ(Recognition(table, 112, "Neg-IP").replacement, "m");
    EXPECT_EQ(Recognition(table, 140, "Neg").replacement, "o");
    EXPECT_EQ(Recognition(table, 140, "Neg-P").suffix, "maseN");
    EXPECT_EQ(Recognition(table, 126, "Neg").present, false);
}

// Selector and kind are numbered differently: 2 is no selector but is the kind of the verb table.
// 0x7F000001 acts as 1, so the top byte of a selector is ignored. Comparing addresses also
// requires each accessor to return the same object on every call.
TEST(InflectionTableOf, ChoosesBySelectorAndKind)
{
    EXPECT_EQ(enja::InflectionTableOf(0), &enja::VerbInflectionTable());
    EXPECT_EQ(enja::InflectionTableOf(1), &enja::PredicateInflectionTable());
    EXPECT_EQ(enja::InflectionTableOf(0x7F000001), &enja::PredicateInflectionTable());
    EXPECT_EQ(enja::InflectionTableOf(2), nullptr);
    EXPECT_EQ(enja::InflectionTableForKind(2), &enja::VerbInflectionTable());
    EXPECT_EQ(enja::InflectionTableForKind(3), &enja::PredicateInflectionTable());
    EXPECT_EQ(enja::InflectionTableForKind(1), nullptr);
}

} // namespace
