/*
 * Checks allocation, lengths and reallocation on raw BSTRs, then com::Bstr, the holder that owns
 * one. The raw tests free what they allocate; with the holder, only the strings that CopyTo and
 * Detach hand out are freed by hand.
 */
#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Bstr, KeepsItsLengthAndEmbeddedNuls)
{
    const char16_t text[] = {u'a', u'\0', u'b'};
    BSTR value = SysAllocStringLen(text, 3);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(SysStringLen(value), 3u);
    EXPECT_EQ(SysStringByteLen(value), 6u);
    EXPECT_EQ(value[3], u'\0') << "terminated after its length";
    EXPECT_EQ(std::memcmp(value, text, sizeof(text)), 0);
    SysFreeString(value);
}

TEST(Bstr, NullIsTheEmptyString)
{
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    BSTR zeroed = SysAllocStringLen(nullptr, 2);
    ASSERT_NE(zeroed, nullptr);
    EXPECT_EQ(SysStringLen(zeroed), 2u);
    EXPECT_EQ(zeroed[0], u'\0');
    SysFreeString(zeroed);
    BSTR bytes = SysAllocStringByteLen("abc", 3);
    EXPECT_EQ(SysStringByteLen(bytes), 3u);
    // Three bytes hold one whole char16_t, 3 / 2 = 1, so the odd byte shows only in the byte
    // length.
    EXPECT_EQ(SysStringLen(bytes), 1u);
    SysFreeString(bytes);
}

TEST(Bstr, ReallocationMayTakeItsOwnCharacters)
{
    BSTR value = SysAllocString(u"translation");
    // The source lies inside the string being replaced, so its characters must be copied before
    // the old string is freed; offset 5 skips "trans".
    ASSERT_TRUE(SysReAllocString(&value, value + 5));
    EXPECT_EQ(std::u16string(value), u"lation");
    ASSERT_TRUE(SysReAllocStringLen(&value, u"abcdef", 2));
    EXPECT_EQ(std::u16string(value), u"ab");
    EXPECT_FALSE(SysReAllocString(nullptr, u"x"));
    SysFreeString(value);
}

TEST(Bstr, HolderFreesCopiesAndHandsOver)
{
    com::Bstr text(u"日本語");
    EXPECT_EQ(text.Length(), 3u);
    com::Bstr copy = text;
    EXPECT_EQ(copy, text);
    EXPECT_NE(copy.Get(), text.Get());
    BSTR out = nullptr;
    ASSERT_EQ(text.CopyTo(&out), S_OK);
    EXPECT_EQ(std::u16string(out), u"日本語");
    SysFreeString(out);
    EXPECT_EQ(text.CopyTo(nullptr), E_POINTER);
    // Detach passes ownership to the caller and leaves the holder empty.
    BSTR detached = text.Detach();
    EXPECT_EQ(text.Get(), nullptr);
    EXPECT_TRUE(text.Empty());
    SysFreeString(detached);
}

} // namespace
