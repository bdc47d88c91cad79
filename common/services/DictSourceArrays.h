// The ten arrays of 32-bit unsigned numbers in which a sentence's dictionary sources cross
// an object boundary (IFancyTranslationSink::WriteSentence and the alternate-word calls):
// the shared entries' dictionary ids and word lengths, then Start, Length, PartOfSpeech and
// WhichSharedWordEntry of the source words and of the target words. Failures are thrown as
// the HRESULT that the boundary returns.
#pragma once

#include "common/services/DictSourceEntry.h"
#include "platform/com/Variant.h"

#include <vector>

namespace client {

// The ten arrays, in parameter order.
struct DictSourceArrays {
    VARIANT* sharedDictId;
    VARIANT* sharedDictWordLen;
    VARIANT* srcStart;
    VARIANT* srcLength;
    VARIANT* srcPartOfSpeech;
    VARIANT* srcWhichSharedWordEntry;
    VARIANT* trgStart;
    VARIANT* trgLength;
    VARIANT* trgPartOfSpeech;
    VARIANT* trgWhichSharedWordEntry;
};

// One side's four arrays.
struct WordArrays {
    VARIANT* start;
    VARIANT* length;
    VARIANT* partOfSpeech;
    VARIANT* whichSharedWordEntry;
};

// Fills the ten out-arrays (VT_ARRAY | VT_UI4, lower bound 0) from the list. The
// VARIANTs are expected empty; what they held is not cleared.
void DictSourceEntriesToArrays(const std::vector<DictSourceEntry>& entries, const DictSourceArrays& out);
void WriteWordArrays(const std::vector<DictSourceWord>& words, const WordArrays& out);

// Replaces the list by the entries the ten arrays describe. Each must hold a
// one-dimensional array, and the arrays of one group (the two shared-entry arrays, the
// four of each side) the same number of bytes; every element is read as a 32-bit value.
// Throws E_INVALIDARG, or the failing array call's result, leaving the list unchanged.
void DictSourceEntriesFromArrays(std::vector<DictSourceEntry>& entries, const DictSourceArrays& in);
std::vector<DictSourceWord> ReadWordArrays(const WordArrays& in);

} // namespace client
