// A hold on an engine's preferences object through ITranslationPreferences2: values read and
// written by name (an absent name reads as the empty string) and a copy of the whole set.
// Without the interface every call but the narrow read throws E_NOINTERFACE; a failing
// call throws its HRESULT.
#pragma once

#include "common/services/TranslationPreferencesHelper.h"

namespace client {

class TranslationPreferencesRef : public ITranslationPreferences2Helper {
public:
    using ITranslationPreferences2Helper::ITranslationPreferences2Helper;

    // A new preferences object holding the same values; the caller holds its one reference.
    com::ComPtr<IDispatch> Clone() const;
};

} // namespace client
