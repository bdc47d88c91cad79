/*
 * Reads the engine's list files as raw bytes and parses them into UTF-16 lists. ParseListLines
 * does the splitting and decoding for all three formats; the other parsers rework its lines.
 * ProcessListFiles is the cached entry, while ReadEngineListFiles reads the disk at each call.
 */
#include "engine/enja/services/ListFiles.h"

#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/services/DictionaryFolders.h"
#include "platform/text/CaseFold.h"
#include "platform/text/Conversion.h"

#include <fstream>
#include <iterator>

namespace enja {

namespace {

bool IsTechDictFileName(std::u16string_view name)
{
    // The length test keeps size() - 3 from wrapping around on shorter names.
    return name.size() >= 3 && text::AsciiCompareNoCase(name.substr(name.size() - 3), u".TD") == 0;
}

} // namespace

std::vector<std::u16string> ParseListLines(std::string_view bytes)
{
    std::vector<std::u16string> lines;
    while (!bytes.empty()) {
        // Splitting before decoding works because neither a line feed nor a carriage return can be
        // the second byte of a Shift_JIS character.
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        // A last line without a line feed consumes all the remaining bytes, which ends the loop.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (!line.empty())
            lines.push_back(text::ToUtf16(line, CP_SHIFT_JIS));
    }
    return lines;
}

std::vector<std::u16string> ParseDefaultDictionaryList(std::string_view bytes,
                                                       const std::filesystem::path& techDictFolder)
{
    std::vector<std::u16string> names = ParseListLines(bytes);
    for (std::u16string& name : names) {
        // Only technical dictionaries get a folder here; other names stay as written in the list.
        if (IsTechDictFileName(name))
            name = (techDictFolder / std::filesystem::path(name)).u16string();
    }
    return names;
}

TechDictTable ParseTechDictTable(std::string_view bytes)
{
    TechDictTable table;
    for (const std::u16string& line : ParseListLines(bytes)) {
        const std::size_t tab = line.find(u'\t');
        // Skipping the whole line keeps the two lists in step. Only the first tab separates, so
        // "m.TD", tab, "A", tab, "B" gives a display name that still contains a tab.
        if (tab == 0 || tab == std::u16string::npos || tab + 1 == line.size())
            continue;
        table.fileNames.push_back(line.substr(0, tab));
        table.displayNames.push_back(line.substr(tab + 1));
    }
    return table;
}

std::string ReadListFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

EngineListFiles ReadEngineListFiles(const std::filesystem::path& folder)
{
    const auto read = [&](std::u16string_view name) { return ReadListFile(folder / std::filesystem::path(name)); };
    return {ParseListLines(read(kBuiltInListFile)), ParseDefaultDictionaryList(read(kDefaultListFile), GetTechDictFolder()),
            ParseTechDictTable(read(kTechDictListFile))};
}

const EngineListFiles& ProcessListFiles()
{
    // If the first read throws, the static stays uninitialized and the next call tries again.
    static const EngineListFiles lists = ReadEngineListFiles(GetModuleFilePath());
    return lists;
}

} // namespace enja
