#include "client/engine/AlternateWords.h"

#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace client {
namespace {

// An alternatives object that serves IAlternateWordsInfo3 and IAlternateWordsInfo2, or only
// one of them, or neither; a read can be made to fail at one method.
class TestAlternatives final : public com::ComObject<TestAlternatives, IAlternateWordsInfo3, IAlternateWordsInfo2> {
public:
    TestAlternatives(std::vector<AlternateWordEntry> entries, bool info3, bool info2)
        : entries(std::move(entries)), info3_(info3), info2_(info2)
    {
    }

    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        if ((riid == IID_IAlternateWordsInfo3 && !info3_) || (riid == IID_IAlternateWordsInfo2 && !info2_)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return ComObject::QueryInterface(riid, object);
    }
    IDispatch* Dispatch() { return static_cast<IAlternateWordsInfo3*>(this); }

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
    HRESULT GetEnabled(INT idx, LONG* enabled) override
    {
        if (const HRESULT hr = Call(idx, "GetEnabled"); FAILED(hr))
            return hr;
        *enabled = entries[static_cast<std::size_t>(idx)].enabled ? -1 : 0;
        return S_OK;
    }
    HRESULT get_LearningWeight(INT idx, FLOAT* weight) override
    {
        if (const HRESULT hr = Call(idx, "LearningWeight"); FAILED(hr))
            return hr;
        *weight = entries[static_cast<std::size_t>(idx)].learningWeight;
        return S_OK;
    }
    HRESULT SimpleGenerateChosenInflection(BSTR, UINT, BSTR, UINT, UINT, INT, BSTR*, UINT*, UINT*, UINT*, UINT*) override
    {
        return E_NOTIMPL;
    }
    HRESULT FancyGenerateChosenInflection(BSTR, INT, INT, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
                                          INT, BSTR*, VARIANT*, VARIANT*, VARIANT*, VARIANT*) override
    {
        return E_NOTIMPL;
    }
    HRESULT CheckWordMatches(BSTR, UINT, BSTR, UINT, UINT, LONG, LONG, LONG*) override { return E_NOTIMPL; }
    HRESULT LearnChoice(INT) override { return E_NOTIMPL; }
    HRESULT EnableAlternate(INT, LONG) override { return E_NOTIMPL; }
    HRESULT get_LearningAvailable(INT, LONG*) override { return E_NOTIMPL; }
    HRESULT put_LearningWeight(INT, FLOAT) override { return E_NOTIMPL; }
    HRESULT ResetLearningWeight(INT) override { return E_NOTIMPL; }

    std::vector<AlternateWordEntry> entries;
    std::vector<std::string> calls;
    std::string failing; // the method that fails with E_FAIL

private:
    HRESULT Call(INT idx, const std::string& method)
    {
        calls.push_back(method);
        if (method == failing)
            return E_FAIL;
        return idx >= 0 && idx < static_cast<INT>(entries.size()) ? S_OK : E_INVALIDARG;
    }
    HRESULT Text(INT idx, const std::string& method, std::u16string AlternateWordEntry::*field, BSTR* text)
    {
        if (const HRESULT hr = Call(idx, method); FAILED(hr))
            return hr;
        *text = com::Bstr(entries[static_cast<std::size_t>(idx)].*field).Detach();
        return S_OK;
    }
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
    HRESULT GenerateAlternateWords(BSTR sentence, UINT start, UINT end, UINT srcPOS, BSTR trgWord, UINT trgPOS,
                                   UINT dictWordLen, IDispatch** alternatives) override
    {
        asked = {com::Bstr(sentence).String(), start, end, srcPOS, com::Bstr(trgWord).String(), trgPOS, dictWordLen};
        if (start == 0xFFFFFFFFu)
            return E_INVALIDARG;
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
    com::ComPtr<TestAlternatives> result = TestAlternatives::Create(std::vector<AlternateWordEntry>{}, true, true);
};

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

    holder.GenerateAlternateWordsForWord(sentence, Word(u"bank"));
    ASSERT_TRUE(engine->asked);
    EXPECT_EQ(engine->asked->sentence, sentence);
    EXPECT_EQ(engine->asked->start, 4u);
    EXPECT_EQ(engine->asked->end, 8u);
    EXPECT_EQ(engine->asked->srcPOS, 3u);
    EXPECT_EQ(engine->asked->trgWord, u"銀行");
    EXPECT_EQ(engine->asked->trgPOS, 4u);
    EXPECT_EQ(engine->asked->dictWordLen, 2u);

    EXPECT_EQ(Thrown([&] { holder.GenerateAlternateWordsForWord(sentence, Word(u"Bank")); }), E_INVALIDARG);
    EXPECT_EQ(engine->asked->start, 0xFFFFFFFFu);
    EXPECT_EQ(engine->asked->end, 3u);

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
    AlternateWordEntry copy(entry);
    EXPECT_EQ(copy, entry);
    EXPECT_EQ(copy.learningWeight, 2.5f);
    EXPECT_TRUE(copy.enabled);
    copy.srcText += u"s";
    EXPECT_EQ(entry.srcText, u"bank") << "the strings are copied as values";
}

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
        EXPECT_EQ(Thrown([&] { helper.GetEntry(2); }), E_INVALIDARG);
    }
}

TEST(AlternateWordsTest, TheFirstFailingReadIsThrownAndTheRestAreNotMade)
{
    auto alternatives = TestAlternatives::Create(TwoAlternatives(), true, true);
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
    engine->result = TestAlternatives::Create(TwoAlternatives(), false, true);
    const IAlternateWord3Helper holder(static_cast<IAlternateWord3*>(engine.Get()));
    const IAlternateWordsInfoHelper helper = holder.GenerateAlternateWords(u"the bank", 4, 8, Word(u"bank"));
    EXPECT_FALSE(helper.HasInfo3());
    EXPECT_EQ(helper.GetCount(), 2u);
    EXPECT_EQ(helper.GetEntry(1).trgText, u"土手");
}

} // namespace
} // namespace client
