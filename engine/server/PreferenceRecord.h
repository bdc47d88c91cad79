// The binary record in which a translation preference set is kept inside a client's file:
// version 2, the number of pairs, then each name and value as a 32-bit little-endian count
// of UTF-16 code units followed by the code units, in the set's order.
#pragma once

#include "platform/com/Storage.h"

#include <cstddef>
#include <map>
#include <string>

namespace server {

// Name to value, ordered by 16-bit code unit and case-sensitive.
using PreferenceMap = std::map<std::u16string, std::u16string>;

// The longest name or value a record may hold, in code units; longer strings are refused
// when they are stored, so that every record that is written can be read again.
inline constexpr std::size_t kMaxPreferenceLength = 102400;

inline constexpr DWORD kPreferenceRecordVersion = 2;

// Writes the whole record. S_OK; STG_E_INVALIDPOINTER for a null stream; a failing write's
// HRESULT; STG_E_WRITEFAULT when a write takes fewer bytes than it was given.
HRESULT SavePreferenceRecord(IStream* stream, const PreferenceMap& values);

// Reads one whole record into `loaded`, which is filled only on success. STG_E_INVALIDPOINTER
// for a null stream; STG_E_READFAULT for a damaged record: a read that fails or comes short,
// another version, a string over kMaxPreferenceLength, a count larger than what follows.
// A name that occurs twice keeps its first value. Nothing is allocated for a string before
// its length has been checked, and nothing at all from the count. A stream that can tell its
// position is read in blocks and sought back to the record's end; any other is read field
// by field. Either way a loaded record leaves the stream right after it.
HRESULT LoadPreferenceRecord(IStream* stream, PreferenceMap& loaded);

} // namespace server
