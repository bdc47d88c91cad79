// The style file's name and ending for each pair, and for names that are no pair.
#include "styles/StyleFileNames.h"

#include <gtest/gtest.h>

namespace styles {
namespace {

TEST(StyleFileNames, EachPairHasItsOwnEnding)
{
    struct Case {
        const char* pair;
        const char* extension;
        const char* name;
    };
    const Case cases[] = {
        {"English to Japanese", ".WQPEJ", "Quillmark K MAX Translation Style.WQPEJ"},
        {"Japanese to English", ".WQPJE", "Quillmark K MAX Translation Style.WQPJE"},
        {"English", "", ""},
        {" to x", "", ""},
        {"English to ", "", ""},
        {"a to b to c", ".WQPab", "Quillmark K MAX Translation Style.WQPab"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair);
        EXPECT_EQ(StyleFileExtension(c.pair), c.extension);
        EXPECT_EQ(StyleFileName(c.pair), c.name);
    }
}

} // namespace
} // namespace styles
