/*
 * Checks the import of version-3 styles into the current engine's preferences and folders.
 * StyleNames reads the stored styles from the registry, LoadV3Style fills a preferences object,
 * CollectV3StyleFiles finds the files those preferences name, and CopyV3StyleFiles copies them and
 * adjusts the references. Two list files steer the copy: one replaces technical dictionaries, the
 * other renames or drops weight files. The fixture gives version 3, the current installation and
 * the lists a temporary folder each, and the lists must be in place before an importer is made.
 */
#include "styles/V3StyleImporter.h"

#include "client/engine/test/TestEngineObjects.h"
#include "common/prefs/RegistryValues.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "common/services/test/TestPreferences.h"
#include "platform/base/test/ScopedVariable.h"
#include "platform/base/test/TempFolder.h"
#include "platform/registry/test/TestRegistry.h"
#include "styles/StyleFilePaths.h"
#include "styles/V3Locations.h"
#include "styles/test/StyleTestFolders.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace styles {
namespace {

using client::testing::TestDictionaryInformation;
using client::testing::TestPreferences;
using client::testing::TestTranslationEngine;

using testing::kEJ;
const std::string kEngineV3 = "Quillmark DUV E to J Translation Engine 6.0";

void SetString(HKEY root, const char16_t* key, const char16_t* name, const std::u16string& value)
{
    HKEY opened = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr), ERROR_SUCCESS);
    RegSetValueExW(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(char16_t)));
    RegCloseKey(opened);
}

// Settles each clash by declining to overwrite and offering Legal2 as the new name, and records
// the kinds it was asked about.
class NewNameOwner : public StyleImporter::Owner {
public:
    std::filesystem::path BrowseForFolder(const std::u16string&) override { return {}; }
    void ShowInformation(const std::u16string& text) override { told.push_back(text); }
    std::optional<OverwriteChoice> AskOverwriteOrNew(StyleImporter&, DWORD kind, const std::u16string&) override
    {
        asked.push_back(kind);
        // The name has no extension; the copy becomes Legal2.WQUEJ while the reference becomes
        // Legal2.user.
        return OverwriteChoice{false, u"Legal2"};
    }
    // Does a real copy, so the tests can look at the files. The namespace is needed, because
    // inside the class the bare name would find this member.
    CopyOutcome CopyFiles(const std::vector<FileCopy>& copies) override { return styles::CopyFiles(copies, {}); }
    std::vector<std::u16string> told;
    std::vector<DWORD> asked;
};

class Version3 : public ::testing::Test {
protected:
    Version3()
    {
        // No machine root is stored, so the version-3 folders lie directly below this one, without
        // a name in between.
        SetString(HKEY_CURRENT_USER, u"SOFTWARE\\Quillmark\\VIRiz\\ProductInfo", u"UserPathRoot", v3.Path().u16string());
        // The current engine keeps user dictionaries as version 3 did, under its own folders.
        information->pathOf = [this](DWORD kind, std::u16string_view name) {
            // Each kind gets a folder of its own, and kinds 2 and 64 also swap the extension.
            // Legal.user of kind 2 is kept as k2/Legal.WQUEJ, and Law.tech of kind 64 as
            // k64/Law.TD. Whether such a file exists decides about clashes and missing
            // dictionaries.
            const std::u16string folder = (install / ("k" + std::to_string(kind))).u16string() + u"/";
            if (kind == 2)
                return folder + NameBase(name) + u".WQUEJ";
            if (kind == 64)
                return folder + NameBase(name) + u".TD";
            return folder + LastNamePart(name);
        };
        engine->dictionaryInformation = information;
        WriteWholeFile(lists / "V3TechDicts.xqinf", "/tech/Law.tech\t/tech/New.tech\n");
        // The first line renames a weight file. The second has nothing after its tab, which keeps
        // that file from being copied.
        WriteWholeFile(lists / "V3Weights.xqinf",
                       "Law- Weights.xml\tLaw2- Weights.xml\nQuillmark E to J Dictionary- Weights.xml\t\n");
        // The dictionaries are numbered without gaps, and a technical one is referred to by its
        // URL. No file exists for it at first, so it counts as missing unless a test creates
        // k64/Law.TD.
        style->values = {{u"Dictionary_0", u"Legal.user"},      {u"Dictionary_1", u"Main.sys"},
                         {u"Dictionary_2", u"file:///tech/Law.tech"}, {u"UseLearning", u"1"},
                         {u"LearningDirectory", u"Learn"},      {u"Register", u"v3"}};
        const std::filesystem::path learning = v3 / "EJTranslation/LEARNING/Learn";
        std::filesystem::create_directories(learning);
        std::filesystem::create_directories(v3 / "EJTranslation/USER");
        // Each file has its own text, so a test can tell which source ended up under which name.
        WriteWholeFile(v3 / "EJTranslation/USER/Legal.WQUEJ", "v3 words");
        WriteWholeFile(learning / "Quillmark E to J Dictionary- Weights.xml", "dictionary weights");
        WriteWholeFile(learning / "Law- Weights.xml", "law weights");
    }

    // Saves the style as it stands at the time of the call. Creating the key is also what makes
    // the importer list any styles, even the default one.
    void StoreVersion3Style(const std::string& name)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kVersion3StylesKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        client::SavePersistStreamToRegistry(static_cast<ITranslationPreferences2*>(style.Get()), key, kEngineV3.c_str(),
                                            name.c_str());
        RegCloseKey(key);
    }

    // Returns a new importer each time, so a test that rewrites or removes a list must call this
    // afterwards.
    V3StyleImporter Importer() { return V3StyleImporter(owner, engine.Get(), kEJ, 0, lists.Path()); }

    TestRegistry registry;
    TempFolder home;
    ScopedVariable homeVariable{"HOME", home.Path().c_str()};
    TempFolder v3;
    TempFolder install;
    TempFolder lists;
    NewNameOwner owner;
    com::ComPtr<TestDictionaryInformation> information = TestDictionaryInformation::Create();
    com::ComPtr<TestTranslationEngine> engine = TestTranslationEngine::Create();
    com::ComPtr<TestPreferences> style = TestPreferences::Create();
};

TEST_F(Version3, TheStylesAreListedDefaultFirstAndLoadIntoTheCurrentEnginesPreferences)
{
    EXPECT_TRUE(Importer().StyleNames().empty()) << "without the version-3 key";
    StoreVersion3Style("Legal");
    StoreVersion3Style("Contracts");
    const V3StyleImporter importer = Importer();
    // The empty name is the default style. It comes first although it was never stored, and the
    // others follow by name, not in the order they were saved.
    EXPECT_EQ(importer.StyleNames(), (std::vector<std::string>{"", "Contracts", "Legal"}));
    const com::ComPtr<TestPreferences> loaded = TestPreferences::Create();
    // Loads into a second object; comparing with the fixture's style shows that every value
    // survived the way through the registry.
    EXPECT_TRUE(importer.LoadV3Style("Legal", client::testing::AsDispatch(loaded).Get()));
    EXPECT_EQ(loaded->values, style->values);
}

TEST_F(Version3, TheStylesFilesAreFoundWhereVersion3KeptThemWithOneWeightFilePerSystemDictionary)
{
    std::vector<std::string> listed;
    // Paths are made relative to the version-3 folder, because the temporary part differs from run
    // to run.
    for (const StyleFile& file : CollectV3StyleFiles(kEJ, static_cast<ITranslationPreferences2*>(style.Get())))
        listed.push_back(std::to_string(file.kind) + ":" + file.path.lexically_relative(v3.Path()).generic_string());
    // The dictionary file comes before the weight files. Neither Main.sys nor the technical
    // dictionary is in the list; the latter is replaced by reference and not copied.
    EXPECT_EQ(listed, (std::vector<std::string>{"2:EJTranslation/USER/Legal.WQUEJ",
                                                "128:EJTranslation/LEARNING/Learn/Quillmark E to J Dictionary- Weights.xml",
                                                "128:EJTranslation/LEARNING/Learn/Law- Weights.xml"}));
}

TEST_F(Version3, TheCopyRenamesAndLeavesOutWeightFilesAndReplacesAMissingTechnicalDictionary)
{
    IDispatch* preferences = client::testing::AsDispatch(style).Get();
    // Collected before the copy, since copying may rewrite the references in the same preferences.
    const std::vector<StyleFile> sources = CollectV3StyleFiles(kEJ, preferences);
    ASSERT_TRUE(Importer().CopyV3StyleFiles(preferences, sources));
    EXPECT_TRUE(owner.asked.empty());
    EXPECT_EQ(ReadWholeFile(install / "k2/Legal.WQUEJ"), "v3 words");
    // The list maps Law- to Law2-, so the weights arrive under the new name only, as the check on
    // the old name confirms.
    EXPECT_EQ(ReadWholeFile(install / "k128/Learn/Law2- Weights.xml"), "law weights");
    EXPECT_FALSE(std::filesystem::exists(install / "k128/Learn/Quillmark E to J Dictionary- Weights.xml"));
    EXPECT_FALSE(std::filesystem::exists(install / "k128/Learn/Law- Weights.xml"));
    // k64/Law.TD does not exist, so the reference moves to the URL made from the list's second
    // column.
    EXPECT_EQ(style->values.at(u"Dictionary_2"), u"file:///tech/New.tech");
    EXPECT_EQ(style->values.at(u"Dictionary_0"), u"Legal.user");
}

TEST_F(Version3, AClashIsAskedAboutOnceAndANewNameRenamesTheReference)
{
    std::filesystem::create_directories(install / "k2");
    // Already in the target folder under the name the copy wants, which is what brings up the
    // question.
    WriteWholeFile(install / "k2/Legal.WQUEJ", "current words");
    std::filesystem::create_directories(install / "k64");
    // Makes the technical dictionary present in the current installation, so the list is not
    // applied to it.
    WriteWholeFile(install / "k64/Law.TD", "technical");
    IDispatch* preferences = client::testing::AsDispatch(style).Get();
    ASSERT_TRUE(Importer().CopyV3StyleFiles(preferences, CollectV3StyleFiles(kEJ, preferences)));
    EXPECT_EQ(owner.asked, std::vector<DWORD>{2});
    // Choosing a new name leaves the existing file alone; the old words go beside it as
    // Legal2.WQUEJ.
    EXPECT_EQ(ReadWholeFile(install / "k2/Legal.WQUEJ"), "current words");
    EXPECT_EQ(ReadWholeFile(install / "k2/Legal2.WQUEJ"), "v3 words");
    EXPECT_EQ(style->values.at(u"Dictionary_0"), u"Legal2.user");
    EXPECT_EQ(style->values.at(u"Dictionary_2"), u"file:///tech/Law.tech") << "a technical dictionary found here stays";
}

TEST_F(Version3, SeveralReplacementsGoInInFileOrderAndAnEmptyFirstOneRemoves)
{
    struct Case {
        const char* list;
        std::vector<std::u16string> dictionaries;
    };
    // In the first case both lines for Law.tech count and the one for Other.tech does not, so A
    // and B take the old entry's place in that order. In the second, capital letters sort first,
    // so LAW.tech answers and gives B. In the last, the empty first value removes the reference
    // and B is not added.
    const Case cases[] = {
        {"/tech/Law.tech\t/tech/A.tech\n/tech/Other.tech\t/tech/X.tech\n/tech/Law.tech\t/tech/B.tech",
         {u"Legal.user", u"Main.sys", u"file:///tech/A.tech", u"file:///tech/B.tech"}},
        // Keys that differ in case are keys of their own; the first in key order answers.
        {"/tech/Law.tech\t/tech/A.tech\n/tech/LAW.tech\t/tech/B.tech",
         {u"Legal.user", u"Main.sys", u"file:///tech/B.tech"}},
        {"/tech/Law.tech\t\n/tech/Law.tech\t/tech/B.tech\n", {u"Legal.user", u"Main.sys"}},
    };
    for (const Case& c : cases) {
        WriteWholeFile(lists / "V3TechDicts.xqinf", c.list);
        // The first case leaves a fourth dictionary behind. Without clearing the later numbers and
        // restoring number 2, the next case would start from the wrong list.
        style->values.erase(u"Dictionary_3");
        style->values.erase(u"Dictionary_4");
        style->values[u"Dictionary_2"] = u"file:///tech/Law.tech";
        IDispatch* preferences = client::testing::AsDispatch(style).Get();
        // True also when the reference was only removed, so it reports that the list had an
        // answer, not that a dictionary was put in.
        EXPECT_TRUE(Importer().ReplaceMissingTechnicalDictionary(preferences, u"file:///tech/Law.tech")) << c.list;
        const std::vector<std::u16string> dictionaries =
            client::ITranslationPreferences2Helper(preferences).GetDictionaries();
        EXPECT_EQ(dictionaries, c.dictionaries) << c.list;
    }
}

TEST_F(Version3, ReplacementsByTheListWithoutAListNothingIsRenamedOrReplaced)
{
    // A UTF-16 little-endian list, with lengths given because its bytes include zeros. The key
    // differs from the searched name in case only, and the second column is empty with text in a
    // third.
    WriteWholeFile(lists / "V3TechDicts.xqinf",
                   std::string("\xff\xfe", 2) + std::string("/\0T\0E\0C\0H\0/\0l\0a\0w\0.\0t\0e\0c\0h\0\t\0\t\0/\0o\0t\0h\0e\0r\0\n\0", 44));
    const V3StyleImporter listed = Importer();
    // One empty string, not an empty vector: the list knows the dictionary and asks for its
    // removal. The third column does not count as a replacement.
    EXPECT_EQ(listed.FindTechDictReplacements(u"file:///tech/Law.tech"), std::vector<std::u16string>{u""});
    std::filesystem::remove(lists / "V3TechDicts.xqinf");
    std::filesystem::remove(lists / "V3Weights.xqinf");
    const V3StyleImporter bare = Importer();
    // With no list there is no answer at all, which differs from the empty answer above.
    EXPECT_TRUE(bare.FindTechDictReplacements(u"file:///tech/Law.tech").empty());
    std::u16string name = u"Law- Weights.xml";
    // The name is passed by reference and could be rewritten. Without a list it is accepted
    // unchanged, so weight files keep their names.
    EXPECT_TRUE(bare.MapWeightsFileName(name));
    EXPECT_EQ(name, u"Law- Weights.xml");
    // False tells the caller that nothing was replaced.
    EXPECT_FALSE(bare.ReplaceMissingTechnicalDictionary(client::testing::AsDispatch(style).Get(), u"file:///tech/Law.tech"));
}

} // namespace
} // namespace styles
