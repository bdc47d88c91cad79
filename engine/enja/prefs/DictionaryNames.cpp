#include "engine/enja/prefs/DictionaryNames.h"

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

// The file-name component: after the last folder separator, or after a drive ("C:").
std::u16string_view FileNameComponent(std::u16string_view name)
{
    const std::size_t cut = name.find_last_of(u"/\\");
    if (cut != std::u16string_view::npos)
        return name.substr(cut + 1);
    return name.size() >= 2 && name[1] == u':' ? name.substr(2) : name;
}

// The extension of the file-name component, from its last dot; empty without a dot.
std::u16string_view Extension(std::u16string_view name)
{
    const std::u16string_view file = FileNameComponent(name);
    const std::size_t dot = file.rfind(u'.');
    return dot == std::u16string_view::npos ? std::u16string_view{} : file.substr(dot);
}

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

constexpr SystemDictionaryNames kExtendedSystemDictionary{
    u"", u"Quillmark E to J システム辞書（拡張新語）",
    u"Quillmark E to J System Dictionary (Extended)"};

} // namespace

DictionaryKind DictionaryKindOf(std::u16string_view nameOrSuffix)
{
    if (nameOrSuffix.size() > kMaxDictionaryNameLength)
        return DictionaryKind::None;
    const std::u16string_view extension = Extension(nameOrSuffix);
    for (const auto& [suffix, kind] : kKindsBySuffix) {
        if (text::AsciiCompareNoCase(extension, suffix) == 0)
            return kind;
    }
    return DictionaryKind::None;
}

std::u16string NormalizeDictionaryName(std::u16string_view name)
{
    if (DictionaryKindOf(name) == DictionaryKind::System && !name.starts_with(kBuiltinPrefix))
        return std::u16string(kBuiltinPrefix) + std::u16string(name);
    return std::u16string(name);
}

std::u16string FileBaseName(std::u16string_view name)
{
    const std::u16string_view file = FileNameComponent(name);
    return std::u16string(file.substr(0, file.size() - Extension(file).size()));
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

} // namespace enja
