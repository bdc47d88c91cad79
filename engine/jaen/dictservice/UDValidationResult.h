// What a refused user-dictionary entry tells its client: the outputs of a check (severity,
// error code, field code, two free texts and a message per user-interface language), the
// two duplicate-check outcomes that fill them, and their report through the client's error
// interface.
#pragma once

#include "engine/server/UDValidationErrorDetails.h"

#include <string>

namespace jaen {

struct UDValidationResult {
    LONG severity = 0;
    LONG errorCode = 0;
    LONG fieldCode = 0;
    std::u16string inflection;
    std::u16string misc;
    server::UILanguageMessageList messages;
};

// The error code of a refusal whose text is in its messages, and of a change the library
// could not make; the field codes of the headword and of the whole entry.
inline constexpr LONG kRefusedWithMessages = 199;
inline constexpr LONG kEntryNotWritten = 153;
inline constexpr LONG kHeadwordField = 21;
inline constexpr LONG kNoField = -1;

// Severity 3, error 199, field 21 with the messages of a duplicate entry, or of a duplicate
// check that could not be made; both give false, the check's answer.
bool ReportDuplicateEntry(UDValidationResult& result);
bool ReportDuplicateCheckFailure(UDValidationResult& result);

// Reports the result, naming the entry, with its messages and no summary; nothing without an
// error interface. Throws the HRESULT of a failing report.
void LogUDErrorWithMessages(IUnknown* errorInterface, const UDValidationResult& result, IDispatch* entry);

} // namespace jaen
