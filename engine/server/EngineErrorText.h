// The engines' message table: the English summary of an error report, composed from its
// code and its arguments when the reporter gives none. Summaries are narrow text in code
// page 932; the reporter turns them into UTF-16.
#pragma once

#include "platform/com/Variant.h"

#include <span>
#include <string>
#include <string_view>

namespace server {

// The notice of a request some of whose sentences were passed through untranslated for being
// over the engine's limits; its first argument is their count.
inline constexpr LONG kSentencesTooLongNotice = 37;

// The name of a refused user-dictionary field by its code, with the trailing ". " of the
// first six; empty for a code without a name.
std::string_view UDValidationFieldName(LONG fieldCode);

// The summary of `code`, its "%s" filled from the first of the four `arguments` as the
// code's row says (missing arguments count as empty); a code outside the table gives the
// generic text with the code and the plain texts of all four arguments. A conversion
// that fails inside an argument text is thrown as its HRESULT.
std::string EngineErrorText(LONG code, std::span<const VARIANT, 4> arguments);

} // namespace server
