// The compact code of sub-part-of-speech texts: each character position of a text
// selects the value of one grammatical feature, by the code set the text's category
// assigns to it, or the text names a free feature. The encoder turns the three texts of a
// FinePOS into the block of feature bits the translation core reads.
#pragma once

#include "engine/enja/dict/Handles.h"
#include "platform/base/Types.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace enja {

// A code set, read from the feature type of the installed grammar tables: the 16-bit words
// its bits take, a display count, its character positions, the descriptor of its first
// position and its name (which points into the tables).
struct CodeSet {
    int words = 0;
    int displayCount = 0;
    int positions = 0;
    int firstDescriptor = 0;
    std::string_view name;
};

inline constexpr int kCodeSetCount = 16;
// The set of a text that names a free feature.
inline constexpr int kFreeFeatureSet = 15;

// Set 0 to 15; an empty set for any other number.
CodeSet CodeSetAt(int number);

// Word 0 holds the sets of the encoded texts (first in bits 12-15, second 8-11, third
// 4-7); each text's bits follow in text order.
using EncodedSubPOS = std::array<WORD, 25>;

// Encodes the texts of a category into a zeroed block, reading them in order up to the
// first empty one.
void EncodeSubPOSTexts(EncodedSubPOS& block, int category, const SourceSubPOS& texts);
// The same, remembered for the calling thread under the installed tables (the few texts
// of the words a translation meets again and again are encoded once); the block need not
// be zeroed.
void EncodeSubPOSTextsRemembered(EncodedSubPOS& block, int category, const SourceSubPOS& texts);
// The same read from views of the texts (none holding a NUL).
void EncodeSubPOSTextsRemembered(EncodedSubPOS& block, int category, const SourceSubPOSViews& texts);
// The same with the texts laid back to back, each ended by a NUL (a missing NUL ends the
// buffer).
void EncodeSubPOSTexts(EncodedSubPOS& block, int category, std::string_view textsBackToBack);

// Encodes one text in a set into words and answers how many words it takes: a text
// beginning with a lower-case letter is a free feature (its index in one word); "#" is a
// free feature 0 in the free-feature set and all defaults in any other.
int EncodeSubPOSText(std::span<WORD> words, std::string_view text, int set);

// The text with each "?" replaced by its position's default character ("_" when it has
// none), cut to the positions of the set of text number which (0 to 2) of the category.
std::string ExpandSubPOSWildcards(std::string_view text, int which, int category);

} // namespace enja
