/*
 * Serves constant word lists by reference. Each list is a local static, built on the first call,
 * once even when threads call together, and the same object is returned from then on. Callers may
 * therefore keep the reference while the program runs, and no call copies a list.
 */
#include "engine/jaen/dictservice/BrowsingVocabulary.h"

#include <utility>

namespace jaen {

const std::vector<std::u16string>& SourcePartsOfSpeech()
{
    static const std::vector<std::u16string> names{
        u"Noun",          u"ProperNoun", u"Verb",        u"SahenNoun", u"Adjective", u"Nominal Adjective",
        u"Adverb",        u"Counting Suffix", u"Determiner", u"Function", u"Conjunction", u"Prefix",
        u"Article",       u"Special"};
    return names;
}

const std::vector<std::u16string>& TranslationPartsOfSpeech()
{
    static const std::vector<std::u16string> names{u"Noun",    u"Verb",          u"Adjective", u"Adverb",
                                                   u"Article", u"Counting Suffix", u"Function", u"Unknown"};
    return names;
}

// The keys are source-side names, not those of TranslationPartsOfSpeech: "SahenNoun" gets the two
// noun forms and the five verb forms, seven in all, because such a word can become either in
// English. Case and blanks count, so "Article" and "noun" both end at "Base Form".
const std::vector<std::u16string>& TranslationInflectionNames(std::u16string_view partOfSpeech)
{
    static const std::vector<std::u16string> noun{u"Singular", u"Plural"};
    static const std::vector<std::u16string> sahenNoun{u"Singular", u"Plural", u"Infinitive", u"Past",
                                                       u"Past Participle", u"3rd Person", u"Present Participle"};
    static const std::vector<std::u16string> verb{u"Infinitive", u"Past", u"Past Participle", u"3rd Person",
                                                  u"Present Participle"};
    static const std::vector<std::u16string> adjective{u"Adjective Base Form", u"Adjective Comparitive",
                                                       u"Adjective Superlative", u"Adverb Base Form",
                                                       u"Adverb Comparitive", u"Adverb Superlative"};
    static const std::vector<std::u16string> adverb{u"Adverb Base Form", u"Adverb Comparitive",
                                                    u"Adverb Superlative"};
    static const std::vector<std::u16string> determiner{u"Adjective Base Form", u"Adjective Comparitive",
                                                        u"Adjective Superlative"};
    static const std::vector<std::u16string> other{u"Base Form"};
    // The table holds pointers to the lists above, which is sound because those are static as
    // well. Several keys may share one list, as "Noun" and "ProperNoun" do.
    static const std::pair<std::u16string_view, const std::vector<std::u16string>*> table[] = {
        {u"Noun", &noun},           {u"ProperNoun", &noun},          {u"SahenNoun", &sahenNoun},
        {u"Verb", &verb},           {u"Adjective", &adjective},      {u"Nominal Adjective", &adjective},
        {u"Adverb", &adverb},       {u"Determiner", &determiner},
    };
    for (const auto& [name, names] : table)
        if (name == partOfSpeech)
            return *names;
    return other;
}

const std::vector<std::u16string>& SupportedLookupOns()
{
    static const std::vector<std::u16string> names{u"SourceText"};
    return names;
}

const std::vector<std::u16string>& SupportedLookupModes()
{
    static const std::vector<std::u16string> names{u"StartsWith", u"ExactMatch", u"RoughMatch", u"AllEntries"};
    return names;
}

// A list of its own, not SourcePartsOfSpeech with additions: it has "AnyPOS" and "Suffix", and
// lacks "Conjunction", "Prefix", "Article" and "Special". A new part of speech has to be
// considered for each list separately.
const std::vector<std::u16string>& SupportedLookupPOSes()
{
    static const std::vector<std::u16string> names{
        u"AnyPOS",    u"Noun",   u"ProperNoun", u"Verb",       u"SahenNoun",       u"Adjective",
        u"Nominal Adjective", u"Adverb", u"Suffix", u"Determiner", u"Counting Suffix", u"Function"};
    return names;
}

} // namespace jaen
