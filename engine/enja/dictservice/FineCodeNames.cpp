/*
 * Classifies a code by its spelling: FineCodeToPOSNames tries the part-of-speech tests in turn and
 * falls back to "Special". Verbs and adjectives then get a sub-part of speech from the code
 * itself, prepositions from their feature texts, and the others keep the default "Unknown".
 */
#include "engine/enja/dictservice/FineCodeNames.h"

#include <array>
#include <utility>

namespace enja {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Apart from the pronoun prefixes, only "N" or "N" plus one character counts, so a longer code
// that merely starts with N is not taken for a noun.
bool IsNoun(std::string_view code)
{
    return code == "N" || (code.size() == 2 && code[0] == 'N') || code.starts_with("PRN") ||
           code.starts_with("NEG-PRN");
}

// The third character must be a digit: "VT01" is a verb, while a code like "VTX" ends up as
// "Special".
bool IsVerb(std::string_view code)
{
    return code.size() >= 3 && code[0] == 'V' && (code[1] == 'I' || code[1] == 'T') && IsDigit(code[2]);
}

// "ADJUNCT" also starts with "ADJ" and has to be ruled out by name.
bool IsAdjective(std::string_view code)
{
    return (code.starts_with("ADJ") || code.starts_with("QUADJ")) && !code.starts_with("ADJUNCT");
}

std::u16string VerbSubPOS(std::string_view code)
{
    static constexpr std::array<std::pair<std::string_view, std::u16string_view>, 8> kVerbs{{
        {"VT01", u"Transitive"},
        {"VT03", u"Transitive/Preposition"},
        {"VT07", u"Transitive/Particle"},
        {"VT07e", u"Transitive/Particle/Preposition"},
        {"VT16", u"TransitiveReporting"},
        {"VI01", u"Intransitive"},
        {"VI03", u"Intransitive/Preposition"},
        {"VI04", u"Intransitive/Particle/Preposition"},
    }};
    // Whole codes are compared, since "VT07" is a prefix of "VT07e" and the two have different
    // names. A verb outside the table is "Special", not "Unknown".
    for (const auto& [verb, name] : kVerbs)
        if (verb == code)
            return std::u16string(name);
    return u"Special";
}

// "ADJ" alone is plain; "ADJ05" or any "QUADJ" code is "Special".
std::u16string AdjectiveSubPOS(std::string_view code)
{
    if (code == "ADJ04")
        return u"Preposition";
    return code == "ADJ" ? u"Plain" : u"Special";
}

// Feature text 2 of a preposition marks adjectival use with "1" as its 4th character and
// adverbial use with "1" as its 5th.
std::u16string PrepositionSubPOS(const SourceSubPOS& featureTexts)
{
    // Text counts from 0, so this is the second text. With "00011" both flags are set and the
    // adjectival one wins because it is tested first.
    const std::string_view flags = featureTexts.Text(1);
    if (flags.size() > 3 && flags[3] == '1')
        return u"Adjectivish";
    if (flags.size() > 4 && flags[4] == '1')
        return u"Adverbish";
    return u"Unknown";
}

} // namespace

POSNames FineCodeToPOSNames(std::string_view code, const SourceSubPOS* featureTexts)
{
    POSNames names;
    if (IsNoun(code)) {
        names.partOfSpeech = u"Noun";
    } else if (IsVerb(code)) {
        names.partOfSpeech = u"Verb";
        names.subPartOfSpeech = VerbSubPOS(code);
    } else if (IsAdjective(code)) {
        names.partOfSpeech = u"Adjective";
        names.subPartOfSpeech = AdjectiveSubPOS(code);
    } else if (code.starts_with("ADV") || code.starts_with("NEG-ADV")) {
        names.partOfSpeech = u"Adverb";
    } else if (code.starts_with("PREP")) {
        names.partOfSpeech = u"Preposition";
        if (featureTexts != nullptr)
            names.subPartOfSpeech = PrepositionSubPOS(*featureTexts);
    } else if (code.starts_with("PP") || code.starts_with("LOC") || code.starts_with("NEG-LOC")) {
        names.partOfSpeech = u"Prepositional Phrase";
    } else if (code.starts_with("CONJ") || code.starts_with("SCONJ")) {
        names.partOfSpeech = u"Conjunction";
    } else {
        names.partOfSpeech = u"Special";
    }
    return names;
}

} // namespace enja
