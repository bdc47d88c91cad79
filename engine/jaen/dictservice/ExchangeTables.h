// The fixed tables by which an import turns an English-to-Japanese exchange text (version
// "1.0") into this engine's entries: the parts of speech of the other engine and what they
// become on each side, the adverbial particles of English verbs, the semantic categories
// and the meaning classes ("意味") they become, and the word features with the attribute
// each one sets. Names are compared exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace jaen {

// The source part of speech and the translation's English part of speech ("英品詞") of a
// version "1.0" part of speech; both empty for one the table does not know, the second
// empty for "Conjunction" and "Prefix".
struct Version10PartsOfSpeech {
    std::u16string_view source;
    std::u16string_view translation;
};
Version10PartsOfSpeech MapVersion10PartOfSpeech(std::u16string_view partOfSpeech);

// The English part of speech that goes with one of this engine's Japanese parts of speech
// when the text gave none; empty for one without.
std::u16string_view DerivedTranslationPartOfSpeech(std::u16string_view sourcePartOfSpeech);

// Whether an inflection element of a version "1.0" side holds the side's base form: the
// other engine names it after the part of speech ("Noun-Base-Form", "Singular",
// "Infinitive", "Special-POS"), never "Base-Form" alone, which is taken as well.
bool IsVersion10BaseForm(std::u16string_view elementName);

// Whether the word is one of the twenty adverbial particles ("about" ... "up").
bool IsParticleWord(std::u16string_view word);

// The meaning class of a semantic category (possibly empty); nothing for a text that is no
// category.
std::optional<std::u16string_view> MeaningOfCategory(std::u16string_view category);

// The category that makes an entry a place name, and what it becomes then.
inline constexpr std::u16string_view kPlaceNameCategory = u"Place name";
inline constexpr std::u16string_view kPlaceNamePartOfSpeech = u"ProperNoun";
inline constexpr std::u16string_view kPlaceNameKind = u"地名";

// What one word-feature element of a version "1.0" entry changes.
struct WordFeatureChange {
    enum class Target {
        None,                 // the element changes nothing
        TranslationAttribute, // an attribute of translation 0
        SourceAttribute,      // an attribute of the headword
        AdverbTranslation,    // translation 1 becomes the adverb of the value
    };
    Target target = Target::None;
    std::u16string_view attribute;
    std::u16string value;
    // The value goes after the attribute's current value instead of replacing it.
    bool appended = false;
};
// The change of the element of that name holding that text; a number is read as a decimal
// integer, 0 when the text holds none.
WordFeatureChange WordFeatureChangeOf(std::u16string_view element, std::u16string_view text);

} // namespace jaen
