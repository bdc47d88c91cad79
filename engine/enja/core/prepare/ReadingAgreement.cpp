/*
 * Compares two readings by grammatical category, taking a gross part of speech from the first and
 * a category name from the second, so swapping the arguments can change the answer. Prepositions
 * must also pass a comparison of the classes read from their construction keys.
 */
#include "engine/enja/core/prepare/ReadingAgreement.h"

#include "engine/enja/core/shared/FeatureClasses.h"
#include "engine/enja/tables/GrammarTables.h"

#include <string>
#include <string_view>

namespace enja {
namespace {

// Gross parts of speech beyond nouns, verbs and adjectives.
constexpr SHORT kGrossAuxiliary = 30;
constexpr SHORT kGrossPrepositionalPhrase = 31;
constexpr SHORT kGrossAdverb = 32;
constexpr SHORT kGrossPreposition = 33;
constexpr SHORT kGrossConjunction = 34;

// The construction key that carries a preposition's feature string.
constexpr int kPrepositionKey = 1;

} // namespace

bool ReadingsAgree(const Reading& first, const Reading& second)
{
    const SHORT gross = GrossPOSFromFeatureCode(first.GetCategory());
    const int category = second.GetCategory();
    // Codes from kFirstPhraseCode up are not looked up and, like codes without a name, agree with
    // nothing.
    const char* name = category < kFirstPhraseCode ? GrammarTables().CategoryName(category) : nullptr;
    if (!name)
        return false;
    const std::string_view text(name);
    // Most cases accept any name with the right beginning, but PP and CONJ must match whole. An
    // auxiliary never agrees.
    switch (gross) {
    case kGrossNoun: return text.starts_with("N");
    case kGrossVerb: return text.starts_with("V");
    case kGrossAdjective: return text.starts_with("ADJ");
    case kGrossAuxiliary: return false;
    case kGrossPrepositionalPhrase: return text == "PP";
    case kGrossAdverb: return text.starts_with("ADV");
    case kGrossPreposition: return text.starts_with("PREP") && PrepositionClassesAgree(first, second);
    case kGrossConjunction: return text == "CONJ";
    default: return false;
    }
}

int PrepositionClass(const Reading& reading)
{
    std::string key = reading.GetConstructionKey(kPrepositionKey);
    if (key.empty())
        key = std::string(reading.GetConstructionKeys().Text(kPrepositionKey));
    int result = 0;
    // The length is checked before each character is read, so a short or empty key gives 0. A key
    // of "00010" gives 1, "00001" gives 2 and "00011" gives 3.
    if (key.size() >= 4 && key[3] == '1')
        result += 1;
    if (key.size() >= 5 && key[4] == '1')
        result += 2;
    return result;
}

bool PrepositionClassesAgree(const Reading& first, const Reading& second)
{
    const int a = PrepositionClass(first);
    const int b = PrepositionClass(second);
    // Only 1 against 2 disagrees: class 0 sets no condition, and class 3 includes both.
    return !(a != 0 && b != 0 && a != b && a != 3 && b != 3);
}

} // namespace enja
