/*
 * Checks how VARIANT values are copied, cleared, converted and used to carry arrays. Conversions
 * run from a table in which a row names a source, a target type, the expected code and the
 * expected number or text; a single loop judges them all. The array tests make a round trip
 * through MakeVariantArray and ReadVariantArray, then give the reader malformed arrays built by
 * hand. Values that own memory are released in the test that made them, while references only
 * borrow what they point at.
 */
#include "platform/com/SafeArray.h"
#include "platform/com/VariantArray.h"
#include "platform/com/VariantConversion.h"
#include "platform/com/test/ComTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Stores the value in the union member that belongs to the type. Types without a case of their own
// keep 32 bits in lVal, which suits VT_I4 and VT_ERROR and does not matter for VT_NULL, but would
// not do for VT_I8 or VT_R8.
VARIANT Of(VARTYPE type, LONGLONG bits)
{
    VARIANT v{};
    v.vt = type;
    // Clears the eight bytes first, so that a narrow value such as a byte has no leftovers beside
    // it.
    v.llVal = 0;
    switch (type) {
    case VT_I2: v.iVal = static_cast<SHORT>(bits); break;
    case VT_UI1: v.bVal = static_cast<BYTE>(bits); break;
    case VT_BOOL: v.boolVal = static_cast<VARIANT_BOOL>(bits); break;
    default: v.lVal = static_cast<LONG>(bits); break;
    }
    return v;
}

TEST(Variant, CopyDuplicatesWhatItOwnsAndKeepsReferences)
{
    com::Variant text(u"value");
    com::Variant copy(text);
    EXPECT_EQ(TextOf(*copy.Get()), u"value");
    // The two must not share one string, as each VARIANT frees its own.
    EXPECT_NE(copy->bstrVal, text->bstrVal);

    LONG number = 5;
    VARIANT reference = ByRef(VT_I4, &number);
    VARIANT shallow{}, deep{};
    // VariantCopy repeats the pointer and keeps the by-reference flag; VariantCopyInd follows the
    // pointer and gives a plain VT_I4 with the value 5.
    ASSERT_EQ(VariantCopy(&shallow, &reference), S_OK);
    EXPECT_EQ(shallow.plVal, &number);
    ASSERT_EQ(VariantCopyInd(&deep, &reference), S_OK);
    EXPECT_EQ(deep.vt, VT_I4);
    EXPECT_EQ(deep.lVal, 5);
    EXPECT_EQ(VariantClear(&shallow), S_OK);
    EXPECT_EQ(number, 5) << "clearing a reference leaves what it points at";
}

TEST(Variant, ClearRefusesTypesItDoesNotKnow)
{
    VARIANT unknown{};
    unknown.vt = 0x0FFF;
    EXPECT_EQ(VariantClear(&unknown), DISP_E_BADVARTYPE);
    VARIANT empty{};
    EXPECT_EQ(VariantClear(&empty), S_OK);
}

// A row uses either number or text: a non-null text is compared as text, otherwise number counts.
// Rows that expect a failure use neither.
struct Coercion {
    const char* what;
    VARIANT from;
    VARTYPE to;
    HRESULT expected;
    DOUBLE number;           // expected numeric value, when the result is a number
    const char16_t* text;    // expected text, when the result is VT_BSTR
};

TEST(VariantChangeType, CoercesAsWindowsDoesWithoutALocale)
{
    com::Bstr n42(u" 42 "), real(u"2.5"), big(u"4294967296"), word(u"forty"), yes(u"True"), exponent(u"1.5e3");
    // The limits come from the target type: 300 fits the 16 bits of VT_I2 and 40000 exceeds its
    // 32767. True is -1, which an unsigned byte cannot hold. Halves go to the even neighbour, so
    // 2.5 gives 2 but 3.5 gives 4. The text 4294967296 is two to the 32nd, too big for VT_I4.
    const Coercion cases[] = {
        {"I4 to I2", Of(VT_I4, 300), VT_I2, S_OK, 300, nullptr},
        {"I4 to I2 overflow", Of(VT_I4, 40000), VT_I2, DISP_E_OVERFLOW, 0, nullptr},
        {"negative to UI4", Of(VT_I4, -1), VT_UI4, DISP_E_OVERFLOW, 0, nullptr},
        {"negative to UINT", Of(VT_I4, -1), VT_UINT, DISP_E_OVERFLOW, 0, nullptr},
        {"I4 to UINT", Of(VT_I4, 7), VT_UINT, S_OK, 7, nullptr},
        {"half rounds to even (2.5)", R8(2.5), VT_I4, S_OK, 2, nullptr},
        {"half rounds to even (3.5)", R8(3.5), VT_I4, S_OK, 4, nullptr},
        {"negative half", R8(-2.5), VT_I4, S_OK, -2, nullptr},
        {"R8 too big for I4", R8(3e9), VT_I4, DISP_E_OVERFLOW, 0, nullptr},
        {"R8 too big for R4", R8(1e300), VT_R4, DISP_E_OVERFLOW, 0, nullptr},
        {"true is -1", Of(VT_BOOL, VARIANT_TRUE), VT_I4, S_OK, -1, nullptr},
        {"true does not fit UI1", Of(VT_BOOL, VARIANT_TRUE), VT_UI1, DISP_E_OVERFLOW, 0, nullptr},
        {"nonzero is true", Of(VT_I4, 5), VT_BOOL, S_OK, VARIANT_TRUE, nullptr},
        {"text to I4", Text(n42), VT_I4, S_OK, 42, nullptr},
        {"text to R8", Text(real), VT_R8, S_OK, 2.5, nullptr},
        {"text with exponent", Text(exponent), VT_I4, S_OK, 1500, nullptr},
        {"text too big for I4", Text(big), VT_I4, DISP_E_OVERFLOW, 0, nullptr},
        {"word to I4", Text(word), VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"True to BOOL", Text(yes), VT_BOOL, S_OK, VARIANT_TRUE, nullptr},
        {"I4 to text", Of(VT_I4, -17), VT_BSTR, S_OK, 0, u"-17"},
        {"R8 to text", R8(0.1), VT_BSTR, S_OK, 0, u"0.1"},
        {"large R8 to text", R8(1e20), VT_BSTR, S_OK, 0, u"1E+20"},
        {"small R8 to text", R8(0.00001), VT_BSTR, S_OK, 0, u"1E-05"},
        {"whole R8 to text", R8(123456789012345.0), VT_BSTR, S_OK, 0, u"123456789012345"},
        {"bool to text", Of(VT_BOOL, VARIANT_TRUE), VT_BSTR, S_OK, 0, u"-1"},
        {"empty to text", VARIANT{}, VT_BSTR, S_OK, 0, u""},
        {"empty to I4", VARIANT{}, VT_I4, S_OK, 0, nullptr},
        {"null to I4", Of(VT_NULL, 0), VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"error to I4", Of(VT_ERROR, E_FAIL), VT_I4, S_OK, static_cast<DOUBLE>(E_FAIL), nullptr},
        {"error to text", Of(VT_ERROR, E_FAIL), VT_BSTR, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"I4 to error", Of(VT_I4, 5), VT_ERROR, S_OK, 5, nullptr},
        {"R8 to error", R8(5), VT_ERROR, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"to an unknown type", Of(VT_I4, 1), 0x0FFF, DISP_E_BADVARTYPE, 0, nullptr},
    };
    for (const Coercion& c : cases) {
        VARIANT result{};
        const HRESULT hr = VariantChangeType(&result, &c.from, 0, c.to);
        EXPECT_EQ(hr, c.expected) << c.what;
        // A refused conversion must leave the result as empty as it started, so there is nothing
        // to clear before the next row.
        if (FAILED(hr)) {
            EXPECT_EQ(result.vt, VT_EMPTY) << c.what;
            continue;
        }
        EXPECT_EQ(result.vt, c.to) << c.what;
        if (c.text != nullptr) {
            EXPECT_EQ(TextOf(result), c.text) << c.what;
        } else if (c.to != VT_EMPTY) {
            // A second conversion to VT_R8 lets one column of the table serve every numeric type;
            // a VT_BOOL result of true, for example, is compared as -1. VT_ERROR does not convert
            // to VT_R8, so that refusal is checked and the code itself is compared.
            VARIANT number{};
            ASSERT_EQ(VariantChangeType(&number, &result, 0, VT_R8), c.to == VT_ERROR ? DISP_E_TYPEMISMATCH : S_OK);
            if (c.to != VT_ERROR)
                EXPECT_DOUBLE_EQ(number.dblVal, c.number) << c.what;
            else
                EXPECT_EQ(result.scode, static_cast<SCODE>(c.number)) << c.what;
        }
        VariantClear(&result);
    }
}

TEST(VariantChangeType, AlphaBoolAndInPlaceAndByReference)
{
    VARIANT value = Of(VT_BOOL, VARIANT_FALSE);
    // Source and destination are the same VARIANT, so the old value has to be read before it is
    // overwritten. The flag gives the word "False"; without it a boolean becomes a number, as the
    // table's "-1" shows.
    ASSERT_EQ(VariantChangeType(&value, &value, VARIANT_ALPHABOOL, VT_BSTR), S_OK);
    EXPECT_EQ(TextOf(value), u"False");
    VariantClear(&value);
    LONG number = 12;
    VARIANT reference = ByRef(VT_I4, &number);
    VARIANT text{};
    // The reference is followed to the number 12 and the result owns a new text; only that text
    // needs clearing.
    ASSERT_EQ(VariantChangeType(&text, &reference, 0, VT_BSTR), S_OK);
    EXPECT_EQ(TextOf(text), u"12");
    VariantClear(&text);
}

TEST(VariantArray, ReadsArraysHeldDirectlyOrByReference)
{
    VARIANT numbers{};
    const LONG values[] = {3, 1, 4};
    ASSERT_EQ(com::MakeVariantArray(values, &numbers), S_OK);
    std::vector<LONG> read;
    ASSERT_EQ(com::ReadVariantArray(numbers, &read), S_OK);
    EXPECT_EQ(read, (std::vector<LONG>{3, 1, 4}));
    // Points at the array pointer inside numbers, which remains the owner: clearing numbers alone
    // frees the array.
    VARIANT reference = ByRef(VT_ARRAY | VT_I4, &numbers.parray);
    // Emptied so that the three elements counted below can come only from the second read.
    read.clear();
    ASSERT_EQ(com::ReadVariantArray(reference, &read), S_OK) << "VT_BYREF|VT_ARRAY is followed, not misread";
    EXPECT_EQ(read.size(), 3u);
    VariantClear(&numbers);

    const std::u16string words[] = {u"one", u"二"};
    // Texts may travel as strings or as VARIANTs; the reader has to give the same words for both,
    // the non-ASCII one included.
    for (VARTYPE elements : {VT_BSTR, VT_VARIANT}) {
        VARIANT texts{};
        ASSERT_EQ(com::MakeVariantArray(words, elements, &texts), S_OK);
        EXPECT_EQ(texts.vt, VT_ARRAY | elements);
        std::vector<std::u16string> back;
        ASSERT_EQ(com::ReadVariantArray(texts, &back), S_OK);
        EXPECT_EQ(back, (std::vector<std::u16string>{u"one", u"二"}));
        VariantClear(&texts);
    }
}

TEST(VariantArray, RefusesWhatIsNotTheArrayAsked)
{
    SAFEARRAYBOUND square[2] = {{2, 0}, {2, 0}};
    SAFEARRAY* twoDimensions = SafeArrayCreate(VT_I4, 2, square);
    SAFEARRAY* doubles = SafeArrayCreateVector(VT_R8, 0, 2);
    SAFEARRAY* nothing = nullptr;
    VARIANT notAnArray = I4(1);
    VARIANT nullArray{};
    nullArray.vt = VT_ARRAY | VT_I4;
    // Here the pointer to the array pointer is itself null, while the next one points at an array
    // pointer that is null; the reader has to check both levels.
    VARIANT nullReference = ByRef(VT_ARRAY | VT_I4, nullptr);
    VARIANT referenceToNull = ByRef(VT_ARRAY | VT_I4, &nothing);
    VARIANT square2{};
    square2.vt = VT_ARRAY | VT_I4;
    square2.parray = twoDimensions;
    VARIANT wrongElements{};
    wrongElements.vt = VT_ARRAY | VT_R8;
    wrongElements.parray = doubles;
    // The label says VT_I4 but the array holds doubles. A reader that believed the label would
    // take 8-byte elements for 4-byte ones, so the array's own type has to be checked.
    VARIANT mislabelled{};
    mislabelled.vt = VT_ARRAY | VT_I4;
    mislabelled.parray = doubles;
    const struct {
        const char* what;
        VARIANT value;
        HRESULT expected;
    } cases[] = {
        {"not an array", notAnArray, E_INVALIDARG},
        {"null array", nullArray, E_INVALIDARG},
        {"null reference", nullReference, E_INVALIDARG},
        {"reference to a null array", referenceToNull, E_INVALIDARG},
        {"two dimensions", square2, E_INVALIDARG},
        {"elements of the wrong type", wrongElements, DISP_E_BADVARTYPE},
        {"elements not of the type the VARIANT says", mislabelled, DISP_E_BADVARTYPE},
    };
    // Both readers must give the same code. The square holds VT_I4, which is wrong for texts too,
    // yet E_INVALIDARG is expected there: the number of dimensions is judged before the element
    // type.
    for (const auto& c : cases) {
        std::vector<LONG> numbers;
        std::vector<std::u16string> texts;
        EXPECT_EQ(com::ReadVariantArray(c.value, &numbers), c.expected) << c.what;
        EXPECT_EQ(com::ReadVariantArray(c.value, &texts), c.expected) << c.what;
    }
    // The arrays are destroyed directly and the VARIANTs are not cleared: two of them share the
    // array of doubles, which would otherwise be freed twice.
    SafeArrayDestroy(twoDimensions);
    SafeArrayDestroy(doubles);
}

} // namespace
