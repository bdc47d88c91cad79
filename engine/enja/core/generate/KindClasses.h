// The feature classes below 8 asked of the nodes of one tree, by the node's kind, each
// found once for a kind: the Japanese fix-ups ask them of every node, several times over.
#pragma once

#include "engine/enja/core/shared/FeatureClasses.h"
#include "engine/enja/core/transfer/ParseNode.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace enja {

// FeatureInClass(classNumber, node.kind) for class numbers 0 to 7, found the first time a
// kind is asked and kept while the memo lives: one tree's passes, under the tables the
// tree was made with. A slot holds one kind; another kind of the same slot takes it over.
class KindClasses {
public:
    bool In(const ParseNode& node, int classNumber)
    {
        Slot& slot = slots_[static_cast<unsigned>(node.kind) % kSlots];
        if (slot.kind != node.kind)
            slot = {node.kind, 0, 0};
        const auto bit = static_cast<std::uint8_t>(1u << classNumber);
        if (!(slot.known & bit)) {
            slot.known |= bit;
            if (FeatureInClass(classNumber, node.kind))
                slot.in |= bit;
        }
        return (slot.in & bit) != 0;
    }

    static constexpr int kClassCount = 8;

private:
    static constexpr std::size_t kSlots = 64;
    struct Slot {
        int kind = -1;
        std::uint8_t known = 0;
        std::uint8_t in = 0;
    };
    std::array<Slot, kSlots> slots_{};
};

} // namespace enja
