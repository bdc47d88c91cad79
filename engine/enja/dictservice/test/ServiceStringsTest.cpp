/*
 * Checks the helpers that carry text between UTF-16 and narrow code pages and pack lists of texts
 * into VARIANT arrays. The conversions are compared with hand-written bytes and not only with each
 * other, so an error made alike in both directions would still show.
 */
#include "engine/enja/dictservice/ServiceStrings.h"

#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enja {
namespace {

// "日本語" in code page 932.
const std::string kNihongoSjis = "\x93\xfa\x96\x7b\x8c\xea";

TEST(ServiceStrings, ConvertBetweenWideTextAndCodePage932)
{
    EXPECT_EQ(NarrowFromWide(u"日本語 word"), kNihongoSjis + " word");
    EXPECT_EQ(WideFromNarrow((kNihongoSjis + " word").c_str()), u"日本語 word");
    // Null is taken as empty text in both directions. The casts choose the pointer overloads,
    // since a bare nullptr does not say which is meant.
    EXPECT_EQ(NarrowFromWide(static_cast<const char16_t*>(nullptr)), "");
    EXPECT_EQ(WideFromNarrow(static_cast<const char*>(nullptr)), u"");
    EXPECT_EQ(ToNarrowString(u"日本語"), kNihongoSjis);
    EXPECT_EQ(ToNarrowString(u"日本語", 932), kNihongoSjis);
    // Code page 65001 is UTF-8, so the same text gives different bytes from those of page 932
    // above.
    EXPECT_EQ(ToNarrowString(u"日本語", 65001), "日本語");
    EXPECT_EQ(ToBuiltinURL("Quillmark E to J Dictionary.sdej"), "builtin://Quillmark E to J Dictionary.sdej");
}

TEST(ServiceStrings, ConvertLongTextsWhole)
{
    std::u16string wide;
    std::string narrow;
    // The text alternates two-byte and one-byte characters, so lengths in characters and in bytes
    // differ. It has 5001 of 語 and 5000 of "a", which makes 15002 bytes.
    for (int i = 0; i < 10001; ++i) {
        wide += (i % 2 == 0) ? u'語' : u'a';
        narrow += (i % 2 == 0) ? "\x8c\xea" : "a";
    }
    EXPECT_EQ(ToNarrowString(wide), narrow);
    // The first 10000 characters are 5000 pairs of three bytes, hence 15000.
    EXPECT_EQ(ToNarrowString(wide.substr(0, 10000)), narrow.substr(0, 15000));
    EXPECT_EQ(NarrowFromWide(wide), narrow);
    EXPECT_EQ(WideFromNarrow(narrow), wide);
}

TEST(ServiceStrings, RefuseAnUnknownCodePage)
{
    // What is thrown is a bare HRESULT, so a handler for std::exception would not catch it.
    EXPECT_THROW(ToNarrowString(u"a", 12345), HRESULT);
}

TEST(ServiceStrings, MakeArraysOfTextsWithLowerBoundZero)
{
    const std::vector<std::u16string> texts{u"one", u"", u"三"};
    com::Variant value;
    StringsToVariantArray(texts, value.ReleaseAndGetAddressOf());
    ASSERT_EQ(value.Type(), VT_ARRAY | VT_BSTR);
    LONG lower = -1;
    ASSERT_EQ(SafeArrayGetLBound(value->parray, 1, &lower), S_OK);
    EXPECT_EQ(lower, 0);
    std::vector<std::u16string> read;
    ASSERT_EQ(com::ReadVariantArray(*value.Get(), &read), S_OK);
    EXPECT_EQ(read, texts);

    // Both value and read still hold the three texts, so this also checks that an empty list
    // replaces old contents.
    StringsToVariantArray({}, value.ReleaseAndGetAddressOf());
    ASSERT_EQ(value.Type(), VT_ARRAY | VT_BSTR);
    ASSERT_EQ(com::ReadVariantArray(*value.Get(), &read), S_OK);
    EXPECT_TRUE(read.empty());
}

} // namespace
} // namespace enja
