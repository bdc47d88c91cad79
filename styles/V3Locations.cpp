/*
 * Turns a kind and a style's name for a file into the path version 3 used, by finding the kind in
 * a table fixed per language pair and joining a root folder, sub-folder, base name and extension.
 * ForPair picks the table; GetDictionaryFilePath then sends the kind to the technical-dictionary
 * root or the user-data root, judging by its extension. The roots are read from the registry on
 * each call, so nothing is cached. A missing registry value comes back as an empty string, which
 * moves the user root on to its next source.
 */
#include "styles/V3Locations.h"

#include "common/services/UserDataFolder.h"
#include "platform/base/SpecialFolders.h"
#include "styles/StyleFilePaths.h"

#include <algorithm>
#include <stdexcept>

namespace styles {

namespace {

constexpr const char16_t* kProductInfoKey = u"SOFTWARE\\Quillmark\\VIRiz\\ProductInfo";

// Kinds are looked up by equality, so a combined mask such as 1|2 = 3 finds no row. The helper
// keeps a bare pointer to the table, which therefore needs static storage. Rows with the pair's
// technical extension, here 1 and 64, go to the technical-dictionary root.
constexpr V3DictionaryInformationHelper::KindPlace kEnglishToJapanese[] = {
    {1, u".TD", u""},
    {2, u".WQUEJ", u"EJTranslation/USER"},
    {4, u".WQMEJ", u"EJTranslation/TMA"},
    {8, u".SEFEJ", u"EJTranslation/SEF"},
    {16, u".PREEJ", u"EJTranslation/PRE"},
    {32, u".PSTEJ", u"EJTranslation/POST"},
    {64, u".TD", u""},
    {128, u"", u"EJTranslation/LEARNING"},
};

// Kind 1 has no row in this direction, so asking for it gives an empty path.
constexpr V3DictionaryInformationHelper::KindPlace kJapaneseToEnglish[] = {
    {2, u".jud", u"JETranslation/USER"},
    {4, u".tmd", u"JETranslation/USER/tm2_usr"},
    {8, u".SEFJE", u"JETranslation/SEF"},
    {16, u".PREJE", u"JETranslation/PRE"},
    {32, u".PSTJE", u"JETranslation/POST"},
    {64, u".jtd", u""},
    {128, u".jud", u"JETranslation/USER"},
};

// a, a "/" unless a is empty or ends with one, then b.
std::u16string Join(std::u16string a, std::u16string_view b)
{
    if (!a.empty() && a.back() != u'/' && a.back() != u'\\')
        a += u'/';
    return a + std::u16string(b);
}

// Takes off one separator at most. Join with an empty sub-folder turns "D:/V3" into "D:/V3/", and
// this brings it back to "D:/V3".
std::u16string WithoutLastSeparator(std::u16string path)
{
    if (!path.empty() && (path.back() == u'/' || path.back() == u'\\'))
        path.pop_back();
    return path;
}

bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b)
{
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    // The sizes are compared first because this form of std::equal would read past the end of a
    // shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) {
               return lower(x) == lower(y);
           });
}

} // namespace

std::unique_ptr<V3DictionaryInformationHelper> V3DictionaryInformationHelper::ForPair(std::string_view pair)
{
    // The constructor is private, so std::make_unique could not call it.
    if (pair == "English to Japanese")
        return std::unique_ptr<V3DictionaryInformationHelper>(new V3DictionaryInformationHelper(
            kEnglishToJapanese, std::size(kEnglishToJapanese), u".TD", u"SOFTWARE\\Quillmark\\VIRiz\\TechDict\\EtoJ"));
    if (pair == "Japanese to English")
        return std::unique_ptr<V3DictionaryInformationHelper>(new V3DictionaryInformationHelper(
            kJapaneseToEnglish, std::size(kJapaneseToEnglish), u".jtd", u"SOFTWARE\\Quillmark\\VIRiz\\TechDict\\JtoE"));
    return nullptr;
}

V3DictionaryInformationHelper::V3DictionaryInformationHelper(const KindPlace* places, std::size_t count,
                                                             std::u16string_view technicalExtension,
                                                             const char16_t* technicalKey)
    : places_(places), count_(count), technicalExtension_(technicalExtension), technicalKey_(technicalKey)
{
}

std::filesystem::path V3DictionaryInformationHelper::GetDictionaryFilePath(DWORD kind, std::u16string_view name) const
{
    const KindPlace* end = places_ + count_;
    const KindPlace* place = std::find_if(places_, end, [kind](const KindPlace& p) { return p.kind == kind; });
    if (place == end)
        return {};
    // For English to Japanese, kind 2 with the base name Mine gives EJTranslation/USER/Mine.WQUEJ
    // under the user root.
    const std::filesystem::path folder = EqualIgnoringAsciiCase(place->extension, technicalExtension_)
                                             ? TechnicalDictionaryFolder(place->subFolder)
                                             : UserDataFolder(place->subFolder);
    return std::filesystem::path(Join(folder.u16string(), NameBase(name) + std::u16string(place->extension)));
}

std::filesystem::path V3DictionaryInformationHelper::UserDataFolder(std::u16string_view subFolder) const
{
    std::filesystem::path documents;
    try {
        documents = base::SpecialFolderPath(base::SpecialFolder::Documents);
    } catch (const std::runtime_error&) {
        // Without a home folder there is no documents folder either.
    }
    return UserDataFolder(subFolder, documents);
}

std::filesystem::path V3DictionaryInformationHelper::UserDataFolder(std::u16string_view subFolder,
                                                                    const std::filesystem::path& documents) const
{
    std::u16string root = ReadRegistryString(HKEY_CURRENT_USER, kProductInfoKey, u"UserPathRoot");
    if (root.empty())
        root = documents.u16string();
    std::filesystem::path installFolder;
    if (root.empty() && client::GetInstallFolder(installFolder))
        root = installFolder.u16string();
    const std::u16string machine = ReadRegistryString(HKEY_LOCAL_MACHINE, kProductInfoKey, u"UserPathRoot");
    // The machine's value is appended, not used as an alternative: "D:/Me" and "V3" give
    // "D:/Me/V3". With an empty user root Join adds no slash and the machine's value stands alone.
    if (!machine.empty())
        root = Join(root, machine);
    return std::filesystem::path(WithoutLastSeparator(Join(root, subFolder)));
}

std::filesystem::path V3DictionaryInformationHelper::TechnicalDictionaryFolder(std::u16string_view subFolder) const
{
    const std::u16string root = ReadRegistryString(HKEY_LOCAL_MACHINE, technicalKey_, u"InstallFolder");
    return std::filesystem::path(WithoutLastSeparator(root.empty() ? std::u16string(subFolder) : Join(root, subFolder)));
}

std::u16string V3DictionaryInformationHelper::ReadRegistryString(HKEY root, const char16_t* subKey,
                                                                 const char16_t* value)
{
    const std::u16string text = client::ReadRegistryString(root, subKey, value).value_or(std::u16string());
    // Without a zero, find gives npos and substr keeps the whole text.
    return text.substr(0, text.find(u'\0'));
}

bool HasVersion3StyleKey()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kVersion3StylesKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // Only the key's presence matters, so the handle is closed at once.
    RegCloseKey(key);
    return true;
}

// Takes the same pair strings as ForPair. On an empty result V3StyleImporter lists no styles and
// loads none.
std::string Version3EngineName(std::string_view pair)
{
    if (pair == "English to Japanese")
        return "Quillmark DUV E to J Translation Engine 6.0";
    if (pair == "Japanese to English")
        return "Quillmark DUV J to E Translation Engine 6.0";
    return {};
}

} // namespace styles
