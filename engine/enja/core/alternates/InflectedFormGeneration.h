// Inflected-form generation for a chosen alternative: the word that replaces a word of a
// translated sentence appears in the inflection form the replaced word had (a past form
// replaces a past form), rebuilt from the conjugation tables, with the word information
// a client needs to keep annotating the sentence.
#pragma once

#include "engine/enja/core/alternates/TranslationChoice.h"
#include "engine/enja/core/generate/CollectAlignment.h"
#include "engine/enja/dict/CopulaRewrite.h"
#include "engine/enja/tables/InflectionTables.h"
#include "platform/base/Types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

// What is known of one Japanese word of the sentence: its base-form analysis, so that a
// replacement can be built in the same form.
struct InflectionMemoryItem {
    std::string word;
    std::string rest;     // what follows the recognised ending
    short form = -1;      // the inflection form, -1 when none
    WORD targetPOS = 0;
    WORD romanisedLength = 0;
    int copulaPair = kNoCopulaPair; // the copula pair its analysis used
};

using InflectionMemory = std::vector<InflectionMemoryItem>;

struct RememberedInflection {
    short form = -1;
    std::string rest;
    int copulaPair = kNoCopulaPair;
};

// The memory item with the record's target POS word and romanised length whose word is
// the replaced text byte for byte; form -1 and an empty rest when none is.
RememberedInflection FindRememberedInflection(const InflectionMemory& memory, std::string_view replaced,
                                              const WordInfoRecord& record);

// Whether the memory has an item for the replaced text and the record.
bool IsRememberedInflection(const InflectionMemory& memory, std::string_view replaced, const WordInfoRecord& record);

// The Shift-JIS text in the width a mode asks for: 0 keeps it, 1 makes letters and digits
// half-width, 2 full-width.
std::string ApplyWidthMode(int widthMode, std::string text);

// The kana of a stored translation (romanised stem, "-" at the stem boundary) rebuilt in
// the form whose primary record is formRecord, the class's base record being baseRecord;
// rest follows the suffix, and a copula stem takes the remembered pair.
std::string InflectStoredText(std::string_view stored, const InflectionRecord& formRecord,
                              const InflectionRecord& baseRecord, std::string_view rest, int posId,
                              int copulaPair = kNoCopulaPair);

struct GeneratedForm {
    std::optional<std::string> text; // none without a choice
    WordInfoRecord record;
};

// The chosen translation in the form the replaced word has, with its word information.
// Without a choice: the replaced record without variant marks, no romanised length and the
// temporary dictionary's id, and no text. Takes the choice and frees it.
GeneratedForm GenerateInflectedForm(std::string_view replaced, const WordInfoRecord& replacedRecord,
                                    const InflectionMemory& memory, int widthMode, TranslationChoicePtr choice);

} // namespace enja
