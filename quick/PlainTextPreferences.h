// What keeps the engine preferences of the quick translator's requests on plain text:
// "HTML" and "SGML" set to "0" before each translation, whatever a style says. A preference
// object made plain before whose change count has not moved since is left as it is, so that
// a start asks one question of the engine instead of sending both settings again.
#pragma once

#include "platform/com/ComPtr.h"

#include <cstdint>

struct IDispatch;

namespace quick {

class PlainTextPreferences {
public:
    // Makes `preferences` plain text unless it still is; throws what a setting fails with.
    void Apply(IDispatch* preferences);

private:
    com::ComPtr<IUnknown> made_; // the object made plain last, by its identity
    std::uint32_t changeCount_ = 0; // its change count just after
};

} // namespace quick
