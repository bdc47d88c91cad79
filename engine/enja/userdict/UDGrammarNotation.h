// The grammar's view of a user entry: the grammar class of each English form (with the
// kind of Japanese word its translation is), the case-frame pattern built from the entry's
// kana postpositions, and the postpositions the entry editor offers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace enja {

enum UDPartOfSpeech { kUDAdjective = 1, kUDAdverb, kUDNoun, kUDVerb, kUDConjunction, kUDPreposition, kUDPrepPhrase };

struct UDPOSDescriptor {
    int grossPOS = 0;
    int formIndex = 0;
    int verbSubtype = 0;
    int prepositionSubtype = 0;
    int adjectiveSubtype = 0;
};

struct UDGrammarClassRow {
    UDPOSDescriptor descriptor;
    int translationClass;
    const char* name;
    int pastParticipleCondition; // 0 any, 1 only with a distinct past participle, 2 only without
    int capitalCondition;        // 0 any, 1 only for a capitalised form, 2 only for another
};

// The 65 rows, in order.
const std::vector<UDGrammarClassRow>& UDGrammarClassTable();

// The row of a form: the descriptor carries the form index asked for; pastParticiple is
// the entry's form 2 and form the text of the asked form (both narrow). Without a matching
// row the form index itself is the answer.
int FindGrammarClassRow(const UDPOSDescriptor& descriptor, std::string_view pastParticiple, std::string_view form);

// The translation class of a part of speech and its subtypes; -1 when none fits.
int TranslationClassForPOS(int grossPOS, int verbSubtype, int prepositionSubtype, int adjectiveSubtype);

// The key under which a kana postposition is translated: "wo" for one holding "<" or ">",
// its romanisation when that is all ASCII, else "wo<", the text and ">".
std::string RomanisedParticleKey(std::string_view kana);

// The case-frame pattern of an entry's postpositions (at most two, narrow Shift-JIS); empty
// for a descriptor that has no rule.
std::string BuildCaseFramePattern(UDPOSDescriptor descriptor, const std::vector<std::string>& postpositions);

using PostpositionMenu = std::vector<std::string>;
// The kana postpositions the entry editor offers for a descriptor.
const PostpositionMenu& PostpositionMenuForPOS(const UDPOSDescriptor& descriptor);

} // namespace enja
