// Base-form derivation: from a Japanese word of a translated sentence and its word
// information, the word's dictionary (base) form and the inflection form it carries. The
// word is matched in romanised form against the conjugation tables; the part before its
// inflected ending is copied from the word itself, so that kanji survive.
#pragma once

#include "engine/enja/dict/CopulaRewrite.h"
#include "engine/enja/tables/InflectionTables.h"
#include "platform/base/Types.h"

#include <string>
#include <string_view>

namespace enja {

// The romanised length that says a word has none.
inline constexpr WORD kNoRomanisedLength = 0xFFFF;

// What base-form derivation reads of a word's information.
struct InflectedWordInfo {
    WORD targetPOS = 0;         // low 8 bits the Japanese POS id, bits 10-15 the variant marks
    WORD romanisedLength = kNoRomanisedLength; // bytes of the romanised dictionary stem
};

struct DerivedBaseForm {
    std::string base; // the word itself when it is not recognised
    std::string rest; // what follows the recognised ending
    short form = -1;  // the inflection form; -1 when the word is not recognised
    int copulaPair = kNoCopulaPair; // the copula pair the romanised word was rewritten by
};

// The best record found so far while the records of a class are tried.
struct InflectionMatchState {
    int suffixLength = -1;
    int replacementMatch = -1;
    bool marked = false;
    bool stemConditioned = false;
};

// Whether text ends with ending, compared as whole Shift-JIS characters; an empty ending
// always matches.
bool EndsWithChars(std::string_view text, std::string_view ending);

// Whether the record beats the best so far for the tail (the romanised word after its
// stem) of the romanised word; accepting updates the state.
bool MatchInflectionRecord(const InflectionRecord& record, WORD wordTargetPOS, std::string_view tail,
                           std::string_view romanised, InflectionMatchState& state);

// The base form of a word of the given POS family (2 verbs, 3 predicates; others are not
// inflected). Never reads outside the word, whatever the romanised length claims.
DerivedBaseForm DeriveBaseForm(std::string_view word, const InflectedWordInfo& info, int family);

// The POS family of a Japanese POS id (2 verbs, 3 predicates...); -1 for the id 0.
int FamilyOfPOSId(int posId);

// The base form of a word, by the family of its POS id; the word itself when it is not
// recognised.
std::string BaseFormOfWord(std::string_view word, const InflectedWordInfo& info);

} // namespace enja
