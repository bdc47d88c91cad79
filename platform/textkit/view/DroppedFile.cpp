/*
 * Checks a file's size, reads the whole of it into memory and lets its leading bytes choose the
 * decoder; the caller's code page counts only when no byte-order mark is found.
 */
#include "platform/textkit/view/DroppedFile.h"

#include "platform/text/Conversion.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace textkit {

namespace {

std::u16string FromUtf16Bytes(std::string_view bytes, bool bigEndian)
{
    std::u16string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // A plain char may be signed; without the cast a byte of 0x80 or more would sign-extend
        // and overwrite the other half of the unit.
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        // Little-endian bytes 42 30 give 0x30 << 8 | 0x42 = 0x3042.
        text.push_back(static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first));
    }
    if (bytes.size() % 2 != 0) {
        text.push_back(u'\xFFFD');
    }
    return text;
}

std::u16string Decode(std::string_view bytes, std::uint32_t codePage)
{
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return text::ToUtf16(bytes.substr(3), CP_UTF8);
    }
    if (bytes.starts_with("\xFF\xFE")) {
        return FromUtf16Bytes(bytes.substr(2), false);
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return FromUtf16Bytes(bytes.substr(2), true);
    }
    return text::ToUtf16(bytes, codePage);
}

} // namespace

std::optional<std::u16string> ReadDroppedFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                              std::uint32_t codePage)
{
    std::error_code error;
    // The error_code overload reports a missing file here instead of throwing, and the size is
    // tested before any byte is read.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > maxBytes) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        return std::nullopt;
    }
    return Decode(bytes, codePage);
}

} // namespace textkit
