/*
 * Holds the fixed tables of names used in dictionary browsing and answers questions about them by
 * exact comparison. The three lists that depend on a part of speech share one search, NamesFor,
 * which copies the matching row out of a table. Inflection names have two lookups of their own,
 * one for the kind code and one for default display, and these do not ask for the part of speech.
 * The spellings tie the tables together, so a name changed in one must be changed in the others
 * that use it.
 */
#include "engine/enja/dictservice/BrowsingVocabulary.h"

#include <algorithm>
#include <array>
#include <utility>

namespace enja {

namespace {

// The view points at a string literal, which lives as long as the program, so a row owns only its
// names.
struct NamesOfPOS {
    std::u16string_view partOfSpeech;
    std::vector<std::u16string> names;
};

// Case counts: "Noun" finds its row, "noun" gives an empty list. The caller gets a copy and may
// change it without touching the table.
NameList NamesFor(const std::vector<NamesOfPOS>& table, std::u16string_view partOfSpeech)
{
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const NamesOfPOS& row) { return row.partOfSpeech == partOfSpeech; });
    return found == table.end() ? NameList{} : found->names;
}

// Built on the first call and shared from then on. Each name here except "Special POS" has its own
// code in kInflectionKinds.
const std::vector<NamesOfPOS>& SourceInflections()
{
    static const std::vector<NamesOfPOS> table{
        {u"Noun", {u"Singular", u"Plural"}},
        {u"Verb", {u"Infinitive", u"Past", u"Past Participle", u"3rd Person", u"Present Participle"}},
        {u"Adjective", {u"Adjective Base Form"}},
        {u"Adverb", {u"Adverb Base Form"}},
        {u"Preposition", {u"Preposition Base Form"}},
        {u"Conjunction", {u"Conjunction Base Form"}},
        {u"Prepositional Phrase", {u"Prepositional Phrase Base Form"}},
        {u"Special", {u"Special POS"}},
    };
    return table;
}

// "Adjective Past" stands twice in the adjective list: clients count its seven names.
const std::vector<NamesOfPOS>& TranslationInflections()
{
    static const std::vector<NamesOfPOS> table{
        {u"Noun", {u"Noun Base Form"}},
        {u"Verb",
         {u"Verb Base Form", u"Verb Present", u"Past", u"Verb Negative", u"Verb TE Form", u"Verb Causative",
          u"Verb Passive"}},
        {u"Adjective",
         {u"Adjective Base Form", u"Adjective Present", u"Adjective Past", u"Adjective Attributive",
          u"Adjective Past", u"Adjective Negative", u"Adjective Past Negative"}},
        {u"Adverb", {u"Adverb Base Form"}},
        {u"Preposition", {u"Preposition Base Form"}},
        {u"Conjunction", {u"Conjunction Base Form"}},
        {u"Prepositional Phrase", {u"Prepositional Phrase Base Form", u"Prepositional Phrase Past"}},
        {u"Special", {u"Special POS"}},
    };
    return table;
}

// Parts of speech without a row, such as "Adverb" or "Special", have no slots and get an empty
// list.
const std::vector<NamesOfPOS>& SemanticSlots()
{
    static const std::vector<NamesOfPOS> table{
        {u"Noun", {u"1"}},
        {u"Preposition", {u"1"}},
        {u"Verb", {u"1", u"2", u"3"}},
        {u"Adjective", {u"1", u"2"}},
    };
    return table;
}

// The size must match the number of names: a larger one would leave empty names at the end, and an
// empty inflection would then count as shown. "Adjective Past" stands here once and covers both
// its places in the adjective list.
constexpr std::array<std::u16string_view, 13> kShownByDefault{
    u"Noun Base Form",        u"Verb Base Form",         u"Verb Present",
    u"Past",                  u"Adjective Base Form",    u"Adjective Present",
    u"Adjective Past",        u"Adjective Attributive",  u"Adverb Base Form",
    u"Preposition Base Form", u"Conjunction Base Form",  u"Prepositional Phrase Base Form",
    u"Special POS",
};

// The codes have gaps, so they are written out and cannot be taken from the position in the table.
// A size above the number of rows would add an empty name with code 0.
constexpr std::array<std::pair<std::u16string_view, int>, 14> kInflectionKinds{{
    {u"Adjective Base Form", 0},
    {u"Adverb Base Form", 1},
    {u"Singular", 2},
    {u"Plural", 3},
    {u"Infinitive", 4},
    {u"Past", 5},
    {u"3rd Person", 6},
    {u"Present Participle", 7},
    {u"Past Participle", 8},
    {u"Conjunction Base Form", 19},
    {u"Preposition Base Form", 21},
    {u"Prepositional Phrase Base Form", 22},
    {u"Adjective Comparitive", 23},
    {u"Adjective Superlative", 24},
}};

constexpr int kSingularKind = 2;

} // namespace

// Each of these names has a row in both inflection tables; a new one needs rows there too, or its
// inflection lists come out empty.
const NameList& BrowsingPartsOfSpeech()
{
    static const NameList names{u"Noun",        u"Verb",        u"Adjective",            u"Adverb",
                                u"Preposition", u"Conjunction", u"Prepositional Phrase", u"Special"};
    return names;
}

NameList SourceInflectionNamesFor(std::u16string_view partOfSpeech)
{
    return NamesFor(SourceInflections(), partOfSpeech);
}

NameList TranslationInflectionNamesFor(std::u16string_view partOfSpeech)
{
    return NamesFor(TranslationInflections(), partOfSpeech);
}

NameList SemanticSlotNamesFor(std::u16string_view partOfSpeech)
{
    return NamesFor(SemanticSlots(), partOfSpeech);
}

// "Plural" gives 3, while "Special POS" is not in the table and gives 2, the same as "Singular". A
// caller therefore cannot tell an unknown name from a real singular.
int InflectionKindFromName(std::u16string_view inflection)
{
    for (const auto& [name, kind] : kInflectionKinds)
        if (name == inflection)
            return kind;
    return kSingularKind;
}

// Without a part of speech, "Past" is answered for the verb list that uses it, with true; "Verb
// Negative" gives false.
bool TranslationInflectionShownByDefault(std::u16string_view inflection)
{
    return std::find(kShownByDefault.begin(), kShownByDefault.end(), inflection) != kShownByDefault.end();
}

} // namespace enja
