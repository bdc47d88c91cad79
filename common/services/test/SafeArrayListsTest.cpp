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
    const std::vector<std::u16string> texts = {u"en\0ja"s, u"\0"s, u""s, u"ja-en\0"s, u"\0\0x"s, u"plain"s};
    for (const VARTYPE elementType : {VT_BSTR, VT_VARIANT}) {
        SCOPED_TRACE(elementType);
        ListAnswer answer;
        ASSERT_EQ(com::MakeVariantArray(texts, elementType, answer.Address()), S_OK);
        EXPECT_EQ(SafeArrayToStringVector(answer.Value()), texts);
    }
}

} // namespace
} // namespace client
