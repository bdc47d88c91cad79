/*
 * Cuts dictionary names apart as plain text, without looking at the disk, and builds the prefixed
 * names from the pieces. FileBaseName rests on FileExtension and both rest on FileNameComponent,
 * so they agree on where the file name begins. MangledDictionaryName settles the base first, then
 * adds the suffix, and picks the prefix last.
 */
#include "engine/enja/services/DictionaryFileNames.h"

#include "platform/text/CaseFold.h"

namespace enja {

namespace {

constexpr std::u16string_view kFileURLPrefix = u"file:///";

// The base name of the technical dictionary shown as `displayName`, or the name itself.
std::u16string TechDictBaseName(std::u16string_view displayName, const TechDictTable& techDicts)
{
    // The first match wins, and the double bound keeps the index valid in both lists.
    for (std::size_t i = 0; i < techDicts.displayNames.size() && i < techDicts.fileNames.size(); ++i) {
        if (text::AsciiCompareNoCase(techDicts.displayNames[i], displayName) == 0)
            return FileBaseName(techDicts.fileNames[i]);
    }
    return std::u16string(displayName);
}

} // namespace

std::u16string_view FileNameComponent(std::u16string_view name)
{
    const std::size_t cut = name.find_last_of(u"/\\");
    if (cut != std::u16string_view::npos)
        return name.substr(cut + 1);
    // Without a separator a drive can still lead the name: "C:Medical.TD" gives "Medical.TD".
    return name.size() >= 2 && name[1] == u':' ? name.substr(2) : name;
}

std::u16string_view FileExtension(std::u16string_view name)
{
    // Searching just the last component keeps a folder's dot out: "a.b/c" has no extension.
    const std::u16string_view file = FileNameComponent(name);
    const std::size_t dot = file.rfind(u'.');
    return dot == std::u16string_view::npos ? std::u16string_view{} : file.substr(dot);
}

std::u16string FileBaseName(std::u16string_view name)
{
    const std::u16string_view file = FileNameComponent(name);
    return std::u16string(file.substr(0, file.size() - FileExtension(file).size()));
}

std::u16string ToFileURL(std::u16string_view text)
{
    if (text.starts_with(kFileURLPrefix))
        return std::u16string(text);
    return std::u16string(kFileURLPrefix) + std::u16string(text);
}

std::u16string MangledDictionaryName(std::u16string_view name, std::u16string_view suffix,
                                     const TechDictTable& techDicts)
{
    std::u16string mangled;
    if (name.find_first_of(u"/\\") != std::u16string_view::npos)
        mangled = FileBaseName(name);
    else if (text::AsciiCompareNoCase(suffix, u".TD") == 0)
        mangled = TechDictBaseName(name, techDicts);
    else
        mangled = name;
    mangled += suffix;
    if (text::AsciiCompareNoCase(suffix, u".SDEJ") == 0)
        return u"builtin://" + mangled;
    return ToFileURL(mangled);
}

} // namespace enja
