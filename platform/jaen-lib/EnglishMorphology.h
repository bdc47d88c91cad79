// English inflection: verb forms (regular rules and the irregular verbs of the language
// data), plurals and the indefinite article. A multi-word verb ("take a walk") inflects its
// first word.
#pragma once

#include "platform/jaen-lib/LanguageData.h"

#include <string>
#include <string_view>

namespace jaenlib {

class EnglishMorphology {
public:
    explicit EnglishMorphology(const LanguageData& data) : data_(data) {}

    std::string Past(std::string_view verb) const;
    std::string Participle(std::string_view verb) const;
    std::string ThirdPerson(std::string_view verb) const;
    std::string Ing(std::string_view verb) const;
    std::string Plural(std::string_view noun) const;
    // A noun already in its plural ("siblings") or a pair noun ("glasses").
    static bool AlreadyPlural(std::string_view noun);
    // The adverb of an adjective: "slowly", "happily", "well"; a phrase as it stands.
    static std::string Adverb(std::string_view adjective);
    static std::string_view IndefiniteArticle(std::string_view word);
    const LanguageData& Data() const { return data_; }

private:
    std::string InflectHead(std::string_view verb, std::string (EnglishMorphology::*inflect)(const std::string&) const) const;
    std::string PastOf(const std::string& head) const;
    std::string ParticipleOf(const std::string& head) const;
    std::string ThirdPersonOf(const std::string& head) const;
    std::string IngOf(const std::string& head) const;

    const LanguageData& data_;
};

} // namespace jaenlib
