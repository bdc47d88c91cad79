// The dictionary type codes clients name this engine's dictionaries by, their suffixes, and
// the mangled dictionary name (a "builtin://" or "file:///" URL) a client keeps in its
// preferences.
#pragma once

#include "engine/jaen/EngineListFiles.h"
#include "platform/base/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace jaen {

inline constexpr LONG kTypeSystem = 1;
inline constexpr LONG kTypeUser = 2;
inline constexpr LONG kTypeTranslationMemory = 4;
inline constexpr LONG kTypeSentenceEnd = 8;
inline constexpr LONG kTypePreEdit = 16;
inline constexpr LONG kTypePostEdit = 32;
inline constexpr LONG kTypeTechnical = 64;
inline constexpr LONG kTypeLearning = 128;

// The type's suffix (".SDJE", ".WQUJE", ...; a learning dictionary's is ".WQUJE"); empty for
// a code that is none of the eight.
std::u16string_view SuffixOfType(LONG type);

// The stem of the name (the name itself, or the base name of a name holding "\"; a listed
// technical dictionary's display name stands for its file's base name) joined with the
// suffix: "builtin://" in front for ".SDJE", else as a "file:///" URL.
std::u16string MangleDictionaryName(std::u16string_view name, std::u16string_view suffix,
                                    const std::vector<TechnicalDictionary>& techDicts);

} // namespace jaen
