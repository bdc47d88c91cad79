// A fixture of the pattern-rule tests: the built-in grammar with a hand-made pattern rule
// table, written rule by rule, and a hand-made trigger trie of one kind.
#pragma once

#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/core/transfer/PatternRules.h"
#include "engine/enja/tables/GrammarTables.h"

#include "engine/enja/core/test/TreeBuilding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace enja::test {

// A word of a trigger trie: its id is marked when a text ends at its last character, or,
// with pass, whenever a walk reaches that character.
struct TrieWord {
    std::string word;
    WORD id = 0;
    bool pass = false;
};

struct PatternElementSpec {
    std::vector<PatternOp> ops;
    BYTE mode = 0; // gap | overlap << 2
};

class PatternTableFixture : public ::testing::Test {
protected:
    PatternTableFixture() : set_(BuiltInGrammarTables()) { Install(); }
    ~PatternTableFixture() override { InstallGrammarTables(BuiltInGrammarTables()); }

    static int Kind(std::string_view name)
    {
        const auto code = BuiltInGrammarTables().CategoryCode(name);
        EXPECT_TRUE(code.has_value()) << name;
        return code.value_or(0);
    }

    DWORD Text(std::string_view text)
    {
        const auto offset = static_cast<DWORD>(texts_.size());
        texts_.append(text);
        texts_.push_back('\0');
        Install();
        return offset;
    }

    PatternOp Condition(int code, std::string_view text, DWORD second = 0)
    {
        return {Text(text), second, static_cast<DWORD>(code) << kPatternCodeShift};
    }

    PatternOp Action(int code, std::string_view text, std::string_view second = {}, DWORD selector = 0,
                     int distance = 0, DWORD insert = 0)
    {
        const auto bits = static_cast<DWORD>(distance) & 0x1F;
        return {Text(text), Text(second),
                kPatternAction | insert | (static_cast<DWORD>(code) << kPatternCodeShift)
                    | (selector << kPatternSelectorShift) | (bits << kPatternDistanceShift)};
    }

    // A feature-string operation, whose second operand is the string's number.
    PatternOp FeatureStringOp(bool action, std::string_view text, DWORD string)
    {
        return {Text(text), string, (action ? kPatternAction : 0) | (2u << kPatternCodeShift)};
    }

    // Adds a rule and answers its number; the tables are installed again.
    int AddRule(const std::vector<PatternElementSpec>& elements, PatternRule gates = {})
    {
        gates.elements = static_cast<DWORD>(elements_.size());
        gates.elementCount = static_cast<BYTE>(elements.size());
        for (const PatternElementSpec& element : elements) {
            elements_.push_back({static_cast<DWORD>(ops_.size()), static_cast<BYTE>(element.ops.size()), element.mode});
            ops_.insert(ops_.end(), element.ops.begin(), element.ops.end());
        }
        rules_.push_back(gates);
        Install();
        return static_cast<int>(rules_.size() - 1);
    }

    // Drops every rule added so far.
    void ClearRules()
    {
        rules_.assign(1, PatternRule{});
        elements_.assign(1, PatternElement{});
        ops_.assign(1, PatternOp{});
        firstNumberRule_ = 0;
        Install();
    }

    // Rules added from now on are number rules.
    void StartNumberRules()
    {
        firstNumberRule_ = rules_.size();
        Install();
    }

    // A prefix trie of one kind over the texts, each marking its id when it ends there,
    // and a suffix trie that marks suffix ids; every trie stays in row 0.
    void SetTries(TriggerKind kind, const std::vector<TrieWord>& prefixWords,
                  const std::vector<TrieWord>& suffixWords)
    {
        nodes_.assign(1, TriggerNode{});
        tries_ = {};
        tries_[2 * static_cast<std::size_t>(kind)] = {BuildTrie(prefixWords, false), 0};
        tries_[2 * static_cast<std::size_t>(kind) + 1] = {BuildTrie(suffixWords, true), 0};
        Install();
    }

    void Apply(ParseNode*& root, PatternMode mode = PatternMode::Normal) { ApplyPatternRules(root, mode, settings_); }

    PatternSettings settings_{};

private:
    // The trie of the words, built level by level, children in descending character order.
    WORD BuildTrie(const std::vector<TrieWord>& words, bool backwards)
    {
        std::vector<TrieWord> keyed;
        for (const TrieWord& w : words)
            keyed.push_back({backwards ? std::string(w.word.rbegin(), w.word.rend()) : w.word, w.id, w.pass});
        const auto root = static_cast<WORD>(nodes_.size());
        nodes_.push_back(TriggerNode{});
        Fill(root, keyed, 0);
        return root;
    }

    void Fill(WORD parent, const std::vector<TrieWord>& words, std::size_t depth)
    {
        std::vector<unsigned char> characters;
        for (const TrieWord& w : words)
            if (w.word.size() > depth)
                characters.push_back(static_cast<unsigned char>(w.word[depth]));
        std::sort(characters.begin(), characters.end(), std::greater<>());
        characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
        const auto first = static_cast<WORD>(nodes_.size());
        nodes_[parent].firstChild = first;
        nodes_[parent].childCount = static_cast<WORD>(characters.size());
        for (const unsigned char c : characters)
            nodes_.push_back(TriggerNode{c, 0, 0, 0, 0, 0});
        for (std::size_t i = 0; i < characters.size(); ++i) {
            std::vector<TrieWord> below;
            for (const TrieWord& w : words)
                if (w.word.size() > depth && static_cast<unsigned char>(w.word[depth]) == characters[i]) {
                    if (w.word.size() > depth + 1)
                        below.push_back(w);
                    else if (w.pass)
                        nodes_[first + i].passValue = w.id;
                    else
                        nodes_[first + i].endValue = w.id;
                }
            if (!below.empty())
                Fill(static_cast<WORD>(first + i), below, depth + 1);
        }
    }

    void Install()
    {
        set_.patternRules = rules_;
        set_.firstNumberPattern = firstNumberRule_;
        set_.patternElements = elements_;
        set_.patternOps = ops_;
        set_.patternTexts = std::span<const char>(texts_.data(), texts_.size());
        set_.triggerNodes = nodes_;
        set_.triggerTries = tries_;
        InstallGrammarTables(set_);
    }

    GrammarTableSet set_;
    std::vector<PatternRule> rules_{PatternRule{}};
    std::vector<PatternElement> elements_{PatternElement{}};
    std::vector<PatternOp> ops_{PatternOp{}};
    std::string texts_ = std::string(1, '\0');
    std::vector<TriggerNode> nodes_{TriggerNode{}};
    std::array<TriggerTrie, 2 * kTriggerKindCount> tries_{};
    std::size_t firstNumberRule_ = 0;
};

} // namespace enja::test
