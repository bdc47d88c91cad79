// A parse of the chart-parse fixture's grammar that the tree tests build trees from: the
// fixture's rules and lexicon with the category names, feature classes and gross parts of
// speech of the built-in grammar, words with translations of their own, and sentences whose
// words and tokens stand in the context as the preparation leaves them.
#pragma once

#include "engine/enja/core/parse/ChartParser.h"
#include "engine/enja/core/test/ChartParseFixture.h"
#include "engine/enja/core/test/SentenceTokens.h"
#include "engine/enja/core/transfer/GrammarMachine.h"
#include "engine/enja/core/transfer/ParseTreeBuilder.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace enja::test {

inline constexpr WORD kAdjCategory = 3;
inline constexpr WORD kAdvCategory = 5;
// The rule of the verb phrase (VT01 NP) among the fixture's sentence rules.
inline constexpr std::size_t kVerbPhraseSpec = 3;

struct TranslationSpec {
    TranslationSpec(std::string t, int category = 0, std::string second = {})
        : text(std::move(t)), japaneseCategory(category), secondText(std::move(second))
    {
    }
    std::string text;
    int japaneseCategory = 0;
    std::string secondText;
};

class ParseTreeFixture {
public:
    explicit ParseTreeFixture(const std::vector<RuleSpec>& rules = SentenceRules()) : parse_(rules), specs_(rules)
    {
        const GrammarTableSet& builtIn = BuiltInGrammarTables();
        parse_.set.categoryNames = builtIn.categoryNames;
        parse_.set.categoryNameIndex = builtIn.categoryNameIndex;
        parse_.set.featureClasses = builtIn.featureClasses;
        parse_.set.featureClassCounts = builtIn.featureClassCounts;
        parse_.set.grossPOS = builtIn.grossPOS;
        parse_.Install();
    }

    // A word with one reading of the category and a translation.
    FinePOS_EX Word(const std::string& word, WORD category, const std::string& number, const TranslationSpec& spec)
    {
        const FinePOS_EX reading = parse_.AddWord(word, category, number);
        SetTranslation(reading, spec);
        return reading;
    }

    static void SetTranslation(const FinePOS_EX& reading, const TranslationSpec& spec)
    {
        const Paraphrase_EX translation = reading.GetParaphrases().Current();
        translation.SetTranslation(spec.text);
        translation.SetTranslationInflectionPattern(spec.japaneseCategory);
        translation.SetParaphraseNote(spec.secondText);
    }

    // The context of a sentence of words separated by blanks, with its chart filled by the
    // words' readings; prepare may change the chart before the parse.
    template <class Prepare>
    std::unique_ptr<SentenceContext> Parse(const std::vector<std::string>& words, Prepare prepare)
    {
        auto context = parse_.Sentence(words);
        std::vector<Piece> pieces;
        for (const std::string& word : words) {
            if (!pieces.empty())
                pieces.push_back(Sp());
            pieces.push_back(W(text::ToUtf16(word, CP_SHIFT_JIS)));
        }
        const std::vector<framework::TokenCode> codes = rig_.Tokens(pieces);
        context->source = SentenceSource(codes, &rig_.texts);
        WORD offset = 0;
        for (std::size_t i = 0; i < words.size(); ++i) {
            SentenceWord word;
            word.token = codes[2 * i];
            word.text = words[i];
            word.start = offset;
            word.end = static_cast<WORD>(offset + words[i].size());
            offset = static_cast<WORD>(word.end + 1);
            context->words.push_back(word);
        }
        context->flags |= SentenceContext::kBestOnly;
        context->optionBytes[3] = 1; // fragments when no sentence is found
        prepare(*context);
        ChartParser parser(*context);
        parser.Run();
        return context;
    }
    std::unique_ptr<SentenceContext> Parse(const std::vector<std::string>& words)
    {
        return Parse(words, [](SentenceContext&) {});
    }

    ChartParseFixture& Charts() { return parse_; }
    // The token ids and texts of the parsed sentences.
    TokenRig& Rig() { return rig_; }

    // Gives every rule of the fixture's grammar its found constituents as rule items and
    // the verb phrase the action that puts its object first, and installs the tables.
    void InstallObjectFirstRules() { InstallSwappingRules({kVerbPhraseSpec}); }

    // Gives every rule its found constituents as rule items and the listed rules the
    // action that swaps their two constituents, and installs the tables.
    void InstallSwappingRules(const std::vector<std::size_t>& swapped)
    {
        GrammarTableSet& set = parse_.set;
        std::vector<GrammarRule>& rules = rules_;
        std::vector<RuleItem>& items = items_;
        rules.assign(set.grammarRules.begin(), set.grammarRules.end());
        items = {RuleItem{}};
        for (std::size_t spec = 0; spec < specs_.size(); ++spec) {
            GrammarRule& rule = rules.at(GrammarRuleOf(spec));
            rule.firstItem = static_cast<DWORD>(items.size());
            items.push_back({specs_[spec].first, kFoundItem, 0, 0});
            if (specs_[spec].second != 0)
                items.push_back({specs_[spec].second, kFoundItem, 0, 0});
            items.push_back({});
            rule.itemCount = static_cast<WORD>(items.size() - rule.firstItem);
        }
        for (const std::size_t spec : swapped) {
            rules.at(GrammarRuleOf(spec)).firstAction = 1;
            rules.at(GrammarRuleOf(spec)).actionCount = 1;
        }
        set.grammarRules = rules;
        set.ruleItems = items;
        actions_ = {{}, {1, 0}};
        set.ruleActions = actions_;
        set.conversionCodes = BuiltInGrammarTables().conversionCodes;
        InstallGrammarTables(set);
    }

    // The grammar rule of one entry of the fixture's rules.
    WORD GrammarRuleOf(std::size_t spec) { return parse_.Grammar().Rules()[parse_.Grammar().NumberOf(spec)].grammarRule; }

private:
    ChartParseFixture parse_;
    std::vector<RuleSpec> specs_;
    TokenRig rig_;
    // The tables the installed rules read.
    std::vector<GrammarRule> rules_;
    std::vector<RuleItem> items_;
    std::vector<RuleAction> actions_;
};

// A tree as text: each node's category name, its Japanese text after ":", its children in
// parentheses.
inline std::string Shape(const ParseNode* node)
{
    std::string text;
    for (; node; node = node->Next()) {
        if (!text.empty())
            text += " ";
        text += ChartParseFixture::Name(static_cast<WORD>(node->kind));
        if (node->japaneseText)
            text += ":" + *node->japaneseText;
        if (node->FirstChild())
            text += "(" + Shape(node->FirstChild()) + ")";
    }
    return text;
}

// The first node of the kind over the given last word, in preorder; null when none.
inline ParseNode* FindKind(ParseNode* node, int kind, WORD lastWord)
{
    for (; node; node = node->Next()) {
        if (node->kind == kind && node->lastWord == lastWord)
            return node;
        if (ParseNode* found = FindKind(node->FirstChild(), kind, lastWord))
            return found;
    }
    return nullptr;
}

} // namespace enja::test
