// The names of an engine's high-level parts of speech as the editor shows them, in the
// interface language: the engine's own name for a fine code, and its display form.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"

#include <cstdint>
#include <string>

namespace editor {

// The engine's high-level name of the fine code. A failing call is thrown as its HRESULT,
// a null interface as E_NOINTERFACE.
std::u16string QueryHighLevelPOSName(IFinePOSInfo* info, std::uint32_t finePOS);

// The display name of the fine code's high-level part of speech in the ANSI code page:
// English for interface language 0, Japanese for any other; a name the editor does not
// know as the engine gives it. Empty for an engine without IFinePOSInfo or a failing call.
std::string POSDisplayName(IUnknown* engine, std::uint32_t finePOS);

} // namespace editor
