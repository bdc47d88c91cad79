#include "engine/enja/prefs/DictionaryNames.h"

#include "engine/enja/services/DictionaryFileNames.h"
#include "platform/text/CaseFold.h"

#include <utility>

namespace enja {

namespace {

constexpr std::array<std::pair<std::u16string_view, DictionaryKind>, 7> kKindsBySuffix{{
    {u".SDEJ", DictionaryKind::System},
    {u".TD", DictionaryKind::Technical},
    {u".WQUEJ", DictionaryKind::User},
    {u".WQMEJ", DictionaryKind::TranslationMemory},
    {u".SEFEJ", DictionaryKind::SentenceEnd},
    {u".PREEJ", DictionaryKind::PreEdit},
    {u".PSTEJ", DictionaryKind::PostEdit},
}};

struct SystemDictionaryNames {
    std::u16string_view file;
    std::u16string_view japanese;
    std::u16string_view other;
};

constexpr std::array<SystemDictionaryNames, 2> kShippedSystemDictionaries{{
    {u"Quillmark E to J Dictionary.sdej", u"Quillmark E to J システム辞書",
     u"Quillmark E to J System Dictionary"},
    {u"Quillmark E to J Proper Noun.sdej",
     u"Quillmark E to J システム辞書（固有名詞）",
     u"Quillmark E to J System Dictionary (Proper Noun)"},
}};

// The fallback of PrettySystemDictionaryName: a file that matches no shipped entry is shown under
// this name.
constexpr SystemDictionaryNames kExtendedSystemDictionary{
    u"", u"Quillmark E to J システム辞書（拡張新語）",
    u"Quillmark E to J System Dictionary (Extended)"};

} // namespace

DictionaryKind DictionaryKindOf(std::u16string_view nameOrSuffix)
{
    // The whole name counts, prefix and folders included, so 261 characters ending in ".TD" still
    // have no kind.
    if (nameOrSuffix.size() > kMaxDictionaryNameLength)
        return DictionaryKind::None;
    const std::u16string_view extension = FileExtension(nameOrSuffix);
    for (const auto& [suffix, kind] : kKindsBySuffix) {
        if (text::AsciiCompareNoCase(extension, suffix) == 0)
            return kind;
    }
    return DictionaryKind::None;
}

std::u16string NormalizeDictionaryName(std::u16string_view name)
{
    // Testing for the prefix makes the function repeatable: a normalised name comes back
    // unchanged.
    if (DictionaryKindOf(name) == DictionaryKind::System && !name.starts_with(kBuiltinPrefix))
        return std::u16string(kBuiltinPrefix) + std::u16string(name);
    return std::u16string(name);
}

std::u16string PrettySystemDictionaryName(std::u16string_view name, bool japanese)
{
    if (name.starts_with(kBuiltinPrefix))
        name.remove_prefix(kBuiltinPrefix.size());
    SystemDictionaryNames names = kExtendedSystemDictionary;
    for (const SystemDictionaryNames& shipped : kShippedSystemDictionaries) {
        if (shipped.file == name)
            names = shipped;
    }
    return std::u16string(japanese ? names.japanese : names.other);
}

std::u16string PrettyTechDictionaryName(std::u16string_view file, bool japanese, const TechDictTable& techDicts)
{
    const std::u16string base = FileBaseName(file);
    // The two lists are paired by index and the shorter one ends the loop, so a file without a
    // display name falls through to its base name.
    for (std::size_t i = 0; japanese && i < techDicts.fileNames.size() && i < techDicts.displayNames.size(); ++i) {
        if (text::AsciiCompareNoCase(FileBaseName(techDicts.fileNames[i]), base) == 0)
            return techDicts.displayNames[i];
    }
    return base;
}

std::u16string PrettyTechDictionaryName(std::u16string_view file, bool japanese)
{
    if (!japanese)
        return FileBaseName(file);
    return PrettyTechDictionaryName(file, japanese, ProcessListFiles().techDicts);
}

} // namespace enja
