/*
 * Answers category questions from the relations of the installed tables, and sets trigger bits by
 * walking character tries. MarkCategoryBits turns codes into names and passes each to
 * MarkWordBits, which walks it once in each direction; Walk finds the nodes and SetBit writes the
 * bits. Relations are followed one step only, so a category above a related category is not
 * reached. The bits are only ever added to, so marks from several texts can gather in one set.
 */
#include "engine/enja/core/shared/SemanticCategories.h"

#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"

#include <algorithm>
#include <cstddef>

namespace enja {

namespace {

constexpr WORD kFallsUnder = 0;

// The codes of a set up to its first 0.
std::span<const SHORT> CodesOf(const FeatureSet& set)
{
    return std::span<const SHORT>(set.codes).first(static_cast<std::size_t>(set.CodeCount()));
}

bool FallsUnder(SHORT code, int category)
{
    const auto relations = GrammarTables().RelationsOf(code);
    return std::any_of(relations.begin(), relations.end(), [category](const SemanticRelation& r) {
        return r.flag == kFallsUnder && r.relatedCode == category;
    });
}

// A node's children are in descending order of their characters: a few are read in turn,
// many (a root's) are halved.
constexpr std::size_t kMostReadInTurn = 4;

const TriggerNode* FindChild(const GrammarTableSet& tables, const TriggerNode& node, BYTE character)
{
    const std::span<const TriggerNode> children = tables.ChildrenOf(node);
    if (children.size() > kMostReadInTurn) {
        // Skips the children with greater characters and lands on the first that is equal or
        // smaller, so the descending order must hold for the halving to work.
        const auto at = std::partition_point(children.begin(), children.end(),
                                             [character](const TriggerNode& child) { return child.character > character; });
        return at != children.end() && at->character == character ? &*at : nullptr;
    }
    for (const TriggerNode& child : children) {
        if (child.character == character)
            return &child;
        // In descending order a smaller character means the wanted one is absent.
        if (child.character < character)
            return nullptr;
    }
    return nullptr;
}

void Mark(std::span<DWORD> bits, int row, WORD value)
{
    // A value of 0 in a node means that it has no bit to set.
    if (value != 0)
        SetBit(bits, row, value);
}

void Walk(TriggerKind kind, bool backwards, std::string_view text, std::span<DWORD> bits)
{
    const auto& tables = GrammarTables();
    // Each kind has two tries side by side, prefix then suffix, so kind 1 read backwards is trie
    // 3.
    const std::size_t trie = 2 * static_cast<std::size_t>(kind) + (backwards ? 1 : 0);
    const TriggerNode* node = tables.TrieRoot(kind, backwards);
    if (node == nullptr)
        return;
    const int row = tables.triggerTries[trie].row;
    for (std::size_t step = 0; step < text.size(); ++step) {
        const char c = backwards ? text[text.size() - 1 - step] : text[step];
        node = FindChild(tables, *node, static_cast<BYTE>(c));
        if (node == nullptr)
            return;
        Mark(bits, row, node->passValue);
        // The end value counts only when the last character has been matched, and the pass value
        // of that node is marked as well. An empty text never enters the loop and marks nothing.
        if (step + 1 == text.size())
            Mark(bits, row, node->endValue);
        else if (node->childCount == 0)
            return;
    }
}

void MarkName(const char* name, TriggerKind kind, std::span<DWORD> bits)
{
    if (name != nullptr)
        MarkWordBits(kind, name, bits);
}

} // namespace

bool FeatureSetHasCategory(const FeatureSet& set, SHORT query)
{
    // Widened before the sign is changed, since the lowest SHORT has no positive counterpart. The
    // category is therefore never negative, and a negative code in the set matches nothing.
    const int category = query < 0 ? -static_cast<int>(query) : query;
    const auto codes = CodesOf(set);
    const bool found = std::any_of(codes.begin(), codes.end(), [category](SHORT d) {
        return d == category || (d > 0 && FallsUnder(d, category));
    });
    return query < 0 ? !found : found;
}

void SetBit(std::span<DWORD> bits, int row, int b)
{
    if (row < 0 || b < 0)
        return;
    // For row 2 and bit 37 this is word 3, in which bit 5 is set.
    const auto word = static_cast<std::size_t>(row) + static_cast<std::size_t>(b / 32);
    if (word < bits.size())
        bits[word] |= 1u << (b % 32);
}

void MarkWordBits(TriggerKind kind, std::string_view text, std::span<DWORD> bits)
{
    Walk(kind, false, text, bits);
    Walk(kind, true, text, bits);
}

void MarkCategoryBits(const FeatureSet& set, TriggerKind kind, std::span<DWORD> bits)
{
    const auto& tables = GrammarTables();
    for (const SHORT code : CodesOf(set)) {
        if (code <= 0)
            continue;
        MarkName(SemanticCategoryName(code), kind, bits);
        for (const SemanticRelation& r : tables.RelationsOf(code))
            if (r.flag == kFallsUnder)
                MarkName(SemanticCategoryName(r.relatedCode), kind, bits);
    }
}

} // namespace enja
