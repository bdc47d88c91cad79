#include "platform/jaen-lib/SystemDictionary.h"

#include "platform/jaen-lib/ErrorCode.h"

#include <algorithm>
#include <cstring>

namespace jaenlib {
namespace {

constexpr std::string_view kHeader = "JAEN-SYSDIC 1\n";

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

base::MappedFile MapFile(const std::filesystem::path& file)
{
    try {
        return base::MappedFile(file);
    } catch (const std::exception&) {
        throw LibraryError(kDataMissing);
    }
}

SystemEntry ParseLine(std::string_view line)
{
    std::vector<std::string_view> fields = Split(line, '\t');
    SystemEntry entry;
    if (fields.size() != 4)
        return entry;
    entry.other = fields[1];
    entry.common = fields[2].find('P') != std::string_view::npos;
    entry.usuallyKana = fields[2].find('U') != std::string_view::npos;
    entry.byReading = fields[2].find('R') != std::string_view::npos;
    for (std::string_view sense : Split(fields[3], '|')) {
        std::size_t equals = sense.find('=');
        if (equals == std::string_view::npos)
            continue;
        entry.senses.push_back({Split(sense.substr(0, equals), ','), Split(sense.substr(equals + 1), ';')});
    }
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

std::size_t SystemDictionary::FirstLineFrom(std::string_view key) const
{
    std::size_t low = 0, high = lineStarts_.size();
    while (low < high) {
        std::size_t middle = low + (high - low) / 2;
        if (Key(middle) < key)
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
    for (std::size_t line = FirstLineFrom(key); line < lineStarts_.size() && Key(line) == key; ++line) {
        std::string_view rest = file_.Chars().substr(lineStarts_[line]);
        entries.push_back(ParseLine(rest.substr(0, rest.find('\n'))));
    }
    return entries;
}

} // namespace jaenlib
