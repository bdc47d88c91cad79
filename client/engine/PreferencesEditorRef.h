// An engine's options editor together with its editing interface, for the calls a client
// makes on it beside editing: telling the editor which features the client supports, so
// that it offers only the settings that apply.
#pragma once

#include "client/engine/CompanionInterfaces.h"

#include "platform/com/ComPtr.h"

namespace client {

class PreferencesEditorRef {
public:
    PreferencesEditorRef() = default;
    // Holds the editor and queries it for its editing interface.
    explicit PreferencesEditorRef(IUnknown* editor);

    explicit operator bool() const { return static_cast<bool>(editing_); }

    // Marks the feature (its name in the ANSI code page; null counts as empty) as available or
    // not. Throws E_NOINTERFACE without the editing interface, and the editor's failing HRESULT.
    void SetFeatureSupported(const char* featureName, bool supported) const;

private:
    com::ComPtr<IPreferencesEditing> editing_;
};

} // namespace client
