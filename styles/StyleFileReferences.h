// How a translation style names the user-data files it uses, and the rewriting of a style
// when one of them gets a new name or is deleted: dictionaries and translation memories in
// the "Dictionary_" list, rule and sentence-end files in lists of their own with a switch
// each, learning data in "LearningDirectory" (English to Japanese) or the "LearningFile_"
// list (Japanese to English). File names are compared exactly, except where a technical
// dictionary is replaced. These change only the preferences object; storing it is the
// caller's business.
#pragma once

#include "platform/base/Types.h"
#include "common/interfaces/TranslationInterfaces.h"

#include <string>
#include <string_view>
#include <vector>

namespace styles {

// Whether the style's preferences name `file` as a file of `kind`; `pair` decides where
// learning files are named. False for a value that is no kind, an object without
// ITranslationPreferences2 or one whose reads fail.
bool StyleUsesFile(IUnknown* preferences, std::string_view pair, DWORD kind, std::u16string_view file);

// Takes `file` out of the style: the list entry removed (and the kind's switch, if it has
// one, turned off) or "LearningDirectory" emptied. True when the file was found and the
// preferences written; false otherwise, for system and technical dictionaries, which no
// style loses this way, and when the object refuses a value.
bool RemoveFileFromStyle(IUnknown* preferences, std::string_view pair, DWORD kind, std::u16string_view file);

// Gives the first reference to `oldName` the name `newName`; no switch changes. True when it
// was found and the preferences written.
bool RenameDictionaryReference(IUnknown* preferences, std::string_view pair, DWORD kind, std::u16string_view newName,
                               std::u16string_view oldName);

// Removes the first "Dictionary_" entry equal to `name` without regard to case and puts the
// replacements in its place, unless their first is empty or already listed (without regard to
// case), in which case only the removal is done. False when no entry matched.
bool ReplaceDictionaryEntry(IUnknown* preferences, std::u16string_view name,
                            const std::vector<std::u16string>& replacements);

} // namespace styles
