#include "engine/enja/front/AffixTables.h"

#include "engine/enja/dict/SjisText.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"

#include <algorithm>

namespace enja {

namespace {

constexpr std::size_t kFeatureBytes = 100;

// Appends the codes of the names that are semantic categories, up to the set's ten.
void AppendCodes(FeatureSet& set, int& count, const AffixTemplate::Names& names)
{
    for (const char* name : names) {
        if (name == nullptr || count == kFeatureSetCodes)
            return;
        if (const auto code = SemanticCategoryCode(name))
            set.codes[count++] = static_cast<SHORT>(*code);
    }
}

} // namespace

int CategoryIndexOf(std::string_view name)
{
    if (name.ends_with('\''))
        name.remove_suffix(1);
    if (name.empty())
        return 0;
    return GrammarTables().CategoryCode(name).value_or(0);
}

int StemCategoryIndex(const AffixTemplate& affixTemplate) { return CategoryIndexOf(affixTemplate.stemCategory); }

int DerivedCategoryIndex(const AffixTemplate& affixTemplate) { return CategoryIndexOf(affixTemplate.derivedCategory); }

bool DerivedCategoryMarked(const AffixTemplate& affixTemplate)
{
    return std::string_view(affixTemplate.derivedCategory).ends_with('\'');
}

bool FeatureConditionHolds(std::string_view pattern, std::string_view text)
{
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (i == text.size())
            return pattern.find_first_not_of("*_", i) == std::string_view::npos;
        if (pattern[i] != '*' && pattern[i] != text[i])
            return false;
    }
    return true;
}

std::string FeatureOutput(std::string_view outputTemplate, std::string_view stemText)
{
    if (outputTemplate == "NO")
        return {};
    std::string out(stemText == "#" ? std::string_view() : stemText);
    out.resize(std::max(out.size(), outputTemplate.size()), '?');
    for (std::size_t i = 0; i < outputTemplate.size(); ++i) {
        const char c = outputTemplate[i];
        if (c != '$' && c != '*' && c != '.')
            out[i] = c;
    }
    out.resize(std::min(out.size(), kFeatureBytes));
    return out;
}

std::string RenderJapanese(std::string_view japaneseTemplate, std::string_view stemTranslation,
                           std::string_view word, std::string_view stemHeadword)
{
    if (japaneseTemplate.starts_with('+'))
        return std::string(japaneseTemplate.substr(1)) + std::string(stemTranslation);
    if (japaneseTemplate.starts_with('-'))
        return std::string(stemTranslation) + std::string(japaneseTemplate.substr(1));
    std::string out;
    std::size_t at = 0;
    if (japaneseTemplate.starts_with('@')) {
        out = stemTranslation;
        at = 1;
    }
    while (at < japaneseTemplate.size()) {
        const std::string_view rest = japaneseTemplate.substr(at);
        if (rest.starts_with("<{WORD}>") || rest.starts_with("<{STEM}>")) {
            out += '{';
            out += rest.starts_with("<{WORD}>") ? word : stemHeadword;
            out += '}';
            at += 8;
        } else {
            const std::size_t bytes = std::max<std::size_t>(1, ByteLengthOfCharacters(rest, 1));
            out += rest.substr(0, bytes);
            at += bytes;
        }
    }
    return out;
}

std::string RenderSecondText(std::string_view secondTemplate, std::string_view stemSecondText)
{
    std::string out;
    for (const char c : secondTemplate) {
        if (c == '@')
            out += stemSecondText;
        else
            out += c;
    }
    return out;
}

bool TemplateSemanticSlots(const AffixTemplate& affixTemplate, SemanticSlots& slots)
{
    const bool hasCategories = affixTemplate.semanticCategories[0] != nullptr;
    if (!hasCategories && affixTemplate.slots[0] == nullptr && affixTemplate.secondSlots[0] == nullptr)
        return false;
    slots = SemanticSlots{};
    int count = 0;
    if (hasCategories) {
        slots[0].SetSlotFlags(3);
        AppendCodes(slots[0], count, affixTemplate.semanticCategories);
    } else {
        slots[0].SetSlotFlags(5);
        AppendCodes(slots[0], count, affixTemplate.slots);
        AppendCodes(slots[0], count, affixTemplate.secondSlots);
    }
    return true;
}

int TemplateCode(const AffixTemplate& affixTemplate, int code)
{
    return affixTemplate.codeOverride != 0 ? affixTemplate.codeOverride : code;
}

SHORT TemplatePreference(const AffixTemplate& affixTemplate, SHORT preference)
{
    if (!affixTemplate.adjustPreference)
        return preference;
    return affixTemplate.relative ? SaturatedPreference(preference + affixTemplate.preference)
                                  : affixTemplate.preference;
}

SHORT SaturatedPreference(int value) { return static_cast<SHORT>(std::clamp(value, -32768, 32767)); }

} // namespace enja
