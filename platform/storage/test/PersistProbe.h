// The object of the storage tests across processes (PersistProbeInterfaces.idl): its text
// is the whole content of the stream "CONTENTS", saved and loaded through IPersistStorage
// in the way the engine's preference objects keep theirs in a client's compound file; it
// also opens a compound file of its own for the caller to read.
#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/Module.h"
#include "platform/storage/test/PersistProbeInterfaces.h"

#include <functional>
#include <string>

class PersistProbe final : public com::ComObject<PersistProbe, IPersistProbe, IPersistStorage> {
public:
    // `module` counts the live objects; `released` runs when the last one goes.
    PersistProbe(com::Module& module, const CLSID& clsid, std::function<void()> released);
    ~PersistProbe() override;

    IPersistProbe_METHODS
    IPersist_METHODS
    IPersistStorage_METHODS

private:
    com::Module& module_;
    CLSID clsid_;
    std::function<void()> released_;
    std::u16string text_;
};
