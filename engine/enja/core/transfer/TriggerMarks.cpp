/*
 * Keeps, for each source and code, the trigger words that the code's name or category marks, and
 * adds them to a caller's set. Mark looks a code up and calls Find only the first time; Find marks
 * into the shared scratch set and keeps just the words that are not zero.
 */
#include "engine/enja/core/transfer/TriggerMarks.h"

#include "engine/enja/core/shared/SemanticCategories.h"
#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/core/transfer/PatternConditions.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"

#include <memory>

namespace enja {

void TriggerMarks::Mark(Source source, int code, TriggerSet& triggers)
{
    auto& byCode = bySource_[static_cast<std::size_t>(source)];
    auto found = byCode.find(code);
    // A code that marks nothing is stored too, with an empty list, so it is not looked up again.
    if (found == byCode.end())
        found = byCode.emplace(code, Find(source, code)).first;
    for (const Word& word : found->second)
        triggers[word.index] |= word.bits;
}

TriggerMarks::Words TriggerMarks::Find(Source source, int code)
{
    switch (source) {
    case Source::Label: {
        ParseNode node;
        node.kind = code;
        MarkWordBits(TriggerKind::FeatureNames, NodeLabel(node), scratch_);
        break;
    }
    case Source::JapaneseCategory:
        if (const char* name = JapaneseCategoryName(code))
            MarkWordBits(TriggerKind::JapaneseCategories, name, scratch_);
        break;
    case Source::SemanticCategory: {
        FeatureSet set;
        set.codes[0] = static_cast<SHORT>(code);
        MarkCategoryBits(set, TriggerKind::FeatureCodes, scratch_);
        break;
    }
    }
    Words words;
    for (std::size_t index = 0; index < scratch_.size(); ++index)
        if (scratch_[index] != 0) {
            words.push_back({static_cast<std::uint16_t>(index), scratch_[index]});
            // The scratch set must be all zero again for the next call, or these bits would be
            // stored under another code as well.
            scratch_[index] = 0;
        }
    return words;
}

TriggerMarks& InstalledTriggerMarks()
{
    return KeptForInstalledTables<TriggerMarks>([] { return std::make_unique<TriggerMarks>(); });
}

} // namespace enja
