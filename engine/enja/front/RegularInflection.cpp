#include "engine/enja/front/RegularInflection.h"

#include "engine/enja/dict/NarrowStrings.h"
#include "engine/enja/dict/SuffixPattern.h"

namespace enja {

namespace {

bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Ends with "y" after a character that is no vowel.
bool EndsInConsonantY(std::string_view word)
{
    return word.size() > 1 && EndsWithSjis(word, "y") && !IsEnglishVowel(word[word.size() - 2]);
}

std::string SForm(std::string_view word)
{
    const std::string text(word);
    if (word.size() > 1) {
        for (const std::string_view ending : {"s", "sh", "ch", "o", "x", "z"}) {
            if (EndsWithSjis(word, ending))
                return text + "es";
        }
        if (EndsInConsonantY(word))
            return text.substr(0, text.size() - 1) + "ies";
    }
    return text + "s";
}

std::string EdForm(std::string_view word)
{
    const std::string text(word);
    if (word.size() > 1 && EndsWithSjis(word, "e"))
        return text + "d";
    if (EndsInConsonantY(word))
        return text.substr(0, text.size() - 1) + "ied";
    return text + "ed";
}

std::string IngForm(std::string_view word)
{
    const std::string text(word);
    if (word.size() > 1 && EndsWithSjis(word, "e") && !EndsWithSjis(word, "ee"))
        return text.substr(0, text.size() - 1) + "ing";
    return text + "ing";
}

} // namespace

std::string InflectRegularly(std::string_view text, int code)
{
    if (code < kInflectInfinitive || code > 18)
        return InflectWordRegularly(text, code);
    std::size_t split = 0;
    while (split < text.size() && !IsAsciiSpace(text[split]))
        ++split;
    return InflectWordRegularly(text.substr(0, split), code) + std::string(text.substr(split));
}

std::string InflectWordRegularly(std::string_view word, int code)
{
    while (!word.empty() && IsAsciiSpace(word.back()))
        word.remove_suffix(1);
    switch (code) {
    case kInflectPlural:
    case kInflectThirdPerson:
        return SForm(word);
    case kInflectPast:
    case kInflectPastParticiple:
        return EdForm(word);
    case kInflectPresentParticiple:
        return IngForm(word);
    case kInflectComparative:
        return "more " + std::string(word);
    case kInflectSuperlative:
        return "most " + std::string(word);
    default:
        return std::string(word);
    }
}

} // namespace enja
