// The dictionary codes of the grammar's categories, as the alignment records give a node's
// source part of speech: each code is found through its category's name in the dictionary
// feature table once, and kept per installation of the grammar tables on each thread.
#pragma once

namespace enja {

// DictionaryCodeOfFeature(kind), from what the calling thread found before under the same
// installation when it can be.
int SourcePOSCodeOf(int kind);

} // namespace enja
