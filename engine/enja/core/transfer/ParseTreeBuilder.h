// The parse tree side of a sentence context: the user's part-of-speech ranges of the
// sentence, entered against its words and copied out for the analysis, and the tree of the
// sentence's chosen analysis that the transfer reshapes, one node per constituent with its
// category, feature strings, word span, source extent, dictionary sense and first
// Japanese text.
#pragma once

#include "engine/enja/core/sentence/RangeSettings.h"
#include "engine/enja/core/sentence/SentenceContext.h"
#include "engine/enja/core/transfer/ParseNode.h"

#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace enja {

// Whether a node's category is a verb's: one of the verb feature class, or a label "VI" or
// "VT" followed by two digits.
bool IsVerbCategory(const ParseNode& node);

class ParseTreeBuilder {
public:
    explicit ParseTreeBuilder(SentenceContext& context) : context_(context) {}

    // Enters a setting over the context's words (see RangeSettingList::Add).
    int AddRangeSetting(const RangeSetting& setting, RangeSetting& out);
    // A copy of the context's settings; the answer is their size in bytes.
    std::size_t GetRangeSettings(std::vector<RangeSetting>& out) const { return context_.ranges.Copy(out); }
    static bool RangeKindAccepts(WORD code, int category) { return enja::RangeKindAccepts(code, category); }

    // The tree of the sentence's chosen analysis; empty when the analysis left no result.
    // When the analysis kept only the best, that is the first result with each candidate's
    // first derivation; otherwise the back-pointers of the scored graph are followed from
    // the place of the sentence's list that the graph's chosen alternate names. Nodes with
    // text fixed to their source words pass it down to the node of their words that has no
    // other above it, and lose their children.
    ParseTree Build();

    // The text of a translation that shows the English word: the node's last word in
    // braces, then the rest of the translation.
    std::string SurfaceFormText(const ParseNode& node, const Paraphrase_EX& translation) const;

    // The narrow text of the node's words as the sentence's tokens have it.
    std::string SourceTextOfWords(const ParseNode& node) const;

private:
    bool FollowsGraph() const;
    ParseTree BuildChosenAlternate();
    std::pair<const DerivationScore*, std::size_t> DerivationAt(const CandidateNode& candidate,
                                                                std::size_t rank) const;
    ParseTree BuildNode(const CandidateNode& candidate, std::size_t rank);
    void BuildChildren(ParseNode& node, const CandidateNode& candidate, std::size_t rank);
    void TakeSense(ParseNode& node, const CandidateNode& candidate, ChartCell* cell);
    void ChooseNodeTranslation(ParseNode& node, const CandidateNode& candidate, ChartCell* cell);
    void SetNodeTranslation(ParseNode& node, const std::optional<Paraphrase_EX>& text,
                            const std::optional<Paraphrase_EX>& secondText);
    void SetUntranslatedText(ParseNode& node) const;
    void FixSourceTextNodes(ParseNode* chain);
    void FixSourceText(ParseNode& node);
    ChartCell* CellOf(const CandidateNode& candidate);

    SentenceContext& context_;
};

} // namespace enja
