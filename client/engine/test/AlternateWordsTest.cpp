/*
 * Tests the two helpers that sit in front of an engine's word alternatives: a holder that asks the
 * engine for alternatives to a word in a sentence, and an info helper that reads, inflects,
 * rewrites, matches and learns from them. TestEngine hands out a TestAlternatives object, and both
 * note the arguments they receive, so a test can compare what a helper sent as well as what it
 * returned. The order in which methods were reached is kept in a list of names, which shows where
 * a helper stopped after a failure. Helpers report errors by throwing an HRESULT, and Thrown turns
 * that into a value to compare.
 */
#include "client/engine/AlternateWords.h"

#include "common/services/DictSourceArrays.h"

#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace client {
namespace {

// An alternatives object that serves IAlternateWordsInfo3 and IAlternateWordsInfo2, or only
// one of them, or neither; a read can be made to fail at one method.
class TestAlternatives final : public com::ComObject<TestAlternatives, IAlternateWordsInfo3, IAlternateWordsInfo2> {
public:
    // Inside the initializer the name entries means the parameter, so the vector is moved into the
    // member of the same name. The two flags stay fixed for the life of the object.
    TestAlternatives(std::vector<AlternateWordEntry> entries, bool info3, bool info2)
        : entries(std::move(entries)), info3_(info3), info2_(info2)
    {
    }

    // The class derives from both interfaces, so the base would offer both; an interface that is
    // switched off has to be refused here first. The out pointer is nulled on refusal, as COM
    // requires. Other identifiers go on to the base.
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        if ((riid == IID_IAlternateWordsInfo3 && !info3_) || (riid == IID_IAlternateWordsInfo2 && !info2_)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return ComObject::QueryInterface(riid, object);
    }
    // The cast picks one path to IDispatch. It does not pass through QueryInterface, so it works
    // even when info3 is off, and it adds no reference.
    IDispatch* Dispatch() { return static_cast<IAlternateWordsInfo3*>(this); }

    // Does not go through Call, so the failing member has no effect on it.
    HRESULT get_count(UINT* count) override
    {
        calls.push_back("count");
        *count = static_cast<UINT>(entries.size());
        return S_OK;
    }
    HRESULT GetSrcText(INT idx, BSTR* text) override { return Text(idx, "GetSrcText", &AlternateWordEntry::srcText, text); }
    HRESULT GetTrgText(INT idx, BSTR* text) override { return Text(idx, "GetTrgText", &AlternateWordEntry::trgText, text); }
    HRESULT GetSrcPOS(INT idx, UINT* pos) override { return Number(idx, "GetSrcPOS", &AlternateWordEntry::srcPOS, pos); }
    HRESULT GetTrgPOS(INT idx, UINT* pos) override { return Number(idx, "GetTrgPOS", &AlternateWordEntry::trgPOS, pos); }
    HRESULT GetDictID(INT idx, UINT* id) override { return Number(idx, "GetDictID", &AlternateWordEntry::dictID, id); }
    HRESULT GetDictWordLen(INT idx, UINT* length) override
    {
        return Number(idx, "GetDictWordLen", &AlternateWordEntry::dictWordLen, length);
    }
    // True is handed out as -1, not 1, so a reader must not compare the answer with 1.
    HRESULT GetEnabled(INT idx, LONG* enabled) override
    {
        if (const HRESULT hr = Call(idx, "GetEnabled"); FAILED(hr))
            return hr;
        *enabled = entries[static_cast<std::size_t>(idx)].enabled ? -1 : 0;
        return S_OK;
    }
    // Recorded without a prefix, so that failing set to "LearningWeight" stops the read but not
    // "put LearningWeight" or "ResetLearningWeight".
    HRESULT get_LearningWeight(INT idx, FLOAT* weight) override
    {
        if (const HRESULT hr = Call(idx, "LearningWeight"); FAILED(hr))
            return hr;
        *weight = entries[static_cast<std::size_t>(idx)].learningWeight;
        return S_OK;
    }
    // Inflects every alternative to its own text with "た" added and numbers of its own.
    HRESULT SimpleGenerateChosenInflection(BSTR srcWord, UINT srcPOS, BSTR trgWord, UINT trgPOS, UINT dictWordLen,
                                           INT idx, BSTR* text, UINT* resultSrcPOS, UINT* resultTrgPOS,
                                           UINT* resultDictWordLen, UINT* resultDictID) override
    {
        // Recorded before Call can fail, so the arguments can be checked after a refused call too.
        asked = {com::Bstr(srcWord).String(), srcPOS, com::Bstr(trgWord).String(), trgPOS, dictWordLen};
        if (const HRESULT hr = Call(idx, "SimpleGenerateChosenInflection"); FAILED(hr))
            return hr;
        // Call has already checked idx, so the element exists. Adding 100 sets the results apart
        // from the numbers of both the word and the alternative: alternative 0 has dictionary 4
        // and comes back with 104.
        const AlternateWordEntry& chosen = entries[static_cast<std::size_t>(idx)];
        *text = com::Bstr(chosen.trgText + u"た").Detach();
        *resultSrcPOS = chosen.srcPOS + 100;
        *resultTrgPOS = chosen.trgPOS + 100;
        *resultDictWordLen = chosen.dictWordLen + 100;
        *resultDictID = chosen.dictID + 100;
        return S_OK;
    }
    // Puts the chosen text in place of the first target range of the first entry and gives
    // that entry the chosen dictionary; it can instead return a null text or an alignment
    // that cannot be read back.
    HRESULT FancyGenerateChosenInflection(BSTR srcSentence, INT start, INT end, VARIANT* dictId, VARIANT* dictWordLen,
                                          VARIANT* srcStart, VARIANT* srcLength, VARIANT* srcPOS, VARIANT* srcWhich,
                                          INT idx, BSTR* translation, VARIANT* trgStart, VARIANT* trgLength,
                                          VARIANT* trgPOS, VARIANT* trgWhich) override
    {
        // The translation is read here as it came in, before the same pointer is used to return
        // the new one.
        fancyAsked = {com::Bstr(srcSentence).String(), start, end, com::Bstr(*translation).String()};
        if (const HRESULT hr = Call(idx, "FancyGenerateChosenInflection"); FAILED(hr))
            return hr;
        const DictSourceArrays arrays{dictId, dictWordLen, srcStart, srcLength, srcPOS,
                                      srcWhich, trgStart, trgLength, trgPOS, trgWhich};
        // The ten variants are turned into entries, changed as entries and written back, so the
        // fake uses the same conversion in both directions.
        std::vector<DictSourceEntry> words;
        DictSourceEntriesFromArrays(words, arrays);
        // The fake takes the first entry whatever start and end say. A test that lets the call get
        // this far must pass at least one entry, and the first one needs a target range.
        DictSourceEntry& word = words.front();
        // Taken as a copy, because the ranges it comes from are replaced below while its start is
        // still needed.
        const TextRange target = word.TargetRanges().front();
        const std::u16string& chosen = entries[static_cast<std::size_t>(idx)].trgText;
        // With "その岸", the range {2, 1} and alternative 1, the one character at 2 gives way to "土手"
        // and the result is "その土手".
        std::u16string text = com::Bstr(*translation).String().replace(target.start, target.length, chosen);
        // The start stays and the length becomes that of the new text, so {2, 1} turns into {2,
        // 2}. Ranges of the other entries are not moved, which suits BankSentence, where the other
        // target lies before this one.
        word.TargetRanges() = {{target.start, static_cast<std::uint32_t>(chosen.size())}};
        word.SetDictID(entries[static_cast<std::size_t>(idx)].dictID);
        // The incoming arrays are released before new ones are stored, since overwriting the
        // variants would leak them.
        for (VARIANT* array : {dictId, dictWordLen, srcStart, srcLength, srcPOS, srcWhich, trgStart, trgLength, trgPOS,
                               trgWhich})
            VariantClear(array);
        // When this is skipped the variants stay empty, and that is the alignment the helper
        // cannot read back.
        if (!unreadableAlignment)
            DictSourceEntriesToArrays(words, arrays);
        // The text is an in-out argument, so the callee frees the old string before it stores
        // another. The new text was built above, so nothing reads the old string after this.
        SysFreeString(*translation);
        *translation = nullTranslation ? nullptr : com::Bstr(text).Detach();
        return S_OK;
    }
    // There is no index to check, so Call is not used. The flags go into the recorded name as
    // numbers: any set and exact clear gives "CheckWordMatches 1 0".
    HRESULT CheckWordMatches(BSTR srcWord, UINT srcPOS, BSTR trgWord, UINT trgPOS, UINT dictWordLen, LONG any,
                             LONG exact, LONG* result) override
    {
        asked = {com::Bstr(srcWord).String(), srcPOS, com::Bstr(trgWord).String(), trgPOS, dictWordLen};
        calls.push_back("CheckWordMatches " + std::to_string(any) + " " + std::to_string(exact));
        *result = matches;
        return S_OK;
    }
    // The index is part of the recorded name, so a test sees which alternative was learnt, while
    // failing set to "LearnChoice" still matches by prefix.
    HRESULT LearnChoice(INT idx) override { return Call(idx, "LearnChoice " + std::to_string(idx)); }
    // Leaves no trace in calls.
    HRESULT EnableAlternate(INT, LONG) override { return E_NOTIMPL; }
    HRESULT get_LearningAvailable(INT idx, LONG* available) override
    {
        if (const HRESULT hr = Call(idx, "LearningAvailable"); FAILED(hr))
            return hr;
        *available = learningAvailable;
        return S_OK;
    }
    // The new weight is stored in entries, so a later read through get_LearningWeight returns it.
    HRESULT put_LearningWeight(INT idx, FLOAT value) override
    {
        if (const HRESULT hr = Call(idx, "put LearningWeight"); FAILED(hr))
            return hr;
        entries[static_cast<std::size_t>(idx)].learningWeight = value;
        return S_OK;
    }
    HRESULT ResetLearningWeight(INT idx) override
    {
        if (const HRESULT hr = Call(idx, "ResetLearningWeight"); FAILED(hr))
            return hr;
        entries[static_cast<std::size_t>(idx)].learningWeight = 0;
        return S_OK;
    }

    // The word arguments of the last inflection or match call, compared as a whole.
    struct Word {
        std::u16string srcText;
        UINT srcPOS;
        std::u16string trgText;
        UINT trgPOS, dictWordLen;
        bool operator==(const Word&) const = default;
    };
    // What the last sentence rewrite was given, with the translation as it stood before the
    // change.
    struct FancyAsked {
        std::u16string sentence;
        INT start, end;
        std::u16string translation;
        bool operator==(const FancyAsked&) const = default;
    };
    // Empty until the first such call, which tells a call that was never made from one made with
    // empty values.
    std::optional<Word> asked;
    std::optional<FancyAsked> fancyAsked;
    bool unreadableAlignment = false;
    bool nullTranslation = false;
    // A LONG rather than a bool, so that a test can answer with -1.
    LONG matches = 0;
    // Handed out unchanged, so values other than 0 and 1 can be tried.
    LONG learningAvailable = 0;
    // Open to the tests, which may change an alternative after the object has been created.
    std::vector<AlternateWordEntry> entries;
    std::vector<std::string> calls;
    std::string failing; // the method that fails with E_FAIL

private:
    // The common gate of the indexed methods. The name is recorded first, so a failing call still
    // appears in calls; then the chosen failure applies, and last the index is checked. A chosen
    // failure therefore wins over a bad index.
    HRESULT Call(INT idx, const std::string& method)
    {
        calls.push_back(method);
        // Each string starts with the empty string, so without the second test an unset failing
        // would make every method fail.
        if (method.starts_with(failing) && !failing.empty())
            return E_FAIL;
        return idx >= 0 && idx < static_cast<INT>(entries.size()) ? S_OK : E_INVALIDARG;
    }
    // One body for both text getters, with the field passed as a member pointer. The string is
    // detached, so the caller owns it and must free it. On failure the out argument is not
    // written.
    HRESULT Text(INT idx, const std::string& method, std::u16string AlternateWordEntry::*field, BSTR* text)
    {
        if (const HRESULT hr = Call(idx, method); FAILED(hr))
            return hr;
        *text = com::Bstr(entries[static_cast<std::size_t>(idx)].*field).Detach();
        return S_OK;
    }
    // The same pattern for the numeric fields, which need no ownership rule.
    HRESULT Number(INT idx, const std::string& method, std::uint32_t AlternateWordEntry::*field, UINT* value)
    {
        if (const HRESULT hr = Call(idx, method); FAILED(hr))
            return hr;
        *value = entries[static_cast<std::size_t>(idx)].*field;
        return S_OK;
    }

    bool info3_;
    bool info2_;
};

// An engine that records what it was asked and refuses a start of -1 as the engines do.
class TestEngine final : public com::ComObject<TestEngine, IAlternateWord3> {
public:
    // The arguments are recorded before the refusal, so a test can see the start and end of a word
    // that was not found.
    HRESULT GenerateAlternateWords(BSTR sentence, UINT start, UINT end, UINT srcPOS, BSTR trgWord, UINT trgPOS,
                                   UINT dictWordLen, IDispatch** alternatives) override
    {
        asked = {com::Bstr(sentence).String(), start, end, srcPOS, com::Bstr(trgWord).String(), trgPOS, dictWordLen};
        // start is unsigned, so -1 arrives as 0xFFFFFFFF.
        if (start == 0xFFFFFFFFu)
            return E_INVALIDARG;
        // This reference belongs to the caller. The engine keeps its own in result and can hand
        // out the same object again on the next call.
        result->Dispatch()->AddRef();
        *alternatives = result->Dispatch();
        return S_OK;
    }

    struct Asked {
        std::u16string sentence;
        UINT start, end, srcPOS;
        std::u16string trgWord;
        UINT trgPOS, dictWordLen;
    };
    std::optional<Asked> asked;
    // No alternatives but both interfaces, which is enough for tests that look only at the
    // request. Others replace it before they call the holder.
    com::ComPtr<TestAlternatives> result = TestAlternatives::Create(std::vector<AlternateWordEntry>{}, true, true);
};

// The three numbers differ from each other, so arguments passed in the wrong order would show in
// what the fakes record.
AlternateWordEntry Word(std::u16string srcText)
{
    AlternateWordEntry word;
    word.srcText = std::move(srcText);
    word.trgText = u"銀行";
    word.srcPOS = 3;
    word.trgPOS = 4;
    word.dictWordLen = 2;
    return word;
}

// S_OK means that nothing was thrown. Exceptions of other types are not caught here and fail the
// test.
HRESULT Thrown(const std::function<void()>& work)
{
    try {
        work();
    } catch (HRESULT hr) {
        return hr;
    }
    return S_OK;
}

TEST(AlternateWordsTest, TheWordIsPlacedAtItsFirstExactOccurrence)
{
    auto engine = TestEngine::Create();
    const IAlternateWord3Helper holder(static_cast<IAlternateWord3*>(engine.Get()));
    const std::u16string sentence = u"the bank by the bank";

    // "bank" occurs at 4 and at 16; the first is taken, and the end is 4 + 4 = 8, one past the
    // last letter.
    holder.GenerateAlternateWordsForWord(sentence, Word(u"bank"));
    ASSERT_TRUE(engine->asked);
    EXPECT_EQ(engine->asked->sentence, sentence);
    EXPECT_EQ(engine->asked->start, 4u);
    EXPECT_EQ(engine->asked->end, 8u);
    EXPECT_EQ(engine->asked->srcPOS, 3u);
    EXPECT_EQ(engine->asked->trgWord, u"銀行");
    EXPECT_EQ(engine->asked->trgPOS, 4u);
    EXPECT_EQ(engine->asked->dictWordLen, 2u);

    // The search heeds case, so "Bank" is not found and the start becomes 0xFFFFFFFF. The end is
    // still start plus length, and 0xFFFFFFFF + 4 wraps around to 3. The engine turns the call
    // down, and its error is what the holder throws.
    EXPECT_EQ(Thrown([&] { holder.GenerateAlternateWordsForWord(sentence, Word(u"Bank")); }), E_INVALIDARG);
    EXPECT_EQ(engine->asked->start, 0xFFFFFFFFu);
    EXPECT_EQ(engine->asked->end, 3u);

    // An empty word is found at 0 and gives the empty range 0 to 0.
    holder.GenerateAlternateWordsForWord(sentence, Word(u""));
    EXPECT_EQ(engine->asked->start, 0u);
    EXPECT_EQ(engine->asked->end, 0u);

    holder.GenerateAlternateWordsForWord(u"bank", Word(u"bank"));
    EXPECT_EQ(engine->asked->start, 0u);
    EXPECT_EQ(engine->asked->end, 4u) << "a sentence that is the word itself";
}

TEST(AlternateWordsTest, AnEngineWithoutTheInterfaceGivesNoInterface)
{
    auto alternatives = TestAlternatives::Create(std::vector<AlternateWordEntry>{}, true, true);
    // This object answers QueryInterface but does not know IAlternateWord3. Building a holder over
    // it, or over a null pointer, does not throw; the error comes with the first request.
    const IAlternateWord3Helper holder(alternatives->Dispatch());
    EXPECT_EQ(Thrown([&] { holder.GenerateAlternateWordsForWord(u"a b", Word(u"a")); }), E_NOINTERFACE);
    const IAlternateWord3Helper none(nullptr);
    EXPECT_EQ(Thrown([&] { none.GenerateAlternateWords(u"a b", 0, 1, Word(u"a")); }), E_NOINTERFACE);
}

TEST(AlternateWordsTest, ACopyOfAnEntryEqualsItFieldByField)
{
    AlternateWordEntry entry = Word(u"bank");
    entry.dictID = 9;
    entry.enabled = true;
    entry.learningWeight = 2.5f;
    // The flag and the weight are also checked one by one below, so the test does not rest on the
    // equality operator alone for them.
    AlternateWordEntry copy(entry);
    EXPECT_EQ(copy, entry);
    EXPECT_EQ(copy.learningWeight, 2.5f);
    EXPECT_TRUE(copy.enabled);
    copy.srcText += u"s";
    EXPECT_EQ(entry.srcText, u"bank") << "the strings are copied as values";
}

// All numbers differ, so a value read into the wrong field would break equality. The fourth number
// is the dictionary, 4 and 8. The weights are exact in binary, so they can be compared with plain
// equality.
std::vector<AlternateWordEntry> TwoAlternatives()
{
    AlternateWordEntry first{u"bank", u"銀行", 1, 2, 3, 4, true, 1.5f};
    AlternateWordEntry second{u"bank", u"土手", 5, 6, 7, 8, false, 0.25f};
    return {first, second};
}

TEST(AlternateWordsTest, HelpersPreferInfo3AndFallBackToInfo2)
{
    struct HelperCase {
        bool info3, info2;
        HRESULT error;
        bool weights;
    };
    // With Info3 present the weights are read, whether or not Info2 is there. With Info2 alone the
    // rest is read and the weight stays 0. With neither, reading throws.
    for (const HelperCase& c : {HelperCase{true, true, S_OK, true}, HelperCase{true, false, S_OK, true},
                                HelperCase{false, true, S_OK, false}, HelperCase{false, false, E_NOINTERFACE, false}}) {
        auto alternatives = TestAlternatives::Create(TwoAlternatives(), c.info3, c.info2);
        const IAlternateWordsInfoHelper helper(alternatives->Dispatch());
        EXPECT_EQ(helper.HasInfo3(), c.info3);
        EXPECT_EQ(helper.HasInfo2(), c.info2);
        std::vector<AlternateWordEntry> all;
        EXPECT_EQ(Thrown([&] { all = helper.GetAll(); }), c.error);
        if (c.error != S_OK)
            continue;
        std::vector<AlternateWordEntry> expected = TwoAlternatives();
        if (!c.weights)
            for (AlternateWordEntry& entry : expected)
                entry.learningWeight = 0;
        EXPECT_EQ(all, expected) << c.info3 << c.info2;
        // There are two alternatives, so 2 is the first index out of range.
        EXPECT_EQ(Thrown([&] { helper.GetEntry(2); }), E_INVALIDARG);
    }
}

TEST(AlternateWordsTest, TheFirstFailingReadIsThrownAndTheRestAreNotMade)
{
    auto alternatives = TestAlternatives::Create(TwoAlternatives(), true, true);
    // The fourth read fails. The list below ends with that read, which also fixes the order in
    // which an entry is read.
    alternatives->failing = "GetTrgPOS";
    const IAlternateWordsInfoHelper helper(alternatives->Dispatch());
    EXPECT_EQ(Thrown([&] { helper.GetEntry(0); }), E_FAIL);
    EXPECT_EQ(alternatives->calls, (std::vector<std::string>{"GetSrcText", "GetTrgText", "GetSrcPOS", "GetTrgPOS"}));

    auto none = TestAlternatives::Create(std::vector<AlternateWordEntry>{}, true, true);
    const IAlternateWordsInfoHelper empty(none->Dispatch());
    EXPECT_TRUE(empty.GetAll().empty());
    EXPECT_EQ(none->calls, std::vector<std::string>{"count"}) << "no entry is read";
}

TEST(AlternateWordsTest, TheHolderHandsBackAHelperOverTheEnginesAlternatives)
{
    auto engine = TestEngine::Create();
    // Unlike the engine's default result, this object lacks Info3 and has two entries, so the
    // checks below show that the helper wraps the object the engine returned.
    engine->result = TestAlternatives::Create(TwoAlternatives(), false, true);
    const IAlternateWord3Helper holder(static_cast<IAlternateWord3*>(engine.Get()));
    const IAlternateWordsInfoHelper helper = holder.GenerateAlternateWords(u"the bank", 4, 8, Word(u"bank"));
    EXPECT_FALSE(helper.HasInfo3());
    EXPECT_EQ(helper.GetCount(), 2u);
    EXPECT_EQ(helper.GetEntry(1).trgText, u"土手");
}

// The expected result of inflecting alternative 0: its text with "た", its numbers raised by 100,
// enabled set and the weight 0. Only the source text varies.
AlternateWordEntry Chosen(const std::u16string& srcText)
{
    return AlternateWordEntry{srcText, u"銀行た", 101, 102, 103, 104, true, 0};
}

TEST(AlternateWordsTest, AChosenInflectionCarriesTheWordsSourceAndTheEnginesNumbers)
{
    for (const bool info3 : {true, false}) {
        SCOPED_TRACE(info3);
        auto alternatives = TestAlternatives::Create(TwoAlternatives(), info3, true);
        // Differs from the word's own "bank", so the result shows that the source text comes from
        // the word and not from the alternative.
        alternatives->entries[0].srcText = u"banks";
        const IAlternateWordsInfoHelper helper(alternatives->Dispatch());
        AlternateWordEntry word = Word(u"bank");
        // Set against the expected true and 0, so that a flag or weight copied from the word would
        // be noticed.
        word.enabled = false;
        word.learningWeight = 0.5f;
        EXPECT_EQ(helper.GenerateChosenInflection(word, 0), Chosen(u"bank"));
        EXPECT_EQ(alternatives->asked, (TestAlternatives::Word{u"bank", 3, u"銀行", 4, 2}));
        EXPECT_EQ(alternatives->calls, std::vector<std::string>{"SimpleGenerateChosenInflection"}) << "nothing learnt";

        alternatives->calls.clear();
        EXPECT_EQ(helper.GenerateChosenInflection(word, 0, true), Chosen(u"bank"));
        EXPECT_EQ(alternatives->calls, (std::vector<std::string>{"SimpleGenerateChosenInflection", "LearnChoice 0"}));
        // The inflection itself succeeds here, yet the failed learning step is thrown and the
        // caller gets no result. The setting stays on for the next check, where it does not
        // matter, as that call does not ask for learning and fails on its index.
        alternatives->failing = "LearnChoice";
        EXPECT_EQ(Thrown([&] { helper.GenerateChosenInflection(word, 0, true); }), E_FAIL);
        EXPECT_EQ(Thrown([&] { helper.GenerateChosenInflection(word, 2); }), E_INVALIDARG);
    }
    const IAlternateWordsInfoHelper none(TestAlternatives::Create(TwoAlternatives(), false, false)->Dispatch());
    EXPECT_EQ(Thrown([&] { none.GenerateChosenInflection(Word(u"bank"), 0); }), E_NOINTERFACE);
}

// "the bank" translated as "その岸": the word at 4 with the target "岸", and "the".
std::vector<DictSourceEntry> BankSentence()
{
    // The word comes first although "the" precedes it in the sentence, because the fake rewrites
    // the first entry. Both start with dictionary 7, so a changed number shows which entry was
    // touched.
    return {DictSourceEntry({4, 4}, {2, 1}, 7, 2, 3, 4), DictSourceEntry({0, 3}, {0, 2}, 7, 2, 5, 6)};
}

// The part of an entry these tests compare: its ranges and its dictionary. The other numbers are
// left out.
struct Alignment {
    std::vector<TextRange> sources, targets;
    std::uint32_t dictId;
    bool operator==(const Alignment&) const = default;
};

// The ranges are copied, so the result is a snapshot that later changes to the entries do not
// reach.
std::vector<Alignment> AlignmentOf(const std::vector<DictSourceEntry>& entries)
{
    std::vector<Alignment> alignment;
    for (const DictSourceEntry& entry : entries)
        alignment.push_back({entry.SourceRanges(), entry.TargetRanges(), entry.GetDictID()});
    return alignment;
}

TEST(AlternateWordsTest, TheSentenceIsRewrittenWithTheChosenWordAndItsAlignmentReadBack)
{
    for (const bool info3 : {true, false}) {
        SCOPED_TRACE(info3);
        auto alternatives = TestAlternatives::Create(TwoAlternatives(), info3, true);
        const IAlternateWordsInfoHelper helper(alternatives->Dispatch());
        std::vector<DictSourceEntry> entries = BankSentence();
        std::u16string translation = u"その岸";
        helper.FancyGenerateChosenInflection(u"the bank", 4, 8, entries, translation, 1, true);
        EXPECT_EQ(alternatives->fancyAsked, (TestAlternatives::FancyAsked{u"the bank", 4, 8, u"その岸"}));
        EXPECT_EQ(translation, u"その土手");
        // The word's target grows from {2, 1} to {2, 2} and its dictionary goes from 7 to 8, that
        // of alternative 1. The entry for "the" comes back unchanged.
        EXPECT_EQ(AlignmentOf(entries), (std::vector<Alignment>{{{{4, 4}}, {{2, 2}}, 8}, {{{0, 3}}, {{0, 2}}, 7}}));
        EXPECT_EQ(alternatives->calls, (std::vector<std::string>{"FancyGenerateChosenInflection", "LearnChoice 1"}));
    }
}

TEST(AlternateWordsTest, AFailedRewriteLeavesTheSentenceOrThrowsAfterTheTextChanged)
{
    auto alternatives = TestAlternatives::Create(TwoAlternatives(), true, true);
    const IAlternateWordsInfoHelper helper(alternatives->Dispatch());
    const std::vector<Alignment> before = AlignmentOf(BankSentence());
    std::vector<DictSourceEntry> entries = BankSentence();
    std::u16string translation = u"その岸";

    // When the engine call itself fails, neither the text nor the entries are touched and learning
    // is not reached.
    alternatives->failing = "FancyGenerateChosenInflection";
    EXPECT_EQ(Thrown([&] { helper.FancyGenerateChosenInflection(u"the bank", 4, 8, entries, translation, 1, true); }),
              E_FAIL);
    EXPECT_EQ(translation, u"その岸");
    EXPECT_EQ(AlignmentOf(entries), before);
    EXPECT_EQ(alternatives->calls, std::vector<std::string>{"FancyGenerateChosenInflection"}) << "nothing learnt";

    alternatives->failing.clear();
    alternatives->calls.clear();
    // The new text is taken over before the alignment is read, so this failure leaves the new text
    // beside the old entries. Learning comes after both and is not reached.
    alternatives->unreadableAlignment = true;
    EXPECT_EQ(Thrown([&] { helper.FancyGenerateChosenInflection(u"the bank", 4, 8, entries, translation, 1, true); }),
              E_INVALIDARG);
    EXPECT_EQ(translation, u"その土手") << "the sentence the engine wrote";
    EXPECT_EQ(AlignmentOf(entries), before);
    EXPECT_EQ(alternatives->calls, std::vector<std::string>{"FancyGenerateChosenInflection"});

    alternatives->unreadableAlignment = false;
    // A null text with a readable alignment is no error: the translation becomes empty.
    alternatives->nullTranslation = true;
    helper.FancyGenerateChosenInflection(u"the bank", 4, 8, entries, translation, 0, false);
    EXPECT_EQ(translation, u"");
}

TEST(AlternateWordsTest, WithoutAlternativesARewriteTellsAWrongWordFromAMissingInterface)
{
    const IAlternateWordsInfoHelper none(TestAlternatives::Create(TwoAlternatives(), false, false)->Dispatch());
    struct RewriteCase {
        const char* name;
        int start;
        std::vector<DictSourceEntry> entries;
        HRESULT error;
    };
    // The word is looked up before the interface is needed, so only a usable word gets as far as
    // E_NOINTERFACE. Start 5 lies inside "bank", which covers 4 to 7, and counts as a hit; start 3
    // is the blank after "the" and belongs to no entry.
    const RewriteCase cases[] = {
        {"a word with its target", 5, BankSentence(), E_NOINTERFACE},
        {"no word at the start", 3, BankSentence(), E_INVALIDARG},
        {"a negative start", -1, BankSentence(), E_INVALIDARG},
        {"a word without a target", 4,
         {DictSourceEntry(std::vector<TextRange>{{4, 4}}, std::vector<TextRange>{}, 7, 2, 3, 4)}, E_INVALIDARG},
    };
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DictSourceEntry> entries = c.entries;
        std::u16string translation = u"その岸";
        EXPECT_EQ(Thrown([&] { none.FancyGenerateChosenInflection(u"the bank", c.start, 8, entries, translation, 0,
                                                                  true); }),
                  c.error);
        EXPECT_EQ(translation, u"その岸");
        EXPECT_EQ(AlignmentOf(entries), AlignmentOf(c.entries));
    }
}

TEST(AlternateWordsTest, AWordMatchGoesWithItsFlags)
{
    auto alternatives = TestAlternatives::Create(TwoAlternatives(), false, true);
    const IAlternateWordsInfoHelper helper(alternatives->Dispatch());
    EXPECT_FALSE(helper.CheckWordMatches(Word(u"bank"), true, false));
    EXPECT_EQ(alternatives->asked, (TestAlternatives::Word{u"bank", 3, u"銀行", 4, 2}));
    // Any non-zero answer should count as a match, so -1 is tried rather than 1.
    alternatives->matches = -1;
    EXPECT_TRUE(helper.CheckWordMatches(Word(u"bank"), false, true));
    EXPECT_EQ(alternatives->calls, (std::vector<std::string>{"CheckWordMatches 1 0", "CheckWordMatches 0 1"}));
}

TEST(AlternateWordsTest, LearningGoesThroughInfo3Only)
{
    auto alternatives = TestAlternatives::Create(TwoAlternatives(), true, true);
    const IAlternateWordsInfoHelper helper(alternatives->Dispatch());
    // Only 1 means available; -1 and 2 do not, unlike the answer of CheckWordMatches.
    for (const auto& [answer, available] : {std::pair{1, true}, std::pair{0, false}, std::pair{-1, false},
                                            std::pair{2, false}}) {
        alternatives->learningAvailable = answer;
        EXPECT_EQ(helper.IsLearningAvailable(1), available) << answer;
    }
    EXPECT_EQ(helper.GetLearningWeight(0), 1.5f);
    // A negative weight is passed on as it is, neither clamped nor refused.
    helper.SetLearningWeight(1, -0.75f);
    EXPECT_EQ(helper.GetLearningWeight(1), -0.75f);
    helper.ResetLearningWeight(1);
    EXPECT_EQ(helper.GetLearningWeight(1), 0.0f);
    EXPECT_EQ(Thrown([&] { helper.SetLearningWeight(2, 0.5f); }), E_INVALIDARG);

    // With Info2 alone, reading all entries quietly gives weight 0, but asking for learning
    // directly throws. The empty call list shows that the object was not asked at all.
    auto older = TestAlternatives::Create(TwoAlternatives(), false, true);
    const IAlternateWordsInfoHelper info2(older->Dispatch());
    EXPECT_EQ(Thrown([&] { info2.IsLearningAvailable(0); }), E_NOINTERFACE);
    EXPECT_EQ(Thrown([&] { info2.GetLearningWeight(0); }), E_NOINTERFACE);
    EXPECT_EQ(Thrown([&] { info2.SetLearningWeight(0, 0.5f); }), E_NOINTERFACE);
    EXPECT_EQ(Thrown([&] { info2.ResetLearningWeight(0); }), E_NOINTERFACE);
    EXPECT_TRUE(older->calls.empty());
}

} // namespace
} // namespace client
