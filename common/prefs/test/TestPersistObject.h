// An object for tests that keeps a text and saves it, through IPersistStream, as its bytes.
// It refuses to load an image that begins with "bad" with STG_E_INVALIDHEADER (staying as it
// was), and its Save can be made to fail.
#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/PersistInterfaces.h"

#include <string>

namespace client::testing {

class TestPersistObject final : public com::ComObject<TestPersistObject, IPersistStream> {
public:
    explicit TestPersistObject(std::string text = {}) : text(std::move(text)) {}

    IPersist_METHODS
    IPersistStream_METHODS

    std::string text;
    HRESULT saveResult = S_OK;
    bool dirty = true;
};

} // namespace client::testing
