// The engine client's texts in the interface language (English for 0, Japanese for 1, Spanish
// for any other index), from its per-language resources, as UTF-16.
#pragma once

#include <string>

namespace client {

// The text of that number; empty when the resources hold none.
std::u16string EngineClientText(unsigned id);

} // namespace client
