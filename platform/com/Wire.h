// The byte form of what crosses between apartments and processes: frames of
// little-endian fields, written by FrameWriter and read back by FrameReader, which checks
// every count and length against what is left of the frame before anything is allocated.
// On a socket a frame travels as its 4-byte length followed by its bytes.
#pragma once

#include "platform/com/Guid.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace com {

// Frames larger than this are refused by both sides.
inline constexpr std::size_t kMaxFrameBytes = 64u << 20;

class FrameWriter {
public:
    // Room for a typical frame from the start, so that writing one rarely reallocates.
    FrameWriter() { bytes_.reserve(256); }
    void Reserve(std::size_t size) { bytes_.reserve(size); }
    void U8(std::uint8_t value) { bytes_.push_back(value); }
    void U16(std::uint16_t value) { Little(value, 2); }
    void U32(std::uint32_t value) { Little(value, 4); }
    void U64(std::uint64_t value) { Little(value, 8); }
    void Bytes(const void* data, std::size_t size);
    void Guid(const GUID& guid);
    // A count of UTF-16 units, then the units.
    void Text(std::u16string_view text);
    // A count of bytes, then the bytes.
    void Narrow(std::string_view text);

    std::vector<std::uint8_t>& Data() { return bytes_; }
    std::size_t Size() const { return bytes_.size(); }
    // Writes `value` over 4 bytes already written at `offset`.
    void PatchU32(std::size_t offset, std::uint32_t value);

private:
    void Little(std::uint64_t value, int bytes);
    std::vector<std::uint8_t> bytes_;
};

// Reads fields in order; after the first read past the end (or a Fail), every read gives
// zero and Ok() is false.
class FrameReader {
public:
    FrameReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    explicit FrameReader(const std::vector<std::uint8_t>& frame) : FrameReader(frame.data(), frame.size()) {}

    std::uint8_t U8() { return static_cast<std::uint8_t>(Little(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Little(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Little(4)); }
    std::uint64_t U64() { return Little(8); }
    bool Bytes(void* data, std::size_t size);
    // A pointer into the frame at the next `size` bytes (null when they are not there).
    const std::uint8_t* Take(std::size_t size);
    GUID Guid();
    std::u16string Text();
    std::string Narrow();
    // True when `count` items of at least `minimumBytes` each can still follow.
    bool CanHold(std::uint64_t count, std::size_t minimumBytes);

    std::size_t Left() const { return ok_ ? size_ - position_ : 0; }
    bool Ok() const { return ok_; }
    void Fail() { ok_ = false; }

private:
    std::uint64_t Little(int bytes);
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
    bool ok_ = true;
};

// Sends one frame whole (length and bytes); false when the connection failed.
bool SendFrame(int socket, const std::vector<std::uint8_t>& frame);
// Reads one frame; false at the end of the connection, on an error, or for a length
// over kMaxFrameBytes.
bool ReceiveFrame(int socket, std::vector<std::uint8_t>& frame);

} // namespace com
