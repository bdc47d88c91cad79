#include "client/engine/LanguagePairNames.h"

#include "common/prefs/UILanguage.h"

#include <gtest/gtest.h>

#include <set>

namespace client {
namespace {

class InterfaceLanguage {
public:
    explicit InterfaceLanguage(int index) : saved_(UILanguageIndex) { UILanguageIndex = index; }
    ~InterfaceLanguage() { UILanguageIndex = saved_; }

private:
    int saved_;
};

TEST(LanguagePairNamesTest, PairsInTheThreeInterfaceLanguages)
{
    struct Case {
        const char* pair;
        int language;
        std::u16string shown;
    };
    const Case cases[] = {
        {"Chinese to English", 0, u"Chinese to English"},
        {"Chinese to English", 1, u"中国語から英語へ"},
        {"Chinese to English", 2, u"chino a inglés"},
        {"Chinese to English", 7, u"chino a inglés"},
        {"Portuguese to Spanish", 2, u"portugués a español"},
        {"Japanese to German", 1, u"日本語からドイツ語へ"},
        {"English to Russian", 2, u"English to Russian"},
        {"Russian to Spanish", 2, u"Russian to Spanish"},
        {"Russian to Spanish", 1, u"ロシア語からスペイン語へ"},
        {"english to japanese", 1, u"english to japanese"},
        {"Japanese to Japanese", 1, u"Japanese to Japanese"},
        {"English-Japanese", 1, u"English-Japanese"},
        {"English to Japanese ", 1, u"English to Japanese "},
        {"English to Klingon", 2, u"English to Klingon"},
        {"", 1, u""},
    };
    for (const Case& c : cases) {
        const InterfaceLanguage language(c.language);
        EXPECT_EQ(GetLanguagePairDisplayName(c.pair), c.shown) << c.pair << " in " << c.language;
    }
}

TEST(LanguagePairNamesTest, EveryPairOfTwoLanguagesHasItsOwnJapaneseName)
{
    const char* languages[] = {"Chinese", "English", "French",  "German",  "Italian",
                               "Japanese", "Korean", "Portuguese", "Russian", "Spanish"};
    const InterfaceLanguage japanese(1);
    std::set<std::u16string> names;
    for (const char* source : languages) {
        for (const char* target : languages) {
            if (std::string_view(source) == target)
                continue;
            const std::u16string name = GetLanguagePairDisplayName(std::string(source) + " to " + target);
            EXPECT_EQ(name.back(), u'へ') << source << " to " << target;
            names.insert(name);
        }
    }
    EXPECT_EQ(names.size(), 90u);
}

} // namespace
} // namespace client
