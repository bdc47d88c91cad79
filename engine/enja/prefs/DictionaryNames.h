// What a dictionary name in a translation preference set denotes: its kind, told by the
// suffix of its file-name part alone without regard to case ("builtin://", "file:///" and
// folders do not matter), its display name, and the normal form in which system-dictionary
// names are compared.
#pragma once

#include "engine/enja/services/ListFiles.h"

#include <array>
#include <string>
#include <string_view>

namespace enja {

enum class DictionaryKind {
    None,
    System,            // ".SDEJ"
    Technical,         // ".TD"
    User,              // ".WQUEJ"
    TranslationMemory, // ".WQMEJ"
    SentenceEnd,       // ".SEFEJ"
    PreEdit,           // ".PREEJ"
    PostEdit,          // ".PSTEJ"
};

// The longest name whose kind can be told; a longer one has none.
inline constexpr std::size_t kMaxDictionaryNameLength = 260;

inline constexpr std::u16string_view kBuiltinPrefix = u"builtin://";
inline constexpr std::u16string_view kFilePrefix = u"file:///";

// The suffixes clients offer, in the order they list them; the first three appear twice.
inline constexpr std::array<std::u16string_view, 10> kDictionarySuffixes{
    u".SDEJ", u".TD", u".WQUEJ", u".SDEJ", u".TD", u".WQUEJ", u".WQMEJ", u".SEFEJ", u".PREEJ", u".PSTEJ"};

// The kind of a name or of a bare suffix such as ".SDEJ".
DictionaryKind DictionaryKindOf(std::u16string_view nameOrSuffix);

// A system-dictionary name without "builtin://" gets it in front; any other name is kept.
std::u16string NormalizeDictionaryName(std::u16string_view name);

// The display name of a system dictionary in the Japanese user interface or in the other
// languages; the file name after "builtin://" is compared exactly with the shipped names.
std::u16string PrettySystemDictionaryName(std::u16string_view name, bool japanese);

// The display name of a technical dictionary: in the Japanese user interface the table's
// display name of the first entry whose file has the same base name (ignoring case), else
// and in the other languages the file's base name.
std::u16string PrettyTechDictionaryName(std::u16string_view file, bool japanese, const TechDictTable& techDicts);
// The same with the table of the program's "TechDicts.xqinf", read only for Japanese.
std::u16string PrettyTechDictionaryName(std::u16string_view file, bool japanese);

} // namespace enja
