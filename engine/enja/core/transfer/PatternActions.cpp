/*
 * Carries out the operations of a matched pattern on the parse tree. RunAction starts from a
 * captured node, finds the target by the operation's selector and distance, links in a new node if
 * asked, applies the effect and stores the target back in the capture slot. Changes to labels,
 * Japanese categories and texts add triggers to the stage, whose counters record what kind of
 * change took place. Because nodes can be freed in the middle of a walk, the pointers held by
 * matcher and stage are corrected before the memory goes.
 */
#include "engine/enja/core/transfer/PatternActions.h"

#include "engine/enja/core/shared/CoreDiagnostics.h"
#include "engine/enja/core/shared/CoreExceptions.h"
#include "engine/enja/core/shared/SemanticCategories.h"
#include "engine/enja/core/transfer/InflectedFormText.h"
#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/core/transfer/Wildcard.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace enja {

namespace {

constexpr DWORD kSelectorMask = 0x7;
constexpr DWORD kDistanceMask = 0x1F;
constexpr int kDistanceSign = 16;
constexpr int kVariantMarkCount = 6;
constexpr std::string_view kParallelMark = "\x81\x61";

int Distance(const PatternOp& op)
{
    // The distance is a five-bit signed number, from -16 to 15: raw 3 stays 3, raw 31 becomes 31 -
    // 32 = -1.
    const int raw = static_cast<int>((op.flags >> kPatternDistanceShift) & kDistanceMask);
    return raw >= kDistanceSign ? raw - 2 * kDistanceSign : raw;
}

std::optional<int> NumberOf(std::string_view text)
{
    int value = 0;
    // Reads the leading number and ignores what follows, so "3x" gives 3. Empty text, text without
    // a number in front and a number too large for int give no value.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc())
        return std::nullopt;
    return value;
}

// Every node of a subtree chain, for forgetting them before they are freed.
void CollectChain(ParseNode* node, std::vector<ParseNode*>& nodes)
{
    for (; node; node = node->Next()) {
        nodes.push_back(node);
        CollectChain(node->FirstChild(), nodes);
    }
}

// Frees a node's children; captures, remembered ancestors and the walk's position that
// lay among them are dropped or moved to the node.
void FreeChildren(PatternStage& stage, PatternMatcher& matcher, ParseNode& node)
{
    // Detaching first takes the children out of the tree while their addresses remain available
    // for the clean-up below.
    ParseNode* children = node.DetachFirstChild();
    if (!children)
        return;
    ++stage.linkChanges;
    std::vector<ParseNode*> freed;
    CollectChain(children, freed);
    // Compares addresses only. A null pointer is not in the list, so empty captures pass through
    // unchanged.
    const auto gone = [&freed](const ParseNode* n) { return std::find(freed.begin(), freed.end(), n) != freed.end(); };
    for (ParseNode*& captured : matcher.captured)
        if (gone(captured))
            captured = nullptr;
    std::erase_if(matcher.ancestors, gone);
    if (gone(matcher.commonAncestor))
        matcher.commonAncestor = nullptr;
    // The walk needs a live node to go on from, and the emptied parent is the nearest one left.
    if (gone(stage.visiting))
        stage.visiting = &node;
    // The size is unsigned; the minimum stops it at 0 instead of letting it wrap.
    stage.treeSize -= std::min(stage.treeSize, freed.size());
    FreeChain(children);
}

// Empties a node in its place: the contents of a blank node, the links kept.
void MakeBlank(ParseNode& node)
{
    // A freshly built node supplies the empty values, so they follow the defaults of ParseNode.
    // Parent, sibling and child links are not touched, and the node keeps its place in the tree.
    const ParseNode blank;
    for (std::size_t i = 0; i < ParseNode::kFeatureStringCount; ++i)
        node.SetFeatureString(i, "");
    node.kind = blank.kind;
    node.flags = blank.flags;
    node.variantMarks = blank.variantMarks;
    node.ruleNumber = blank.ruleNumber;
    node.wordSpan = blank.wordSpan;
    node.lastWord = blank.lastWord;
    node.graphNode = blank.graphNode;
    node.outputStart = blank.outputStart;
    node.outputEnd = blank.outputEnd;
    node.sourceStart = blank.sourceStart;
    node.sourceEnd = blank.sourceEnd;
    node.japaneseText.reset();
    node.rewriteText.reset();
    node.japaneseCategory = blank.japaneseCategory;
    node.dictionaryCategory = blank.dictionaryCategory;
    node.sense.reset();
    for (FeatureSet& set : node.features)
        set.Clear();
    node.reserved = blank.reserved;
}

void Relabel(PatternStage& stage, PatternMatcher& matcher, ParseNode& node, std::string_view name)
{
    ++stage.codeChanges;
    // This name empties the node and drops its subtree, and adds no trigger. Any other name adds
    // one, even if it has no category code.
    if (name == "GONE") {
        FreeChildren(stage, matcher, node);
        MakeBlank(node);
    } else {
        AddTriggers(stage, TriggerKind::FeatureNames, name);
    }
    // Comes after the blanking, which resets the kind. A name without a code leaves the kind as it
    // is.
    if (const auto code = GrammarTables().CategoryCode(name))
        node.kind = *code;
}

void OverwriteFeatureString(ParseNode& node, const PatternOp& op)
{
    if (op.second >= ParseNode::kFeatureStringCount)
        return;
    const std::string_view pattern = PatternFirstText(op);
    std::string text(node.FeatureString(op.second));
    // The characters in the list below are placeholders that keep what stands there: pattern "*Q@"
    // over "ABCD" gives "AQCD". The text never grows, as a longer pattern is cut at its end.
    for (std::size_t i = 0; i < pattern.size() && i < text.size(); ++i)
        if (std::string_view("&*@XYZ").find(pattern[i]) == std::string_view::npos)
            text[i] = pattern[i];
    node.SetFeatureString(op.second, text);
}

void SetJapaneseCategory(PatternStage& stage, ParseNode& node, std::string_view name)
{
    ++stage.codeChanges;
    AddTriggers(stage, TriggerKind::JapaneseCategories, name);
    if (const auto code = JapaneseCategoryCodeOf(name))
        node.japaneseCategory = *code;
}

void SetText(PatternStage& stage, ParseNode& node, std::string text)
{
    // The triggers are taken from the text before it is moved into the node.
    AddTriggers(stage, TriggerKind::JapaneseTexts, text);
    node.japaneseText = std::move(text);
}

// Replaces the ending that the first operand names by the second operand, less the
// characters of the ending that the word lacks.
void Inflect(PatternStage& stage, ParseNode& node, const PatternOp& op)
{
    const std::string& word = *node.japaneseText;
    const BaseEnding ending = LocateBaseEnding(word, PatternFirstText(op));
    const std::string_view replacement = PatternSecondText(op);
    // With ending position 4, one character missing and the replacement "XYZ", the result is the
    // word's first four bytes followed by "YZ". A negative count is taken as 0, and a count beyond
    // the replacement leaves nothing to append.
    const std::size_t skipped = std::min<std::size_t>(static_cast<std::size_t>(std::max<short>(ending.missing, 0)),
                                                      replacement.size());
    SetText(stage, node, word.substr(0, std::min(ending.position, word.size())) + std::string(replacement.substr(skipped)));
}

void ReplacePrefix(PatternStage& stage, ParseNode& node, const PatternOp& op)
{
    std::string text = *node.japaneseText;
    const std::string_view prefix = PatternFirstText(op);
    if (text.starts_with(prefix)) {
        text.replace(0, prefix.size(), PatternSecondText(op));
    } else {
        const std::string p(prefix);
        // A word without the prefix is reported and left unchanged, but it is still stored again
        // below and so adds its triggers.
        RecordCoreDiagnostic({"In synthesis, word " + text + " should start with " + p + " but does not", text + ", " + p});
    }
    SetText(stage, node, std::move(text));
}

void SetVariantMark(ParseNode& node, std::string_view text)
{
    const auto mark = NumberOf(text);
    // Marks 1 to 6 occupy the bits from the top down: 1 sets 0x8000, 6 sets 0x0400. Marks add up,
    // and other numbers are ignored.
    if (mark && *mark >= 1 && *mark <= kVariantMarkCount)
        node.variantMarks = static_cast<WORD>(node.variantMarks | (1u << (16 - *mark)));
}

void ApplyEffect(PatternStage& stage, PatternMatcher& matcher, ParseNode& node, const PatternOp& op)
{
    const std::string_view first = PatternFirstText(op);
    // Codes without a case change nothing here. Code 21 is one of them: its work is done when
    // NewNode hands out the copy.
    switch (PatternOpCode(op)) {
    case 1:
        Relabel(stage, matcher, node, first);
        break;
    case 2:
        OverwriteFeatureString(node, op);
        break;
    case 11:
        SetJapaneseCategory(stage, node, first);
        break;
    case 12:
        if (node.japaneseText)
            Inflect(stage, node, op);
        break;
    case 13:
        // The parallel mark is written only while the stage's generation switch is on; any other
        // text is written regardless.
        if (first != kParallelMark || stage.generationSwitch != 0)
            SetText(stage, node, std::string(first));
        break;
    case 19:
        if (node.japaneseText)
            ReplacePrefix(stage, node, op);
        break;
    case 27:
        if (node.japaneseText)
            SetText(stage, node, WildcardRewrite(first, PatternSecondText(op), *node.japaneseText));
        break;
    case 14: case 15: case 17: case 18: case 24: case 25: case 26: case 28: case 53:
        SetVariantMark(node, first);
        break;
    default:
        break;
    }
}

// The node an insertion puts next to the target: the numbered copy for code 21 (taken
// out of its slot), else a blank node; null when the slot is empty.
ParseNode* NewNode(PatternMatcher& matcher, const PatternOp& op)
{
    if (PatternOpCode(op) != 21)
        return new ParseNode;
    const auto slot = NumberOf(PatternFirstText(op));
    if (!slot || *slot < 1 || *slot > PatternMatcher::kCopySlots)
        return nullptr;
    // Emptying the slot passes the copy to the caller, so the same copy cannot be linked into the
    // tree twice. A second request finds null and the insertion is dropped.
    return std::exchange(matcher.copies[static_cast<std::size_t>(*slot - 1)], nullptr);
}

// Links a new node after the target or in its place; false when there is no node to link.
bool Insert(PatternStage& stage, PatternMatcher& matcher, ParseNode*& target, const PatternOp& op)
{
    ParseNode* node = NewNode(matcher, op);
    if (!node)
        return false;
    ++stage.linkChanges;
    if (op.flags & kPatternInsertAfter) {
        // The target's followers are hung on the new node before the target is pointed at it; in
        // the other order they would be lost.
        node->SetNext(target->DetachNext());
        target->SetNext(node);
    } else {
        target->InsertBefore(node);
        // A node put in front of the root becomes the new root, or the stage would start past it.
        if (target == stage.root)
            stage.root = node;
    }
    // From here on the target is the new node, so the operation's effect falls on it and not on
    // its neighbour.
    target = node;
    // A numbered copy may bring a whole subtree, so all of its nodes count towards the limit.
    stage.treeSize += SubtreeSize(*node);
    if (stage.treeSize > kMaxPatternTreeNodes)
        throw HitLimitException();
    return true;
}

} // namespace

void AddTriggers(PatternStage& stage, TriggerKind kind, std::string_view text)
{
    // Counts each call, whether or not it sets a bit that was still clear.
    ++stage.triggerAdditions;
    MarkWordBits(kind, text, stage.triggers);
}

std::optional<int> JapaneseCategoryCodeOf(std::string_view name)
{
    // The names are compiled in: their codes are found once, the first code of a name kept.
    static const auto codes = [] {
        std::unordered_map<std::string_view, int> byName;
        const auto names = JapaneseCategoryNames();
        for (std::size_t code = 0; code < names.size(); ++code)
            if (names[code])
                byName.emplace(names[code], static_cast<int>(code));
        return byName;
    }();
    const auto found = codes.find(name);
    if (found == codes.end())
        return std::nullopt;
    return found->second;
}

std::size_t SubtreeSize(const ParseNode& node)
{
    // Starts at 1 for the node itself; its siblings are not counted.
    std::size_t size = 1;
    for (const ParseNode* child = node.FirstChild(); child; child = child->Next())
        size += SubtreeSize(*child);
    return size;
}

ParseNode* PatternActionTarget(const PatternMatcher& matcher, ParseNode* captured, const PatternOp& op)
{
    const int k = Distance(op);
    switch ((op.flags >> kPatternSelectorShift) & kSelectorMask) {
    // Selector 0 climbs towards the root. A zero or negative distance stays on the captured node.
    case 0:
        return k > 0 ? captured->NthAncestor(k) : captured;
    case 1:
        // Moves along the siblings: 2 is the second one after the captured node, -2 the second
        // before it.
        return k > 0 ? captured->NthNext(k) : k < 0 ? captured->NthPrevious(-k) : captured;
    case 2: {
        ParseNode* node = captured;
        // Climbs until a node is the first child of its parent or has no parent, then moves by the
        // distance among that node's siblings.
        while (!node->IsFirstChild() && node->Parent())
            node = node->Parent();
        return node->NthNext(k);
    }
    case 3:
        // Counts from the first sibling with the sign turned round: a distance of -2 gives the
        // second node after the first.
        return captured->FirstSibling()->NthNext(-k);
    case 4:
        return matcher.commonAncestor;
    default:
        return nullptr;
    }
}

void RunAction(PatternStage& stage, PatternMatcher& matcher, ParseNode*& slot, const PatternOp& op)
{
    if (!slot)
        return;
    ParseNode* target = PatternActionTarget(matcher, slot, op);
    if (!target)
        return;
    // The insertion has to come before the effect, which is meant for the new node. If there is
    // nothing to insert, the operation ends and the slot keeps its node.
    if ((op.flags & (kPatternInsertAfter | kPatternInsertBefore)) && !Insert(stage, matcher, target, op))
        return;
    ApplyEffect(stage, matcher, *target, op);
    // Written last because the effect may have freed the node the slot held, when that lay below
    // the target. The target itself survives, and later operations on this slot start from it.
    slot = target;
}

} // namespace enja
