// A class served in the test's own process under a ProgID for the life of a scope: the ProgID
// written into the test's registry and a class object registered that makes each new object.
#pragma once

#include "platform/com/ComPtr.h"

#include <functional>
#include <string>

namespace client::testing {

class ServedClass {
public:
    // `make` gives each new object (null: the creation fails). Needs the object layer and a
    // registry of the test's own; throws std::runtime_error when either refuses.
    ServedClass(const std::u16string& progId, REFCLSID clsid, std::function<com::ComPtr<IUnknown>()> make);
    ~ServedClass();
    ServedClass(const ServedClass&) = delete;
    ServedClass& operator=(const ServedClass&) = delete;

private:
    DWORD cookie_ = 0;
};

} // namespace client::testing
