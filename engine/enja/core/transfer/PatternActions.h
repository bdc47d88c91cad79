// The actions of the transfer pattern rules, run on the nodes a matched rule captured:
// relabelling (or emptying a node as "GONE"), overwriting feature strings, setting the
// Japanese category and text, inflecting and rewriting the text, marking variants, and
// inserting blank nodes or numbered copies next to the target. Texts an action introduces
// add their trigger ids, so that later rules can fire on them.
#pragma once

#include "engine/enja/core/transfer/PatternConditions.h"
#include "engine/enja/tables/PatternRecords.h"
#include "platform/base/Types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace enja {

class ParseNode;

// The sentence's trigger ids: 16,384 bits.
inline constexpr std::size_t kTriggerSetWords = 512;
using TriggerSet = std::array<DWORD, kTriggerSetWords>;

// A tree that the actions grow past this many nodes ends the sentence with
// HitLimitException: a rule whose insertions it matches again would never stop.
inline constexpr std::size_t kMaxPatternTreeNodes = 20000;

// What the actions of one sentence share: the tree's root (an insertion before it makes
// a new root), the trigger set and how many times actions added to it, the generation
// switch, the tree's size, how many times actions changed the tree's links (inserting a
// node or freeing children) and how many times they set a node's category or Japanese
// category, and the node the rule walk stands on (moved to the emptied node when an action
// frees it).
struct PatternStage {
    ParseNode* root = nullptr;
    TriggerSet triggers{};
    std::size_t triggerAdditions = 0;
    std::int32_t generationSwitch = 0;
    std::size_t treeSize = 0;
    std::size_t linkChanges = 0;
    std::size_t codeChanges = 0;
    ParseNode* visiting = nullptr;
};

// Adds the trigger ids of a text of a kind.
void AddTriggers(PatternStage& stage, TriggerKind kind, std::string_view text);

// The node an action works on, from the captured node by the operation's selector and
// distance; null when the selector names nothing.
ParseNode* PatternActionTarget(const PatternMatcher& matcher, ParseNode* captured, const PatternOp& op);

// Runs an action from the node in the slot (skipped when the slot is empty); the slot
// then holds the node the action ended on.
void RunAction(PatternStage& stage, PatternMatcher& matcher, ParseNode*& slot, const PatternOp& op);

// The Japanese category code of a name; none when the name is not one.
std::optional<int> JapaneseCategoryCodeOf(std::string_view name);

// The number of nodes of a node's subtree, the node included, not its following siblings.
std::size_t SubtreeSize(const ParseNode& node);

} // namespace enja
