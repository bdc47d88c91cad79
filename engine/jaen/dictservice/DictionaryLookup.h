// One dictionary look-up of a browsing client. On a worker thread of its own, in the
// multithreaded apartment, it finds entries and hands each accepted one to the client's
// callback as an entry object, then ends once with a null entry. "AllEntries" and
// "StartsWith" walk every user dictionary of the preferences: each dictionary's listing is
// made under an engine session and read with no engine lock held, so that a slow client or
// one that calls the engine back never stalls translation. Other modes ask the library's
// search ("ExactMatch" and "RoughMatch" find entries) and deliver in batches of 50. Any
// answer but S_OK from the callback stops the look-up (the ending call still comes).
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"

#include <string>
#include <string_view>

namespace jaen {

struct LookupRequest {
    std::u16string text;
    std::u16string side;
    std::u16string mode;
    std::u16string partOfSpeech;
};

// Whether an entry of a headword and an English source part of speech answers the request.
// A part of speech other than "AnyPOS" must equal the entry's ("Suffix" takes the
// "Counting Suffix" entries, this engine's only suffixes); "AllEntries" takes any text;
// the other modes need the side "SourceText": "StartsWith" and "ExactMatch" compare with
// the Latin letters A to Z taken without case, "EndsWith" compares exactly, "RoughMatch"
// takes any headword; any other mode takes nothing.
bool Accepts(const LookupRequest& request, std::u16string_view headword, std::u16string_view partOfSpeech);

// Starts the look-up on its worker thread and returns at once; throws E_INVALIDARG when the
// thread cannot be made (nothing is called back then).
void StartDictionaryLookup(IDispatch* preferences, IDispatch* callback, LookupRequest request);

} // namespace jaen
