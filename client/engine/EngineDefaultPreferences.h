// A fresh preferences object of an engine's defaults, as the engine makes one on request.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"

namespace client {

// The engine's ITranslationEngine3::GetDefaultPreferences. Throws E_NOINTERFACE for no
// engine or one without that interface, the failing HRESULT of the call, and E_FAIL when the
// engine answers no object.
com::ComPtr<IDispatch> GetEngineDefaultPreferences(IUnknown* engine);

} // namespace client
