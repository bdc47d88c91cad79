#include "locator/LanguageOrder.h"

#include <gtest/gtest.h>

namespace locator {
namespace {

using Texts = std::vector<std::u16string>;

TEST(LanguageOrder, EnglishThenJapaneseThenTheRestInCodeUnitOrder)
{
    EXPECT_EQ(DistinctLanguages({u"Korean", u"Japanese", u"Chinese", u"English", u"Japanese", u"english", u""}),
              (Texts{u"English", u"Japanese", u"", u"Chinese", u"Korean", u"english"}));
}

TEST(LanguageOrder, PairsBySourceThenTargetAndPairsWithoutToLast)
{
    EXPECT_EQ(DistinctLanguagePairs({u"Japanese to English", u"English to Chinese", u"Offers", u"English to Japanese",
                                     u"Chinese to English", u"English to Japanese", u"All languages",
                                     u"English to English"}),
              (Texts{u"English to English", u"English to Japanese", u"English to Chinese", u"Japanese to English",
                     u"Chinese to English", u"All languages", u"Offers"}));
}

TEST(LanguageOrder, DistinctTextsAreInCodeUnitOrder)
{
    EXPECT_EQ(DistinctTexts({u"b", u"B", u"\u00e9", u"a", u"b", u"ab"}), (Texts{u"B", u"a", u"ab", u"b", u"\u00e9"}));
}

} // namespace
} // namespace locator
