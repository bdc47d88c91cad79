// The engines that the locator program lists, as the tests of an engine program reach its
// engine the way a client does: through the locator, created by its ProgID.
#pragma once

#include "common/interfaces/TranslationEngineLocatorLib.h"
#include "common/services/TranslationEngineSpecificationRef.h"

#include <string_view>
#include <vector>

namespace server::testing {

// Every engine the locator lists, wild cards left out; fails the test when there is no locator.
std::vector<client::TranslationEngineSpecificationRef> AllLocatedEngines();
// The locator's newest engine of a version-independent name; empty when it lists none.
client::TranslationEngineSpecificationRef LatestLocatedEngine(std::u16string_view name);

} // namespace server::testing
