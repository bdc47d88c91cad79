/*
 * Checks which files CollectStyleFiles lists for a style, in which order and under which kind.
 * Each table row gives a language pair, preference values, the files that exist and the choice
 * flags; the fixture turns the result into short strings that are compared with the expected list.
 * Separate tests cover an engine without user data information and preferences whose calls fail.
 * The rows share the folder layout k1 to k128, where the number is the file kind.
 */
#include "styles/StyleFileCollection.h"

#include "client/engine/test/TestEngineObjects.h"
#include "common/services/test/TestPreferences.h"
#include "platform/base/test/TempFolder.h"
#include "styles/UserDataKinds.h"
#include "styles/test/StyleTestFolders.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace styles {
namespace {

using client::testing::TestDictionaryInformation;
using client::testing::TestPreferences;
using client::testing::TestTranslationEngine;

using testing::kEJ;
using testing::kJE;

struct CollectionCase {
    const char* name;
    const char* pair;
    std::map<std::u16string, std::u16string> values;
    // Only rows whose outcome depends on existing files need entries here. With kImport or
    // kVersion3 the files are listed whether or not they exist.
    std::vector<const char*> present; // files made under the kinds' folders, "k2/a.user"
    StyleFileChoice choice;
    // The order counts, and so do repeats. In 2:k2/Mine.pri:Mine.user the file has kind 2 and
    // comes from the entry Mine.user, which differs from its own name because it is a companion of
    // that entry.
    std::vector<std::string> expected; // "kind:path under the folder:entry"
};

// GoogleTest finds this overload by argument type and prints a failing case by its name; otherwise
// it would dump the raw bytes of the struct.
void PrintTo(const CollectionCase& c, std::ostream* out)
{
    *out << c.name;
}

// Holds a root folder with one subfolder per kind and an engine that reports those folders. It
// derives from TestWithParam for the table, but the TEST_F tests further down use it too; they
// must not call GetParam, which has no value there.
class Collection : public ::testing::TestWithParam<CollectionCase> {
protected:
    Collection()
    {
        // The kinds are powers of two, and the folder of each is named after it, so kind 64 is
        // looked up in k64.
        testing::MakeKindFolders(root.Path(), {1, 2, 4, 8, 16, 32, 64, 128}, *information);
        engine->dictionaryInformation = information;
    }

    // Creates the row's files, collects with the row's preferences and writes each result as kind,
    // path and entry. Paths are made relative to the root with forward slashes, so the expected
    // strings do not depend on the temporary folder or the platform.
    std::vector<std::string> Collect(const CollectionCase& c)
    {
        for (const char* file : c.present)
            WriteWholeFile(root / file, "x");
        com::ComPtr<TestPreferences> preferences = TestPreferences::Create();
        preferences->values = c.values;
        std::vector<std::string> listed;
        for (const StyleFile& file :
             CollectStyleFiles(c.pair, engine.Get(), client::testing::AsDispatch(preferences).Get(), c.choice)) {
            const std::string path = file.path.lexically_relative(root.Path()).generic_string();
            // Narrows the entry one character at a time, which is correct only for ASCII; the
            // entries in the table keep to that.
            listed.push_back(std::to_string(file.kind) + ":" + path + ":" +
                             std::string(file.entry.begin(), file.entry.end()));
            // The display name is left out of the compared string and only has to hold some text.
            EXPECT_FALSE(file.displayName.empty()) << path;
        }
        return listed;
    }

    TempFolder root;
    com::ComPtr<TestDictionaryInformation> information = TestDictionaryInformation::Create();
    com::ComPtr<TestTranslationEngine> engine = TestTranslationEngine::Create();
};

TEST_P(Collection, ListsTheStylesFilesByKind)
{
    EXPECT_EQ(Collect(GetParam()), GetParam().expected);
}

// The first flag drops files that do not exist. With it, a JE row lists Mine.user and Mine.tem but
// not Mine.pri, which was never created.
const StyleFileChoice kExport{true, false};
const StyleFileChoice kImport{false, false};
// The second flag adds the .tech files themselves. Law.tech then gives both its weight file and
// k64/Law.tech; under kExport with learning unset, the same entry gives nothing even though the
// file exists.
const StyleFileChoice kVersion3{false, true};

// Learning needs a nonzero number in UseLearning and a LearningDirectory: " 02x" reads as 2 and is
// on, "yes" reads as 0 and is off. A .sys entry is never listed itself but adds two weight files,
// so two such entries give four lines with repeats. For kJE, a .user name ending in an underscore
// gets kind 128 but is still found in k2. Dictionary lists stop at the first empty entry, so
// After.user in Dictionary_3 is not reached. The row names become test names and must be unique,
// without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, Collection,
    ::testing::Values(
        CollectionCase{"SystemEntriesWithoutLearningGiveNothing",
                       kEJ,
                       {{u"Dictionary_0", u"Main.sys"}, {u"UseLearning", u"0"}, {u"LearningDirectory", u"Learn"}},
                       {"k128/Learn/Quillmark E to J Dictionary- Weights.xml"},
                       kImport,
                       {}},
        CollectionCase{"LearningOnListsBothWeightFilesForEachSystemEntry",
                       kEJ,
                       {{u"Dictionary_0", u"Main.sys"}, {u"Dictionary_1", u"Names.sys"}, {u"UseLearning", u"1"},
                        {u"LearningDirectory", u"Learn"}},
                       {},
                       kImport,
                       {"128:k128/Learn/Quillmark E to J Dictionary- Weights.xml:Learn",
                        "128:k128/Learn/Quillmark E to J Proper Noun- Weights.xml:Learn",
                        "128:k128/Learn/Quillmark E to J Dictionary- Weights.xml:Learn",
                        "128:k128/Learn/Quillmark E to J Proper Noun- Weights.xml:Learn"}},
        CollectionCase{"LearningOnWithoutAFolderNameIsOff",
                       kEJ,
                       {{u"Dictionary_0", u"Main.sys"}, {u"UseLearning", u"7"}},
                       {},
                       kImport,
                       {}},
        CollectionCase{"LearningReadAsANumberWithBlanksAndText",
                       kEJ,
                       {{u"Dictionary_0", u"Main.sys"}, {u"UseLearning", u" 02x"}, {u"LearningDirectory", u"L"}},
                       {},
                       kImport,
                       {"128:k128/L/Quillmark E to J Dictionary- Weights.xml:L",
                        "128:k128/L/Quillmark E to J Proper Noun- Weights.xml:L"}},
        CollectionCase{"LearningHoldingTextIsOff",
                       kEJ,
                       {{u"Dictionary_0", u"Main.sys"}, {u"UseLearning", u"yes"}, {u"LearningDirectory", u"L"}},
                       {},
                       kImport,
                       {}},
        CollectionCase{"TechnicalEntriesGiveTheirWeightFileAndThemselvesOnlyWhenAsked",
                       kEJ,
                       {{u"Dictionary_0", u"Law.tech"}, {u"UseLearning", u"1"}, {u"LearningDirectory", u"L"}},
                       {},
                       kVersion3,
                       {"128:k128/L/Law- Weights.xml:L", "64:k64/Law.tech:Law.tech"}},
        CollectionCase{"TechnicalEntriesAloneOnExportGiveNothing",
                       kEJ,
                       {{u"Dictionary_0", u"Law.tech"}},
                       {"k64/Law.tech"},
                       kExport,
                       {}},
        CollectionCase{"EnglishToJapaneseUserDictionaryAloneWithoutCompanions",
                       kEJ,
                       {{u"Dictionary_0", u"Mine.user"}, {u"Dictionary_1", u"Memo.tma"}},
                       {},
                       kImport,
                       {"2:k2/Mine.user:Mine.user", "4:k4/Memo.tma:Memo.tma"}},
        CollectionCase{"JapaneseToEnglishUserDictionaryWithItsCompanions",
                       kJE,
                       {{u"Dictionary_0", u"Mine.user"}},
                       {},
                       kImport,
                       {"2:k2/Mine.user:Mine.user", "2:k2/Mine.pri:Mine.user", "2:k2/Mine.tem:Mine.user"}},
        CollectionCase{"JapaneseToEnglishUnderscoreNameIsLearning",
                       kJE,
                       {{u"Dictionary_0", u"Learnt_.user"}},
                       {},
                       kImport,
                       {"128:k2/Learnt_.user:Learnt_.user", "128:k2/Learnt_.pri:Learnt_.user",
                        "128:k2/Learnt_.tem:Learnt_.user"}},
        CollectionCase{"JapaneseToEnglishTranslationMemoryWithItsNumberedFiles",
                       kJE,
                       {{u"Dictionary_0", u"Memo.tma"}},
                       {},
                       kImport,
                       {"4:k4/Memo.tma:Memo.tma", "4:k4/Memo.tma2:Memo.tma", "4:k4/Memo.tma3:Memo.tma",
                        "4:k4/Memo.tma4:Memo.tma"}},
        CollectionCase{"RuleListsFollowTheDictionariesAndJapaneseToEnglishLearningFilesComeLast",
                       kJE,
                       {{u"Dictionary_0", u"Mine.user"},
                        {u"UserSEFFile_0", u"Ends.sef"},
                        {u"PreEditFile_0", u"Before.pre"},
                        {u"PostEditFile_0", u"After.post"},
                        {u"LearningFile_0", u"Old.user"},
                        {u"UseLearning", u"1"},
                        {u"LearningDirectory", u"Ignored"}},
                       {"k2/Mine.user", "k2/Mine.tem", "k2/Old.user", "k8/Ends.sef", "k32/After.post"},
                       kExport,
                       {"2:k2/Mine.user:Mine.user", "2:k2/Mine.tem:Mine.user", "8:k8/Ends.sef:Ends.sef",
                        "32:k32/After.post:After.post", "2:k2/Old.user:Old.user"}},
        CollectionCase{"MissingFilesAreLeftOutOnExportAndTheListsEndAtAnEmptyEntry",
                       kEJ,
                       {{u"Dictionary_0", u"Gone.user"},
                        {u"Dictionary_1", u"Here.user"},
                        {u"Dictionary_2", u""},
                        {u"Dictionary_3", u"After.user"},
                        {u"UseLearning", u"1"},
                        {u"LearningDirectory", u"L"},
                        {u"Dictionary_4", u"Main.sys"}},
                       {"k2/Here.user", "k2/After.user"},
                       kExport,
                       {"2:k2/Here.user:Here.user"}}),
    [](const ::testing::TestParamInfo<CollectionCase>& info) { return std::string(info.param.name); });

TEST(CollectionWithoutInformation, AnEngineWithoutUserDataInformationGivesNoFiles)
{
    com::ComPtr<TestPreferences> preferences = TestPreferences::Create();
    preferences->values = {{u"Dictionary_0", u"Mine.user"}};
    // A new engine with no dictionaryInformation set, unlike the fixture's. Without it no kind can
    // be matched to a folder, so the result is empty rather than an error.
    const com::ComPtr<TestTranslationEngine> engine = TestTranslationEngine::Create();
    EXPECT_TRUE(CollectStyleFiles(kEJ, engine.Get(), client::testing::AsDispatch(preferences).Get(), {}).empty());
}

TEST_F(Collection, AFailingKindTestEndsTheCollectionWithoutThrowing)
{
    com::ComPtr<TestPreferences> preferences = TestPreferences::Create();
    preferences->values = {{u"UseLearning", u"1"}, {u"LearningDirectory", u"L"}};
    // Makes the preferences fail when asked for an entry's kind. The collection ends there with
    // what it has, which is nothing since Mine.user is the first entry.
    preferences->kindResult = E_FAIL;
    preferences->values[u"Dictionary_0"] = u"Mine.user";
    EXPECT_TRUE(CollectStyleFiles(kEJ, engine.Get(), client::testing::AsDispatch(preferences).Get(), {}).empty());
}

TEST_F(Collection, ALearningNameThatCannotBeReadLeavesLearningOffAndTheOtherEntriesListed)
{
    com::ComPtr<TestPreferences> preferences = TestPreferences::Create();
    preferences->values = {{u"Dictionary_0", u"Main.sys"}, {u"Dictionary_1", u"Mine.user"}, {u"UseLearning", u"1"},
                           {u"LearningDirectory", u"L"}};
    // Only this one read fails; UseLearning still reads as 1. Main.sys therefore adds no weight
    // files, and the failure does not stop Mine.user from being listed after it.
    preferences->failingReads = {u"LearningDirectory"};
    const std::vector<StyleFile> files =
        CollectStyleFiles(kEJ, engine.Get(), client::testing::AsDispatch(preferences).Get(), kImport);
    // Stops the test if the list is empty, because the lines below index its first element.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].kind, 2u);
    EXPECT_EQ(files[0].path, root / "k2/Mine.user");
    EXPECT_EQ(files[0].entry, u"Mine.user");
}

} // namespace
} // namespace styles
