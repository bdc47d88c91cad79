/*
 * Checks how the interface language is named, how it is chosen from the locale variables, and how
 * languages and code pages are displayed in it. The code under test reads process-wide state:
 * UILanguageIndex, the naming rule and the environment. Scope objects therefore set the index or
 * the variables for one case and restore them when the case ends, while the naming rule is reset
 * by hand. Most tests walk a table and print the entry that failed.
 */
#include "common/prefs/DisplayNames.h"
#include "common/prefs/UILanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>

namespace client {
namespace {

// Sets the interface language for one test and puts the old one back.
class LanguageScope {
public:
    // The old index is saved in the initializer list, before the body overwrites it.
    explicit LanguageScope(int index) : saved_(UILanguageIndex) { UILanguageIndex = index; }
    ~LanguageScope() { UILanguageIndex = saved_; }

private:
    int saved_;
};

// Sets (or, with nothing, clears) the locale variables for one test.
class LocaleScope {
public:
    // LANGUAGE is cleared unless a case names it, so the setting of whoever runs the tests cannot
    // decide a result.
    LocaleScope(std::optional<std::string> all, std::optional<std::string> messages, std::optional<std::string> lang,
                std::optional<std::string> language = std::nullopt)
    {
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
        Set("LANGUAGE", language);
    }
    ~LocaleScope()
    {
        for (const auto& [name, value] : saved_)
            Set(name, value);
    }

private:
    void Set(const std::string& name, const std::optional<std::string>& value)
    {
        // The constructor's four calls record the old values; the destructor's calls find four
        // entries and just write. Without this limit the restoring loop would append to the vector
        // it is walking and invalidate its iterators.
        if (saved_.size() < 4) {
            const char* old = std::getenv(name.c_str());
            // The text is copied, since the pointer from getenv may not survive the setenv below.
            // An unset variable is kept as nullopt, apart from an empty one, so that it can be
            // unset again.
            saved_.emplace_back(name, old == nullptr ? std::nullopt : std::optional<std::string>(old));
        }
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(UILanguageTest, NamesAndIndexes)
{
    EXPECT_EQ(UILanguageFromName("JAPANESE"), 1);
    EXPECT_EQ(UILanguageFromName("spanish"), 2);
    EXPECT_EQ(UILanguageFromName("English"), 0);
    // An unknown name gives English, but the reverse lookup below gives "" for an unknown index; 3
    // and -1 lie just outside the range on both sides.
    EXPECT_EQ(UILanguageFromName("German"), 0);
    EXPECT_EQ(UILanguageFromName(""), 0);
    EXPECT_STREQ(GetUILanguageName(0), "English");
    EXPECT_STREQ(GetUILanguageName(1), "Japanese");
    EXPECT_STREQ(GetUILanguageName(2), "Spanish");
    EXPECT_STREQ(GetUILanguageName(3), "");
    EXPECT_STREQ(GetUILanguageName(-1), "");
}

TEST(UILanguageTest, TheLanguagesNameFollowsTheProgramsNaming)
{
    struct Case {
        UILanguageNaming naming;
        int index;
        const char* name;
    };
    // The naming changes the result for index 2 alone: "English" under the first rule, "Spanish"
    // under the second. Index 7 stands for a value outside the known languages and gives "English"
    // under both.
    const Case cases[] = {
        {UILanguageNaming::eJapaneseOrEnglish, 0, "English"}, {UILanguageNaming::eJapaneseOrEnglish, 1, "Japanese"},
        {UILanguageNaming::eJapaneseOrEnglish, 2, "English"}, {UILanguageNaming::eJapaneseOrEnglish, 7, "English"},
        {UILanguageNaming::eWithSpanish, 0, "English"},       {UILanguageNaming::eWithSpanish, 1, "Japanese"},
        {UILanguageNaming::eWithSpanish, 2, "Spanish"},       {UILanguageNaming::eWithSpanish, 7, "English"},
    };
    for (const Case& c : cases) {
        LanguageScope language(c.index);
        UILanguage::SetNaming(c.naming);
        EXPECT_EQ(UILanguage::GetName(), c.name) << c.index;
    }
    // UILanguage offers no way to read the naming, so the start-up default is put back explicitly
    // for the tests that follow.
    UILanguage::SetNaming(UILanguageNaming::eJapaneseOrEnglish);
}

// nullopt leaves a variable unset, while "" sets it to an empty text; the lookup must treat both
// as absent.
struct LocaleCase {
    std::optional<std::string> all, messages, lang;
    int index;
};

TEST(UILanguageTest, TheUsersLanguageComesFromTheFirstLocaleVariableSet)
{
    // With LC_ALL empty, LC_MESSAGES "ja_JP.eucJP" decides and gives 1. With LC_ALL "C" the search
    // stops there, and "C" names no known language, so the result is 0 although LC_MESSAGES is
    // Japanese. "jap_XX" gives 0 because the whole part before the underscore is compared, not its
    // first two letters.
    const LocaleCase cases[] = {
        {std::nullopt, std::nullopt, "ja_JP.UTF-8", 1},
        {std::nullopt, std::nullopt, "es_ES.UTF-8", 2},
        {std::nullopt, std::nullopt, "de_DE.UTF-8", 0},
        {std::nullopt, std::nullopt, "ja", 1},
        {std::nullopt, "es_MX", "ja_JP.UTF-8", 2},
        {"", "ja_JP.eucJP", "es_ES", 1},
        {"C", "ja_JP", "es_ES", 0},
        {std::nullopt, std::nullopt, std::nullopt, 0},
        {std::nullopt, std::nullopt, "jap_XX", 0},
    };
    for (const LocaleCase& c : cases) {
        LocaleScope locale(c.all, c.messages, c.lang);
        EXPECT_EQ(GetUserDefaultUILanguageIndex(), c.index)
            << c.all.value_or("-") << " " << c.messages.value_or("-") << " " << c.lang.value_or("-");
    }
}

// LANGUAGE, as gettext reads it: outside the C locale its first entry that the programs have
// decides, and English when it has none of them; in the C locale it is not read.
TEST(UILanguageTest, TheLanguageListDecidesOutsideTheCLocale)
{
    struct Case {
        std::optional<std::string> all, lang, language;
        int index;
    };
    // In "de:ja_JP" the unknown "de" is passed over and "ja_JP" is cut to "ja", giving 1. A list
    // with no known language gives 0 even under a Japanese locale: it does not fall back to the
    // locale. An empty list counts as none, so "es_ES.UTF-8" gives 2. With no locale variable set
    // the C locale applies, and the list "es" is ignored.
    const Case cases[] = {
        {std::nullopt, "en_US.UTF-8", "ja", 1},
        {std::nullopt, "en_US.UTF-8", "es:ja", 2},
        {std::nullopt, "en_US.UTF-8", "de:ja_JP", 1},
        {std::nullopt, "ja_JP.UTF-8", "de", 0},
        {std::nullopt, "ja_JP.UTF-8", "en_GB:ja", 0},
        {std::nullopt, "es_ES.UTF-8", "", 2},
        {std::nullopt, "C", "ja", 0},
        {std::nullopt, "C.UTF-8", "ja", 0},
        {"POSIX", "ja_JP.UTF-8", "ja", 0},
        {std::nullopt, std::nullopt, "es", 0},
        {std::nullopt, "en_US.UTF-8", std::nullopt, 0},
        {std::nullopt, "POSIX", std::nullopt, 0},
        {std::nullopt, "de_DE.UTF-8", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        LocaleScope locale(c.all, std::nullopt, c.lang, c.language);
        EXPECT_EQ(GetUserDefaultUILanguageIndex(), c.index)
            << c.all.value_or("-") << " " << c.lang.value_or("-") << " " << c.language.value_or("-");
    }
}

// The names are indexed by interface language: 0 English, 1 Japanese, 2 Spanish.
struct DisplayNameCase {
    const char* key;
    std::u16string names[3];
};

TEST(DisplayNamesTest, LanguagesInEachInterfaceLanguage)
{
    // A key without an entry comes back unchanged in all three languages; lower-case "japanese" is
    // such a key, so the match respects letter case. "PigLatin" does have an entry, as its
    // Japanese name shows, though its Spanish name equals the key.
    const DisplayNameCase cases[] = {
        {"Japanese", {u"Japanese", u"日本語", u"Japonés"}},
        {"Arabic", {u"Arabic", u"アラビア語", u"Árabe"}},
        {"PigLatin", {u"PigLatin", u"ピグラテン", u"PigLatin"}},
        {"japanese", {u"japanese", u"japanese", u"japanese"}},
        {"Klingon", {u"Klingon", u"Klingon", u"Klingon"}},
    };
    for (const DisplayNameCase& c : cases) {
        for (int index = 0; index < 3; ++index) {
            // Made anew for each index, so the old language is back before the next one is set.
            LanguageScope language(index);
            EXPECT_EQ(LanguageDisplayName(c.key), c.names[index]) << c.key << " " << index;
        }
    }
}

TEST(DisplayNamesTest, CodePagesInEachInterfaceLanguage)
{
    // Keys are compared as text, not as numbers: "037" has a name, but "37" comes back as it is,
    // like the unknown "9999" and the empty key.
    const DisplayNameCase cases[] = {
        {"037", {u"EBCDIC", u"EBCDIC", u"EBCDIC"}},
        {"437", {u"United States (MS-DOS)", u"アメリカ合衆国 (MS-DOS)", u"Estados Unidos (MS-DOS)"}},
        {"850", {u"Latin I (MS-DOS Multilingual)", u"ラテン語 I (MS-DOS Multilingual)", u"Latin I (MS-DOS Multilingual)"}},
        {"932", {u"Japan (Shift-JIS)", u"日本語 (Shift-JIS)", u"Japón (Shift-JIS)"}},
        {"1200", {u"Unicode", u"Unicode", u"Unicode"}},
        {"1201", {u"Unicode (Big-Endian)", u"Unicode (Big-Endian)", u"Unicode (Big-Endian)"}},
        {"28591", {u"Western (ISO)", u"西欧語 (ISO)", u"Occidente (ISO)"}},
        {"50220", {u"Japanese (JIS)", u"日本語 (JIS)", u"Japonés (JIS)"}},
        {"51932", {u"Japanese (EUC)", u"日本語 (EUC)", u"Japonés (EUC)"}},
        {"65000", {u"Unicode (UTF-7)", u"Unicode (UTF-7)", u"Unicode (UTF-7)"}},
        {"65001", {u"Unicode (UTF-8)", u"Unicode (UTF-8)", u"Unicode (UTF-8)"}},
        {"37", {u"37", u"37", u"37"}},
        {"9999", {u"9999", u"9999", u"9999"}},
        {"", {u"", u"", u""}},
    };
    for (const DisplayNameCase& c : cases) {
        for (int index = 0; index < 3; ++index) {
            LanguageScope language(index);
            EXPECT_EQ(CodePageDisplayName(c.key), c.names[index]) << c.key << " " << index;
        }
    }
}

TEST(DisplayNamesTest, EveryCodePageHasItsOwnNameInAllThreeLanguages)
{
    // The full list is written out, so a code page added to or dropped from the table fails here
    // until this set is changed too.
    const std::set<std::string> expectedKeys = {
        "037",   "437",   "500",   "708",   "709",   "710",   "720",   "737",   "775",   "850",
        "852",   "855",   "857",   "860",   "861",   "862",   "863",   "864",   "865",   "866",
        "869",   "874",   "875",   "932",   "936",   "949",   "950",   "1026",  "1200",  "1201",
        "1250",  "1251",  "1252",  "1253",  "1254",  "1255",  "1256",  "1257",  "1258",  "1361",
        "10000", "10001", "10007", "10029", "10079", "10081", "20105", "20106", "20107", "20108",
        "20866", "28591", "28592", "28593", "28594", "28595", "28596", "28597", "28598", "50220",
        "50221", "50222", "50225", "50932", "50949", "51932", "51949", "52936", "65000", "65001"};
    std::set<std::string> keys;
    for (std::size_t i = 0; i < CodePageDisplayNameCount(); ++i)
        keys.insert(std::string(CodePageDisplayNameKey(i)));
    EXPECT_EQ(keys, expectedKeys);
    for (int index = 0; index < 3; ++index) {
        LanguageScope language(index);
        std::set<std::u16string> names;
        for (const std::string& key : keys) {
            const std::u16string name = CodePageDisplayName(key);
            // An unknown key is returned as its own name, so equality would mean that the entry
            // has no name in this language. The keys are ASCII digits, which lets them be widened
            // character by character.
            EXPECT_NE(name, std::u16string(key.begin(), key.end())) << key;
            names.insert(name);
        }
        // No two code pages share a name.
        EXPECT_EQ(names.size(), keys.size()) << index;
    }
}

} // namespace
} // namespace client
