// The alternate-words helper against the real English-to-Japanese engine program with the
// built system dictionary beside it, registered with the locator in a registry of the test's
// own the way installation registers them.
#include "client/engine/AlternateWords.h"
#include "client/engine/EngineConfigList.h"

#include "common/services/TranslationPreferencesHelper.h"
#include "RealProgramStaging.h"
#include "RealTranslation.h"
#include "platform/com/Activation.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace client {
namespace {

using testing::EntryAt;
using testing::OneTranslation;

class AlternateWordsRealEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        testing::RegisterPrograms({ENGINE_LOCATOR_PATH, ENGINE_ENJA_PATH});
        // The locator's engine entry is held, as a client's engine suite holds it, so the
        // locator that made the engine lives while the engine's reference reaches this process.
        specification = GetEngineSpecificationForLanguagePair("English to Japanese");
        engine = specification.GetRemoteTranslationEngine();
        ASSERT_NE(engine, nullptr);
    }
    void TearDown() override
    {
        engine.Reset();
        specification = {};
        CoUninitialize();
    }

    com::ComPtr<OneTranslation> Translate(const std::u16string& sentence)
    {
        return testing::TranslateOneSentence(engine.Get(), sentence);
    }

    TestRegistry registry;
    TranslationEngineSpecificationRef specification;
    com::ComPtr<IDispatch> engine;
};

// The word of a translated sentence as a client asks about it: its source and target words
// and the numbers the engine gave them.
AlternateWordEntry SentenceWord(const std::u16string& sentence, const OneTranslation& run, std::uint32_t start)
{
    const DictSourceEntry& entry = EntryAt(run.entries, start);
    const TextRange source = entry.SourceRanges()[0];
    const TextRange target = entry.TargetRanges()[0];
    return AlternateWordEntry{sentence.substr(source.start, source.length),
                              run.translation.substr(target.start, target.length),
                              entry.GetSrcPOS(),
                              entry.GetTrgPOS(),
                              entry.GetDictWordLen(),
                              entry.GetDictID(),
                              true,
                              0};
}

// The text each entry's target words read in the translation.
std::vector<std::u16string> TargetTexts(const std::vector<DictSourceEntry>& entries, const std::u16string& translation)
{
    std::vector<std::u16string> texts;
    for (const DictSourceEntry& entry : entries) {
        std::u16string text;
        for (const TextRange& range : entry.TargetRanges())
            text += translation.substr(range.start, range.length) + u"|";
        texts.push_back(text);
    }
    return texts;
}

int IndexOf(const std::vector<AlternateWordEntry>& alternatives, const std::u16string& translation)
{
    for (std::size_t i = 0; i < alternatives.size(); ++i) {
        if (alternatives[i].trgText == translation)
            return static_cast<int>(i);
    }
    return -1;
}

HRESULT Thrown(const std::function<void()>& work)
{
    try {
        work();
    } catch (HRESULT hr) {
        return hr;
    }
    return S_OK;
}

// "book" of a translated sentence: the system dictionary's translations of the noun, each
// from the first dictionary of the preferences and enabled, the sentence's own first.
TEST_F(AlternateWordsRealEngineTest, ATranslatedWordListsTheDictionarysTranslationsWithTheCurrentOneFirst)
{
    const std::u16string sentence = u"The boy reads a book.";
    const com::ComPtr<OneTranslation> run = Translate(sentence);
    ASSERT_EQ(run->translation, u"少年は本を読みます。");
    const AlternateWordEntry book = SentenceWord(sentence, *run, 16);
    ASSERT_EQ(book.srcText, u"book");
    ASSERT_EQ(book.trgText, u"本");

    const IAlternateWordsInfoHelper alternatives =
        IAlternateWord3Helper(engine.Get()).GenerateAlternateWordsForWord(sentence, book);
    EXPECT_TRUE(alternatives.HasInfo3());
    EXPECT_TRUE(alternatives.HasInfo2());
    const std::vector<AlternateWordEntry> all = alternatives.GetAll();
    std::vector<std::u16string> translations;
    for (const AlternateWordEntry& alternative : all) {
        SCOPED_TRACE(text::ToUtf8(alternative.trgText));
        translations.push_back(alternative.trgText);
        EXPECT_EQ(alternative.srcText, u"book");
        EXPECT_EQ(alternative.srcPOS, all.front().srcPOS) << "every one a translation of the noun";
        EXPECT_EQ(alternative.trgPOS, all.front().trgPOS);
        EXPECT_EQ(alternative.dictID, 0u) << "the first dictionary of the preferences";
        EXPECT_TRUE(alternative.enabled);
        EXPECT_EQ(alternative.learningWeight, 0.0f);
    }
    EXPECT_EQ(translations, (std::vector<std::u16string>{u"本", u"ブック", u"記録", u"書籍", u"書物", u"台本",
                                                         u"著", u"著作", u"帳簿", u"編"}));
    EXPECT_TRUE(alternatives.CheckWordMatches(book, false, true));
    AlternateWordEntry dog = book;
    dog.trgText = u"犬";
    EXPECT_FALSE(alternatives.CheckWordMatches(dog, false, true)) << "no translation of book";
}

// A word that the sentence does not hold is refused by the engine.
TEST_F(AlternateWordsRealEngineTest, AWordOutsideTheSentenceIsRefused)
{
    AlternateWordEntry word;
    word.srcText = u"cat";
    word.trgText = u"猫";
    const IAlternateWord3Helper holder(engine.Get());
    EXPECT_EQ(Thrown([&] { holder.GenerateAlternateWordsForWord(u"The boy reads a book.", word); }), E_INVALIDARG);
}

// Choosing an alternative of a word: the word alone comes in the sentence word's inflection,
// and the sentence is rewritten with it, the particle before a verb fitted to the new verb,
// every other word's alignment still on its own words.
TEST_F(AlternateWordsRealEngineTest, AChosenAlternativeTakesTheWordsInflectionAndPlaceInTheSentence)
{
    struct Case {
        std::u16string sentence, translation;
        std::uint32_t wordStart;
        std::u16string chosen, inflected, rewritten;
    };
    const Case cases[] = {
        {u"The boy read a book.", u"少年は本を読みました。", 8, u"リードする", u"リードしま",
         u"少年は本をリードしました。"},
        {u"The boy reads a book.", u"少年は本を読みます。", 16, u"書籍", u"書籍", u"少年は書籍を読みます。"},
        {u"She went to the bank.", u"彼女は銀行に行きました。", 4, u"言う", u"言いま", u"彼女は銀行を言いました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.sentence + u" " + c.chosen));
        const com::ComPtr<OneTranslation> run = Translate(c.sentence);
        ASSERT_EQ(run->translation, c.translation);
        const AlternateWordEntry word = SentenceWord(c.sentence, *run, c.wordStart);
        const IAlternateWordsInfoHelper alternatives =
            IAlternateWord3Helper(engine.Get()).GenerateAlternateWordsForWord(c.sentence, word);
        const std::vector<AlternateWordEntry> all = alternatives.GetAll();
        const int index = IndexOf(all, c.chosen);
        ASSERT_GE(index, 0);

        const AlternateWordEntry inflected = alternatives.GenerateChosenInflection(word, index);
        EXPECT_EQ(inflected.srcText, word.srcText);
        EXPECT_EQ(inflected.trgText, c.inflected);
        EXPECT_EQ(inflected.dictID, 0u);
        EXPECT_TRUE(inflected.enabled);
        EXPECT_EQ(inflected.learningWeight, 0.0f);

        std::vector<DictSourceEntry> entries = run->entries;
        std::u16string translation = run->translation;
        const std::uint32_t wordEnd = c.wordStart + static_cast<std::uint32_t>(word.srcText.size());
        alternatives.FancyGenerateChosenInflection(c.sentence, static_cast<int>(c.wordStart),
                                                   static_cast<int>(wordEnd), entries, translation, index, false);
        EXPECT_EQ(translation, c.rewritten);
        ASSERT_EQ(entries.size(), run->entries.size());
        std::vector<std::u16string> expected = TargetTexts(run->entries, run->translation);
        std::vector<std::u16string> texts = TargetTexts(entries, translation);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].SourceRanges(), run->entries[i].SourceRanges());
            if (entries[i].SourceRanges()[0].start != c.wordStart) {
                EXPECT_EQ(texts[i], expected[i]) << "word " << i << " keeps its own words";
                continue;
            }
            EXPECT_EQ(texts[i], c.inflected + u"|");
            EXPECT_EQ(entries[i].GetTrgPOS(), inflected.trgPOS);
            EXPECT_EQ(entries[i].GetDictWordLen(), inflected.dictWordLen);
            EXPECT_EQ(entries[i].GetDictID(), 0u);
        }
    }
}

// The built system dictionary keeps no learning statistics: no alternative offers learning,
// each weighs 0, and a choice learnt or a weight put goes through without changing them.
TEST_F(AlternateWordsRealEngineTest, WithoutLearningStatisticsAChoiceIsMadeAndNothingIsLearnt)
{
    const std::u16string sentence = u"The boy reads a book.";
    const com::ComPtr<OneTranslation> run = Translate(sentence);
    const AlternateWordEntry book = SentenceWord(sentence, *run, 16);
    const IAlternateWord3Helper holder(engine.Get());
    const IAlternateWordsInfoHelper alternatives = holder.GenerateAlternateWordsForWord(sentence, book);
    const std::vector<AlternateWordEntry> before = alternatives.GetAll();
    ASSERT_GE(before.size(), 2u);
    for (int i = 0; i < static_cast<int>(before.size()); ++i) {
        EXPECT_FALSE(alternatives.IsLearningAvailable(i)) << i;
        EXPECT_EQ(alternatives.GetLearningWeight(i), 0.0f) << i;
    }
    EXPECT_EQ(alternatives.GenerateChosenInflection(book, 1, true).trgText, u"ブック");
    std::vector<DictSourceEntry> entries = run->entries;
    std::u16string translation = run->translation;
    alternatives.FancyGenerateChosenInflection(sentence, 16, 20, entries, translation, 1, true);
    EXPECT_EQ(translation, u"少年はブックを読みます。");
    EXPECT_EQ(holder.GenerateAlternateWordsForWord(sentence, book).GetAll(), before) << "the order is as it was";
    alternatives.SetLearningWeight(1, 0.5f);
    EXPECT_EQ(alternatives.GetLearningWeight(1), 0.0f) << "no store holds the weight";
    alternatives.ResetLearningWeight(1);
    EXPECT_EQ(alternatives.GetLearningWeight(1), 0.0f);
}

// Without its system dictionary the engine makes up no alternatives: the request fails.
TEST_F(AlternateWordsRealEngineTest, WithoutTheSystemDictionaryThereAreNoAlternatives)
{
    const std::u16string sentence = u"The boy reads a book.";
    const com::ComPtr<OneTranslation> run = Translate(sentence);
    const AlternateWordEntry book = SentenceWord(sentence, *run, 16);
    com::ComPtr<ITranslationEngine3> translator;
    ASSERT_EQ(engine->QueryInterface(IID_ITranslationEngine3, translator.ReleaseAndGetVoidAddress()), S_OK);
    com::ComPtr<IDispatch> preferences;
    ASSERT_EQ(translator->get_Preferences(preferences.ReleaseAndGetAddressOf()), S_OK);
    ITranslationPreferences2Helper(preferences.Get()).SetPreference("Dictionary_0", "builtin://Missing.sdej");
    ASSERT_EQ(translator->put_Preferences(preferences.Get()), S_OK);
    EXPECT_EQ(Thrown([&] { IAlternateWord3Helper(engine.Get()).GenerateAlternateWordsForWord(sentence, book); }),
              E_FAIL);
}

} // namespace
} // namespace client
