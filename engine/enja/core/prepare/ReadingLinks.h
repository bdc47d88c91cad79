// What a dictionary reading hands the analysis beyond its own fields: its semantic
// feature sets, which the selection score and the transfer read, and the entry it refers
// to, whose headword stands for untranslated verbs and entity names.
#pragma once

#include "engine/enja/dict/FeatureSetText.h"
#include "engine/enja/dict/Handles.h"

namespace enja {

// The sets of a reading's first paraphrase, the fourth set empty; all empty for a reading
// without paraphrases.
FeatureSets GetFeatureSets(const FinePOS_EX& reading);

// The entry of the reading's CF leader when its mark bit is set, else its own entry.
Entry_EX GetLinkedEntry(const FinePOS_EX& reading);

} // namespace enja
