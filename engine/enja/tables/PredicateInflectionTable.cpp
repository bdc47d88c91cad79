// The predicate conjugation table: 42 forms and 67 classes of i-adjectives, na-adjectives
// and verbs used adjectivally, built from the base rows of the stem types and the changes
// each family makes to them.
#include "engine/enja/tables/InflectionPatterns.h"
#include "engine/enja/tables/InflectionTables.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace enja {

namespace {

using inflection::ExpandCell;
using inflection::Recognised;
using inflection::StemLetters;

constexpr int kFormCount = 42;
using Row = std::array<InflectionRecord, kFormCount>;

// Indexes into kForms and into every Row, so the order must match both. The count jumps from 31 to
// 36 because, of the ten "D-" forms at 32 to 41, only D-Neg is addressed by name.
enum Form {
    kAttributive = 0, kPresent, kPresentIP, kPresentP, kPast, kPastIP, kPastP, kPerfect, kPerfectP, kCont,
    kGerund, kLookGerund, kGerundCo, kCause, kLetCauseoi, kLetCauseok, kNeg, kNegha, kNeghaP, kNegIP, kNegP,
    kCohort, kCohortto, kCohortP, kCohortNeg, kCohortNegIP, kImper, kImperIP, kImperP, kImperNeg, kImperNegIP,
    kImperNegP, kDNeg = 36,
};

struct FormName {
    const char* name;
    WORD flags;
};

// The flags are the defaults that the row builders copy into each record; some families change
// them afterwards. Attributive is the one form without kInflectionOpenEnding. The higher bits used
// here lie within kInflectionVariantMarks: 0x8001 is the mark 0x8000 together with the open
// ending.
const std::array<FormName, kFormCount> kForms = {{
    {"Attributive", 0x4000},  {"Present", 0x0001},      {"Present-IP", 0x8001},    {"Present-P", 0x0001},
    {"Past", 0x0001},         {"Past-IP", 0x8001},      {"Past-P", 0x0001},        {"Perfect", 0x0801},
    {"Perfect-P", 0x0801},    {"Cont", 0x0001},         {"Gerund", 0x0001},        {"LookGerund", 0x0001},
    {"Gerund-Co", 0x0401},    {"Cause", 0x0001},        {"LetCauseoi", 0x0001},    {"LetCauseok", 0x0001},
    {"Neg", 0x0001},          {"Negha", 0x0001},        {"Negha-P", 0x0001},       {"Neg-IP", 0x8001},
    {"Neg-P", 0x0001},        {"Cohort", 0x0001},       {"Cohortto", 0x0001},      {"Cohort-P", 0x0001},
    {"Cohort-Neg", 0x0001},   {"Cohort-Neg-IP", 0x8001}, {"Imper", 0x0001},        {"Imper-IP", 0x0001},
    {"Imper-P", 0x0001},      {"Imper-Neg", 0x0001},    {"Imper-Neg-IP", 0x0001},  {"Imper-Neg-P", 0x0001},
    {"D-Present", 0x1001},    {"D-Past", 0x1001},       {"D-Cont", 0x1001},        {"D-Gerund", 0x1001},
    {"D-Neg", 0x1001},        {"D-Cohort", 0x1001},     {"D-Imper", 0x1001},       {"D-Imper-IP", 0x1001},
    {"D-Imp-Neg-IP", 0x1001}, {"D-Polite", 0x1001},
}};

// The stem types of the verbal-adjective rows. A consonant type has its own letters; the
// four other types have rows of their own, and their E and P letters serve the families.
enum class StemKind { Consonant, Fixed };

struct StemType {
    std::string_view name;
    StemKind kind;
    StemLetters letters;
    int fixedColumn; // column of the fixed rows below
};

// The past cell "E/Pa" shows how the letters combine: ck gives "i" and "ta", cm gives "N" and
// "da", cs gives "s" and "ita". The fixed types leave the stem consonant empty because neither
// their own cells nor the family changes applied to them use "C". The last number is -1 for
// consonant types, which have no column in kFixedGroups.
const StemType kStemTypes[] = {
    {"ck", StemKind::Consonant, {"k", "i", "t"}, -1},  {"cik", StemKind::Consonant, {"k", "Q", "t"}, -1},
    {"cm", StemKind::Consonant, {"m", "N", "d"}, -1},  {"cr", StemKind::Consonant, {"r", "Q", "t"}, -1},
    {"cs", StemKind::Consonant, {"s", "s", "it"}, -1}, {"ct", StemKind::Consonant, {"t", "Q", "t"}, -1},
    {"cw", StemKind::Consonant, {"w", "Q", "t"}, -1},  {"cg", StemKind::Consonant, {"g", "i", "d"}, -1},
    {"cb", StemKind::Consonant, {"b", "N", "d"}, -1},  {"cn", StemKind::Consonant, {"n", "N", "d"}, -1},
    {"vv", StemKind::Fixed, {"", "", "t"}, 0},         {"ku", StemKind::Fixed, {"", "i", "t"}, 1},
    {"su", StemKind::Fixed, {"", "i", "t"}, 2},        {"sus", StemKind::Fixed, {"", "", "it"}, 3},
};

// One cell per form, in the order of Form. The list must stay complete: missing entries at the end
// would be null pointers, which ExpandCell cannot take as a string_view. The Cohort-P cell at
// index 23 must keep "masyou", which MasiouVariant looks for.
const std::array<const char*, kFormCount> kConsonantBaseRow = {
    "C/u",     "C/u",       "C/u",     "C/imasu",      "E/Pa",      "E/Pa",       "C/imasita",
    "E/Pa",    "C/imasita", "E/Pe",    "C/i",          "C/uyouni",  "C/i",        "C/ase",
    "C/aseteoi", "C/aseteok", "C/ana", "C/ihasina",    "C/ihasimaseN", "C/ana",   "C/imaseN",
    "C/ou",    "C/outo",    "C/imasyou", "C/anaiyouni", "C/anaiyouni", "C/inasai", "C/e",
    "E/Pekudasai", "E/Pehaike", "C/una", "C/anaidekudasai", "C/u",   "E/Pa",       "E/Pe",
    "C/i",     "C/ana",     "C/ou",    "C/inasai",     "C/e",       "C/una",      "C/ima"};

// Rows of the types vv, ku, su and sus: each line gives the forms it fills and the cell of
// each type.
struct FixedGroup {
    std::array<int, 4> forms; // -1 after the last
    std::array<const char*, 4> cells;
};

// The four cells stand in the order vv, ku, su, sus, matching fixedColumn in kStemTypes. For form
// 13, for example, ku takes column 1, "o/sase", and su takes column 2, "a/se". These cells are
// written out with literal letters, so expanding them changes nothing.
const FixedGroup kFixedGroups[] = {
    {{0, 1, 2, -1}, {"/ru", "u/ru", "u/ru", "/uru"}},
    {{3, -1}, {"/masu", "i/masu", "i/masu", "/imasu"}},
    {{4, 5, 7, 33}, {"/ta", "i/ta", "i/ta", "/ita"}},
    {{6, 8, -1}, {"/masita", "i/masita", "i/masita", "/imasita"}},
    {{9, 34, -1}, {"/te", "i/te", "i/te", "/ite"}},
    {{10, 12, 35, -1}, {"/", "i/", "i/", "/i"}},
    {{11, -1}, {"/ruyouni", "u/ruyouni", "u/ruyouni", "/uruyouni"}},
    {{13, -1}, {"/sase", "o/sase", "a/se", "/ase"}},
    {{14, -1}, {"/saseteoi", "o/saseteoi", "a/seteoi", "/aseteoi"}},
    {{15, -1}, {"/saseteok", "o/saseteok", "a/seteok", "/aseteok"}},
    {{16, 19, 36, -1}, {"/na", "o/na", "i/na", "/ana"}},
    {{17, -1}, {"/hasina", "i/hasina", "i/hasina", "/ihasina"}},
    {{18, -1}, {"/hasimaseN", "i/hasimaseN", "i/hasimaseN", "/ihasimaseN"}},
    {{20, -1}, {"/maseN", "i/maseN", "i/maseN", "/imaseN"}},
    {{21, 37, -1}, {"/you", "o/you", "i/you", "/iyou"}},
    {{22, -1}, {"/youto", "o/youto", "i/youto", "/iyouto"}},
    {{23, -1}, {"/masyou", "i/masyou", "i/masyou", "/imasyou"}},
    {{24, 25, -1}, {"/naiyouni", "o/naiyouni", "i/naiyouni", "/anaiyouni"}},
    {{26, 38, -1}, {"/nasai", "i/nasai", "i/nasai", "/inasai"}},
    {{27, 39, -1}, {"/ro", "o/i", "i/ro", "/iro"}},
    {{28, -1}, {"/tekudasai", "i/tekudasai", "i/tekudasai", "/itekudasai"}},
    {{29, -1}, {"/tehaike", "i/tehaike", "i/tehaike", "/itehaike"}},
    {{30, 40, -1}, {"/runa", "u/runa", "u/runa", "/uruna"}},
    {{31, -1}, {"/naidekudasai", "o/naidekudasai", "i/naidekudasai", "/anaidekudasai"}},
    {{32, -1}, {"/ru", "u/ru", "u/ru", "/uru"}},
    {{41, -1}, {"/ma", "i/ma", "i/ma", "/ima"}},
};

// Complete endings by form, used with an empty replacement and no pattern letters. Entry 23,
// "kusimasyou", must contain "masyou", or building the recognition row throws.
const std::array<const char*, kFormCount> kIAdjectiveSuffixes = {
    "i",          "i",           "i",          "idesu",      "kaQta",       "kaQta",          "kaQtadesu",
    "kaQta",      "kaQtadesu",   "kute",       "ku",         "ku",          "ku",             "kusi",
    "kusaseteoi", "kusaseteok",  "kuna",       "kuhana",     "kuhaarimaseN", "kuna",          "kuarimaseN",
    "kuarou",     "kuarouto",    "kusimasyou", "kunaiyouni", "kunaiyouni",  "kuarinasai",     "kuare",
    "kuaQtekudasai", "kuaQtehaike", "kuaruna", "kuaQtehaikemaseN", "kunaru", "kunaQta",       "kunaQte",
    "kuari",      "kunarana",    "kunarou",    "kunarinasai", "kunare",     "kunaruna",       "kunarima"};

// Laid out like the i-adjective list. The first entry is only a filler, since NaAdjectiveRow
// writes the attributive ending of the class over it.
const std::array<const char*, kFormCount> kNaAdjectiveSuffixes = {
    "na",         "dearu",       "da",         "desu",        "deaQta",      "daQta",          "desita",
    "deaQta",     "desita",      "de",         "ni",          "ni",          "de",             "nisi",
    "nisaseteoi", "nisaseteok",  "dena",       "dehana",      "dehaarimaseN", "zyana",         "dearimaseN",
    "dearou",     "dearouto",    "nisimasyou", "denaiyouni",  "zyanaiyouni", "dearinasai",     "deare",
    "deaQtekudasai", "deaQtehaike", "dearuna", "deaQtehaikemaseN", "ninaru", "ninaQta",       "ninaQte",
    "deari",      "ninarana",    "ninarou",    "ninarinasai", "ninare",      "ninaruna",       "ninarima"};

// Recognition-only endings, by form, with an empty replacement.
struct Ending {
    int form;
    const char* suffix;
};

// Alternatives to the primary endings of the same forms: Imper is written "kuarinasai" but
// "kusinasai" is recognised as well. The Cohort-P entry equals what MasiouVariant makes of
// "kusimasyou", so overwriting that record changes nothing.
const Ending kIAdjectiveEndings[] = {
    {kCause, "kusu"},          {kCohort, "kusiyou"},      {kCohortto, "kusiyouto"},
    {kCohortP, "kusimasiou"},  {kImper, "kusinasai"},     {kImperIP, "kusiro"},
    {kImperP, "kusitekudasai"}, {kImperNeg, "kusitehaike"}, {kImperNegIP, "kusuruna"},
    {kImperNegP, "kusitehaikemaseN"},
};

// Some entries differ from the primary ending only in spelling, such as "ziana" for "zyana";
// others are different wordings, such as "dehaarimaseN" beside "dearimaseN" for Neg-P.
const Ending kNaAdjectiveEndings[] = {
    {kCause, "nisu"},           {kNegIP, "ziana"},          {kNegP, "dehaarimaseN"},
    {kCohort, "nisiyou"},       {kCohortto, "nisiyouto"},   {kCohortP, "nisimasiou"},
    {kCohortNegIP, "zianaiyouni"}, {kImper, "nisinasai"},   {kImperIP, "nisiro"},
    {kImperP, "nisitekudasai"}, {kImperNeg, "nisitehaike"}, {kImperNegIP, "nisuruna"},
    {kImperNegP, "nisitehaikemaseN"},
};

// A separate list because NaAdjectiveRow gives this family its own Cause and Cohort-P endings:
// "dearuyounisu" goes with "dearuyounisi", and "dearimasiou" with "dearimasyou".
const Ending kNaBekiEndings[] = {
    {kCause, "dearuyounisu"}, {kNegIP, "ziana"}, {kNegP, "dehaarimaseN"}, {kCohortP, "dearimasiou"},
    {kCohortNegIP, "zianaiyouni"},
};

// The stem-conditioned negative endings of the r-row classes (replacement "a").
const Ending kRRowEndings[] = {
    {kNeg, ""}, {kNegIP, ""}, {kCohortNeg, "iyouni"}, {kCohortNegIP, "iyouni"}, {kImperNegP, "idekudasai"},
    {kDNeg, ""},
};

// The first three families take their rows from the suffix lists. The others start from the base
// row of a stem type; VerbalAdjective keeps that row as it is and the rest overwrite parts of it
// in FamilyRow.
enum class Family { IAdjective, NaAdjective, NaBeki, VerbalAdjective, SuCausative, Ruta, Ta, TaTe, TaTe2, Da,
                    DaDec, DaDec2 };

// One class of the table: its conjugation class code (0: unreachable), name, family and
// stem type (for the families built on the base rows) or attributive suffix (na-adjectives).
struct ClassSpec {
    int code;
    const char* name;
    Family family;
    std::string_view detail;
};

// A class's position here is its index in the finished table, so the entries with code 0 still
// take up an index although FindClass cannot return them. The names are more than labels:
// RecognitionRow compares three of them to choose the r-row endings, so renaming "VADJcr",
// "ADJRUTAcr" or "ADJTAcr" would change what is recognised.
const ClassSpec kClasses[] = {
    {101, "ADJ", Family::IAdjective, ""},
    {146, "NAna", Family::NaAdjective, "na"},
    {147, "NAnano", Family::NaAdjective, "na"},
    {148, "NAno", Family::NaAdjective, "no"},
    {174, "NAzero", Family::NaAdjective, ""},
    {145, "NAbeki", Family::NaBeki, ""},
    {159, "VADJvv", Family::VerbalAdjective, "vv"},
    {156, "VADJku", Family::VerbalAdjective, "ku"},
    {157, "VADJsu", Family::VerbalAdjective, "su"},
    {158, "VADJsus", Family::VerbalAdjective, "sus"},
    {0, "", Family::VerbalAdjective, "cb"},
    {0, "", Family::VerbalAdjective, "cg"},
    {150, "VADJck", Family::VerbalAdjective, "ck"},
    {149, "VADJcik", Family::VerbalAdjective, "cik"},
    {151, "VADJcm", Family::VerbalAdjective, "cm"},
    {0, "", Family::VerbalAdjective, "cn"},
    {0, "", Family::SuCausative, "su"},
    {152, "VADJcr", Family::VerbalAdjective, "cr"},
    {153, "VADJcs", Family::VerbalAdjective, "cs"},
    {154, "VADJct", Family::VerbalAdjective, "ct"},
    {155, "VADJcw", Family::VerbalAdjective, "cw"},
    {117, "ADJRUTAvv", Family::Ruta, "vv"},
    {116, "ADJRUTAsu", Family::Ruta, "su"},
    {114, "ADJRUTAcr", Family::Ruta, "cr"},
    {115, "ADJRUTAcw", Family::Ruta, "cw"},
    {103, "ADJDAcg", Family::Da, "cg"},
    {102, "ADJDAcb", Family::Da, "cb"},
    {104, "ADJDAcm", Family::Da, "cm"},
    {105, "ADJDAcn", Family::Da, "cn"},
    {107, "ADJDAdecg", Family::DaDec, "cg"},
    {106, "ADJDAdecb", Family::DaDec, "cb"},
    {108, "ADJDAdecm", Family::DaDec, "cm"},
    {109, "ADJDAdecn", Family::DaDec, "cn"},
    {111, "ADJDAdecg2", Family::DaDec2, "cg"},
    {110, "ADJDAdecb2", Family::DaDec2, "cb"},
    {112, "ADJDAdecm2", Family::DaDec2, "cm"},
    {113, "ADJDAdecn2", Family::DaDec2, "cn"},
    {144, "ADJTAvv", Family::Ta, "vv"},
    {123, "ADJTAku", Family::Ta, "ku"},
    {124, "ADJTAsu", Family::Ta, "su"},
    {125, "ADJTAsus", Family::Ta, "sus"},
    {171, "ADJTAcik", Family::Ta, "cik"},
    {118, "ADJTAck", Family::Ta, "ck"},
    {119, "ADJTAcr", Family::Ta, "cr"},
    {120, "ADJTAcs", Family::Ta, "cs"},
    {121, "ADJTAct", Family::Ta, "ct"},
    {122, "ADJTAcw", Family::Ta, "cw"},
    {134, "ADJTAtevv", Family::TaTe, "vv"},
    {131, "ADJTAteku", Family::TaTe, "ku"},
    {132, "ADJTAtesu", Family::TaTe, "su"},
    {133, "ADJTAtesus", Family::TaTe, "sus"},
    {172, "ADJTAtecik", Family::TaTe, "cik"},
    {126, "ADJTAteck", Family::TaTe, "ck"},
    {127, "ADJTAtecr", Family::TaTe, "cr"},
    {128, "ADJTAtecs", Family::TaTe, "cs"},
    {129, "ADJTAtect", Family::TaTe, "ct"},
    {130, "ADJTAtecw", Family::TaTe, "cw"},
    {143, "ADJTAtevv2", Family::TaTe2, "vv"},
    {140, "ADJTAteku2", Family::TaTe2, "ku"},
    {141, "ADJTAtesu2", Family::TaTe2, "su"},
    {142, "ADJTAtesus2", Family::TaTe2, "sus"},
    {173, "ADJTAtecik2", Family::TaTe2, "cik"},
    {135, "ADJTAteck2", Family::TaTe2, "ck"},
    {136, "ADJTAtecr2", Family::TaTe2, "cr"},
    {137, "ADJTAtecs2", Family::TaTe2, "cs"},
    {138, "ADJTAtect2", Family::TaTe2, "ct"},
    {139, "ADJTAtecw2", Family::TaTe2, "cw"},
};

const StemType& FindStemType(std::string_view name)
{
    for (const auto& type : kStemTypes) {
        if (type.name == name)
            return type;
    }
    // A misspelt stem type in kClasses ends up here when the table is first built.
    throw std::logic_error("unknown stem type " + std::string(name));
}

Row BaseRow(const StemType& type)
{
    // The records start out absent, which lets the check at the end find a form that no fixed
    // group filled.
    Row row;
    if (type.kind == StemKind::Consonant) {
        // Consonant types share one set of patterns and differ only in their letters: "C/imasu"
        // becomes "k" and "imasu" for ck, and "m" and "imasu" for cm.
        for (int form = 0; form < kFormCount; ++form)
            row[form] = ExpandCell(kConsonantBaseRow[form], type.letters, kForms[form].flags);
        return row;
    }
    for (const auto& group : kFixedGroups) {
        for (const int form : group.forms) {
            if (form >= 0)
                row[form] = ExpandCell(group.cells[type.fixedColumn], type.letters, kForms[form].flags);
        }
    }
    for (int form = 0; form < kFormCount; ++form) {
        if (!row[form].present)
            throw std::logic_error("fixed row of " + std::string(type.name) + " misses a form");
    }
    return row;
}

Row SuffixRow(const std::array<const char*, kFormCount>& suffixes)
{
    Row row;
    for (int form = 0; form < kFormCount; ++form)
        row[form] = {true, "", suffixes[form], kForms[form].flags};
    return row;
}

void SetCell(Row& row, int form, std::string_view cell, const StemLetters& letters)
{
    // Only the text changes: the flags already in the cell are read and passed on. The row must
    // therefore have its flags before this is called, and a family that wants other flags sets
    // them separately.
    row[form] = ExpandCell(cell, letters, row[form].flags);
}

// Present to Neg-P in the stative "teiru" forms.
void ApplyStativeForms(Row& row, const StemLetters& letters)
{
    // Within the range, Gerund, Gerund-Co and the three causative forms are left out and keep
    // their base cells; the attributive is left to the caller. For cm, "E/Peimasu" gives "N" and
    // "deimasu"; for ck, it gives "i" and "teimasu".
    const std::pair<int, const char*> stative[] = {
        {kPresent, "E/Peiru"},       {kPresentIP, "E/Peiru"},    {kPresentP, "E/Peimasu"},  {kPast, "E/Peita"},
        {kPastIP, "E/Peita"},        {kPerfect, "E/Peita"},      {kPastP, "E/Peimasita"},   {kPerfectP, "E/Peimasita"},
        {kCont, "E/Peite"},          {kLookGerund, "E/Peiruyouni"}, {kNeg, "E/Peina"},      {kNegIP, "E/Peina"},
        {kNegha, "E/Pehaina"},       {kNeghaP, "E/PehaimaseN"},  {kNegP, "E/PeimaseN"},
    };
    for (const auto& [form, cell] : stative)
        SetCell(row, form, cell, letters);
}

// The "2" families: stative forms, with plain past and te forms and a base-row Past-P.
void ApplySecondStativeForms(Row& row, const Row& base, const StemLetters& letters)
{
    // This call must come first, since the lines below replace some of the cells it writes.
    // Perfect-P is not rewritten and keeps its stative text.
    ApplyStativeForms(row, letters);
    SetCell(row, kAttributive, "E/Peiru", letters);
    SetCell(row, kPast, "E/Pa", letters);
    SetCell(row, kPastIP, "E/Pa", letters);
    // The stative text is undone with a copy from the untouched base row: for ck, "i" and
    // "teimasita" go back to "k" and "imasita".
    row[kPastP] = base[kPastP];
    SetCell(row, kPerfect, "E/Peit", letters);
    SetCell(row, kCont, "E/Pe", letters);
    // These two assignments drop the 0x0800 mark that kForms gives both perfect forms and leave
    // the open ending alone.
    row[kPerfect].flags = kInflectionOpenEnding;
    row[kPerfectP].flags = kInflectionOpenEnding;
}

Row NaAdjectiveRow(const ClassSpec& spec)
{
    Row row = SuffixRow(kNaAdjectiveSuffixes);
    // The detail field holds the attributive ending here, not a stem type: "na", "no" or nothing.
    row[kAttributive].suffix = std::string(spec.detail);
    // Six forms differ for this family, five of them built on "dearuyouni". The new Cohort-P
    // ending still contains "masyou", as MasiouVariant requires.
    if (spec.family == Family::NaBeki) {
        row[kGerund].suffix = "dearuyouni";
        row[kLookGerund].suffix = "dearuyouni";
        row[kCause].suffix = "dearuyounisi";
        row[kLetCauseoi].suffix = "dearuyounisaseteoi";
        row[kLetCauseok].suffix = "dearuyounisaseteok";
        row[kCohortP].suffix = "dearimasyou";
    }
    // The attributive loses both its 0x4000 mark and, like in kForms, has no open ending.
    row[kAttributive].flags = 0x0000;
    // These are the four forms that kForms marks with 0x8000, and na-adjectives carry them without
    // it. The recognition endings copy their flags from this row, so "ziana" for Neg-IP gets
    // 0x0001 too.
    for (const int form : {kPresentIP, kPastIP, kNegIP, kCohortNegIP})
        row[form].flags = kInflectionOpenEnding;
    // Adds the 0x2000 mark to the open ending, as PrimaryRow does for i-adjectives.
    row[kLookGerund].flags = 0x2001;
    return row;
}

Row FamilyRow(const ClassSpec& spec)
{
    const StemType& type = FindStemType(spec.detail);
    // The base row is kept beside the working copy because the "2" families take Past-P back from
    // it after the stative forms have replaced it.
    const Row base = BaseRow(type);
    Row row = base;
    const StemLetters& letters = type.letters;
    switch (spec.family) {
    case Family::SuCausative:
        // The su base row has "a/se" for Cause; this family uses "i/sase" and the two longer forms
        // to match, with all other cells unchanged.
        SetCell(row, kCause, "i/sase", letters);
        SetCell(row, kLetCauseoi, "i/saseteoi", letters);
        SetCell(row, kLetCauseok, "i/saseteok", letters);
        break;
    case Family::Ruta:
        // The attributive takes the past form: for cr, "Q" and "ta". Apart from this and the two
        // Negha forms, the base row stands, so Present and Past are not stative here.
        SetCell(row, kAttributive, "E/Pa", letters);
        SetCell(row, kNegha, "E/Pehaina", letters);
        SetCell(row, kNeghaP, "E/PehaimaseN", letters);
        break;
    case Family::Ta:
        ApplyStativeForms(row, letters);
        SetCell(row, kAttributive, "E/Pa", letters);
        // SetCell has kept the 0x4000 mark from kForms, so it is cleared here. Ruta and Da leave
        // it on their past-form attributives.
        row[kAttributive].flags = 0x0000;
        break;
    case Family::Da:
        ApplyStativeForms(row, letters);
        SetCell(row, kAttributive, "E/Pa", letters);
        break;
    case Family::TaTe:
    case Family::DaDec:
        ApplyStativeForms(row, letters);
        // The attributive becomes stative like the present: for cg, "i" and "deiru", where Da
        // would have "i" and "da".
        SetCell(row, kAttributive, "E/Peiru", letters);
        break;
    case Family::TaTe2:
    case Family::DaDec2:
        ApplySecondStativeForms(row, base, letters);
        break;
    // VerbalAdjective arrives here and keeps its base row. The adjective families do not, because
    // PrimaryRow sends them elsewhere; their detail is no stem type and FindStemType would throw.
    default:
        break;
    }
    return row;
}

Row PrimaryRow(const ClassSpec& spec)
{
    // The family decides how the detail field is read, so each must reach the right builder: as an
    // attributive ending in NaAdjectiveRow, as a stem type in FamilyRow. IAdjective does not use
    // it.
    switch (spec.family) {
    case Family::IAdjective: {
        Row row = SuffixRow(kIAdjectiveSuffixes);
        row[kLookGerund].flags = 0x2001;
        return row;
    }
    case Family::NaAdjective:
    case Family::NaBeki:
        return NaAdjectiveRow(spec);
    default:
        return FamilyRow(spec);
    }
}

template <std::size_t N>
void AddEndings(Row& recognition, const Row& primary, const Ending (&endings)[N])
{
    // The flags come from the primary record of the same form, so the primary row must be finished
    // first. A record already in the recognition row is overwritten.
    for (const auto& ending : endings)
        recognition[ending.form] = Recognised("", ending.suffix, primary[ending.form].flags);
}

void AddRRowEndings(Row& recognition, const Row& primary, bool withNeg)
{
    for (const auto& ending : kRRowEndings) {
        // ADJTAcr skips these two forms; its primary Neg and Neg-IP are stative, "Q" and "teina",
        // not built on the "a" stem.
        if (!withNeg && (ending.form == kNeg || ending.form == kNegIP))
            continue;
        // Only the high marks are taken over, and the two low flags are set anew: Neg-IP goes from
        // 0x8001 to 0x8003 and D-Neg from 0x1001 to 0x1003. The stem condition matters most for
        // the empty suffixes, which would otherwise give nothing to match.
        const WORD marks = primary[ending.form].flags & kInflectionVariantMarks;
        recognition[ending.form] =
            Recognised("a", ending.suffix, kInflectionOpenEnding | kInflectionStemConditioned | marks);
    }
}

void AddSecondNegatives(Row& recognition, const Row& primary, const ClassSpec& spec)
{
    const StemType& type = FindStemType(spec.detail);
    // The primary negatives of the "2" families are stative, so the plain ones are added for
    // recognition. For ck, the primary Neg is "i" and "teina", and the one added here is "k" and
    // "ana".
    if (type.kind == StemKind::Consonant) {
        for (const int form : {kNeg, kNegIP})
            recognition[form] = ExpandCell("C/ana", type.letters, primary[form].flags);
        recognition[kNegP] = ExpandCell("C/imaseN", type.letters, primary[kNegP].flags);
        return;
    }
    // Fixed types have no stem consonant for a "C" pattern, so the plain negatives are copied from
    // a fresh base row; for su, Neg is "i" and "na".
    const Row base = BaseRow(type);
    for (const int form : {kNeg, kNegIP})
        recognition[form] = {true, base[kNeg].replacement, base[kNeg].suffix, primary[form].flags};
    recognition[kNegP] = {true, base[kNegP].replacement, base[kNegP].suffix, primary[kNegP].flags};
}

Row RecognitionRow(const ClassSpec& spec, const Row& primary)
{
    // All records start out absent, and a form that nothing below fills stays so.
    Row recognition;
    // Every class gets this variant, so every primary row needs "masyou" in its Cohort-P suffix,
    // or building the table throws. For ck, "k" and "imasyou" give "k" and "imasiou".
    recognition[kCohortP] = inflection::MasiouVariant(primary[kCohortP]);
    // The r-row classes are picked by name because family and stem type alone do not single them
    // out simply: ADJTAtecr2 also has the stem cr but takes the second negatives, and ADJTAtecr
    // gets no more than the Cohort-P variant.
    const std::string_view name = spec.name;
    if (spec.family == Family::IAdjective)
        AddEndings(recognition, primary, kIAdjectiveEndings);
    else if (spec.family == Family::NaAdjective)
        AddEndings(recognition, primary, kNaAdjectiveEndings);
    else if (spec.family == Family::NaBeki)
        AddEndings(recognition, primary, kNaBekiEndings);
    else if (name == "VADJcr" || name == "ADJRUTAcr" || name == "ADJTAcr")
        AddRRowEndings(recognition, primary, name != "ADJTAcr");
    else if (spec.family == Family::TaTe2 || spec.family == Family::DaDec2)
        AddSecondNegatives(recognition, primary, spec);
    return recognition;
}

InflectionTable BuildPredicateTable()
{
    std::vector<std::string> formNames;
    for (const auto& form : kForms)
        formNames.emplace_back(form.name);
    std::vector<InflectionTable::Class> classes;
    for (const auto& spec : kClasses) {
        // The primary row has to be complete before the recognition row is derived, since that
        // copies its flags and Cohort-P record.
        const Row primary = PrimaryRow(spec);
        const Row recognition = RecognitionRow(spec, primary);
        classes.push_back({spec.code, spec.name, {primary.begin(), primary.end()},
                           {recognition.begin(), recognition.end()}});
    }
    // Each Row has 42 records and kForms has 42 names, which satisfies the length check in the
    // constructor.
    return InflectionTable(std::move(formNames), std::move(classes));
}

} // namespace

const InflectionTable& PredicateInflectionTable()
{
    // The rows are assembled once, at the first call, and later calls return the same object.
    // Errors in the lists above, such as an unknown stem type or a cell without a slash, therefore
    // surface as std::logic_error at that first call.
    static const InflectionTable table = BuildPredicateTable();
    return table;
}

} // namespace enja
