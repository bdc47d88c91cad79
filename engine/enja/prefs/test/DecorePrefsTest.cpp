/*
 * Tests how a preference set becomes the configuration of a run and when that configuration is
 * reused. A table checks the mapping of preferences by itself, while the fixture's tests run
 * against temporary dictionary folders and read the recorded reports to see what was built or
 * refused. Store().Put changes a set, CachedDecorePrefs gives its record, and comparing the shared
 * pointers shows whether a build took place. Further tests cover the set's interface methods, its
 * passing to another thread, and Validate with its repairs.
 */
#include "engine/enja/prefs/DecorePrefs.h"

#include "common/services/test/TestPreferences.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/enja/prefs/DecorePrefsAccess.h"
#include "engine/enja/prefs/PreferenceSet.h"
#include "engine/enja/prefs/TranslationPreferences.h"
#include "engine/enja/services/test/TemporaryDictionaryFolders.h"
#include "engine/server/TranslationErrorHelper.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/Marshal.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <fstream>
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace enja {
namespace {

using Values = std::map<std::u16string, std::u16string>;

const std::u16string kMain = u"builtin://Quillmark E to J Dictionary.sdej";

com::ComPtr<TranslationPreferences> Set(const Values& values)
{
    com::ComPtr<TranslationPreferences> set = TranslationPreferences::Create();
    for (const auto& [name, value] : values)
        set->Store().Put(name, value);
    return set;
}

IDispatch* Dispatch(const com::ComPtr<TranslationPreferences>& set)
{
    // Going through one fixed base interface gives the same address for the same object on every
    // call, which the pointer comparisons in the tests depend on.
    return static_cast<ITranslationPreferences2*>(set.Get());
}

framework::RunSettings Mapped(const Values& values)
{
    framework::RunSettings settings;
    // Dispatch adds no reference, but the temporary set lives until the end of this statement,
    // long enough for the mapping to read it.
    ApplyPreferenceSettings(PreferenceSet(Dispatch(Set(values))), settings);
    return settings;
}

constexpr std::size_t kMust = 16; // the first form of the Must group
constexpr std::size_t kCan = 0;

TEST(RunSettingsMapping, PreferencesBecomeTheirFields)
{
    using Check = std::function<bool(const framework::RunSettings&)>;
    struct Case {
        Values values;
        Check check;
    };
    // Word values match without regard to case, and an unknown word such as "Quickest" leaves the
    // 50 that an empty set gives. AutoSelectAuxVerbMust "1" leaves the Must and Mustnotbe verbs at
    // 0 whatever their words say, while "0" lets "tigai" select 3. On-off values are read as
    // numbers, so " 7" counts as on. UseUserSEF "0" leaves the sentence-end file empty although
    // one is named.
    const std::vector<Case> cases{
        {{}, [](auto& s) { return s.speed == 50 && s.politeness == 1 && !s.showGLOMs && s.fuzzyStrength == 85; }},
        {{{u"TranslationSpeed", u"fastest"}}, [](auto& s) { return s.speed == 100; }},
        {{{u"TranslationSpeed", u"Quickest"}}, [](auto& s) { return s.speed == 50; }},
        {{{u"TranslationSpeed", u"BEST"}}, [](auto& s) { return s.speed == 0; }},
        {{{u"Politeness", u"dearu"}}, [](auto& s) { return s.politeness == 2; }},
        {{{u"AutoSelectAuxVerbMust", u"1"}, {u"AuxVerbMust", u"tigai"}, {u"AuxVerbMustnotbe", u"ikenai"}},
         [](auto& s) { return s.auxiliaryVerbs[kMust] == 0 && s.auxiliaryVerbs[kMust + 3] == 0; }},
        {{{u"AutoSelectAuxVerbMust", u"0"}, {u"AuxVerbMust", u"tigai"}},
         [](auto& s) { return s.auxiliaryVerbs[kMust] == 3; }},
        {{{u"AuxVerbCan", u"KAMO"}, {u"Politeness", u"Da"}}, [](auto& s) { return s.auxiliaryVerbs[kCan] == 2; }},
        {{{u"AuxVerbCan", u"other"}}, [](auto& s) { return s.auxiliaryVerbs[kCan] == 0; }},
        {{{u"AuxVerbShouldnotbe", u"naidekudasai"}}, [](auto& s) { return s.auxiliaryVerbs[27] == 4; }},
        {{{u"HonorPriority", u"1"}}, [](auto& s) { return s.honorPriority && s.honorPriority2; }},
        {{{u"ShowGLOMs", u"1"}, {u"UseFuzzy", u"0"}}, [](auto& s) { return s.showGLOMs && !s.useFuzzy; }},
        {{{u"FuzzyStrength", u"loose"}}, [](auto& s) { return s.fuzzyStrength == 50; }},
        {{{u"tech0", u"1"}, {u"tech19", u" 7"}}, [](auto& s) { return s.technicalFields[0] && s.technicalFields[19]; }},
        {{{u"InputTextDomainType", u"general"}, {u"ProperNouns", u"JapEng"}},
         [](auto& s) { return s.inputTextDomain == 0 && s.properNouns == 2; }},
        {{{u"TheyTransType", u"combined"}, {u"DigitTranslation", u"ascii"}, {u"TranslationOfYou", u"Remove"}},
         [](auto& s) { return s.theyTransType == 3 && s.digitTranslation == 1 && s.translationOfYou == 1; }},
        {{{u"UseUserSEF", u"0"}, {u"UserSEFFile_0", u"Ends.sefej"}},
         [](auto& s) { return s.userSentenceEndFile.empty(); }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_TRUE(cases[i].check(Mapped(cases[i].values))) << i;
}

class DecorePrefsTest : public testing::TemporaryDictionaryFolders {
protected:
    com::ComPtr<server::testing::RecordingTranslationError> error = server::testing::RecordingTranslationError::Create();
};

TEST_F(DecorePrefsTest, OneRecordServesUntilTheSetChanges)
{
    auto set = Set({{u"Dictionary_0", kMain}, {u"HTML", u"1"}, {u"HTMLBaseURL", u"http://example.test/"}});
    const auto first = set->CachedDecorePrefs(error.Get(), false);
    EXPECT_EQ(set->CachedDecorePrefs(error.Get(), false), first);
    EXPECT_TRUE(first->html);
    EXPECT_EQ(first->htmlBaseURL, u"http://example.test/");
    EXPECT_EQ(RunDictionariesOf(first->runSettings.dictionaries.get()).size(), 1u);
    set->Store().Put(u"TranslationSpeed", u"Best");
    const auto second = set->CachedDecorePrefs(error.Get(), false);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->runSettings.speed, 0);
    EXPECT_EQ(first->runSettings.speed, 50); // a run that holds the old record keeps it
}

TEST_F(DecorePrefsTest, ThreadsChangingAndReadingOneSetEachGetAWholeRecord)
{
    auto set = Set({{u"Dictionary_0", kMain}});
    constexpr int kRounds = 25;
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int thread = 0; thread < 8; ++thread) {
        threads.emplace_back([&, thread] {
            for (int round = 0; round < kRounds; ++round) {
                // Even threads write and odd ones read, four of each, so that builds overlap with
                // changes to the same set.
                if (thread % 2 == 0) {
                    set->Store().Put(u"TranslationSpeed", round % 2 == 0 ? u"Best" : u"Fastest");
                    continue;
                }
                const auto record = set->CachedDecorePrefs(error.Get(), false);
                const std::int32_t speed = record->runSettings.speed;
                // 0 and 100 are the two speeds the threads write, and 50 is what the set gives
                // until the first Put. Another speed, or a dictionary list without its one entry,
                // would mean a record made from a partly read set.
                if ((speed != 0 && speed != 100 && speed != 50) || RunDictionariesOf(record->runSettings.dictionaries.get()).size() != 1)
                    ++wrong;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(error->Reports().empty());
    // Once the changes stop, the record follows the set's last value.
    set->Store().Put(u"TranslationSpeed", u"Better");
    // No thread writes "Better", so 25 can come only from a build made after this last Put, not
    // from a record left over from the threads.
    EXPECT_EQ(set->CachedDecorePrefs(error.Get(), false)->runSettings.speed, 25);
}

TEST_F(DecorePrefsTest, ARecordBuiltWithoutASystemDictionaryIsReusedAndAFailureIsNotCached)
{
    // A pre-edit rule file is not a system dictionary, so this list lacks one and fails for that
    // reason alone.
    auto set = Set({{u"Dictionary_0", u"file:///Rules.preej"}});
    try {
        set->CachedDecorePrefs(error.Get(), false);
        ADD_FAILURE() << "built without a system dictionary";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, server::kAlreadyReported);
    }
    ASSERT_EQ(error->Reports().size(), 1u);
    EXPECT_EQ(error->Reports()[0].code, 11);
    // The failed call left nothing cached, so this one builds. The next call passes false and
    // still gets the same record, because the permission does not decide whether a record is
    // reused.
    const auto record = set->CachedDecorePrefs(error.Get(), true);
    EXPECT_EQ(set->CachedDecorePrefs(error.Get(), false), record);
    INT address = -1;
    EXPECT_EQ(set->GetCachedDecorePrefs(nullptr, &address, 0), S_OK);
    EXPECT_EQ(address, 0); // no address crosses an interface
}

TEST_F(DecorePrefsTest, TheInterfaceReportsAndAnswersTheMarkOfAReportedFailure)
{
    auto set = Set({{u"Dictionary_0", u"builtin://Missing.sdej"}});
    INT address = -1;
    // The HRESULT thrown by CachedDecorePrefs comes back unchanged, and the single report shows
    // that the interface method does not report the failure again.
    EXPECT_EQ(set->GetCachedDecorePrefs(error.Get(), &address, 0), server::kAlreadyReported);
    ASSERT_EQ(error->Reports().size(), 1u);
    EXPECT_EQ(error->Reports()[0].code, 2);
    INT pid = 0, number = 0, other = 0;
    EXPECT_EQ(set->GetInternalObjectID(&pid, &number), S_OK);
    EXPECT_EQ(pid, static_cast<INT>(::getpid()));
    EXPECT_EQ(Set({})->GetInternalObjectID(&pid, &other), S_OK);
    EXPECT_NE(number, other);
}

TEST_F(DecorePrefsTest, TheEnginesOwnSetIsUsedDirectlyAndAnyOtherIsCopied)
{
    auto own = Set({{u"Dictionary_0", kMain}});
    EXPECT_EQ(DecorePrefsAccess(Dispatch(own), error.Get(), false).Preferences(), Dispatch(own));

    // Handed to a worker of the engine as the background translation hands it, it stays the
    // engine's own.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    com::ComPtr<IStream> stream;
    ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IID_IDispatch, Dispatch(own), stream.ReleaseAndGetAddressOf()),
              S_OK);
    // Kept as a bare address for the comparison after the join; own keeps the object itself alive.
    IDispatch* used = nullptr;
    std::thread([&] {
        // Both threads are in the multithreaded apartment, so the unmarshalled pointer leads to
        // the set itself and no proxy comes between them.
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        com::ComPtr<IDispatch> handed;
        // CoGetInterfaceAndReleaseStream releases the stream, so ownership is given up with
        // Detach; a ComPtr that still held it would release it a second time.
        if (SUCCEEDED(CoGetInterfaceAndReleaseStream(stream.Detach(), IID_IDispatch, handed.ReleaseAndGetVoidAddress())))
            used = DecorePrefsAccess(handed.Get(), error.Get(), false).Preferences();
        CoUninitialize();
    }).join();
    CoUninitialize();
    EXPECT_EQ(used, Dispatch(own));

    // A set of another kind is copied before it is read.
    auto client = client::testing::TestPreferences::Create();
    client->values = {{u"Dictionary_0", kMain}, {u"SGML", u"1"}, {u"HandleInputEMailPrefixes", u"0"}};
    IDispatch* const clientSet = static_cast<ITranslationPreferences2*>(client.Get());
    const DecorePrefsAccess access(clientSet, error.Get(), false);
    EXPECT_NE(access.Preferences(), clientSet);
    EXPECT_TRUE(access.IsSGMLDocument());
    EXPECT_FALSE(access.HandlesEMailPrefixes());
    EXPECT_EQ(access.HandleInputEMailPrefixes(), 0);
    // The main dictionary has identifier 1 and is the only entry, so 2 names nothing.
    EXPECT_EQ(access.NameOfId(1), kMain);
    EXPECT_EQ(access.NameOfId(2), std::nullopt);
    EXPECT_EQ(access.DictionaryNames(), std::vector<std::u16string>{kMain});

    client->offersPreferences = false;
    EXPECT_THROW(DecorePrefsAccess(clientSet, error.Get(), false), HRESULT);
}

TEST_F(DecorePrefsTest, ValidateRepairsOldSystemDictionariesAndChecksTheSet)
{
    auto set = Set({{u"Dictionary_0", u"file:///Law.td"}, {u"Dictionary_1", u"Old.SD"}});
    EXPECT_EQ(set->Validate(error.Get()), E_FAIL); // the technical dictionary is missing
    // The replacement is reported first, with severity 2 and code 32, and the missing file second,
    // because the repairs run before the build. They stay in the set although Validate fails.
    ASSERT_EQ(error->Reports().size(), 2u);
    EXPECT_EQ(error->Reports()[0].severity, 2);
    EXPECT_EQ(error->Reports()[0].code, 32);
    EXPECT_EQ(error->Reports()[1].code, 2);
    EXPECT_EQ(set->Store().Get(u"Dictionary_1"), kMain);
    // Writing the list back ended it with an empty entry after the last name.
    EXPECT_EQ(set->Store().Get(u"Dictionary_2"), u"");
    EXPECT_EQ(set->Store().Get(u"AutomaticallyAdjustLearningValuesBasedOnUserActions"), u"1");
    EXPECT_EQ(set->Store().Get(u"HandleInputEMailPrefixes"), u"1");

    set->Store().Put(u"Dictionary_0", kMain);
    set->Store().Put(u"Dictionary_1", u"");
    EXPECT_EQ(set->Validate(error.Get()), S_OK);
    // The second pass finds no old dictionary to replace, so no report is added.
    EXPECT_EQ(error->Reports().size(), 2u);
}

// Every build of this set reports the weights file it cannot use, so the reports count the
// builds: the configuration Validate builds is the one the next request gets.
TEST_F(DecorePrefsTest, ValidateBuildsTheConfigurationOnceForTheRequestsAfterIt)
{
    // A folder under the weights file's name makes that file unusable while the dictionary itself
    // can still be opened.
    std::filesystem::create_directories(User("LEARNING", "Mine") / "Quillmark E to J Dictionary- Weights.xml");
    auto set = Set({{u"Dictionary_0", kMain}, {u"UseLearning", u"1"}, {u"LearningDirectory", u"file:///Mine"}});
    EXPECT_EQ(set->Validate(error.Get()), S_OK);
    // The report has severity 2 and does not fail the build, so Validate still succeeds.
    ASSERT_EQ(error->Reports().size(), 1u);
    EXPECT_EQ(error->Reports()[0].severity, 2);
    EXPECT_EQ(error->Reports()[0].code, 16);
    const auto record = set->CachedDecorePrefs(error.Get(), false);
    DecorePrefsAccess(Dispatch(set), error.Get(), false).CopyRunSettings();
    EXPECT_EQ(error->Reports().size(), 1u);
    // No value changes here; the moved count alone is enough to end the reuse.
    set->Store().IncrementChangeCount();
    EXPECT_NE(set->CachedDecorePrefs(error.Get(), false), record);
    EXPECT_EQ(error->Reports().size(), 2u); // a change builds again
}

TEST_F(DecorePrefsTest, ValidateDictionaryOpensTheNamedFileOnly)
{
    std::filesystem::create_directories(User("PRE", "").parent_path());
    std::ofstream(User("PRE", "Before.preej")) << "rules";
    const auto set = Set({});
    struct Case {
        const char16_t* name;
        HRESULT result;
        LONG code;
    };
    const std::vector<Case> cases{
        {u"builtin://Quillmark E to J Dictionary.sdej", S_OK, 0},
        {u"Quillmark E to J Dictionary.sdej", S_OK, 0},
        {u"file:///Before.preej", S_OK, 0},
        {u"file:///After.preej", E_FAIL, 2},
        {u"builtin://Missing.sdej", E_FAIL, 2},
        {u"builtin://../Quillmark E to J Dictionary.sdej", E_FAIL, 2},
        {u"notes.txt", E_FAIL, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(text::ToUtf8(test.name));
        // A new recorder for each case makes the number of reports refer to this call alone.
        error = server::testing::RecordingTranslationError::Create();
        EXPECT_EQ(set->ValidateDictionary(com::Bstr(test.name).Get(), error.Get()), test.result);
        if (test.code == 0) {
            EXPECT_TRUE(error->Reports().empty());
        } else {
            ASSERT_EQ(error->Reports().size(), 1u);
            EXPECT_EQ(error->Reports()[0].code, test.code);
        }
    }
}

} // namespace
} // namespace enja
