/*
 * Decodes raw registry bytes without looking at their stored type; the three functions are
 * independent and answer nullopt for data they cannot use.
 */
#include "client/framework/ComponentValues.h"

#include <algorithm>

namespace client {

std::optional<std::int32_t> DecodeComponentNumber(std::span<const std::uint8_t> data)
{
    if (data.size() < 4 || data.size() > kComponentValueLimit)
        return std::nullopt;
    // Little-endian whatever the host: 01 02 00 00 gives 513. Widening to unsigned first keeps the
    // shift by 24 out of the sign bit of an int.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
                                     static_cast<std::uint32_t>(data[2]) << 16 |
                                     static_cast<std::uint32_t>(data[3]) << 24);
}

std::optional<std::uint8_t> DecodeComponentFlag(std::span<const std::uint8_t> data)
{
    if (data.empty() || data.size() > kComponentValueLimit)
        return std::nullopt;
    return data[0];
}

std::optional<std::string> DecodeComponentText(std::span<const std::uint8_t> data)
{
    if (data.size() > kComponentValueLimit)
        return std::nullopt;
    // Without a zero the text runs to the end; empty data gives an empty text, not nullopt.
    const auto end = std::find(data.begin(), data.end(), std::uint8_t{0});
    return std::string(data.begin(), end);
}

} // namespace client
