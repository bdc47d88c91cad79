// The list files that carry version-3 styles over: text files (UTF-16 either way or UTF-8
// with a byte-order mark, else Shift-JIS) of lines of tab-separated columns, of which the
// first two count as key and value. One maps version-3 technical dictionaries to their
// replacements, the other the learning weight files to the names to use instead.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace styles {

struct ListFileLine {
    std::u16string key;
    std::u16string value;

    bool operator==(const ListFileLine&) const = default;
};

// The file's bytes as text, in the encoding their byte-order mark or contents name; a NUL
// is a character like any other.
std::u16string DecodeListFile(std::string_view bytes);

// The lines in file order: a line ends at a line feed (the last needs none), carriage returns
// are ignored, a line with an empty key is left out, and when the text begins with ";" its
// first line is a comment. A line without a tab is a key with an empty value.
std::vector<ListFileLine> ParseListFile(std::u16string_view text);

// Technical dictionary (as a "file:///" address) -> its replacements (addresses too) in file
// order; an empty value stays empty, meaning the dictionary goes without replacement.
using TechDictMap = std::map<std::u16string, std::vector<std::u16string>>;
TechDictMap TechDictMapOf(const std::vector<ListFileLine>& lines);

// Weight file name -> the name to use instead (empty: not imported), in code page 932; the
// first line of a key wins.
using WeightsMap = std::map<std::string, std::string>;
WeightsMap WeightsMapOf(const std::vector<ListFileLine>& lines);

} // namespace styles
