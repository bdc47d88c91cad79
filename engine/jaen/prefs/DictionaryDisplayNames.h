// The names under which clients show this engine's dictionaries: the system dictionary's
// name in the user interface's language, and a dictionary file's base name, a learning
// dictionary's without its closing "_" and a listed technical dictionary's display name in
// Japanese.
#pragma once

#include "engine/jaen/EngineListFiles.h"

#include <string>
#include <string_view>
#include <vector>

namespace jaen {

// True for the user-interface language "Japanese" exactly (case counts).
bool IsJapaneseInterface(std::u16string_view uiLanguage);

std::u16string_view PrettySystemDictionaryName(bool japanese);
// The file's base name without drive, folders and extension.
std::u16string PrettyFileName(std::u16string_view file);
// The base name without one closing "_".
std::u16string PrettyUserDictionaryName(std::u16string_view file);
// In Japanese, the display name of the first listed technical dictionary whose file has the
// same base name (ASCII letters compared without regard to case); otherwise the base name.
std::u16string PrettyTechDictionaryName(std::u16string_view file, bool japanese,
                                        const std::vector<TechnicalDictionary>& listed);

} // namespace jaen
