// The check a Japanese-to-English user-dictionary entry passes before it is stored: its
// Japanese headword, its part of speech with the source attributes that go with it
// (meaning class, kind or conjugation class, modification) and its English translations.
// The check stops at the first problem and describes exactly that one.
#pragma once

#include "engine/jaen/dictservice/UDValidationResult.h"
#include "platform/com/Dispatch.h"

namespace jaen {

// True when the entry passes; otherwise false with `result` describing the first problem
// (cleared first). The parts of speech the library allows for the headword are asked in
// sessions of `preferences`. A nominal adjective's "な" ending is rewritten to "だ" in the
// entry, also when a later step fails. Throws the HRESULT of a failing read of the entry
// (E_NOINTERFACE for an object without the user-dictionary faces) and the library's
// failures.
bool ValidateJEEntry(IDispatch* entry, IDispatch* preferences, UDValidationResult& result);

} // namespace jaen
