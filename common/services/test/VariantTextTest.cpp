/*
 * Checks how a VARIANT becomes text, in a plain form and in a form for display. The two differ
 * where a number is an HRESULT with a known name: plain text keeps the hexadecimal digits and
 * display text shows the name.
 */
#include "common/services/VariantText.h"

#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace client {
namespace {

// The value is written through lVal whatever the type says. For VT_I2 a reader sees just the low
// 16 bits, so values for that type must fit in them.
com::Variant Number(VARTYPE type, LONG value)
{
    com::Variant variant;
    variant->vt = type;
    variant->lVal = value;
    return variant;
}

com::Variant Real(double value)
{
    com::Variant variant;
    variant->vt = VT_R8;
    variant->dblVal = value;
    return variant;
}

// The type decides the notation: VT_I4 and VT_ERROR are written in hexadecimal, VT_I2 in decimal,
// so 12 stays 12. A VT_I4 that holds an error code gets its name as well. Empty variants and null
// objects give empty text.
TEST(VariantText, ValuesAsPlainAndDisplayText)
{
    struct Case {
        com::Variant value;
        std::string plain;
        std::string display;
    };
    const std::vector<Case> cases{
        {Number(VT_I4, 5), "0x5", "0x5"},
        {Number(VT_I4, 0), "0x0", "0x0"},
        {Number(VT_ERROR, E_OUTOFMEMORY), "0x8007000e", "E_OUTOFMEMORY"},
        {Number(VT_I4, E_NOINTERFACE), "0x80004002", "E_NOINTERFACE"},
        {Number(VT_ERROR, static_cast<LONG>(0x8001010C)), "0x8001010c", "0x8001010c"},
        {com::Variant(u"Medical.WQUEJ"), "Medical.WQUEJ", "Medical.WQUEJ"},
        {com::Variant(u"辞書"), "\x8e\xab\x8f\x91", "\x8e\xab\x8f\x91"},
        {com::Variant(), "", ""},
        {Real(1.5), "1.5", "1.5"},
        {Number(VT_I2, 12), "12", "12"},
        {com::Variant(static_cast<IDispatch*>(nullptr)), "", ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(VariantToString(*cases[i].value.Get()), cases[i].plain);
        EXPECT_EQ(VariantToDisplayString(*cases[i].value.Get()), cases[i].display);
    }
}

// A code without a name falls back to its hexadecimal digits, and this includes S_OK, which reads
// 0x0.
TEST(VariantText, HResultNames)
{
    EXPECT_EQ(HResultName(E_INVALIDARG), "E_INVALIDARG");
    EXPECT_EQ(HResultName(static_cast<HRESULT>(0x80010108)),
              "RPC_E_DISCONNECTED - The object invoked has disconnected from its clients");
    EXPECT_EQ(HResultName(static_cast<HRESULT>(0x800401C4)), "CONVERT10_E_STG_FMT");
    EXPECT_EQ(HResultName(S_OK), "0x0");
    EXPECT_EQ(HResultName(E_UNEXPECTED), "0x8000ffff");
}

} // namespace
} // namespace client
