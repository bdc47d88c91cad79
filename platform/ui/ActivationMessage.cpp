/*
 * Turns activation requests and window states into fixed-size byte strings and back. Both kinds
 * open with a four-letter mark and a version byte, followed at offset 5 by the request or the
 * flags; a state goes on with four 32-bit numbers at 6, 10, 14 and 18, which makes 22 bytes. The
 * readers check the header before touching those offsets.
 */
#include "platform/ui/ActivationMessage.h"

namespace ui {

namespace {

constexpr std::string_view kRequestMagic = "QMIA";
constexpr std::string_view kStateMagic = "QMIS";
constexpr char kVersion = 1;
constexpr std::uint8_t kShown = 1;
constexpr std::uint8_t kMinimised = 2;

// Writes the low byte first whatever the machine's own order: -2 becomes FE FF FF FF.
void PutInt(std::string& out, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((bits >> shift) & 0xFF));
    }
}

std::int32_t GetInt(std::string_view bytes, std::size_t at)
{
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) {
        // Without the unsigned cast a byte such as FE could be sign-extended and overwrite the
        // higher bits. The caller must have checked that four bytes follow at.
        bits = (bits << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return static_cast<std::int32_t>(bits);
}

bool HasHeader(std::string_view bytes, std::string_view magic, std::size_t size)
{
    // The size is compared first, so the version byte is known to exist when it is read.
    return bytes.size() == size && bytes.substr(0, magic.size()) == magic && bytes[magic.size()] == kVersion;
}

} // namespace

std::string EncodeRequest(ActivationRequest request)
{
    std::string out(kRequestMagic);
    out.push_back(kVersion);
    out.push_back(static_cast<char>(request));
    return out;
}

std::optional<ActivationRequest> DecodeRequest(std::string_view bytes)
{
    if (!HasHeader(bytes, kRequestMagic, kActivationRequestSize)) {
        return std::nullopt;
    }
    const auto kind = static_cast<std::uint8_t>(bytes[5]);
    // Checked before the cast, so 0 or 5 never becomes an enum value without a name.
    if (kind < static_cast<std::uint8_t>(ActivationRequest::QueryState) ||
        kind > static_cast<std::uint8_t>(ActivationRequest::BringForward)) {
        return std::nullopt;
    }
    return static_cast<ActivationRequest>(kind);
}

std::string EncodeState(const WindowState& state)
{
    std::string out(kStateMagic);
    out.push_back(kVersion);
    out.push_back(static_cast<char>((state.shown ? kShown : 0) | (state.minimised ? kMinimised : 0)));
    for (const std::int32_t value : {state.x, state.y, state.width, state.height}) {
        PutInt(out, value);
    }
    return out;
}

std::optional<WindowState> DecodeState(std::string_view bytes)
{
    if (!HasHeader(bytes, kStateMagic, kWindowStateSize)) {
        return std::nullopt;
    }
    const auto flags = static_cast<std::uint8_t>(bytes[5]);
    WindowState state{(flags & kShown) != 0, (flags & kMinimised) != 0,
                      GetInt(bytes, 6),      GetInt(bytes, 10),
                      GetInt(bytes, 14),     GetInt(bytes, 18)};
    // Unknown flag bits, such as 4, and negative sizes are refused; x and y may be negative, as on
    // a screen left of the main one.
    if ((flags & ~(kShown | kMinimised)) != 0 || state.width < 0 || state.height < 0) {
        return std::nullopt;
    }
    return state;
}

} // namespace ui
