// The compiled grammar's symbol map as dictc reads it: the codes of category, Japanese
// category, semantic category and domain names, each category's slot types, and the
// letters of every feature field, so that a dictionary source can name what it means and
// have its sub-part-of-speech texts checked against the grammar.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dictc {

class GrammarSymbols {
public:
    // Reads a symbol map; throws std::runtime_error, naming the file and line, for a file
    // it cannot read or a line it does not understand.
    static GrammarSymbols Load(const std::string& path);
    static GrammarSymbols Parse(std::string_view text, const std::string& path);

    std::optional<int> Category(std::string_view name) const { return Find(categories_, name); }
    std::optional<int> JapaneseCategory(std::string_view name) const { return Find(japanese_, name); }
    std::optional<int> SemanticCategory(std::string_view name) const { return Find(semantic_, name); }
    std::optional<int> Domain(std::string_view name) const { return Find(domains_, name); }

    // Why the texts of a category's sub-part-of-speech slots refuse a text; empty when they
    // take it. which is 0 to 2.
    std::string CheckSubPOSText(int category, int which, std::string_view text) const;

private:
    struct Field {
        std::string name;
        std::string letters;
    };
    struct Type {
        std::string name;
        std::vector<Field> fields;
    };

    static std::optional<int> Find(const std::map<std::string, int, std::less<>>& names, std::string_view name);
    void AddLine(const std::vector<std::string>& columns);

    std::map<std::string, int, std::less<>> categories_;
    std::map<std::string, int, std::less<>> japanese_;
    std::map<std::string, int, std::less<>> semantic_;
    std::map<std::string, int, std::less<>> domains_;
    std::map<int, std::array<std::string, 3>> slots_; // type names, "@" or "-", by category code
    std::map<std::string, Type, std::less<>> types_;
};

} // namespace dictc
