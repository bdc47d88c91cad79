// What the dictionary service's benchmarks share: the user dictionary of numbered nouns that
// they walk, look up, export and import, with a headword of its own for every index.
#pragma once

#include "engine/jaen/DictionaryLookupResult.h"
#include "platform/com/Dispatch.h"

#include <string>
#include <string_view>

namespace jaen::bench {

// Three katakana per headword, so that every index has a headword of its own.
std::u16string Headword(int index);

// Makes the user dictionary `name` (its file name without extension, such as u"BENCH") and
// stores `count` nouns in it, numbered by Headword, each with the one translation given.
// The preferences name the dictionary as `dictionary`; throws std::runtime_error when an
// entry is not stored.
void FillNounDictionary(IDispatch* preferences, std::u16string_view name, std::u16string_view dictionary, int count,
                        const TranslationInfo& translation);

} // namespace jaen::bench
