/*
 * Works out in advance which category codes can pass the first condition of a rule's first
 * element, so a search can reject a node by one bit. Read finds that condition and shares one
 * PatternOpening among rules with the same code and text. Only label and Japanese category
 * conditions are turned into bits; with any other, or none, the opening admits every node.
 */
#include "engine/enja/core/transfer/PatternOpening.h"

#include "engine/enja/core/transfer/PatternConditions.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <string_view>
#include <utility>

namespace enja {

namespace {

constexpr int kLabelCondition = 1;
constexpr int kJapaneseCategoryCondition = 11;

} // namespace

const PatternOp* FirstCondition(std::span<const PatternOp> operations)
{
    // Actions listed before the condition are skipped; the pointer returned points into the
    // caller's operations.
    const auto found = std::find_if(operations.begin(), operations.end(),
                                    [](const PatternOp& op) { return !(op.flags & kPatternAction); });
    return found == operations.end() ? nullptr : &*found;
}

PatternOpening::PatternOpening(const PatternOp* condition)
{
    if (!condition)
        return;
    const int code = PatternOpCode(*condition);
    // Leaving here keeps the default test, whose count of 0 sends every code to admitsUnnamed_,
    // which is true.
    if (code != kLabelCondition && code != kJapaneseCategoryCondition)
        return;
    const std::string_view pattern = PatternFirstText(*condition);
    const auto& tables = GrammarTables();
    const std::size_t count = code == kLabelCondition
                                  ? std::min<std::size_t>(tables.categoryNames.size(), kFirstPhraseCode)
                                  : JapaneseCategoryNames().size();
    decides_ = true;
    // Rounds up to whole words of 64 bits: 130 codes take 3 words, and code 70 is bit 6 of word 1.
    admitted_.resize((count + 63) / 64);
    // A pattern that does not begin with "*" matches only names that begin with its first
    // byte: the others, most of them, are passed over without the whole test.
    const bool headed = !pattern.empty() && pattern.front() != '*';
    for (std::size_t n = 0; n < count; ++n) {
        const char* name =
            code == kLabelCondition ? tables.CategoryName(static_cast<int>(n)) : JapaneseCategoryName(static_cast<int>(n));
        if (headed && (!name || name[0] != pattern.front()))
            continue;
        if (MatchesTextPattern(pattern, name ? name : ""))
            admitted_[n / 64] |= std::uint64_t{1} << (n % 64);
    }
    test_.field_ = code == kLabelCondition ? &ParseNode::kind : &ParseNode::japaneseCategory;
    // The test keeps a bare pointer into the vector, so admitted_ must not be resized after this.
    test_.admitted_ = admitted_.data();
    test_.count_ = count;
    test_.admitsUnnamed_ = MatchesTextPattern(pattern, "");
    onlyCode_ = OnlyAdmitted();
}

std::optional<PatternOpening::OneCode> PatternOpening::OnlyAdmitted() const
{
    // When unnamed codes pass, no single code can stand for the test.
    if (test_.admitsUnnamed_)
        return std::nullopt;
    std::optional<OneCode> only;
    for (std::size_t word = 0; word < admitted_.size(); ++word) {
        if (admitted_[word] == 0)
            continue;
        if (only || std::popcount(admitted_[word]) != 1)
            return std::nullopt;
        // Turns the bit back into its code: word 1 with only bit 6 set gives 64 + 6 = 70.
        only = OneCode{test_.field_, static_cast<int>(word * 64 + static_cast<std::size_t>(std::countr_zero(admitted_[word])))};
    }
    return only;
}

PatternOpening::PatternOpening(const PatternOpening& other)
    : decides_(other.decides_), admitted_(other.admitted_), test_(other.test_), onlyCode_(other.onlyCode_)
{
    // The copied test still points at the other object's bits and must be turned to this one's
    // own, or it would dangle once the other is gone.
    test_.admitted_ = admitted_.data();
}

PatternOpenings::PatternOpenings(std::size_t ruleCount) : byRule_(ruleCount) {}

const PatternOpening& PatternOpenings::Read(std::size_t number, std::span<const PatternElement> elements)
{
    static const PatternOpening kAny;
    if (number >= byRule_.size() || elements.empty())
        return kAny;
    Known& read = byRule_[number];
    read.condition = FirstCondition(GrammarTables().OperationsOf(elements.front()));
    // Rules without a condition keep the default key and so share one opening.
    std::pair<int, std::string> key;
    if (read.condition)
        key = {PatternOpCode(*read.condition), std::string(PatternFirstText(*read.condition))};
    // The opening is built only when its key is new. Map entries stay in place as others are
    // added, so the pointers kept in byRule_ remain valid.
    read.opening = &shared_.try_emplace(std::move(key), read.condition).first->second;
    return *read.opening;
}

PatternOpenings& InstalledPatternOpenings()
{
    return KeptForInstalledTables<PatternOpenings>(
        [] { return std::make_unique<PatternOpenings>(GrammarTables().patternRules.size()); });
}

} // namespace enja
