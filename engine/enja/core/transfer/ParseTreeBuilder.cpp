/*
 * Turns the chosen analysis of a sentence into a tree of parse nodes ready for transfer. Build
 * starts at a head candidate and BuildNode recurses through the derivations, taking the child
 * candidates either from the first derivation or from the graph's back-pointers. Each node gets
 * its category, span and feature strings, and a dictionary leaf also gets its sense and first
 * Japanese text. Once the whole tree stands, a second pass replaces the text of nodes fixed to
 * their source words and frees what hangs below them. Words, chart, graph and results are all read
 * from the shared sentence context, which must outlive the builder.
 */
#include "engine/enja/core/transfer/ParseTreeBuilder.h"

#include <stdexcept>
#include <utility>

#include "engine/enja/core/shared/FeatureClasses.h"
#include "engine/enja/core/parse/ChartParser.h"
#include "engine/enja/core/parse/ScoringFeatures.h"
#include "engine/enja/core/prepare/LexicalAnalyzer.h"
#include "engine/enja/core/prepare/ReadingAgreement.h"
#include "engine/enja/core/prepare/ReadingLinks.h"
#include "engine/enja/core/transfer/SurfaceLength.h"
#include "engine/enja/front/MorphologyRewriter.h"
#include "engine/enja/tables/GrammarTables.h"

#include <stdexcept>
#include <string_view>
#include <utility>

namespace enja {

namespace {


// Japanese categories the construction gives.
constexpr int kJapaneseAdverb = 49;
constexpr int kJapaneseNoun = 134;
constexpr int kJapaneseNaAdjective = 136;
constexpr int kJapaneseSuruVerb = 194;

// The English noun category, and the feature classes of verbs and of noun phrases.
constexpr int kNounCategory = 22;
constexpr int kVerbFeatureClass = 6;
constexpr int kNounPhraseClass = 12;

// The fixed-phrase class of a reading, and the category whose fixed phrase gives its own
// rewrite text.
constexpr int kFixedPhraseClass = 5;
constexpr int kOwnRewriteCategory = 31;

// Marks a translation whose English word is written with stretched letters.
constexpr std::string_view kStretchedMark = "@$@$";

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Phrase codes, from kFirstPhraseCode up, have no label here. They and unnamed categories give an
// empty view, so the label comparisons of the callers simply fail instead of meeting a null
// pointer.
std::string_view LabelOf(int category)
{
    const char* name = category < kFirstPhraseCode ? GrammarTables().CategoryName(category) : nullptr;
    return name ? std::string_view(name) : std::string_view();
}

// A word written with a letter three or more times in a row that the spelling rules can
// write shorter.
bool IsStretchedWord(std::string_view word)
{
    std::size_t run = 0;
    bool stretched = false;
    for (std::size_t i = 0; i < word.size() && !stretched; ++i) {
        // The count restarts at 1 on a different character or a non-letter. In "sooo" it goes 1,
        // 1, 2, 3 and the loop stops. Case matters: "Ooo" reaches only 2.
        run = IsAsciiLetter(word[i]) && i > 0 && word[i] == word[i - 1] ? run + 1 : 1;
        stretched = run >= 3;
    }
    return stretched && !E_Source_Morphology_Rewriter::Variants(word).empty();
}

std::string_view WithoutBraces(std::string_view text)
{
    // The size test keeps a lone brace from counting as both the opening and the closing one.
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}')
        return text.substr(1, text.size() - 2);
    return text;
}

std::optional<Paraphrase_EX> FirstTranslation(const Reading& reading)
{
    auto it = reading.GetParaphrases();
    if (it.AtEnd())
        return std::nullopt;
    return it.Current();
}

// Matches by IsSame over the entry's list. The answer 0 stands for the first place and also for a
// reading that the list does not hold.
int FinePOSIndexOf(const Reading& reading)
{
    int index = 0;
    for (auto it = reading.GetEntry().GetFinePOSes(); !it.AtEnd(); it.Advance(), ++index)
        if (it.Current().IsSame(reading))
            return index;
    return 0;
}

// The position of the candidate's translation among its reading's paraphrases; 0 without
// a translation or when the reading does not list it.
int ParaphraseIndexOf(const Reading& reading, const std::optional<Paraphrase_EX>& translation)
{
    if (!translation)
        return 0;
    int index = 0;
    for (auto it = reading.GetParaphrases(); !it.AtEnd(); it.Advance(), ++index)
        if (it.Current().IsSame(*translation))
            return index;
    return 0;
}

// The grammar rule a derivation's analysis rule names; none for a leaf, a group of the
// fragment fallback and a rule outside the analysis rules.
WORD GrammarRuleOf(WORD derivationRule)
{
    if (derivationRule == 0 || derivationRule == kNoRule)
        return derivationRule;
    // The comma-list mark is a bit set on top of the rule number, so it is masked off before the
    // number can serve as a table index.
    const AnalysisRuleRecord* rule = GrammarTables().AnalysisRuleAt(derivationRule & ~kCommaListMark);
    return rule ? rule->grammarRule : kNoRule;
}

} // namespace

bool IsVerbCategory(const ParseNode& node)
{
    if (node.kind != 0 && FeatureInClass(kVerbFeatureClass, node.kind))
        return true;
    const std::string_view label = LabelOf(node.kind);
    // The length test comes first because four characters are indexed. "VT12" passes, and so does
    // a longer label that begins that way; "VT1" does not.
    return label.size() >= 4 && label[0] == 'V' && (label[1] == 'I' || label[1] == 'T') && IsAsciiDigit(label[2]) &&
           IsAsciiDigit(label[3]);
}

int ParseTreeBuilder::AddRangeSetting(const RangeSetting& setting, RangeSetting& out)
{
    // One extent per word, in word order, so that a position in this list is also the word's index
    // in the sentence.
    std::vector<WordExtent> extents;
    extents.reserve(context_.words.size());
    for (const SentenceWord& word : context_.words)
        extents.push_back({word.start, word.end});
    return context_.ranges.Add(setting, extents, out);
}

ParseTree ParseTreeBuilder::Build()
{
    if (context_.results.empty() || !context_.results.front())
        return nullptr;
    ParseTree root = FollowsGraph() ? BuildChosenAlternate() : BuildNode(*context_.results.front(), 0);
    // Runs on the finished tree, since it walks down to existing children and then frees them.
    if (root)
        FixSourceTextNodes(root.get());
    return root;
}

bool ParseTreeBuilder::FollowsGraph() const
{
    return !(context_.flags & SentenceContext::kBestOnly) && context_.graph.Prepared();
}

// The head node and rank that the chosen place of the sentence's list came from; no tree
// when that place holds no analysis.
ParseTree ParseTreeBuilder::BuildChosenAlternate()
{
    const SentenceGraph& graph = context_.graph;
    const std::size_t chosen = graph.chosenAlternate;
    // An alternate beyond the width of the list, or one whose place holds no real score, yields an
    // empty tree rather than an exception.
    if (chosen >= graph.Width() || !IsScore(graph.sentenceScores[chosen]))
        return nullptr;
    const WORD backPointer = graph.sentenceBackPointers[chosen];
    // A back-pointer packs two numbers: the low five bits are a rank, the rest a zero-based index.
    // The value 67 gives index 2 and rank 3, meaning the third counted result and place 3 of its
    // list.
    std::size_t index = backPointer >> 5;
    for (const CandidateNode* head : context_.results) {
        // The index counts just the results that contributed to the list. Counting a skipped one
        // would shift the index onto the wrong head.
        if (graph.Flags(head->sequence) & SentenceGraph::kContributedNothing)
            continue;
        if (index-- == 0)
            return BuildNode(*head, backPointer & 31);
    }
    throw std::out_of_range("the sentence's list names no analysis");
}

// The derivation that place `rank` of the node's list came from, and the rank in that
// derivation's list.
std::pair<const DerivationScore*, std::size_t> ParseTreeBuilder::DerivationAt(const CandidateNode& candidate,
                                                                            std::size_t rank) const
{
    // Without the graph the rank has no meaning, so the first derivation is taken and rank 0 goes
    // down the whole tree.
    if (!FollowsGraph())
        return {candidate.scores, 0};
    const SentenceGraph& graph = context_.graph;
    const WORD backPointer = graph.BackPointer(candidate.sequence, rank);
    std::size_t index = backPointer >> 5;
    // Same packing as in the sentence's list, but the index now counts along the candidate's
    // linked derivations, again passing over those that contributed nothing. Running off the end
    // means that list and graph disagree, which is raised as an error.
    for (const DerivationScore* d = candidate.scores; d != nullptr; d = d->next) {
        if (graph.Flags(d->sequence) & SentenceGraph::kContributedNothing)
            continue;
        if (index-- == 0)
            return {d, backPointer & 31};
    }
    throw std::out_of_range("a node's list names no derivation");
}

ChartCell* ParseTreeBuilder::CellOf(const CandidateNode& candidate)
{
    // The span length is the number of words less one: last word 5 with length 2 covers words 3 to
    // 5. The test also stops the unsigned subtraction below from wrapping when the length exceeds
    // the last word.
    if (candidate.lastWord >= context_.chart.WordCount() || candidate.spanLength > candidate.lastWord)
        return nullptr;
    return &context_.chart.Cell(candidate.lastWord - candidate.spanLength, candidate.lastWord);
}

ParseTree ParseTreeBuilder::BuildNode(const CandidateNode& candidate, std::size_t rank)
{
    ChartCell* cell = CellOf(candidate);
    ParseTree node(new ParseNode);
    node->kind = static_cast<int>(candidate.category);
    // Offset 0 means that the candidate has no feature vector. The node's feature strings then
    // stay as a new node has them.
    if (cell && candidate.vectorOffset != 0)
        if (const FeatureVector vector = cell->vectors.At(candidate.vectorOffset); vector.Present())
            for (int slot = 0; slot < kFeatureSlotCount; ++slot)
                node->SetFeatureString(static_cast<std::size_t>(slot), RenderFeatureSlot(vector, slot));
    if (candidate.flags & CandidateFields::kMarkBit)
        node->flags |= ParseNode::kMovableFiller;
    if (candidate.flags & CandidateFields::kCapitalRun)
        node->flags |= ParseNode::kUntranslated;
    // Span and last word have to be set before TakeSense or SourceTextOfWords runs, as both find
    // the node's words through them.
    node->wordSpan = candidate.spanLength;
    node->lastWord = candidate.lastWord;
    // Both parts are needed: TakeSense dereferences the reading without a further test.
    const bool hasSense = (candidate.flags & CandidateFields::kDictionaryLeaf) && candidate.reading;
    // In a cell held to a user's range setting, a node keeps its source words if it has a
    // dictionary sense or if the setting's code accepts its category.
    if (cell && (cell->readingFlags & ChartParser::kHeldToSetting) &&
        (hasSense || RangeKindAccepts(cell->settingCode, static_cast<int>(candidate.category))))
        node->flags |= ParseNode::kFixedSourceText;
    // Only the address is stored, so the candidate must stay alive for as long as this link is
    // used.
    node->graphNode = &candidate;
    if (hasSense) {
        TakeSense(*node, candidate, cell);
    } else if (candidate.flags & CandidateFields::kChildlessGroup) {
        // A group without children has no dictionary text to draw on. It shows its own source
        // words and is treated as a noun.
        node->japaneseText = SourceTextOfWords(*node);
        node->japaneseCategory = kJapaneseNoun;
        const SourceExtent extent = NodeExtent(candidate, context_.words);
        node->sourceStart = extent.start;
        node->sourceEnd = extent.end;
    }
    // A new node's sets are clear already, as copying an empty set would leave them.
    for (std::size_t i = 0; i < node->features.size(); ++i)
        if (!candidate.sets[i].IsEmpty())
            node->features[i].CopyFrom(candidate.sets[i]);
    BuildChildren(*node, candidate, rank);
    return node;
}

void ParseTreeBuilder::TakeSense(ParseNode& node, const CandidateNode& candidate, ChartCell* cell)
{
    const Reading& reading = *candidate.reading;
    node.flags |= ParseNode::kHasSense;
    const int paraphrase = ParaphraseIndexOf(reading, candidate.translation);
    // The sense is stored before the translation is chosen because SetUntranslatedText takes the
    // headword from it.
    node.sense = std::make_unique<NodeSense>(NodeSense{reading.GetEntry(), paraphrase, 0, reading, FinePOSIndexOf(reading)});
    ChooseNodeTranslation(node, candidate, cell);
    const SourceExtent extent = NodeExtent(candidate, context_.words);
    node.sourceStart = extent.start;
    node.sourceEnd = extent.end;
    const std::string source = SourceTextOfWords(node);
    const std::string_view text = node.japaneseText ? std::string_view(*node.japaneseText) : std::string_view();
    // The mark goes in front of the chosen text, so this step has to follow the choice. Text that
    // opens with a brace already shows an English word, as SetUntranslatedText writes it, and is
    // left unmarked.
    if (IsStretchedWord(WithoutBraces(source)) && !text.starts_with('{'))
        node.japaneseText = std::string(kStretchedMark) + std::string(text);
}

// A derivation with one child passes its rank on; one with two gives each child its own
// rank, the first in the low byte of its back-pointer, the second in the high byte.
void ParseTreeBuilder::BuildChildren(ParseNode& node, const CandidateNode& candidate, std::size_t rank)
{
    // No derivation means a leaf, which has no rule.
    if (!candidate.scores) {
        node.ruleNumber = kNoRule;
        return;
    }
    const auto [derivation, childRank] = DerivationAt(candidate, rank);
    node.ruleNumber = GrammarRuleOf(derivation->rule);
    // A single child may stand on either side of the derivation; whichever is present becomes the
    // first child.
    const CandidateNode* first = derivation->left ? derivation->left : derivation->right;
    const CandidateNode* second = derivation->left ? derivation->right : nullptr;
    if (!first)
        return;
    if (!second) {
        node.SetFirstChild(BuildNode(*first, childRank).release());
        return;
    }
    // Here the rank selects a place in the derivation's own list, whose back-pointer is split by
    // bytes, not by five bits: 0x0302 gives the first child rank 2 and the second rank 3. Without
    // the graph both get 0.
    const WORD ranks = FollowsGraph() ? context_.graph.BackPointer(derivation->sequence, childRank) : WORD(0);
    ParseNode* child = node.SetFirstChild(BuildNode(*first, ranks & 0xFF).release());
    child->SetNext(BuildNode(*second, ranks >> 8).release());
}

void ParseTreeBuilder::ChooseNodeTranslation(ParseNode& node, const CandidateNode& candidate, ChartCell* cell)
{
    const Reading& reading = *candidate.reading;
    const std::optional<Paraphrase_EX>& own = candidate.translation;
    if (!cell || !cell->PreferredFixed()) {
        SetNodeTranslation(node, own, own);
        return;
    }
    LexicalAnalyzer analyzer(context_);
    // When the two fixed readings compare equal, this node's reading replaces the preferred one in
    // the cell itself, so nodes built later from the same cell see the change.
    if (!cell->PreferredFixed()->IsSame(reading) && analyzer.CompareFixedReadings(&reading, cell->PreferredFixed()) == 0)
        cell->SetPreferredFixed(reading);
    // Taken after the possible replacement above, so that it names the reading the cell now
    // prefers.
    const Reading& fixed = *cell->PreferredFixed();
    const std::optional<Paraphrase_EX> fixedText = FirstTranslation(fixed);
    // The main text may come from the fixed reading while the rewrite text still comes from the
    // candidate's own translation. Only the category with its own rewrite takes both from the
    // fixed reading.
    const std::optional<Paraphrase_EX>& secondText = fixed.GetCategory() == kOwnRewriteCategory ? fixedText : own;
    if (analyzer.ClassOf(fixed) == kFixedPhraseClass) {
        SetNodeTranslation(node, fixedText, secondText);
        node.flags |= ParseNode::kChosenFirstWay;
    } else if (ReadingsAgree(reading, fixed)) {
        SetNodeTranslation(node, fixedText, secondText);
        // The flag records that another reading supplied the text, so it stays off when the fixed
        // reading is the node's own.
        if (!fixed.IsSame(reading))
            node.flags |= ParseNode::kChosenSecondWay;
    } else {
        SetNodeTranslation(node, own, own);
    }
}

void ParseTreeBuilder::SetNodeTranslation(ParseNode& node, const std::optional<Paraphrase_EX>& text,
                                          const std::optional<Paraphrase_EX>& secondText)
{
    // A missing translation and one with empty stored text are handled alike: the English headword
    // is shown instead.
    std::string stored = text ? text->GetStoredText() : std::string();
    if (stored.empty()) {
        SetUntranslatedText(node);
        return;
    }
    node.japaneseText = stored.starts_with(kUseSurfaceForm) ? SurfaceFormText(node, *text) : std::move(stored);
    node.japaneseCategory = node.dictionaryCategory = text->GetCategory();
    // An empty rewrite text is not stored, which leaves the node's rewrite text unset rather than
    // present and empty.
    if (secondText)
        if (std::string rewrite = secondText->GetSecondText(); !rewrite.empty())
            node.rewriteText = std::move(rewrite);
}

std::string ParseTreeBuilder::SurfaceFormText(const ParseNode& node, const Paraphrase_EX& translation) const
{
    const std::string_view word =
        node.lastWord < context_.words.size() ? std::string_view(context_.words[node.lastWord].text) : std::string_view();
    // The namespace has to be written out: inside the class the plain name finds this method and
    // hides the free function.
    return enja::SurfaceFormText(translation.GetStoredText(), word);
}

void ParseTreeBuilder::SetUntranslatedText(ParseNode& node) const
{
    const std::string_view label = LabelOf(node.kind);
    const bool verb = label.starts_with('V');
    std::string headword;
    // A verb takes its headword from the entry linked to the sense's finePOS, other categories
    // from the sense's entry. Without a sense the braces stay empty.
    if (node.sense)
        headword = (verb ? GetLinkedEntry(node.sense->finePOS) : node.sense->entry).GetHeadword();
    std::string text = "{ " + headword + " }";
    if (node.kind == kNounCategory) {
        node.japaneseCategory = kJapaneseNoun;
    } else if (verb) {
        // With the headword "google", a verb becomes "{ google }su-" and an adverb "{ google
        // }-ni". A category that matches no branch keeps the Japanese category it had.
        text += "su-";
        node.japaneseCategory = kJapaneseSuruVerb;
    } else if (label == "ADJ") {
        node.japaneseCategory = kJapaneseNaAdjective;
    } else if (label == "ADV") {
        text += "-ni";
        node.japaneseCategory = kJapaneseAdverb;
    }
    node.japaneseText = std::move(text);
}

std::string ParseTreeBuilder::SourceTextOfWords(const ParseNode& node) const
{
    if (node.lastWord >= context_.words.size() || node.wordSpan > node.lastWord)
        return {};
    // Words and tokens are numbered separately, so the first and last word are mapped to their
    // tokens before the text is read.
    return context_.TextOfTokens(context_.words[node.lastWord - node.wordSpan].token, context_.words[node.lastWord].token);
}

void ParseTreeBuilder::FixSourceTextNodes(ParseNode* chain)
{
    for (ParseNode* node = chain; node; node = node->Next()) {
        if (node->flags & ParseNode::kFixedSourceText)
            FixSourceText(*node);
        // The children are read after the fix, which may have freed them. A flagged child that
        // already received the text from its parent is simply fixed again with the same result.
        FixSourceTextNodes(node->FirstChild());
    }
}

void ParseTreeBuilder::FixSourceText(ParseNode& node)
{
    ParseNode* target = &node;
    // Unless the context's descent switch is set, the text moves down through first children that
    // cover exactly the same words. The walk ends at the first child with another span.
    if (!context_.sourceTextDescent)
        while (ParseNode* child = target->FirstChild()) {
            if (child->wordSpan != node.wordSpan || child->lastWord != node.lastWord)
                break;
            target = child;
        }
    std::string text = SourceTextOfWords(*target);
    // The node is about to lose its children, so the rule that joined them no longer applies.
    target->ruleNumber = kNoRule;
    if (IsVerbCategory(*target)) {
        text += "su-";
        target->japaneseCategory = kJapaneseSuruVerb;
    }
    if (LabelOf(target->kind) == "ADV")
        text += "ni";
    // Tested after the verb case, so the noun category wins for a node that satisfies both.
    if (target->kind != 0 && FeatureInClass(kNounPhraseClass, target->kind))
        target->japaneseCategory = kJapaneseNoun;
    target->japaneseText = std::move(text);
    FreeChain(target->DetachFirstChild());
}

} // namespace enja
