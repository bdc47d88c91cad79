/*
 * Pins the text form of a GUID and its comparison by value, through the com helpers as well as the
 * Windows-named functions. One sample value is formatted, parsed back, compared with a near copy
 * and converted through both a caller's buffer and an allocated string.
 */
#include "platform/com/Guid.h"
#include "platform/com/TaskMemory.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

constexpr GUID kSample = {0x25BFAFF1, 0xBD26, 0x4BE4, {0xB9, 0x79, 0xAE, 0x35, 0x8F, 0xE4, 0x6D, 0x95}};

TEST(Guid, FormatsTheRegistryFormAndParsesItBack)
{
    EXPECT_EQ(com::FormatGuid(kSample), u"{25BFAFF1-BD26-4BE4-B979-AE358FE46D95}");
    EXPECT_EQ(com::ParseGuid(u"{25bfaff1-bd26-4be4-b979-ae358fe46d95}"), kSample);
    EXPECT_EQ(com::FormatGuid(GUID_NULL), u"{00000000-0000-0000-0000-000000000000}");
}

TEST(Guid, RefusesTextThatIsNotTheRegistryForm)
{
    // Each entry breaks one rule: nothing at all, no braces, a last group of 11 digits, one of 13,
    // a plus for a dash, digits that are not hexadecimal, round brackets.
    const char16_t* bad[] = {
        u"", u"25BFAFF1-BD26-4BE4-B979-AE358FE46D95", u"{25BFAFF1-BD26-4BE4-B979-AE358FE46D9}",
        u"{25BFAFF1-BD26-4BE4-B979-AE358FE46D955}", u"{25BFAFF1-BD26-4BE4-B979+AE358FE46D95}",
        u"{25BFAFF1-BD26-4BE4-B979-AE358FE46DGG}", u"(25BFAFF1-BD26-4BE4-B979-AE358FE46D95)",
    };
    for (const char16_t* text : bad) {
        EXPECT_FALSE(com::ParseGuid(text)) << std::string(text, text + std::char_traits<char16_t>::length(text));
        CLSID clsid{};
        EXPECT_EQ(CLSIDFromString(text, &clsid), CO_E_CLASSSTRING);
        EXPECT_EQ(IIDFromString(text, &clsid), CO_E_IIDSTRING);
    }
}

TEST(Guid, ComparesAndHashesByValue)
{
    GUID other = kSample;
    // Turns the last byte from 0x95 to 0x94, so a comparison that skipped the end would miss the
    // difference.
    other.Data4[7] ^= 1;
    EXPECT_TRUE(IsEqualGUID(kSample, GUID{kSample}));
    EXPECT_FALSE(IsEqualGUID(kSample, other));
    std::unordered_set<GUID> set = {kSample, other, kSample};
    EXPECT_EQ(set.size(), 2u);
}

TEST(Guid, WindowsShapedConversions)
{
    OLECHAR text[39];
    EXPECT_EQ(StringFromGUID2(kSample, text, 38), 0) << "no room for the NUL";
    // 36 digits and dashes, two braces and the NUL make 39; the result counts the NUL.
    EXPECT_EQ(StringFromGUID2(kSample, text, 39), 39);
    LPOLESTR allocated = nullptr;
    ASSERT_EQ(StringFromCLSID(kSample, &allocated), S_OK);
    EXPECT_EQ(std::u16string(allocated), std::u16string(text));
    CoTaskMemFree(allocated);
    CLSID parsed{};
    EXPECT_EQ(CLSIDFromString(text, &parsed), S_OK);
    EXPECT_EQ(parsed, kSample);
}

} // namespace
