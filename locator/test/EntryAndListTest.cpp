/*
 * Checks what ReadInstalledEngines makes of the registry: which entries become engines, which
 * become wildcard ProgIDs, what each field holds and in which order the engines come. The tests
 * write entries through the fixture's helpers, read the list once and compare it with what was
 * written. The last test needs no registry and checks FullNameLess, the order that the list is
 * expected to follow, on its own.
 */
#include "locator/InstalledEngines.h"
#include "locator/test/LocatorTestSupport.h"

#include <gtest/gtest.h>

namespace locator::test {
namespace {

// Keeps the order of the list, so that a comparison with the result checks the order as well as
// the names.
std::vector<std::string> NamesOf(const InstalledEngines& installed)
{
    std::vector<std::string> names;
    for (const auto& engine : installed.engines)
        names.push_back(engine->Entry().fullName);
    return names;
}

using ListTest = LocatorTest;

TEST_F(ListTest, TwoEnginesAreListedInFullNameOrder)
{
    // The entries are written in the reverse of the expected order, so the order of writing alone
    // cannot satisfy the test.
    WriteEngine(u"K MAX V4 J to E Translation Engine 7.0", u"Japanese", u"English");
    WriteEngine(u"K MAX V4 E to J Translation Engine 7.0", u"English", u"Japanese");
    const InstalledEngines installed = ReadInstalledEngines();
    EXPECT_EQ(NamesOf(installed), (std::vector<std::string>{"K MAX V4 E to J Translation Engine 7.0",
                                                            "K MAX V4 J to E Translation Engine 7.0"}));
    EXPECT_TRUE(installed.wildCardProgIDs.empty());
}

// One row of the table below: the values of a single entry and whether it is expected among the
// engines or among the wildcard ProgIDs. No row sets both flags; a row with neither is an entry
// that must be left out.
struct RegistryState {
    const char* what;
    std::vector<EntryValue> values;
    bool listed;
    bool wildCard;
};

TEST_F(ListTest, EachRegistryStateGivesItsList)
{
    const std::string longText(10000, 'x');
    // An entry needs a non-empty REG_SZ TranslationEngine to count at all. It is a wildcard only
    // if WildCard is a nonzero number of the proper size; a string "1" or a REG_DWORD of 8 bytes
    // leaves it an ordinary engine. The 8-byte value is built with an explicit length because its
    // zero bytes would otherwise end the string after the first byte.
    const std::vector<RegistryState> states = {
        {"no TranslationEngine", {Sz("SourceLanguage", u"English")}, false, false},
        {"an empty TranslationEngine", {Sz("TranslationEngine", u"")}, false, false},
        {"TranslationEngine as REG_EXPAND_SZ", {{"TranslationEngine", REG_EXPAND_SZ, u"A.B", {}}}, false, false},
        {"TranslationEngine as a number", {Dword("TranslationEngine", 7)}, false, false},
        {"only TranslationEngine", {Sz("TranslationEngine", u"A.B")}, true, false},
        {"WildCard 1", {Sz("TranslationEngine", u"A.B"), Dword("WildCard", 1)}, false, true},
        {"WildCard 0", {Sz("TranslationEngine", u"A.B"), Dword("WildCard", 0)}, true, false},
        {"WildCard as a string", {Sz("TranslationEngine", u"A.B"), Sz("WildCard", u"1")}, true, false},
        {"WildCard of 8 bytes",
         {Sz("TranslationEngine", u"A.B"), Raw("WildCard", REG_DWORD, std::string("\1\0\0\0\0\0\0\0", 8))},
         true,
         false},
        {"a 10,000-character ProgID", {Sz("TranslationEngine", std::u16string(longText.begin(), longText.end()))},
         true,
         false},
    };
    for (const RegistryState& state : states) {
        SCOPED_TRACE(state.what);
        // Every row writes to the same entry name, so the key is deleted first; otherwise a
        // WildCard value from one row would still be there in the next.
        DeleteEnginesKey();
        WriteEntry(u"K MAX V4 Test Engine 1.0", state.values);
        const InstalledEngines installed = ReadInstalledEngines();
        EXPECT_EQ(installed.engines.size(), state.listed ? 1u : 0u);
        EXPECT_EQ(installed.wildCardProgIDs.size(), state.wildCard ? 1u : 0u);
    }
}

TEST_F(ListTest, AnEntryWithOnlyItsEngineHasEmptyTextsElsewhere)
{
    WriteEntry(u"K MAX V4 Test Engine 1.0", {Sz("TranslationEngine", u"Test.Engine.1")});
    const InstalledEngines installed = ReadInstalledEngines();
    // The assertion stops the test before engines[0] is read from an empty list. `entry` refers
    // into an object that `installed` keeps alive.
    ASSERT_EQ(installed.engines.size(), 1u);
    const TranslationEngineEntry& entry = installed.engines[0]->Entry();
    EXPECT_EQ(entry.engineProgID, "Test.Engine.1");
    for (const std::string* text : {&entry.sourceLanguage, &entry.targetLanguage, &entry.preferencesEditorProgID,
                                    &entry.dictionaryBrowserProgID, &entry.userDictionaryEditorProgID,
                                    &entry.tmaEditorProgID, &entry.fuzzyMatchEditorProgID})
        EXPECT_EQ(*text, "");
}

TEST_F(ListTest, EveryValueIsReadIntoItsField)
{
    // The registry's value names differ from the field names in places: TranslationLanguage fills
    // targetLanguage, and UDEditor fills userDictionaryEditorProgID. Each value has a different
    // text, so a mix-up of two fields would show. USEFEditor is written too, but no expectation
    // below concerns it.
    WriteEntry(u"K MAX V4 E to J Translation Engine 7.0",
               {Sz("SourceLanguage", u"English"), Sz("TranslationLanguage", u"Japanese"),
                Sz("TranslationEngine", u"EngineEnJa.TranslationEngine.1"),
                Sz("PreferencesEditor", u"Z5EJOptionsEditor.OptionsEditor.1"),
                Sz("DictionaryBrowser", u"LexiconBrowser.Application"), Sz("UDEditor", u"LexiconBrowser.Editor"),
                Sz("TMAEditor", u"Z5EJTMAEditor.Application"), Sz("FuzzyEditor", u"Z5EJFuzzyEditor.Application"),
                Sz("USEFEditor", u"Z5EJUSEFEditor.Application")});
    const InstalledEngines installed = ReadInstalledEngines();
    ASSERT_EQ(installed.engines.size(), 1u);
    const TranslationEngineEntry& entry = installed.engines[0]->Entry();
    EXPECT_FALSE(entry.wildCard);
    EXPECT_EQ(entry.fullName, "K MAX V4 E to J Translation Engine 7.0");
    EXPECT_EQ(entry.sourceLanguage, "English");
    EXPECT_EQ(entry.targetLanguage, "Japanese");
    EXPECT_EQ(entry.engineProgID, "EngineEnJa.TranslationEngine.1");
    EXPECT_EQ(entry.preferencesEditorProgID, "Z5EJOptionsEditor.OptionsEditor.1");
    EXPECT_EQ(entry.dictionaryBrowserProgID, "LexiconBrowser.Application");
    EXPECT_EQ(entry.userDictionaryEditorProgID, "LexiconBrowser.Editor");
    EXPECT_EQ(entry.tmaEditorProgID, "Z5EJTMAEditor.Application");
    EXPECT_EQ(entry.fuzzyMatchEditorProgID, "Z5EJFuzzyEditor.Application");
}

TEST_F(ListTest, HundredsOfEntriesAreAllListedInOrder)
{
    for (int i = 0; i < 300; ++i) {
        // 7919 and 300 have no common factor, so the remainders run through 0 to 299 once each in
        // scattered order: 1000, 1119, 1238, 1057 and so on. All numbers have four digits, so text
        // order and numeric order agree.
        const std::string name = "Engine " + std::to_string(1000 + (i * 7919) % 300);
        WriteEngine(std::u16string(name.begin(), name.end()), u"English", u"Japanese");
    }
    const std::vector<std::string> names = NamesOf(ReadInstalledEngines());
    // The count comes first because a list that had lost entries could still be sorted.
    ASSERT_EQ(names.size(), 300u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), FullNameLess));
}

TEST_F(ListTest, AMissingKeyGivesEmptyLists)
{
    DeleteEnginesKey();
    const InstalledEngines installed = ReadInstalledEngines();
    EXPECT_TRUE(installed.engines.empty());
    EXPECT_TRUE(installed.wildCardProgIDs.empty());
}

TEST(FullNameOrder, ComparesCodeUnitsAsUnsignedNumbersWithPrefixesFirst)
{
    // The comparison is by character and not by number: "1" is less than "9", so version 10.0
    // comes before 9.0.
    EXPECT_TRUE(FullNameLess("Engine 10.0", "Engine 9.0"));
    EXPECT_TRUE(FullNameLess("Engine", "Engine 1.0"));
    EXPECT_TRUE(FullNameLess("Engine Z", "Engine a"));
    // The byte 0x82 would be negative as a signed char and would sort before "a"; this holds only
    // when the bytes are compared as unsigned.
    EXPECT_TRUE(FullNameLess("Engine a", "Engine \x82\xa0")); // Shift-JIS HIRAGANA A sorts after ASCII
    // Equal names are not less than each other, which a strict ordering for the standard
    // algorithms requires.
    EXPECT_FALSE(FullNameLess("Engine 1.0", "Engine 1.0"));
}

} // namespace
} // namespace locator::test
