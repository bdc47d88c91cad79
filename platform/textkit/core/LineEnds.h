// The kit's line ends: pasted and dropped text has its CR LF pairs and lone CRs made LF.
#pragma once

#include <string>
#include <string_view>

namespace textkit {

std::u16string NormalizeLineEnds(std::u16string_view text);

} // namespace textkit
