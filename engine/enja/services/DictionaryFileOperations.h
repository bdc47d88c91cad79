// Creating, deleting and renaming the engine's user-editable dictionary files and learning
// sets. Each operation gives 0 or the Windows-style system error code of its failure, which a
// client turns into text; nothing is ever replaced: creating or renaming onto an existing name
// gives ERROR_FILE_EXISTS. A learning-set name must be one plain folder name
// (ERROR_INVALID_NAME otherwise), so that no operation reaches outside the learning folder.
#pragma once

#include "engine/enja/services/DictionaryTypes.h"

#include <string_view>

namespace enja {

// The empty file of a translation-memory, sentence-end, pre-edit or post-edit dictionary.
DWORD CreateEmptyDictionaryFile(const DictionaryType& type, std::u16string_view name);
DWORD DeleteDictionaryFile(const DictionaryType& type, std::u16string_view name);
DWORD RenameDictionaryFile(const DictionaryType& type, std::u16string_view newName, std::u16string_view oldName);

// The engine's own code for a user dictionary that could not be written.
inline constexpr DWORD kCreateUserDictionaryFailed = 0x20000001;

// A new, empty user dictionary of the name; an existing one gives ERROR_FILE_EXISTS and stays
// as it is. It is written by the dictionary browsing service's one routine that creates user
// dictionaries.
DWORD CreateUserDictionary(std::u16string_view name);

// A learning set's folder inside the learning folder.
DWORD CreateLearningSet(std::u16string_view name);
// Removes the plain files of the set's folder, then the folder; a folder that still holds
// sub-folders stays and gives its error.
DWORD DeleteLearningSet(std::u16string_view name);
DWORD RenameLearningSet(std::u16string_view newName, std::u16string_view oldName);

} // namespace enja
