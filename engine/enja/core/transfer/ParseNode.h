// The node of the sentence tree that the transfer reshapes and the Japanese output reads:
// a first-child / next-sibling tree with one back link per node (to the parent for a first
// child, to the previous sibling otherwise), with the node's labels, texts, dictionary
// sense and feature sets. Nodes are allocated one by one; the tree owns them and frees
// them with FreeChain. A sentence's tree makes and frees some dozens of nodes: their
// blocks are recycled on the thread for the trees after it.
#pragma once

#include "engine/enja/dict/FeatureSet.h"
#include "engine/enja/dict/Handles.h"
#include "engine/enja/dict/RecycledBlocks.h"
#include "platform/base/Types.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace enja {

struct CandidateNode;

// The dictionary sense chosen for a node: the entry, the position of the node's chosen
// translation among the FinePOS's paraphrases and a reading flag, and the FinePOS of the
// sense with its index. Copies share the handles' representations and hold their own
// references. The fields are not changed once the sense is made: the entry's headword and
// the chosen translation's text are read from the dictionary the first time they are asked
// for and kept (see NodeHeadword and NodeTranslation).
struct NodeSense {
    Entry_EX entry;
    int readingIndex = 0;
    int readingFlag = 0;
    FinePOS_EX finePOS;
    int finePOSIndex = 0;
    std::optional<std::string> headword{};
    std::optional<std::string> translation{};
};

class ParseNode : public RecycledMemory<ParseNode, 64> {
public:
    static constexpr std::size_t kFeatureStringCount = 3;
    static constexpr std::size_t kFeatureStringLength = 100;
    static constexpr WORD kUnsetExtent = 0xFFFF;

    // Flag values.
    static constexpr WORD kMovableFiller = 1;
    static constexpr WORD kMadeByTransfer = 4;
    static constexpr WORD kHasSense = 8;
    static constexpr WORD kUntranslated = 16;
    static constexpr WORD kChosenFirstWay = 32;
    static constexpr WORD kFixedSourceText = 64;
    static constexpr WORD kChosenSecondWay = 128;

    // A blank node: no links, texts or sense, zero labels, unset extents, cleared sets.
    ParseNode();
    ~ParseNode();
    ParseNode(const ParseNode&) = delete;
    ParseNode& operator=(const ParseNode&) = delete;

    ParseNode* Next() const { return next_; }
    ParseNode* FirstChild() const { return firstChild_; }
    ParseNode* BackLink() const { return back_; }

    // Link operations; all keep the back links consistent.
    ParseNode* SetNext(ParseNode* node);
    ParseNode* SetFirstChild(ParseNode* node);
    ParseNode* DetachNext();
    ParseNode* DetachFirstChild();
    // Read at every step of the walks up the tree and of the pattern matches, so taken in
    // line. The first sibling's back link is the parent; the others' lead to the previous
    // sibling.
    bool IsFirstChild() const { return back_ && back_->firstChild_ == this; }
    ParseNode* Parent() const
    {
        const ParseNode* node = this;
        while (node->back_ && node->back_->firstChild_ != node)
            node = node->back_;
        return node->back_;
    }
    // Takes the node out of its chain, its next sibling taking its slot; the node keeps
    // its children.
    void Unlink();
    // The node takes this node's slot and following siblings; this node is left detached.
    void ReplaceWith(ParseNode* node);
    // The node takes this node's slot, followed by this node.
    void InsertBefore(ParseNode* node);
    // k siblings forward or back, or k parents up, stopping at the end of the way.
    ParseNode* NthNext(int k);
    ParseNode* NthPrevious(int k);
    ParseNode* NthAncestor(int k);
    ParseNode* FirstSibling();

    // A feature string, at most 100 characters; a longer text is cut.
    std::string_view FeatureString(std::size_t index) const;
    void SetFeatureString(std::size_t index, std::string_view text);

    int kind = 0;
    WORD flags = 0;
    WORD variantMarks = 0;
    WORD ruleNumber = 0;
    WORD wordSpan = 0;
    WORD lastWord = 0;
    const CandidateNode* graphNode = nullptr;
    WORD outputStart = kUnsetExtent;
    WORD outputEnd = kUnsetExtent;
    WORD sourceStart = kUnsetExtent;
    WORD sourceEnd = kUnsetExtent;
    std::optional<std::string> japaneseText;
    std::optional<std::string> rewriteText;
    int japaneseCategory = 0;
    int dictionaryCategory = 0;
    std::unique_ptr<NodeSense> sense;
    std::array<FeatureSet, 4> features{};
    std::array<DWORD, 2> reserved{};

private:
    // Sets one of this node's links to node, whose back link becomes this node; clears a
    // link and the back link of the node it held.
    ParseNode* Attach(ParseNode*& link, ParseNode* node);
    ParseNode* Detach(ParseNode*& link);
    // The slot that holds this node (the parent's first-child link or the previous
    // sibling's next link) now holds node instead; the back link of this node is cleared.
    void ReplaceInSlot(ParseNode* node);

    ParseNode* next_ = nullptr;
    ParseNode* firstChild_ = nullptr;
    ParseNode* back_ = nullptr;
    std::array<std::array<char, kFeatureStringLength + 1>, kFeatureStringCount> featureStrings_{};
};

// A new detached node equal to the source apart from its links, with copies of its texts,
// its sense and its feature sets.
ParseNode* CopyNode(const ParseNode& source);

// Copies the node, its subtree and all its following siblings; null for null.
ParseNode* CopySubtree(const ParseNode* node);

// Frees the node's children and following siblings, unhooks it from its back link and
// destroys it; null is allowed.
void FreeChain(ParseNode* node);

// Owns a tree (its root with all its following siblings) and frees it with FreeChain.
struct ParseTreeDeleter {
    void operator()(ParseNode* node) const { FreeChain(node); }
};
using ParseTree = std::unique_ptr<ParseNode, ParseTreeDeleter>;

// The chain takes the node's slot and following siblings, keeping its own siblings before
// them; the node is left detached with its children.
void ReplaceWithChain(ParseNode* node, ParseNode* chain);

// Moves the node's children under a copy of the node and gives the node two children,
// other and the copy (other first when otherFirst); the node loses its texts, its
// Japanese category and its sense, and the sense and untranslated flags. Without another
// node the copy is the only child.
void WrapWithSibling(ParseNode* node, ParseNode* other, bool otherFirst);

} // namespace enja
