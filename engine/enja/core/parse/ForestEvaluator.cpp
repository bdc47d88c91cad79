#include "engine/enja/core/parse/ForestEvaluator.h"

#include "engine/enja/core/parse/ChartWorkingStore.h"
#include "engine/enja/core/parse/CommaLists.h"
#include "engine/enja/core/parse/FragmentSegmentation.h"
#include "engine/enja/core/prepare/LeafSkipTest.h"
#include "engine/enja/tables/GrammarTables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace enja {

namespace {

constexpr WORD kSentence = 42;
constexpr DWORD kChainTop = 20;
constexpr DWORD kChainLink = 15000;
constexpr DWORD kGroup = 19;
constexpr DWORD kRawWords = 38;
constexpr WORD kFirstPhraseLevel = 14999;
constexpr WORD kNoRuleWord = 0xFFFF;
constexpr std::size_t kFallbackOption = 3;
constexpr std::size_t kWideBeam = 24;

// The same codes up to the first zero, which ends both lists at the same place.
bool SameCodes(const FeatureSet& a, const FeatureSet& b)
{
    for (std::size_t i = 0; i < a.codes.size(); ++i) {
        if (a.codes[i] != b.codes[i])
            return false;
        if (a.codes[i] == 0)
            return true;
    }
    return true;
}

// Names of a fixed size are compared as blocks of bytes, which the compiler does in line.
template <std::size_t N>
bool SameName(const std::array<char, N>& a, const std::array<char, N>& b)
{
    return std::memcmp(a.data(), b.data(), N) == 0;
}

// Records alike byte for byte are the same set; others are compared by what counts.
bool SameSet(const FeatureSet& a, const FeatureSet& b)
{
    return std::memcmp(&a, &b, sizeof(FeatureSet)) == 0 ||
           (a.SlotFlags() == b.SlotFlags() && SameCodes(a, b) && SameName(a.firstName, b.firstName) &&
            SameName(a.secondName, b.secondName));
}

template <class Handle>
bool SameHandle(const std::optional<Handle>& a, const std::optional<Handle>& b)
{
    return a.has_value() == b.has_value() && (!a || a->IsSame(*b));
}

// The function categories under the installed grammar tables as one bit a category code,
// so that each item's candidate does not search the table: the listed codes the table
// itself takes for function categories.
std::unique_ptr<std::vector<bool>> MarkFunctionCategories()
{
    auto marks = std::make_unique<std::vector<bool>>(std::size_t{1} << 16);
    for (const WORD code : GrammarTables().functionCategories)
        if (GrammarTables().IsFunctionCategory(code))
            (*marks)[code] = true;
    return marks;
}

bool IsFunctionCategory(DWORD category)
{
    const std::vector<bool>& marks = KeptForInstalledTables<std::vector<bool>>(MarkFunctionCategories);
    return category < marks.size() && marks[category];
}

// Whether the selection program reads the same of two children: their sets and their vector.
bool SameSelectionInput(const CandidateNode& a, const CandidateNode& b)
{
    return a.vectorOffset == b.vectorOffset && a.lastWord == b.lastWord && a.spanLength == b.spanLength &&
           std::memcmp(a.sets.data(), b.sets.data(), sizeof(FeatureSets)) == 0;
}

// Where each of a list's first runs of children that give the selection program the same
// input starts, as many as starts has room for less one, and where the last of them ends;
// answers how many it found.
std::size_t FirstRuns(const ForestEvaluator::NodeList& nodes, std::span<std::size_t> starts)
{
    std::size_t count = 0;
    std::size_t end = 0;
    for (; end < nodes.size() && count + 1 < starts.size(); ++count) {
        starts[count] = end;
        do
            ++end;
        while (end < nodes.size() && SameSelectionInput(*nodes[end - 1], *nodes[end]));
    }
    starts[count] = end;
    return count;
}

float HeadScore(const CandidateNode* node) { return node != nullptr && node->scores ? node->scores->score : 0; }

int RankOf(const CandidateNode* node) { return node != nullptr ? node->dictionaryRank : 0; }

} // namespace

ForestEvaluator::ForestEvaluator(SentenceContext& context) : context_(context), scorer_(context)
{
    std::unique_ptr<Storage>& kept = KeptStorage();
    storage_ = kept ? std::move(kept) : std::make_unique<Storage>();
}

ForestEvaluator::~ForestEvaluator()
{
    Storage& storage = *storage_;
    if (storage.memos.size() > kKeptCells)
        return;
    for (const std::size_t cell : storage.reached) {
        for (Memo& memo : storage.memos[cell]) {
            memo.inProgress = false;
            memo.evaluated = false;
            memo.nodes.clear();
        }
        storage.made[cell] = 0;
    }
    storage.reached.clear();
    storage.leafTranslations.clear();
    storage.ranks.Clear();
    KeptStorage() = std::move(storage_);
}

std::unique_ptr<ForestEvaluator::Storage>& ForestEvaluator::KeptStorage()
{
    thread_local std::unique_ptr<Storage> kept;
    return kept;
}

std::size_t ForestEvaluator::SignatureBucket(const CandidateFields& candidate)
{
    auto sum = static_cast<std::int64_t>(candidate.balanceLevel * 3.0 + candidate.flags * 2.0 +
                                         static_cast<double>(candidate.balanceValue) * 5.0);
    sum += candidate.balanceCount * 7;
    // The elements are weighted 1 to 9 in turn.
    int weight = 0;
    const auto add = [&](std::int64_t element) {
        weight = weight == 9 ? 1 : weight + 1;
        sum += element * weight;
    };
    for (const FeatureSet& set : candidate.sets) {
        // The codes up to the first zero, as many as CodeCount gives.
        for (const SHORT code : set.codes) {
            if (code == 0)
                break;
            add(code);
        }
        // Each name's letters up to its NUL, the second only after a first.
        for (const char c : set.firstName) {
            if (c == 0)
                break;
            add(static_cast<signed char>(c));
        }
        if (set.firstName[0] != 0)
            for (const char c : set.secondName) {
                if (c == 0)
                    break;
                add(static_cast<signed char>(c));
            }
    }
    return static_cast<std::uint32_t>(sum) % kBuckets;
}

bool ForestEvaluator::SameCandidate(const CandidateFields& a, const CandidateFields& b)
{
    // The plain fields first: they tell most candidates apart at once.
    // Most candidates compared are the same node, whose sets are alike byte for byte: one
    // comparison of all four records settles them, and only others go set by set.
    return a.flags == b.flags && a.balanceLevel == b.balanceLevel && a.balanceCount == b.balanceCount &&
           a.balanceValue == b.balanceValue && SameHandle(a.translation, b.translation) &&
           SameHandle(a.reading, b.reading) &&
           (std::memcmp(a.sets.data(), b.sets.data(), sizeof(FeatureSets)) == 0 ||
            std::equal(a.sets.begin(), a.sets.end(), b.sets.begin(), SameSet));
}

const ForestEvaluator::NodeList& ForestEvaluator::Evaluate(std::size_t length, std::size_t last, std::size_t index)
{
    static const NodeList kNone;
    const std::span<const ChartDerivation> packed = context_.chart.Cell(last - length, last).packed;
    // An index past the cell's items has nothing to evaluate.
    if (index >= packed.size())
        return kNone;
    Memo& memo = MemoOf(ReadingChart::CellIndex(last - length, last), index, packed.size());
    if (memo.evaluated)
        return memo.nodes;
    if (memo.inProgress)
        return kNone;
    memo.inProgress = true;
    Table table = TakeTable();
    for (std::size_t i = index; i < packed.size(); ++i) {
        const ChartDerivation& item = packed[i];
        if (item.kind == ChartItem::kLeafKind)
            EvaluateLeaf(item, length, last, table);
        else if (item.kind == kOneChildSplit)
            EvaluateOneChild(item, length, last, table);
        else
            EvaluateTwoChildren(item, length, last, table);
        if (!(item.flags & kDerivationMoreFollow))
            break;
    }
    memo.nodes.reserve(table.size());
    for (const TableEntry& entry : table)
        memo.nodes.push_back(entry.node);
    GiveBack(std::move(table));
    Prune(memo.nodes, length);
    memo.evaluated = true;
    memo.inProgress = false;
    return memo.nodes;
}

ForestEvaluator::Memo& ForestEvaluator::MemoOf(std::size_t cellIndex, std::size_t index, std::size_t itemCount)
{
    Storage& storage = *storage_;
    if (cellIndex >= storage.memos.size()) {
        storage.memos.resize(std::max(cellIndex + 1, context_.chart.CellCount()));
        storage.made.resize(storage.memos.size());
    }
    std::vector<Memo>& cell = storage.memos[cellIndex];
    if (!storage.made[cellIndex]) {
        cell.resize(itemCount);
        storage.made[cellIndex] = 1;
        storage.reached.push_back(cellIndex);
    }
    return cell[index];
}

CandidateFields ForestEvaluator::FillCandidate(const ChartDerivation& item, std::size_t length, std::size_t last,
                                               bool commaList) const
{
    const ChartCell& cell = context_.chart.Cell(last - length, last);
    CandidateFields candidate;
    candidate.category = item.category;
    candidate.vectorOffset = item.vectorOffset;
    candidate.spanLength = static_cast<WORD>(length);
    candidate.lastWord = static_cast<WORD>(last);
    WORD flags = (item.flags & kDerivationKeyBit) ? CandidateFields::kMarkBit : 0;
    if (item.category >= kFirstPhraseCode)
        flags |= CandidateFields::kPhrase;
    else if (!IsFunctionCategory(item.category))
        flags |= CandidateFields::kContent;
    if (cell.wordFlags & ChartCell::kCapitalRun)
        flags |= CandidateFields::kCapitalRun;
    if (commaList)
        flags |= CandidateFields::kCommaList;
    if (item.category < kFirstPhraseCode && (cell.readingFlags & ChartCell::kCrossesHyphenRun))
        flags |= CandidateFields::kCrossesHyphenRun;
    candidate.flags = flags;
    return candidate;
}

void ForestEvaluator::EvaluateLeaf(const ChartDerivation& item, std::size_t length, std::size_t last, Table& table)
{
    const Reading& reading = context_.chart.ReadingOf(item);
    CandidateFields candidate = FillCandidate(item, length, last, false);
    candidate.flags |= CandidateFields::kDictionaryLeaf;
    candidate.reading = reading;
    std::vector<Paraphrase_EX>& translations = storage_->leafTranslations;
    translations.clear();
    for (auto it = reading.GetParaphrases(); !it.AtEnd(); it.Advance())
        translations.push_back(it.Current());
    // What the reading decides of the score is worked out once for all its translations.
    const LeafReadingScore readingScore = scorer_.ScoreLeafReading(candidate);
    LeafBucket bucket;
    if (DistinctInRisingOrder(translations))
        bucket.ownFrom = context_.counter;
    // One leaf serves every translation: scoring writes its sets and its learned flag, and
    // the flags go back to the reading's before each.
    CandidateFields leaf = candidate;
    const ReadingRanks ranks = TranslationRanks(candidate);
    const auto add = [&](std::size_t place) {
        leaf.flags = candidate.flags;
        leaf.translation = place < translations.size() ? std::optional(translations[place]) : std::nullopt;
        leaf.dictionaryRank = place < translations.size() ? ranks.At(place) : 0;
        const float score = scorer_.ScoreLeaf(leaf, readingScore);
        AddDerivation(*FindOrAddCandidate(table, leaf, &bucket), score, nullptr, nullptr, kNoRuleWord);
    };
    if (translations.empty() || (context_.flags & SentenceContext::kFragmentsSegmented)) {
        add(0);
        return;
    }
    bool added = false;
    for (std::size_t i = 0; i < translations.size(); ++i)
        if (!LeafSkipTest(context_, reading, translations[i]).Any()) {
            add(i);
            added = true;
        }
    if (added)
        return;
    // Translations the user switched off come back when nothing else is left.
    for (std::size_t i = 0; i < translations.size(); ++i) {
        const LeafSkipReasons reasons = LeafSkipTest(context_, reading, translations[i]);
        if (!reasons.outsideDomains && !reasons.refusedGrade)
            add(i);
    }
}

ReadingRanks ForestEvaluator::TranslationRanks(const CandidateFields& leaf)
{
    // A function word's readings are told apart by the grammar, not by the dictionary.
    if (!(leaf.flags & CandidateFields::kContent))
        return {};
    return storage_->ranks.Of(*leaf.reading);
}

void ForestEvaluator::EvaluateOneChild(const ChartDerivation& item, std::size_t length, std::size_t last,
                                       Table& table)
{
    // An evaluated item's list stays as it is, so it is read in place.
    const NodeList& children = Evaluate(length, last, static_cast<WORD>(item.index));
    ScoreChildren(item, length, last, children, table);
}

void ForestEvaluator::ScoreChildren(const ChartDerivation& item, std::size_t length, std::size_t last,
                                    const NodeList& children, Table& table)
{
    const CandidateFields candidate = FillCandidate(item, length, last, false);
    const float rulePart = scorer_.RulePart(candidate, item.second);
    SelectionOutcome selection;
    CandidateFields scored = candidate;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (i == 0 || !SameSelectionInput(*children[i - 1], *children[i]))
            selection = scorer_.RuleSelection(candidate, children[i], nullptr, item.second);
        AddScored(table, scored, children[i], nullptr, item.second, rulePart, selection);
    }
}

void ForestEvaluator::EvaluateTwoChildren(const ChartDerivation& item, std::size_t length, std::size_t last,
                                          Table& table)
{
    const std::size_t split = item.kind;
    if (split >= length)
        return;
    const bool commaList = PassesCommaListCheck(context_, length, last, item);
    const NodeList& left = Evaluate(length - split - 1, last - split - 1, static_cast<WORD>(item.index));
    const NodeList& right = Evaluate(split, last, item.first);
    if (left.empty() || right.empty())
        return;
    ScorePairs(item, length, last, commaList, left, right, table);
}

void ForestEvaluator::ScorePairs(const ChartDerivation& item, std::size_t length, std::size_t last, bool commaList,
                                 const NodeList& left, const NodeList& right, Table& table)
{
    const WORD rule = commaList ? static_cast<WORD>(item.second | kCommaListMark) : item.second;
    const CandidateFields candidate = FillCandidate(item, length, last, commaList);
    const float rulePart = scorer_.RulePart(candidate, rule);
    // Pairs of a left run and a right run give the selection program the same children, so
    // it runs once for them.
    std::array<std::size_t, kSharedRuns + 1> runStarts{};
    const std::size_t runCount = FirstRuns(right, runStarts);
    Storage& storage = *storage_;
    CandidateFields scored = candidate;
    for (std::size_t i = 0; i < left.size(); ++i) {
        CandidateNode* a = left[i];
        if (i == 0 || !SameSelectionInput(*left[i - 1], *a))
            ++storage.leftRun;
        std::size_t run = 0;
        for (std::size_t j = 0; j < right.size(); ++j) {
            CandidateNode* b = right[j];
            while (run < runCount && j >= runStarts[run + 1])
                ++run;
            if (run == runCount) {
                AddScored(table, scored, a, b, rule, rulePart,
                          scorer_.RuleSelection(candidate, a, b, rule));
                continue;
            }
            Storage::SharedOutcome& known = storage.sharedOutcomes[run];
            if (known.leftRun != storage.leftRun)
                known = {storage.leftRun, scorer_.RuleSelection(candidate, a, b, rule)};
            AddScored(table, scored, a, b, rule, rulePart, known.outcome);
        }
    }
}

// In line: it runs for every pair of children. Scoring writes what it sets of the copy for
// every pair of an item alike (the balance count of the top of a fragment chain never), so
// no pair sees another's.
inline void ForestEvaluator::AddScored(Table& table, CandidateFields& scored, CandidateNode* left,
                                       CandidateNode* right, WORD rule, float rulePart,
                                       const SelectionOutcome& selection)
{
    const float score = scorer_.Score(scored, left, right, rule, rulePart, selection);
    AddDerivation(*FindOrAddCandidate(table, scored), score, left, right, rule);
}

CandidateNode* ForestEvaluator::FindOrAddCandidate(Table& table, const CandidateFields& candidate,
                                                   LeafBucket* leafBucket)
{
    // Candidates that are the same have the same signature, and no two nodes of a table
    // are the same: the one node a scan of the candidate's bucket would find is the one a
    // scan of the whole (short) table finds, and only a new node needs its bucket.
    const int ownFrom = leafBucket != nullptr ? leafBucket->ownFrom : std::numeric_limits<int>::max();
    for (const TableEntry& entry : table)
        if (entry.node->sequence < ownFrom && SameCandidate(*entry.node, candidate))
            return entry.node;
    if (leafBucket != nullptr && (leafBucket->bucket == kBuckets || leafBucket->flags != candidate.flags))
    {
        leafBucket->flags = candidate.flags;
        leafBucket->bucket = SignatureBucket(candidate);
    }
    const std::size_t bucket = leafBucket != nullptr ? leafBucket->bucket : SignatureBucket(candidate);
    const auto first = std::lower_bound(table.begin(), table.end(), bucket,
                                        [](const TableEntry& entry, std::size_t b) { return entry.bucket < b; });
    // Made as a copy of the candidate, not zeroed first and then overwritten.
    CandidateNode& node = context_.candidateNodes.emplace_back(candidate);
    node.sequence = context_.counter++;
    table.insert(first, TableEntry{bucket, &node});
    return &node;
}

ForestEvaluator::Table ForestEvaluator::TakeTable()
{
    std::vector<Table>& spare = storage_->spareTables;
    if (spare.empty())
        return {};
    Table table = std::move(spare.back());
    spare.pop_back();
    return table;
}

void ForestEvaluator::GiveBack(Table table)
{
    table.clear();
    storage_->spareTables.push_back(std::move(table));
}

void ForestEvaluator::AddDerivation(CandidateNode& node, float score, CandidateNode* left, CandidateNode* right,
                                    WORD rule)
{
    if (context_.flags & SentenceContext::kBestOnly) {
        score += HeadScore(left) + HeadScore(right);
        // An equal score goes to the derivation whose leaves the dictionary lists first, and
        // between derivations of one rank to the newer.
        const int rank = left == nullptr ? node.dictionaryRank : RankOf(left) + RankOf(right);
        if (node.scores == nullptr) {
            node.scores = &context_.derivationScores.emplace_back(
                DerivationScore{nullptr, left, right, rule, score, context_.counter++});
            node.dictionaryRank = rank;
        } else if (score > node.scores->score || (score == node.scores->score && rank <= node.dictionaryRank)) {
            *node.scores = {nullptr, left, right, rule, score, context_.counter++};
            node.dictionaryRank = rank;
        }
    } else {
        DerivationScore& added = context_.derivationScores.emplace_back();
        added = {node.scores, left, right, rule, score, context_.counter++};
        node.scores = &added;
    }
    if (left == nullptr)
        node.total += 1;
    else
        node.total += right == nullptr ? left->total : left->total * right->total;
}

void ForestEvaluator::Prune(NodeList& list, std::size_t length)
{
    if (!(context_.flags & SentenceContext::kBestOnly))
        return;
    const std::size_t d = context_.chart.WordCount() - length;
    if (d <= 1)
        return;
    float best = -1e30f;
    for (const CandidateNode* node : list)
        for (const DerivationScore* s = node->scores; s != nullptr; s = s->next)
            best = std::max(best, s->score);
    const float limit = context_.pruningLimit;
    const float threshold =
        d > kWideBeam ? best - limit : best - std::sqrt(static_cast<float>(d)) * limit * 0.2f;
    const auto pruned = [&](CandidateNode* node) {
        if (node->flags & CandidateFields::kDictionaryLeaf)
            return false;
        DerivationScore** link = &node->scores;
        while (*link != nullptr)
            if ((*link)->score < threshold)
                *link = (*link)->next;
            else
                link = &(*link)->next;
        return node->scores == nullptr;
    };
    list.erase(std::remove_if(list.begin(), list.end(), pruned), list.end());
}

void ForestEvaluator::CollectSentenceResults()
{
    context_.results.clear();
    context_.resultTotal = 0;
    const std::size_t n = context_.chart.WordCount();
    if (n == 0)
        return;
    const std::span<const ChartDerivation> top = context_.chart.Cell(0, n - 1).packed;
    for (std::size_t i = 0; i < top.size(); ++i) {
        if ((top[i].flags & (kDerivationInactive | kDerivationFitsSetting | kDerivationKeyBit)) ||
            top[i].category != kSentence)
            continue;
        const NodeList& nodes = Evaluate(n - 1, n - 1, i);
        context_.results.insert(context_.results.end(), nodes.begin(), nodes.end());
    }
    context_.fragmented = context_.results.empty() && context_.optionBytes[kFallbackOption] != 0;
    if (context_.fragmented)
        context_.results = FragmentResults();
    if ((context_.flags & SentenceContext::kBestOnly) && !context_.results.empty()) {
        const auto best = std::max_element(context_.results.begin(), context_.results.end(),
                                           [](const CandidateNode* a, const CandidateNode* b) {
                                               return HeadScore(a) < HeadScore(b);
                                           });
        std::rotate(context_.results.begin(), best, best + 1);
    }
    for (const CandidateNode* node : context_.results)
        context_.resultTotal += node->total;
}

CandidateNode* ForestEvaluator::NewNode(DWORD category, WORD flags)
{
    CandidateNode& node = context_.candidateNodes.emplace_back();
    node.category = category;
    node.flags = flags;
    node.sequence = context_.counter++;
    return &node;
}

CandidateNode* ForestEvaluator::GroupNode(std::size_t first, std::size_t pieceLength)
{
    const std::size_t length = pieceLength - 1;
    const std::size_t last = first + length;
    const std::span<const ChartDerivation> items = context_.chart.Cell(first, last).packed;
    const bool costed = std::any_of(items.begin(), items.end(), [](const ChartDerivation& item) {
        return !(item.flags & kDerivationInactive) && FragmentSegmentation::MatchesCostTable(item);
    });
    NodeList members;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ChartDerivation& item = items[i];
        const bool wanted = costed ? FragmentSegmentation::MatchesCostTable(item) : item.category < kFirstPhraseLevel;
        if ((item.flags & kDerivationInactive) || !wanted)
            continue;
        const NodeList& nodes = Evaluate(length, last, i);
        members.insert(members.end(), nodes.begin(), nodes.end());
    }
    CandidateNode* group = NewNode(members.empty() ? kRawWords : kGroup,
                                   members.empty() ? CandidateFields::kChildlessGroup : 0);
    group->spanLength = static_cast<WORD>(length);
    group->lastWord = static_cast<WORD>(last);
    for (CandidateNode* member : members)
        AddDerivation(*group, 0, member, nullptr, kNoRuleWord);
    return group;
}

ForestEvaluator::NodeList ForestEvaluator::FragmentResults()
{
    const std::vector<std::size_t> pieces = FragmentSegmentation(context_).Pieces();
    std::vector<CandidateNode*> groups;
    std::size_t first = 0;
    for (const std::size_t piece : pieces) {
        groups.push_back(GroupNode(first, piece));
        first += piece;
    }
    // The chain from its end: each link joins a piece's group to the rest.
    CandidateNode* rest = groups.size() > 1 ? groups.back() : nullptr;
    for (std::size_t i = groups.size() - (groups.size() > 1 ? 1 : 0); i-- > 0;) {
        CandidateNode* link = NewNode(i == 0 ? kChainTop : kChainLink, 0);
        // A link covers the words of its piece and of the pieces after it.
        link->lastWord = groups.back()->lastWord;
        link->spanLength = static_cast<WORD>(link->lastWord - (groups[i]->lastWord - groups[i]->spanLength));
        AddDerivation(*link, 0, groups[i], rest, kNoRuleWord);
        rest = link;
    }
    return rest != nullptr ? NodeList{rest} : NodeList{};
}

} // namespace enja
