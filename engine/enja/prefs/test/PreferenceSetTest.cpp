/*
 * Checks the typed view that PreferenceSet gives of a preferences object: text in the ANSI code
 * page, and flags read from leading decimal digits. A test object stands behind the interface, so
 * a test can set its values directly or make its reads fail. A missing name reads as empty, while
 * other failures arrive as a thrown HRESULT.
 */
#include "engine/enja/prefs/PreferenceSet.h"

#include "common/services/test/TestPreferences.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace enja {
namespace {

TEST(PreferenceNumber, ReadsTheDecimalNumberAtTheStart)
{
    // Leading blanks and one sign are accepted, and reading stops at the first non-digit: "
    // \t42abc" gives 42. Text without a number gives 0, and values out of range stop at the
    // nearest 32-bit limit.
    const std::vector<std::pair<const char*, std::int32_t>> cases{
        {"1", 1},
        {"007", 7},
        {"  \t42abc", 42},
        {"+5", 5},
        {"-12", -12},
        {"", 0},
        {"abc", 0},
        {"- 1", 0},
        {"x1", 0},
        {"0", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999999999999", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-99999999999999999999", -2147483647 - 1},
    };
    for (const auto& [value, number] : cases)
        EXPECT_EQ(PreferenceNumber(value), number) << value;
}

class PreferenceSetTest : public ::testing::Test {
protected:
    // Must stay declared before the set, whose initializer uses this pointer.
    com::ComPtr<client::testing::TestPreferences> object = client::testing::TestPreferences::Create();
    PreferenceSet set{static_cast<ITranslationPreferences2*>(object.Get())};
};

TEST_F(PreferenceSetTest, ReadsTextNumbersAndMissingNames)
{
    object->values = {{u"Politeness", u"Desu"}, {u"HTML", u"007"}, {u"SGML", u"abc"}, {u"UseFuzzy", u""}};
    EXPECT_EQ(set.GetString("Politeness"), "Desu");
    EXPECT_EQ(set.GetString("Missing"), "");
    EXPECT_TRUE(set.GetBool("HTML"));
    EXPECT_FALSE(set.GetBool("SGML"));
    EXPECT_FALSE(set.GetBool("UseFuzzy"));
    EXPECT_FALSE(set.GetBool("Missing"));
}

TEST_F(PreferenceSetTest, WritesAndReadsInTheAnsiCodePage)
{
    set.Put("LearningDirectory", "\x8A\x77\x8F\x4B");
    // Each character takes two bytes in Shift-JIS, 8A 77 for 学 and 8F 4B for 習, but one UTF-16
    // unit in the object.
    EXPECT_EQ(object->values.at(u"LearningDirectory"), u"学習");
    EXPECT_EQ(set.GetString("LearningDirectory"), "\x8A\x77\x8F\x4B");
}

// The HRESULT that `call` throws, or S_OK.
template <class Call>
HRESULT ThrownBy(Call call)
{
    try {
        call();
    } catch (HRESULT hr) {
        return hr;
    }
    return S_OK;
}

TEST_F(PreferenceSetTest, OtherFailuresAreThrown)
{
    object->failingReads = {u"HTML"};
    EXPECT_EQ(ThrownBy([&] { set.GetString("HTML"); }), E_FAIL);
    EXPECT_EQ(ThrownBy([&] { set.GetBool("HTML"); }), E_FAIL);
    // Constructing a set over such an object, or over null, doesn't throw; the error comes with
    // the first use.
    object->offersPreferences = false;
    const PreferenceSet without(static_cast<ITranslationPreferences2*>(object.Get()));
    const PreferenceSet none(nullptr);
    for (const PreferenceSet* set : {&without, &none}) {
        EXPECT_EQ(ThrownBy([&] { set->Put("HTML", "1"); }), E_NOINTERFACE);
        EXPECT_EQ(ThrownBy([&] { set->GetString("HTML"); }), E_NOINTERFACE);
    }
}

} // namespace
} // namespace enja
