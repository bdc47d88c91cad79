// The kinds of dictionary files as clients number them (`typeDict`, one bit each): where the
// files of a kind live, their suffix and the longest new name; the path of a named dictionary
// of a kind, and the dictionary names of the files of a kind found on disk.
#pragma once

#include "platform/base/Types.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

struct DictionaryType {
    LONG typeDict;
    std::string_view folder;     // user-data sub-folder; unused for technical dictionaries
    std::u16string_view suffix;  // empty for learning sets, which are folders
    LONG nameLimit;              // -1: not created, deleted or renamed through the engine
};

inline constexpr LONG kTypeSystem = 1;
inline constexpr LONG kTypeUser = 2;
inline constexpr LONG kTypeTranslationMemory = 4;
inline constexpr LONG kTypeSentenceEnd = 8;
inline constexpr LONG kTypePreEdit = 16;
inline constexpr LONG kTypePostEdit = 32;
inline constexpr LONG kTypeTechnical = 64;
inline constexpr LONG kTypeLearning = 128;

// The kind of `typeDict`, or null when it is not exactly one of the eight bits.
const DictionaryType* FindDictionaryType(LONG typeDict);

// The longest new name of the kind: 32 for the kinds made through the engine, else -1.
LONG LimitNewFileName(LONG typeDict);

// The kind's folder (created when missing), a separator, the base name of `name` and the
// kind's suffix; any folder and extension in `name` are dropped. Empty when the folder cannot
// be had or the file name would not be one plain name.
std::filesystem::path DictionaryFilePath(const DictionaryType& type, std::u16string_view name);

// "file:///" and the name of every file of the kind in its folder (sub-folders for learning
// sets), in the order the file system gives them. Throws std::filesystem::filesystem_error
// when the folder cannot be read.
std::vector<std::u16string> ListDictionaryURLs(const DictionaryType& type);

} // namespace enja
