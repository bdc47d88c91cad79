// The regular English spelling rules behind inflected forms that no dictionary gives:
// -s, -es or -ies for plurals and third persons, -d, -ed or -ied for past forms, -ing for
// present participles, "more " and "most " for comparison. Verb forms inflect only the
// first word of a phrase (look up gives looked up).
#pragma once

#include <string>
#include <string_view>

namespace enja {

// The inflection codes the dictionary service passes.
enum InflectionCode : int {
    kInflectAdjective = 0,
    kInflectAdverb = 1,
    kInflectSingular = 2,
    kInflectPlural = 3,
    kInflectInfinitive = 4,
    kInflectPast = 5,
    kInflectThirdPerson = 6,
    kInflectPresentParticiple = 7,
    kInflectPastParticiple = 8,
    kInflectComparative = 23,
    kInflectSuperlative = 24,
};

// Codes 4 to 18 inflect the text up to its first ASCII white space and keep the rest as
// it is; other codes inflect the whole text.
std::string InflectRegularly(std::string_view text, int code);

// One word (trailing ASCII white space removed) by the rule of the code; a code without
// a rule gives the word unchanged.
std::string InflectWordRegularly(std::string_view word, int code);

} // namespace enja
