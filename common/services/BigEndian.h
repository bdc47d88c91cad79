// Big-endian 16- and 32-bit integers in byte buffers, as the file formats and data blocks
// that store their numbers high byte first need them.
#pragma once

#include <cstdint>

namespace client {

inline void WriteUInt16BE(void* destination, std::uint16_t value)
{
    auto* bytes = static_cast<unsigned char*>(destination);
    bytes[0] = static_cast<unsigned char>(value >> 8);
    bytes[1] = static_cast<unsigned char>(value & 0xFF);
}

inline std::uint16_t ReadUInt16BE(const void* source)
{
    const auto* bytes = static_cast<const unsigned char*>(source);
    return static_cast<std::uint16_t>(bytes[0] * 256 + bytes[1]);
}

// The high half first, then the low half, each high byte first.
inline void WriteUInt32BE(void* destination, std::uint32_t value)
{
    WriteUInt16BE(destination, static_cast<std::uint16_t>(value >> 16));
    WriteUInt16BE(static_cast<unsigned char*>(destination) + 2, static_cast<std::uint16_t>(value & 0xFFFF));
}

inline std::uint32_t ReadUInt32BE(const void* source)
{
    const auto* bytes = static_cast<const unsigned char*>(source);
    return static_cast<std::uint32_t>(ReadUInt16BE(bytes)) << 16 | ReadUInt16BE(bytes + 2);
}

} // namespace client
