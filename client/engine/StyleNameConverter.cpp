#include "client/engine/StyleNameConverter.h"

namespace client {

namespace {

// "標準設定" in Shift-JIS.
constexpr std::string_view kDefaultStyleDisplayName = "\x95\x57\x8F\x80\x90\xDD\x92\xE8";

} // namespace

std::string StyleNameConverter::ToDisplayName(std::string_view, std::string_view storedName) const
{
    return std::string(storedName.empty() ? kDefaultStyleDisplayName : storedName);
}

} // namespace client
