/*
 * Runs translation chains whose analysis stages are small recorders, and checks what the chain
 * hands to each stage and what reaches the sink. A scripted source supplies the tokens, TestParts
 * makes the tokenizer, sentence-end finder and translator, and a consumer at the end collects the
 * result. The test stages pass tokens on unchanged, so a text that differs at the sink was
 * rewritten by one of the chain's own stages. The tests of dictionary priorities, id classes and
 * derived settings need no chain and call the functions directly.
 */
#include "engine/framework/BasicTranslator.h"
#include "engine/framework/DummyTerminalConsumer.h"

#include "ChainTestSupport.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace framework;
using namespace framework::testing;

namespace {

// Passes tokens on and counts them.
class PassingFilter : public Filter {
public:
    TokenCode NextToken() override
    {
        ++passed;
        return Pull();
    }
    int passed = 0;
};

// Keeps what the chain hands over and adds no sentence ends of its own, so a script must contain
// its kTokenEndOfSentence tokens itself.
class TestSentenceEndFinder : public SentenceEndFinderStage {
public:
    void SetRunSettings(const RunSettings& settings) override { userSentenceEndFile = settings.userSentenceEndFile; }
    void SetSharedMap(ChainSharedMap& map) override { sharedMap = &map; }
    TokenCode NextToken() override { return Pull(); }
    std::filesystem::path userSentenceEndFile;
    ChainSharedMap* sharedMap = nullptr;
};

// Every field starts null or false, so a test that finds another value knows the chain made the
// matching call. Tokens pass through untranslated.
class TestTranslator : public TranslatorStage {
public:
    void SetChainContext(const RunDictionaries* dictionaries, CompoundTokenDatabase& sentences,
                         const ChainSharedMaps& shared, std::unique_ptr<TranslationSettings> settings) override
    {
        lentDictionaries = dictionaries;
        // Only the address is kept here, as with the dictionaries above, so both are for use while
        // the chain and its settings live. The settings below are different: the stage takes
        // ownership of them.
        sentenceDatabase = &sentences;
        maps = shared;
        copy = std::move(settings);
    }
    void SetPriorityOptions(bool first, bool second, bool technical) override
    {
        priorityOptions = {first, second, technical};
    }
    void SetTokenizeOnly(bool on) override { tokenizeOnly = on; }
    TokenCode NextToken() override { return Pull(); }

    const RunDictionaries* lentDictionaries = nullptr;
    CompoundTokenDatabase* sentenceDatabase = nullptr;
    ChainSharedMaps maps{};
    std::unique_ptr<TranslationSettings> copy;
    std::array<bool, 3> priorityOptions{};
    bool tokenizeOnly = false;
};

// Makes the test stages; `translator` false leaves the translator to the base factory.
class TestParts : public ChainPartsFactory {
public:
    explicit TestParts(bool translator = true) : translator_(translator) {}
    std::unique_ptr<Filter> NewLexTokenizer() const override { return std::make_unique<PassingFilter>(); }
    std::unique_ptr<SentenceEndFinderStage> NewEnglishSentenceEndFinder() const override
    {
        return std::make_unique<TestSentenceEndFinder>();
    }
    std::unique_ptr<TranslatorStage> NewEtoJTranslator() const override
    {
        // The base factory's translator is a stage and not null: a test calls SetTokenizeOnly on
        // it, and only a translating run fails.
        return translator_ ? std::make_unique<TestTranslator>() : ChainPartsFactory::NewEtoJTranslator();
    }

private:
    bool translator_;
};

// A chain that records the producers its hooks are given.
class HookedChain : public BasicTranslator {
public:
    using BasicTranslator::BasicTranslator;
    // Each hook returns the producer that it was given, which leaves the wiring as it is. A hook
    // that returned another producer would put that one in the chain.
    Producer* AfterSourceHook(Producer* p) override { return Note(p); }
    Producer* AfterTokenizerHook(Producer* p) override { return Note(p); }
    Producer* BeforeTranslatorHook(Producer* p) override { return Note(p); }
    Producer* BeforeSinkHook(Producer* p) override { return Note(p); }
    void Connect() override
    {
        ++connections;
        BasicTranslator::Connect();
    }
    // Grows by four with each connection and is not cleared, so after a second connection back()
    // is the newest producer before the sink.
    std::vector<Producer*> hooked;
    int connections = 0;

private:
    Producer* Note(Producer* p)
    {
        hooked.push_back(p);
        return p;
    }
};

// A dictionary of an engine's own kind that tells only its id.
struct DictionaryWithId {
    // There is no constructor, so DictionaryWithId(10001) in the tests relies on the C++20
    // initialization of aggregates in parentheses.
    std::uint16_t id;
    std::uint16_t GetId() const { return id; }
};

// A run's dictionaries of that kind.
class TestRunDictionaries : public RunDictionaries {
public:
    explicit TestRunDictionaries(std::vector<std::uint16_t> ids) : ids_(std::move(ids)) {}
    std::vector<std::uint16_t> Ids() const override { return ids_; }

private:
    std::vector<std::uint16_t> ids_;
};

// A translation-memory archive that records the options written to it.
class RecordingArchive : public TBE_Archive {
public:
    void SetUseFuzzy(bool on) override { useFuzzy = on; }
    void SetAllowFuzzyMatchOfAnyFormality(bool on) override { anyFormality = on; }
    void SetFuzzyThreshold(int value) override { threshold = value; }
    void SetMatchOption(int value) override { matchOption = value; }
    // The tests look only at the options, so this archive has no dictionary to give.
    std::unique_ptr<TBEDictionary> NewDictionary(TBEFile_Helper&) override { return nullptr; }
    bool useFuzzy = false, anyFormality = false;
    int threshold = 0, matchOption = 0;
};

// Installs an archive for one test.
class InstalledArchive {
public:
    // The archive is declared below but is a member, so it already exists when this body installs
    // it. The destructor body removes it before the member is destroyed, so no later test finds a
    // dangling pointer.
    InstalledArchive() { InstallTBE_Archive(&archive); }
    ~InstalledArchive() { InstallTBE_Archive(nullptr); }
    RecordingArchive archive;
};

} // namespace

TEST(DictionaryPriorities, UserDictionariesFirstThenSystemThenTechnical)
{
    // User dictionaries start at 0 and go up by 0.01 in list order, the system dictionary 5 comes
    // at 1 and the technical one, 150, at 2. The span is the distance from the lowest to the
    // highest, here 2 - 0. The id 30001 is not in the list and gets 3, behind all that are.
    const auto priorities =
        ComputeDictionaryPriorities(std::vector<std::uint16_t>{10001, 10002, 5, 150});
    EXPECT_DOUBLE_EQ(priorities.PriorityOf(10001), 0.0);
    EXPECT_NEAR(priorities.PriorityOf(10002), 0.01, 1e-9);
    EXPECT_DOUBLE_EQ(priorities.PriorityOf(5), 1.0);
    EXPECT_DOUBLE_EQ(priorities.PriorityOf(150), 2.0);
    EXPECT_DOUBLE_EQ(priorities.Span(), 2.0);
    EXPECT_DOUBLE_EQ(priorities.PriorityOf(30001), 3.0);
    EXPECT_TRUE(priorities.IsNormalized());
}

TEST(DictionaryPriorities, TheFirstEntryOfAnIdWinsAndTheCounterStillAdvances)
{
    // The first 10001 takes 0.00. The second adds no entry but still uses up the step 0.01, so
    // 10002 lands on 0.02. The function takes objects with GetId as well as the plain ids of the
    // test above.
    const auto priorities =
        ComputeDictionaryPriorities(std::vector{DictionaryWithId(10001), DictionaryWithId(10001),
                                                DictionaryWithId(10002)});
    EXPECT_EQ(priorities.Priorities().size(), 2u);
    EXPECT_DOUBLE_EQ(priorities.PriorityOf(10001), 0.0);
    EXPECT_NEAR(priorities.PriorityOf(10002), 0.02, 1e-9);
}

TEST(DictionaryPriorities, AnEmptyListHasNoEntries)
{
    const auto priorities = ComputeDictionaryPriorities(std::vector<std::uint16_t>{});
    EXPECT_TRUE(priorities.Priorities().empty());
    // With no entries the span is negative, so code that uses it as a width must first know that
    // the list is not empty.
    EXPECT_DOUBLE_EQ(priorities.Span(), -65535.0);
}

TEST(DictionaryIdClass, ClassesOfIds)
{
    // The pairs sit on the edges of the ranges: 100 and 997 are in class 2 but 99 and 998 are in
    // 0, and 10000 and 30000 are in class 1 but 9999 and 30001 are in 0. The ids 30002 and 30003
    // have the classes 3 and 4.
    const std::pair<WORD, int> cases[] = {{1, 0},     {99, 0},    {100, 2},   {997, 2},   {998, 0},  {10000, 1},
                                          {30000, 1}, {30001, 0}, {30002, 3}, {30003, 4}, {9999, 0}, {0, 0}};
    for (const auto& [id, expected] : cases)
        EXPECT_EQ(DictionaryIdClass(id), expected) << id;
    EXPECT_TRUE(IsHighDictionaryId(DictionaryWithId(12345)));
    EXPECT_TRUE(IsMidDictionaryId(DictionaryWithId(500)));
    EXPECT_TRUE(IsLowDictionaryId(DictionaryWithId(50)));
}

TEST(DeriveTranslationSettings, MapsTheRunSettingsOntoTheTranslatorsCodes)
{
    RunSettings settings;
    settings.breadth = 2;
    settings.speed = 75;
    settings.properNouns = 2;
    settings.theyTransType = 3;
    settings.politeness = 0;
    settings.translationOfYou = 1;
    settings.digitTranslation = 0;
    settings.showArts = true;
    settings.auxiliaryVerbs[27] = 4;
    settings.technicalFields[19] = true;
    TranslationSettings derived;
    DeriveTranslationSettings(settings, derived);
    // Some settings choose a code and others pass through: breadth 2 becomes 50, properNouns 2
    // becomes 13 and politeness 0 becomes 21, while speed 75 and translationOfYou 1 keep their
    // values.
    EXPECT_EQ(derived.breadthCount, 50);
    EXPECT_EQ(derived.translationSpeed, 75);
    EXPECT_EQ(derived.properNounCode, 13);
    EXPECT_EQ(derived.theyCode, 44);
    EXPECT_EQ(derived.politenessCode, 21);
    EXPECT_EQ(derived.translationOfYou, 1);
    EXPECT_EQ(derived.digitMode, DigitConverter::kFullWidth);
    EXPECT_TRUE(derived.showArts);
    EXPECT_EQ(derived.auxiliaryVerbs[27], 4);
    EXPECT_TRUE(derived.technicalFields[19]);
}

TEST(DeriveTranslationSettings, ValuesOutsideAListLeaveTheDefault)
{
    RunSettings settings;
    // Several values are close to accepted ones: the test above has breadth 2 and theyTransType 3
    // taken, and here 3 and 4 are not. Speed 60 is refused though 75 is taken, so not every number
    // counts as a speed.
    settings.breadth = 3;
    settings.speed = 60;
    settings.properNouns = -1;
    settings.theyTransType = 4;
    settings.politeness = 3;
    settings.translationOfYou = 2;
    settings.digitTranslation = 7;
    // Comparing with a default-constructed object keeps the test true if a default is changed.
    const TranslationSettings defaults;
    TranslationSettings derived;
    DeriveTranslationSettings(settings, derived);
    EXPECT_EQ(derived.breadthCount, defaults.breadthCount);
    EXPECT_EQ(derived.translationSpeed, defaults.translationSpeed);
    EXPECT_EQ(derived.properNounCode, defaults.properNounCode);
    EXPECT_EQ(derived.theyCode, defaults.theyCode);
    EXPECT_EQ(derived.politenessCode, defaults.politenessCode);
    EXPECT_EQ(derived.translationOfYou, defaults.translationOfYou);
    EXPECT_EQ(derived.digitMode, defaults.digitMode);
}

TEST(BasicTranslator, WiresTheStagesInOrderAndRecordsSentences)
{
    ScriptedProducer source({{kTokenWord, u"Hi"}, {kTokenEndOfSentence, u""}, {kTokenWord, u"Bye"},
                             {kTokenEndOfSentence, u""}});
    CollectingConsumer sink;
    RunSettings settings;
    settings.userSentenceEndFile = "rules.SEFEJ";
    settings.dictionaries = std::make_shared<TestRunDictionaries>(std::vector<std::uint16_t>{10001});
    HookedChain chain(&source, &sink, settings, std::make_shared<TestParts>());
    chain.ApplySettingsAndRun();

    // One connection calls the four hooks once each, in the order source, tokenizer, translator,
    // sink, and the checks below rely on that order for their indexes.
    ASSERT_EQ(chain.hooked.size(), 4u);
    EXPECT_EQ(chain.hooked[0], &source);
    EXPECT_EQ(chain.hooked[1], chain.GetMeasureUnitSplitter());
    EXPECT_NE(dynamic_cast<SentenceRetriever*>(chain.hooked[2]), nullptr);
    EXPECT_EQ(chain.hooked[3], chain.GetDigitConverter());

    // Four scripted tokens and the end of the stream make five codes. Index 3 is the second
    // sentence end, and the recorded sentence found under it must begin with "Bye", not with the
    // "Hi" of the first.
    ASSERT_EQ(sink.codes.size(), 5u);
    std::vector<TokenCode> sentence;
    ASSERT_TRUE(chain.SentenceTokens().Lookup(sink.codes[3], sentence));
    EXPECT_EQ(chain.TextTable().TextOf(sentence[0]), u"Bye");

    auto* translator = dynamic_cast<TestTranslator*>(chain.EtoJTranslator());
    ASSERT_NE(translator, nullptr);
    EXPECT_EQ(translator->lentDictionaries, chain.Settings().dictionaries.get());
    EXPECT_EQ(translator->sentenceDatabase, &chain.SentenceTokens());
    EXPECT_EQ(translator->maps.translatorToSink, chain.SharedMaps().translatorToSink);
    ASSERT_NE(translator->copy, nullptr);
    // The translator must own a separate copy, not the chain's own settings object. The priority
    // of 10001 below shows that the copy was handed over with the dictionary priorities already
    // computed.
    EXPECT_NE(translator->copy.get(), &chain.GetTranslationSettings());
    EXPECT_DOUBLE_EQ(translator->copy->dictionaryPriorities.PriorityOf(10001), 0.0);
}

TEST(BasicTranslator, ApplySettingsReachesTheTranslatorTheConverterAndTheArchive)
{
    // Declared before the chain, so it is destroyed after it and the archive stays installed for
    // the chain's whole life.
    InstalledArchive installed;
    // A starting value other than the recorder's 0 shows that a refused threshold leaves the old
    // one in place and does not reset it.
    installed.archive.threshold = 70;
    ScriptedProducer source({});
    CollectingConsumer sink;
    RunSettings settings;
    settings.honorPriority = true;
    settings.inputTextDomain = 1;
    settings.digitTranslation = 1;
    settings.useFuzzy = true;
    settings.allowFuzzyMatchOfAnyFormality = true;
    settings.fuzzyStrength = 42;
    BasicTranslator chain(&source, &sink, settings, std::make_shared<TestParts>());
    // Nothing is run here: applying the settings alone must reach the translator, the digit
    // converter and the archive.
    chain.ApplySettings();
    auto* translator = dynamic_cast<TestTranslator*>(chain.EtoJTranslator());
    EXPECT_EQ(translator->priorityOptions, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(chain.GetDigitConverter()->Mode(), DigitConverter::kHalfWidth);
    EXPECT_TRUE(installed.archive.useFuzzy);
    EXPECT_TRUE(installed.archive.anyFormality);
    EXPECT_EQ(installed.archive.threshold, 70); // 42 is no threshold
    EXPECT_EQ(installed.archive.matchOption, 4);
}

TEST(BasicTranslator, TheDigitConverterRewritesNumbersOnTheWayToTheSink)
{
    // The number mixes full-width and ASCII digits and must come out as "123". The full-width
    // letters of the word after it are converted too, but the ideographic space keeps its form.
    ScriptedProducer source({{kTokenNumber, u"１２3"}, {kTokenWord, u"ｋｇ"}, {kTokenSpace, u"　"}});
    CollectingConsumer sink;
    RunSettings settings;
    settings.digitTranslation = 1; // "ASCII"
    BasicTranslator chain(&source, &sink, settings, std::make_shared<TestParts>());
    sink.SetTokenTextTable(&chain.TextTable());
    chain.ApplySettingsAndRun();
    EXPECT_EQ(chain.TextTable().TextOf(sink.codes[0]), u"123");
    EXPECT_EQ(chain.TextTable().TextOf(sink.codes[1]), u"kg");
    EXPECT_EQ(chain.TextTable().TextOf(sink.codes[2]), u"　");
}

TEST(BasicTranslator, ReplacingAStageMakesTheNextRunConnectAgain)
{
    ScriptedProducer source({});
    CollectingConsumer sink;
    HookedChain chain(&source, &sink, RunSettings(), std::make_shared<TestParts>());
    chain.Run();
    chain.Run();
    // The second run reuses the wiring of the first. Replacing a stage only marks the chain as not
    // connected, and the next run does the connecting.
    EXPECT_EQ(chain.connections, 1);
    DigitConverter lent;
    chain.SetDigitConverter(&lent);
    EXPECT_FALSE(chain.IsConnected());
    chain.Run();
    EXPECT_EQ(chain.connections, 2);
    // The last hook of the new connection gets the lent converter, so it really stands before the
    // sink.
    EXPECT_EQ(chain.hooked.back(), &lent);
}

// A map that knows the role it was made for.
class RoleMap : public ChainSharedMap {
public:
    explicit RoleMap(ChainSharedMapRole made) : role(made) {}
    ChainSharedMapRole role;
};

class RoleMapParts : public TestParts {
public:
    std::unique_ptr<ChainSharedMap> NewSharedMap(ChainSharedMapRole role) const override
    {
        return std::make_unique<RoleMap>(role);
    }
};

// The cast to a reference throws std::bad_cast for a map of another kind, so such a map fails the
// test instead of giving a wrong role.
ChainSharedMapRole RoleOf(ChainSharedMap* map) { return dynamic_cast<RoleMap&>(*map).role; }

TEST(BasicTranslator, EachSharedMapIsMadeForItsRole)
{
    ScriptedProducer source({});
    CollectingConsumer sink;
    BasicTranslator chain(&source, &sink, RunSettings(), std::make_shared<RoleMapParts>());
    chain.Run();
    const ChainSharedMaps maps = chain.SharedMaps();
    EXPECT_EQ(RoleOf(maps.finderToTranslator), ChainSharedMapRole::kFinderToTranslator);
    EXPECT_EQ(RoleOf(maps.translatorToSink), ChainSharedMapRole::kTranslatorToSink);
    EXPECT_EQ(RoleOf(maps.secondTranslatorToSink), ChainSharedMapRole::kSecondTranslatorToSink);
    auto* finder = dynamic_cast<TestSentenceEndFinder*>(chain.SentenceEndFinder());
    ASSERT_NE(finder, nullptr);
    // The finder must hold the same map object that the chain lists for finder and translator,
    // since two separate maps could not carry anything between the two stages.
    EXPECT_EQ(finder->sharedMap, maps.finderToTranslator);
}

TEST(BasicTranslator, ALentSentenceEndFinderIsConnectedAndNullOwnsANewOne)
{
    ScriptedProducer source({});
    CollectingConsumer sink;
    RunSettings settings;
    settings.userSentenceEndFile = "lent.SEFEJ";
    HookedChain chain(&source, &sink, settings, std::make_shared<TestParts>());
    chain.Run();
    TestSentenceEndFinder lent;
    chain.SetSentenceEndFinder(&lent);
    EXPECT_FALSE(chain.IsConnected());
    chain.Run();
    EXPECT_EQ(chain.connections, 2);
    EXPECT_EQ(chain.SentenceEndFinder(), &lent);
    EXPECT_EQ(lent.sharedMap, chain.SharedMaps().finderToTranslator);
    // This test never calls ApplySettings, so a lent finder must get the rule file's path from
    // being set or from the run that connects it.
    EXPECT_EQ(lent.userSentenceEndFile, "lent.SEFEJ");

    // Null does not leave a gap in the chain: the next run works with a finder made by the factory
    // again, and the lent one is out of use.
    chain.SetSentenceEndFinder(nullptr);
    chain.Run();
    EXPECT_NE(chain.SentenceEndFinder(), &lent);
    EXPECT_NE(dynamic_cast<TestSentenceEndFinder*>(chain.SentenceEndFinder()), nullptr);
}

TEST(DummyTerminalConsumer, PullsOneTokenPerRunUntilTheEnd)
{
    TokenContext context;
    ScriptedProducer source({{kTokenWord, u"x"}, {kTokenEndOfSentence, u""}});
    // No chain supplies the token context here, so the test lends it to the source before the
    // first pull.
    context.Lend(source);
    DummyTerminalConsumer sink;
    sink.SetProducer(&source);
    EXPECT_TRUE(sink.Run());
    EXPECT_TRUE(sink.Run());
    // The two scripted tokens give two true results and the end of the stream gives false. A
    // further run after the end must still give false.
    EXPECT_FALSE(sink.Run());
    EXPECT_FALSE(sink.Run());
}

TEST(BasicTranslator, WithoutTheAnalysisPartsARunFails)
{
    ScriptedProducer source({{kTokenWord, u"x"}});
    CollectingConsumer sink;
    // The plain base factory supplies no analysis stages. Building the chain is allowed, and the
    // exception comes with the run.
    BasicTranslator chain(&source, &sink, RunSettings(), std::make_shared<ChainPartsFactory>());
    EXPECT_THROW(chain.ApplySettingsAndRun(), ChainPartMissing);
}

TEST(BasicTranslator, WithoutATranslatorOnlyTokenizingRunsWork)
{
    ScriptedProducer source({{kTokenWord, u"x"}, {kTokenEndOfSentence, u""}});
    CollectingConsumer sink;
    BasicTranslator translating(&source, &sink, RunSettings(), std::make_shared<TestParts>(false));
    EXPECT_THROW(translating.ApplySettingsAndRun(), ChainPartMissing);

    // The second chain gets a source and sink of its own, so nothing that the failed run pulled or
    // wrote can affect the count.
    ScriptedProducer again({{kTokenWord, u"x"}, {kTokenEndOfSentence, u""}});
    CollectingConsumer collected;
    BasicTranslator tokenizing(&again, &collected, RunSettings(), std::make_shared<TestParts>(false));
    tokenizing.EtoJTranslator()->SetTokenizeOnly(true);
    tokenizing.ApplySettingsAndRun();
    // The word, the sentence end and the end of the stream.
    EXPECT_EQ(collected.codes.size(), 3u);
}

namespace {

// Test stages in a serial space of 400, and shared maps that count what they are told to
// forget.
class ForgettingMap : public ChainSharedMap {
public:
    // Counts the calls and ignores which token is meant, as the test needs only the total.
    void Forget(std::uint32_t) override { ++forgotten; }
    int forgotten = 0;
};

class SmallSerialSpaceParts : public TestParts {
public:
    std::int32_t LastTokenSerial() const override { return 400; }
    std::unique_ptr<ChainSharedMap> NewSharedMap(ChainSharedMapRole) const override
    {
        return std::make_unique<ForgettingMap>();
    }
};

// Writes each sentence as the texts of its tokens, read when the sentence ends.
class SentenceTextConsumer : public TerminalConsumer {
public:
    bool Run() override
    {
        std::u16string sentence;
        for (;;) {
            const TokenCode code = Pull();
            if (TypeOf(code) == kTokenEOF)
                return false;
            if (TypeOf(code) == kTokenEndOfSentence)
                break;
            // The text is copied as soon as the token is pulled, so releasing the token later
            // cannot change the sentence. A text that is already gone shows as "?" and makes the
            // comparison fail.
            sentence += TextTable()->TextOf(code).value_or(u"?");
        }
        written.push_back(sentence);
        return true;
    }
    std::vector<std::u16string> written;
};

} // namespace

// After each written sentence the chain releases what was made well before it, so a run
// passes its serial space many times; every sentence still reads its own texts.
TEST(BasicTranslator, ARunPassesItsSerialSpaceManyTimesReleasingWhatItWrote)
{
    constexpr int kSentences = 400;
    std::vector<Token> script;
    std::vector<std::u16string> expected;
    for (int i = 0; i < kSentences; ++i) {
        // The letter repeats every 26 sentences, so sentence 27 is "wb x". If serials came round
        // after 100 sentences of four tokens, a leftover text would be 22 letters off (100 % 26)
        // and would be noticed.
        const std::u16string number = u"w" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26));
        script.insert(script.end(), {{kTokenWord, number}, {kTokenSpace, u" "}, {kTokenWord, u"x"},
                                     {kTokenEndOfSentence, u""}});
        expected.push_back(number + u" x");
    }
    ScriptedProducer source(script);
    SentenceTextConsumer sink;
    BasicTranslator chain(&source, &sink, RunSettings(), std::make_shared<SmallSerialSpaceParts>());
    // The chain is built after the sink, so the table can be set only now. It must come before the
    // run, because the sink reads its first text through it.
    sink.SetTokenTextTable(&chain.TextTable());
    chain.ApplySettingsAndRun();
    EXPECT_EQ(sink.written, expected);
    // The 400 sentences of four tokens need 1600 ids in a space of 400, so the run can finish only
    // if serials are used again.
    EXPECT_GT(chain.Generator().NextPlace(), 4u * 400);
    const auto* forgetting = dynamic_cast<ForgettingMap*>(chain.SharedMaps().finderToTranslator);
    ASSERT_NE(forgetting, nullptr);
    // More than 1200 calls to forget means that the shared map was told of releases throughout the
    // run, not just in the first round of the space.
    EXPECT_GT(forgetting->forgotten, 3 * 400);
}
