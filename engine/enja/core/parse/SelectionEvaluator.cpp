/*
 * Runs the selection part of a rule's program over the feature sets of two children, scoring how
 * well their categories and names agree and filling the sets of the candidate above them.
 * RunSelectionProgram takes the rule's decoded instructions in order; scoring instructions add to
 * selres_ or dist_, and some leave a combined set in a temporary that a later instruction copies
 * into the candidate. Both kinds of score rest on CategoryCloseness, which looks for a category
 * two codes share. That function depends on members set beforehand: SetRestriction must precede
 * mode 0, closenessScale_ must be set for mode 1, and nonHuman_ must be cleared by whoever reads
 * it afterwards.
 */
#include "engine/enja/core/parse/SelectionEvaluator.h"

#include "engine/enja/core/shared/SemanticCategories.h"
#include "engine/enja/core/prepare/ReadingLinks.h"
#include "engine/enja/dict/FeatureSetText.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace enja {

namespace {

constexpr float kNamePoints = 1.5f;
constexpr float kAnchorMatched = 7.0f;
constexpr float kPenalty = -40.0f;
// The line between a real score and "no common category": a best value at or below it means that
// nothing was found.
constexpr float kFound = -1e29f;

// An unknown name gives 0. As 0 also ends a set's list of codes, such a name matches nothing that
// a set holds.
SHORT Named(std::string_view name)
{
    return static_cast<SHORT>(SemanticCategoryCode(name).value_or(0));
}

std::string_view Name1(const FeatureSet& set) { return FeatureSet::NameText(set.firstName); }
std::string_view Name2(const FeatureSet& set) { return FeatureSet::NameText(set.secondName); }

// The first two names of a set, up to an empty one.
std::vector<std::string_view> NamesOf(const FeatureSet& set, int count)
{
    // An empty first name hides the second, and a count of 1 limits the result to the first name.
    // The views point into the set, which must stay alive and unchanged while they are used.
    std::vector<std::string_view> names;
    for (const std::string_view name : {Name1(set), Name2(set)}) {
        if (name.empty() || static_cast<int>(names.size()) == count)
            break;
        names.push_back(name);
    }
    return names;
}

std::span<const SHORT> CodesOf(const FeatureSet& set)
{
    return std::span<const SHORT>(set.codes).first(static_cast<std::size_t>(set.CodeCount()));
}

// Equality is not tested here, so callers that want a code to fall under itself compare the two
// first.
bool FallsUnderByKindZero(SHORT code, SHORT other)
{
    const auto relations = GrammarTables().RelationsOf(code);
    return std::any_of(relations.begin(), relations.end(),
                       [&](const SemanticRelation& r) { return r.relatedCode == other && r.flag == 0; });
}

// The names of out after a unification: the other set's when one holds "all", else the
// names both have.
void ShareNames(FeatureSet& out, const FeatureSet& x, const FeatureSet& y)
{
    const SHORT all = Named("all");
    // When both sets hold "all", the names of y are taken.
    const FeatureSet* source = SetHoldsCode(x, all) ? &y : SetHoldsCode(y, all) ? &x : nullptr;
    // The names of out are emptied before those of x and y are read, so out must be a different
    // object from both.
    out.firstName = {};
    out.secondName = {};
    if (source != nullptr) {
        FeatureSet::SetName(out.firstName, Name1(*source));
        // A second name is not copied behind an empty first one, where NamesOf would not see it.
        if (!Name1(*source).empty())
            FeatureSet::SetName(out.secondName, Name2(*source));
        return;
    }
    const std::vector<std::string_view> theirs = NamesOf(y, 2);
    int placed = 0;
    // Shared names keep the order of x and close up to the front: a, b against b, c leaves b as
    // the first name and the second empty.
    for (const std::string_view name : NamesOf(x, 2))
        if (std::find(theirs.begin(), theirs.end(), name) != theirs.end())
            FeatureSet::SetName(placed++ == 0 ? out.firstName : out.secondName, name);
}

void ClearCodes(FeatureSet& set) { set.codes = {}; }

// The first of a set's two names that is an anchored word.
std::string_view AnchoredName(const FeatureSet& set)
{
    for (const std::string_view name : NamesOf(set, 2))
        if (name.starts_with("!"))
            return name;
    return {};
}

// The lowest idiom category among a set's codes; 0 for none.
SHORT FirstIdiomCategory(const FeatureSet& set)
{
    // Here 0 stands for "none yet", so the first idiom category found is taken whatever its
    // number, and later ones only if lower.
    SHORT first = 0;
    for (const SHORT code : CodesOf(set)) {
        const char* name = SemanticCategoryName(code);
        if (name != nullptr && std::string_view(name).starts_with("idiom") && (first == 0 || code < first))
            first = code;
    }
    return first;
}

// A set of one code and one name with the given flags.
void MakeAnchoredSet(FeatureSet& out, BYTE flags, SHORT code, std::string_view name)
{
    // The reset comes before the name is read, so name must not point into out. A code of 0 leaves
    // the set without categories, which IdiomMerge then fills in.
    out = FeatureSet{};
    out.SetSlotFlags(flags);
    out.codes[0] = code;
    FeatureSet::SetName(out.firstName, name);
}

// The parts of a selection instruction: operation (bits 14-12), sub-kind (11-7), the
// candidate's or left child's set (6-5) and the child's set (1-0).
int OperationOf(WORD word) { return (word >> 12) & 0x7; }
// As an example, 0x1223 splits into operation 1, sub-kind 4, set 1 of the left child and set 3 of
// the right one.
int SubKindOf(WORD word) { return (word >> 7) & 0x1F; }
int DestinationOf(WORD word) { return (word >> 5) & 0x3; }
int SourceOf(WORD word) { return word & 0x3; }

// Sub-kinds 0 to 3 are percolation words: they are stepped over when decoding and are not kept.
constexpr int kPercolationSubKinds = 3;
// An instruction of this sub-kind is followed by two operand words, one of kTextSubKind by a
// single word.
constexpr int kTwoWordSubKind = 1;
constexpr int kTextSubKind = 12;

const FeatureSet& SetOf(const SelectionChild& child, int number)
{
    // A child without sets is read as having empty ones, so the operations need no null check. The
    // number comes from a two-bit field and lies between 0 and 3.
    static const FeatureSet kEmpty{};
    return child.sets != nullptr ? (*child.sets)[static_cast<std::size_t>(number)] : kEmpty;
}

// The atom a vector holds in its first slot.
std::optional<WORD> AtomOf(FeatureVector vector)
{
    // A first slot of another type, or one without words, counts as no atom; callers must not take
    // two missing atoms for equal ones.
    const FeatureSlot slot = LocateSlot(vector, 0);
    if (slot.type != kAtomFeatureType || slot.words.empty())
        return std::nullopt;
    return slot.words[0];
}

// The selection instructions of every analysis rule's program, with the word after each,
// under one installation of the grammar tables: the percolation words between them are
// passed over once, not at every candidate the rule builds.
struct SelectionInstruction {
    WORD word = 0;
    WORD extra = 0;
};
struct SelectionPrograms {
    std::vector<std::uint32_t> starts; // by rule number, and one past the last rule
    std::vector<SelectionInstruction> instructions;

    std::span<const SelectionInstruction> Of(int ruleNumber) const
    {
        // The range of a rule runs from its start to the next one's. Rules with 2, 0 and 3
        // instructions give starts 0, 2, 2, 5, so rule 1 is empty and rule 3, past the end, yields
        // an empty span.
        if (ruleNumber < 0 || static_cast<std::size_t>(ruleNumber) + 1 >= starts.size())
            return {};
        const std::size_t first = starts[static_cast<std::size_t>(ruleNumber)];
        return std::span<const SelectionInstruction>(instructions)
            .subspan(first, starts[static_cast<std::size_t>(ruleNumber) + 1] - first);
    }
};

std::unique_ptr<SelectionPrograms> DecodeSelectionPrograms()
{
    auto decoded = std::make_unique<SelectionPrograms>();
    const GrammarTableSet& tables = GrammarTables();
    for (std::size_t number = 0; number < tables.analysisRules.size(); ++number) {
        // A start is recorded even for a rule without a record or program, since a skipped entry
        // would shift the ranges of the rules after it.
        decoded->starts.push_back(static_cast<std::uint32_t>(decoded->instructions.size()));
        const AnalysisRuleRecord* rule = tables.AnalysisRuleAt(static_cast<int>(number));
        const std::span<const WORD> program = rule != nullptr ? tables.Program(*rule) : std::span<const WORD>();
        for (std::size_t i = 0; i < program.size();) {
            const WORD word = program[i];
            const int subKind = SubKindOf(word);
            // The following word is kept with every instruction, needed or not, and is 0 at the
            // end of the program.
            const WORD extra = i + 1 < program.size() ? program[i + 1] : WORD{0};
            // The length must be right for skipped percolation words as well, or an operand would
            // be read as the next instruction.
            i += subKind == kTwoWordSubKind ? 3 : subKind == kTextSubKind ? 2 : 1;
            if (subKind > kPercolationSubKinds)
                decoded->instructions.push_back({word, extra});
        }
    }
    // The closing entry gives the last rule its end.
    decoded->starts.push_back(static_cast<std::uint32_t>(decoded->instructions.size()));
    return decoded;
}

bool SameRecord(const FeatureSet& a, const FeatureSet& b)
{
    // Codes are compared place by place, so two sets with the same codes in another order differ.
    return a.flags == b.flags && a.codes == b.codes && a.firstName == b.firstName && a.secondName == b.secondName;
}

// A whole copy: the flags, the codes up to the first 0 and both names.
void CopyWhole(FeatureSet& to, const FeatureSet& from)
{
    to.SetSlotFlags(from.SlotFlags());
    // The codes of the target are cleared before the source's are counted, so copying a set onto
    // itself would lose them.
    to.codes = {};
    std::copy_n(from.codes.begin(), from.CodeCount(), to.codes.begin());
    to.firstName = from.firstName;
    to.secondName = from.secondName;
}

// Whether a set has a category, never for a set that is both an entity and a restriction.
bool TypedSetHasCategory(const FeatureSet& set, SHORT code)
{
    const BYTE both = kEntitySet | kRestrictionSet;
    return (set.SlotFlags() & both) != both && FeatureSetHasCategory(set, code);
}

int EqualNamePairs(const FeatureSet& left, const FeatureSet& right)
{
    // Counts pairs, not distinct names: a, b against b, a gives 2, while a, a against a, a gives
    // 4.
    int pairs = 0;
    const std::vector<std::string_view> theirs = NamesOf(right, 2);
    for (const std::string_view name : NamesOf(left, 2))
        pairs += static_cast<int>(std::count(theirs.begin(), theirs.end(), name));
    return pairs;
}

} // namespace

bool IsEmptySet(const FeatureSet& set)
{
    // The second name is not looked at. A set with a flag but no code or name is not empty.
    return set.codes[0] == 0 && Name1(set).empty() && set.SlotFlags() == 0;
}

bool SetHoldsCode(const FeatureSet& set, SHORT code)
{
    const auto codes = CodesOf(set);
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::optional<int> AddCategoryCode(SHORT code, FeatureSet& set)
{
    // Codes fill the set from the front and a 0 ends them. Adding 7 to 5, 0, 9 gives 5, 7, 0: the
    // 0 written behind the new code keeps a leftover from coming back into the list. A code
    // already there returns its place, and a full set is left unchanged and returns nullopt.
    for (int i = 0; i < kFeatureSetCodes; ++i) {
        if (set.codes[i] == code)
            return i;
        if (set.codes[i] == 0) {
            set.codes[i] = code;
            if (i + 1 < kFeatureSetCodes)
                set.codes[i + 1] = 0;
            return i;
        }
    }
    return std::nullopt;
}

bool DummyNameMismatch(const FeatureSet& x, const FeatureSet& y)
{
    // A set whose first name is "xdummy" is identified by its second name, which both sets must
    // then share and which must not be empty: "xdummy", "a" agrees with "b", "a" but not with a
    // set that has no second name.
    return (Name1(x) == "xdummy" || Name1(y) == "xdummy") && (Name2(x) != Name2(y) || Name2(x).empty());
}

float SharedFeatureBonus(const FeatureSet& x, const FeatureSet& y)
{
    float bonus = 0;
    for (const SHORT code : CodesOf(x)) {
        const char* name = SemanticCategoryName(code);
        const std::string_view text = name != nullptr ? name : "";
        // Only categories with these two prefixes count, at 1.25 for each code that both sets
        // hold, so two shared ones add 2.5.
        if ((text.starts_with("vsf_") || text.starts_with("asf_")) && SetHoldsCode(y, code))
            bonus += 1.25f;
    }
    return bonus;
}

FeatureSet UnifySets(const FeatureSet& x, const FeatureSet& y)
{
    // An empty set puts no condition on the other, which is returned unchanged. After this point
    // an empty result means that the unification failed, and callers test for that.
    if (IsEmptySet(x) || IsEmptySet(y))
        return IsEmptySet(x) ? y : x;
    FeatureSet u;
    u.SetSlotFlags(x.SlotFlags() & y.SlotFlags());
    ShareNames(u, x, y);
    // A code is kept if the other set has the same code or one it falls under, so the narrower
    // code survives: if A falls under B, then A against B gives A. Running it in both directions
    // makes it irrelevant which side is narrower; AddCategoryCode drops the duplicates.
    const auto addShared = [&u](const FeatureSet& from, const FeatureSet& other) {
        for (const SHORT code : CodesOf(from)) {
            const auto codes = CodesOf(other);
            if (std::any_of(codes.begin(), codes.end(),
                            [&](SHORT o) { return o == code || FallsUnderByKindZero(code, o); }))
                AddCategoryCode(code, u);
        }
    };
    addShared(x, y);
    addShared(y, x);
    const SHORT all = Named("all");
    const auto codes = CodesOf(u);
    // Some code left must be "all" or fall under it; otherwise the flags and names gathered so far
    // are thrown away too.
    if (std::none_of(codes.begin(), codes.end(),
                     [&](SHORT c) { return c == all || FallsUnderByKindZero(c, all); }))
        return FeatureSet{};
    return u;
}

bool SetHasCategoriesOfText(const FeatureSet& set, std::string_view text)
{
    // Just the first set of the text is compared. A text that yields no codes there is satisfied
    // by any set.
    FeatureSets read;
    FeatureSetsFromText(read, text);
    const auto codes = CodesOf(read[0]);
    return std::all_of(codes.begin(), codes.end(), [&](SHORT code) { return FeatureSetHasCategory(set, code); });
}

void AssignLeafSelectionSets(FeatureSets& sets, const FinePOS_EX& reading)
{
    AssignFeatureSets(sets, GetFeatureSets(reading));
    FeatureSet& first = sets[0];
    if (!(first.SlotFlags() & kEntitySet))
        return;
    // The headword of an entity replaces its first name by its last word, so "ice cream" gives
    // "cream". The string is held in a local because word is a view into it.
    const std::string headword = GetLinkedEntry(reading).GetHeadword();
    const std::size_t blank = headword.find_last_of(' ');
    std::string_view word = headword;
    if (blank != std::string::npos)
        word.remove_prefix(blank + 1);
    // Ten characters are kept, not counting a leading "!". RestrictionMatch compares an anchored
    // name without its "!", so both forms have to be cut at the same letter: "construction"
    // becomes "constructi" either way.
    word = word.substr(0, word.starts_with("!") ? 11 : 10);
    // Noted before the name is overwritten. A second name that was hidden behind an empty first
    // one would otherwise become visible.
    const bool hadName = !Name1(first).empty();
    FeatureSet::SetName(first.firstName, word);
    if (!hadName)
        first.secondName = {};
}

// Has to be called for a restriction code before CategoryCloseness is used on it in mode 0, since
// ClosenessScore reads both members.
void SelectionEvaluator::SetRestriction(SHORT code)
{
    restriction_ = code;
    specificity_ = static_cast<float>(GrammarTables().Specificity(code));
}

float SelectionEvaluator::ClosenessScore(float restrictionWeight, SHORT common, float argumentWeight) const
{
    // The weaker of the two relations decides. With specificity 20 and m = 10, a meeting at
    // "dospeak" gives 0.025.
    const float m = std::min(restrictionWeight, argumentWeight);
    if (common == Named("dospeak"))
        return (specificity_ - m) * -0.0425f + 0.45f;
    // Meeting at the restriction's own category is a match: at least 0.1, and 0.2 for m = 40.
    if (common == restriction_)
        return std::max(m * 0.005f, 0.1f);
    // Meeting at any other category is a mismatch of -1 or worse: specificity 60 with m = 20 gives
    // -1.4, while 40 with 20 would give -0.7 and is lowered to -1.
    return std::min((specificity_ - m) * -0.035f, -1.0f);
}

SelectionEvaluator::Closeness SelectionEvaluator::CategoryCloseness(SHORT restriction, SHORT argument,
                                                                    bool anyRelation, int mode)
{
    const GrammarTableSet& tables = GrammarTables();
    const auto ofRestriction = tables.RelationsOf(restriction);
    const auto ofArgument = tables.RelationsOf(argument);
    // This only ever sets the flag, so it gathers over all the codes tried since the last reset.
    if (!tables.IsHumanCategory(restriction) && restriction != Named("dospeak") && !ofRestriction.empty())
        nonHuman_ = true;
    Closeness best;
    auto r = ofRestriction.begin();
    auto a = ofArgument.begin();
    // Walks the two relation lists in step, which relies on both being sorted by relatedCode in
    // rising order; in an unsorted list common categories would be passed over.
    while (r != ofRestriction.end() && a != ofArgument.end()) {
        if (r->relatedCode != a->relatedCode) {
            (r->relatedCode < a->relatedCode ? ++r : ++a);
            continue;
        }
        // Without anyRelation a shared category counts just when both codes reach it by a relation
        // of flag 0.
        if (anyRelation || (r->flag == 0 && a->flag == 0)) {
            const float value = mode == 0 ? ClosenessScore(r->weight, r->relatedCode, a->weight)
                                          : std::min(r->weight, a->weight) * closenessScale_;
            // On equal values the category met first stays. If the lists share nothing, best keeps
            // its initial value, which callers test against kFound.
            if (value > best.value)
                best = {value, r->relatedCode};
        }
        ++r;
        ++a;
    }
    return best;
}

float SelectionEvaluator::RestrictionMatch(const FeatureSet& x, const FeatureSet& y, bool namesOnly)
{
    const auto isRestrictionOnly = [](const FeatureSet& s) {
        return (s.SlotFlags() & kRestrictionSet) && !(s.SlotFlags() & kEntitySet);
    };
    // The sets may come in either order. An entity in x needs a pure restriction in y; a pure
    // restriction in x takes y as its argument, whatever y is; with neither flag in x, y must be a
    // pure restriction, and then names and "reflex" are scored but categories are not.
    const FeatureSet* restriction = &y;
    const FeatureSet* argument = &x;
    bool typed = true;
    if (x.SlotFlags() & kEntitySet) {
        if (!isRestrictionOnly(y))
            return 0;
    } else if (x.SlotFlags() & kRestrictionSet) {
        std::swap(restriction, argument);
        typed = (y.SlotFlags() & (kEntitySet | kRestrictionSet)) != 0;
    } else {
        if (!isRestrictionOnly(y))
            return 0;
        typed = false;
    }

    // Despite its name, namesOnly just limits the comparison to the first name of each set;
    // categories are still scored for typed sets.
    const int count = namesOnly ? 1 : 2;
    const std::vector<std::string_view> argumentNames = NamesOf(*argument, count);
    float base = 0;
    bool anchorRequired = false;
    bool anchorMatched = false;
    for (const std::string_view name : NamesOf(*restriction, count)) {
        // An anchored name is a demand: "!fire" needs "fire" among the argument's names. One
        // matched anchor is enough for 7 points, and none matched costs 40, while a plain name
        // adds 1.5 if found and costs nothing if not.
        if (name.starts_with("!")) {
            anchorRequired = true;
            anchorMatched = anchorMatched || std::find(argumentNames.begin(), argumentNames.end(), name.substr(1)) !=
                                                 argumentNames.end();
        } else {
            base += kNamePoints * static_cast<float>(std::count(argumentNames.begin(), argumentNames.end(), name));
        }
    }
    const SHORT reflex = Named("reflex");
    // An untyped argument gets the penalty even if it holds "reflex".
    if (SetHoldsCode(*restriction, reflex))
        base += typed && SetHoldsCode(*argument, reflex) ? 1.0f : kPenalty;
    if (anchorRequired)
        base += anchorMatched ? kAnchorMatched : kPenalty;
    if (!typed)
        return base;

    // CategoryCloseness does not clear this flag, so a value from an earlier match would otherwise
    // decide the forgiveness below.
    nonHuman_ = false;
    if ((Name1(*restriction) == "xdummy" || Name1(*argument) == "xdummy") &&
        (Name2(*restriction) != Name2(*argument) || Name2(*restriction).empty()))
        return 0;
    float best = kNone;
    for (const SHORT r : CodesOf(*restriction)) {
        SetRestriction(r);
        // Relations of any flag count here, so the best pairing of codes decides and poorer ones
        // do no harm.
        for (const SHORT a : CodesOf(*argument))
            best = std::max(best, CategoryCloseness(r, a, true, 0).value);
    }
    // Without a common category the result is 0, and the points in base are not passed on.
    if (best <= kFound)
        return 0;
    // A mismatch is forgiven, though not rewarded, for an argument that holds "any", or "nonhuman"
    // when some restriction code tried was a non-human one.
    if (best < 0 && (SetHoldsCode(*argument, Named("any")) || (nonHuman_ && SetHoldsCode(*argument, Named("nonhuman")))))
        best = 0;
    return base + best;
}

float SelectionEvaluator::BestCommonCategory(FeatureSet* out, const FeatureSet& x, const FeatureSet& y,
                                             bool anyRelation, int mode)
{
    // A mismatch returns 0, not a value below kFound, so a caller cannot tell it from a neutral
    // score by the number alone.
    if (DummyNameMismatch(x, y)) {
        if (out != nullptr)
            *out = FeatureSet{};
        return 0;
    }
    Closeness best;
    for (const SHORT r : CodesOf(x)) {
        // x plays the restriction, so in mode 0 swapping x and y can change the result.
        SetRestriction(r);
        for (const SHORT a : CodesOf(y)) {
            const Closeness c = CategoryCloseness(r, a, anyRelation, mode);
            if (c.value > best.value)
                best = c;
        }
    }
    if (out == nullptr)
        return best.value;
    // out is cleared while x and y are still needed, so it must not be either of them.
    ClearCodes(*out);
    SHORT common = 0;
    if (best.value > kFound) {
        common = best.common;
        AddCategoryCode(common, *out);
    }
    // A set with "coord_any" gives way to its partner, which is copied whole, flags and names
    // included. The score returned is still the one found above.
    const SHORT coordAny = Named("coord_any");
    if (SetHoldsCode(x, coordAny) || SetHoldsCode(y, coordAny)) {
        *out = SetHoldsCode(x, coordAny) ? y : x;
        return best.value;
    }
    // After the best common category come the codes both sets hold outright, in the order of x,
    // until the set is full.
    for (const SHORT code : CodesOf(x))
        if (code != common && SetHoldsCode(y, code) && out->CodeCount() < kFeatureSetCodes)
            AddCategoryCode(code, *out);
    // The names tested are those out came in with, as ShareNames replaces them just below.
    if (out->codes[0] != 0 || !Name1(*out).empty() || out->SlotFlags() != 0)
        out->SetSlotFlags(x.SlotFlags() & y.SlotFlags());
    ShareNames(*out, x, y);
    return best.value;
}

void SelectionEvaluator::RunSelectionProgram(FeatureSets& candidate, const SelectionChild& left,
                                             const SelectionChild& right, int ruleNumber)
{
    if (ruleNumber == 0xFFFF)
        return;
    const std::span<const SelectionInstruction> program =
        KeptForInstalledTables<SelectionPrograms>(DecodeSelectionPrograms).Of(ruleNumber);
    // Lives for one run of the program: operation 1 may fill it and operation 4 copies it to the
    // candidate, so the order of instructions matters. Until it is filled, operation 4 copies an
    // empty set.
    FeatureSet temporary;
    temporary.Clear();
    for (const auto [word, extra] : program) {
        // Operations 2 to 4 write here. Operation 1 uses the same two bits as the number of the
        // left child's set.
        FeatureSet& destination = candidate[static_cast<std::size_t>(DestinationOf(word))];
        switch (OperationOf(word)) {
        case 1:
            SelectionOperation(SetOf(left, DestinationOf(word)), SetOf(right, SourceOf(word)), word, left, right,
                               temporary);
            break;
        case 2:
            destination.CopyFrom(SetOf(left, SourceOf(word)));
            break;
        case 3:
            destination.CopyFrom(SetOf(right, SourceOf(word)));
            break;
        case 4:
            CopyWhole(destination, temporary);
            break;
        case 5:
            CandidateSetOperation(candidate, word, extra);
            break;
        default:
            break;
        }
    }
}

void SelectionEvaluator::SelectionOperation(const FeatureSet& left, const FeatureSet& right, WORD instruction,
                                            const SelectionChild& leftChild, const SelectionChild& rightChild,
                                            FeatureSet& temporary)
{
    switch (SubKindOf(instruction)) {
    case 4:
        selres_ += RestrictionMatch(left, right, false);
        break;
    case 5:
        // Applies when the right set is an entity and both sets carry the same second name, and
        // then counts at 0.7 of the usual weight.
        if ((right.SlotFlags() & kEntitySet) && !Name2(left).empty() && Name2(left) == Name2(right))
            selres_ += 0.7f * RestrictionMatch(left, right, true);
        break;
    case 6: {
        selres_ += RestrictionMatch(left, right, false);
        // Passes on the right set with the left child's atom as its second name. The placeholder
        // fills an empty first name because NamesOf would stop there and miss the atom.
        temporary = right;
        if (Name1(temporary).empty())
            FeatureSet::SetName(temporary.firstName, "zdummy");
        const std::optional<WORD> leftAtom = AtomOf(leftChild.Vector());
        FeatureSet::SetName(temporary.secondName, leftAtom ? AtomText(*leftAtom).substr(0, 11) : "");
        break;
    }
    case 7:
    case 9: {
        // Sub-kind 7 leaves the combined set in the temporary for a later copy; sub-kind 9 wants
        // the score alone and lets the set go.
        FeatureSet fresh;
        dist_ += AttachmentScore(SubKindOf(instruction) == 7 ? temporary : fresh, left, right);
        const std::optional<WORD> leftAtom = AtomOf(leftChild.Vector());
        const std::optional<WORD> rightAtom = AtomOf(rightChild.Vector());
        // Equal atoms in the first slots of both children's vectors add 5, whatever the sets say.
        if (leftAtom && rightAtom && *leftAtom == *rightAtom)
            dist_ += 5.0f;
        break;
    }
    case 8:
        // The reverse of sub-kind 9: the combined set is kept and the score dropped.
        AttachmentScore(temporary, left, right);
        break;
    case 10:
        if (!SameRecord(left, right))
            selres_ -= 40.0f;
        break;
    default:
        break;
    }
}

void SelectionEvaluator::CandidateSetOperation(FeatureSets& candidate, WORD instruction, WORD extra)
{
    switch (SubKindOf(instruction)) {
    case 11:
        // The amounts are tiny beside the other scores, so they mostly separate candidates that
        // are otherwise close.
        selres_ += TypedSetHasCategory(candidate[0], Named("place")) ? 0.001f : -0.01f;
        break;
    case 12:
        // A text index that names no text inside the pool leaves the sets as they are.
        if (const std::string_view text = GrammarTables().FeatureSetText(extra); !text.empty())
            FeatureSetsFromText(candidate, text);
        break;
    case 13: {
        const SHORT nonAgent = Named("vsf_nonagent");
        const SHORT stative = Named("asf_stative");
        // The deduction is made once, however many of the candidate's sets have either category.
        if (std::any_of(candidate.begin(), candidate.end(), [&](const FeatureSet& set) {
                return FeatureSetHasCategory(set, nonAgent) || FeatureSetHasCategory(set, stative);
            }))
            selres_ -= 1.5f;
        break;
    }
    default:
        break;
    }
}

SelectionEvaluator::IdiomMergeResult SelectionEvaluator::IdiomMerge(FeatureSet& out, const FeatureSet& left,
                                                                     const FeatureSet& right)
{
    if (DummyNameMismatch(left, right))
        return {};
    const std::string_view anchorLeft = AnchoredName(left);
    const std::string_view anchorRight = AnchoredName(right);
    // Idiom categories are looked up only for a side that has an anchored name.
    const SHORT idiomLeft = anchorLeft.empty() ? 0 : FirstIdiomCategory(left);
    const SHORT idiomRight = anchorRight.empty() ? 0 : FirstIdiomCategory(right);
    IdiomMergeResult result;
    if (!anchorLeft.empty() && !anchorRight.empty()) {
        // Two anchors must be the same word, and their idiom categories must agree unless one side
        // has none. Otherwise the merge fails at -40 and out is left as it was.
        if ((idiomLeft != 0 && idiomRight != 0 && idiomLeft != idiomRight) || anchorLeft != anchorRight)
            return {false, kPenalty};
        MakeAnchoredSet(out, left.SlotFlags() | right.SlotFlags(), idiomLeft != 0 ? idiomLeft : idiomRight,
                        anchorLeft);
        result = {true, kAnchorMatched};
    } else if (!anchorLeft.empty()) {
        MakeAnchoredSet(out, left.SlotFlags(), idiomLeft, anchorLeft);
        // An anchor on one side alone is carried upwards without the 7 points that a matched pair
        // earns.
        result.merged = true;
    } else if (!anchorRight.empty()) {
        MakeAnchoredSet(out, right.SlotFlags(), idiomRight, anchorRight);
        result.merged = true;
    } else {
        return {};
    }
    // Without an idiom category the merged set would have no codes, so they come from the
    // unification or, if that fails, from the best common category. The anchored name and the
    // flags stay as set above.
    if (out.codes[0] == 0) {
        FeatureSet unified = UnifySets(left, right);
        if (IsEmptySet(unified))
            BestCommonCategory(&unified, left, right, false, 0);
        out.codes = unified.codes;
    }
    return result;
}

float SelectionEvaluator::AttachmentScore(FeatureSet& out, const FeatureSet& left, const FeatureSet& right)
{
    out = FeatureSet{};
    const bool leftRestricts = left.SlotFlags() & kRestrictionSet;
    const bool rightRestricts = right.SlotFlags() & kRestrictionSet;
    // Direct means restriction against restriction, or a restriction against an empty set.
    const bool direct = (leftRestricts && rightRestricts) || (leftRestricts && IsEmptySet(right)) ||
                        (IsEmptySet(left) && rightRestricts);
    // Has to be set before the call below, whose mode 1 multiplies by it: a shared weight of 40
    // counts 0.2 when direct and 2 otherwise.
    closenessScale_ = direct ? 0.005f : 0.05f;
    float s = BestCommonCategory(&out, left, right, false, 1);
    if (s <= kFound)
        s = 0;
    // Equal names weigh heavily here, 10 for each pair, but only between sets neither of which is
    // a restriction.
    if (!leftRestricts && !rightRestricts)
        s += 10.0f * static_cast<float>(EqualNamePairs(left, right));
    // Other pairings are finished at this point, with out holding what BestCommonCategory put
    // there.
    if (!direct || DummyNameMismatch(left, right))
        return s;
    if (IsEmptySet(left) || IsEmptySet(right)) {
        // A restriction facing an empty set is passed up whole for a later match and scores
        // nothing yet.
        out = IsEmptySet(left) ? right : left;
        return 0;
    }
    const IdiomMergeResult idiom = IdiomMerge(out, left, right);
    const float t = s + SharedFeatureBonus(left, right) + idiom.value;
    // A merged idiom keeps its own set. Otherwise a successful unification replaces out and ends
    // the scoring, with any idiom penalty already in t.
    if (!idiom.merged) {
        const FeatureSet unified = UnifySets(left, right);
        if (!IsEmptySet(unified)) {
            out = unified;
            return t;
        }
    }
    const auto found = [](float value) { return value > kFound ? value : 0.0f; };
    // Closeness is tried both ways because the first argument plays the restriction. The extra
    // penalty needs both to be negative: -1 and -2 take 3 off t, while a direction with no common
    // category counts as 0 and prevents it.
    const float f = found(BestCommonCategory(nullptr, left, right, true, 0));
    const float g = found(BestCommonCategory(nullptr, right, left, true, 0));
    return f < 0 && g < 0 ? t + 3 * std::max(f, g) : t;
}

} // namespace enja
