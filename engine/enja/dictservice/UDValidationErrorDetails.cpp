/*
 * Turns each validation problem into one report, using a fixed table of number ranges.
 */
#include "engine/enja/dictservice/UDValidationErrorDetails.h"

#include "platform/text/Conversion.h"

namespace enja {

// Type 2 gives error 102 and field 2, but type 4 gives 105, because 104 belongs to type 21. Field
// 0 is used from type 13 on, and unlisted types give 9999.
ErrorCallback::Mapping ErrorCallback::MapErrorType(int type)
{
    LONG severity = type == 24 || type == 25 ? 2 : 3;
    if (type >= 1 && type <= 3)
        return {100 + type, type, severity};
    if (type >= 4 && type <= 12)
        return {101 + type, type, severity};
    if (type >= 13 && type <= 20)
        return {101 + type, 0, severity};
    if (type == 21)
        return {104, 0, severity};
    if (type == 22 || type == 23)
        return {100 + type, 0, severity};
    if (type == 24 || type == 25)
        return {127 + type, 0, severity};
    if (type == 26)
        return {154, 0, severity};
    if (type == 27)
        return {153, 0, severity};
    return {9999, 0, severity};
}

void ErrorCallback::ReportError(int, int error, int, const char* text)
{
    // Without an error interface the problem is dropped before any text is converted.
    if (!helper_.HasErrorInterface())
        return;
    Mapping mapping = MapErrorType(error);
    std::u16string misc = text ? text::ToUtf16(text) : std::u16string();
    helper_.LogUDValidationError(mapping.severity, mapping.errorCode, mapping.fieldCode, u"", misc, entry_, u"");
}

} // namespace enja
