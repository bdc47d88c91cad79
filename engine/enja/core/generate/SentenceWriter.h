// The Japanese sentence of a transferred tree: the nodes' romanised texts written in tree
// order as kana, with blanks around embedded roman runs and between numbers that stood
// apart in the source, the source words of untranslated nodes, and "sono" for "the" left out unless the options keep it. Every node records the
// byte range its text took in the output, which the alignment records read.
#pragma once

#include "engine/enja/dict/KanaRomaji.h"
#include "platform/base/Types.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace enja {

class ParseNode;
class SentenceContext;
struct SentenceWord;

class SentenceWriter {
public:
    explicit SentenceWriter(const SentenceContext& context);

    // Writes the tree (the root and its following siblings) and answers the kana text;
    // the root's output end is the text's length.
    std::string Write(ParseNode& root);

private:
    void WriteChain(ParseNode* node, bool showSource, bool hidden);
    bool Emits(const ParseNode& node, bool addSource) const;
    void WriteText(ParseNode& node, const std::string& text);
    void EmitLeadingBlank(ParseNode& node);
    std::optional<std::pair<WORD, WORD>> SourceExtent(const ParseNode& node) const;
    bool SeparatesNumbers(const ParseNode& node, std::string_view text) const;
    void AppendSourceWords(ParseNode& node, bool parenthesised);
    std::vector<std::string> SourceWords(const ParseNode& node) const;
    bool AddsSource(const ParseNode& node) const;
    void Emit(std::string_view text);
    WORD Length() const;

    const std::vector<SentenceWord>& words_;
    RomajiToKana kana_{true};
    bool keepSono_;
    bool levelNot12_;
    bool levelNot11_;
    bool tightRoman_;
    // The node whose text was written last.
    const ParseNode* lastWriter_ = nullptr;
};

// The sentence's Japanese text; the node ranges are set on the tree.
std::string WriteJapaneseSentence(ParseNode& root, const SentenceContext& context);

} // namespace enja
