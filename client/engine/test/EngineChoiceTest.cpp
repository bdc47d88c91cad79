/*
 * Checks how an engine is chosen for a language pair, from stored entries or from the locator, and
 * how the locator's array answers become lists. Most tests run a TestLocatorServer over the
 * fixture's TestLocatorState, call the client code, then compare the result or what the state
 * recorded. The server works on that state itself, so a test may change it after the server starts
 * and read its counters afterwards. The entry parser and the refusal of wrong array elements are
 * tested without a server.
 */
#include "client/engine/EngineConfigList.h"
#include "common/services/EngineClientErrors.h"
#include "client/engine/EngineLocatorClient.h"
#include "common/services/SafeArrayLists.h"

#include "TestLocator.h"
#include "common/prefs/SharedPrefFiles.h"
#include "platform/com/Activation.h"
#include "platform/com/SafeArray.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace client {
namespace {

using testing::TestEngine;
using testing::TestLocatorServer;
using testing::TestLocatorState;

class EngineChoiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))); }
    void TearDown() override { CoUninitialize(); }

    // Only the given indexes are written, as "EngineConfig_0" and so on, so a gap in the map is a
    // gap in the stored list.
    void WriteEntries(const std::map<int, std::string>& entries)
    {
        XQPrefsFile_TranslationEnginePrefs prefs;
        for (const auto& [index, text] : entries)
            prefs.WriteString(("EngineConfig_" + std::to_string(index)).c_str(), text);
    }

    // The chosen engine as "name version", or "" for the empty reference.
    static std::string Chosen(const std::string& pair)
    {
        // GetFullName is asked only of a filled reference, so an expected "" in the table stands
        // for no engine at all.
        const TranslationEngineSpecificationRef chosen = GetEngineSpecificationForLanguagePair(pair);
        return chosen.IsEmpty() ? std::string() : chosen.GetFullName(kNarrow);
    }

    static TestLocatorState FourEngines()
    {
        // The order matters: with no entry the choice takes the first engine name listed for the
        // pair, then its newest version. That gives "Alpha 2" here, although Beta has the higher
        // version number 5.
        TestLocatorState state;
        state.engines = {{u"Alpha", u"1", u"English to Japanese"},
                         {u"Alpha", u"2", u"English to Japanese"},
                         {u"Beta", u"5", u"English to Japanese"},
                         {u"Gamma", u"1", u"Japanese to English"}};
        return state;
    }

    TestRegistry registry;
    TestLocatorState state = FourEngines();
};

// An entry that parses and names the pair is final: if the locator lacks its engine or version,
// the result is empty and nothing else is tried. An entry that doesn't parse or names another pair
// is passed over, which leaves the choice to the locator.
TEST_F(EngineChoiceTest, ConfiguredEntriesAndTheLocatorChooseTheEngine)
{
    struct Case {
        const char* what;
        std::map<int, std::string> entries;
        std::string pair;
        std::string chosen;
    };
    // In "Odd::Pair->Beta::5" the pair ends at "->" and the version is looked for after it, which
    // gives "Odd::Pair", "Beta" and "5". Beta 5 is chosen although the state lists it for "English
    // to Japanese", so a configured engine isn't checked against the pair.
    const Case cases[] = {
        {"no entries: the newest of the locator's first engine", {}, "English to Japanese", "Alpha 2"},
        {"a configured major version", {{0, "English to Japanese->Alpha::1"}}, "English to Japanese", "Alpha 1"},
        {"the newest-version marker", {{0, "English to Japanese->Beta::**LATEST**"}}, "English to Japanese", "Beta 5"},
        {"the gap after index 0 ends the list",
         {{0, "English to Japanese->Beta::5"}, {2, "Japanese to English->Alpha::1"}},
         "Japanese to English",
         "Gamma 1"},
        {"two entries for a pair: the lower index",
         {{0, "English to Japanese->Beta::5"}, {1, "English to Japanese->Alpha::1"}},
         "English to Japanese",
         "Beta 5"},
        {"an empty value is still read", {{0, ""}, {1, "English to Japanese->Beta::5"}}, "English to Japanese", "Beta 5"},
        {"no \"::\": the locator chooses", {{0, "English to Japanese->Beta"}}, "English to Japanese", "Alpha 2"},
        {"the marker in another case is a version", {{0, "English to Japanese->Alpha::**latest**"}}, "English to Japanese", ""},
        {"an engine the locator does not know", {{0, "English to Japanese->Delta::**LATEST**"}}, "English to Japanese", ""},
        {"a version the locator does not know", {{0, "English to Japanese->Alpha::7"}}, "English to Japanese", ""},
        {"the pair in lower case does not match", {{0, "english to japanese->Beta::5"}}, "English to Japanese", "Alpha 2"},
        {"\"::\" before \"->\": the one after it counts", {{0, "Odd::Pair->Beta::5"}}, "Odd::Pair", "Beta 5"},
        {"\"::\" only before \"->\": no entry", {{0, "Odd::Pair->Beta"}}, "Odd::Pair", ""},
        {"no engine for the pair", {}, "French to German", ""},
    };
    for (const Case& c : cases) {
        // Each case needs a registry without the entries of the cases before it. Otherwise index 1
        // of the empty value case, "English to Japanese->Beta::5", would still be there when the
        // case without "::" expects "Alpha 2".
        TestRegistry caseRegistry;
        TestLocatorServer server(state);
        WriteEntries(c.entries);
        EXPECT_EQ(Chosen(c.pair), c.chosen) << c.what;
    }
}

// No entries are written, so both choices go to the locator. Two objects made and two flags of 1
// show that neither the locator nor its answer is kept between choices.
TEST_F(EngineChoiceTest, TheLocatorIsAskedWithWildCardsAndMadeAnewForEveryChoice)
{
    TestLocatorServer server(state);
    Chosen("English to Japanese");
    Chosen("English to Japanese");
    EXPECT_EQ(state.created, 2);
    EXPECT_EQ(state.wildCardFlags, (std::vector<LONG>{1, 1}));
}

TEST_F(EngineChoiceTest, WithoutTheLocatorItsCreationErrorIsThrown)
{
    // No TestLocatorServer lives in this test, so the locator can't be made. The second check
    // shows that a configured entry doesn't avoid this, because its specification comes from the
    // locator too.
    EXPECT_THROW(Chosen("English to Japanese"), TranslationEngineLocatorCreationError);
    WriteEntries({{0, "English to Japanese->Alpha::1"}});
    EXPECT_THROW(Chosen("English to Japanese"), TranslationEngineLocatorCreationError);
}

TEST(EngineConfigEntryTest, ParseTable)
{
    struct Case {
        std::string entry;
        std::optional<EngineConfigEntry> parsed;
    };
    // The first "->" ends the pair and the first "::" after it ends the engine name; the rest is
    // the version. So "a-->b::" has the pair "a-" and an empty version, and "a->b::c::d" has the
    // version "c::d". Empty parts are accepted, but both separators must be there in that order.
    const Case cases[] = {
        {"English to Japanese->Alpha::1", EngineConfigEntry{"English to Japanese", "Alpha", "1", false}},
        {"English to Japanese->Alpha::**LATEST**", EngineConfigEntry{"English to Japanese", "Alpha", "**LATEST**", true}},
        {"->::", EngineConfigEntry{"", "", "", false}},
        {"a->b::c::d", EngineConfigEntry{"a", "b", "c::d", false}},
        {"a::b->c::d", EngineConfigEntry{"a::b", "c", "d", false}},
        {"a-->b::", EngineConfigEntry{"a-", "b", "", false}},
        {"a::b->c", std::nullopt},
        {"a->b", std::nullopt},
        {"a::b", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EngineConfigEntry parsed;
        ASSERT_EQ(ParseEngineConfigEntry(c.entry, parsed), c.parsed.has_value()) << c.entry;
        // The fields are compared only for an entry that parses; what a refused one leaves in the
        // output is not laid down here.
        if (!c.parsed)
            continue;
        EXPECT_EQ(parsed.pair, c.parsed->pair) << c.entry;
        EXPECT_EQ(parsed.engineName, c.parsed->engineName) << c.entry;
        EXPECT_EQ(parsed.version, c.parsed->version) << c.entry;
        EXPECT_EQ(parsed.latest, c.parsed->latest) << c.entry;
    }
}

// Answers built for the list readers. The array takes copies of the elements, which are
// cleared here.
VARIANT StringArray(VARTYPE type, std::vector<VARIANT> elements)
{
    SAFEARRAY* array = SafeArrayCreateVector(type, 0, static_cast<ULONG>(elements.size()));
    for (LONG i = 0; i < static_cast<LONG>(elements.size()); ++i) {
        const VARIANT& element = elements[static_cast<std::size_t>(i)];
        // SafeArrayPutElement takes a BSTR as the pointer itself, but other types as a pointer to
        // the value.
        if (type == VT_BSTR)
            SafeArrayPutElement(array, &i, element.bstrVal);
        else if (type == VT_I4)
            SafeArrayPutElement(array, &i, const_cast<LONG*>(&element.lVal));
        else
            SafeArrayPutElement(array, &i, const_cast<VARIANT*>(&element));
    }
    // The vector holds plain copies of the caller's VARIANTs, which share their strings, so this
    // frees the originals and the caller must not clear them again.
    for (VARIANT& element : elements)
        VariantClear(&element);
    VARIANT answer;
    VariantInit(&answer);
    answer.vt = VT_ARRAY | type;
    answer.parray = array;
    return answer;
}

VARIANT Text(const char16_t* text, UINT length)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    // The explicit length keeps a zero inside the text: u"b\0c" with 3 stays three characters
    // long. A null text gives a VT_BSTR with a null pointer, which COM treats as an empty string.
    value.bstrVal = text == nullptr ? nullptr : SysAllocStringLen(text, length);
    return value;
}

VARIANT Number(LONG number)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = number;
    return value;
}

TEST_F(EngineChoiceTest, ListAnswersTable)
{
    struct Case {
        const char* what;
        // A function rather than a ready VARIANT, so that the array is built only when the locator
        // is asked and can be handed over with the answer.
        std::function<VARIANT()> answer;
        std::vector<std::u16string> strings;
        HRESULT thrown = S_OK;
    };
    // The elements are of an accepted type, so only the number of dimensions can be the reason for
    // the refusal.
    const auto twoDimensions = [] {
        const SAFEARRAYBOUND bounds[2] = {{2, 0}, {2, 0}};
        VARIANT answer;
        VariantInit(&answer);
        answer.vt = VT_ARRAY | VT_BSTR;
        answer.parray = SafeArrayCreate(VT_BSTR, 2, bounds);
        return answer;
    };
    // A VARIANT array may mix types, and an element that isn't a string becomes an empty one: "x",
    // 5 and a null string give "x", "", "". An array whose own type is numeric is refused as a
    // whole with DISP_E_BADVARTYPE. Answers that are not a one-dimensional array give
    // E_INVALIDARG.
    const Case cases[] = {
        {"BSTR strings, a null one, one with a zero",
         [] { return StringArray(VT_BSTR, {Text(u"a", 1), Text(nullptr, 0), Text(u"b\0c", 3)}); },
         {u"a", u"", std::u16string(u"b\0c", 3)}},
        {"VARIANT strings and a number",
         [] { return StringArray(VT_VARIANT, {Text(u"x", 1), Number(5), Text(nullptr, 0)}); },
         {u"x", u"", u""}},
        {"one VARIANT string", [] { return StringArray(VT_VARIANT, {Text(u"English to Japanese", 19)}); },
         {u"English to Japanese"}},
        {"an empty array", [] { return StringArray(VT_BSTR, {}); }, {}},
        {"numbers", [] { return StringArray(VT_I4, {Number(1)}); }, {}, DISP_E_BADVARTYPE},
        {"a null array",
         [] {
             VARIANT answer;
             VariantInit(&answer);
             answer.vt = VT_ARRAY | VT_BSTR;
             answer.parray = nullptr;
             return answer;
         },
         {},
         E_INVALIDARG},
        {"no array", [] { return Text(u"a", 1); }, {}, E_INVALIDARG},
        {"two dimensions", twoDimensions, {}, E_INVALIDARG},
    };
    TestLocatorServer server(state);
    const EngineLocatorClient locator;
    for (const Case& c : cases) {
        state.pairsAnswer = [&c](VARIANT* answer) {
            *answer = c.answer();
        };
        try {
            EXPECT_EQ(locator.GetAllLanguagePairs(false), c.strings) << c.what;
            // Reached only when nothing was thrown, so a case that expects an error fails here
            // instead of passing unnoticed.
            EXPECT_EQ(c.thrown, S_OK) << c.what;
        } catch (HRESULT hr) {
            EXPECT_EQ(hr, c.thrown) << c.what;
        }
    }
}

TEST_F(EngineChoiceTest, SpecificationListsAndNarrowForms)
{
    state.engines.push_back({u"Delta", u"1", u"Japanese to \u30B9\u30DA\u30A4\u30F3\u8A9E"});
    TestLocatorServer server(state);
    const EngineLocatorClient locator;
    const std::vector<TranslationEngineSpecificationRef> all = locator.GetAllTranslationEngines(true);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[2].GetFullName(kNarrow), "Beta 5");
    // The narrow form is Shift-JIS, where the second byte of a character can be an ASCII letter.
    // The literal is split before "C" because C is a hex digit and would be read as part of the
    // escape \x83.
    EXPECT_EQ(locator.GetAllLanguagePairs(false, kNarrow).back(), "Japanese to \x83X\x83y\x83" "C\x83\x93\x8C\xEA");
    // Alpha has two versions in the state but is listed once.
    EXPECT_EQ(locator.GetAllVersionIndependentFullNamesForLanguagePair(std::string("English to Japanese"), false),
              (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(locator.GetAllTranslationEnginesForVersionIndependentFullName(std::string("Alpha")).size(), 2u);
    EXPECT_TRUE(locator.GetLatestForVersionIndependentFullName(std::string("Nothing")).IsEmpty());
    // Just the first three calls carry a wild card flag, true, false and false in that order; the
    // two lookups by engine name add nothing.
    EXPECT_EQ(state.wildCardFlags, (std::vector<LONG>{1, 0, 0}));
}

TEST(SafeArrayListsTest, SpecificationListsRefuseOtherElements)
{
    VARIANT strings = StringArray(VT_BSTR, {Text(u"a", 1)});
    // The inner catch checks the code and throws it on, as EXPECT_THROW can compare only the type.
    EXPECT_THROW(
        try { SafeArrayToSpecificationVector(strings); } catch (HRESULT hr) {
            EXPECT_EQ(hr, DISP_E_BADVARTYPE);
            throw;
        },
        HRESULT);
    VariantClear(&strings);
}

} // namespace
} // namespace client
