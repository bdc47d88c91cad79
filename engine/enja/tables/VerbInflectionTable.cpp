// The verb conjugation table: 13 forms and 17 classes.
#include "engine/enja/tables/InflectionPatterns.h"
#include "engine/enja/tables/InflectionTables.h"

#include <array>

namespace enja {

namespace {

using inflection::ExpandCell;
using inflection::StemLetters;

constexpr int kFormCount = 13;
constexpr int kGerund = 3;
constexpr int kCohortPolite = 11;

// A form's number is its place in this list, and the rows of cells, kGerund and kCohortPolite
// count the same way. Moving a form means moving it in all of them; "Gerund" must stay at 3 and
// "Cohort-P" at 11.
const std::array<const char*, kFormCount> kFormNames = {
    "Present", "Past",     "Cont",         "Gerund",   "Passive", "Cause", "Neg",
    "Cohort",  "Imper", "Imper-IP", "Imper-Neg-IP", "Cohort-P", "Polite"};

// The classes whose cells are written out, in table order.
struct FixedClass {
    int code;
    const char* name;
    std::array<const char*, kFormCount> cells;
};

// The slash is data, not layout. Without it Vsu and Vsus read alike in every column but Neg (sina
// against sana), yet they cut the word at different places: su/ru against s/uru.
const FixedClass kFixedClasses[] = {
    {42, "VV", {"/ru", "/ta", "/te", "/", "/rare", "/sase", "/na", "/you", "/nasa", "/ro", "/runa", "/masyou", "/ma"}},
    {43, "Vku",
     {"u/ru", "i/ta", "i/te", "i/", "o/rare", "o/sase", "o/na", "o/you", "i/nasa", "o/i", "u/runa", "i/masyou",
      "i/ma"}},
    {44, "Vsu",
     {"su/ru", "si/ta", "si/te", "si/", "sa/re", "sa/se", "si/na", "si/you", "si/nasa", "si/ro", "su/runa",
      "si/masyou", "si/ma"}},
    {45, "Vsus",
     {"s/uru", "s/ita", "s/ite", "s/i", "s/are", "s/ase", "s/ana", "s/iyou", "s/inasa", "s/iro", "s/uruna",
      "s/imasyou", "s/ima"}},
    {46, "Vsuse",
     {"su/ru", "si/ta", "si/te", "si/", "se/rare", "si/sase", "si/na", "si/you", "si/nasa", "si/ro", "su/runa",
      "si/masyou", "si/ma"}},
    {47, "Vzu",
     {"zu/ru", "zi/ta", "zi/te", "zi/", "zi/rare", "zi/sase", "zi/na", "zi/you", "zi/nasa", "zi/ro", "zu/runa",
      "zi/masyou", "zi/ma"}},
};

// The consonant-stem classes, in table order after the fixed ones, all of one pattern.
struct ConsonantClass {
    int code;
    const char* name;
    StemLetters letters;
};

// Codes run 34, 33, 32, 38 and so on, so a class's place in the table can't be worked out from its
// code.
const ConsonantClass kConsonantClasses[] = {
    {34, "VCk", {"k", "i", "t"}},  {33, "VCik", {"k", "Q", "t"}}, {32, "VCg", {"g", "i", "d"}},
    {38, "VCs", {"s", "s", "it"}}, {39, "VCt", {"t", "Q", "t"}},  {36, "VCn", {"n", "N", "d"}},
    {31, "VCb", {"b", "N", "d"}},  {35, "VCm", {"m", "N", "d"}},  {37, "VCr", {"r", "Q", "t"}},
    {40, "VCw", {"w", "Q", "t"}},  {41, "VCww", {"w", "w", "ut"}},
};

// The capitals C, E and P are places for a class's own letters, which lets one row serve all
// eleven classes. The fixed cells hold no such capitals, so those classes are built with empty
// letters.
const std::array<const char*, kFormCount> kConsonantPattern = {
    "C/u", "E/Pa", "E/Pe", "C/i", "C/are", "C/ase", "C/ana", "C/ou", "C/inasa", "C/e", "C/una", "C/imasyou", "C/ima"};

WORD FormFlags(int form) { return form == kGerund ? 0x0000 : kInflectionOpenEnding; }

InflectionTable::Class MakeClass(int code, const char* name, const std::array<const char*, kFormCount>& cells,
                                 const StemLetters& letters)
{
    // The primary list starts empty and grows form by form, while the recognition list gets its
    // full 13 records at once, because only its entry 11 is assigned below. That entry is made
    // from primary[11], so the loop has to run first.
    InflectionTable::Class c{code, name, {}, std::vector<InflectionRecord>(kFormCount)};
    for (int form = 0; form < kFormCount; ++form)
        c.primary.push_back(ExpandCell(cells[form], letters, FormFlags(form)));
    c.recognition[kCohortPolite] = inflection::MasiouVariant(c.primary[kCohortPolite]);
    return c;
}

InflectionTable BuildVerbTable()
{
    std::vector<InflectionTable::Class> classes;
    for (const auto& fixed : kFixedClasses)
        classes.push_back(MakeClass(fixed.code, fixed.name, fixed.cells, {}));
    for (const auto& consonant : kConsonantClasses)
        classes.push_back(MakeClass(consonant.code, consonant.name, kConsonantPattern, consonant.letters));
    return InflectionTable({kFormNames.begin(), kFormNames.end()}, std::move(classes));
}

} // namespace

const InflectionTable& VerbInflectionTable()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const InflectionTable table = BuildVerbTable();
    return table;
}

} // namespace enja
