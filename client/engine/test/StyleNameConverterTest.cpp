/*
 * Runs a table of language pairs and stored style names through the converter; only an empty name
 * may change.
 */
#include "client/engine/StyleNameConverter.h"

#include "common/services/StringConversion.h"

#include <gtest/gtest.h>

namespace client {
namespace {

TEST(StyleNameConverterTest, OnlyTheEmptyNameBecomesTheDefaultStylesName)
{
    const std::string defaultName = WideToNarrow(u"標準設定");
    struct Case {
        std::string pair;
        std::string stored;
        std::string shown;
    };
    // Three blanks are not an empty name and must come back unchanged, and the default name itself
    // passes through as it is.
    const Case cases[] = {
        {"English to Japanese", "", defaultName},
        {"Japanese to English", "", defaultName},
        {"", "", defaultName},
        {"English to Japanese", "   ", "   "},
        {"English to Japanese", defaultName, defaultName},
        {"Japanese to English", "Formal & short", "Formal & short"},
    };
    const StyleNameConverter converter;
    for (const Case& c : cases)
        EXPECT_EQ(converter.ToDisplayName(c.pair, c.stored), c.shown) << c.pair << " / " << c.stored;
    // Compares in wide characters, independently of the narrow form used in the table.
    EXPECT_EQ(NarrowToWideString(converter.ToDisplayName("English to Japanese", "")), u"標準設定");
}

} // namespace
} // namespace client
