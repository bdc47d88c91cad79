/*
 * Reads a tab-separated symbol map into lookup tables and checks sub-POS texts against them. Load
 * passes the file's contents to Parse, which gives AddLine one split line at a time and adds the
 * path and line number to its refusals. Category lines say which feature type each of a category's
 * sub-POS texts has, field lines which letters each position of a type takes, and CheckSubPOSText
 * brings the two together. A bad map throws, whereas a bad text is reported as a message.
 */
#include "tools/dictc/GrammarSymbols.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dictc {

namespace {

// Keeps empty parts, so columns hold their positions: splitting "a,,b" at commas gives "a", "" and
// "b", and an empty line gives one empty part.
std::vector<std::string> Split(std::string_view line, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(separator, start);
        parts.emplace_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

int Number(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12x" stops before the end and is refused, as are an empty
    // text and a value outside the range of int.
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("\"" + text + "\" is no number");
    return value;
}

bool StartsLowerCase(std::string_view text) { return !text.empty() && text[0] >= 'a' && text[0] <= 'z'; }

} // namespace

GrammarSymbols GrammarSymbols::Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the symbol map " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

GrammarSymbols GrammarSymbols::Parse(std::string_view text, const std::string& path)
{
    GrammarSymbols symbols;
    int lineNumber = 0;
    for (const auto& line : Split(text, '\n')) {
        ++lineNumber;
        // Blank lines are skipped, among them the empty part after a final newline, but they are
        // counted so that reported line numbers stay right.
        if (line.empty())
            continue;
        try {
            symbols.AddLine(Split(line, '\t'));
        } catch (const std::invalid_argument& error) {
            throw std::runtime_error(path + ":" + std::to_string(lineNumber) + ": " + error.what());
        }
    }
    return symbols;
}

void GrammarSymbols::AddLine(const std::vector<std::string>& columns)
{
    if (columns.size() < 3)
        throw std::invalid_argument("a symbol line holds a kind, a name and a code");
    const std::string& kind = columns[0];
    const std::string& name = columns[1];
    const int code = Number(columns[2]);
    if (kind == "category") {
        // The first definition of a name wins, because emplace leaves an existing one alone; the
        // same holds for the other name maps.
        categories_.emplace(name, code);
        if (columns.size() > 3) {
            const auto slots = Split(columns[3], ' ');
            auto& row = slots_[code];
            // Slots that the line leaves out are filled with "-", which CheckSubPOSText takes as
            // having no feature type.
            for (std::size_t k = 0; k < row.size(); ++k)
                row[k] = k < slots.size() ? slots[k] : "-";
        }
    } else if (kind == "japanese") {
        japanese_.emplace(name, code);
    } else if (kind == "semantic") {
        semantic_.emplace(name, code);
    } else if (kind == "domain") {
        domains_.emplace(name, code);
    } else if (kind == "type") {
        types_[name].name = name;
    } else if (kind == "field") {
        // TYPE.NAME  INDEX  WIDTH POSITION DEFAULT LETTER=CODE...
        const auto dot = name.find('.');
        if (dot == std::string::npos || columns.size() < 4)
            throw std::invalid_argument("a field line names its type and its letters");
        Field field{name.substr(dot + 1), {}};
        const auto parts = Split(columns[3], ' ');
        // The first three parts are the width, the position and the default, so the letters start
        // at index 3. Only the letter of each LETTER=CODE is kept.
        for (std::size_t i = 3; i < parts.size(); ++i) {
            if (parts[i].size() < 3 || parts[i][1] != '=')
                throw std::invalid_argument("\"" + parts[i] + "\" is no LETTER=CODE");
            field.letters += parts[i][0];
        }
        // The order of the field lines gives the order of the positions in a text; the INDEX
        // column is not used for it.
        types_[name.substr(0, dot)].fields.push_back(std::move(field));
    }
}

std::optional<int> GrammarSymbols::Find(const std::map<std::string, int, std::less<>>& names, std::string_view name)
{
    const auto found = names.find(name);
    return found == names.end() ? std::nullopt : std::optional<int>(found->second);
}

std::string GrammarSymbols::CheckSubPOSText(int category, int which, std::string_view text) const
{
    // An empty text and "#" are accepted for any category, even one the map does not know.
    if (text.empty() || text == "#")
        return {};
    const auto row = slots_.find(category);
    // Here which counts from 0, while the message counts from 1. An index past the row throws
    // std::out_of_range.
    const std::string slot = row == slots_.end() ? "-" : row->second.at(static_cast<std::size_t>(which));
    const std::string where = "sub-POS text " + std::to_string(which + 1) + " \"" + std::string(text) + "\"";
    if (slot == "-")
        return where + ": the category has no feature type for it";
    if (slot == "@")
        return StartsLowerCase(text) ? std::string() : where + ": a free feature begins with a lower-case letter";
    if (StartsLowerCase(text))
        return where + ": a free feature where " + slot + " is expected";
    const auto type = types_.find(slot);
    if (type == types_.end())
        return where + ": the symbol map has no type " + slot;
    const auto& fields = type->second.fields;
    // A shorter text is accepted, and its missing positions are not checked.
    if (text.size() > fields.size())
        return where + ": longer than the " + std::to_string(fields.size()) + " fields of " + slot;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "?" fits any field. If field 1 takes the letters "sp", then "?s" passes that position
        // and "?x" is refused there.
        if (text[i] != '?' && fields[i].letters.find(text[i]) == std::string::npos)
            return where + ": \"" + std::string(1, text[i]) + "\" is no letter of " + slot + " field " +
                   std::to_string(i) + " (" + fields[i].name + ")";
    }
    return {};
}

} // namespace dictc
