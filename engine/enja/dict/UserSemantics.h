// The semantic category labels with which users name the semantic slots of their
// dictionary entries ("human", "place", ...), and their translation to and from semantic
// codes.
#pragma once

#include "engine/enja/dict/FeatureSet.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

class UserSemantics {
public:
    // A word that is not a label, or "automatic" where it cannot stand.
    class InvalidSemanticLabel : public std::runtime_error {
    public:
        explicit InvalidSemanticLabel(std::string label)
            : std::runtime_error("invalid semantic label: " + label), label_(std::move(label))
        {
        }
        const std::string& Label() const { return label_; }

    private:
        std::string label_;
    };

    // 27.
    static int GetLabelCount();
    // The label at an index of the table, which is in byte order of the labels.
    static std::u16string GetLabelName(int index);
    // The codes of a label (exact comparison); InvalidSemanticLabel for any other text.
    static std::vector<SHORT> GetCodesForLabel(std::string_view label);
    // The labels of codes, sorted and each once: a label whose code is one of the codes or
    // is related to one with flag 0 in the semantic code hierarchy; code 44 also gives
    // "abstract", "animate", "inanimate" and "plant". Negative codes and codes without a
    // hierarchy record give nothing.
    static std::vector<std::u16string> LabelsForCodes(const std::vector<SHORT>& codes);
    // The feature set of a slot text: "automatic" alone gives an empty set; otherwise the
    // labels' codes, each once and ascending, at most 8 (truncated tells whether there were
    // more), with slot flags 3 for kind true and 4 for false.
    static FeatureSet ParseSemanticSlot(std::string_view text, bool kind, bool* truncated = nullptr);
};

} // namespace enja
