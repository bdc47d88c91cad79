// The Japanese conjugation tables of the English-to-Japanese engine: for every conjugation
// class of the verbs and of the predicates (adjectives, na-adjectives and verbs used
// adjectivally) and every inflection form, the letters that replace the romanised base
// form's ending and the suffix attached after them.
#pragma once

#include "platform/base/Types.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

// Flags of an inflection record.
inline constexpr WORD kInflectionOpenEnding = 0x0001;   // the suffix may be followed by more text
inline constexpr WORD kInflectionStemConditioned = 0x0002; // recognised only after its replacement
inline constexpr WORD kInflectionVariantMarks = 0xFC00;

struct InflectionRecord {
    bool present = false; // a recognition entry may be absent
    std::string replacement;
    std::string suffix;
    WORD flags = 0;
};

class InflectionTable {
public:
    struct Class {
        int code = 0;     // the Japanese conjugation class it serves; 0 for a class none reaches
        std::string name; // the class's Japanese category name; empty for an unreachable class
        std::vector<InflectionRecord> primary;     // by form index
        std::vector<InflectionRecord> recognition; // by form index
    };

    InflectionTable(std::vector<std::string> formNames, std::vector<Class> classes);

    std::span<const std::string> FormNames() const { return formNames_; }
    int FormCount() const { return static_cast<int>(formNames_.size()); }
    int ClassCount() const { return static_cast<int>(classes_.size()); }
    const Class& ClassAt(int index) const { return classes_.at(index); }

    // The index of the form with this name; none when the table has no such form.
    std::optional<int> FormIndex(std::string_view name) const;
    // The first class whose code is the given conjugation class; none for 0 or an absent code.
    std::optional<int> FindClass(int code) const;

    const InflectionRecord& Primary(int classIndex, int form) const;
    const InflectionRecord& Recognition(int classIndex, int form) const;

private:
    std::vector<std::string> formNames_;
    std::vector<Class> classes_;
};

// The verb table (13 forms, 17 classes) and the predicate table (42 forms, 67 classes).
const InflectionTable& VerbInflectionTable();
const InflectionTable& PredicateInflectionTable();

// The table of a selector (its low 24 bits): 0 the verb table, 1 the predicate table,
// anything else none.
const InflectionTable* InflectionTableOf(DWORD selector);

// The table of a coarse Japanese category class: 2 (verbs) the verb table, 3 (adjectives
// and other predicates) the predicate table, any other none.
const InflectionTable* InflectionTableForKind(int kind);

} // namespace enja
