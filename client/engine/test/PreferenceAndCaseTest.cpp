// A single preference read as text, and names upper-cased for comparisons without case.
#include "client/engine/TranslationPreference.h"
#include "client/engine/UpperCaseNames.h"
#include "common/services/test/TestPreferences.h"

#include "platform/com/ComObject.h"

#include <gtest/gtest.h>

namespace client {
namespace {

using client::testing::TestPreferences;

// A value that is set but empty and a name that was never set give the same empty text, so a
// caller of GetTranslationPreference can't tell the two apart by the result.
TEST(GetTranslationPreferenceTest, ASetValueItsTextAndAMissingOneEmpty)
{
    const com::ComPtr<TestPreferences> preferences = TestPreferences::Create();
    preferences->values = {{u"LearningDirectory", u"学習1"}, {u"Empty", u""}};
    IUnknown* object = static_cast<ITranslationPreferences2*>(preferences.Get());
    EXPECT_EQ(GetTranslationPreference(object, u"LearningDirectory"), u"学習1");
    EXPECT_EQ(GetTranslationPreference(object, u"Empty"), u"");
    EXPECT_EQ(GetTranslationPreference(object, u"Missing"), u"");
}

TEST(GetTranslationPreferenceTest, AFailingReadAndAnObjectWithoutTheInterfaceAreThrown)
{
    const com::ComPtr<TestPreferences> preferences = TestPreferences::Create();
    preferences->values = {{u"UseLearning", u"1"}};
    preferences->failingReads = {u"UseLearning"};
    IUnknown* object = static_cast<ITranslationPreferences2*>(preferences.Get());
    // Failures come as a thrown HRESULT. ADD_FAILURE is reached only when the call returns
    // normally, so a swallowed error can't pass unnoticed.
    try {
        GetTranslationPreference(object, u"UseLearning");
        ADD_FAILURE() << "a failing read gave a value";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_FAIL);
    }
    try {
        // A null object gives E_NOINTERFACE, a different code from the E_FAIL of a preference that
        // exists but can't be read.
        GetTranslationPreference(nullptr, u"UseLearning");
        ADD_FAILURE() << "no object gave a value";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_NOINTERFACE);
    }
}

// The result holds only the part from `start` on: "abcdef" from 3 gives "DEF". A start at the end
// or past it, such as 3 or 10 for "abc", gives an empty text, where a plain substr(10) would
// throw.
TEST(MakeUpperCaseTest, WideNamesFromTheStartOn)
{
    const struct {
        std::u16string_view text;
        std::size_t start;
        std::u16string_view upper;
    } cases[] = {
        {u"legal.wquej", 0, u"LEGAL.WQUEJ"},
        {u"Mixed_Case-1.txt", 0, u"MIXED_CASE-1.TXT"},
        {u"ｌｅｇａｌ", 0, u"ＬＥＧＡＬ"},
        {u"äöü é", 0, u"ÄÖÜ É"},
        {u"辞書a", 0, u"辞書A"},
        {u"abcdef", 3, u"DEF"},
        {u"abc", 3, u""},
        {u"abc", 10, u""},
        {u"", 0, u""},
        // "ß" has no single-unit upper case and stays; a surrogate pair stays whole.
        {u"straße", 0, u"STRAßE"},
        {u"\U0001D41Ax", 0, u"\U0001D41AX"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeUpperCase(c.text, c.start), c.upper) << std::string(c.text.begin(), c.text.end());
}

// Upper-casing byte by byte would leave 82 81 unchanged, since neither byte is an ASCII letter, so
// the pair has to be taken as one character. The literal "\x83\x5c" "a" is split because "a" is a
// hex digit and would otherwise be read into the escape.
TEST(MakeUpperCaseTest, NarrowNamesInCodePage932)
{
    const struct {
        std::string_view text;
        std::size_t start;
        std::string_view upper;
    } cases[] = {
        {"legal.wqpej", 0, "LEGAL.WQPEJ"},
        {"abcdef", 2, "CDEF"},
        // Full-width "ａ" (82 81) becomes "Ａ" (82 60); the second byte of "ソ" (83 5C) is no
        // backslash and no letter and stays.
        {"\x82\x81x", 0, "\x82\x60X"},
        {"\x83\x5c" "a", 0, "\x83\x5c" "A"},
        {"abc", 5, ""},
        {"", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeUpperCase(c.text, c.start), c.upper) << c.text;
}

} // namespace
} // namespace client
