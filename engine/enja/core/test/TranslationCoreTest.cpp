/*
 * Checks the parts the core supplies to a translation chain, the map of memory hits, and that
 * chains built after InitializeTranslationCore really use those parts. The last test works on
 * state shared by the whole process, the installed grammar tables and the registered factory. It
 * therefore compares both around a second call, runs a chain and a detector on them, and finally
 * installs the built-in tables again.
 */
#include "engine/enja/core/ChainStores.h"
#include "engine/enja/core/EnJaChainParts.h"
#include "engine/enja/core/EtoJTranslator.h"
#include "engine/enja/core/TranslationCore.h"
#include "engine/enja/core/shared/TranslationSettings.h"
#include "engine/enja/front/EnglishSentenceEndFinder.h"
#include "engine/enja/front/HeadingPeriodSet.h"
#include "engine/enja/front/UndefinedWordDetector.h"
#include "engine/framework/BasicTranslator.h"
#include "engine/framework/StringProducer.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

using framework::ChainSharedMapRole;

// Keeps the serial of every sentence end it pulls.
class SentenceEndCollector : public framework::TerminalConsumer {
public:
    // Handles one token a call and returns false once the end of the input is pulled, which is not
    // counted as a sentence.
    bool Run() override
    {
        const framework::TokenCode code = Pull();
        if (framework::TypeOf(code) == framework::kTokenEndOfSentence)
            ++sentences;
        return framework::TypeOf(code) != framework::kTokenEOF;
    }
    int sentences = 0;
};

TEST(EnJaChainPartsFactory, MakesTheFinderTheSettingsAndEachSharedMap)
{
    const EnJaChainPartsFactory factory;
    // Only the kind of the part is tested: the new object lives until the end of the statement, so
    // its pointer may be compared here but not kept.
    EXPECT_NE(dynamic_cast<EnglishSentenceEndFinder*>(factory.NewEnglishSentenceEndFinder().get()), nullptr);
    EXPECT_NE(dynamic_cast<TranslationSettings*>(factory.NewTranslationSettings().get()), nullptr);
    EXPECT_NE(dynamic_cast<HeadingPeriodSet*>(factory.NewSharedMap(ChainSharedMapRole::kFinderToTranslator).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<DictSourceMap*>(factory.NewSharedMap(ChainSharedMapRole::kTranslatorToSink).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<MemoryHitMap*>(factory.NewSharedMap(ChainSharedMapRole::kSecondTranslatorToSink).get()),
              nullptr);
}

TEST(MemoryHitMap, KeepsTheLastHitOfASentence)
{
    MemoryHitMap hits;
    EXPECT_FALSE(hits.Find(7));
    // The second hit for a serial replaces the first whole, kind and score together.
    hits.Store(7, {2, 80});
    hits.Store(7, {3, 90});
    ASSERT_TRUE(hits.Find(7));
    EXPECT_EQ(hits.Find(7)->matchKind, 3);
    EXPECT_EQ(hits.Find(7)->matchScore, 90);
}

TEST(InitializeTranslationCore, ChainsThenTakeTheCoresPartsAndASecondCallChangesNothing)
{
    // The installed tables are used by address, as the comparison with &first shows, so the sets
    // and the names they refer to are static and outlive this function.
    static const char* const names[] = {"<<BAD>>", "N"};
    static GrammarTableSet first;
    first.categoryNames = names;
    static GrammarTableSet second;
    InitializeTranslationCore(first);
    const auto factory = framework::RegisteredChainPartsFactory();
    // Given another set on purpose: if the second call had any effect, the table address or the
    // factory would differ.
    InitializeTranslationCore(second);
    EXPECT_EQ(&GrammarTables(), &first);
    EXPECT_EQ(framework::RegisteredChainPartsFactory(), factory);
    EXPECT_NE(dynamic_cast<const EnJaChainPartsFactory*>(factory.get()), nullptr);

    // The period after "Chapter 5" belongs to a label, so the text has one heading period and two
    // sentence ends, after "in" and after "stay".
    framework::StringProducer source(u"Chapter 5. Results are in. We stay.");
    SentenceEndCollector sink;
    framework::BasicTranslator chain(&source, &sink, framework::RunSettings());
    // The heading serials and the sentence count are filled by this run, so the checks on them
    // have to follow it.
    chain.ApplySettingsAndRun();
    EXPECT_NE(dynamic_cast<EtoJTranslator*>(chain.EtoJTranslator()), nullptr);
    EXPECT_NE(dynamic_cast<UndefinedWordRecorder*>(chain.EtoJTranslator()), nullptr);
    EXPECT_NE(dynamic_cast<EnglishSentenceEndFinder*>(chain.SentenceEndFinder()), nullptr);
    const auto* headings = dynamic_cast<HeadingPeriodSet*>(chain.SharedMaps().finderToTranslator);
    ASSERT_NE(headings, nullptr);
    EXPECT_EQ(headings->Serials().size(), 1u); // the label's period, which ends no sentence
    EXPECT_NE(dynamic_cast<const TranslationSettings*>(&chain.GetTranslationSettings()), nullptr);
    EXPECT_NE(dynamic_cast<DictSourceMap*>(chain.SharedMaps().translatorToSink), nullptr);
    EXPECT_NE(dynamic_cast<MemoryHitMap*>(chain.SharedMaps().secondTranslatorToSink), nullptr);
    EXPECT_EQ(sink.sentences, 2);

    framework::StringProducer words(u"Blorf the cat.");
    UndefinedWordDetector detector(&words, framework::RunSettings());
    // Starting from -1 makes sure that the offset 0 expected below was written by the detector.
    std::int32_t offset = -1;
    std::int32_t length = -1;
    // No dictionary knows any word: the first is reported.
    ASSERT_TRUE(detector.RunAndGetResult(offset, length));
    // "Blorf" is the first word: offset 0, five letters.
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(length, 5);
    auto* translator = dynamic_cast<EtoJTranslator*>(detector.EtoJTranslator());
    ASSERT_NE(translator, nullptr);
    EXPECT_TRUE(translator->AnalysisOnly());
    const auto* records = dynamic_cast<DictSourceMap*>(detector.SharedMaps().translatorToSink);
    ASSERT_NE(records, nullptr);
    // An analysed sentence leaves no dictionary-source records.
    for (std::uint32_t serial = 0; serial < 64; ++serial)
        if (const auto* found = records->Find(serial)) {
            // A serial may have no entry at all or an empty one; only an entry with records in it
            // fails.
            EXPECT_TRUE(found->empty()) << serial;
        }
    // The small set installed above has just two category names, so the full tables are put back
    // for tests that run later in the same process. Another InitializeTranslationCore would not do
    // this, since calls after the first change nothing.
    InstallGrammarTables(BuiltInGrammarTables());
}

} // namespace
} // namespace enja
