/*
 * Loads the lists in the constructor and afterwards only hands out constant references. Built-in
 * and technical file names are upper-cased on the way in, so a name compared with them needs the
 * same treatment, while default names keep their case.
 */
#include "engine/jaen/EngineListFiles.h"

#include "engine/framework/StdfileTool.h"
#include "engine/jaen/LibraryLocation.h"
#include "platform/text/Conversion.h"

#include <unicode/uchar.h>

namespace jaen {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    framework::StdfileTool(file).ReadLines(lines);
    return lines;
}

std::u16string UpperWide(std::string_view sjis)
{
    // Conversion comes first because the second byte of a code page 932 character can look like a
    // lower-case letter.
    std::u16string wide = text::ToUtf16(sjis, 932);
    for (char16_t& c : wide)
        c = static_cast<char16_t>(u_toupper(c));
    return wide;
}

} // namespace

EngineListFiles::EngineListFiles(const std::filesystem::path& folder)
{
    for (const std::string& line : Lines(folder / "BuiltIn.xqinf"))
        builtIn_.push_back(UpperWide(line));
    for (const std::string& line : Lines(folder / "Default.xqinf"))
        defaults_.push_back(text::ToUtf16(line, 932));
    for (const std::string& line : Lines(folder / "TechDicts.xqinf")) {
        const std::size_t tab = line.find('\t');
        // The first TAB splits the line: "a.x", TAB, "B" gives "A.X" and "B".
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size())
            continue;
        techDicts_.push_back({UpperWide(line.substr(0, tab)), text::ToUtf16(line.substr(tab + 1), 932)});
    }
}

const EngineListFiles& EngineListFiles::OfProgram()
{
    static const EngineListFiles lists(EngineProgramFolder());
    return lists;
}

} // namespace jaen
