/*
 * Fills a check's result for the two duplicate outcomes through one helper, and hands a finished
 * result to the client's error interface. A refusal replaces the whole result, so nothing from an
 * earlier one remains.
 */
#include "engine/jaen/dictservice/UDValidationResult.h"

#include "engine/jaen/dictservice/ValidationMessages.h"
#include "engine/server/TranslationErrorHelper.h"

namespace jaen {

namespace {

bool Refuse(UDValidationResult& result, ValidationMessage message)
{
    // The values follow the member order of UDValidationResult; the two empty texts are inflection
    // and misc.
    result = {server::kSeverityError, kRefusedWithMessages, kHeadwordField, u"", u"", MessagesOf(message)};
    return false;
}

} // namespace

bool ReportDuplicateEntry(UDValidationResult& result) { return Refuse(result, ValidationMessage::DuplicateEntry); }

bool ReportDuplicateCheckFailure(UDValidationResult& result)
{
    return Refuse(result, ValidationMessage::DuplicateCheckFailed);
}

void LogUDErrorWithMessages(IUnknown* errorInterface, const UDValidationResult& result, IDispatch* entry)
{
    server::IUDTranslationErrorHelper(errorInterface)
        .LogUDValidationError2(result.severity, result.errorCode, result.fieldCode, result.inflection, result.misc,
                               entry, result.messages);
}

} // namespace jaen
