// Reading a file dropped on a view as text: a byte-order mark (UTF-8, UTF-16 little- or
// big-endian) says how it is encoded, else it is in the view's code page. Bytes that are not
// valid in their encoding become replacement characters.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace textkit {

// The file's text, or nothing when it cannot be read or is larger than maxBytes. The path is
// used whole, however long.
std::optional<std::u16string> ReadDroppedFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                              std::uint32_t codePage);

} // namespace textkit
