#include "platform/jaen-lib/SystemDictionary.h"

#include "platform/jaen-lib/ErrorCode.h"

#include <algorithm>
#include <bit>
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

constexpr std::size_t kPrefixBytes = 8;

// The first eight bytes of a key as a number, the first byte highest, zeros after a shorter
// key. Zero is below every byte, so prefixes are in the order of their keys: a line whose
// prefix is below a key's sorts below the key, one whose prefix is above it sorts above.
std::uint64_t KeyPrefix(std::string_view key)
{
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < kPrefixBytes; ++i)
        prefix = prefix << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return prefix;
}

// The prefix of the key of the line at `line`, the text ending at `end`: the line's first
// eight bytes read at once, cut at the first tab or line feed.
std::uint64_t LinePrefix(const char* line, const char* end)
{
    const auto available = static_cast<std::size_t>(end - line);
    if (available < kPrefixBytes) {
        std::string_view rest(line, available);
        return KeyPrefix(rest.substr(0, rest.find_first_of("\t\n")));
    }
    // Read as it lies in memory, the first byte lowest: a borrow in the test for a tab or a
    // line feed only runs towards later bytes, so the lowest stop found is the first.
    std::uint64_t word;
    std::memcpy(&word, line, kPrefixBytes);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    auto zeroBytes = [&](std::uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    const std::uint64_t stops = zeroBytes(word ^ (kOnes * '\t')) | zeroBytes(word ^ (kOnes * '\n'));
    if (stops != 0) {
        const int keep = std::countr_zero(stops) / 8;
        word &= keep == 0 ? 0 : ~0ull >> (64 - 8 * keep);
    }
    return __builtin_bswap64(word); // the first byte highest
}

constexpr std::size_t kSampleStep = 32;

// `search` (lower_bound or upper_bound) over all the prefixes, done over the samples first
// and then over the lines between two samples.
template <class Search>
std::size_t SearchPrefixes(const std::vector<std::uint64_t>& all, const std::vector<std::uint64_t>& samples,
                           std::uint64_t prefix, Search search)
{
    const auto sample = static_cast<std::size_t>(search(samples.begin(), samples.end(), prefix) - samples.begin());
    if (sample == 0)
        return 0;
    const std::size_t from = (sample - 1) * kSampleStep + 1;
    const std::size_t to = std::min(sample * kSampleStep, all.size());
    const auto begin = all.begin();
    return static_cast<std::size_t>(search(begin + static_cast<long>(from), begin + static_cast<long>(to), prefix) - begin);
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
        keyPrefixes_.push_back(LinePrefix(text.data() + pos, text.data() + text.size()));
        const void* nl = std::memchr(text.data() + pos, '\n', text.size() - pos);
        pos = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - text.data()) + 1 : text.size();
    }
    for (std::size_t line = 0; line < keyPrefixes_.size(); line += kSampleStep)
        sampledPrefixes_.push_back(keyPrefixes_[line]);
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

// The lines before the first with the key's prefix are below the key. A key shorter than a
// prefix starts every line of its prefix, which is not below it; the lines that share the
// prefix of a longer key are searched in the file, and those after them are above it.
std::size_t SystemDictionary::FirstLineFrom(std::string_view key) const
{
    const std::uint64_t prefix = KeyPrefix(key);
    std::size_t low = SearchPrefixes(keyPrefixes_, sampledPrefixes_, prefix,
                                     [](auto begin, auto end, std::uint64_t p) { return std::lower_bound(begin, end, p); });
    if (key.size() < kPrefixBytes)
        return low;
    std::size_t high = SearchPrefixes(keyPrefixes_, sampledPrefixes_, prefix,
                                      [](auto begin, auto end, std::uint64_t p) { return std::upper_bound(begin, end, p); });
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
