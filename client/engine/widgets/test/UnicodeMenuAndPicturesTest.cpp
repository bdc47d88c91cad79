// The Unicode menu (its texts, item data, flags and the font of its preference) and the
// choosers' built-in pictures.
#include "client/engine/widgets/ChooserResources.h"
#include "client/engine/widgets/MenuItems.h"
#include "client/engine/widgets/UnicodeMenu.h"

#include "ChooserTestSupport.h"

#include "client/framework/FontPreferences.h"
#include "client/framework/test/AlertCapture.h"
#include "platform/textkit/view/FontConversion.h"
#include "platform/ui/CommandActions.h"

#include <QAction>
#include <QImage>

#include <gmock/gmock.h>

#include <set>

namespace client {
namespace {

TEST(UnicodeMenu, ItemsKeepTheirTextsAndFlags)
{
    // Declared before the menu, so it is in place when the menu is built and is destroyed after
    // it.
    TestRegistry registry;
    UnicodeMenu menu("Japanese");
    // The text holds a bare "&", which menus usually read as a shortcut mark, and a character that
    // takes two UTF-16 units; both must come back unchanged.
    EXPECT_TRUE(AppendMenuItemText(menu, MF_STRING, 5300, u"訳語 & 𝄞"));
    EXPECT_TRUE(AppendMenuItemText(menu, MF_CHECKED, 5301, u"! 翻訳"));
    EXPECT_TRUE(menu.AppendItem(MF_GRAYED, 5302, u"español"));
    EXPECT_THAT(menu.ItemTexts(), ::testing::ElementsAre(u"訳語 & 𝄞", u"! 翻訳", u"español"));
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 3);
    for (int index = 0; index < 3; ++index) {
        // The item data is the position in the menu, 0 to 2, while the command is the identifier
        // given, 5300 to 5302. The two are separate numbers.
        EXPECT_EQ(items[index]->data().toInt(), index);
        EXPECT_EQ(ui::CommandOf(*items[index]), 5300u + static_cast<unsigned>(index));
    }
    EXPECT_EQ(items[0]->text(), QStringLiteral("訳語 & 𝄞"));
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_FALSE(items[1]->icon().isNull()) << "the check mark";
    EXPECT_FALSE(items[2]->isEnabled());

    // The same helper also serves an ordinary QMenu, which has no ItemTexts, so the action's own
    // text is checked.
    QMenu plain;
    EXPECT_TRUE(AppendMenuItemText(plain, MF_STRING, 5300, u"訳語 & español"));
    EXPECT_EQ(plain.actions()[0]->text(), QStringLiteral("訳語 & español")) << "the text passes unchanged";
}

TEST(UnicodeMenu, TheFontIsThatOfThePreferenceOrOfTheInterfaceLanguage)
{
    TestRegistry registry;
    // Each case gives the interface language, the name passed in and the name expected. An empty
    // name falls back to the language; "Korean" wins although the language is 1.
    const std::tuple<int, std::string, std::u16string> cases[] = {
        {1, "", u"Japanese"}, {0, "", u"English"}, {1, "Korean", u"Korean"}};
    for (const auto& [language, given, used] : cases) {
        testing::LanguageScope scope(language);
        const UnicodeMenu menu(given);
        EXPECT_EQ(menu.FontPreferenceName(), used);
        textkit::FontSpecification expected;
        // Narrowing unit by unit loses nothing here, because the expected names are plain ASCII.
        expected.logFont = GetLogFontPreference(std::string(used.begin(), used.end()));
        EXPECT_EQ(menu.font().family(), textkit::ToQFont(expected).family());
        EXPECT_EQ(menu.font().pixelSize(), textkit::ToQFont(expected).pixelSize());
    }
}

TEST(ChooserPictures, EveryPairOfTheTenLanguagesHasItsPicture)
{
    const char* const languages[] = {"Chinese", "English", "French",     "German",  "Italian",
                                     "Japanese", "Korean", "Portuguese", "Russian", "Spanish"};
    // Holds the pixel bytes of each picture; equal pictures would collapse into one entry and
    // lower the count.
    std::set<QByteArray> different;
    for (const char* source : languages) {
        for (const char* target : languages) {
            // The view makes this a comparison of characters; two plain pointers would be compared
            // by address.
            if (std::string_view(source) == target) {
                continue;
            }
            const std::string name = std::string("LanguagePickerBM_") + source + target;
            const QPixmap picture = LoadChooserBitmap(name);
            ASSERT_FALSE(picture.isNull()) << name;
            EXPECT_EQ(picture.size(), QSize(28, 16)) << name;
            const QImage image = picture.toImage();
            // The byte array copies the pixels, so the entry stays valid after `image` ends with
            // this round.
            different.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        }
    }
    // Ten sources with nine other targets each make 90 pairs.
    EXPECT_EQ(different.size(), 90u) << "no two pairs look the same";
    EXPECT_TRUE(LoadChooserBitmap("LanguagePickerBM_EnglishEnglish").isNull());
    // "1500" is the name of a picture, but a path that leads to it through ".." must not find it.
    EXPECT_TRUE(LoadChooserBitmap("LanguagePickerBM_English/../1500").isNull());
}

TEST(ChooserPictures, NamesMatchWithoutRegardToCase)
{
    // Capitals and small letters find the same picture, and the size tells which sort was found:
    // 28 by 16 for a pair or for "Unknown", 16 by 16 for the popup, 12 by 12 for "1500".
    const std::pair<const char*, QSize> cases[] = {
        {"LANGUAGEPICKERBM_ENGLISHJAPANESE", QSize(28, 16)},
        {"languagepickerbm_englishjapanese", QSize(28, 16)},
        {"LanguagePickerBM_Unknown", QSize(28, 16)},
        {"LANGUAGEPICKERBM_POPUP", QSize(16, 16)},
        {"1500", QSize(12, 12)},
    };
    for (const auto& [name, size] : cases) {
        EXPECT_EQ(LoadChooserBitmap(name).size(), size) << name;
    }
    const QImage check = LoadCheckBitmap().toImage();
    // qRgb gives a fully opaque colour, so the corner pixel must be opaque white, not merely white
    // under a transparent alpha.
    EXPECT_EQ(check.pixel(0, 0), qRgb(255, 255, 255)) << "white is the check mark's transparent colour";
    EXPECT_LE(check.colorCount(), 16);
}

} // namespace
} // namespace client
