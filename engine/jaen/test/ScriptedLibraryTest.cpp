/*
 * Tests the scripted replacement for the translation library, which other tests use to decide what
 * each entry point answers. Replies are queued by entry point name and consumed by calls made
 * through the same function table the engine uses, while the script records every call with its
 * arguments. The tests fix the details that reading code depends on: how lists end, when a pointer
 * is null and how long a record stays valid.
 */
#include "engine/jaen/testing/ScriptedLibrary.h"

#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace jaen {
namespace {

using Arguments = std::vector<std::string>;

TEST(ScriptedLibraryTest, RepliesComeInOrderThenTheStandingReplyWithItsLastError)
{
    ScriptedLibrary script;
    const RerurivEntryPoints& L = script.EntryPoints();
    // Replies are queued separately for each entry point. The first two calls use up the queue,
    // the third gets the standing reply, and mt_dic2_del is untouched by all of this.
    script.Reply("mt_dic2_add", {}).Reply("mt_dic2_add", ScriptedReply::Failing(1, 110));
    script.SetStandingReply("mt_dic2_add", ScriptedReply::Failing(3));
    EXPECT_EQ(L.mt_dic2_add(1, "a"), 0);
    EXPECT_EQ(L.mt_get_last_error(1), 0);
    EXPECT_EQ(L.mt_dic2_add(1, "b"), 1);
    EXPECT_EQ(L.mt_get_last_error(1), 110);
    EXPECT_EQ(L.mt_dic2_add(1, "c"), 3);
    // Failing(3) names no separate last error, so the result code serves as both. Failing(1, 110)
    // above keeps the two apart.
    EXPECT_EQ(L.mt_get_last_error(1), 3);
    EXPECT_EQ(L.mt_dic2_del(1, "d"), 0); // nothing scripted: success
    // The standing reply does not count as unused; only queued replies do.
    EXPECT_EQ(script.UnusedReplies(), 0u);
}

TEST(ScriptedLibraryTest, CallsAreRecordedInOrderWithTheirArguments)
{
    ScriptedLibrary script;
    const RerurivEntryPoints& L = script.EntryPoints();
    // Recording unpacks the option: the call is logged as the count followed by name and value, so
    // a test can compare plain strings.
    MtEnvOption option{"DICT_USER", "transac", {}};
    L.mt_set_new_env(1, &option);
    // A null string is logged as "<null>", which keeps it distinct from an empty one. The output
    // pointer is not logged, so three parameters give two arguments.
    L.mt_dic2_show(1, nullptr, nullptr);
    L.mtdll_terminate();
    L.mt_memorize_tw_preference(1, 0, 7, "名", 1, 2, 3, 4, 0);
    ASSERT_EQ(script.Calls().size(), 4u);
    EXPECT_EQ(script.Calls()[0].entryPoint, "mt_set_new_env");
    EXPECT_EQ(script.Calls()[0].arguments, (Arguments{"1", "DICT_USER", "transac"}));
    EXPECT_EQ(script.Calls()[1].arguments, (Arguments{"1", "<null>"}));
    EXPECT_TRUE(script.Calls()[2].arguments.empty());
    ASSERT_EQ(script.CallsTo("mt_memorize_tw_preference").size(), 1u);
    EXPECT_EQ(script.CallsTo("mt_memorize_tw_preference")[0].arguments,
              (Arguments{"1", "0", "7", "名", "1", "2", "3", "4", "0"}));
}

TEST(ScriptedLibraryTest, ANameThatIsNoEntryPointIsRefused)
{
    ScriptedLibrary script;
    // Entry points are chosen by string, so a misspelt name is rejected while the script is being
    // set up. Accepted silently, it would leave a reply that no call can ever fetch.
    EXPECT_THROW(script.Reply("mt_exc_trans_max", {}), std::invalid_argument);
    EXPECT_THROW(script.SetStandingReply("", {}), std::invalid_argument);
}

TEST(ScriptedLibraryTest, SentenceRecordsEndTheirListsAsTheLibraryDoes)
{
    ScriptedLibrary script;
    const RerurivEntryPoints& L = script.EntryPoints();
    ScriptedSentence sentence;
    sentence.source = "src";
    sentence.translation = "A B";
    sentence.sourceWords = {{1, "a", "名", 5}};
    // The second word has no tag. It must arrive as a null pointer, since readers test the pointer
    // to see whether a word came from a dictionary.
    sentence.targetWords = {{1, "A", "(u1)", 8, 9}, {0, " B", std::nullopt, 0, 0}};
    sentence.tags = {{"u1", "MINE"}};
    sentence.fuzzyScore = 70;
    sentence.similarTarget = "old";
    script.Reply("mt_exc_trans", ScriptedReply::Sentences({sentence}));
    L.mt_set_src(1, "x");
    MtSentenceResult r{};
    ASSERT_EQ(L.mt_exc_trans(1, 0, &r), 0);
    EXPECT_STREQ(r.source, "src");
    EXPECT_STREQ(r.translation, "A B");
    EXPECT_EQ(r.sourceWords[0].learnKey, 5);
    EXPECT_STREQ(r.sourceWords[0].partOfSpeech, "名");
    // The three lists end in different ways. Source words end with id -81 and a null text, target
    // words with a null text, and tags with an empty key rather than a null one. A reader that
    // used the wrong mark would run past the end.
    EXPECT_EQ(r.sourceWords[1].id, -81);
    EXPECT_EQ(r.sourceWords[1].text, nullptr);
    EXPECT_STREQ(r.targetWords[0].tag, "(u1)");
    EXPECT_EQ(r.targetWords[0].learnB, 9);
    EXPECT_EQ(r.targetWords[1].tag, nullptr);
    EXPECT_EQ(r.targetWords[2].text, nullptr);
    EXPECT_STREQ(r.tags[0].value, "MINE");
    EXPECT_STREQ(r.tags[1].key, "");
    EXPECT_EQ(r.fuzzyScore, 70);
    // The field was left unset in the script and becomes null, while the similar target that was
    // set comes through as text.
    EXPECT_EQ(r.similarSource, nullptr);
    EXPECT_STREQ(r.similarTarget, "old");

    // The text is used up: a record without a source.
    MtSentenceResult end{};
    // Running out of sentences is still a success with result 0. Only the null source marks the
    // end, and loops over sentences must test for that.
    ASSERT_EQ(L.mt_exc_trans(1, 0, &end), 0);
    EXPECT_EQ(end.source, nullptr);
    EXPECT_STREQ(r.translation, "A B"); // earlier records stay valid until the next mt_set_src
}

TEST(ScriptedLibraryTest, AlternativesAreCappedAtTheMaximumAskedFor)
{
    ScriptedLibrary script;
    const RerurivEntryPoints& L = script.EntryPoints();
    std::vector<ScriptedSentence> three;
    for (const char* english : {"one", "two", "three"}) {
        ScriptedSentence sentence;
        sentence.source = "s";
        sentence.translation = english;
        three.push_back(sentence);
    }
    // The same reply of three sentences is queued twice, so only the room offered by the caller
    // differs: with room for 4 the count is 3, with room for 2 it is 2.
    ScriptedReply reply = ScriptedReply::Sentences(three);
    script.Reply("mt_exc_trans_mx", reply).Reply("mt_exc_trans_mx", reply);
    MtSentenceResult results[4]{};
    int count = -1;
    ASSERT_EQ(L.mt_exc_trans_mx(1, 0, results, 4, &count), 0);
    EXPECT_EQ(count, 3);
    EXPECT_STREQ(results[2].translation, "three");
    ASSERT_EQ(L.mt_exc_trans_mx(1, 0, results, 2, &count), 0);
    EXPECT_EQ(count, 2);
}

TEST(ScriptedLibraryTest, ListsTextsAndDumpsReachTheirOutputs)
{
    ScriptedLibrary script;
    const RerurivEntryPoints& L = script.EntryPoints();
    TempFolder folder;
    script.Reply("mt_get_possible_env_value", ScriptedReply::Texts(std::vector<std::string>{"<DO-NOT-USE>", "MINE"}));
    // A reply without a list gives a null pointer, unlike an empty list, which would still be an
    // array with an end mark.
    script.Reply("mt_dic_get_sw_pos_cand", ScriptedReply::Texts(std::nullopt));
    script.Reply("mt_get_twcand_mx", ScriptedReply::Candidates({{"puss", 1, 2, "(c1)"}}));
    script.Reply("mt_dic_show_ex", ScriptedReply::Records({{"猫", "名", {{"cat", "c"}}}}));
    script.Reply("mt_tm_find_str_ex", ScriptedReply::Hit({"MEM", 100, "s", "t"}));
    script.Reply("mt_dump_transdic_ex", ScriptedReply::Number(4, "listing"));

    MtEnvValue offered{};
    L.mt_get_possible_env_value(1, "DICT_USER", &offered);
    EXPECT_STREQ(offered.values[1], "MINE");
    EXPECT_EQ(offered.values[2], nullptr);
    // Starts as a non-null pointer that is never followed. Finding null afterwards proves that the
    // call wrote to it.
    const char* const* parts = reinterpret_cast<const char* const*>(1);
    L.mt_dic_get_sw_pos_cand(1, "x", &parts);
    EXPECT_EQ(parts, nullptr);
    const MtWordCandidate* candidates = nullptr;
    L.mt_get_twcand_mx(1, 0, 1, &candidates);
    EXPECT_STREQ(candidates[0].tag, "(c1)");
    EXPECT_EQ(candidates[1].text, nullptr);
    const MtDicRecord* records = nullptr;
    L.mt_dic_show_ex(1, "猫", &records);
    EXPECT_STREQ(records[0].translations[0].code, "c");
    // Both levels have their own end mark: a null text closes the translations of a record, and a
    // null headword closes the records.
    EXPECT_EQ(records[0].translations[1].text, nullptr);
    EXPECT_EQ(records[1].headword, nullptr);
    MtTmHit hit{};
    L.mt_tm_find_str_ex(1, 0, 100, "s", &hit);
    EXPECT_STREQ(hit.memoryName, "MEM");
    EXPECT_EQ(hit.similarity, 100);
    int count = 0;
    // The caller chooses the dump file. The reply's number goes to the count and its text to this
    // path, so the path has to be in a folder that exists and can be written to.
    std::string dump = (folder.Path() / "dump.TMP").string();
    L.mt_dump_transdic_ex(1, "MINE", "*", dump.c_str(), &count);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(ReadWholeFile(dump), "listing");
}

} // namespace
} // namespace jaen
