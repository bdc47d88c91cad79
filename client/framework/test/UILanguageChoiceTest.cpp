#include "client/framework/UILanguageChoice.h"

#include "AlertCapture.h"
#include "common/prefs/FrameworkExceptions.h"
#include "common/prefs/SharedPrefFiles.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace client {
namespace {

using testing::LanguageScope;

// The locale of the user's environment for one test.
class LangScope {
public:
    explicit LangScope(const char* lang)
    {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value == nullptr ? std::nullopt : std::optional<std::string>(value));
            ::unsetenv(name);
        }
        ::setenv("LANG", lang, 1);
    }
    ~LangScope()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

struct LanguageCase {
    const char* what;
    std::optional<std::string> current;  // "CurrentUILanguage" as a string
    std::optional<DWORD> currentAsNumber; // or as a number
    std::optional<DWORD> useOS;          // "UseOSUserDefaultUILanguage"
    const char* environment;
    int chosen;
    std::string currentAfter;
    std::optional<DWORD> useOSAfter;
};

TEST(UILanguageChoiceTest, StatesOfTheCommonPreferences)
{
    const LanguageCase cases[] = {
        {"first start", std::nullopt, std::nullopt, std::nullopt, "de_DE.UTF-8", 1, "Japanese", 0},
        {"first start, Spanish system", std::nullopt, std::nullopt, std::nullopt, "es_ES.UTF-8", 1, "Japanese", 0},
        {"no flag, Japanese system", "English", std::nullopt, std::nullopt, "ja_JP.UTF-8", 1, "English", std::nullopt},
        {"no flag, Spanish system", "English", std::nullopt, std::nullopt, "es_ES.UTF-8", 2, "English", std::nullopt},
        {"no flag, German system", "Japanese", std::nullopt, std::nullopt, "de_DE.UTF-8", 0, "Japanese", std::nullopt},
        {"no flag, English system", "Japanese", std::nullopt, std::nullopt, "en_US.UTF-8", 0, "Japanese", std::nullopt},
        {"no flag, C locale", "Japanese", std::nullopt, std::nullopt, "C", 0, "Japanese", std::nullopt},
        {"no flag, POSIX locale", "Japanese", std::nullopt, std::nullopt, "POSIX", 0, "Japanese", std::nullopt},
        {"first start, English system", std::nullopt, std::nullopt, std::nullopt, "en_US.UTF-8", 1, "Japanese", 0},
        {"flag set", "Japanese", std::nullopt, 1, "es_ES", 2, "Japanese", 1},
        {"spanish, flag 0", "spanish", std::nullopt, 0, "ja_JP", 2, "spanish", 0},
        {"German, flag 0", "German", std::nullopt, 0, "ja_JP", 0, "German", 0},
        {"not a string", std::nullopt, 7, std::nullopt, "es_ES", 1, "Japanese", 0},
    };
    for (const LanguageCase& c : cases) {
        TestRegistry registry;
        LangScope lang(c.environment);
        LanguageScope restore(0);
        {
            XQCommonPrefsFile prefs;
            if (c.current)
                prefs.WriteString(kCurrentUILanguageValue, std::string_view(*c.current));
            if (c.currentAsNumber)
                prefs.WriteInt(kCurrentUILanguageValue, static_cast<std::int32_t>(*c.currentAsNumber));
            if (c.useOS)
                prefs.WriteInt(kUseOSUserDefaultUILanguageValue, static_cast<std::int32_t>(*c.useOS));
        }
        EXPECT_EQ(SelectUILanguage(), c.chosen) << c.what;
        EXPECT_EQ(UILanguageIndex, c.chosen) << c.what;
        XQCommonPrefsFile prefs;
        std::string current;
        EXPECT_TRUE(prefs.ReadString(kCurrentUILanguageValue, current)) << c.what;
        EXPECT_EQ(current, c.currentAfter) << c.what;
        std::uint32_t useOS = 99;
        EXPECT_EQ(prefs.ReadInt(kUseOSUserDefaultUILanguageValue, useOS), c.useOSAfter.has_value()) << c.what;
        if (c.useOSAfter) {
            EXPECT_EQ(useOS, *c.useOSAfter) << c.what;
        }
    }
}

// Offers the two languages for the life of the object.
class TwoLanguages {
public:
    TwoLanguages() { SetUILanguageOffer(UILanguageOffer::eEnglishOrJapanese); }
    ~TwoLanguages() { SetUILanguageOffer(UILanguageOffer::eEnglishJapaneseOrSpanish); }
};

TEST(UILanguageChoiceTest, AProgramOfTwoLanguagesTakesEnglishForSpanish)
{
    struct Case {
        const char* what;
        std::optional<std::string> current;
        std::optional<DWORD> useOS;
        const char* environment;
        int chosen;
    };
    const Case cases[] = {
        {"stored Spanish", "Spanish", 0, "ja_JP.UTF-8", 0},
        {"stored spanish", "spanish", 0, "ja_JP.UTF-8", 0},
        {"Spanish system", "Japanese", 1, "es_ES.UTF-8", 0},
        {"stored Japanese", "Japanese", 0, "es_ES.UTF-8", 1},
        {"Japanese system", "Spanish", 1, "ja_JP.UTF-8", 1},
        {"stored English", "English", 0, "ja_JP.UTF-8", 0},
        {"first start", std::nullopt, std::nullopt, "es_ES.UTF-8", 1},
    };
    for (const Case& c : cases) {
        TestRegistry registry;
        LangScope lang(c.environment);
        LanguageScope restore(1);
        TwoLanguages offer;
        {
            XQCommonPrefsFile prefs;
            if (c.current)
                prefs.WriteString(kCurrentUILanguageValue, std::string_view(*c.current));
            if (c.useOS)
                prefs.WriteInt(kUseOSUserDefaultUILanguageValue, static_cast<std::int32_t>(*c.useOS));
        }
        EXPECT_EQ(SelectUILanguage(), c.chosen) << c.what;
        EXPECT_EQ(UILanguageIndex, c.chosen) << c.what;
        // The stored setting stays as the user made it.
        XQCommonPrefsFile prefs;
        std::string current;
        EXPECT_TRUE(prefs.ReadString(kCurrentUILanguageValue, current)) << c.what;
        EXPECT_EQ(current, c.current.value_or("Japanese")) << c.what;
    }
    LanguageScope restore(0);
    TestRegistry registry;
    LangScope lang("es_ES.UTF-8");
    {
        XQCommonPrefsFile prefs;
        prefs.WriteString(kCurrentUILanguageValue, std::string_view("Spanish"));
        prefs.WriteInt(kUseOSUserDefaultUILanguageValue, 0);
    }
    EXPECT_EQ(SelectUILanguage(), 2) << "a program of three languages keeps Spanish";
}

TEST(UILanguageChoiceTest, CommonPreferencesThatCannotBeMadeEndTheChoice)
{
    TestRegistry registry;
    const std::filesystem::path blocker = registry.Folder() / "blocker";
    { std::ofstream(blocker) << "x"; }
    ::setenv("SUITE_REGISTRY_DIR", (blocker / "registry").c_str(), 1);
    EXPECT_THROW(SelectUILanguage(), RegistryEntryNotFound);
    ::setenv("SUITE_REGISTRY_DIR", registry.Folder().c_str(), 1);
}

} // namespace
} // namespace client
