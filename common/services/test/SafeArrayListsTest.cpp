/*
 * Lists of strings are turned into SAFEARRAYs held in a VARIANT and read back with
 * SafeArrayToStringVector, which must return the same strings in the same order.
 */
#include "common/services/SafeArrayLists.h"

#include "platform/com/VariantArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace client {
namespace {

using namespace std::string_literals;

// Strings are read to their whole length, a zero inside one kept like any other character,
// from arrays of strings and of string VARIANTs alike.
TEST(SafeArrayLists, StringsKeepTheirWholeLengthZerosIncluded)
{
    // The s suffix matters: it keeps the literal's full length, so "en\0ja" has five characters,
    // where a plain literal would be cut to "en".
    const std::vector<std::u16string> texts = {u"en\0ja"s, u"\0"s, u""s, u"ja-en\0"s, u"\0\0x"s, u"plain"s};
    for (const VARTYPE elementType : {VT_BSTR, VT_VARIANT}) {
        SCOPED_TRACE(elementType);
        ListAnswer answer;
        ASSERT_EQ(com::MakeVariantArray(texts, elementType, answer.Address()), S_OK);
        EXPECT_EQ(SafeArrayToStringVector(answer.Value()), texts);
    }
}

TEST(SafeArrayLists, StringListsBecomeArraysOfStringVariants)
{
    for (const std::vector<std::u16string>& texts :
         {std::vector<std::u16string>{}, {u"source"}, {u"point", u"of", u"view"}, {u""s, u"a\0b"s}}) {
        ListAnswer answer;
        // Starts with another type, so that the check below shows the call has set it.
        answer.Address()->vt = VT_I4;
        ASSERT_EQ(StringListToVariantArray(texts, answer.Address()), S_OK);
        EXPECT_EQ(answer.Value().vt, VT_ARRAY | VT_VARIANT);
        ASSERT_EQ(SafeArrayGetDim(answer.Value().parray), 1U);
        LONG lower = -1;
        LONG upper = -2;
        ASSERT_EQ(SafeArrayGetLBound(answer.Value().parray, 1, &lower), S_OK);
        ASSERT_EQ(SafeArrayGetUBound(answer.Value().parray, 1, &upper), S_OK);
        EXPECT_EQ(lower, 0);
        // An empty list still gives a one-dimensional array, with bounds 0 and -1.
        EXPECT_EQ(upper, static_cast<LONG>(texts.size()) - 1);
        EXPECT_EQ(SafeArrayToStringVector(answer.Value()), texts);
    }
    EXPECT_EQ(StringListToVariantArray({}, nullptr), E_POINTER);
}

} // namespace
} // namespace client
