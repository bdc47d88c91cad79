// Comma lists in the packed chart: the word positions where the sentence breaks at a
// punctuation mark or holds a comma, and the check that a constituent built by a
// comma-list rule really joins a listed part to the rest across a comma. The candidates
// of such a constituent carry the comma-list mark, which the rule preference penalises.
#pragma once

#include "engine/enja/core/sentence/SentenceContext.h"

namespace enja {

// Fills the context's break and comma positions from the one-word readings of each
// position; the position after the last word always breaks.
void MarkPunctuationPositions(SentenceContext& context);

// Whether a two-child item of the cell (length - 1, last word) built by a comma-list rule
// joins a listed part across a comma: its right part is a comma and the listed part, or
// its left part ends in a comma before the listed right part; the listed part and the
// item form one of the list pairs and the listed part's vector passes the list test. Never
// where the item is followed by a break.
bool PassesCommaListCheck(const SentenceContext& context, std::size_t length, std::size_t last,
                          const ChartDerivation& item);

} // namespace enja
