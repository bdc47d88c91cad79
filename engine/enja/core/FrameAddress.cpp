/*
 * Cuts an address into parts, changes the host and puts the parts together again. SplitAddress
 * does the cutting; NormaliseFrameAddress and FrameAddressSplitter::HostPart both trim its host
 * with AfterLastBar and pass the parts to RebuildAddress. A port that cannot be read makes the
 * split fail, which the first answers with the original text and the second with an empty one. No
 * state is kept between calls.
 */
#include "engine/enja/core/FrameAddress.h"

#include <limits>

namespace enja {
namespace {

constexpr std::u16string_view kSchemeEnd = u"://";

void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to)
{
    // Each search starts again at the beginning of the text, so the loop ends only if a
    // replacement cannot create another match.
    for (std::size_t at = text.find(from); at != std::u16string::npos; at = text.find(from))
        text.replace(at, from.size(), to);
}

// The value of a port text of decimal digits, or nothing when it has another character or
// does not fit a signed 32-bit number.
std::optional<std::int32_t> PortNumber(std::u16string_view text)
{
    std::int64_t value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // Testing after each digit keeps the 64-bit value far from overflow: 2147483647 passes,
        // 2147483648 gives nothing.
        if (value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// Splits ":port" off a host text; false when the port is not a number.
bool SplitPort(AddressParts& parts)
{
    const std::size_t colon = parts.host.find(u':');
    if (colon == std::u16string::npos)
        return true;
    // Set even when no digits follow the colon; the port then stays at its default, so "h:/a" is
    // rebuilt as "h:80/a".
    parts.explicitPort = true;
    const std::u16string_view portText = std::u16string_view(parts.host).substr(colon + 1);
    if (!portText.empty()) {
        const auto port = PortNumber(portText);
        if (!port)
            return false;
        parts.port = *port;
    }
    // portText is a view into the host, so the host may be shortened only after the port has been
    // read.
    parts.host.resize(colon);
    return true;
}

} // namespace

std::optional<AddressParts> SplitAddress(std::u16string_view address)
{
    std::u16string copy(address);
    ReplaceAll(copy, u"%7C", u"|");
    ReplaceAll(copy, u"%7c", u"|");
    AddressParts parts;
    const std::size_t schemeEnd = copy.find(kSchemeEnd);
    const std::size_t question = copy.find(u'?');
    std::size_t rest = 0;
    if (schemeEnd != std::u16string::npos && (question == std::u16string::npos || question > schemeEnd)) {
        parts.scheme = copy.substr(0, schemeEnd);
        rest = schemeEnd + kSchemeEnd.size();
    }
    const std::size_t slash = copy.find(u'/', rest);
    // Without a slash everything after the scheme goes into the path, with any port still attached
    // and unchecked.
    if (slash == std::u16string::npos) {
        parts.path = copy.substr(rest);
        return parts;
    }
    parts.host = copy.substr(rest, slash - rest);
    parts.path = copy.substr(slash);
    if (!SplitPort(parts))
        return std::nullopt;
    return parts;
}

std::u16string AfterLastBar(std::u16string_view text)
{
    const std::size_t bar = text.rfind(u'|');
    return std::u16string(bar == std::u16string_view::npos ? text : text.substr(bar + 1));
}

std::u16string DecimalText(std::int32_t n)
{
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string RebuildAddress(const AddressParts& parts)
{
    std::u16string text;
    if (!parts.scheme.empty())
        text.append(parts.scheme).append(kSchemeEnd);
    text += parts.host;
    if (parts.explicitPort)
        text.append(u":").append(DecimalText(parts.port));
    return text + parts.path;
}

std::u16string NormaliseFrameAddress(std::u16string_view address)
{
    auto parts = SplitAddress(address);
    if (!parts)
        return std::u16string(address);
    parts->host = AfterLastBar(parts->host);
    return RebuildAddress(*parts);
}

// An address with no "/" after its host has its host text in the path; there that text
// stands for the host.
std::u16string FrameAddressSplitter::HostPart(std::u16string_view address) const
{
    auto parts = SplitAddress(address);
    if (!parts)
        return {};
    if (parts->host.empty() && parts->path.find(u'/') == std::u16string::npos) {
        parts->host = std::move(parts->path);
        if (!SplitPort(*parts))
            return {};
    }
    parts->host = AfterLastBar(parts->host);
    parts->path.clear();
    return RebuildAddress(*parts);
}

} // namespace enja
