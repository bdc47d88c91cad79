/*
 * Parses a sentence bottom-up over a chart with one cell per word span. A cell takes its
 * dictionary leaves first, then what two-child rules make of each split into two shorter spans,
 * then what one-child rules make of its own entries, and is packed at the end. Combining reads the
 * packed form of the shorter cells, so these have to be finished first. While a cell is in work
 * its entries live in store_, and cell_, memo_ and scoring_ belong to that cell alone. A long
 * sentence skips all this and is cut into its longest dictionary leaves instead.
 */
#include "engine/enja/core/parse/ChartParser.h"

#include "engine/enja/core/shared/CoreExceptions.h"
#include "engine/enja/core/parse/CommaLists.h"
#include "engine/enja/core/parse/ForestEvaluator.h"
#include "engine/enja/core/parse/LongSentenceSplitter.h"
#include "engine/enja/core/parse/PercolationMemo.h"
#include "engine/enja/core/sentence/RangeSettings.h"
#include "engine/enja/tables/GrammarTables.h"

#include <algorithm>
#include <new>

namespace enja {

namespace {

// Keys from here on belong to internal phrase codes, which no one-child rule takes.
constexpr WORD kFirstPhraseKey = 30000;
// Categories from here on are phrase codes; only word categories are pinned.
constexpr WORD kFirstPinnedPhrase = 14999;
// The highest result category whose key fits 16 bits.
constexpr DWORD kHighestResult = 0x7FFF;
constexpr WORD kLiteralSetting = 0x8000;
// The bits a one-child derivation takes over from its child; a two-child one takes over the
// inherited mark alone.
constexpr BYTE kInheritedFlags = kDerivationClassOneOrFour | kDerivationInheritedMark;
// The flag bits a leaf kept by the fragment segmentation drops.
constexpr BYTE kFragmentLeafCleared =
    kDerivationInactive | kDerivationMoreFollow | 0x20 | kDerivationFitsSetting;

// Category 7 with the key bit gives 15. A category up to kHighestResult gives at most 0xFFFF,
// which is why the rules are tested against that limit before their key is made.
WORD KeyOf(DWORD category, bool keyBit) { return static_cast<WORD>(category * 2 + (keyBit ? 1 : 0)); }

// The rules of a category and key bit: the one-child rules, then the two-child ones.
struct RuleGroups {
    WORD first = 0;
    WORD oneChild = 0;
    WORD twoChild = 0;
    WORD rightKeys = 0;
};

inline RuleGroups RulesOf(const GrammarTableSet& tables, WORD key)
{
    // In line: the parse asks for a key's rules at every key record it combines or closes.
    const AnalysisRuleIndex& index = tables.RuleIndex(key / 2);
    // A category's rules lie in one block, those for key bit 0 before those for key bit 1. With
    // firstRule 100 and 3 one-child and 4 two-child rules for bit 0, the rules for bit 1 start at
    // 107.
    if (key & 1)
        return {static_cast<WORD>(index.firstRule + index.oneChildBit0 + index.twoChildBit0), index.oneChildBit1,
                index.twoChildBit1, index.rightKeys[1]};
    return {index.firstRule, index.oneChildBit0, index.twoChildBit0, index.rightKeys[0]};
}

// The right-key pairs from a list's start on, as RightKeysOnward gives them; in a table
// whose last pair ends a list, every list that starts inside it has an end, and none is
// looked for.
std::span<const RightKeyPair> PairsOnward(const GrammarTableSet& tables, bool listsEnded, std::size_t start)
{
    if (!listsEnded)
        return tables.RightKeysOnward(static_cast<int>(start));
    return start < tables.rightKeyLists.size() ? tables.rightKeyLists.subspan(start) : std::span<const RightKeyPair>();
}

// The derivations of a key-index run, or none when the run lies past the packed array.
std::span<const ChartDerivation> RunAt(const ChartCell& cell, std::size_t offset, std::size_t count)
{
    // The offset is tested first so that the subtraction cannot wrap below zero.
    if (offset > cell.packed.size() || count > cell.packed.size() - offset)
        return {};
    return cell.packed.subspan(offset, count);
}

// A key index up to its first end record. A packed cell's keys ascend and the end key is
// above every other, so that record is one of the last two: the end record itself, or a
// run whose key is the end key just before it.
std::span<const ChartKeyRecord> KeyRecords(const ChartCell& cell)
{
    const std::span<const ChartKeyRecord> index = cell.keyIndex;
    std::size_t count = index.size();
    if (count > 0 && index[count - 1].key == ChartKeyRecord::kEnd) {
        --count;
        if (count > 0 && index[count - 1].key == ChartKeyRecord::kEnd)
            --count;
    }
    return index.first(count);
}

// The vector of a category's sub-POS texts; none when all three are empty.
FeatureVector KeysVector(PackedFeatureVector& out, int category, const SourceSubPOSViews& keys)
{
    if (keys[0].empty() && keys[1].empty() && keys[2].empty())
        return {};
    return ReadFeatureStrings(out, category, keys);
}

// The leaf's vector, its texts read in place where the dictionary keeps them.
FeatureVector LeafVector(PackedFeatureVector& out, const Reading& reading)
{
    if (const std::optional<SourceSubPOSViews> kept = reading.GetSourceSubPOSViews())
        return KeysVector(out, reading.GetCategory(), *kept);
    const SourceSubPOS keys = reading.GetConstructionKeys();
    return KeysVector(out, reading.GetCategory(), {keys.Text(0), keys.Text(1), keys.Text(2)});
}

// A constraint triplet that asks nothing of a vector passes every one, present or not.
bool Unconstrained(const ConstraintTriplet& constraints)
{
    return constraints[0] == 0 && constraints[1] == 0 && constraints[2] == 0;
}

// The flag stands on a derivation that another one of the same entry follows. With it on
// derivations 0 and 1 only, 0 and 3 are firsts, while 1 and 2 belong to the entry of 0.
bool IsFirstOfEntry(std::span<const ChartDerivation> packed, std::size_t i)
{
    return i == 0 || !(packed[i - 1].flags & kDerivationMoreFollow);
}

void EmptyCell(ChartCell& cell)
{
    cell.ClearItems();
    cell.packed = {};
    cell.keyIndex = {};
}

// Returns the working store's blocks however the cell's processing ends.
class StoreRelease {
public:
    explicit StoreRelease(ChartWorkingStore& store) : store_(store) {}
    ~StoreRelease() { store_.Release(); }
    // A copy would release the store a second time when it went out of scope.
    StoreRelease(const StoreRelease&) = delete;
    StoreRelease& operator=(const StoreRelease&) = delete;

private:
    ChartWorkingStore& store_;
};

} // namespace

// One lock for the whole process, made at the first call. ProcessCell holds it for one cell at a
// time, so parsers on several threads take turns cell by cell.
std::mutex& ChartLock()
{
    static std::mutex lock;
    return lock;
}

ChartParser::ChartParser(SentenceContext& context) : context_(context), scorer_(context) {}

int ChartParser::Run()
{
    const bool fragments = context_.flags & SentenceContext::kLongSentence;
    // A limit or a lack of memory met anywhere below ends the analysis as partial, with the chart
    // left as far as it got. A ChartChunkList that is full at 0xFFFF records is one source of the
    // limit exception.
    try {
        MarkPunctuationPositions(context_);
        LongSentenceSplitter(context_).Run();
        if (fragments)
            SegmentByLongestLeaves();
        else
            ParseAllSpans();
        ForestEvaluator(context_).CollectSentenceResults();
    } catch (const HitLimitException&) {
        return kPartial;
    } catch (const std::bad_alloc&) {
        return kPartial;
    }
    // A sentence counts as analysed when its results pack at least one derivation.
    if (context_.resultTotal < 0.5f)
        return kNoAnalysis;
    // The condition is the whole "or": either a fragmented context or the long-sentence path makes
    // the result partial.
    return context_.fragmented || fragments ? kPartial : kAnalysed;
}

// A span is named by its last word and its length less one, so {0, 4} is word 4 alone. Islands are
// parsed as spans of their own, short ones first, and the whole sentence comes last. With 4 words
// the loop looks for islands of length 0 to 2, and then {3, 3} is parsed.
void ChartParser::ParseAllSpans()
{
    context_.candidateCount = 0;
    store_.ResetCandidates();
    const std::size_t n = context_.chart.WordCount();
    if (n == 0)
        return;
    for (std::size_t length = 0; length + 1 < n; ++length)
        for (std::size_t last = length; last < n; ++last)
            if (context_.chart.Cell(last - length, last).wordFlags & kIsland)
                ProcessSpan({length, last});
    ProcessSpan({n - 1, n - 1});
}

void ChartParser::ProcessSpan(Span span)
{
    const auto cellOf = [&](std::size_t length, std::size_t last) -> ChartCell& {
        return context_.chart.Cell(last - length, last);
    };
    // Rising length makes sure that both halves of any split are done before the cell that joins
    // them. For the span {2, 5} the cells end at words 3, 4, 5, then 4, 5, then 5.
    for (std::size_t length = 0; length <= span.length; ++length)
        for (std::size_t last = span.last - span.length + length; last <= span.last; ++last) {
            const BYTE flags = cellOf(length, last).wordFlags;
            // An island inside a larger span was already parsed on its own and is left as it is;
            // only as the span asked for is it worked on.
            const bool whole = length == span.length && last == span.last;
            if ((flags & kClosed) || ((flags & kIsland) && !whole))
                continue;
            ProcessCell({length, last});
        }
    // The inner cells are closed, but the span's own cell stays open. Later spans can therefore
    // use the span as one unit, while a span that crosses its edge finds the inner cells shut to
    // combination.
    for (std::size_t length = 0; length < span.length; ++length)
        for (std::size_t last = span.last - span.length + length; last <= span.last; ++last)
            cellOf(length, last).wordFlags |= kClosed;
}

void ChartParser::ProcessCell(Span span)
{
    // Held to the end of the cell. The release object below is declared later and so destroyed
    // earlier, which gives the blocks back while the lock is still held.
    const std::lock_guard<std::mutex> lock(ChartLock());
    ReadingChart& chart = context_.chart;
    ChartCell& cell = chart.Cell(span.last - span.length, span.last);
    cell_ = &cell;
    const StoreRelease release(store_);
    scoring_ = context_.pruningWidth > 0;
    memo_ = &ThreadPercolationMemo();
    store_.Begin(cell, context_.pruningWidth);
    // The store scores only while two-child rules fill a cell without a setting code; leaves and
    // one-child results go in with its scoring off.
    store_.SetScoring(false);
    AddLeafEntries(cell, span);

    store_.SetScoring(cell.settingCode == 0);
    // The split is the length of the right part. For the span {3, 5}, split 0 joins words 2-4 with
    // word 5, and split 2 joins word 2 with words 3-5. A one-word span has no split and holds only
    // leaves and what one-child rules make of them.
    for (std::size_t split = 0; split < span.length; ++split) {
        const std::size_t leftLength = span.length - split - 1;
        const std::size_t leftLast = span.last - split - 1;
        const ChartCell& left = chart.Cell(leftLast - leftLength, leftLast);
        const ChartCell& right = chart.Cell(span.last - split, span.last);
        if (!(left.wordFlags & kClosed) && !(right.wordFlags & kClosed))
            CombineCells(left, right, span, split);
    }
    store_.SetScoring(false);
    // Comes before the closure, which passes over inactive entries in such a cell. A cell with a
    // setting code is not pruned here; EnforceForcedKind activates its entries by kind.
    if (cell.settingCode == 0)
        store_.ActivateBest(context_.pruningFactor);

    UnaryClosure();
    // True means that the store was emptied and filled with new leaves, so the first closure is
    // lost and has to be done again.
    if (cell.settingCode != 0 && EnforceForcedKind(span))
        UnaryClosure();

    // Has to happen before this function returns, since the working store is released then. The
    // suppression below works on the packed derivations and so needs this step done.
    store_.PackCell(context_.arena);
    if (context_.flags & SentenceContext::kBestOnly)
        SuppressPinnedAlternatives(cell);
    context_.candidateCount = static_cast<std::uint32_t>(store_.Candidates());
}

float ChartParser::LeafScore(const Reading& reading, Span span) const
{
    return scorer_.LeafScore({static_cast<WORD>(span.length), static_cast<WORD>(span.last), reading});
}

void ChartParser::AddLeafEntries(ChartCell& cell, Span span)
{
    std::vector<ChartItem>& leaves = leaves_;
    // A copy, because the cell's own items are cleared below. The member vector keeps its capacity
    // from cell to cell.
    leaves.assign(cell.Items().begin(), cell.Items().end());
    for (ChartItem& leaf : leaves) {
        const Reading& reading = context_.chart.ReadingOf(leaf);
        leaf.category = reading.GetCategory();
        if (scoring_)
            leaf.score = LeafScore(reading, span);
    }
    for (const ChartItem& leaf : leaves)
        AddLeaf(leaf.index, leaf);
    // From here on the leaves live in the store and later in the packed cell, so the items and
    // their room are given up.
    cell.ClearItems();
    cell.ShrinkToFit();
}

// The reading's index comes apart from the leaf because EnforceForcedKind passes leaves whose
// reading has only just been added to the chart. Dedicated to the head as its index, it leads back
// to that reading.
void ChartParser::AddLeaf(SHORT readingIndex, const ChartItem& leaf)
{
    ChartDerivation head = leaf;
    head.kind = ChartItem::kLeafKind;
    head.index = readingIndex;
    PackedFeatureVector out;
    const FeatureVector vector = LeafVector(out, context_.chart.Readings().at(static_cast<std::size_t>(readingIndex)));
    store_.InsertDerivation(KeyOf(head.category, head.flags & ChartItem::kMarkBit), head, vector, false);
}

void ChartParser::CombineCells(const ChartCell& left, const ChartCell& right, Span span, std::size_t split)
{
    const std::span<const ChartKeyRecord> rightRecords = KeyRecords(right);
    if (rightRecords.empty())
        return;
    // A packed cell's keys ascend, so a pair whose key is past the right cell's last one,
    // and the end pair above every key, finds nothing there or after it; and a pair up to
    // the last key finds its key's record, or the next one, before the records run out.
    const WORD lastRightKey = rightRecords.back().key;
    const GrammarTableSet& tables = GrammarTables();
    // Worked out once per pair of cells; it spares PairsOnward the search for a list's end at each
    // left key.
    const bool listsEnded = !tables.rightKeyLists.empty() && tables.rightKeyLists.back().key == kEndOfRightKeys;
    std::size_t leftOffset = 0;
    for (const ChartKeyRecord& leftRecord : KeyRecords(left)) {
        const std::size_t leftStart = leftOffset;
        // Advanced before any "continue": a skipped record's derivations still take up room in the
        // packed array, and the later runs would otherwise be read from the wrong place.
        leftOffset += leftRecord.count;
        if (!(leftRecord.flags & ChartKeyRecord::kActive))
            continue;
        const RuleGroups rules = RulesOf(tables, leftRecord.key);
        if (rules.twoChild == 0)
            continue;
        const std::span<const RightKeyPair> pairs = PairsOnward(tables, listsEnded, rules.rightKeys);
        const std::size_t firstRule = static_cast<std::size_t>(rules.first) + rules.oneChild;
        // Counts the rules that the pairs so far stand for. Each pair covers the next pair.count
        // two-child rules: with pairs (40, 2) and (52, 3), right key 40 takes the first two rules
        // and key 52 the three after them.
        std::size_t listed = 0;
        std::size_t r = 0;
        std::size_t rightOffset = 0;
        for (const RightKeyPair& pair : pairs) {
            // The second test ends the walk where this key's rules are used up, before the pairs
            // that follow in the table are taken for its own.
            if (pair.key > lastRightKey || listed + pair.count > rules.twoChild)
                break;
            // The position only moves forward, which relies on the pairs of one list having
            // ascending keys.
            while (rightRecords[r].key < pair.key)
                rightOffset += rightRecords[r++].count;
            if (rightRecords[r].key == pair.key && (rightRecords[r].flags & ChartKeyRecord::kActive))
                ApplyTwoChildRules({firstRule + listed, pair.count, leftRecord, rightRecords[r], leftStart, rightOffset},
                                   left, right, span, split);
            // Counted even when the right cell lacks the key or has it inactive, so that the next
            // pair still meets its own rules.
            listed += pair.count;
        }
    }
}

void ChartParser::ApplyTwoChildRules(const RuleRun& run, const ChartCell& leftCell, const ChartCell& rightCell,
                                     Span span, std::size_t split)
{
    // The children are the run's active derivations: the first of each entry.
    const std::span<const ChartDerivation> left = RunAt(leftCell, run.leftOffset, run.left.count);
    const std::span<const ChartDerivation> right = RunAt(rightCell, run.rightOffset, run.right.count);
    // The first word of the span; a rule with a higher lowestStartWord is not applied here.
    const std::size_t startWord = span.last - span.length;
    PercolationMemo& memo = *memo_;
    const GrammarTableSet& tables = GrammarTables();
    for (std::size_t number = run.first; number < run.first + run.count; ++number) {
        const AnalysisRuleRecord* rule = tables.AnalysisRuleAt(static_cast<int>(number));
        if (rule == nullptr || rule->result > kHighestResult || rule->lowestStartWord > startWord ||
            ((rule->flags & kRuleCapsOnly) && !(cell_->wordFlags & ChartCell::kCapitalRun)))
            continue;
        // A child's vector is looked up only for a test of it or for the percolation.
        const bool leftTested = !Unconstrained(rule->firstConstraints);
        const bool rightTested = !Unconstrained(rule->secondConstraints);
        const bool percolated = rule->programLength != 0;
        // One look at the union vector of each run can drop the rule for all its pairs at once.
        // Passing it proves nothing about a single child, so each child is still checked below.
        if ((leftTested && !QuickCheckFeatureVector(rule->firstConstraints, leftCell.vectors.At(run.left.unionVector))) ||
            (rightTested &&
             !QuickCheckFeatureVector(rule->secondConstraints, rightCell.vectors.At(run.right.unionVector))))
            continue;
        // Depends on the rule alone, so it is fetched once for all pairs of children.
        const float base = scoring_ ? scorer_.RuleBaseScore(static_cast<WORD>(rule->result), static_cast<int>(number))
                                    : 0;
        for (std::size_t a = 0; a < left.size(); ++a) {
            const ChartDerivation& leftChild = left[a];
            if (leftChild.flags & kDerivationInactive)
                continue;
            const FeatureVector leftVector =
                leftTested || percolated ? leftCell.vectors.At(leftChild.vectorOffset) : FeatureVector();
            if (leftTested && !CheckFeatureVector(rule->firstConstraints, leftVector))
                continue;
            for (std::size_t b = 0; b < right.size(); ++b) {
                const ChartDerivation& rightChild = right[b];
                if (rightChild.flags & kDerivationInactive)
                    continue;
                const FeatureVector rightVector =
                    rightTested || percolated ? rightCell.vectors.At(rightChild.vectorOffset) : FeatureVector();
                if (rightTested && !CheckFeatureVector(rule->secondConstraints, rightVector))
                    continue;
                // Percolation can refuse a pair that passed both constraint tests; no derivation
                // is made then.
                const std::optional<FeatureVector> vector =
                    memo.Make(*rule, static_cast<WORD>(number), leftVector, rightVector);
                if (!vector)
                    continue;
                ChartDerivation made;
                made.category = static_cast<WORD>(rule->result);
                made.flags = static_cast<BYTE>(((rule->flags & kRuleKeyBit) ? kDerivationKeyBit : 0) |
                                               ((leftChild.flags | rightChild.flags) & kDerivationInheritedMark));
                // These fields lead back to the children: the split, the positions of the left and
                // right child in their cells' packed arrays, and the rule. With a left run at
                // offset 10, its third derivation gives index 12. The kind is also where kLeafKind
                // and kOneChildSplit are told apart from a split, so a split must not reach those
                // values.
                made.kind = static_cast<BYTE>(split);
                made.index = static_cast<SHORT>(run.leftOffset + a);
                made.first = static_cast<WORD>(run.rightOffset + b);
                made.second = static_cast<WORD>(number);
                // Each child's score already holds what lies below it, so the sum covers the whole
                // tree.
                made.score = scoring_ ? base + leftChild.score + rightChild.score : 0;
                store_.InsertDerivation(KeyOf(rule->result, rule->flags & kRuleKeyBit), made, *vector, false);
            }
        }
    }
}

void ChartParser::UnaryClosure()
{
    std::vector<ChartKeyGroup>& groups = store_.Groups();
    if (groups.empty())
        return;
    store_.SetClosureRunning(true);
    // Starts with the outer cursor alone, which also drops any frames that an exception left
    // behind.
    closure_.assign(1, ChartPosition{0, 0});
    // The cursor lives in closure_ and the bounds are read anew each round, because applying a
    // rule can add groups and entries, and FollowInsertion then moves the cursor along.
    for (; closure_[0].group < groups.size(); ++closure_[0].group) {
        // The entries of a key that no one-child rule takes have nothing to close.
        const WORD key = groups[closure_[0].group].key;
        if (key >= kFirstPhraseKey || RulesOf(GrammarTables(), key).oneChild == 0)
            continue;
        for (closure_[0].entry = 0; closure_[0].entry < groups[closure_[0].group].entries.Count(); ++closure_[0].entry)
            CloseEntry(0);
    }
    closure_.clear();
    store_.SetClosureRunning(false);
}

void ChartParser::CloseEntry(std::size_t frame)
{
    const WORD key = store_.Groups()[closure_[frame].group].key;
    if (key >= kFirstPhraseKey)
        return;
    const GrammarTableSet& tables = GrammarTables();
    const RuleGroups rules = RulesOf(tables, key);
    for (std::size_t number = rules.first; number < static_cast<std::size_t>(rules.first) + rules.oneChild; ++number) {
        // Read again for each rule: the insertion made by the rule before may have moved the entry
        // or changed its flags.
        const ChartPosition at = closure_[frame];
        const ChartEntry& entry = store_.Groups()[at.group].entries.At(at.entry);
        // With a setting code inactive entries are closed too, since EnforceForcedKind may still
        // activate a kind that can be reached only through them.
        if (cell_->settingCode == 0 && (entry.flags & ChartEntry::kInactive))
            return;
        if (const AnalysisRuleRecord* rule = tables.AnalysisRuleAt(static_cast<int>(number)))
            ApplyOneChildRule(*rule, static_cast<WORD>(number), frame);
    }
}

void ChartParser::ApplyOneChildRule(const AnalysisRuleRecord& rule, WORD ruleNumber, std::size_t frame)
{
    if (rule.result > kHighestResult || ((rule.flags & kRuleCapsOnly) && !(cell_->wordFlags & ChartCell::kCapitalRun)))
        return;
    const ChartPosition at = closure_[frame];
    const ChartKeyGroup& group = store_.Groups()[at.group];
    const ChartEntry& entry = group.entries.At(at.entry);
    // The child's vector is looked up only for a test of it or for the percolation.
    const bool tested = !Unconstrained(rule.firstConstraints);
    const bool percolated = rule.programLength != 0;
    const FeatureVector vector = tested || percolated ? cell_->vectors.At(entry.head.vectorOffset) : FeatureVector();
    if (tested && !CheckFeatureVector(rule.firstConstraints, vector))
        return;
    // Clears the note of the previous insertion, so that FollowInsertion sees only what the one
    // below does.
    store_.ClearNoted();
    const std::optional<FeatureVector> madeVector = memo_->Make(rule, ruleNumber, vector, {});
    if (!madeVector)
        return;
    ChartDerivation made;
    made.category = static_cast<WORD>(rule.result);
    made.flags = static_cast<BYTE>(((rule.flags & kRuleKeyBit) ? kDerivationKeyBit : 0) |
                                   (entry.head.flags & kInheritedFlags));
    made.kind = kOneChildSplit;
    // Names the child by key and serial, not by position, as positions in the store still shift
    // while the closure runs. SuppressBuiltOn, which works on the packed cell, reads the index as
    // a packed position.
    made.index = static_cast<SHORT>(group.key);
    made.first = entry.serial;
    made.second = ruleNumber;
    made.score = scoring_ ? scorer_.RuleBaseScore(made.category, ruleNumber) + entry.head.score : 0;
    // Everything needed from the entry is read before the insertion, which may shift the records
    // that the reference points into.
    const bool closure = cell_->settingCode != 0 && !(entry.flags & ChartEntry::kInactive);
    store_.InsertDerivation(KeyOf(rule.result, rule.flags & kRuleKeyBit), made, *madeVector, closure);
    FollowInsertion();
}

void ChartParser::FollowInsertion()
{
    const ChartPosition noted = store_.Noted();
    if (noted.group == ChartPosition::kNone)
        return;
    // Keeps all open cursors on the entries they stood on. If a new group lands at position 2
    // while a cursor is at group 3, its entry is now in group 4. A new group shifts no entries
    // within the others, hence the "else".
    for (ChartPosition& cursor : closure_) {
        if (store_.AddedGroup() && cursor.group >= noted.group)
            ++cursor.group;
        else if (store_.AddedEntry() && cursor.group == noted.group && cursor.entry >= noted.entry)
            ++cursor.entry;
    }
    // An entry ahead of the outer cursor will be reached by the loop in UnaryClosure. One behind
    // it has been passed already, so it is closed at once, in a frame of its own.
    const ChartPosition outer = closure_[0];
    const bool before = noted.group < outer.group || (noted.group == outer.group && noted.entry < outer.entry);
    const bool open = std::any_of(closure_.begin(), closure_.end(), [&](const ChartPosition& p) {
        return p.group == noted.group && p.entry == noted.entry;
    });
    // An entry whose rules are being applied is not gone back to: rules that build it
    // from itself again would otherwise never end.
    if (!before || open)
        return;
    closure_.push_back(noted);
    // The frame is passed by number because closure_ may move its elements when deeper calls add
    // to it.
    CloseEntry(closure_.size() - 1);
    closure_.pop_back();
}

// Returns true only when it has refilled the store, which asks the caller for a new closure. If
// some category in the cell already fits the setting, the entries of all fitting groups are
// activated and the store is kept.
bool ChartParser::EnforceForcedKind(Span span)
{
    ChartCell& cell = *cell_;
    if (cell.settingCode & kLiteralSetting)
        cell.readingFlags |= kHeldToSetting;
    bool matched = false;
    for (ChartKeyGroup& group : store_.Groups())
        if (RangeKindAccepts(cell.settingCode, group.key / 2)) {
            matched = true;
            group.entries.ForEach([this](ChartEntry& entry) { store_.ActivateEntry(entry); });
        }
    if (matched)
        return false;
    // Nothing in the cell fits, so all its entries are dropped and the setting's own readings
    // become the leaves. Without such readings the cell ends up empty.
    cell.readingFlags |= kHeldToSetting;
    store_.Release();
    store_.Begin(cell, context_.pruningWidth);
    store_.SetScoring(false);
    for (const Reading& reading : cell.settingReadings) {
        ChartItem leaf;
        leaf.kind = ChartItem::kLeafKind;
        leaf.category = reading.GetCategory();
        leaf.score = scoring_ ? LeafScore(reading, span) : 0;
        AddLeaf(context_.chart.AddReading(reading), leaf);
    }
    return true;
}

// A derivation with the class flag pushes out those of its category in the cell that lack the
// flag. Alternatives with the inherited mark are spared unless the pinned derivation has that mark
// too.
void ChartParser::SuppressPinnedAlternatives(ChartCell& cell)
{
    const std::span<ChartDerivation> packed = cell.packed;
    for (std::size_t d = 0; d < packed.size(); ++d) {
        if (!(packed[d].flags & kDerivationClassOneOrFour) || packed[d].category >= kFirstPinnedPhrase)
            continue;
        const bool pinnedMarked = packed[d].flags & kDerivationInheritedMark;
        for (std::size_t p = 0; p < packed.size(); ++p) {
            ChartDerivation& other = packed[p];
            if (p == d || other.category != packed[d].category ||
                (other.flags & (kDerivationClassOneOrFour | kDerivationInactive)) ||
                ((other.flags & kDerivationInheritedMark) && !pinnedMarked))
                continue;
            other.flags |= kDerivationInactive;
            // What one-child rules built on the alternative has to go with it, or it would still
            // be offered through them.
            SuppressBuiltOn(packed, p, pinnedMarked);
        }
    }
}

void ChartParser::SuppressBuiltOn(std::span<ChartDerivation> packed, std::size_t from, bool pinnedMarked)
{
    for (std::size_t u = 0; u < packed.size(); ++u) {
        const ChartDerivation& built = packed[u];
        // The cast undoes the signed storage: position 40000 is kept as -25536 and reads back as
        // 40000. Two-child derivations are not followed, since their children lie in other cells.
        if (built.kind != kOneChildSplit || static_cast<WORD>(built.index) != from ||
            (built.flags & kDerivationClassOneOrFour) || ((built.flags & kDerivationInheritedMark) && !pinnedMarked))
            continue;
        // Goes back to the entry's first derivation, whose inactive flag is the one that counts
        // for the entry when cells are combined.
        std::size_t first = u;
        while (!IsFirstOfEntry(packed, first))
            --first;
        // Also what ends the recursion: each deeper call has switched off one more entry, so even
        // derivations that lead back to each other come to a stop.
        if (packed[first].flags & kDerivationInactive)
            continue;
        packed[first].flags |= kDerivationInactive;
        SuppressBuiltOn(packed, first, pinnedMarked);
    }
}

// Walks the sentence from left to right and keeps one leaf at the first word not yet covered, the
// longest there is; all other cells are emptied. If a leaf over words 0-2 is kept, no span
// starting at word 1 or 2 is chosen and the next choice falls at word 3.
void ChartParser::SegmentByLongestLeaves()
{
    context_.flags |= SentenceContext::kFragmentsSegmented;
    const std::size_t n = context_.chart.WordCount();
    std::size_t covered = 0;
    for (std::size_t first = 0; first < n; ++first) {
        bool chosen = false;
        // Runs from the last word down to first, so longer spans are tried before shorter ones;
        // the test comes before the decrement, which keeps the count from wrapping at 0.
        for (std::size_t last = n; last-- > first;) {
            ChartCell& cell = context_.chart.Cell(first, last);
            if (first == covered && !chosen) {
                const std::size_t leaf = BestLeaf(cell, {last - first, last});
                if (leaf != kNoLeaf) {
                    KeepOnlyLeaf(cell, leaf, {last - first, last});
                    covered = last + 1;
                    chosen = true;
                    continue;
                }
            }
            EmptyCell(cell);
        }
        // No leaf starts at this word, so it is passed over and the next word gets its chance.
        if (first == covered && !chosen)
            covered = first + 1;
    }
}

std::size_t ChartParser::BestLeaf(const ChartCell& cell, Span span) const
{
    std::size_t best = kNoLeaf;
    float bestScore = 0;
    for (std::size_t i = 0; i < cell.Count(); ++i) {
        const ChartItem& item = cell.Items()[i];
        if (item.kind != ChartItem::kLeafKind)
            continue;
        const float score = LeafScore(context_.chart.ReadingOf(item), span);
        // The test for kNoLeaf lets a first leaf with a negative score win over the starting 0;
        // among equal scores the earlier leaf stays.
        if (best == kNoLeaf || score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

void ChartParser::KeepOnlyLeaf(ChartCell& cell, std::size_t leaf, Span span)
{
    // A copy, as the cell's items are cleared below.
    ChartDerivation kept = cell.Items()[leaf];
    const Reading& reading = context_.chart.ReadingOf(kept);
    kept.category = reading.GetCategory();
    kept.vectorOffset = 0;
    kept.flags &= static_cast<BYTE>(~kFragmentLeafCleared);
    kept.score = LeafScore(reading, span);
    auto* packed = static_cast<ChartDerivation*>(context_.arena.Allocate(sizeof(ChartDerivation)));
    *packed = kept;
    // Builds by hand the packed form that KeyRecords and RunAt read: one active key record with a
    // count of 1, then the end record. Both arrays come from the arena because the cell keeps only
    // views of them.
    auto* index = static_cast<ChartKeyRecord*>(context_.arena.Allocate(2 * sizeof(ChartKeyRecord)));
    index[0] = {KeyOf(kept.category, kept.flags & ChartItem::kMarkBit), 1, 0, ChartKeyRecord::kActive, 0};
    index[1] = {ChartKeyRecord::kEnd, 0, 0, 0, 0};
    cell.ClearItems();
    cell.packed = {packed, 1};
    cell.keyIndex = {index, 2};
}

} // namespace enja
