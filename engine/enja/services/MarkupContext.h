// The translation context of a marked-up document: the markup left open at the end of a
// piece of HTML or SGML text, from the state a client carried over from the text before;
// plain text carries none.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/enja/services/DocumentReading.h"
#include "engine/framework/PipelineStages.h"
#include "engine/framework/TranslationErrorHelper.h"

#include <string>
#include <vector>

namespace enja {

// The strings of a context a client hands in: none when it is null or answers no
// IStringArrayTranslationContext. A failing call of the context is thrown as its HRESULT.
std::vector<std::u16string> InitialContextStrings(IDispatch* initialContext);

// The markup state at the end of the source, from the initial state; none for plain text.
// Runs the translation core's front end: the caller holds the translation lock. Markup
// problems go to `errors`, which may be null.
std::vector<std::u16string> MarkupContextStrings(framework::Producer& source, const DocumentReading& reading,
                                                 framework::ITranslationErrorHelper* errors,
                                                 const std::vector<std::u16string>& initial);

} // namespace enja
