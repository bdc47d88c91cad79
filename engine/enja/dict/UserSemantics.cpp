/*
 * Translates between the label words users write and numeric semantic codes, with one constant
 * table serving both directions. ParseSemanticSlot splits text into words, resolves each through
 * GetCodesForLabel and packs the codes into a FeatureSet; LabelsForCodes goes the other way and
 * also consults the hierarchy in GrammarTables. A bad word leaves as an InvalidSemanticLabel, so
 * no partly filled set is returned.
 */
#include "engine/enja/dict/UserSemantics.h"

#include "engine/enja/dict/NarrowStrings.h"
#include "engine/enja/tables/GrammarTables.h"

#include <algorithm>
#include <array>
#include <set>

namespace enja {

namespace {

// The name views a string literal, so views of it can be collected in a set without copying the
// text.
struct Label {
    std::string_view name;
    SHORT code;
};

// In byte order of the labels.
constexpr std::array<Label, 27> kLabels = {{
    {"abstract", 33},      {"action", 38},        {"animate", 49},      {"artifact", 55},
    {"business", 96},      {"cognition", 121},    {"communication", 124}, {"document", 148},
    {"entity", 163},       {"food", 174},         {"human", 198},       {"inanimate", 217},
    {"language", 235},     {"mental_object", 258}, {"nat_phenom", 277}, {"natural_object", 283},
    {"organization", 299}, {"personname", 320},   {"place", 325},       {"plant", 328},
    {"possession", 336},   {"quantity", 351},     {"state", 401},       {"statement", 402},
    {"substance", 411},    {"time", 421},         {"vehicle", 436},
}};

constexpr SHORT kEverythingCode = 44;
// Limits slots parsed from text only; a FeatureSet has room for more codes than this.
constexpr std::size_t kMaxSlotCodes = 8;

// Each byte becomes one UTF-16 unit, which is right only for ASCII such as the labels.
std::u16string Widen(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// Whether the label's code is related to code with flag 0 in the hierarchy.
bool IsRelated(const Label& label, SHORT code)
{
    for (const auto& relation : GrammarTables().RelationsOf(code)) {
        if (relation.flag == 0 && relation.relatedCode == label.code)
            return true;
    }
    return false;
}

} // namespace

int UserSemantics::GetLabelCount() { return static_cast<int>(kLabels.size()); }

// The bounds-checked at() makes an index outside the table, negative ones included, throw
// std::out_of_range.
std::u16string UserSemantics::GetLabelName(int index) { return Widen(kLabels.at(index).name); }

std::vector<SHORT> UserSemantics::GetCodesForLabel(std::string_view label)
{
    for (const auto& entry : kLabels) {
        if (entry.name == label)
            return {entry.code};
    }
    throw InvalidSemanticLabel(std::string(label));
}

std::vector<std::u16string> UserSemantics::LabelsForCodes(const std::vector<SHORT>& codes)
{
    // The set gives both the sorting and the single mention: codes 198 and 198 yield "human" once.
    std::set<std::string_view> names;
    for (const SHORT code : codes) {
        if (code < 0 || !GrammarTables().HasHierarchyRecord(code))
            continue;
        // The label loop below still runs for this code, so its related labels are added to these
        // four.
        if (code == kEverythingCode)
            names.insert({"animate", "inanimate", "plant", "abstract"});
        for (const auto& label : kLabels) {
            if (label.code == code || IsRelated(label, code))
                names.insert(label.name);
        }
    }
    std::vector<std::u16string> result;
    for (const auto name : names)
        result.push_back(Widen(name));
    return result;
}

FeatureSet UserSemantics::ParseSemanticSlot(std::string_view text, bool kind, bool* truncated)
{
    // NextWordA reads through a plain pointer, and a string_view need not end in a NUL; the copy
    // supplies one and must outlive the cursor.
    const std::string owned(text);
    const char* cursor = owned.c_str();
    std::set<SHORT> codes;
    bool automatic = false;
    for (std::string word = NextWordA(cursor); !word.empty(); word = NextWordA(cursor)) {
        // "automatic" stands for a slot without semantics and must be the only word.
        if (automatic || (word == "automatic" && !codes.empty()))
            throw InvalidSemanticLabel("automatic");
        if (word == "automatic") {
            automatic = true;
            continue;
        }
        for (const SHORT code : GetCodesForLabel(word))
            codes.insert(code);
    }
    FeatureSet set;
    if (automatic)
        return set;
    std::size_t i = 0;
    // The set is ascending, so the cap drops the highest codes: of nine labels, the one with the
    // largest code is lost.
    for (auto it = codes.begin(); it != codes.end() && i < kMaxSlotCodes; ++it)
        set.codes[i++] = *it;
    if (truncated)
        *truncated = codes.size() > kMaxSlotCodes;
    set.SetSlotFlags(kind ? 3 : 4);
    return set;
}

} // namespace enja
