#include "platform/jaen-lib/SystemDictionary.h"

#include "platform/jaen-lib/ErrorCode.h"

#include <algorithm>
#include <cstring>

namespace jaenlib {
namespace {

constexpr std::string_view kHeader = "JAEN-SYSDIC 1\n";

// The text up to the next separator, and `text` moved past it (or to its end).
std::string_view NextField(std::string_view& text, char separator)
{
    std::size_t end = text.find(separator);
    std::string_view field = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return field;
}

base::MappedFile MapFile(const std::filesystem::path& file)
{
    try {
        return base::MappedFile(file);
    } catch (const std::exception&) {
        throw LibraryError(kDataMissing);
    }
}

// A line has four fields between tabs: key, other form, flags and senses; the senses are
// separated by "|", each "parts of speech=glosses".
SystemEntry ParseLine(std::string_view line)
{
    SystemEntry entry;
    if (std::count(line.begin(), line.end(), '\t') != 3)
        return entry;
    NextField(line, '\t');
    entry.other = NextField(line, '\t');
    std::string_view flags = NextField(line, '\t');
    entry.common = flags.find('P') != std::string_view::npos;
    entry.usuallyKana = flags.find('U') != std::string_view::npos;
    entry.byReading = flags.find('R') != std::string_view::npos;
    entry.senses = line;
    return entry;
}

} // namespace

SystemDictionary::SystemDictionary(const std::filesystem::path& file) : file_(MapFile(file))
{
    std::string_view text = file_.Chars();
    if (!text.starts_with(kHeader) || text.size() > UINT32_MAX)
        throw LibraryError(kDataMissing);
    std::size_t pos = kHeader.size();
    while (pos < text.size()) {
        lineStarts_.push_back(static_cast<std::uint32_t>(pos));
        const void* nl = std::memchr(text.data() + pos, '\n', text.size() - pos);
        pos = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - text.data()) + 1 : text.size();
    }
}

// A line's key runs to its first tab or line end; keys are short, so a plain scan is
// quicker than a library search.
std::string_view SystemDictionary::Key(std::size_t line) const
{
    std::string_view text = file_.Chars();
    std::size_t end = lineStarts_[line];
    while (end < text.size() && text[end] != '\t' && text[end] != '\n')
        ++end;
    return text.substr(lineStarts_[line], end - lineStarts_[line]);
}

bool SystemDictionary::KeyBelow(std::size_t line, std::string_view key) const
{
    const std::string_view text = file_.Chars();
    for (std::size_t at = lineStarts_[line], i = 0;; ++at, ++i) {
        if (i == key.size())
            return false;
        if (at == text.size() || text[at] == '\t' || text[at] == '\n')
            return true;
        const auto a = static_cast<unsigned char>(text[at]);
        const auto b = static_cast<unsigned char>(key[i]);
        if (a != b)
            return a < b;
    }
}

std::size_t SystemDictionary::FirstLineFrom(std::string_view key) const
{
    std::size_t low = 0, high = lineStarts_.size();
    while (low < high) {
        std::size_t middle = low + (high - low) / 2;
        if (KeyBelow(middle, key))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

bool SystemDictionary::Contains(std::string_view key) const
{
    std::size_t line = FirstLineFrom(key);
    return !key.empty() && line < lineStarts_.size() && Key(line) == key;
}

std::vector<SystemEntry> SystemDictionary::Find(std::string_view key) const
{
    std::vector<SystemEntry> entries;
    if (key.empty())
        return entries;
    const std::string_view text = file_.Chars();
    for (std::size_t line = FirstLineFrom(key); line < lineStarts_.size() && Key(line) == key; ++line) {
        // A line ends where the next starts, less its line feed (the last may have none).
        std::size_t end = line + 1 < lineStarts_.size() ? lineStarts_[line + 1] - 1 : text.size();
        if (end == text.size() && end > lineStarts_[line] && text[end - 1] == '\n')
            --end;
        entries.push_back(ParseLine(text.substr(lineStarts_[line], end - lineStarts_[line])));
    }
    return entries;
}

} // namespace jaenlib
