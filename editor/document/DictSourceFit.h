// Keeping a sentence's dictionary sources inside its texts: an entry whose word ranges reach
// past the source or the translation text cannot be shown and is dropped.
#pragma once

#include "common/services/DictSourceEntry.h"

#include <string_view>
#include <vector>

namespace editor {

// Removes, in place, every entry with a source range whose start or end lies past the
// source text, or a translation range whose start or end lies past the translation text;
// the others keep their order.
void RemoveDictSourcesOutsideTexts(std::u16string_view source, std::u16string_view translation,
                                   std::vector<client::DictSourceEntry>& entries);

} // namespace editor
