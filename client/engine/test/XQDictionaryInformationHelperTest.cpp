/*
 * Puts the dictionary helper in front of a TestDictionaryInformation whose fields hold the
 * answers, and compares what the helper returns with them. The tests go from an engine that
 * answers, through one that answers with error codes and one whose calls fail, to an engine
 * without the interface or no engine at all. Each test builds its own object and sets its fields
 * before making requests. The object also logs the requests it receives, which shows what reached
 * the engine.
 */
#include "client/engine/XQDictionaryInformationHelper.h"

#include "TestDictionaryInformation.h"
#include "common/services/test/TestPreferences.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace client {
namespace {

using testing::TestDictionaryInformation;
using ::testing::ElementsAre;

// The cast names the interface whose IUnknown is handed out. No reference is added here, so the
// caller's ComPtr has to outlive the use of the pointer.
IUnknown* Engine(const com::ComPtr<TestDictionaryInformation>& information)
{
    return static_cast<IXQDictionaryInformation*>(information.Get());
}

TEST(XQDictionaryInformationHelper, PassesEachRequestOnAndGivesTheEnginesAnswers)
{
    const com::ComPtr<TestDictionaryInformation> information = TestDictionaryInformation::Create();
    information->files[2] = {u"Legal.user", u"契約.user"};
    information->limits[2] = 20;
    information->messages[7] = u"辞書が壊れています。";
    // A refused name carries its own code, here 12, which IsValidNewFileName must return
    // unchanged; a name not listed gives 0.
    information->refusedNames[u"bad"] = 12;
    const XQDictionaryInformationHelper helper(Engine(information));
    ASSERT_TRUE(helper.HasInterface());

    // Read before the calls below change files[2]; later the list would differ.
    EXPECT_EQ(helper.GetAvailableDictionaries(2), (std::vector<std::u16string>{u"Legal.user", u"契約.user"}));
    EXPECT_TRUE(helper.GetAvailableDictionaries(4).empty());
    EXPECT_EQ(helper.CreateDictionary(2, u"New.user"), 0);
    // The new name comes before the old one.
    EXPECT_EQ(helper.RenameDictionary(2, u"Newer.user", u"New.user"), 0);
    EXPECT_EQ(helper.DeleteDictionary(2, u"Legal.user"), 0);
    // Create appended New.user, the rename turned it into Newer.user and the delete took
    // Legal.user out, so two of the three names remain.
    EXPECT_EQ(information->files[2], (std::vector<std::u16string>{u"契約.user", u"Newer.user"}));
    EXPECT_EQ(helper.GetDictionaryMangledName(16, u"Rules"), u"Rules.pre");
    EXPECT_EQ(helper.GetDictionaryFilePath(2, u"契約.user"), u"/data/契約.user");
    EXPECT_EQ(helper.IsValidNewFileName(2, u"bad"), 12);
    EXPECT_EQ(helper.IsValidNewFileName(2, u"good"), 0);
    EXPECT_EQ(helper.GetErrorMessage(7, u"Japanese"), u"辞書が壊れています。");
    EXPECT_EQ(helper.LimitNewFileName(2), 20);
    // No limit was set for 6, so the answer is -1, yet the request still reaches the engine as
    // "Limit(6)" below.
    EXPECT_EQ(helper.LimitNewFileName(6), -1);
    // ElementsAre compares order and number as well, so a repeated, dropped or reordered call
    // fails here even when the answers above were right.
    EXPECT_THAT(information->requests,
                ElementsAre("List(2)", "List(4)", "Create(2,New.user)", "Rename(2,Newer.user,New.user)",
                            "Delete(2,Legal.user)", "Mangle(16,Rules)", "Path(2,契約.user)", "Check(2,bad)",
                            "Check(2,good)", "Message(7,Japanese)", "Limit(2)", "Limit(6)"));
}

TEST(XQDictionaryInformationHelper, ErrorCodesComeBackAndAListWithOneGivesNothing)
{
    const com::ComPtr<TestDictionaryInformation> information = TestDictionaryInformation::Create();
    information->files[2] = {u"Legal.user"};
    // The list holds a file and also reports code 5, so an empty result can only come from the
    // code.
    information->listCodes[2] = 5;
    information->createCode = 3;
    information->deleteCode = 4;
    information->renameCode = 6;
    const XQDictionaryInformationHelper helper(Engine(information));
    EXPECT_TRUE(helper.GetAvailableDictionaries(2).empty());
    EXPECT_EQ(helper.CreateDictionary(2, u"New.user"), 3);
    EXPECT_EQ(helper.DeleteDictionary(2, u"Legal.user"), 4);
    EXPECT_EQ(helper.RenameDictionary(2, u"Other.user", u"Legal.user"), 6);
    // The three refused changes leave the list as it was.
    EXPECT_EQ(information->files[2], (std::vector<std::u16string>{u"Legal.user"}));
}

TEST(XQDictionaryInformationHelper, FailingCallsGiveTheAnswersOfNothing)
{
    const com::ComPtr<TestDictionaryInformation> information = TestDictionaryInformation::Create();
    information->files[2] = {u"Legal.user"};
    // Now the calls themselves fail, unlike the codes 3, 4 and 6 above, which the engine returned.
    // The helper answers with -1, an empty text or an empty list.
    information->callResult = RPC_E_DISCONNECTED;
    const XQDictionaryInformationHelper helper(Engine(information));
    EXPECT_TRUE(helper.GetAvailableDictionaries(2).empty());
    EXPECT_EQ(helper.CreateDictionary(2, u"New.user"), -1);
    EXPECT_EQ(helper.DeleteDictionary(2, u"Legal.user"), -1);
    EXPECT_EQ(helper.RenameDictionary(2, u"New.user", u"Legal.user"), -1);
    EXPECT_EQ(helper.GetDictionaryMangledName(2, u"New"), u"");
    EXPECT_EQ(helper.GetDictionaryFilePath(2, u"Legal.user"), u"");
    EXPECT_EQ(helper.IsValidNewFileName(2, u"New"), -1);
    EXPECT_EQ(helper.GetErrorMessage(7, u"Japanese"), u"");
    EXPECT_EQ(helper.LimitNewFileName(2), -1);
}

TEST(XQDictionaryInformationHelper, AnEngineWithoutTheInterfaceAcceptsNamesAndDoesNothingElse)
{
    const com::ComPtr<testing::TestPreferences> other = testing::TestPreferences::Create();
    // Two cases share one set of expectations: an object that offers another interface, and a null
    // engine.
    for (IUnknown* engine : {static_cast<IUnknown*>(static_cast<ITranslationPreferences2*>(other.Get())),
                             static_cast<IUnknown*>(nullptr)}) {
        const XQDictionaryInformationHelper helper(engine);
        EXPECT_FALSE(helper.HasInterface());
        EXPECT_TRUE(helper.GetAvailableDictionaries(2).empty());
        EXPECT_EQ(helper.CreateDictionary(2, u"New.user"), -1);
        EXPECT_EQ(helper.DeleteDictionary(2, u"New.user"), -1);
        EXPECT_EQ(helper.RenameDictionary(2, u"A.user", u"B.user"), -1);
        EXPECT_EQ(helper.GetDictionaryMangledName(2, u"New"), u"");
        EXPECT_EQ(helper.GetDictionaryFilePath(2, u"New.user"), u"");
        // Without the interface a name counts as acceptable (0), whereas a failing call on a
        // present interface gives -1.
        EXPECT_EQ(helper.IsValidNewFileName(2, u"New"), 0);
        EXPECT_EQ(helper.GetErrorMessage(7, u"Japanese"), u"");
        EXPECT_EQ(helper.LimitNewFileName(2), -1);
    }
}

} // namespace
} // namespace client
