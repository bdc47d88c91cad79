/*
 * Reads tab-separated list files in steps: DecodeListFile turns bytes into text, ParseListFile
 * splits that into key and value lines, and one of two functions builds a map from them, with file
 * URLs for technical dictionaries or code page 932 strings for weights.
 */
#include "styles/V3ListFile.h"

#include "common/services/TextFileEncoding.h"
#include "common/services/URLPrefixes.h"
#include "platform/text/Conversion.h"

namespace styles {

namespace {

constexpr unsigned kListCodePage = 932;

// Key and value of one line, carriage returns dropped.
ListFileLine SplitLine(std::u16string_view line)
{
    std::u16string kept;
    kept.reserve(line.size());
    for (const char16_t c : line) {
        if (c != u'\r')
            kept.push_back(c);
    }
    const std::size_t tab = kept.find(u'\t');
    if (tab == std::u16string::npos)
        return {std::move(kept), {}};
    const std::size_t next = kept.find(u'\t', tab + 1);
    // The value ends at a second tab, and the rest is dropped: "a", "b" and "c" parted by tabs
    // give key "a" and value "b".
    const std::size_t valueEnd = next == std::u16string::npos ? kept.size() : next;
    return {kept.substr(0, tab), kept.substr(tab + 1, valueEnd - tab - 1)};
}

} // namespace

std::u16string DecodeListFile(std::string_view bytes)
{
    return client::DecodeTextWithCodePage(bytes, client::DetectTextEncodingFromBOM(bytes, ""));
}

std::vector<ListFileLine> ParseListFile(std::u16string_view text)
{
    std::vector<ListFileLine> lines;
    std::size_t start = 0;
    // Only a first line starting with a semicolon is skipped; later ones are read as entries. If
    // that line has no line feed, the result is empty.
    if (text.starts_with(u';')) {
        const std::size_t end = text.find(u'\n');
        start = end == std::u16string_view::npos ? text.size() : end + 1;
    }
    while (start < text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        ListFileLine line = SplitLine(text.substr(start, end - start));
        // Drops blank lines and lines that start with a tab.
        if (!line.key.empty())
            lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

TechDictMap TechDictMapOf(const std::vector<ListFileLine>& lines)
{
    TechDictMap map;
    // Lines whose keys give the same URL add to one list in file order. A line without a value
    // still adds an empty string, so its key is present in the map.
    for (const ListFileLine& line : lines)
        map[client::ToFileURL(line.key)].push_back(line.value.empty() ? std::u16string() : client::ToFileURL(line.value));
    return map;
}

WeightsMap WeightsMapOf(const std::vector<ListFileLine>& lines)
{
    WeightsMap map;
    for (const ListFileLine& line : lines)
        map.emplace(text::FromUtf16(line.key, kListCodePage), text::FromUtf16(line.value, kListCodePage));
    return map;
}

} // namespace styles
