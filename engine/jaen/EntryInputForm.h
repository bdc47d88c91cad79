// The input form of a user-dictionary entry as the library receives it (code page 932), for
// adding, deleting and importing entries. An entry is refused rather than sent changed: when
// its input form cannot be written, when a field written as it stands holds a character that
// ends that field in the library's listing form (so the entry could not be read back as it
// was), or when a character has no code page 932 form.
#pragma once

#include "engine/jaen/DictionaryLookupResult.h"

#include <optional>
#include <string>

namespace jaen {

// The input form in code page 932; nothing when the entry is refused.
std::optional<std::string> EntryInputForm(const DictionaryLookupResult& entry);

} // namespace jaen
