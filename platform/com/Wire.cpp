/*
 * Turns integers, GUIDs and strings into bytes and back, and moves finished frames through a
 * stream socket. The writer appends to one growing vector; the reader moves a position over memory
 * it does not own and latches its first failure, so a caller can read a run of fields and test
 * Ok() once at the end. The multi-byte integers of both sides go through Little, and Text and
 * Narrow put a 32-bit count before their content. The socket half repeats partial sends and
 * receives until a whole frame has passed.
 */
#include "platform/com/Wire.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace com {

void FrameWriter::Little(std::uint64_t value, int bytes)
{
    // Shifting instead of copying memory fixes the byte order on any host: 0x1234 written as two
    // bytes gives 34 12. `bytes` must not exceed 8.
    std::uint8_t little[8];
    for (int i = 0; i < bytes; ++i)
        little[i] = static_cast<std::uint8_t>(value >> (8 * i));
    bytes_.insert(bytes_.end(), little, little + bytes);
}

void FrameWriter::Bytes(const void* data, std::size_t size)
{
    const auto* begin = static_cast<const std::uint8_t*>(data);
    if (size != 0)
        bytes_.insert(bytes_.end(), begin, begin + size);
}

void FrameWriter::Guid(const GUID& guid)
{
    U32(guid.Data1);
    U16(guid.Data2);
    U16(guid.Data3);
    Bytes(guid.Data4, 8);
}

void FrameWriter::Text(std::u16string_view text)
{
    U32(static_cast<std::uint32_t>(text.size()));
    // Grows the vector once and fills it by index. Each unit goes low byte first, so U+20AC is
    // stored as AC 20.
    std::size_t at = bytes_.size();
    bytes_.resize(at + 2 * text.size());
    for (char16_t unit : text) {
        bytes_[at++] = static_cast<std::uint8_t>(unit);
        bytes_[at++] = static_cast<std::uint8_t>(unit >> 8);
    }
}

void FrameWriter::Narrow(std::string_view text)
{
    U32(static_cast<std::uint32_t>(text.size()));
    Bytes(text.data(), text.size());
}

// The four bytes must already be in the vector, since indexing does not grow it. A caller can
// write a placeholder with U32, remember the Size() from before it, and patch the real value in
// later.
void FrameWriter::PatchU32(std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes_[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t FrameReader::Little(int bytes)
{
    // position_ never passes size_, so the subtraction cannot wrap, whereas position_ plus a huge
    // size could.
    if (!ok_ || size_ - position_ < static_cast<std::size_t>(bytes)) {
        ok_ = false;
        return 0;
    }
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint64_t>(data_[position_ + i]) << (8 * i);
    position_ += static_cast<std::size_t>(bytes);
    return value;
}

const std::uint8_t* FrameReader::Take(std::size_t size)
{
    // On failure the position stays where it was, but the cleared flag makes later reads fail too,
    // even ones that would fit.
    if (!ok_ || size_ - position_ < size) {
        ok_ = false;
        return nullptr;
    }
    const std::uint8_t* at = data_ + position_;
    position_ += size;
    return at;
}

bool FrameReader::Bytes(void* data, std::size_t size)
{
    const std::uint8_t* at = Take(size);
    if (at == nullptr)
        return false;
    if (size != 0)
        std::memcpy(data, at, size);
    return true;
}

GUID FrameReader::Guid()
{
    GUID guid{};
    guid.Data1 = U32();
    guid.Data2 = U16();
    guid.Data3 = U16();
    Bytes(guid.Data4, 8);
    return guid;
}

bool FrameReader::CanHold(std::uint64_t count, std::size_t minimumBytes)
{
    if (!ok_)
        return false;
    // Dividing avoids the overflow that count * minimumBytes could have. With 10 bytes left and a
    // minimum of 4, a count of 2 passes and 3 fails the reader.
    if (minimumBytes != 0 && count > (size_ - position_) / minimumBytes) {
        ok_ = false;
        return false;
    }
    return true;
}

std::u16string FrameReader::Text()
{
    const std::uint32_t count = U32();
    // Tested before the string is built, so a count of 0xFFFFFFFF in a short frame ends here and
    // not in a huge allocation.
    if (!CanHold(count, 2))
        return {};
    const std::uint8_t* at = Take(2 * static_cast<std::size_t>(count));
    if (at == nullptr)
        return {};
    std::u16string text(count, u'\0');
    for (char16_t& unit : text) {
        unit = static_cast<char16_t>(at[0] | at[1] << 8);
        at += 2;
    }
    return text;
}

std::string FrameReader::Narrow()
{
    const std::uint32_t count = U32();
    const std::uint8_t* at = Take(count);
    return at == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(at), count);
}

namespace {

bool SendAll(int socket, const void* data, std::size_t size)
{
    const auto* at = static_cast<const char*>(data);
    while (size > 0) {
        // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE, which would
        // by default end the process.
        const ssize_t sent = ::send(socket, at, size, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        at += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool ReceiveAll(int socket, void* data, std::size_t size)
{
    auto* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::recv(socket, at, size, 0);
        // At least one byte was asked for, so zero can only mean that the peer has closed its
        // side, even if part of a frame has arrived.
        if (got == 0)
            return false;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        at += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace

bool SendFrame(int socket, const std::vector<std::uint8_t>& frame)
{
    if (frame.size() > kMaxFrameBytes)
        return false;
    std::uint8_t length[4];
    for (int i = 0; i < 4; ++i)
        length[i] = static_cast<std::uint8_t>(frame.size() >> (8 * i));
    // One buffer for small frames, so that a frame leaves in one piece.
    if (frame.size() <= 4096) {
        // Holds the largest small frame, 4096 bytes, and its 4-byte length.
        std::uint8_t buffer[4100];
        std::memcpy(buffer, length, 4);
        if (!frame.empty())
            std::memcpy(buffer + 4, frame.data(), frame.size());
        return SendAll(socket, buffer, frame.size() + 4);
    }
    return SendAll(socket, length, 4) && SendAll(socket, frame.data(), frame.size());
}

bool ReceiveFrame(int socket, std::vector<std::uint8_t>& frame)
{
    std::uint8_t length[4];
    if (!ReceiveAll(socket, length, 4))
        return false;
    const std::uint32_t size = static_cast<std::uint32_t>(length[0]) | static_cast<std::uint32_t>(length[1]) << 8 |
                               static_cast<std::uint32_t>(length[2]) << 16 | static_cast<std::uint32_t>(length[3]) << 24;
    // The length comes from the peer, so it is tested before the resize that would allocate it.
    if (size > kMaxFrameBytes)
        return false;
    frame.resize(size);
    return ReceiveAll(socket, frame.data(), size);
}

} // namespace com
