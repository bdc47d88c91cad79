// How the engine tells a client why a translation's dictionaries or configuration could not
// be had, or why its run ended: the failure being handled is reported through the client's
// error object with the severity, code and first argument of its kind, unless it is the mark
// of a failure already reported. A failure of the report itself is ignored.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"

namespace enja {

// Call only while an exception is being handled.
void ReportChainFailure(IDispatch* errorInterface) noexcept;

} // namespace enja
