#include "engine/enja/core/TransferStages.h"
#include "engine/enja/core/generate/JapaneseFixups.h"
#include "engine/enja/core/generate/NumberScales.h"
#include "engine/enja/core/generate/SentenceWriter.h"
#include "engine/enja/core/sentence/SentenceContext.h"
#include "engine/enja/core/transfer/GrammarMachine.h"
#include "engine/enja/core/transfer/ParseTreeBuilder.h"
#include "engine/enja/core/transfer/PlaceholderStage.h"
#include "engine/enja/core/transfer/RewriteTextPass.h"
#include "engine/enja/core/transfer/RuleActions.h"

#include <functional>

namespace enja {
namespace {

// Runs the pattern rules over the tree, keeping the tree the owner of whatever root they
// leave, also when they throw.
void ApplyPatternRulesTo(ParseTree& tree, PatternMode mode, const PatternSettings& settings)
{
    ParseNode* root = tree.release();
    try {
        ApplyPatternRules(root, mode, settings);
    } catch (...) {
        tree.reset(root);
        throw;
    }
    tree.reset(root);
}

void RunFragmentStages(ParseTree& tree, std::int32_t generationSwitch, const PatternSettings& settings)
{
    MarkGlomSeparators(tree.get(), generationSwitch);
    ApplyPatternRulesTo(tree, PatternMode::Restricted, settings);
}

void RunNormalStages(ParseTree& tree, const ParseTreeBuilder& builder, const PatternSettings& settings)
{
    const NodeSourceText sourceText = [&builder](const ParseNode& node) { return builder.SourceTextOfWords(node); };
    FlattenTransientNodes(tree.get());
    GrammarStage(tree.get());
    PlaceholderStage(tree.get());
    ApplyRuleActions(tree.get(), 0, InstalledRuleActions, sourceText);
    ApplyRuleActions(tree.get(), 1, InstalledRuleActions, sourceText);
    PatternStage(tree, settings);
}

} // namespace

bool PatternStage(ParseTree& tree, const PatternSettings& settings)
{
    RewriteTextPass(tree.get());
    JapaneseFixups(tree.get());
    ApplyPatternRulesTo(tree, PatternMode::Normal, settings);
    RewriteNumberScales(tree.get());
    return true;
}

ParseTree RunTransferStages(SentenceContext& context)
{
    ParseTreeBuilder builder(context);
    ParseTree tree = builder.Build();
    if (!tree)
        return tree;
    const PatternSettings settings = PatternSettingsOf(context);
    if (context.flags & SentenceContext::kFragmentsSegmented)
        RunFragmentStages(tree, context.generationSwitch, settings);
    else
        RunNormalStages(tree, builder, settings);
    return tree;
}

CoreTranslation WriteCoreTranslation(ParseNode& tree, SentenceContext& context)
{
    CoreTranslation translation;
    translation.text = WriteJapaneseSentence(tree, context);
    translation.records = CollectAlignment(tree, context);
    return translation;
}

std::optional<CoreTranslation> RunCoreTranslation(SentenceContext& context)
{
    SentenceGraph& graph = context.graph;
    ParseTree built;
    if (graph.Tree() == nullptr) {
        built = RunTransferStages(context);
        if (!built)
            return std::nullopt;
    }
    ParseNode& tree = built ? *built : *graph.Tree();
    CoreTranslation translation = WriteCoreTranslation(tree, context);
    MarkSelectedNode(tree, context);
    if (built && !(context.flags & SentenceContext::kBestOnly))
        graph.KeepTree(built.release(), FreeChain);
    return translation;
}

void MarkSelectedNode(ParseNode& tree, SentenceContext& context)
{
    SentenceGraph& graph = context.graph;
    if (!graph.selectionValid || graph.marked)
        return;
    const std::function<const ParseNode*(const ParseNode*)> find = [&](const ParseNode* node) -> const ParseNode* {
        for (; node != nullptr; node = node->Next()) {
            if (node->graphNode != nullptr && NodeExtent(*node->graphNode, context.words) == graph.selected)
                return node;
            if (const ParseNode* below = find(node->FirstChild()))
                return below;
        }
        return nullptr;
    };
    if (const ParseNode* node = find(&tree)) {
        graph.marked = true;
        graph.markedOutput = {node->outputStart, node->outputEnd};
    }
}

} // namespace enja
