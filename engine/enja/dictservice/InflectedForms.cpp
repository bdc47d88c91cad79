/*
 * Finds the English forms and Japanese conjugations that belong to an inflection name. On the
 * English side, SelectInflectedForms filters the base's members by inflection code and FormText
 * spells each one out. On the Japanese side, TranslationFormTag turns the name into a tag with
 * which ConjugateTranslation inflects the cleaned translation. Names are compared exactly, and an
 * unknown one gives no English forms but still a Japanese text.
 */
#include "engine/enja/dictservice/InflectedForms.h"

#include "engine/enja/dict/BrowsingFacts.h"
#include "engine/enja/dict/TranslationInflection.h"
#include "engine/enja/dictservice/BrowsingVocabulary.h"
#include "engine/enja/dictservice/FineCodeNames.h"
#include "engine/enja/dictservice/ServiceStrings.h"

#include <algorithm>
#include <array>
#include <utility>

namespace enja {

namespace {

// A code too short for the position simply does not match, so empty and short codes need no check
// elsewhere.
bool CharacterIs(std::string_view code, std::size_t position, char c)
{
    return code.size() > position && code[position] == c;
}

// Whether a form's inflection code (its first feature text) fits the inflection.
bool CodeFits(std::string_view code, std::u16string_view inflection)
{
    // Singular is the absence of the plural mark, so an empty code fits it too. The positions are
    // tested independently: a code starting "P2" fits both "Plural" and "Past".
    if (inflection == u"Singular")
        return !CharacterIs(code, 0, 'P');
    if (inflection == u"Plural")
        return CharacterIs(code, 0, 'P');
    if (inflection == u"Infinitive")
        return CharacterIs(code, 2, 'I');
    if (inflection == u"Past")
        return CharacterIs(code, 1, '2');
    if (inflection == u"Past Participle")
        return CharacterIs(code, 3, 'D');
    if (inflection == u"3rd Person")
        return CharacterIs(code, 0, 'S');
    if (inflection == u"Present Participle")
        return CharacterIs(code, 2, 'G');
    // These names accept a form whatever its code. A name missing here and above fits no form,
    // which leaves the selection empty.
    static constexpr std::array<std::u16string_view, 9> kEveryForm{
        u"Adjective Base Form",   u"Adjective Comparitive", u"Adjective Superlative",
        u"Adverb Base Form",      u"Conjunction Base Form", u"Preposition Base Form",
        u"Prepositional Phrase Base Form", u"Special POS", kMatchAnyInflection,
    };
    return std::find(kEveryForm.begin(), kEveryForm.end(), inflection) != kEveryForm.end();
}

bool TakesPhrasalParts(std::string_view code)
{
    return code.starts_with("V") || code == "ADJ04" || code == "ADJ05" || code == "ADJ06";
}

void AppendPhrasalPart(std::u16string& text, std::string_view part)
{
    if (part.empty())
        return;
    // Underscores are replaced after widening because in code page 932 the byte of "_" can also be
    // the second half of a character; replacing it earlier could damage the text.
    std::u16string wide = WideFromNarrow(part);
    std::replace(wide.begin(), wide.end(), u'_', u' ');
    text += u' ';
    text += wide;
}

} // namespace

// The members' order is kept, and it matters: a caller that needs a single form takes the first.
std::vector<FinePOS_EX> SelectInflectedForms(const FinePOS_EX& base, std::u16string_view inflection)
{
    std::vector<FinePOS_EX> forms;
    for (auto it = base.GetCFMembers(); !it.AtEnd(); it.Advance()) {
        const FinePOS_EX& form = it.Current();
        if (IsExcludedForm(form))
            continue;
        if (CodeFits(form.GetSourceSubPOS().Text(0), inflection))
            forms.push_back(form);
    }
    return forms;
}

// The second and third feature texts follow the headword for phrasal codes. Headword "get" with
// "away_with" and an empty third text gives "get away with".
std::u16string FormText(const FinePOS_EX& form)
{
    std::u16string text = WideFromNarrow(form.GetEntry().GetHeadword());
    if (TakesPhrasalParts(FineCodeOf(form))) {
        const SourceSubPOS features = form.GetSourceSubPOS();
        AppendPhrasalPart(text, features.Text(1));
        AppendPhrasalPart(text, features.Text(2));
    }
    return text;
}

std::vector<std::u16string> InflectedFormTexts(const FinePOS_EX& base, std::u16string_view inflection)
{
    std::vector<std::u16string> texts;
    for (const FinePOS_EX& form : SelectInflectedForms(base, inflection))
        texts.push_back(FormText(form));
    return texts;
}

std::vector<std::u16string> SourceInflectionTexts(const Paraphrase_EX& paraphrase, std::u16string_view inflection)
{
    const FinePOS_EX base = paraphrase.GetFinePOS();
    // CodeFits looks only at the code, so "Singular" would also fit a verb form whose code does
    // not start with P. Names not offered for the base's part of speech are therefore turned away
    // first; the match-any name skips this check.
    if (inflection != kMatchAnyInflection) {
        const NameList accepted = SourceInflectionNamesFor(FineCodeToPOSNames(FineCodeOf(base)).partOfSpeech);
        if (std::find(accepted.begin(), accepted.end(), inflection) == accepted.end())
            return {};
    }
    return InflectedFormTexts(base, inflection);
}

std::optional<std::string_view> TranslationFormTag(std::u16string_view inflection)
{
    static constexpr std::array<std::pair<std::u16string_view, std::string_view>, 12> kTags{{
        {u"Verb Present", "Present"},
        {u"Past", "Past"},
        {u"Verb Negative", "Neg"},
        {u"Verb TE Form", "Cont"},
        {u"Verb Causative", "Cause"},
        {u"Verb Passive", "Passive"},
        {u"Adjective Present", "Present"},
        {u"Adjective Past", "Past"},
        {u"Adjective Attributive", "Attributive"},
        {u"Adjective Negative", "Neg"},
        {u"Adjective Past Negative", "Neg-P"},
        {u"Prepositional Phrase Past", "Past"},
    }};
    // Several names share a tag, such as "Past" and "Adjective Past"; the word class passed to
    // InflectTranslation tells verb from adjective, not the tag.
    for (const auto& [name, tag] : kTags)
        if (name == inflection)
            return tag;
    return std::nullopt;
}

std::u16string ConjugateTranslation(const Paraphrase_EX& paraphrase, std::string_view tag)
{
    const int wordClass = JapaneseWordClass(paraphrase.GetFinePOS().GetCategory());
    const std::string cleaned = CleanTranslation(paraphrase.GetTranslation());
    return WideFromNarrow(InflectTranslation(cleaned, ConjugationClass(paraphrase), wordClass, tag));
}

// A name without a tag is no error: the paraphrase's own translation inflection is returned in
// place of a conjugated form.
std::u16string TranslationInflectionText(const Paraphrase_EX& paraphrase, std::u16string_view inflection)
{
    if (const std::optional<std::string_view> tag = TranslationFormTag(inflection))
        return ConjugateTranslation(paraphrase, *tag);
    return WideFromNarrow(paraphrase.GetTranslationInflection());
}

} // namespace enja
