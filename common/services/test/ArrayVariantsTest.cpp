/*
 * Checks that number and text lists become one-dimensional arrays with lower bound 0. Each list is
 * converted, its shape is checked through the SAFEARRAY calls, and its contents are read back with
 * ReadVariantArray and compared with the input. A null target must be reported by a thrown
 * HRESULT.
 */
#include "common/services/ArrayVariants.h"

#include "platform/com/VariantArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace client {
namespace {

using namespace std::string_literals;

// The array's element type, lower bound and element count.
void ExpectShape(const VARIANT& value, VARTYPE elementType, std::size_t count)
{
    // A failed ASSERT leaves only this helper; the calling test goes on to its read-back.
    ASSERT_EQ(value.vt, VT_ARRAY | elementType);
    ASSERT_EQ(SafeArrayGetDim(value.parray), 1U);
    VARTYPE stored = VT_EMPTY;
    ASSERT_EQ(SafeArrayGetVartype(value.parray, &stored), S_OK);
    EXPECT_EQ(stored, elementType);
    LONG lower = -1;
    LONG upper = -2;
    ASSERT_EQ(SafeArrayGetLBound(value.parray, 1, &lower), S_OK);
    ASSERT_EQ(SafeArrayGetUBound(value.parray, 1, &upper), S_OK);
    EXPECT_EQ(lower, 0);
    // An empty array has upper bound -1, so -1 - 0 + 1 gives the expected 0.
    EXPECT_EQ(upper - lower + 1, static_cast<LONG>(count));
}

TEST(ArrayVariants, NumbersBecomeAnUnsignedArrayInOrder)
{
    // The last list has values above the signed 32-bit range. They are read as LONG, 0xFFFFFFFF as
    // -1, and get their unsigned value back in the conversion before the comparison.
    const std::vector<std::vector<std::uint32_t>> cases = {
        {}, {7}, {0, 1, 2, 3}, {0xFFFFFFFFu, 0x80000000u, 99999}};
    for (const std::vector<std::uint32_t>& values : cases) {
        SCOPED_TRACE(values.size());
        com::Variant made;
        MakeUI4ArrayVariant(values, made.Get());
        ExpectShape(*made.Get(), VT_UI4, values.size());
        std::vector<LONG> read;
        ASSERT_EQ(com::ReadVariantArray(*made.Get(), &read), S_OK);
        EXPECT_EQ(std::vector<std::uint32_t>(read.begin(), read.end()), values);
    }
}

TEST(ArrayVariants, TextsBecomeAStringArrayCopiedWhole)
{
    // The s suffix keeps the text after the embedded NUL, so a copy that stopped at the terminator
    // would fail. The 40000-character text checks a long string.
    const std::vector<std::vector<std::u16string>> cases = {
        {}, {u"Noun"}, {u""s, u"a\0b"s, u"名詞"}, {std::u16string(40000, u'x')}};
    for (const std::vector<std::u16string>& texts : cases) {
        SCOPED_TRACE(texts.size());
        com::Variant made;
        MakeBSTRArrayVariant(texts, made.Get());
        ExpectShape(*made.Get(), VT_BSTR, texts.size());
        std::vector<std::u16string> read;
        ASSERT_EQ(com::ReadVariantArray(*made.Get(), &read), S_OK);
        EXPECT_EQ(read, texts);
    }
}

// The HRESULT the call throws, S_OK when it throws nothing.
template <class Call>
HRESULT Thrown(Call call)
{
    // Catches a thrown HRESULT only; an exception of another type passes through and fails the
    // test.
    try {
        call();
    } catch (HRESULT hr) {
        return hr;
    }
    return S_OK;
}

TEST(ArrayVariants, ANullOutVariantIsThrownAsAPointerError)
{
    const std::vector<std::uint32_t> values = {1};
    const std::vector<std::u16string> texts = {u"a"};
    EXPECT_EQ(Thrown([&] { MakeUI4ArrayVariant(values, nullptr); }), E_POINTER);
    EXPECT_EQ(Thrown([&] { MakeBSTRArrayVariant(texts, nullptr); }), E_POINTER);
}

} // namespace
} // namespace client
