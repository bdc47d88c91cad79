// How a component entry's registry values are decoded: whatever the value's type, a number
// is its first 4 bytes, a flag its first byte and a text its bytes up to the first zero (or
// its end). A value longer than 260 bytes, and a number or flag shorter than its width,
// counts as missing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace client {

inline constexpr std::size_t kComponentValueLimit = 260;

std::optional<std::int32_t> DecodeComponentNumber(std::span<const std::uint8_t> data);
std::optional<std::uint8_t> DecodeComponentFlag(std::span<const std::uint8_t> data);
std::optional<std::string> DecodeComponentText(std::span<const std::uint8_t> data);

} // namespace client
