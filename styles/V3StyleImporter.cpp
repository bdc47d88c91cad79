/*
 * Brings a version-3 style over in steps: names are read from the registry, one style is loaded
 * into a preferences object, and the files that object refers to are then copied or replaced.
 * CopyV3StyleFiles works from the entries of the preferences it is given, so the style has to be
 * loaded into them first. The two list files are read once, at construction, and later calls
 * consult only the resulting maps.
 */
#include "styles/V3StyleImporter.h"

#include "common/prefs/RegistryValues.h"
#include "platform/text/Conversion.h"
#include "styles/CaseBlindNames.h"
#include "styles/StyleFilePaths.h"
#include "styles/StyleFileReferences.h"
#include "styles/UserDataKinds.h"
#include "styles/V3Locations.h"

#include <fstream>
#include <iterator>

namespace styles {

namespace {

// Weight names are converted to this code page for the lookup and back from it for the result,
// matching the keys of WeightsMap.
constexpr unsigned kListCodePage = 932;

bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b)
{
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

// The version-3 styles key of the user's hive, closed when it goes.
class Version3Key {
public:
    Version3Key()
    {
        // A failed open leaves a null handle, which callers test through Get() and the destructor
        // skips.
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kVersion3StylesKey, 0, KEY_ALL_ACCESS, &key_) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~Version3Key()
    {
        if (key_ != nullptr)
            RegCloseKey(key_);
    }
    // A copy would close the same handle a second time.
    Version3Key(const Version3Key&) = delete;
    Version3Key& operator=(const Version3Key&) = delete;
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

} // namespace

std::u16string ReadWholeTextFile(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as stored; newline translation could damage UTF-16 text before
    // DecodeListFile sees it.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return file.bad() ? std::u16string() : DecodeListFile(bytes);
}

// The pair is passed on to importer_ as a copy, not moved, because engineName_ is still derived
// from it afterwards.
V3StyleImporter::V3StyleImporter(StyleImporter::Owner& owner, IDispatch* engine, std::string pair, int languageIndex,
                                 const std::filesystem::path& listFolder)
    : importer_(owner, engine, pair, languageIndex), engine_(engine), engineName_(Version3EngineName(pair)),
      techDicts_(TechDictMapOf(ParseListFile(ReadWholeTextFile(listFolder / "V3TechDicts.xqinf")))),
      weights_(WeightsMapOf(ParseListFile(ReadWholeTextFile(listFolder / "V3Weights.xqinf"))))
{
}

std::vector<std::string> V3StyleImporter::StyleNames() const
{
    const Version3Key key;
    if (key.Get() == nullptr || engineName_.empty())
        return {};
    return client::ReadRegistryValueNames(key.Get(), engineName_.c_str());
}

bool V3StyleImporter::LoadV3Style(const std::string& name, IDispatch* preferences) const
{
    const Version3Key key;
    if (key.Get() == nullptr || engineName_.empty())
        return false;
    return SUCCEEDED(client::LoadPersistStreamFromRegistry(preferences, key.Get(), engineName_.c_str(), name.c_str()));
}

// Pairs each file the loaded style needs with the version-3 sources of the same file name. One
// ImportState runs through all the copies, and skipped files are reported once at the end, but not
// when a failed or cancelled copy returns early.
bool V3StyleImporter::CopyV3StyleFiles(IDispatch* preferences, const std::vector<StyleFile>& sources)
{
    StyleImporter::ImportState state;
    for (const StyleFile& destination : CollectStyleFiles(Pair(), engine_.Get(), preferences, {false, true})) {
        // Technical dictionaries are never copied: one whose file exists is left alone, and a
        // missing one is looked up in the replacement list.
        if (destination.kind == kTechnicalDictionaries) {
            if (!FileExists(destination.path))
                ReplaceMissingTechnicalDictionary(preferences, destination.entry);
            continue;
        }
        const std::u16string name = destination.path.filename().u16string();
        for (const StyleFile& source : sources) {
            if (!EqualIgnoringAsciiCase(name, source.path.filename().u16string()))
                continue;
            std::u16string mapped = name;
            // The mapping depends on the destination's name alone, so once it is left out no
            // further source can change that.
            if (!MapWeightsFileName(mapped))
                break;
            // The target keeps the destination's folder and entry but takes the mapped name; kind
            // and display name come from the source.
            const StyleFile target{source.kind, destination.path.parent_path() / mapped, source.displayName,
                                   destination.entry};
            if (!importer_.ImportFile(preferences, target, source.path, state))
                return false;
        }
    }
    importer_.ReportSkipped(state);
    return true;
}

bool V3StyleImporter::MapWeightsFileName(std::u16string& name) const
{
    // This lookup is case-sensitive, unlike the file name comparison in CopyV3StyleFiles. A name
    // the list lacks stays as it is.
    const auto found = weights_.find(text::FromUtf16(name, kListCodePage));
    if (found == weights_.end())
        return true;
    if (found->second.empty())
        return false;
    name = text::ToUtf16(found->second, kListCodePage);
    return true;
}

std::vector<std::u16string> V3StyleImporter::FindTechDictReplacements(std::u16string_view engineName) const
{
    // A scan instead of find, because the map orders its keys case-sensitively. If keys differ
    // only in case, the first in map order wins.
    for (const auto& [key, replacements] : techDicts_) {
        if (NamesEqualIgnoringCase(key, engineName))
            return replacements;
    }
    return {};
}

bool V3StyleImporter::ReplaceMissingTechnicalDictionary(IDispatch* preferences, const std::u16string& entry) const
{
    const std::vector<std::u16string> replacements = FindTechDictReplacements(entry);
    // A list holding one empty string is not an empty list, so it still reaches
    // ReplaceDictionaryEntry.
    return !replacements.empty() && ReplaceDictionaryEntry(preferences, entry, replacements);
}

} // namespace styles
