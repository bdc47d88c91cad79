/*
 * Turns a finished sentence tree into a flat list of alignment records. Collect walks the nodes
 * and decides which of them qualify, and RecordOf builds each record from the node's ranges and
 * the small helpers above it. Those helpers combine what the node stores with the sentence
 * context: the chart for the dictionary, the word list for the source text. RecordOf and
 * DictionaryIdOf use node.sense unchecked, so they rely on Collect having tested it.
 */
#include "engine/enja/core/generate/CollectAlignment.h"

#include "engine/enja/core/generate/SourcePOSCodes.h"
#include "engine/enja/core/generate/SurfaceLengthMemo.h"
#include "engine/enja/core/sentence/CandidateNode.h"
#include "engine/enja/core/sentence/SentenceContext.h"
#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/core/transfer/PatternConditions.h"
#include "engine/enja/tables/NameTables.h"
#include "engine/framework/DictionaryPriorities.h"

namespace enja {

namespace {

constexpr int kTokenClass = 3;
constexpr int kGuessClass = 4;
constexpr WORD kTokenClassId = 30002;
constexpr WORD kGuessClassId = 30001;
constexpr WORD kVariantMarkBits = 0xFC00;
constexpr int kMaxPOSId = 0xFF;

// The dictionary of a translation chosen through a fixed reading is that of the reading
// its words' chart cell prefers.
Dictionary_EX ChosenDictionary(const ParseNode& node, const SentenceContext& context)
{
    const bool fixed = node.flags & (ParseNode::kChosenFirstWay | ParseNode::kChosenSecondWay);
    const auto& chart = context.chart;
    // The cell's first word is lastWord - wordSpan, so the span is compared before subtracting.
    // When the bounds fail or the cell has no preferred reading, the node's own sense decides.
    if (fixed && node.lastWord >= node.wordSpan && node.lastWord < chart.WordCount())
        if (const Reading* preferred = chart.Cell(node.lastWord - node.wordSpan, node.lastWord).PreferredFixed())
            return preferred->GetDictionary();
    return node.sense->entry.GetDictionary();
}

// The class of the node's own sense is asked first, so a token or a guess gets its constant id
// even when a fixed reading was chosen.
WORD DictionaryIdOf(const ParseNode& node, const SentenceContext& context)
{
    switch (framework::DictionaryIdClass(node.sense->entry.GetDictionary())) {
    case kTokenClass:
        return kTokenClassId;
    case kGuessClass:
        return kGuessClassId;
    default:
        return ChosenDictionary(node, context).GetId();
    }
}

WORD TargetPOSOf(const ParseNode& node)
{
    const int id = ConjugationClassOf(node.dictionaryCategory);
    // An id outside 0 to 255 becomes 0, so it cannot spill into the marks: id 134 (0x86) with mark
    // 0x0400 gives 0x0486.
    return static_cast<WORD>((id >= 0 && id <= kMaxPOSId ? id : 0) | (node.variantMarks & kVariantMarkBits));
}

WORD ChoiceOf(const ParseNode& node)
{
    // The first way wins if both flags are set. A learned second-way choice gives 2 + 4 = 6, and a
    // learned one without a fixed reading gives 4.
    WORD choice = (node.flags & ParseNode::kChosenFirstWay) ? 1 : (node.flags & ParseNode::kChosenSecondWay) ? 2 : 0;
    if (node.graphNode && (node.graphNode->flags & CandidateFields::kLearned))
        choice += 4;
    return choice;
}

std::string_view LastWordText(const ParseNode& node, const SentenceContext& context)
{
    return node.lastWord < context.words.size() ? std::string_view(context.words[node.lastWord].text) : std::string_view();
}

WordInfoRecord RecordOf(const ParseNode& node, const SentenceContext& context)
{
    WordInfoRecord record;
    record.outputStart = node.outputStart;
    record.outputLength = static_cast<WORD>(node.outputEnd - node.outputStart);
    record.sourceStart = node.sourceStart;
    record.sourceLength = static_cast<WORD>(node.sourceEnd - node.sourceStart);
    record.dictionaryId = DictionaryIdOf(node, context);
    record.targetPOS = TargetPOSOf(node);
    record.romanisedLength = SurfaceLengthMemo::OfThread().Length(NodeTranslation(node).value_or(""), LastWordText(node, context));
    record.sourcePOS = SourcePOSCodeOf(node.kind);
    record.choice = ChoiceOf(node);
    return record;
}

void Collect(const ParseNode* node, const SentenceContext& context, std::vector<WordInfoRecord>& records)
{
    for (; node; node = node->Next()) {
        if ((node->flags & ParseNode::kHasSense) && node->sense && node->outputStart < node->outputEnd
            && node->sourceStart < node->sourceEnd)
            records.push_back(RecordOf(*node, context));
        // Children are visited even when their parent gave no record.
        Collect(node->FirstChild(), context, records);
    }
}

} // namespace

std::vector<WordInfoRecord> CollectAlignment(const ParseNode& root, const SentenceContext& context)
{
    // Each record is of a word's sense: the sentence's words give room for them all mostly.
    std::vector<WordInfoRecord> records;
    records.reserve(context.words.size());
    Collect(&root, context, records);
    return records;
}

} // namespace enja
