// The engine's own way into a preferences object that lives in its process: the shared run
// configuration, by a direct call. The interface has no marshalling description, so only the
// original object answers it; a proxy of a set in another process, or of one the object
// layer would have to marshal, never does.
#pragma once

#include "engine/enja/prefs/DecorePrefs.h"
#include "platform/com/Descriptions.h"
#include "platform/com/Unknown.h"

#include <memory>

inline constexpr IID IID_IEnginePreferenceSet = {
    0x66C24CBB, 0x925D, 0x44A8, {0xB2, 0xD2, 0x53, 0x7C, 0x8E, 0x34, 0xC3, 0x0B}};

struct IEnginePreferenceSet : public IUnknown {
    static constexpr const IID& InterfaceId = IID_IEnginePreferenceSet;
    static const com::InterfaceDescription Description;

    // The cached configuration, built first when there is none. A failure to build is
    // reported to the error object and thrown as the mark of a failure already reported.
    virtual std::shared_ptr<const enja::DecorePrefs> CachedDecorePrefs(IDispatch* errorInterface,
                                                                       bool allowNoSystemDictionary) = 0;

protected:
    ~IEnginePreferenceSet() = default;
};
