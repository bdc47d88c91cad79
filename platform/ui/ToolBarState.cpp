/*
 * Packs command ids into a byte array of 32-bit numbers and unpacks them again, with Put and Get
 * fixing the byte order whatever the machine's own.
 */
#include "platform/ui/ToolBarState.h"

#include <cstdint>

namespace ui {

namespace {

constexpr std::uint32_t kStateMark = 0x54424152; // "TBAR"

void Put(QByteArray& bytes, std::uint32_t value)
{
    // Lowest byte first: 57600 (0xE100) is stored as 00 E1 00 00.
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
    }
}

std::uint32_t Get(const QByteArray& bytes, qsizetype at)
{
    std::uint32_t value = 0;
    for (int index = 3; index >= 0; --index) {
        // The cast to unsigned char keeps a byte above 0x7F from being sign-extended over the
        // others.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + index]);
    }
    return value;
}

} // namespace

QByteArray WriteButtonState(const std::vector<unsigned>& commands)
{
    QByteArray bytes;
    Put(bytes, kStateMark);
    Put(bytes, static_cast<std::uint32_t>(commands.size()));
    for (unsigned id : commands) {
        Put(bytes, id);
    }
    return bytes;
}

std::optional<std::vector<unsigned>> ReadButtonState(const QByteArray& bytes)
{
    // The size is tested first because Get checks no bounds. Three commands need 8 + 12 = 20
    // bytes, and (20 - 8) / 4 must equal the stored 3.
    if (bytes.size() < 8 || bytes.size() % 4 != 0 || Get(bytes, 0) != kStateMark ||
        Get(bytes, 4) != static_cast<std::uint32_t>((bytes.size() - 8) / 4)) {
        return std::nullopt;
    }
    std::vector<unsigned> commands;
    for (qsizetype at = 8; at < bytes.size(); at += 4) {
        commands.push_back(Get(bytes, at));
    }
    return commands;
}

} // namespace ui
