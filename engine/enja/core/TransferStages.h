// The transfer and generation of one analysed sentence: the parse tree of its chosen
// analysis, reshaped into Japanese order by the grammar machine, the rule actions and the
// pattern stage (or, for a sentence that fell back to fragments, by the restricted pattern
// rules), then written as Japanese text with one alignment record per translated node.
#pragma once

#include "engine/enja/core/generate/CollectAlignment.h"
#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/core/transfer/PatternRules.h"

#include <optional>
#include <string>
#include <vector>

namespace enja {

class SentenceContext;

// The Japanese text of a sentence in Shift-JIS and its alignment records, whose ranges
// are byte positions of that text and of the sentence's narrow source text.
struct CoreTranslation {
    std::string text;
    std::vector<WordInfoRecord> records;
};

// The nodes' rewrite texts, the Japanese fix-ups, the pattern rules in normal mode and
// number scales over a reshaped tree; the root may change. Always true.
bool PatternStage(ParseTree& tree, const PatternSettings& settings);

// Builds the tree of the context's analysis and runs the transfer stages over it; empty
// when the analysis left no result. A tree that outgrows its bound throws
// HitLimitException and is freed.
ParseTree RunTransferStages(SentenceContext& context);

// A transferred tree written out as the sentence's Japanese with its alignment records.
CoreTranslation WriteCoreTranslation(ParseNode& tree, SentenceContext& context);

// The transferred sentence written out; nothing when the analysis left no tree. The tree
// the context's graph keeps is written when there is one; otherwise a new one is built,
// and kept in the graph unless the context keeps only the best analysis. The node of the
// selected constituent is marked in the graph.
std::optional<CoreTranslation> RunCoreTranslation(SentenceContext& context);

// When the graph has a selected constituent and no node is marked yet: marks the first
// node of the tree (each node, then its children, then its following siblings) made from
// a graph node with the selected extent, and keeps that node's output range.
void MarkSelectedNode(ParseNode& tree, SentenceContext& context);

} // namespace enja
