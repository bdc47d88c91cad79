#include "locator/test/LocatorTestSupport.h"

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

#include <gtest/gtest.h>

#include <functional>

namespace locator::test {
namespace {

using Texts = std::vector<std::u16string>;

const std::u16string kEnJa = u"K MAX V4 E to J Translation Engine 7.0";
const std::u16string kJaEn = u"K MAX V4 J to E Translation Engine 7.0";

class QueryTest : public LocatorTest {
protected:
    void SetUp() override
    {
        LocatorTest::SetUp();
        locator_ = MakeLocator();
    }
    void TearDown() override
    {
        locator_.Reset();
        LocatorTest::TearDown();
    }

    // A string-array query's texts; the failure's HRESULT in `hr`.
    Texts Ask(HRESULT (ITranslationEngineLocator3::*query)(LONG, VARIANT*), LONG allowWildCards, HRESULT* hr = nullptr)
    {
        com::Variant answer;
        const HRESULT result = (locator_.Get()->*query)(allowWildCards, answer.Get());
        if (hr != nullptr)
            *hr = result;
        else
            EXPECT_EQ(result, S_OK);
        return SUCCEEDED(result) ? Strings(*answer.Get()) : Texts{};
    }
    Texts Engines(LONG allowWildCards, HRESULT* hr = nullptr)
    {
        com::Variant answer;
        const HRESULT result = locator_->get_AllTranslationEngines(allowWildCards, answer.Get());
        if (hr != nullptr)
            *hr = result;
        else
            EXPECT_EQ(result, S_OK);
        return SUCCEEDED(result) ? FullNames(*answer.Get()) : Texts{};
    }
    Texts EnginesForPair(BSTR pair, LONG allowWildCards)
    {
        com::Variant answer;
        EXPECT_EQ(locator_->GetAllTranslationEnginesForLanguagePair(pair, allowWildCards, answer.Get()), S_OK);
        return FullNames(*answer.Get());
    }
    Texts EnginesForName(const std::u16string& name)
    {
        com::Variant answer;
        EXPECT_EQ(locator_->GetAllTranslationEnginesForVersionIndependentFullName(com::Bstr(name).Get(), answer.Get()),
                  S_OK);
        return FullNames(*answer.Get());
    }
    Texts NamesForPair(const std::u16string& pair)
    {
        com::Variant answer;
        EXPECT_EQ(
            locator_->GetAllVersionIndependentFullNamesForLanguagePair(com::Bstr(pair).Get(), 0, answer.Get()),
            S_OK);
        return Strings(*answer.Get());
    }
    // The full name of a single-description query's answer, or the failure as text.
    std::u16string Single(HRESULT (ITranslationEngineLocator3::*query)(BSTR, IDispatch**), BSTR argument,
                          HRESULT expected = S_OK)
    {
        com::ComPtr<IDispatch> found;
        EXPECT_EQ((locator_.Get()->*query)(argument, found.ReleaseAndGetAddressOf()), expected);
        return found ? FullNameOf(found.Get()) : std::u16string();
    }
    std::u16string Latest(const std::u16string& name, HRESULT expected = S_OK)
    {
        return Single(&ITranslationEngineLocator3::GetLatestForVersionIndependentFullName, com::Bstr(name).Get(),
                      expected);
    }
    std::u16string ByName(const std::u16string& name, HRESULT expected = S_OK)
    {
        return Single(&ITranslationEngineLocator3::GetTranslationEngineByName, com::Bstr(name).Get(), expected);
    }

    com::ComPtr<TranslationEngineLocator> locator_;
};

TEST_F(QueryTest, TwoEnginesGiveTheirPairsAndLanguagesInLanguageOrder)
{
    WriteEngine(kJaEn, u"Japanese", u"English");
    WriteEngine(kEnJa, u"English", u"Japanese");
    EXPECT_EQ(Ask(&ITranslationEngineLocator3::get_AllLanguagePairs, 0),
              (Texts{u"English to Japanese", u"Japanese to English"}));
    EXPECT_EQ(Ask(&ITranslationEngineLocator3::get_AllSourceLanguages, 0), (Texts{u"English", u"Japanese"}));
    EXPECT_EQ(Ask(&ITranslationEngineLocator3::get_AllTargetLanguages, 0), (Texts{u"English", u"Japanese"}));
    EXPECT_EQ(NamesForPair(u"English to Japanese"), (Texts{u"K MAX V4 E to J Translation Engine"}));
    EXPECT_EQ(Engines(0), (Texts{kEnJa, kJaEn}));
    EXPECT_EQ(EnginesForPair(com::Bstr(u"Japanese to English").Get(), 0), (Texts{kJaEn}));
}

TEST_F(QueryTest, JapaneseRanksBeforeEveryOtherLanguage)
{
    WriteEngine(kJaEn, u"Japanese", u"English");
    WriteEngine(kEnJa, u"English", u"Japanese");
    WriteEngine(u"K MAX V4 E to C Translation Engine 1.0", u"English", u"Chinese");
    WriteEngine(u"K MAX V4 A to E Translation Engine 1.0", u"Arabic", u"English");
    EXPECT_EQ(Ask(&ITranslationEngineLocator3::get_AllLanguagePairs, 0),
              (Texts{u"English to Japanese", u"English to Chinese", u"Japanese to English", u"Arabic to English"}));
    EXPECT_EQ(Ask(&ITranslationEngineLocator3::get_AllSourceLanguages, 0),
              (Texts{u"English", u"Japanese", u"Arabic"}));
    EXPECT_EQ(Ask(&ITranslationEngineLocator3::get_AllTargetLanguages, 0),
              (Texts{u"English", u"Japanese", u"Chinese"}));
}

TEST_F(QueryTest, TheLatestVersionIsTheLastInFullNameOrder)
{
    struct Case {
        std::u16string older;
        std::u16string newer;
    };
    for (const Case& versions : {Case{u"6.5", u"7.0"}, Case{u"10.0", u"9.0"}}) {
        DeleteEnginesKey();
        WriteEngine(u"Test Engine " + versions.newer, u"English", u"Japanese");
        WriteEngine(u"Test Engine " + versions.older, u"English", u"Japanese");
        WriteEngine(u"Test Engines " + versions.older, u"English", u"Japanese");
        locator_ = MakeLocator();
        EXPECT_EQ(Latest(u"Test Engine"), u"Test Engine " + versions.newer);
        EXPECT_EQ(EnginesForName(u"Test Engine"),
                  (Texts{u"Test Engine " + versions.older, u"Test Engine " + versions.newer}));
        EXPECT_EQ(Ask(&ITranslationEngineLocator3::get_AllVersionIndependentFullNames, 0),
                  (Texts{u"Test Engine", u"Test Engines"}));
    }
}

TEST_F(QueryTest, NamesAndPairsCompareExactly)
{
    WriteEngine(kEnJa, u"English", u"Japanese");
    EXPECT_EQ(ByName(kEnJa), kEnJa);
    EXPECT_EQ(ByName(u"k max v4 e to j translation engine 7.0", E_INVALIDARG), u"");
    EXPECT_EQ(ByName(u"K MAX V4 E to J Translation Engine", E_INVALIDARG), u"");
    EXPECT_EQ(Latest(u"K MAX V4 E to J Translation Engine 7.0", E_INVALIDARG), u"");
    EXPECT_EQ(EnginesForPair(com::Bstr(u"english to japanese").Get(), 0), Texts{});
    EXPECT_EQ(NamesForPair(u"English to Japanese "), Texts{});
}

TEST_F(QueryTest, AnEmptyKeyGivesEmptyArraysAndNoSingleSpecification)
{
    for (bool keyExists : {true, false}) {
        SCOPED_TRACE(keyExists ? "empty key" : "no key");
        if (!keyExists)
            DeleteEnginesKey();
        locator_ = MakeLocator();
        for (auto query : {&ITranslationEngineLocator3::get_AllLanguagePairs,
                           &ITranslationEngineLocator3::get_AllSourceLanguages,
                           &ITranslationEngineLocator3::get_AllTargetLanguages,
                           &ITranslationEngineLocator3::get_AllVersionIndependentFullNames})
            EXPECT_EQ(Ask(query, 1), Texts{});
        EXPECT_EQ(Engines(1), Texts{});
        EXPECT_EQ(EnginesForName(u"K MAX V4 E to J Translation Engine"), Texts{});
        EXPECT_EQ(Latest(u"K MAX V4 E to J Translation Engine", E_INVALIDARG), u"");
        EXPECT_EQ(ByName(kEnJa, E_INVALIDARG), u"");
    }
}

TEST_F(QueryTest, NullStringArgumentsCountAsEmpty)
{
    WriteEngine(kEnJa, u"English", u"Japanese");
    EXPECT_EQ(EnginesForPair(nullptr, 1), Texts{});
    EXPECT_EQ(Single(&ITranslationEngineLocator3::GetTranslationEngineByName, nullptr, E_INVALIDARG), u"");
    EXPECT_EQ(Single(&ITranslationEngineLocator3::GetLatestForVersionIndependentFullName, nullptr, E_INVALIDARG), u"");
    com::Variant answer;
    EXPECT_EQ(locator_->GetAllVersionIndependentFullNamesForLanguagePair(nullptr, 0, answer.Get()), S_OK);
    EXPECT_EQ(Strings(*answer.Get()), Texts{});
}

TEST_F(QueryTest, AnEntryWithoutLanguagesTranslatesEnglishToEnglish)
{
    WriteEntry(u"Test Engine 1.0", {Sz("TranslationEngine", kFakeEngineProgID)});
    EXPECT_EQ(Ask(&ITranslationEngineLocator3::get_AllLanguagePairs, 0), (Texts{u"English to English"}));
    EXPECT_EQ(Ask(&ITranslationEngineLocator3::get_AllSourceLanguages, 0), (Texts{u"English"}));
}

TEST_F(QueryTest, LateBoundCallsWorkWithoutARegisteredTypeLibrary)
{
    WriteEngine(kEnJa, u"English", u"Japanese");
    CallResult pairs;
    CallByName(locator_.Get(), u"AllLanguagePairs", DISPATCH_PROPERTYGET, {I4(0)}, pairs);
    ASSERT_EQ(pairs.hr, S_OK);
    EXPECT_EQ(Strings(pairs.value), (Texts{u"English to Japanese"}));
    com::Bstr name(kEnJa);
    CallResult found;
    CallByName(locator_.Get(), u"GetTranslationEngineByName", DISPATCH_METHOD, {Text(name)}, found);
    ASSERT_EQ(found.hr, S_OK);
    ASSERT_EQ(found.value.vt, VT_DISPATCH);
    CallResult fullName;
    CallByName(found.value.pdispVal, u"fullName", DISPATCH_PROPERTYGET, {}, fullName);
    EXPECT_EQ(TextOf(fullName.value), kEnJa);
}

TEST_F(QueryTest, SupportsErrorInfoOnlyForItsInterface)
{
    EXPECT_EQ(locator_->InterfaceSupportsErrorInfo(IID_ITranslationEngineLocator3), S_OK);
    EXPECT_EQ(locator_->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
}

class WildCardTest : public QueryTest {
protected:
    void SetUp() override
    {
        QueryTest::SetUp();
        WriteEngine(u"Engine A 1.0", u"English", u"Japanese");
        WriteEngine(u"Engine C 1.0", u"English", u"Japanese");
    }
};

TEST_F(WildCardTest, OffersJoinTheListInFullNameOrderWithoutDuplicates)
{
    WriteWildCard(u"Wild Engines 1.0", kWildCardEngineProgID);
    SetOffers({u"Engine B 1.0|English|Korean", u"Engine A 1.0|Klingon|Vulcan"});
    EXPECT_EQ(Engines(1), (Texts{u"Engine A 1.0", u"Engine B 1.0", u"Engine C 1.0"}));
    EXPECT_EQ(Engines(0), (Texts{u"Engine A 1.0", u"Engine C 1.0"}));
    EXPECT_EQ(Ask(&ITranslationEngineLocator3::get_AllLanguagePairs, 1),
              (Texts{u"English to Japanese", u"English to Korean"}));
    EXPECT_EQ(ByName(u"Engine B 1.0"), u"Engine B 1.0");
    EXPECT_EQ(Latest(u"Engine B"), u"Engine B 1.0");
    EXPECT_EQ(EnginesForName(u"Engine B"), (Texts{u"Engine B 1.0"}));
    EXPECT_EQ(EnginesForPair(com::Bstr(u"English to Korean").Get(), 1), (Texts{u"Engine B 1.0"}));
}

TEST_F(WildCardTest, AnEngineThatCannotStartFailsOnlyTheQueriesThatAllowWildCards)
{
    WriteWildCard(u"Wild Engines 1.0", kMissingServerProgID);
    HRESULT hr = S_OK;
    Engines(1, &hr);
    EXPECT_EQ(hr, CO_E_SERVER_EXEC_FAILURE);
    Ask(&ITranslationEngineLocator3::get_AllLanguagePairs, 1, &hr);
    EXPECT_EQ(hr, CO_E_SERVER_EXEC_FAILURE);
    EXPECT_EQ(Engines(0), (Texts{u"Engine A 1.0", u"Engine C 1.0"}));
    EXPECT_EQ(ByName(u"Engine C 1.0"), u"Engine C 1.0");
    EXPECT_EQ(ByName(u"Engine B 1.0", CO_E_SERVER_EXEC_FAILURE), u"");
    EXPECT_EQ(Latest(u"Engine A"), u"Engine A 1.0");
}

TEST_F(WildCardTest, AnUnregisteredWildCardFailsWithItsProgIDsFailure)
{
    WriteWildCard(u"Wild Engines 1.0", u"LocatorTest.NotRegistered");
    HRESULT hr = S_OK;
    Engines(1, &hr);
    EXPECT_EQ(hr, CO_E_CLASSSTRING);
}

TEST_F(WildCardTest, MalformedAnswersFailTheQuery)
{
    WriteWildCard(u"Wild Engines 1.0", kWildCardEngineProgID);
    SetOffers({u"Engine B 1.0|English|Korean"});
    const std::vector<std::pair<std::u16string, HRESULT>> answers = {
        {u"not-array", E_INVALIDARG},        {u"null-array", E_INVALIDARG},
        {u"two-dimensions", E_INVALIDARG},   {u"not-dispatch", E_INVALIDARG},
        {u"no-description", E_NOINTERFACE}, {u"fails", fake::kOffersFailure},
        {u"offers", S_OK},
    };
    for (const auto& [answer, expected] : answers) {
        SCOPED_TRACE(std::string(answer.begin(), answer.end()));
        SetBehaviour(fake::kWildCardAnswer, answer);
        HRESULT hr = S_OK;
        Engines(1, &hr);
        EXPECT_EQ(hr, expected);
        EXPECT_EQ(Engines(0), (Texts{u"Engine A 1.0", u"Engine C 1.0"}));
    }
}

TEST_F(WildCardTest, AnEngineWithoutTheWildCardInterfaceOffersNothing)
{
    WriteWildCard(u"Wild Engines 1.0", kFakeEngineProgID);
    EXPECT_EQ(Engines(1), (Texts{u"Engine A 1.0", u"Engine C 1.0"}));
}

} // namespace
} // namespace locator::test
