// The texts of engine errors in the interface language: the message for one report an
// engine makes through ITranslationError::LogError, and the parts of why a user-dictionary
// entry was refused (the field, the inflection and the engine's free text). The texts are
// UTF-16, as the client framework's alerts show them, so that every interface language's
// letters reach the screen; a text from the engine is put in as it stands, whole.
#pragma once

#include "platform/com/Variant.h"

#include <string>

namespace client {

// The name of a refused field (1 to 13 and 21) in the interface language; empty for any
// other code.
std::u16string UDFieldCodeName(unsigned fieldCode);

// Of the details object an error argument carries (VT_DISPATCH, or VT_UNKNOWN answering
// IDispatch): the field's name, a clause naming the inflection (when its name is not empty
// and shorter than 256 characters) and the free text, joined; empty without such an object.
// A failing call on the object is thrown.
std::u16string FormatUDValidationErrorDetails(const VARIANT& details);
// The field's name alone.
std::u16string FormatUDErrorFieldCode(const VARIANT& details);
// The free text alone.
std::u16string FormatUDErrorMiscData(const VARIANT& details);

// The message for one LogError report, in the interface language. The error code picks the
// message; a code the suite does not know shows the code, the four arguments and the
// summary ("(null)" when there is none). The severity does not change the text. A failing
// call on a details object is thrown.
std::u16string EngineErrorMessage(LONG severityCode, LONG errorCode, const VARIANT& arg1, const VARIANT& arg2,
                                  const VARIANT& arg3, const VARIANT& arg4, BSTR messageSummary);

} // namespace client
