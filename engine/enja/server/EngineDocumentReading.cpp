/*
 * Copies what a service needs to read a document out of a configuration that lives only for the
 * call.
 */
#include "engine/enja/server/EngineDocumentReading.h"

#include "engine/enja/prefs/DecorePrefsAccess.h"
#include "platform/com/ComPtr.h"

namespace enja {

DocumentReading DocumentReadingOf(IDispatch* preferences, IDispatch* errorInterface)
{
    const DecorePrefsAccess access(preferences, errorInterface, false);
    DocumentReading reading;
    reading.settings = access.CopyRunSettings();
    reading.html = access.IsHTML();
    reading.sgml = access.IsSGML();
    // The scheme address is asked for only with SGML; otherwise it keeps its default.
    if (reading.sgml)
        reading.schemeURL = access.GetSGMLSchemeURL();
    return reading;
}

DocumentReading EngineDocumentReading(ITranslationEngine3& engine, IDispatch* errorInterface)
{
    com::ComPtr<IDispatch> preferences;
    const HRESULT hr = engine.get_Preferences(preferences.ReleaseAndGetAddressOf());
    // Thrown as a bare HRESULT, so callers need a handler for that type.
    if (FAILED(hr))
        throw hr;
    return DocumentReadingOf(preferences.Get(), errorInterface);
}

} // namespace enja
