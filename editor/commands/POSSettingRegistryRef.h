// The two calls of an engine's part-of-speech setting service: the names of the parts of
// speech a user may set, and the adjustment of a sentence's settings to the sentence.
// Failures are thrown as HRESULTs; a malformed answer as E_INVALIDARG.
#pragma once

#include "editor/document/SentenceAnnotations.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComPtr.h"

#include <string>
#include <string_view>
#include <vector>

namespace editor {

class POSSettingRegistryRef {
public:
    // The service of the engine, when it serves one.
    explicit POSSettingRegistryRef(IUnknown* engine);

    bool IsServed() const { return static_cast<bool>(registry_); }

    // The settable names in the engine's order; the answer must be an array of texts.
    std::vector<std::u16string> GetSettablePOSNames() const;
    // The settings as the engine adjusts them to the sentence's text; the three arrays it
    // answers must hold 32-bit numbers, numbers and texts, all of one length.
    std::vector<POSSettingInfo> AdjustPOSes(std::u16string_view sentenceText,
                                            const std::vector<POSSettingInfo>& settings) const;

private:
    // The service, or E_NOINTERFACE thrown.
    IPOSSettingRegistry& Registry() const;

    com::ComPtr<IPOSSettingRegistry> registry_;
};

} // namespace editor
