/*
 * Walks the tree in preorder through WriteChain and grows one output buffer, kana_, which the
 * helpers both write to and measure. For each node the walk records the start, decides with
 * AddsSource and Emits what is shown, writes the node's own text, then its children, then the
 * English source words where wanted, and records the end. The offsets are buffer lengths at those
 * moments, so moving a step shifts the ranges. The buffer and lastWriter_ carry over from node to
 * node and decide the blanks; a writer therefore serves one sentence.
 */
#include "engine/enja/core/generate/SentenceWriter.h"

#include "engine/enja/core/shared/SjisCharacter.h"
#include "engine/enja/core/sentence/SentenceContext.h"
#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/core/transfer/PatternConditions.h"
#include "engine/enja/tables/GrammarTables.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <utility>

namespace enja {

namespace {

constexpr int kStrictLevel = 12;
constexpr int kQuietLevel = 11;
constexpr int kRomanOption = 30;
constexpr int kTightRomanByte = 2;
constexpr WORD kFirstTemporaryId = 30001;
constexpr WORD kLastTemporaryId = 32767;
constexpr std::string_view kCapitalRunHeadword = "(capseq)";
constexpr std::string_view kStretchedMark = "@$@$";
constexpr std::string_view kWideBlank = "\x81\x40";
constexpr std::string_view kPlaceholderPrefix = "zxj";
constexpr BYTE kFullWidthAlnumLead = 0x82;
constexpr BYTE kFullWidthDigitZero = 0x4F;
constexpr BYTE kFullWidthDigitNine = 0x58;
constexpr std::size_t kMaxLength = 0xFFFE;

bool IsPureAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether a text holds only ASCII and full-width letters and digits.
bool IsRomanText(std::string_view text)
{
    // An empty text passes, so AddsSource adds no source words to a node without Japanese text.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80)
            continue;
        if (c != kFullWidthAlnumLead || i + 1 >= text.size())
            return false;
        ++i;
    }
    return true;
}

std::string_view FirstCharacter(std::string_view text) { return text.substr(0, CharacterLengthAt(text, 0)); }

std::string_view LastCharacter(std::string_view text)
{
    // Walks from the front because the second byte of a Shift-JIS pair can have the value of an
    // ASCII character: 0x83 0x5C ends in the byte of a backslash.
    std::size_t last = 0;
    for (std::size_t i = 0; i < text.size(); i += CharacterLengthAt(text, i))
        last = i;
    return text.substr(last);
}

bool EndsWithAscii(std::string_view text)
{
    return !text.empty() && static_cast<unsigned char>(LastCharacter(text).front()) < 0x80;
}

// Whether a character is an ASCII digit or a full-width one (0x824F to 0x8258).
bool IsDigitCharacter(std::string_view character)
{
    if (character.size() == 1)
        return character[0] >= '0' && character[0] <= '9';
    return character.size() == 2 && static_cast<unsigned char>(character[0]) == kFullWidthAlnumLead
           && static_cast<unsigned char>(character[1]) >= kFullWidthDigitZero
           && static_cast<unsigned char>(character[1]) <= kFullWidthDigitNine;
}

// Whether the text ends in a placeholder group such as "{zxjCR}", which writes nothing.
bool EndsWithPlaceholder(std::string_view text)
{
    const std::size_t open = text.rfind('{');
    return open != std::string_view::npos && text.substr(open + 1).starts_with(kPlaceholderPrefix);
}

// A node covers the words lastWord - wordSpan to lastWord: wordSpan 0 is a single word, and
// lastWord 5 with wordSpan 2 covers words 3 to 5.
bool SameRange(const ParseNode& a, const ParseNode& b) { return a.wordSpan == b.wordSpan && a.lastWord == b.lastWord; }

bool IsCapitalRunPlaceholder(const ParseNode& node)
{
    const auto headword = NodeHeadword(node);
    return headword && *headword == kCapitalRunHeadword;
}

// Visits the descendants of a node that cover its words.
template <class Visit>
void VisitSameRangeBelow(const ParseNode& node, Visit&& visit)
{
    for (const ParseNode* child = node.FirstChild(); child; child = child->Next())
        if (SameRange(*child, node)) {
            visit(*child);
            VisitSameRangeBelow(*child, visit);
        }
}

// Whether a node of the untranslated node's words, among it, its following siblings and
// their same-range descendants, carries a sense other than the capital-run placeholder.
bool RangeHasRealSense(const ParseNode& node)
{
    bool found = false;
    const auto check = [&found](const ParseNode& n) { found = found || (n.sense && !IsCapitalRunPlaceholder(n)); };
    for (const ParseNode* n = &node; n; n = n->Next())
        if (SameRange(*n, node)) {
            check(*n);
            VisitSameRangeBelow(*n, check);
        }
    return found;
}

bool IsOrCoversCapitalRun(const ParseNode& node)
{
    bool found = IsCapitalRunPlaceholder(node);
    VisitSameRangeBelow(node, [&found](const ParseNode& n) { found = found || IsCapitalRunPlaceholder(n); });
    return found;
}

void AppendSubtreeText(const ParseNode& node, std::string& text)
{
    // Whitespace is dropped so that the result can be compared with source words joined without
    // blanks. The cast is needed because std::isspace is undefined for negative char values, which
    // Shift-JIS bytes can be.
    if (node.japaneseText)
        for (const char c : *node.japaneseText)
            if (!std::isspace(static_cast<unsigned char>(c)))
                text += c;
    for (const ParseNode* child = node.FirstChild(); child; child = child->Next())
        AppendSubtreeText(*child, text);
}

ParseNode* LastChild(ParseNode& node)
{
    ParseNode* child = node.FirstChild();
    while (child && child->Next())
        child = child->Next();
    return child;
}

} // namespace

// Keeps a reference to the context's words, so the context must outlive the writer.
SentenceWriter::SentenceWriter(const SentenceContext& context)
    : words_(context.words),
      keepSono_(context.optionByte != 0),
      levelNot12_(context.analysisLevel != kStrictLevel),
      levelNot11_(context.analysisLevel != kQuietLevel),
      tightRoman_(GenerationOptionByte(context.generationOptions[kRomanOption], kTightRomanByte) != 0)
{
}

std::string SentenceWriter::Write(ParseNode& root)
{
    WriteChain(&root, true, false);
    root.outputEnd = Length();
    return kana_.Output();
}

// Clamped to fit a WORD: past 65534 bytes an offset stays at 65534 instead of wrapping round to a
// small one.
WORD SentenceWriter::Length() const { return static_cast<WORD>(std::min(kana_.Output().size(), kMaxLength)); }

void SentenceWriter::Emit(std::string_view text) { kana_.Emit(text); }

bool SentenceWriter::AddsSource(const ParseNode& node) const
{
    // Source words are added to a single word whose headword starts with a capital A to Z, whose
    // category name starts with N, whose dictionary id lies outside 30001 to 32767 and whose
    // Japanese text is not roman. Level 12 turns this off.
    if (node.wordSpan != 0 || !node.sense || !levelNot12_)
        return false;
    const std::string headword = node.sense->entry.GetHeadword();
    const WORD id = node.sense->entry.GetDictionary().GetId();
    const char* category = GrammarTables().CategoryName(node.sense->finePOS.GetCategory());
    return !headword.empty() && headword[0] >= 'A' && headword[0] <= 'Z'
           && (id < kFirstTemporaryId || id > kLastTemporaryId) && category && category[0] == 'N'
           && !IsRomanText(node.japaneseText.value_or(""));
}

bool SentenceWriter::Emits(const ParseNode& node, bool addSource) const
{
    // At level 11 an untranslated or source-adding node gives up its own text, and WriteChain can
    // then write the source words bare. At other levels only an untranslated node whose range has
    // the capital-run placeholder and no real sense gives it up.
    const bool untranslated = (node.flags & ParseNode::kUntranslated) != 0;
    if (!levelNot11_ && (untranslated || addSource))
        return false;
    return !(untranslated && !RangeHasRealSense(node) && IsOrCoversCapitalRun(node));
}

void SentenceWriter::WriteText(ParseNode& node, const std::string& stored)
{
    std::string_view text = stored;
    if (text.starts_with(kStretchedMark))
        text.remove_prefix(kStretchedMark.size());
    if (text.empty())
        return;
    // Returns before lastWriter_ is set, so a dropped "sono" does not count as the text written
    // last.
    if (!keepSono_ && text == "sono" && NodeHeadword(node).value_or("") == "the")
        return;
    const std::string& output = kana_.Output();
    // A brace literal gets a blank before it unless the output already ends in a narrow or wide
    // one; with tightRoman_ set, it gets one only after an ASCII character.
    const bool braceBlank = IsBraceLiteral(text) && !output.ends_with(' ') && !output.ends_with(kWideBlank)
                            && (!tightRoman_ || EndsWithAscii(output));
    if (braceBlank || SeparatesNumbers(node, text))
        EmitLeadingBlank(node);
    kana_.Convert(text);
    lastWriter_ = &node;
    // This blank falls inside the node's range, since WriteChain takes the end afterwards;
    // EmitLeadingBlank keeps the leading one out by moving the start.
    if (EndsWithBraceLiteral(text) && !EndsWithPlaceholder(text) && !tightRoman_)
        Emit(" ");
}

void SentenceWriter::EmitLeadingBlank(ParseNode& node)
{
    const WORD before = Length();
    Emit(" ");
    if (before == node.outputStart)
        node.outputStart = Length();
}

std::optional<std::pair<WORD, WORD>> SentenceWriter::SourceExtent(const ParseNode& node) const
{
    // Guards both indexes below: a range that starts before word 0 or ends past the sentence has
    // no extent, and SeparatesNumbers then asks for no blank.
    if (node.lastWord < node.wordSpan || node.lastWord >= words_.size())
        return std::nullopt;
    return std::pair{words_[node.lastWord - node.wordSpan].start, words_[node.lastWord].end};
}

// A number written right after another number is kept apart by a blank when the two came
// from source words that stood apart, so that the digits of each stay that number.
bool SentenceWriter::SeparatesNumbers(const ParseNode& node, std::string_view text) const
{
    if (!lastWriter_ || !kana_.Pending().empty() || !IsDigitCharacter(FirstCharacter(text))
        || !IsDigitCharacter(LastCharacter(kana_.Output())))
        return false;
    const auto previous = SourceExtent(*lastWriter_);
    const auto current = SourceExtent(node);
    // Both orders are tested because the translation may turn the numbers round. Extents 0 to 2
    // and 3 to 5 get a blank, as 2 < 3; 0 to 2 and 2 to 4 touch and stay joined.
    return previous && current && (previous->second < current->first || current->second < previous->first);
}

// showSource is false below an untranslated node, whose own source words already cover its
// descendants. hidden is true below a node that gives up its text: the descendants still write
// theirs, but without source words.
void SentenceWriter::WriteChain(ParseNode* node, bool showSource, bool hidden)
{
    for (; node; node = node->Next()) {
        node->outputStart = Length();
        const bool addSource = !hidden && AddsSource(*node);
        const bool emit = hidden || Emits(*node, addSource);
        const bool untranslated = (node->flags & ParseNode::kUntranslated) != 0;
        // The capital-run placeholder stands for the run's own words, which the untranslated
        // node over them writes; its headword is never written.
        if (emit && node->japaneseText && !IsCapitalRunPlaceholder(*node))
            WriteText(*node, *node->japaneseText);
        if (ParseNode* child = node->FirstChild()) {
            child->outputStart = node->outputStart;
            WriteChain(child, showSource && !untranslated, hidden || !emit);
        }
        // Source words stand in parentheses beside a text that was written, and bare in place of
        // one that was not. At level 12 an untranslated node gets only the bare form.
        if (!hidden && showSource) {
            if (untranslated && (levelNot12_ || !emit))
                AppendSourceWords(*node, emit);
            else if (!untranslated && addSource)
                AppendSourceWords(*node, emit);
        }
        node->outputEnd = Length();
    }
}

std::vector<std::string> SentenceWriter::SourceWords(const ParseNode& node) const
{
    std::vector<std::string> words;
    if (node.lastWord < node.wordSpan)
        return words;
    for (std::size_t i = node.lastWord - node.wordSpan; i <= node.lastWord && i < words_.size(); ++i)
        words.push_back(words_[i].text);
    return words;
}

void SentenceWriter::AppendSourceWords(ParseNode& node, bool parenthesised)
{
    const std::vector<std::string> words = SourceWords(node);
    if (parenthesised) {
        std::string joined, subtree;
        for (const std::string& word : words)
            joined += word;
        AppendSubtreeText(node, subtree);
        // Words equal to the subtree's own text are not repeated: "New" and "York" join to
        // "NewYork", which equals the text "New York" once its blank is dropped.
        if (joined == subtree)
            return;
    }
    auto* raw = new ParseNode;
    if (const auto code = GrammarTables().CategoryCode("RAWCAPSEQ"))
        raw->kind = *code;
    raw->wordSpan = node.wordSpan;
    raw->lastWord = node.lastWord;
    // The new node is linked in after WriteChain has walked the children, so the walk does not
    // visit it and it keeps the range set here.
    if (ParseNode* last = LastChild(node))
        last->SetNext(raw);
    else
        node.SetFirstChild(raw);
    raw->outputStart = Length();
    const bool ascii = std::all_of(words.begin(), words.end(), [](const std::string& w) { return IsPureAscii(w); });
    // Two ASCII words in parentheses come out as " (New York) "; the first blank is left out when
    // the output already ends in one.
    if (ascii && !kana_.Output().ends_with(' '))
        Emit(" ");
    if (parenthesised)
        Emit("(");
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            Emit(" ");
        Emit(words[i]);
    }
    if (parenthesised)
        Emit(")");
    if (ascii)
        Emit(" ");
    raw->outputEnd = Length();
    // A number written next is then measured against the position of these source words.
    lastWriter_ = raw;
}

std::string WriteJapaneseSentence(ParseNode& root, const SentenceContext& context)
{
    return SentenceWriter(context).Write(root);
}

} // namespace enja
