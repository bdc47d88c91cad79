// Translation memories and learning of the translation library as the engine uses them:
// hits read through ReadTranslationResult, learned choices through the word records and
// the learning dictionary's listing.
#include "engine/jaen/test/RealLibraryFixture.h"

#include "platform/text/Conversion.h"

#include <gmock/gmock.h>

namespace jaen {
namespace {

using ::testing::HasSubstr;

class MemoryContractTest : public RealLibraryFixture {
protected:
    void SetUp() override
    {
        RealLibraryFixture::SetUp();
        ASSERT_EQ(L().mt_tm_create_new_dic(1, "MEM"), 0);
        SetOption("DICT_TM", u"MEM");
        ASSERT_EQ(L().mt_tm_add(1, Sjis(kSource).c_str(), "Today it is very hot!"), 0);
    }

    static constexpr std::u16string_view kSource = u"今日はとても暑いです。";
    const int strength_ = 50;
};

TEST_F(MemoryContractTest, AnExportImportedIntoAnotherMemoryGivesTheSameExactHit)
{
    std::string exported = (folder_.Path() / "export.txt").string();
    int count = 0;
    ASSERT_EQ(L().mt_tm_dump(1, "MEM", exported.c_str(), 0, &count), 0);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(L().mt_tm_create_new_dic(1, "COPY"), 0);
    ASSERT_EQ(L().mt_tm_file_init(1, 0, exported.c_str(), "COPY", (folder_.Path() / "log").c_str()), 0);
    for (int done = 0; !done;)
        ASSERT_EQ(L().mt_tm_file_process_data(1, 1, &done), 0);
    ASSERT_EQ(L().mt_tm_file_close(1), 0);
    SetOption("DICT_TM", u"COPY");

    TranslationResultReader reader(L(), {u"builtin://JESYS.SDJE", u"MEM.WQMJE", u"copy.wqmje"});
    std::vector<DictSourceEntry> entries;
    std::u16string source = u" " + std::u16string(kSource);
    EXPECT_EQ(Translate(reader, source, entries, &strength_), u" Today it is very hot!");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].srcPos, 65001u);
    EXPECT_EQ(entries[0].dictId, 2u);
    EXPECT_EQ(entries[0].sourceStart, 1u);
    EXPECT_EQ(entries[0].sourceLength, kSource.size());
}

TEST_F(MemoryContractTest, ASimilarSentenceIsAFuzzyHitWithAMadeTarget)
{
    TranslationResultReader reader(L(), {u"MEM.WQMJE"});
    std::vector<DictSourceEntry> entries;
    std::u16string english = Translate(reader, u"今日はとても寒いです。", entries, &strength_);
    EXPECT_EQ(english, u"Today it is very cold!");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_GT(entries[0].srcPos, 65002u + strength_);
    EXPECT_LT(entries[0].srcPos, 65102u);
    EXPECT_EQ(entries[0].dictId, 0u);
    EXPECT_EQ(entries[0].dictWordLen, -1);
}

TEST_F(MemoryContractTest, OnlyTheMemoryCheckingTranslationConsultsTheMemories)
{
    TranslationResultReader reader(L(), {u"MEM.WQMJE"});
    std::vector<DictSourceEntry> entries;
    EXPECT_NE(Translate(reader, kSource, entries), u"Today it is very hot!");
    for (const DictSourceEntry& e : entries)
        EXPECT_LT(e.srcPos, 65001u);
}

TEST_F(MemoryContractTest, ASearchStartsWithZeroAndContinuesWithOne)
{
    std::string source = Sjis(kSource);
    MtTmHit hit{};
    ASSERT_EQ(L().mt_tm_find_str_ex(1, 0, 100, source.c_str(), &hit), 0);
    EXPECT_EQ(hit.similarity, 100);
    EXPECT_STREQ(hit.memoryName, "MEM");
    ASSERT_EQ(L().mt_tm_find_str_ex(1, 1, 100, source.c_str(), &hit), 0);
    EXPECT_EQ(hit.similarity, 0);
    ASSERT_EQ(L().mt_tm_find_str_ex(1, 0, 100, source.c_str(), &hit), 0);
    EXPECT_EQ(hit.similarity, 100);
}

class LearningContractTest : public RealLibraryFixture {
protected:
    void SetUp() override
    {
        RealLibraryFixture::SetUp();
        ASSERT_EQ(L().mt_dic_create_new_transdic(1, "LEARN_"), 0);
        SetOption("DICT_USER", u"LEARN_");
    }

    // The English of the source word that starts the sentence, and its dictionary.
    std::pair<std::u16string, std::uint32_t> FirstWord(std::u16string_view sentence)
    {
        TranslationResultReader reader(L(), {u"builtin://JESYS.SDJE", u"LEARN_.WQUJE"});
        std::vector<DictSourceEntry> entries;
        std::u16string english = Translate(reader, sentence, entries);
        for (const DictSourceEntry& e : entries) {
            if (e.sourceStart == 0)
                return {english.substr(e.targetStart, e.targetLength), e.dictId};
        }
        return {};
    }
};

TEST_F(LearningContractTest, AChosenCandidateChangesTheNextTranslationAndSurvivesARestart)
{
    const std::u16string sentence = u"猫が魚を食べた。";
    ASSERT_EQ(L().mt_set_src(1, Sjis(sentence).c_str()), 0);
    MtSentenceResult results[4]{};
    int count = 0;
    ASSERT_EQ(L().mt_exc_trans_mx(1, 0, results, 4, &count), 0);
    ASSERT_GE(count, 1);
    // Learn as the engine does: the source word, its target word and the chosen candidate.
    const MtSourceWord& cat = results[0].sourceWords[0];
    const MtTargetWord* target = results[0].targetWords;
    while (target->text && target->sourceId != cat.id)
        ++target;
    ASSERT_NE(target->text, nullptr);
    const MtWordCandidate* candidates = nullptr;
    ASSERT_EQ(L().mt_get_twcand_mx(1, 0, cat.id, &candidates), 0);
    ASSERT_TRUE(candidates[0].text && candidates[1].text);
    const std::u16string chosen = Wide(candidates[1].text);
    ASSERT_EQ(L().mt_memorize_tw_preference(1, 0, cat.learnKey, cat.partOfSpeech, target->learnA, target->learnB,
                                            candidates[1].learnA, candidates[1].learnB, 0),
              0);

    EXPECT_EQ(FirstWord(sentence).second, 1u); // the learning dictionary
    EXPECT_THAT(text::ToUtf8(FirstWord(sentence).first), HasSubstr(text::ToUtf8(chosen)));
    std::vector<DictionaryLookupResult> listed = Show(u"猫", u"LEARN_.WQUJE");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].translations[0].text, chosen);

    Stop();
    Start();
    SetOption("DICT_USER", u"LEARN_");
    EXPECT_EQ(FirstWord(sentence).second, 1u);
    EXPECT_THAT(text::ToUtf8(FirstWord(sentence).first), HasSubstr(text::ToUtf8(chosen)));
}

} // namespace
} // namespace jaen
