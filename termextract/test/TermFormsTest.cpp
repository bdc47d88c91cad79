/*
 * Checks that the lower-case form data matches data, Data and DATA while IT and McDonald refuse
 * their lower-case spellings, and that forms join with a comma and a space.
 */
#include "termextract/TermForms.h"

#include <gtest/gtest.h>

namespace termextract {
namespace {

TEST(MatchesAnyFormTest, ComparesByTheFormsCase)
{
    const std::vector<std::u16string> forms = {u"data", u"IT", u"McDonald"};
    EXPECT_TRUE(MatchesAnyForm(u"data", forms));
    EXPECT_TRUE(MatchesAnyForm(u"DATA", forms));
    EXPECT_TRUE(MatchesAnyForm(u"Data", forms));
    EXPECT_TRUE(MatchesAnyForm(u"IT", forms));
    EXPECT_FALSE(MatchesAnyForm(u"it", forms));
    EXPECT_FALSE(MatchesAnyForm(u"mcdonald", forms));
    // The whole text has to match: dat is only a prefix of data.
    EXPECT_FALSE(MatchesAnyForm(u"dat", forms));
    EXPECT_FALSE(MatchesAnyForm(u"data", {}));
}

TEST(JoinWithCommasTest, JoinsForms)
{
    EXPECT_EQ(JoinWithCommas({}), u"");
    EXPECT_EQ(JoinWithCommas({u"a"}), u"a");
    EXPECT_EQ(JoinWithCommas({u"a", u"b c", u"d"}), u"a, b c, d");
}

} // namespace
} // namespace termextract
