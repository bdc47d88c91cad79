// The three list files the engine reads from its program folder: "BuiltIn.xqinf" (one
// dictionary name a line), "Default.xqinf" (one dictionary file name a line) and
// "TechDicts.xqinf" (a technical dictionary's file name, a tab, its display name). They are
// text in code page 932; a line ends at a line feed, a carriage return before it is not
// part of the line, and empty lines are skipped. A missing file is an empty list.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

inline constexpr std::u16string_view kBuiltInListFile = u"BuiltIn.xqinf";
inline constexpr std::u16string_view kDefaultListFile = u"Default.xqinf";
inline constexpr std::u16string_view kTechDictListFile = u"TechDicts.xqinf";

// Technical dictionaries by file name and display name, in two lists of equal length.
struct TechDictTable {
    std::vector<std::u16string> fileNames;
    std::vector<std::u16string> displayNames;
};

// The non-empty lines of a list file's bytes, as UTF-16.
std::vector<std::u16string> ParseListLines(std::string_view bytes);

// The default dictionary list: each line, with a ".TD" file name (any case) joined to the
// technical-dictionary folder.
std::vector<std::u16string> ParseDefaultDictionaryList(std::string_view bytes,
                                                       const std::filesystem::path& techDictFolder);

// The lines that hold a non-empty file name before their first tab and a non-empty display
// name after it.
TechDictTable ParseTechDictTable(std::string_view bytes);

// The whole content of a list file; empty when it is missing or cannot be read.
std::string ReadListFile(const std::filesystem::path& path);

// The three lists as the engine holds them.
struct EngineListFiles {
    std::vector<std::u16string> builtInDictionaries;
    std::vector<std::u16string> defaultDictionaries;
    TechDictTable techDicts;
};

// The lists read from `folder`, the technical-dictionary folder taken from the registry.
EngineListFiles ReadEngineListFiles(const std::filesystem::path& folder);

// The lists of the program's folder, read on the first call in the process (concurrent first
// calls read them once) and kept until the process ends: changes take effect at the next start.
const EngineListFiles& ProcessListFiles();

} // namespace enja
