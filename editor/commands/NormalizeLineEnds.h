// Line-end conversion of wide strings without offset bookkeeping: the import code, the
// clipboard copy and the background workers bring texts to LF or to CR LF with these.
#pragma once

#include <string>
#include <string_view>

namespace editor {

// A copy in which every CR LF pair and every lone CR becomes one LF.
std::u16string NormalizeLineEndsToLF(std::u16string_view text);

// A copy in which every LF without a CR before it gets one and every CR without an LF after
// it gets one; a CR LF pair already there stays one pair.
std::u16string NormalizeLineEndsToCRLF(std::u16string_view text);

} // namespace editor
