/*
 * Translates between category codes and names and derives classes from the names. Semantic and
 * Japanese codes are positions in the compiled name lists, so finding a name is a bounds check and
 * finding a code is a search. Conjugation classes are joined to Japanese categories through equal
 * names, while the coarse class is read from how the name begins. The semantic index and the list
 * of conjugation classes are each built on first use and then reused.
 */
#include "engine/enja/tables/NameTables.h"

#include "engine/enja/tables/GrammarData.h"
#include "engine/enja/tables/GrammarTables.h"

#include <unordered_map>
#include <vector>

namespace enja {

namespace {

const char* NameAt(std::span<const char* const> names, int code)
{
    if (code < 0 || static_cast<std::size_t>(code) >= names.size())
        return nullptr;
    return names[code];
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The conjugation class of a Japanese category's name: a dummy category's is that of
// SUPPRESS; 0 for none.
int ConjugationClassNamed(const char* name)
{
    if (!name)
        return 0;
    const std::string_view key = std::string_view(name).find("DUMMY") != std::string_view::npos ? "SUPPRESS" : name;
    for (std::size_t i = 0; i < data::kConjugationClassesCount; ++i) {
        if (key == data::kConjugationClasses[i].name)
            return data::kConjugationClasses[i].code;
    }
    return 0;
}

} // namespace

std::span<const char* const> GrammarSymbolNames() { return GrammarTables().categoryNames; }

std::span<const char* const> SemanticCategoryNames()
{
    return {data::kSemanticCategoryNames, data::kSemanticCategoryNamesCount};
}

std::span<const char* const> JapaneseCategoryNames()
{
    return {data::kJapaneseCategoryNames, data::kJapaneseCategoryNamesCount};
}

const char* CategoryName(int code) { return GrammarTables().CategoryName(code); }

const char* SemanticCategoryName(int code) { return NameAt(SemanticCategoryNames(), code); }

const char* JapaneseCategoryName(int code) { return NameAt(JapaneseCategoryNames(), code); }

std::optional<int> SemanticCategoryCode(std::string_view name)
{
    static const auto codes = [] {
        std::unordered_map<std::string_view, int> map;
        const auto names = SemanticCategoryNames();
        // emplace leaves an existing key alone, so a repeated name gives its lowest code. The keys
        // are views of the compiled strings, not copies.
        for (std::size_t i = 0; i < names.size(); ++i)
            map.emplace(names[i], static_cast<int>(i));
        return map;
    }();
    const auto it = codes.find(name);
    if (it == codes.end())
        return std::nullopt;
    return it->second;
}

int ConjugationClassOf(int japaneseCode)
{
    // The class of every Japanese category, found by its name once.
    static const std::vector<int> classes = [] {
        const auto names = JapaneseCategoryNames();
        std::vector<int> byCode(names.size(), 0);
        for (std::size_t code = 0; code < names.size(); ++code)
            byCode[code] = ConjugationClassNamed(names[code]);
        return byCode;
    }();
    if (japaneseCode < 0 || static_cast<std::size_t>(japaneseCode) >= classes.size())
        return 0;
    return classes[static_cast<std::size_t>(japaneseCode)];
}

// Goes from the class code to its paired name and from there to the category, scanning the lists
// at each call. It is no full inverse of ConjugationClassOf: categories that share a class all
// come back as one code. A result of 0 can also mean the category at position 0.
int JapaneseCodeOfClass(int classCode)
{
    for (std::size_t i = 0; i < data::kConjugationClassesCount; ++i) {
        if (data::kConjugationClasses[i].code != classCode)
            continue;
        const auto names = JapaneseCategoryNames();
        for (std::size_t j = 0; j < names.size(); ++j) {
            if (std::string_view(names[j]) == data::kConjugationClasses[i].name)
                return static_cast<int>(j);
        }
        // The search ends at the first pair with the code, even when a later pair has the same
        // code.
        return 0;
    }
    return 0;
}

int JapaneseCategoryClass(int japaneseCode)
{
    const char* found = JapaneseCategoryName(japaneseCode);
    const std::string_view name = found ? found : "";
    // This test must come before the one for "V", or "VADJck" would be classed as 2 instead of 3.
    if (StartsWith(name, "VADJ"))
        return 3;
    if (StartsWith(name, "V"))
        return 2;
    if (StartsWith(name, "NA") || StartsWith(name, "ADJ"))
        return 3;
    if (StartsWith(name, "ADV"))
        return 4;
    // The comparison is exact because a prefix test here would also catch names beginning with
    // "Nom", which belong to 5.
    if (name == "N")
        return 1;
    if (StartsWith(name, "PostP") || StartsWith(name, "Acc") || StartsWith(name, "Nom"))
        return 5;
    return 6;
}

} // namespace enja
