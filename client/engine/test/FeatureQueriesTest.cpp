#include "client/engine/FeaturesSupportedHelper.h"
#include "client/engine/SentenceEndFinderHelper.h"

#include "platform/com/ComObject.h"
#include "platform/com/SafeArray.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <set>

namespace client {
namespace {

// An engine that answers feature questions from a script and counts them. It answers the
// queries for the alternative-translation and part-of-speech interfaces with itself when
// asked to: the helper only looks whether a pointer comes back.
class FeatureEngine final : public com::ComObject<FeatureEngine, IFeaturesSupported, ISentenceEndFinder3> {
public:
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        if ((riid == IID_IAlternateTranslation2 && offersAlternates) || (riid == IID_IPOSSettingRegistry && offersPOS)) {
            AddRef();
            *object = static_cast<IFeaturesSupported*>(this);
            return S_OK;
        }
        if ((riid == IID_IFeaturesSupported && !offersFeatures) || (riid == IID_ISentenceEndFinder3 && !offersEnds)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return ComObject::QueryInterface(riid, object);
    }

    HRESULT FeatureSupported(BSTR name, LONG* supported) override
    {
        asked.push_back(name == nullptr ? u"" : name);
        if (!failures.empty()) {
            const HRESULT hr = failures.front();
            failures.pop_front();
            if (FAILED(hr))
                return hr;
        }
        *supported = supportedNames.contains(asked.back()) ? 7 : 0;
        return S_OK;
    }

    HRESULT FindNextEnd(IDispatch*, UINT, IDispatch*, UINT*) override { return E_NOTIMPL; }
    HRESULT FindNextEndsTimed(IDispatch*, UINT startFrom, IDispatch*, UINT millisec, VARIANT* ends) override
    {
        lastStart = startFrom;
        lastLimit = millisec;
        return endsAnswer(ends);
    }

    bool offersAlternates = false;
    bool offersPOS = false;
    bool offersFeatures = true;
    bool offersEnds = true;
    std::set<std::u16string> supportedNames;
    std::deque<HRESULT> failures; // answers of the next calls, S_OK for an ordinary one
    std::vector<std::u16string> asked;
    std::function<HRESULT(VARIANT*)> endsAnswer;
    UINT lastStart = 0;
    UINT lastLimit = 0;
};

TEST(FeatureQueriesTest, InterfaceQueriesAnswerTwoNamesAndTheEngineTheRest)
{
    auto engine = FeatureEngine::Create();
    engine->offersAlternates = true;
    engine->offersFeatures = false;
    IFeaturesSupportedHelper helper(static_cast<IFeaturesSupported*>(engine.Get()));
    EXPECT_TRUE(helper.IsFeatureSupported(u"SupportAlternateSentence"));
    EXPECT_FALSE(helper.IsFeatureSupported("SupportPOSSetting"));
    EXPECT_THROW(helper.IsFeatureSupported(u"supportalternatesentence"), HRESULT);
    EXPECT_TRUE(engine->asked.empty());

    IFeaturesSupportedHelper none;
    EXPECT_FALSE(none.IsFeatureSupported(u"SupportAlternateSentence"));
    try {
        none.IsFeatureSupported(u"UDs");
        FAIL() << "no exception";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_NOINTERFACE);
    }
}

TEST(FeatureQueriesTest, OtherNamesGoToTheEngineExactly)
{
    auto engine = FeatureEngine::Create();
    engine->supportedNames = {u"UDs", u""};
    IFeaturesSupportedHelper helper(static_cast<IFeaturesSupported*>(engine.Get()));
    EXPECT_TRUE(helper.IsFeatureSupported("UDs"));
    EXPECT_FALSE(helper.IsFeatureSupported(u"supportalternatesentence"));
    EXPECT_TRUE(helper.IsFeatureSupported(static_cast<const char*>(nullptr)));
    EXPECT_EQ(engine->asked, (std::vector<std::u16string>{u"UDs", u"supportalternatesentence", u""}));
}

TEST(FeatureQueriesTest, TheCacheAsksOncePerNameAndStoresNoFailure)
{
    auto engine = FeatureEngine::Create();
    engine->supportedNames = {u"LookupEntryCommand"};
    engine->failures = {E_FAIL};
    IFeaturesSupportedHelperCache cache(static_cast<IFeaturesSupported*>(engine.Get()));
    try {
        cache.IsFeatureSupported(u"LookupEntryCommand");
        FAIL() << "no exception";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_FAIL);
    }
    EXPECT_TRUE(cache.IsFeatureSupported(u"LookupEntryCommand"));
    EXPECT_TRUE(cache.IsFeatureSupported("LookupEntryCommand"));
    EXPECT_FALSE(cache.IsFeatureSupported(u"UDs"));
    EXPECT_FALSE(cache.IsFeatureSupported(u"UDs"));
    EXPECT_EQ(engine->asked.size(), 3u) << "the failed question, then one per name";

    IFeaturesSupportedHelperCache second(cache);
    EXPECT_TRUE(second.IsFeatureSupported(u"LookupEntryCommand"));
    EXPECT_EQ(engine->asked.size(), 4u) << "a cache made from another asks anew";
}

VARIANT Numbers(VARTYPE type, std::vector<LONG> values)
{
    VARIANT answer;
    VariantInit(&answer);
    answer.vt = VT_ARRAY | type;
    answer.parray = SafeArrayCreateVector(type, 0, static_cast<ULONG>(values.size()));
    for (LONG i = 0; i < static_cast<LONG>(values.size()); ++i)
        SafeArrayPutElement(answer.parray, &i, &values[static_cast<std::size_t>(i)]);
    return answer;
}

TEST(SentenceEndFinderTest, AnswersTable)
{
    struct Case {
        const char* what;
        std::function<HRESULT(VARIANT*)> answer;
        std::vector<std::uint32_t> ends;
        HRESULT thrown = S_OK;
    };
    const Case cases[] = {
        {"three offsets", [](VARIANT* ends) { *ends = Numbers(VT_UI4, {12, 30, 31}); return S_OK; }, {12, 30, 31}},
        {"signed numbers", [](VARIANT* ends) { *ends = Numbers(VT_I4, {5}); return S_OK; }, {5}},
        {"none", [](VARIANT* ends) { *ends = Numbers(VT_UI4, {}); return S_OK; }, {}},
        {"two-byte numbers", [](VARIANT* ends) { *ends = Numbers(VT_I2, {1, 2}); return S_OK; }, {}, DISP_E_BADVARTYPE},
        {"no array",
         [](VARIANT* ends) {
             ends->vt = VT_I4;
             ends->lVal = 3;
             return S_OK;
         },
         {},
         E_INVALIDARG},
        {"a failure", [](VARIANT*) { return E_ABORT; }, {}, E_ABORT},
    };
    auto engine = FeatureEngine::Create();
    const ISentenceEndFinder3Helper finder(static_cast<IFeaturesSupported*>(engine.Get()));
    for (const Case& c : cases) {
        engine->endsAnswer = c.answer;
        try {
            EXPECT_EQ(finder.FindNextEndsTimed(nullptr, 9, nullptr, 1000), c.ends) << c.what;
            EXPECT_EQ(c.thrown, S_OK) << c.what;
        } catch (HRESULT hr) {
            EXPECT_EQ(hr, c.thrown) << c.what;
        }
    }
    EXPECT_EQ(engine->lastStart, 9u);
    EXPECT_EQ(engine->lastLimit, 1000u);

    engine->offersEnds = false;
    const ISentenceEndFinder3Helper without(static_cast<IFeaturesSupported*>(engine.Get()));
    EXPECT_THROW(without.FindNextEndsTimed(nullptr, 0, nullptr, 1000), HRESULT);
}

} // namespace
} // namespace client
