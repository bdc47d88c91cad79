// What the first condition of a pattern rule's first element asks of a node's category or
// Japanese category, read once for every code, so that the search for the rule's first
// node passes over the nodes that cannot open a match without testing the condition.
#pragma once

#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/tables/PatternRecords.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace enja {

class PatternOpening {
public:
    // What Admits reads, as plain values: a walk that tests node after node keeps a copy of
    // its own at hand instead of reading the opening again after every match it tries.
    class Test {
    public:
        bool operator()(const ParseNode& node) const
        {
            const auto code = static_cast<std::size_t>(node.*field_);
            if (code >= count_)
                return admitsUnnamed_;
            return (admitted_[code / 64] >> (code % 64)) & 1u;
        }

    private:
        friend class PatternOpening;

        // The field the condition reads; a code past the count (or below 0) has no name,
        // and with no names every node takes the answer for those without.
        int ParseNode::*field_ = &ParseNode::kind;
        const std::uint64_t* admitted_ = nullptr;
        std::size_t count_ = 0;
        bool admitsUnnamed_ = true;
    };

    // Every node may open the match: the element's first condition reads more than a code.
    PatternOpening() = default;
    // What the condition asks, against the installed tables' names; every node passes a
    // condition that reads more than a code, and a missing one.
    explicit PatternOpening(const PatternOp* condition);
    PatternOpening(const PatternOpening& other);
    PatternOpening& operator=(const PatternOpening&) = delete;

    // Whether Admits answers the element's first condition itself, for every node.
    bool Decides() const { return decides_; }

    // The field the test reads and the one code it admits, when it admits no other and no
    // unnamed code; none otherwise.
    struct OneCode {
        int ParseNode::*field;
        int code;
    };
    const std::optional<OneCode>& OnlyCode() const { return onlyCode_; }

    // False only when the element's first condition fails on the node.
    bool Admits(const ParseNode& node) const { return test_(node); }
    const Test& Tester() const { return test_; }

private:
    std::optional<OneCode> OnlyAdmitted() const;

    bool decides_ = false;
    // By code, one bit each, whether a node of the code passes; the test reads them.
    std::vector<std::uint64_t> admitted_;
    Test test_;
    std::optional<OneCode> onlyCode_;
};

// The first condition among an element's operations; null when it has none.
const PatternOp* FirstCondition(std::span<const PatternOp> operations);

// The openings of the first elements of the installed tables' pattern rules, each read the
// first time a rule runs and shared by the rules whose first condition is the same, kept
// per installation on each thread.
class PatternOpenings {
public:
    explicit PatternOpenings(std::size_t ruleCount);

    // In line once a rule's opening is read: every rule that runs asks it.
    const PatternOpening& Of(std::size_t number, std::span<const PatternElement> elements)
    {
        if (number < byRule_.size() && !elements.empty() && byRule_[number].opening)
            return *byRule_[number].opening;
        return Read(number, elements);
    }
    // The first condition of the rule's first element, which its opening was read from;
    // null before Of has read it and for a rule it gave no opening of its own.
    const PatternOp* FirstConditionOf(std::size_t number) const
    {
        return number < byRule_.size() ? byRule_[number].condition : nullptr;
    }

private:
    struct Known {
        const PatternOpening* opening = nullptr;
        const PatternOp* condition = nullptr;
    };

    const PatternOpening& Read(std::size_t number, std::span<const PatternElement> elements);

    std::vector<Known> byRule_;
    // By the condition's code and text.
    std::map<std::pair<int, std::string>, PatternOpening> shared_;
};

PatternOpenings& InstalledPatternOpenings();

} // namespace enja
