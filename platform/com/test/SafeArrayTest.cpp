/*
 * Checks the SAFEARRAY functions and the com::SafeArrayData accessor: bounds and element order,
 * copying of elements, and the limits on what can be created. Arrays are filled and read through
 * indices, and once also through the accessor, which locks the array for as long as it lives. An
 * array can be destroyed only when its lock count is back to zero, so each test ends by destroying
 * what it made.
 */
#include "platform/com/SafeArray.h"
#include "platform/com/VariantArray.h"
#include "platform/com/test/ComTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(SafeArray, TwoDimensionsWithLowerBoundsOtherThanZero)
{
    // Each pair is an element count and a lower bound: indices 1 to 3 in the first dimension, -1
    // to 0 in the second.
    const SAFEARRAYBOUND bounds[2] = {{3, 1}, {2, -1}};
    SAFEARRAY* array = SafeArrayCreate(VT_I4, 2, bounds);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(SafeArrayGetDim(array), 2u);
    LONG low = 0, high = 0;
    // Dimensions are numbered from 1, so 2 is the last one here and 3 is refused below.
    EXPECT_EQ(SafeArrayGetLBound(array, 2, &low), S_OK);
    EXPECT_EQ(SafeArrayGetUBound(array, 2, &high), S_OK);
    EXPECT_EQ(low, -1);
    EXPECT_EQ(high, 0);
    EXPECT_EQ(SafeArrayGetLBound(array, 3, &low), DISP_E_BADINDEX);
    for (LONG i = 1; i <= 3; ++i) {
        for (LONG j = -1; j <= 0; ++j) {
            LONG indices[2] = {i, j};
            // Gives each element a value that tells its indices: (1, -1) holds 9, (2, -1) holds 19
            // and (3, 0) holds 30.
            LONG value = i * 10 + j;
            ASSERT_EQ(SafeArrayPutElement(array, indices, &value), S_OK);
        }
    }
    // 4 is one past the upper bound of the first dimension, while 0 is valid in the second.
    LONG outside[2] = {4, 0};
    LONG value = 0;
    EXPECT_EQ(SafeArrayGetElement(array, outside, &value), DISP_E_BADINDEX);
    {
        com::SafeArrayData<LONG> data(array);
        ASSERT_TRUE(data.Valid());
        EXPECT_EQ(data.Elements().size(), 6u);
        // Offset 1 is (2, -1), hence 19. Were the last dimension the fastest, it would be (1, 0)
        // with 10.
        EXPECT_EQ(data.Elements()[1], 2 * 10 - 1) << "the first dimension varies fastest";
        EXPECT_EQ(SafeArrayDestroy(array), DISP_E_ARRAYISLOCKED) << "accessed, so locked";
    }
    EXPECT_EQ(SafeArrayDestroy(array), S_OK) << "unlocked when the access ended";
}

TEST(SafeArray, ElementsOfEveryKindAreCopiedInAndOut)
{
    SAFEARRAY* texts = SafeArrayCreateVector(VT_BSTR, 0, 1);
    SAFEARRAY* variants = SafeArrayCreateVector(VT_VARIANT, 5, 1);
    SAFEARRAY* bytes = SafeArrayCreateVector(VT_UI1, 0, 2);
    SAFEARRAY* objects = SafeArrayCreateVector(VT_DISPATCH, 0, 1);
    ASSERT_TRUE(texts && variants && bytes && objects);
    LONG zero = 0, five = 5, one = 1;
    com::Bstr word(u"word");
    // A BSTR is passed as the pointer itself, whereas numbers are passed by address. Reading needs
    // the address of a BSTR, and the caller frees the copy.
    ASSERT_EQ(SafeArrayPutElement(texts, &zero, word.Get()), S_OK);
    BSTR back = nullptr;
    ASSERT_EQ(SafeArrayGetElement(texts, &zero, &back), S_OK);
    EXPECT_NE(back, word.Get());
    EXPECT_EQ(std::u16string(back), u"word");
    SysFreeString(back);
    com::Variant number(LONG{9});
    ASSERT_EQ(SafeArrayPutElement(variants, &five, number.Get()), S_OK);
    BYTE byte = 200;
    ASSERT_EQ(SafeArrayPutElement(bytes, &one, &byte), S_OK);
    EXPECT_EQ(SafeArrayPutElement(objects, &zero, nullptr), S_OK);
    SAFEARRAY* copy = nullptr;
    // The copy keeps the lower bound, so its only element is again at index 5.
    ASSERT_EQ(SafeArrayCopy(variants, &copy), S_OK);
    VARIANT element{};
    ASSERT_EQ(SafeArrayGetElement(copy, &five, &element), S_OK);
    EXPECT_EQ(element.lVal, 9);
    VARTYPE type = VT_EMPTY;
    EXPECT_EQ(SafeArrayGetVartype(bytes, &type), S_OK);
    EXPECT_EQ(type, VT_UI1);
    for (SAFEARRAY* array : {texts, variants, bytes, objects, copy})
        EXPECT_EQ(SafeArrayDestroy(array), S_OK);
}

TEST(SafeArray, RefusesWhatItCannotHold)
{
    const SAFEARRAYBOUND bounds[3] = {{1, 0}, {1, 0}, {1, 0}};
    // The bounds themselves are valid, so only the number of dimensions or the element type can be
    // the cause of each refusal.
    EXPECT_EQ(SafeArrayCreate(VT_I4, 3, bounds), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_I4, 0, bounds), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_CLSID, 1, bounds), nullptr);
    SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 0, 1);
    // An unlock without a lock is an error and must not take the count below zero, or the lock
    // that follows would not protect the array.
    EXPECT_EQ(SafeArrayUnlock(array), E_UNEXPECTED);
    EXPECT_EQ(SafeArrayLock(array), S_OK);
    EXPECT_EQ(SafeArrayDestroy(array), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(SafeArrayUnlock(array), S_OK);
    EXPECT_EQ(SafeArrayDestroy(array), S_OK);
}

} // namespace
