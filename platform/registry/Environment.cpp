// ExpandEnvironmentStrings: %NAME% replaced by the process's environment variable NAME.
#include "platform/base/LastError.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBuffers.h"
#include "platform/text/Conversion.h"

#include <cstdlib>
#include <cstring>

namespace registry {

// Scans left to right, pairing each % with the next one. A value is appended as it is and never
// scanned again, so a % inside it expands nothing. With A set to 1, "%A%B%" gives "1B%": the third
// % finds no partner.
std::u16string ExpandEnvironment(std::u16string_view text)
{
    std::u16string result;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find(u'%', at);
        if (open == std::u16string_view::npos) {
            result.append(text.substr(at));
            break;
        }
        result.append(text.substr(at, open - at));
        const std::size_t close = text.find(u'%', open + 1);
        if (close == std::u16string_view::npos) {
            // A lone % and what follows it stay as written.
            result.append(text.substr(open));
            break;
        }
        const std::u16string_view name = text.substr(open + 1, close - open - 1);
        // The empty name in "%%" is never looked up and counts as unset, so both signs stay in the
        // result.
        const char* value = name.empty() ? nullptr : std::getenv(text::ToUtf8(name).c_str());
        if (value != nullptr)
            result += text::FromUtf8(value);
        else
            result.append(text.substr(open, close - open + 1));
        // Both signs of a pair are used up even when the name is unset: with X unset, "%X%A%"
        // comes out unchanged, because the middle % cannot also open "%A%".
        at = close + 1;
    }
    return result;
}

std::string ExpandEnvironment(std::string_view text)
{
    return NarrowOf(ExpandEnvironment(WidenedOf(text)));
}

} // namespace registry

DWORD ExpandEnvironmentStringsW(const char16_t* src, char16_t* dst, DWORD size)
{
    if (src == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::u16string expanded = registry::ExpandEnvironment(std::u16string_view(src));
    // Counted in char16_t with the terminating null: "ab" needs 3. With size 2 nothing is written
    // and 3 is still returned.
    const auto needed = static_cast<DWORD>(expanded.size() + 1);
    if (dst != nullptr && size >= needed)
        std::memcpy(dst, expanded.c_str(), needed * sizeof(char16_t));
    return needed;
}

DWORD ExpandEnvironmentStringsA(const char* src, char* dst, DWORD size)
{
    if (src == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::string expanded = registry::ExpandEnvironment(std::string_view(src));
    // Counted in bytes of the narrow text, terminator included.
    const auto needed = static_cast<DWORD>(expanded.size() + 1);
    if (dst != nullptr && size >= needed)
        std::memcpy(dst, expanded.c_str(), needed);
    return needed;
}
