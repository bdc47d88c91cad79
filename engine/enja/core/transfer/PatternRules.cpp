#include "engine/enja/core/transfer/PatternRules.h"

#include "engine/enja/core/shared/FeatureClasses.h"
#include "engine/enja/core/shared/SemanticCategories.h"
#include "engine/enja/core/sentence/SentenceContext.h"
#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/core/transfer/PatternKinds.h"
#include "engine/enja/core/transfer/PatternOpening.h"
#include "engine/enja/core/transfer/PatternRuleIndex.h"
#include "engine/enja/core/transfer/TriggerMarks.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace enja {

namespace {

// One demand of a gate mask: when the bit is set, the setting must have the value.
struct GateBit {
    int mask;
    WORD bit;
    int setting;
    int value;
};

constexpr int kMaskA = 0, kMaskB = 1, kMaskC = 2, kMaskD = 3, kMaskE = 4, kMaskF = 5, kMaskG = 6, kMaskH = 7,
              kMaskI = 8, kMaskJ = 9;

constexpr GateBit kGateBits[] = {
    {kMaskA, 1, 2, 1}, {kMaskA, 2, 2, 2}, {kMaskA, 4, 2, 3}, {kMaskA, 8, 3, 1}, {kMaskA, 16, 3, 2},
    {kMaskA, 32, 3, 3}, {kMaskA, 64, 4, 1}, {kMaskA, 128, 4, 2}, {kMaskA, 256, 5, 1}, {kMaskA, 512, 5, 2},
    {kMaskA, 1024, 5, 3},
    {kMaskB, 1, 6, 1}, {kMaskB, 2, 6, 2}, {kMaskB, 4, 6, 3}, {kMaskB, 8, 6, 4}, {kMaskB, 16, 6, 5},
    {kMaskB, 32, 6, 6}, {kMaskB, 64, 7, 1}, {kMaskB, 128, 7, 2}, {kMaskB, 256, 7, 3}, {kMaskB, 512, 7, 4},
    {kMaskB, 1024, 7, 5}, {kMaskB, 2048, 7, 6}, {kMaskB, 4096, 7, 7},
    {kMaskC, 1, 8, 1}, {kMaskC, 2, 8, 2}, {kMaskC, 4, 8, 3}, {kMaskC, 8, 8, 4}, {kMaskC, 16, 9, 1},
    {kMaskC, 32, 9, 2}, {kMaskC, 64, 9, 3}, {kMaskC, 128, 9, 4}, {kMaskC, 256, 9, 5}, {kMaskC, 512, 9, 6},
    {kMaskC, 16384, 11, 2}, {kMaskC, 32768, 13, 2},
    {kMaskD, 16384, 10, 1}, {kMaskD, 1, 10, 2}, {kMaskD, 2, 10, 3}, {kMaskD, 4, 10, 4}, {kMaskD, 8, 11, 1},
    {kMaskD, 16, 11, 3}, {kMaskD, 32768, 12, 1}, {kMaskD, 64, 12, 2}, {kMaskD, 128, 12, 3},
    {kMaskD, 256, 12, 4}, {kMaskD, 512, 12, 5}, {kMaskD, 1024, 13, 1}, {kMaskD, 2048, 13, 3},
    {kMaskD, 4096, 13, 4}, {kMaskD, 8192, 13, 5},
    {kMaskE, 64, 10, 5}, {kMaskE, 128, 10, 6}, {kMaskE, 4, 11, 4}, {kMaskE, 8, 11, 5}, {kMaskE, 16, 12, 6},
    {kMaskE, 32, 12, 7}, {kMaskE, 1, 13, 6}, {kMaskE, 2, 13, 7},
    {kMaskF, 1, 14, 1}, {kMaskF, 2, 14, 2}, {kMaskF, 4, 14, 3}, {kMaskF, 8, 14, 4}, {kMaskF, 16, 15, 1},
    {kMaskF, 32, 15, 2}, {kMaskF, 64, 15, 3}, {kMaskF, 128, 15, 4}, {kMaskF, 256, 16, 1},
    {kMaskF, 512, 16, 2}, {kMaskF, 1024, 16, 3}, {kMaskF, 2048, 16, 4}, {kMaskF, 4096, 17, 1},
    {kMaskF, 8192, 17, 2}, {kMaskF, 16384, 17, 3}, {kMaskF, 32768, 17, 4},
    {kMaskG, 64, 14, 5}, {kMaskG, 128, 14, 6}, {kMaskG, 4, 15, 5}, {kMaskG, 8, 15, 6}, {kMaskG, 16, 16, 5},
    {kMaskG, 32, 16, 6}, {kMaskG, 1, 17, 5}, {kMaskG, 2, 17, 6},
    {kMaskH, 1, 18, 1}, {kMaskH, 2, 18, 2}, {kMaskH, 4, 18, 3}, {kMaskH, 8192, 18, 4}, {kMaskH, 8, 19, 1},
    {kMaskH, 16, 19, 2}, {kMaskH, 32, 19, 3}, {kMaskH, 16384, 19, 4}, {kMaskH, 64, 20, 1},
    {kMaskH, 128, 20, 2}, {kMaskH, 4096, 20, 3}, {kMaskH, 256, 21, 1}, {kMaskH, 512, 21, 2},
    {kMaskH, 1024, 21, 3}, {kMaskH, 2048, 21, 4},
    {kMaskI, 1, 22, 1}, {kMaskI, 2, 22, 2}, {kMaskI, 4096, 22, 3}, {kMaskI, 4, 23, 1}, {kMaskI, 8, 23, 2},
    {kMaskI, 16, 24, 1}, {kMaskI, 32, 24, 2}, {kMaskI, 64, 24, 3}, {kMaskI, 128, 25, 1},
    {kMaskI, 256, 25, 2}, {kMaskI, 512, 25, 3}, {kMaskI, 1024, 25, 4}, {kMaskI, 2048, 25, 5},
    {kMaskJ, 1, 26, 1}, {kMaskJ, 2, 26, 2}, {kMaskJ, 8192, 26, 3}, {kMaskJ, 4, 27, 1}, {kMaskJ, 8, 27, 2},
    {kMaskJ, 4096, 27, 3}, {kMaskJ, 16, 28, 1}, {kMaskJ, 32, 28, 2}, {kMaskJ, 64, 28, 3},
    {kMaskJ, 2048, 28, 4}, {kMaskJ, 128, 29, 1}, {kMaskJ, 256, 29, 2}, {kMaskJ, 512, 29, 3},
    {kMaskJ, 1024, 29, 4},
};

// The gate flags: when the bit is set, the setting must have the value.
constexpr GateBit kGateFlagBits[] = {{0, 1, 0, 22}, {0, 2, 0, 21}, {0, 4, 0, 23}, {0, 8, 1, 0}, {0, 16, 1, 1}};
constexpr BYTE kBottomUpGate = 64;

constexpr int kFlagByteSetting = 30;
constexpr int kFlagByteCount = 20;
constexpr int kBytesPerSetting = 4;

constexpr int kClauseClass = 4;
constexpr std::string_view kParallelMark = "\x81\x61";

bool Demanded(const GateBit& gate, const PatternSettings& settings)
{
    return settings[static_cast<std::size_t>(gate.setting)] == gate.value;
}

// The bits of the flag-byte mask whose byte of the settings is 0.
DWORD FailingFlagBytes(const PatternSettings& settings)
{
    DWORD failing = 0;
    for (int n = 0; n < kFlagByteCount; ++n) {
        const auto value = static_cast<std::uint32_t>(settings[static_cast<std::size_t>(kFlagByteSetting + n / kBytesPerSetting)]);
        if (((value >> (8 * (n % kBytesPerSetting))) & 0xFF) == 0)
            failing |= 1u << n;
    }
    return failing;
}

std::optional<int> KindOf(std::string_view name)
{
    return GrammarTables().CategoryCode(name);
}

bool Is(const ParseNode& node, const std::optional<int>& kind) { return kind && node.kind == *kind; }

ParseNode* NextInPreorder(ParseNode* node)
{
    if (ParseNode* child = node->FirstChild())
        return child;
    for (; node; node = node->Parent())
        if (ParseNode* next = node->Next())
            return next;
    return nullptr;
}

template <class Node, class Visit>
void VisitTree(Node* node, Visit&& visit)
{
    for (; node; node = node->Next()) {
        visit(*node);
        VisitTree(node->FirstChild(), visit);
    }
}

bool HasAllTriggers(const PatternRule& rule, const TriggerSet& triggers)
{
    for (const WORD id : rule.triggers) {
        if (id == 0)
            break;
        if (!TestBit(triggers, id))
            return false;
    }
    return true;
}

// The nodes of the tree in the order a rule walks them, read again only after actions
// changed the tree's links: most rules match nowhere, and their walks read the list
// instead of climbing the tree's links. For a rule that opens only on nodes of one code, the
// places of the nodes of each code, listed from the nodes' codes when first asked for and
// again after actions changed links or codes.
class TreeOrder {
public:
    static constexpr std::uint32_t kNoPlace = UINT32_MAX;

    const std::vector<ParseNode*>& Of(const PatternStage& stage)
    {
        if (!read_ || linkChanges_ != stage.linkChanges) {
            nodes_.clear();
            nodes_.reserve(stage.treeSize);
            VisitTree(stage.root, [this](ParseNode& node) { nodes_.push_back(&node); });
            linkChanges_ = stage.linkChanges;
            read_ = true;
            CodesChanged();
        }
        return nodes_;
    }

    // The first place, and the next one after a place, of a node whose field holds the
    // code, ascending; kNoPlace past the last. The places are those of the list Of gave last.
    std::uint32_t FirstPlace(const PatternStage& stage, int ParseNode::*field, int code)
    {
        if (codeChanges_ != stage.codeChanges) {
            codeChanges_ = stage.codeChanges;
            CodesChanged();
        }
        Places& places = PlacesOf(field);
        return Matching(field, code, places, places.heads[SlotOf(code)]);
    }
    std::uint32_t NextPlace(int ParseNode::*field, int code, std::uint32_t place)
    {
        Places& places = PlacesOf(field);
        return Matching(field, code, places, places.next[place]);
    }

private:
    static constexpr std::size_t kSlots = 64;

    // By slot of a code, the first place of a node whose code falls in the slot; by place,
    // the next place in the same slot.
    struct Places {
        bool listed = false;
        std::array<std::uint32_t, kSlots> heads{};
        std::vector<std::uint32_t> next;
    };

    static std::size_t SlotOf(int code) { return static_cast<unsigned>(code) % kSlots; }

    void CodesChanged()
    {
        for (Places& places : places_)
            places.listed = false;
    }

    Places& PlacesOf(int ParseNode::*field)
    {
        Places& places = places_[field == &ParseNode::kind ? 0 : 1];
        if (!places.listed) {
            places.heads.fill(kNoPlace);
            places.next.resize(nodes_.size());
            for (std::size_t place = nodes_.size(); place-- > 0;) {
                std::uint32_t& head = places.heads[SlotOf(nodes_[place]->*field)];
                places.next[place] = head;
                head = static_cast<std::uint32_t>(place);
            }
            places.listed = true;
        }
        return places;
    }

    std::uint32_t Matching(int ParseNode::*field, int code, const Places& places, std::uint32_t place) const
    {
        while (place != kNoPlace && nodes_[place]->*field != code)
            place = places.next[place];
        return place;
    }

    std::vector<ParseNode*> nodes_;
    std::size_t linkChanges_ = 0;
    std::size_t codeChanges_ = 0;
    bool read_ = false;
    std::array<Places, 2> places_;
};

// One rule matched over the tree top-down.
class RuleMatch {
public:
    // The opening was read from the first condition of the first element.
    RuleMatch(PatternStage& stage, std::span<const PatternElement> elements, const PatternOpening& opening,
              const PatternOp* firstCondition, const PatternKinds& kinds)
        : stage_(stage), elements_(elements), opening_(opening), kinds_(kinds),
          decided_(opening.Decides() ? firstCondition : nullptr)
    {
    }

    // Walks the kept order until the rule's actions first change the tree's links; from
    // there on the walk follows the links of the changed tree. A rule that opens only on
    // nodes of one code goes from one such node to the next until its actions first change
    // a node's code, and from there on over every node.
    void Run(TreeOrder& order)
    {
        const std::size_t linkChanges = stage_.linkChanges;
        const std::size_t codeChanges = stage_.codeChanges;
        const PatternOpening::Test admits = opening_.Tester();
        const std::vector<ParseNode*>& nodes = order.Of(stage_);
        std::size_t from = 0;
        if (const auto& only = opening_.OnlyCode()) {
            from = nodes.size();
            for (std::uint32_t place = order.FirstPlace(stage_, only->field, only->code); place != TreeOrder::kNoPlace;
                 place = order.NextPlace(only->field, only->code, place)) {
                if (!MatchAt(nodes[place]))
                    continue;
                if (stage_.linkChanges != linkChanges) {
                    FollowLinks(admits);
                    return;
                }
                if (stage_.codeChanges != codeChanges) {
                    from = place + 1;
                    break;
                }
            }
        }
        for (std::size_t place = from; place < nodes.size(); ++place) {
            ParseNode* node = nodes[place];
            if (admits(*node) && MatchAt(node) && stage_.linkChanges != linkChanges) {
                FollowLinks(admits);
                return;
            }
        }
    }

private:
    // The rest of the walk over the changed tree, from the node it stands on.
    void FollowLinks(const PatternOpening::Test& admits)
    {
        for (ParseNode* node = NextInPreorder(stage_.visiting); node; node = NextInPreorder(stage_.visiting)) {
            stage_.visiting = node;
            if (admits(*node))
                MatchAt(node);
        }
    }

    // Whether the rule matched from a node its opening admits, and its actions ran. In line
    // at each of the walks: most rules fail at the first test of the node, and the call
    // would cost as much as the test.
    [[gnu::always_inline]] bool MatchAt(ParseNode* node)
    {
        stage_.visiting = node;
        matcher_.Reset();
        if (!TestElement(0, *node, decided_) || !MatchFrom(node, 1, Overlap(0), false))
            return false;
        matcher_.captured[0] = node;
        Apply();
        return true;
    }

    int Gap(std::size_t d) const { return elements_[d].mode & 3; }
    int Overlap(std::size_t d) const { return (elements_[d].mode >> 2) & 3; }

    // The conditions of element d at the node, but for one already known to hold.
    bool TestElement(std::size_t d, const ParseNode& node, const PatternOp* holds = nullptr)
    {
        matcher_.barrier = true;
        for (const PatternOp& op : GrammarTables().OperationsOf(elements_[d]))
            if (!(op.flags & kPatternAction) && &op != holds && !TestCondition(matcher_, node, op))
                return false;
        return true;
    }

    bool Skipped(const ParseNode& node) const
    {
        return Is(node, kinds_.close) || Is(node, kinds_.gone) || Is(node, kinds_.open)
               || (matcher_.barrier && Is(node, kinds_.skip));
    }

    // A clause, or an infinitive phrase: its verb takes no tense or style from beyond it.
    bool IsClause(const ParseNode& node) const
    {
        return FeatureInClass(kClauseClass, node.kind) || Is(node, kinds_.infinitive);
    }

    // Whether the node is one of the fragments that the top of a fragmented analysis holds.
    bool IsFragment(const ParseNode& node) const
    {
        const ParseNode* parent = node.Parent();
        return parent && Is(*parent, kinds_.fragments);
    }

    // Element d at s, then the rest of the rule (element d again while it repeats).
    bool TryAt(std::size_t d, ParseNode* s, bool repeat)
    {
        if (!TestElement(d, *s))
            return false;
        if (!(repeat ? MatchFrom(s, d, Overlap(d), true) : MatchFrom(s, d + 1, Overlap(d), false)))
            return false;
        if (!repeat)
            matcher_.captured[d] = s;
        return true;
    }

    // Element d somewhere after the node p that element d - 1 matched.
    bool MatchFrom(ParseNode* p, std::size_t d, int previousOverlap, bool repeating)
    {
        if (d == elements_.size())
            return true;
        const int gap = Gap(d);
        const bool mayOverlap = !repeating && (previousOverlap == 2 || Overlap(d) == 1);
        if (!p->FirstSibling()->Parent() && !mayOverlap)
            return false;
        const bool repeat = gap == 3;
        if (repeat && MatchFrom(p, d + 1, previousOverlap, false)) {
            matcher_.captured[d] = nullptr;
            return true;
        }
        const bool stops = gap == 0 || gap == 3;
        bool quietInClauses = false;
        if (mayOverlap) {
            if (TryAt(d, p, repeat))
                return true;
            const bool pSkipped = Skipped(*p);
            if (!pSkipped && stops)
                return false;
            quietInClauses = gap == 2 && !pSkipped;
        }
        return SearchForward(p, d, repeat, quietInClauses);
    }

    bool SearchForward(ParseNode* p, std::size_t d, bool repeat, bool quietInClauses)
    {
        const int gap = Gap(d);
        const bool stops = gap == 0 || gap == 3;
        int clauses = 0;
        for (ParseNode* s = p;;) {
            if (!s->Next()) {
                ParseNode* parent = s->Parent();
                if (!parent)
                    return false;
                if (gap == 2 && IsClause(*parent) && !(parent == p->Parent() && parent->kind == p->kind)
                    && --clauses < 0)
                    return false;
                // A search within the clause never leaves the fragment it began in: the
                // fragments of a sentence the analysis could not take whole are clauses
                // of their own.
                if (gap == 2 && IsFragment(*parent))
                    return false;
                s = parent;
                continue;
            }
            for (s = s->Next();;) {
                if (!(quietInClauses && clauses > 0) && TryAt(d, s, repeat))
                    return true;
                if (Skipped(*s))
                    break;
                if (ParseNode* child = s->FirstChild()) {
                    if (gap == 2 && IsClause(*s))
                        ++clauses;
                    s = child;
                    continue;
                }
                if (stops)
                    return false;
                break;
            }
        }
    }

    void Apply()
    {
        const auto& tables = GrammarTables();
        for (std::size_t e = 0; e < elements_.size(); ++e)
            for (const PatternOp& op : tables.OperationsOf(elements_[e]))
                if (!(op.flags & kPatternAction) && PatternOpCode(op) == 20)
                    CopyToSlot(matcher_.captured[e], PatternFirstText(op));
        try {
            for (std::size_t e = 0; e < elements_.size(); ++e)
                if (Gap(e) != 3)
                    for (const PatternOp& op : tables.OperationsOf(elements_[e]))
                        if (op.flags & kPatternAction)
                            RunAction(stage_, matcher_, matcher_.captured[e], op);
        } catch (...) {
            FreeCopies();
            throw;
        }
        FreeCopies();
    }

    void CopyToSlot(const ParseNode* node, std::string_view number)
    {
        int slot = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), slot);
        if (!node || error != std::errc() || slot < 1 || slot > PatternMatcher::kCopySlots)
            return;
        ParseNode*& copy = matcher_.copies[static_cast<std::size_t>(slot - 1)];
        FreeChain(copy);
        copy = CopyNode(*node);
        copy->SetFirstChild(CopySubtree(node->FirstChild()));
    }

    void FreeCopies()
    {
        for (ParseNode*& copy : matcher_.copies)
            FreeChain(std::exchange(copy, nullptr));
    }

    PatternStage& stage_;
    std::span<const PatternElement> elements_;
    const PatternOpening& opening_;
    PatternMatcher matcher_;
    const PatternKinds& kinds_;
    // The first condition of the first element when the opening answers it: every node the
    // walk tests the element at has passed it.
    const PatternOp* decided_;
};

// Whether a rule of the sentence's triggers passes its gates and has elements to match,
// as many as the mode allows.
bool Usable(const PatternRule& rule, std::span<const PatternElement> elements, PatternMode mode,
            const PatternGates& gates)
{
    if (elements.empty() || elements.size() > static_cast<std::size_t>(kMaxPatternElements))
        return false;
    if (rule.gateFlags & kBottomUpGate)
        return false;
    if (mode == PatternMode::Restricted && elements.size() >= 2)
        return false;
    return gates.Pass(rule);
}

} // namespace

PatternSettings PatternSettingsOf(const SentenceContext& context)
{
    PatternSettings settings{};
    settings[0] = context.outputStyle;
    settings[1] = context.optionWords[0];
    for (std::size_t k = 0; k < context.generationOptions.size(); ++k)
        settings[2 + k] = context.generationOptions[k];
    settings[kPatternSettingCount - 1] = context.generationSwitch;
    return settings;
}

PatternGates::PatternGates(const PatternSettings& settings) : failingFlagBytes_(FailingFlagBytes(settings))
{
    for (const GateBit& gate : kGateFlagBits)
        if (!Demanded(gate, settings))
            failingFlags_ = static_cast<BYTE>(failingFlags_ | gate.bit);
    std::array<WORD, 10> failing{};
    for (const GateBit& gate : kGateBits)
        if (!Demanded(gate, settings)) {
            WORD& bits = failing[static_cast<std::size_t>(gate.mask)];
            bits = static_cast<WORD>(bits | gate.bit);
        }
    failingMasks_ = WordsOf(failing);
}

const PatternGates& GatesOf(const PatternSettings& settings)
{
    thread_local std::optional<std::pair<PatternSettings, PatternGates>> last;
    if (!last || last->first != settings)
        last.emplace(settings, PatternGates(settings));
    return last->second;
}

void BuildTriggerSet(const ParseNode* root, TriggerSet& triggers)
{
    TriggerMarks& marks = InstalledTriggerMarks();
    VisitTree(root, [&triggers, &marks](const ParseNode& node) {
        const FeatureSet& semantics = node.features[0];
        const int codes = semantics.CodeCount();
        for (int k = 0; k < codes; ++k)
            if (const SHORT code = semantics.codes[static_cast<std::size_t>(k)]; code > 0)
                marks.Mark(TriggerMarks::Source::SemanticCategory, code, triggers);
        marks.Mark(TriggerMarks::Source::Label, node.kind, triggers);
        if (const auto headword = NodeHeadword(node))
            MarkWordBits(TriggerKind::Headwords, *headword, triggers);
        if (const auto translation = NodeTranslation(node))
            MarkWordBits(TriggerKind::Translations, *translation, triggers);
        marks.Mark(TriggerMarks::Source::JapaneseCategory, node.japaneseCategory, triggers);
        if (node.japaneseText)
            MarkWordBits(TriggerKind::JapaneseTexts, *node.japaneseText, triggers);
    });
}

void ApplyPatternRules(ParseNode*& root, PatternMode mode, const PatternSettings& settings)
{
    const auto& tables = GrammarTables();
    PatternStage stage;
    stage.root = root;
    stage.generationSwitch = settings[kPatternSettingCount - 1];
    const PatternKinds& kinds = InstalledPatternKinds();
    // One walk counts the tree and finds whether a node has a number label.
    bool numbers = false;
    VisitTree(root, [&stage, &numbers, &kinds](const ParseNode& node) {
        ++stage.treeSize;
        numbers = numbers || kinds.HasNumberLabel(node);
    });
    BuildTriggerSet(root, stage.triggers);
    const std::size_t count = tables.patternRules.size();
    const std::size_t general = tables.firstNumberPattern == 0 ? count : std::min(tables.firstNumberPattern, count);
    const std::size_t end = numbers ? count : general;
    const PatternGates gates = GatesOf(settings);
    // Most rules name a trigger the sentence lacks: the index leaves out those whose key
    // is missing, and adds the rules of the keys a rule's actions add. A rule offered is
    // still tested against all its triggers.
    const PatternRuleIndex& index = InstalledPatternRuleIndex();
    PatternOpenings& openings = InstalledPatternOpenings();
    RuleNumberSet offered;
    index.Offered(stage.triggers, 1, end, offered);
    TreeOrder order;
    TriggerSet offeredFor = stage.triggers;
    std::size_t additionsSeen = 0;
    try {
        for (std::size_t number = offered.NextFrom(0); number != RuleNumberSet::kNone;
             number = offered.NextFrom(number + 1)) {
            const PatternRule& rule = tables.patternRules[number];
            if (!HasAllTriggers(rule, stage.triggers))
                continue;
            const auto elements = tables.ElementsOf(rule);
            if (!Usable(rule, elements, mode, gates))
                continue;
            const PatternOpening& opening = openings.Of(number, elements);
            RuleMatch(stage, elements, opening, openings.FirstConditionOf(number), kinds).Run(order);
            if (stage.triggerAdditions != additionsSeen) {
                additionsSeen = stage.triggerAdditions;
                index.AddOffered(stage.triggers, offeredFor, number + 1, end, offered);
            }
        }
    } catch (...) {
        root = stage.root;
        throw;
    }
    root = stage.root;
}

void MarkGlomSeparators(ParseNode* root, std::int32_t generationSwitch)
{
    const auto glom = KindOf("GLOM");
    if (generationSwitch != 0 || !glom)
        return;
    VisitTree(root, [&glom](ParseNode& node) {
        if (node.kind == *glom)
            node.japaneseText = std::string(kParallelMark);
    });
}

} // namespace enja
