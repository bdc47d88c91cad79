/*
 * Answers feature queries by a linear search of a fixed table, whose matching row supplies both
 * the flag and, for an alias, the name to go by.
 */
#include "engine/enja/services/EngineFeatures.h"

#include "platform/text/Conversion.h"

#include <algorithm>
#include <string>

namespace enja {

namespace {

struct Feature {
    std::string_view name;
    LONG supported;
    // An alias row carries 0 as its flag, so a caller has to look at this name first or it would
    // take "AddSentencesToTMA" for unsupported.
    std::optional<std::u16string_view> answeredAs;
};

// In the order they are compared.
constexpr Feature kFeatures[] = {
    {"TMAs", 1, std::nullopt},
    {"UDs", 1, std::nullopt},
    {"AddWordToUDCommand", 1, std::nullopt},
    {"AddSentencesToTMA", 0, u"TMAs"},
    {"DisableSpecificWordFromAlternateWord", 1, std::nullopt},
    {"InflectOtherWordFromAlternateWord", 1, std::nullopt},
    {"LookupEntryCommand", 1, std::nullopt},
    {"LearningWeightCommand", 1, std::nullopt},
};

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // The sizes must be compared first, because std::equal reads as many characters from `b` as
    // `a` has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

} // namespace

FeatureAnswer LookUpFeature(std::u16string_view name)
{
    const std::string narrow = text::FromUtf16(name, 932);
    for (const Feature& feature : kFeatures) {
        if (EqualIgnoringAsciiCase(narrow, feature.name))
            return {feature.supported, feature.answeredAs};
    }
    // An unknown name gets the defaults: 0 and no alias.
    return {};
}

} // namespace enja
