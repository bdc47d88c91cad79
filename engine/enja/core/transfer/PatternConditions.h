// The conditions of the transfer pattern rules: what a node must show (its label, feature
// strings, Japanese category and text, headword, translation, semantic features, place
// among its ancestors) for an element of a rule to match it, and the matcher state that
// some conditions remember for later ones.
#pragma once

#include "engine/enja/tables/PatternRecords.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

class ParseNode;

// The state of one rule being matched: the nodes its elements captured, the numbered
// copies its actions insert, the barrier that hides 5SKIP nodes from the search, and the
// ancestors that the clause-spanning conditions remember.
struct PatternMatcher {
    static constexpr int kCopySlots = 5;

    std::array<ParseNode*, kMaxPatternElements> captured{};
    std::array<ParseNode*, kCopySlots> copies{};
    bool barrier = true;
    std::vector<ParseNode*> ancestors;
    std::string ancestorPattern;
    ParseNode* commonAncestor = nullptr;

    // Back to the state of a new matcher, keeping the room of its lists for the next node.
    void Reset()
    {
        captured.fill(nullptr);
        copies.fill(nullptr);
        barrier = true;
        ancestors.clear();
        ancestorPattern.clear();
        commonAncestor = nullptr;
    }
};

// The label of a node (its feature name; empty for a phrase code), its headword and its
// translation (none without a sense; the sense keeps their texts, which last as long as it).
std::string_view NodeLabel(const ParseNode& node);
std::optional<std::string_view> NodeHeadword(const ParseNode& node);
std::optional<std::string_view> NodeTranslation(const ParseNode& node);

// A text pattern: "*" matches anything, "*rest" a text ending in rest at a character
// boundary, "head*..." a text beginning with head, anything else the equal text.
bool MatchesTextPattern(std::string_view pattern, std::string_view text, bool ignoreCase = false);

// A feature-string pattern, position by position: "&", "*", "@", "X", "Y" and "Z" take
// any character, "C" also "S" and "P", "P" also "C", "S" also "C"; the string may be
// longer than the pattern.
bool MatchesFeatureStringPattern(std::string_view pattern, std::string_view text);

// Whether a parse-tree node's feature set number k has (itself or by falling under it)
// every category of the first set that a feature set text names, as the semantic
// conditions test it; false for a number the node has no set for.
bool NodeSetHasCategoriesOfText(const ParseNode& node, int k, std::string_view text);

// Whether a condition holds at a node; an unknown code never holds.
bool TestCondition(PatternMatcher& matcher, const ParseNode& node, const PatternOp& op);

// The operation code, first text and second text or number of an operation.
int PatternOpCode(const PatternOp& op);
std::string_view PatternFirstText(const PatternOp& op);
std::string_view PatternSecondText(const PatternOp& op);

} // namespace enja
