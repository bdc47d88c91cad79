#include "client/engine/PreferencesEditorRef.h"

#include "common/services/StringConversion.h"

#include "platform/com/Bstr.h"

namespace client {

PreferencesEditorRef::PreferencesEditorRef(IUnknown* editor)
{
    if (editor != nullptr && FAILED(editor->QueryInterface(IID_IPreferencesEditing, editing_.ReleaseAndGetVoidAddress())))
        editing_.Reset();
}

void PreferencesEditorRef::SetFeatureSupported(const char* featureName, bool supported) const
{
    if (!editing_)
        throw E_NOINTERFACE;
    const com::Bstr name(NarrowToWideString(featureName == nullptr ? "" : featureName));
    const HRESULT hr = editing_->SetFeatureSupported(name.Get(), supported ? 1 : 0);
    if (FAILED(hr))
        throw hr;
}

} // namespace client
