// One dictionary look-up of a browsing client: on a worker thread of its own, in the
// multithreaded apartment, it searches the dictionaries the client's preferences select
// and hands every matching translation to the client's callback as a result entry, then
// signals the end once with a null entry. Source-side prefix and exact look-ups search the
// dictionaries' indexes word-cut by word-cut; a rough look-up rewrites the text first and
// is followed by an exact one; anything else scans every entry. A failure from the
// callback stops the look-up. While it runs the look-up holds the server.
#pragma once

#include "common/interfaces/DictionaryInterfaces.h"
#include "platform/com/ComPtr.h"

#include <string>
#include <string_view>

namespace enja {

// The look-up's lists of sides, modes and parts of speech.
const std::vector<std::u16string>& SupportedLookupOns();
const std::vector<std::u16string>& SupportedLookupModes();
const std::vector<std::u16string>& SupportedLookupPOSes();

struct LookupRequest {
    std::u16string text;
    std::u16string side;
    std::u16string mode;
    std::u16string partOfSpeech;
};

// Starts the look-up on its worker; throws E_OUTOFMEMORY when the worker cannot be made.
void StartDictionaryLookup(IDispatch* preferences, IDispatch* callback, LookupRequest request);

// Whether a candidate matches the text in a mode, letters A to Z compared without case.
bool TextMatches(std::u16string_view candidate, std::u16string_view text, std::u16string_view mode);

} // namespace enja
