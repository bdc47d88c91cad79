/*
 * Answers an import's questions by searching constant tables for exact names. Word features take
 * the longest path: the element name selects a row, the row's rule says how the text is read, and
 * the outcome is returned as a description of a change that the caller has to apply. No state is
 * kept between calls. The returned views point at string literals and so stay valid for the whole
 * run, while the value of a feature change is a string of its own.
 */
#include "engine/jaen/dictservice/ExchangeTables.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <span>

namespace jaen {

namespace {

struct PartOfSpeechRow {
    std::u16string_view version10;
    Version10PartsOfSpeech mapped;
};

constexpr std::array kVersion10PartsOfSpeech{
    PartOfSpeechRow{u"Noun", {u"Noun", u"noun"}},
    PartOfSpeechRow{u"Verb", {u"Verb", u"verb"}},
    PartOfSpeechRow{u"Adjective", {u"Adjective", u"adjective"}},
    PartOfSpeechRow{u"Adjectival Verb", {u"Nominal Adjective", u"adjective"}},
    PartOfSpeechRow{u"Determiner", {u"Determiner", u"adjective"}},
    PartOfSpeechRow{u"Adverb", {u"Adverb", u"adverb"}},
    PartOfSpeechRow{u"Conjunction", {u"Special", u""}},
    PartOfSpeechRow{u"Prefix", {u"Special", u""}},
    PartOfSpeechRow{u"Suffix", {u"Counting Suffix", u"quant"}},
};

struct NamePair {
    std::u16string_view from;
    std::u16string_view to;
};

// "ProperNoun", "SahenNoun" and "Function" have no row, so DerivedTranslationPartOfSpeech answers
// them with an empty text.
constexpr std::array kDerivedTranslationPartsOfSpeech{
    NamePair{u"Noun", u"noun"},           NamePair{u"Verb", u"verb"},
    NamePair{u"Adjective", u"adjective"}, NamePair{u"Nominal Adjective", u"adjective"},
    NamePair{u"Determiner", u"adjective"}, NamePair{u"Adverb", u"adverb"},
    NamePair{u"Counting Suffix", u"quant"},
};

// The base forms that the other engine does not name "...-Base-Form".
constexpr std::array<std::u16string_view, 3> kOtherBaseForms{u"Singular", u"Infinitive", u"Special-POS"};
constexpr std::u16string_view kBaseFormEnding = u"Base-Form";

constexpr std::array<std::u16string_view, 20> kParticleWords{
    u"about", u"across", u"along", u"and",  u"around", u"away",    u"back",  u"by", u"down", u"in",
    u"off",   u"on",     u"or",    u"out",  u"over",   u"past",    u"round", u"through", u"under", u"up",
};

// An empty second text marks a category that is known but has no meaning class, which
// MeaningOfCategory keeps apart from an unknown name: "Food" gives an empty text, "Foods" gives
// nothing.
constexpr std::array kCategoryMeanings{
    NamePair{u"People, organization", u"組織"}, NamePair{u"flora and fauna", u"動物"},
    NamePair{u"Parts", u"部分"},                NamePair{u"Tools", u"手段"},
    NamePair{u"Food", u""},                     NamePair{u"Vehicle", u""},
    NamePair{u"Documents", u""},                NamePair{u"Materials", u""},
    NamePair{u"Financial", u""},                NamePair{u"Occurrence", u""},
    NamePair{u"Phenomenon", u""},               NamePair{u"Action", u"行為"},
    NamePair{u"Unit", u""},                     NamePair{u"Attribute", u"属性"},
    NamePair{u"Idea, concept", u"概念"},        NamePair{u"Time", u"時間"},
    NamePair{u"Place name", u"場所"},           NamePair{u"Location", u"場所"},
    NamePair{u"Event", u""},
};

// A value chosen by the feature's number.
struct Choice {
    int number;
    std::u16string_view value;
};

// In these lists an empty value is still a change: it sets the attribute to an empty text. A
// number that is not listed changes nothing, such as 3 in kComparisonChoices or anything but 0 in
// kSuffixInflectionChoices.
constexpr std::array kFlagChoices{Choice{0, u""}, Choice{1, u"Z"}};
constexpr std::array kPronunciationChoices{Choice{0, u"C"}, Choice{1, u"V"}};
constexpr std::array kArticleChoices{Choice{0, u""}, Choice{1, u"THE"}, Choice{2, u""}, Choice{3, u"無"}};
constexpr std::array kNumberTypeChoices{Choice{0, u""}, Choice{1, u"O"}, Choice{2, u"P"}};
constexpr std::array kSuffixInflectionChoices{Choice{0, u""}};
constexpr std::array kComparisonChoices{Choice{0, u""}, Choice{1, u"F"}, Choice{2, u"M"}, Choice{4, u"N"}};

enum class Rule {
    Text,          // the text as it stands
    Particle,      // a non-empty particle or adverbial complement
    VerbKind,      // the conjugation class of the number
    Choices,       // the value of the number; nothing for a number not listed
    Slash,         // a non-empty text after "/"
    SlashAppended, // a non-empty text after the current value and "/"
    HeadCharacter, // the first character's low byte, signed, in decimal
    Adverb,        // a non-empty text becomes the adverb translation
};

// The attribute is left empty for the Particle and Adverb rules, which do not read it, and only
// the Choices rule uses the choices. The span does not own them, so it must point at a table that
// lives as long as the row.
struct FeatureRow {
    std::u16string_view element;
    Rule rule;
    std::u16string_view attribute;
    std::span<const Choice> choices;
};

// The features that change an entry, in the order they are matched; every other feature
// (the sahen case, the English form pattern, the subcategory, the adverb's comparison and
// semantic category, and so on) changes nothing.
const std::array kWordFeatures{
    FeatureRow{u"Verb-HeadPosition", Rule::Text, u"活用語", {}},
    FeatureRow{u"Verb-E-adv", Rule::Particle, u"", {}},
    FeatureRow{u"Verb-J-inf-type", Rule::VerbKind, u"種類", {}},
    FeatureRow{u"Verb-past-pp", Rule::Choices, u"過過分", kFlagChoices},
    FeatureRow{u"Verb-ing-form", Rule::Choices, u"現在分", kFlagChoices},
    FeatureRow{u"Verb-head-pronunciation", Rule::Choices, u"発音", kPronunciationChoices},
    FeatureRow{u"Noun-HeadPronunciation-Tag", Rule::Choices, u"発音", kPronunciationChoices},
    FeatureRow{u"Adjective-head-pronunciation-Tag", Rule::Choices, u"発音", kPronunciationChoices},
    FeatureRow{u"Adverb-head-pronunciation-Tag", Rule::Choices, u"発音", kPronunciationChoices},
    FeatureRow{u"Determiner-head-pronunciation-Tag", Rule::Choices, u"発音", kPronunciationChoices},
    FeatureRow{u"Verb-past", Rule::Slash, u"過過分", {}},
    FeatureRow{u"Verb-past-participle", Rule::SlashAppended, u"過過分", {}},
    FeatureRow{u"Noun-Plural-Tag", Rule::Slash, u"複数形", {}},
    FeatureRow{u"Suffix-plural-Tag", Rule::Slash, u"複数形", {}},
    FeatureRow{u"Noun-HeadPosition-Tag", Rule::HeadCharacter, u"活用語", {}},
    FeatureRow{u"Noun-Article-Tag", Rule::Choices, u"冠詞", kArticleChoices},
    FeatureRow{u"Noun-eNumberType-Tag", Rule::Choices, u"複数形", kNumberTypeChoices},
    FeatureRow{u"Suffix-inflection-Tag", Rule::Choices, u"複数形", kSuffixInflectionChoices},
    FeatureRow{u"Adjective-comparative-Tag", Rule::Slash, u"比較", {}},
    FeatureRow{u"Adverb-comparative-Tag", Rule::Slash, u"比較", {}},
    FeatureRow{u"Determiner-comparative-Tag", Rule::Slash, u"比較", {}},
    FeatureRow{u"Adjective-superlative-Tag", Rule::SlashAppended, u"比較", {}},
    FeatureRow{u"Adverb-superlative-Tag", Rule::SlashAppended, u"比較", {}},
    FeatureRow{u"Determiner-superlative-Tag", Rule::SlashAppended, u"比較", {}},
    FeatureRow{u"Adjective-e-adv-lex-Tag", Rule::Adverb, u"", {}},
    FeatureRow{u"Adjective-inflection-Tag", Rule::Choices, u"比較", kComparisonChoices},
    FeatureRow{u"Adverb-inflection-Tag", Rule::Choices, u"比較", kComparisonChoices},
    FeatureRow{u"Determiner-inflection-Tag", Rule::Choices, u"比較", kComparisonChoices},
};

constexpr std::u16string_view kParticleAttribute = u"副詞辞";
constexpr std::u16string_view kComplementAttribute = u"副詞補";

// The text as a decimal integer, saturated to the range of int: an optional sign and the
// digits that follow it; 0 when there are none.
int NumberOf(std::u16string_view text)
{
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == u'-';
    if (!text.empty() && (text[0] == u'-' || text[0] == u'+'))
        at = 1;
    std::int64_t value = 0;
    // Capping at INT_MAX + 1 after each digit keeps the 64-bit product from overflowing however
    // long the text is, and leaves room for the negative limit: "-99999999999" gives -2147483648
    // and "99999999999" gives 2147483647. Reading stops at the first non-digit, so "12ab" gives 12
    // and " 5" gives 0.
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
        value = std::min<std::int64_t>(value * 10 + (text[at] - u'0'), std::int64_t{INT_MAX} + 1);
    if (negative)
        return static_cast<int>(-value);
    return static_cast<int>(std::min<std::int64_t>(value, INT_MAX));
}

// Other numbers, such as 0, 11 or 15, give an empty text. The VerbKind rule does not treat that as
// no change: it sets the attribute to the empty text.
std::u16string_view VerbKindOf(int number)
{
    if ((number >= 1 && number <= 9) || number == 14)
        return u"五段";
    if (number == 10)
        return u"一段";
    if (number == 12)
        return u"カ変";
    if (number == 13 || number == 20)
        return u"サ変";
    return u"";
}

std::u16string Decimal(int number)
{
    // std::to_string yields only ASCII digits and a minus sign here, so widening it character by
    // character loses nothing.
    const std::string digits = std::to_string(number);
    return {digits.begin(), digits.end()};
}

// A default WordFeatureChange has the target None, which is how empty or unlisted input leaves the
// entry alone. The Text rule makes no such test, so an empty text there empties the attribute.
WordFeatureChange ChangeOf(const FeatureRow& row, std::u16string_view text)
{
    using Target = WordFeatureChange::Target;
    const std::u16string slashed = u"/" + std::u16string(text);
    switch (row.rule) {
    case Rule::Text:
        return {Target::TranslationAttribute, row.attribute, std::u16string(text)};
    case Rule::Particle:
        if (text.empty())
            return {};
        // "up" goes to the particle attribute; a text outside the twenty words, such as "quickly",
        // goes to the complement attribute.
        return {Target::TranslationAttribute, IsParticleWord(text) ? kParticleAttribute : kComplementAttribute,
                std::u16string(text)};
    case Rule::VerbKind:
        return {Target::SourceAttribute, row.attribute, std::u16string(VerbKindOf(NumberOf(text)))};
    case Rule::Choices: {
        // An empty text counts as 0, so an empty pronunciation feature still sets "C".
        const int number = NumberOf(text);
        for (const Choice& choice : row.choices)
            if (choice.number == number)
                return {Target::TranslationAttribute, row.attribute, std::u16string(choice.value)};
        return {};
    }
    case Rule::Slash:
        return text.empty() ? WordFeatureChange{} : WordFeatureChange{Target::TranslationAttribute, row.attribute, slashed};
    // The comparative "better" gives "/better" and the superlative "best" gives "/best" marked as
    // appended; applied in that order they make "/better/best". In the reverse order the
    // comparative would replace the superlative.
    case Rule::SlashAppended:
        return text.empty() ? WordFeatureChange{}
                            : WordFeatureChange{Target::TranslationAttribute, row.attribute, slashed, true};
    case Rule::HeadCharacter:
        if (text.empty())
            return {};
        // "1" is 0x31 and gives "49"; a low byte of 0x80 or more comes out negative, so 0xFF gives
        // "-1".
        return {Target::TranslationAttribute, row.attribute,
                Decimal(static_cast<std::int8_t>(static_cast<std::uint8_t>(text[0] & 0xFF)))};
    case Rule::Adverb:
        return text.empty() ? WordFeatureChange{} : WordFeatureChange{Target::AdverbTranslation, u"", std::u16string(text)};
    }
    return {};
}

} // namespace

// An unknown name and "Conjunction" both have an empty translation side, so only the source side
// tells them apart.
Version10PartsOfSpeech MapVersion10PartOfSpeech(std::u16string_view partOfSpeech)
{
    for (const PartOfSpeechRow& row : kVersion10PartsOfSpeech)
        if (row.version10 == partOfSpeech)
            return row.mapped;
    return {};
}

std::u16string_view DerivedTranslationPartOfSpeech(std::u16string_view sourcePartOfSpeech)
{
    for (const NamePair& pair : kDerivedTranslationPartsOfSpeech)
        if (pair.from == sourcePartOfSpeech)
            return pair.to;
    return {};
}

bool IsVersion10BaseForm(std::u16string_view elementName)
{
    if (elementName == kBaseFormEnding)
        return true;
    // The ending must follow a hyphen: in "Noun-Base-Form" the character at 14 - 9 - 1 = 4 is "-",
    // while "NounBase-Form" is refused. The size test keeps that index from falling below 0.
    if (elementName.size() > kBaseFormEnding.size() && elementName.ends_with(kBaseFormEnding) &&
        elementName[elementName.size() - kBaseFormEnding.size() - 1] == u'-')
        return true;
    return std::find(kOtherBaseForms.begin(), kOtherBaseForms.end(), elementName) != kOtherBaseForms.end();
}

bool IsParticleWord(std::u16string_view word)
{
    return std::find(kParticleWords.begin(), kParticleWords.end(), word) != kParticleWords.end();
}

std::optional<std::u16string_view> MeaningOfCategory(std::u16string_view category)
{
    for (const NamePair& pair : kCategoryMeanings)
        if (pair.from == category)
            return pair.to;
    return std::nullopt;
}

WordFeatureChange WordFeatureChangeOf(std::u16string_view element, std::u16string_view text)
{
    // Whole names are compared, so the row for "Verb-past" does not catch "Verb-past-pp" or
    // "Verb-past-participle".
    for (const FeatureRow& row : kWordFeatures)
        if (row.element == element)
            return ChangeOf(row, text);
    return {};
}

} // namespace jaen
