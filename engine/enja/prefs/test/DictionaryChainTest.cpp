/*
 * Tests how a preference set's dictionary list becomes a chain of opened dictionaries, archives
 * and identifiers, and which report an unusable list produces. Build replaces the fixture's error
 * recorder, builds the chain and turns an exception into a report, so a test must read the reports
 * of one build before it starts the next. The last two tests need no preference set: they check
 * the path of the weights file and the placing of built-in dictionaries directly.
 */
#include "engine/enja/prefs/DictionaryChain.h"

#include "engine/enja/dictservice/UDFileEJROT.h"
#include "engine/enja/prefs/ChainFailureReport.h"
#include "engine/enja/prefs/TranslationPreferences.h"
#include "engine/enja/services/test/TemporaryDictionaryFolders.h"
#include "engine/enja/tma/TBE_Archive.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Bstr.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace enja {
namespace {

const std::u16string kMain = u"builtin://Quillmark E to J Dictionary.sdej";

class DictionaryChainTest : public testing::TemporaryDictionaryFolders {
protected:
    DictionaryChainTest()
    {
        std::filesystem::create_directories(temp / "tech");
        for (const char* file : {"Law.td", "Tax.td", "Medicine.td"})
            std::filesystem::copy_file(std::filesystem::path(ENJA_PREFS_FIXTURES) / file, temp / "tech" / file);
    }

    static com::ComPtr<TranslationPreferences> Set(const std::vector<std::u16string>& list,
                                                   const std::map<std::u16string, std::u16string>& values = {})
    {
        com::ComPtr<TranslationPreferences> set = TranslationPreferences::Create();
        // The place in the list becomes the number in the name, from "Dictionary_0" on. The extra
        // values are written afterwards, so they would win over a list entry of the same name.
        for (std::size_t i = 0; i < list.size(); ++i)
            set->Store().Put(u"Dictionary_" + text::ToUtf16(std::to_string(i)), list[i]);
        for (const auto& [name, value] : values)
            set->Store().Put(name, value);
        return set;
    }

    // The chain of the set, or nothing with the code of the report its failure makes.
    std::optional<DictionaryChain> Build(const com::ComPtr<TranslationPreferences>& set, LONG* code = nullptr,
                                         bool allowNoSystemDictionary = false)
    {
        error = server::testing::RecordingTranslationError::Create();
        DictionaryChain chain;
        try {
            BuildDictionaryChain(static_cast<ITranslationPreferences2*>(set.Get()), error.Get(),
                                 allowNoSystemDictionary, chain);
            return chain;
        } catch (...) {
            // ReportChainFailure is handed no exception, so it has to be called inside the
            // handler, where the current one can still be examined.
            ReportChainFailure(error.Get());
        }
        // The code is passed on only for exactly one report; with none or several, the caller's 0
        // stays and its comparison fails.
        if (code != nullptr && error->Reports().size() == 1)
            *code = error->Reports()[0].code;
        return std::nullopt;
    }

    void NewUserDictionary(const char* file)
    {
        std::filesystem::create_directories(User("USER", file).parent_path());
        OpenSharedUDFile(User("USER", file), 0);
    }

    com::ComPtr<server::testing::RecordingTranslationError> error;
};

TEST_F(DictionaryChainTest, ListsThatCannotBeUsedGiveTheirReports)
{
    struct Case {
        std::vector<std::u16string> list;
        LONG code;
    };
    // Medicine.td clashes with the main dictionary in either order, with 18 when it comes second
    // and 12 when it comes first, although Law.td can stand beside it. A missing system or
    // technical dictionary gives 2 and a missing user dictionary 1. The "../" name denotes no file
    // and so counts as missing.
    const std::vector<Case> cases{
        {{u"file:///Rules.preej"}, 11},
        {{}, 11},
        {{kMain, u"builtin://Other.sdej"}, 12},
        {{u"file:///Law.td", u"file:///Tax.td", kMain}, 18},
        {{kMain, u"file:///Medicine.td"}, 18}, // the later entry's kind decides
        {{u"file:///Medicine.td", kMain}, 12},
        {{u"builtin://Missing.sdej"}, 2},
        {{u"builtin://../Quillmark E to J Dictionary.sdej"}, 2},
        {{u"file:///Missing.td", kMain}, 2},
        {{u"file:///Missing.WQUEJ", kMain}, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.list.empty() ? std::string() : text::ToUtf8(test.list.front()));
        LONG code = 0;
        EXPECT_FALSE(Build(Set(test.list), &code));
        EXPECT_EQ(code, test.code);
    }
}

TEST_F(DictionaryChainTest, CompiledDictionariesCarryTheirIdentifiersAndANameListedTwiceOpensTwice)
{
    // Four names give three dictionaries: the rule file adds none, and the main dictionary, listed
    // once without its prefix and once with it, opens twice. Its normalised name appears among the
    // identifiers once. Law.td has 2 although it comes first, so these numbers do not follow the
    // list order.
    const std::optional<DictionaryChain> chain =
        Build(Set({u"file:///Law.td", u"Quillmark E to J Dictionary.sdej", u"Rules.preej", kMain}));
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->dictionaries.size(), 3u);
    EXPECT_EQ(chain->ids.Names(), (std::vector<std::string>{"file:///Law.td", text::FromUtf16(kMain)}));
    EXPECT_EQ(chain->ids.IDs(), (std::vector<std::int32_t>{2, 1}));
    EXPECT_TRUE(chain->archives.empty());
}

TEST_F(DictionaryChainTest, ArchivesOpenWithTheirPlaceInTheListAfter1000InListOrder)
{
    // The destructor takes the archive out again even when an ASSERT leaves the test early, so
    // later tests do not find it installed.
    struct InstalledArchive {
        InstalledArchive() { framework::InstallTBE_Archive(&TheTBE_Archive()); }
        ~InstalledArchive() { framework::InstallTBE_Archive(nullptr); }
    } installed;
    std::filesystem::create_directories(User("TMA", "First.WQMEJ").parent_path());
    for (const char* file : {"First.WQMEJ", "Second.wqmej"})
        WriteWholeFile(User("TMA", file), ""); // an empty file becomes a new archive
    const std::optional<DictionaryChain> chain =
        Build(Set({kMain, u"file:///First.WQMEJ", u"file:///Law.td", u"file:///Second.wqmej"}));
    ASSERT_TRUE(chain) << (error->Reports().empty() ? std::string() : error->Reports()[0].firstText);
    std::vector<int> ids;
    for (const framework::TBEDictionaryHandle& archive : chain->archives)
        ids.push_back(archive->Id());
    // Places count every entry from 0: First.WQMEJ at 1 gives 1001 and Second.wqmej at 3 gives
    // 1003, because Law.td takes up place 2.
    EXPECT_EQ(ids, (std::vector<int>{1001, 1003}));
    EXPECT_EQ(chain->ids.IDs(), (std::vector<std::int32_t>{1, 1001, 2, 1003}));
}

// The table of open files answers a user dictionary it cannot find with a result code; the
// chain reports it as a missing dictionary with its path.
TEST_F(DictionaryChainTest, AMissingUserDictionaryIsReportedWithItsPath)
{
    LONG code = 0;
    EXPECT_FALSE(Build(Set({kMain, u"file:///Missing.WQUEJ"}), &code));
    EXPECT_EQ(code, 1);
    ASSERT_EQ(error->Reports().size(), 1u);
    EXPECT_EQ(error->Reports()[0].severity, 3);
    EXPECT_EQ(error->Reports()[0].firstText, User("USER", "Missing.WQUEJ").string());
}

TEST_F(DictionaryChainTest, WithoutASystemDictionaryOnlyWhenAllowed)
{
    EXPECT_TRUE(Build(Set({u"file:///Law.td"}), nullptr, true));
}

TEST_F(DictionaryChainTest, UserDictionariesAreNumberedInListOrderInEveryBuild)
{
    NewUserDictionary("First.WQUEJ");
    NewUserDictionary("Second.wquej");
    std::filesystem::permissions(User("USER", "Second.wquej"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    const auto set = Set({u"file:///First.WQUEJ", u"Second.wquej", kMain});
    // The second build must give 10001 and 10002 again: the numbering starts afresh for each chain
    // and does not run on to 10003.
    for (int build = 0; build < 2; ++build) {
        const std::optional<DictionaryChain> chain = Build(set);
        ASSERT_TRUE(chain) << (error->Reports().empty() ? std::string() : error->Reports()[0].firstText);
        ASSERT_EQ(chain->dictionaries.size(), 3u);
        EXPECT_EQ(chain->ids.IDs(), (std::vector<std::int32_t>{10001, 10002, 1}));
        EXPECT_TRUE(chain->dictionaries[0].IsWritable());
        EXPECT_FALSE(chain->dictionaries[1].IsWritable()); // and so without learning statistics
    }
}

TEST_F(DictionaryChainTest, LearningNeedsOnePlainLearningSetName)
{
    for (const char16_t* name : {u"", u"file:///", u"..", u"file:///../x", u"a/b", u"a\\b"}) {
        SCOPED_TRACE(text::ToUtf8(name));
        LONG code = 0;
        EXPECT_FALSE(Build(Set({kMain}, {{u"UseLearning", u"1"}, {u"LearningDirectory", name}}), &code));
        EXPECT_EQ(code, 17);
    }
    // With learning off the name is not held against the set, so even ".." passes.
    EXPECT_TRUE(Build(Set({kMain}, {{u"UseLearning", u"0"}, {u"LearningDirectory", u".."}})));
    EXPECT_TRUE(Build(Set({kMain}, {{u"UseLearning", u"1"}, {u"LearningDirectory", u"file:///Mine"}})));
    EXPECT_TRUE(std::filesystem::is_directory(User("LEARNING", "Mine")));
    EXPECT_TRUE(error->Reports().empty());
}

TEST(DictionaryChain, TheWeightsFileIsNamedAfterTheDictionaryInTheLearningSet)
{
    TempFolder temp;
    const std::filesystem::path set = temp / "Mine";
    // The file name is the dictionary's name without its extension, followed by "- Weights.xml".
    // Asking for the path also creates the learning folder, as the next check shows.
    EXPECT_EQ(LearningWeightsFilePath("/program/Quillmark E to J Dictionary.sdej", set),
              set / "Quillmark E to J Dictionary- Weights.xml");
    EXPECT_TRUE(std::filesystem::is_directory(set));
}

TEST(DictionaryChain, BuiltInDictionariesGoJustBeforeTheMainSystemDictionary)
{
    using List = std::vector<std::u16string>;
    struct Case {
        List list;
        List builtIns;
        List expanded;
    };
    // A list without the main dictionary gains nothing. The main dictionary is recognised without
    // its prefix but not in lower case, so the lower-case list stays as it is. When it is listed
    // twice, the built-in names go in once, before the first.
    const std::vector<Case> cases{
        {{u"a.td", kMain}, {u"One.sdej", u"Two.sdej"}, {u"a.td", u"builtin://One.sdej", u"builtin://Two.sdej", kMain}},
        {{u"a.td", kMain}, {}, {u"a.td", kMain}},
        {{u"a.td"}, {u"One.sdej"}, {u"a.td"}},
        {{u"builtin://quillmark e to j dictionary.sdej"}, {u"One.sdej"}, {u"builtin://quillmark e to j dictionary.sdej"}},
        {{u"Quillmark E to J Dictionary.sdej", kMain}, {u"One.sdej"},
         {u"builtin://One.sdej", u"Quillmark E to J Dictionary.sdej", kMain}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ExpandBuiltInDictionaries(test.list, test.builtIns), test.expanded);
}

} // namespace
} // namespace enja
