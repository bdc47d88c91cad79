#include "platform/jaen-lib/SystemDictionary.h"

#include "platform/jaen-lib/ErrorCode.h"

#include <algorithm>
#include <cstring>

namespace jaenlib {
namespace {

constexpr std::string_view kHeader = "JAEN-SYSDIC 1\n";

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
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
    std::vector<std::string> fields = Split(line, '\t');
    SystemEntry entry;
    if (fields.size() != 4)
        return entry;
    entry.other = fields[1];
    entry.common = fields[2].find('P') != std::string::npos;
    entry.usuallyKana = fields[2].find('U') != std::string::npos;
    entry.byReading = fields[2].find('R') != std::string::npos;
    for (const std::string& sense : Split(fields[3], '|')) {
        std::size_t equals = sense.find('=');
        if (equals == std::string::npos)
            continue;
        entry.senses.push_back({Split(std::string_view(sense).substr(0, equals), ','),
                                Split(std::string_view(sense).substr(equals + 1), ';')});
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

std::string_view SystemDictionary::Key(std::size_t line) const
{
    std::string_view text = file_.Chars().substr(lineStarts_[line]);
    return text.substr(0, text.find_first_of("\t\n"));
}

std::vector<SystemEntry> SystemDictionary::Find(std::string_view key) const
{
    std::vector<SystemEntry> entries;
    if (key.empty())
        return entries;
    auto first = std::partition_point(lineStarts_.begin(), lineStarts_.end(), [&](const std::uint32_t& start) {
        return Key(static_cast<std::size_t>(&start - lineStarts_.data())) < key;
    });
    for (auto it = first; it != lineStarts_.end(); ++it) {
        std::size_t line = static_cast<std::size_t>(it - lineStarts_.begin());
        if (Key(line) != key)
            break;
        std::string_view rest = file_.Chars().substr(*it);
        entries.push_back(ParseLine(rest.substr(0, rest.find('\n'))));
    }
    return entries;
}

} // namespace jaenlib
