// A client's user-dictionary entry object turned into the record a user-dictionary file
// stores, with the problems that concern the entry's content reported through the
// client's error interface, field by field.
#pragma once

#include "engine/enja/dictservice/UDValidationErrorDetails.h"
#include "engine/enja/userdict/UDEntryInOSS_EX.h"

namespace enja {

// The record of an entry object: its part of speech decides which forms, learning counts,
// subtype, translation, pattern, postpositions and semantic slots are read. An object
// without the user-dictionary entry interface (or none) gives the default record. Throws
// E_INVALIDARG for a part of speech outside the list (nothing reported) and for a subtype
// its part of speech does not have (reported to `errorInterface`), and the failure of any
// read.
UDEntryInOSS_EX UDEntryToRecord(IDispatch* entry, IUnknown* errorInterface);

// Reports one validation error type of an entry through the client's error interface, with
// the engine's error code, field code and severity of that type.
void ReportUDEntryError(server::IUDTranslationErrorHelper& helper, IDispatch* entry, int errorType);

} // namespace enja
