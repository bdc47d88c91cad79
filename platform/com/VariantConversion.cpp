/*
 * Converts a VARIANT from one type to another. VariantChangeType checks the target type, takes a
 * private copy of the source with references resolved, lets Convert work on it, and replaces the
 * target only after that succeeded. Convert settles equal types, empty, null, arrays, objects and
 * error codes first; what remains is text and numbers. Numeric sources and parsed text meet in
 * Number, from which ToNumeric makes the target type with its range check. Text output has its own
 * path, because its form depends on the source type and the flags.
 */
#include "platform/com/VariantConversion.h"

#include "platform/com/Dispatch.h"
#include "platform/com/SafeArray.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

// A number on its way between two types: exact integers stay integers.
struct Number {
    // Tells which of the two fields below counts; the other is left at zero.
    bool integral;
    LONGLONG integer;
    DOUBLE real;

    DOUBLE AsReal() const { return integral ? static_cast<DOUBLE>(integer) : real; }
};

bool IsInteger(VARTYPE type)
{
    switch (type) {
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
        return true;
    default:
        return false;
    }
}

bool IsNumeric(VARTYPE type) { return IsInteger(type) || type == VT_R4 || type == VT_R8 || type == VT_BOOL; }

// Expects a type that IsNumeric accepts, or VT_EMPTY, which counts as zero.
Number NumberOf(const VARIANT& value)
{
    switch (value.vt) {
    // Whether plain char is signed depends on the platform; the cast makes the byte 0xFF mean -1
    // everywhere.
    case VT_I1: return {true, static_cast<signed char>(value.cVal), 0};
    case VT_I2: return {true, value.iVal, 0};
    case VT_I4: return {true, value.lVal, 0};
    case VT_UI1: return {true, value.bVal, 0};
    case VT_UI2: return {true, value.uiVal, 0};
    case VT_UI4: return {true, value.ulVal, 0};
    case VT_INT: return {true, value.intVal, 0};
    case VT_UINT: return {true, value.uintVal, 0};
    // Any non-zero boolVal becomes -1, the value of VARIANT_TRUE, so true converts to the number
    // -1 and not to 1.
    case VT_BOOL: return {true, value.boolVal != 0 ? -1 : 0, 0};
    case VT_R4: return {false, 0, value.fltVal};
    case VT_R8: return {false, 0, value.dblVal};
    default: return {true, 0, 0}; // VT_EMPTY
    }
}

std::pair<LONGLONG, LONGLONG> RangeOf(VARTYPE type)
{
    switch (type) {
    case VT_I1: return {-128, 127};
    case VT_I2: return {-32768, 32767};
    case VT_UI1: return {0, 255};
    case VT_UI2: return {0, 65535};
    case VT_UI4:
    case VT_UINT: return {0, 0xFFFFFFFFll};
    // The default covers the signed 32-bit types, VT_I4 and VT_INT.
    default: return {-0x80000000ll, 0x7FFFFFFFll};
    }
}

HRESULT ToInteger(const Number& number, VARTYPE type, VARIANT& out)
{
    LONGLONG value = number.integer;
    if (!number.integral) {
        // NaN and infinity have no integer form and would slip through or upset the steps below,
        // so they are refused first.
        if (!std::isfinite(number.real))
            return DISP_E_OVERFLOW;
        // A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
        const DOUBLE rounded = std::nearbyint(number.real); // the default mode rounds half to even
        // Casting a real outside the LONGLONG range is undefined, so the value is bounded just
        // inside 2^63 (about 9.22e18) before the cast.
        if (rounded < -9.2e18 || rounded > 9.2e18)
            return DISP_E_OVERFLOW;
        value = static_cast<LONGLONG>(rounded);
    }
    // The range is tested after rounding: for VT_UI1, 254.5 becomes 254 and fits, while 255.5
    // becomes 256 and overflows.
    const auto [low, high] = RangeOf(type);
    if (value < low || value > high)
        return DISP_E_OVERFLOW;
    out.vt = type;
    switch (type) {
    case VT_I1: out.cVal = static_cast<CHAR>(value); break;
    case VT_I2: out.iVal = static_cast<SHORT>(value); break;
    case VT_UI1: out.bVal = static_cast<BYTE>(value); break;
    case VT_UI2: out.uiVal = static_cast<USHORT>(value); break;
    case VT_UI4: out.ulVal = static_cast<ULONG>(value); break;
    case VT_UINT: out.uintVal = static_cast<UINT>(value); break;
    case VT_INT: out.intVal = static_cast<INT>(value); break;
    default: out.lVal = static_cast<LONG>(value); break;
    }
    return S_OK;
}

HRESULT ToNumeric(const Number& number, VARTYPE type, VARIANT& out)
{
    if (IsInteger(type))
        return ToInteger(number, type, out);
    // The tag may be set before the float check below can fail, since none of the types reaching
    // this point owns anything.
    out.vt = type;
    if (type == VT_BOOL) {
        // Truth is tested on the unrounded number, so 0.5 is true although it would round to the
        // integer 0.
        out.boolVal = (number.integral ? number.integer != 0 : number.real != 0) ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (type == VT_R8) {
        out.dblVal = number.AsReal();
    } else {
        const DOUBLE real = number.AsReal();
        // Only finite values beyond FLOAT's range overflow, such as 1e39; infinity and NaN pass
        // through as their float counterparts.
        if (std::isfinite(real) && std::fabs(real) > std::numeric_limits<FLOAT>::max())
            return DISP_E_OVERFLOW;
        out.fltVal = static_cast<FLOAT>(real);
    }
    return S_OK;
}

// Text

std::u16string Widen(std::string_view text) { return std::u16string(text.begin(), text.end()); }

// A real number with `digits` significant digits: plain for exponents -5 < e < digits,
// otherwise as "1.5E+20" with at least two exponent digits.
std::string FormatReal(DOUBLE value, int digits)
{
    // Zero is answered here, which also drops the sign of negative zero.
    if (value == 0)
        return "0";
    char buffer[64];
    // Scientific form has one digit before the point, so a precision of digits - 1 gives `digits`
    // significant digits. With 15 digits the longest result is 22 characters, well within the
    // buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific, digits - 1);
    std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    const int exponent = std::stoi(text.substr(e + 1));
    std::string sign = text[0] == '-' ? "-" : "";
    // The mantissa is kept as bare digits without point or trailing zeros, and the exponent
    // decides where the point goes. For 1234.5 that is "12345" with exponent 3.
    std::string mantissa;
    for (char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9')
            mantissa.push_back(c);
    }
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
    if (exponent > -5 && exponent < digits) {
        // For 0.00012 the exponent is -4 and the mantissa "12", so three zeros follow the point.
        if (exponent < 0)
            return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
        // The number of digits before the point: 1234.5 has 4, giving "1234" and "5", while 100
        // has mantissa "1" and 3 places, so two zeros are added back.
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (mantissa.size() <= whole)
            return sign + mantissa + std::string(whole - mantissa.size(), '0');
        return sign + mantissa.substr(0, whole) + "." + mantissa.substr(whole);
    }
    std::string out = sign + mantissa.substr(0, 1);
    if (mantissa.size() > 1)
        out += "." + mantissa.substr(1);
    const int magnitude = std::abs(exponent);
    out += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10)
        out += "0";
    return out + std::to_string(magnitude);
}

// A VT_BOOL without VARIANT_ALPHABOOL falls through to the integer branch and reads "-1" or "0".
HRESULT ToText(const VARIANT& value, USHORT flags, std::u16string& text)
{
    if (value.vt == VT_EMPTY) {
        text.clear();
    } else if (value.vt == VT_BOOL && (flags & VARIANT_ALPHABOOL) != 0) {
        text = value.boolVal != 0 ? u"True" : u"False";
    } else if (value.vt == VT_R4 || value.vt == VT_R8) {
        const DOUBLE real = value.vt == VT_R4 ? value.fltVal : value.dblVal;
        if (!std::isfinite(real))
            return DISP_E_OVERFLOW;
        // Seven digits hide the noise of widening a float: 0.1f is about 0.100000001490116 as a
        // DOUBLE but comes out as "0.1".
        text = Widen(FormatReal(real, value.vt == VT_R4 ? 7 : 15));
    } else if (IsNumeric(value.vt)) {
        text = Widen(std::to_string(NumberOf(value).integer));
    } else {
        return DISP_E_TYPEMISMATCH;
    }
    return S_OK;
}

// Only spaces and tabs are removed; a line break stays and makes the number parser refuse the
// text.
std::u16string_view Trim(std::u16string_view text)
{
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t'))
        text.remove_suffix(1);
    return text;
}

// Only `text` is folded, and only its ASCII letters, so `lower` must already be in lower case.
bool EqualsNoCase(std::u16string_view text, std::u16string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != lower[i])
            return false;
    }
    return true;
}

// Reads "[+-]digits[.digits][e[+-]digits]"; integers stay exact.
HRESULT ParseNumber(std::u16string_view text, Number& number)
{
    text = Trim(text);
    std::string ascii;
    for (char16_t c : text) {
        // Checked before narrowing, as the cast would otherwise turn some other character into a
        // digit.
        if (c > 0x7F)
            return DISP_E_TYPEMISMATCH;
        ascii.push_back(static_cast<char>(c));
    }
    // from_chars accepts a minus but no leading plus, so one plus is removed here; a second one is
    // refused.
    if (!ascii.empty() && ascii[0] == '+')
        ascii.erase(0, 1);
    if (ascii.empty() || ascii[0] == '+')
        return DISP_E_TYPEMISMATCH;
    const char* begin = ascii.data();
    const char* end = begin + ascii.size();
    // Without a point or exponent the text is read as an integer, which keeps every digit exact.
    // "1e3" takes the other path and becomes the real 1000. "inf" and "nan" come here too and are
    // refused, as they hold no digits.
    if (ascii.find_first_of(".eE") == std::string::npos) {
        LONGLONG integer = 0;
        const auto result = std::from_chars(begin, end, integer);
        if (result.ec == std::errc::result_out_of_range)
            return DISP_E_OVERFLOW;
        // Parsing must use up the whole text, so "12abc" is a mismatch and not 12.
        if (result.ec != std::errc() || result.ptr != end)
            return DISP_E_TYPEMISMATCH;
        number = {true, integer, 0};
        return S_OK;
    }
    DOUBLE real = 0;
    const auto result = std::from_chars(begin, end, real, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        return DISP_E_OVERFLOW;
    if (result.ec != std::errc() || result.ptr != end)
        return DISP_E_TYPEMISMATCH;
    number = {false, 0, real};
    return S_OK;
}

HRESULT FromText(std::u16string_view text, VARTYPE type, VARIANT& out)
{
    // Words are tried first; any other text must be a number, so "2" is true and "yes" is a type
    // mismatch.
    if (type == VT_BOOL) {
        const std::u16string_view trimmed = Trim(text);
        if (EqualsNoCase(trimmed, u"true") || EqualsNoCase(trimmed, u"#true#"))
            return ToNumeric({true, -1, 0}, type, out);
        if (EqualsNoCase(trimmed, u"false") || EqualsNoCase(trimmed, u"#false#"))
            return ToNumeric({true, 0, 0}, type, out);
    }
    // Empty text is a mismatch here, whereas a VT_EMPTY value converts to zero.
    Number number{};
    const HRESULT hr = ParseNumber(text, number);
    if (FAILED(hr))
        return hr;
    return ToNumeric(number, type, out);
}

// Objects

HRESULT ToObject(const VARIANT& value, VARTYPE type, VARIANT& out)
{
    IUnknown* object = value.vt == VT_UNKNOWN ? value.punkVal : value.pdispVal;
    // The tag and a null pointer are set before the query, so `out` can be cleared after a
    // failure, and a null object simply becomes a null of the new type.
    out.vt = type;
    out.punkVal = nullptr;
    if (object == nullptr)
        return S_OK;
    const IID& iid = type == VT_DISPATCH ? IID_IDispatch : IID_IUnknown;
    void* answer = nullptr;
    // The reference that QueryInterface adds is the one `out` owns; the source keeps its own.
    if (FAILED(object->QueryInterface(iid, &answer)))
        return DISP_E_TYPEMISMATCH;
    // The void pointer is cast to the very interface that was asked for and stored in the union
    // member matching the tag.
    if (type == VT_DISPATCH)
        out.pdispVal = static_cast<IDispatch*>(answer);
    else
        out.punkVal = static_cast<IUnknown*>(answer);
    return S_OK;
}

// The conversion of a plain (not VT_BYREF) value into an empty `out`.
HRESULT Convert(const VARIANT& value, USHORT flags, VARTYPE type, VARIANT& out)
{
    // Equal types are copied before the refusals below, so VT_NULL to VT_NULL and an array to its
    // own type succeed.
    if (type == value.vt)
        return VariantCopy(&out, &value);
    // Every source may become VT_EMPTY, even VT_NULL or an array, so this has to come before the
    // next check. `out` is already empty.
    if (type == VT_EMPTY)
        return S_OK;
    if (value.vt == VT_NULL || type == VT_NULL || (value.vt & VT_ARRAY) != 0 || (type & VT_ARRAY) != 0)
        return DISP_E_TYPEMISMATCH;
    if (type == VT_UNKNOWN || type == VT_DISPATCH) {
        if (value.vt != VT_UNKNOWN && value.vt != VT_DISPATCH)
            return DISP_E_TYPEMISMATCH;
        return ToObject(value, type, out);
    }
    // An object is not asked for a default value; it converts only to the other interface type.
    if (value.vt == VT_UNKNOWN || value.vt == VT_DISPATCH)
        return DISP_E_TYPEMISMATCH;
    if (value.vt == VT_ERROR || type == VT_ERROR) {
        // An error code is a 32-bit signed value; it meets only the signed 32-bit types.
        const VARTYPE other = value.vt == VT_ERROR ? type : value.vt;
        if (other != VT_I4 && other != VT_INT && other != VT_ERROR)
            return DISP_E_TYPEMISMATCH;
        out.vt = type;
        // The error code and the signed 32-bit numbers are all 32-bit members at the same place in
        // the union, so one assignment serves either direction.
        out.lVal = value.lVal;
        return S_OK;
    }
    if (type == VT_BSTR) {
        std::u16string text;
        const HRESULT hr = ToText(value, flags, text);
        if (FAILED(hr))
            return hr;
        out.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        if (out.bstrVal == nullptr)
            return E_OUTOFMEMORY;
        // The tag is set only once the string exists, so a failed allocation leaves `out` empty.
        out.vt = VT_BSTR;
        return S_OK;
    }
    if (value.vt == VT_BSTR)
        return FromText({value.bstrVal == nullptr ? u"" : value.bstrVal, SysStringLen(value.bstrVal)}, type, out);
    // Only VT_EMPTY and numeric sources get this far, and the target is numeric too.
    return ToNumeric(NumberOf(value), type, out);
}

bool IsTargetType(VARTYPE type)
{
    if ((type & VT_BYREF) != 0)
        return false;
    // VT_VARIANT is accepted only as an array's element type, while VT_EMPTY and VT_NULL are
    // accepted only on their own.
    const VARTYPE base = type & VT_TYPEMASK;
    if ((type & VT_ARRAY) != 0)
        return com::IsKnownValueType(base) && base != VT_EMPTY && base != VT_NULL;
    return com::IsKnownValueType(base) && base != VT_VARIANT;
}

} // namespace

HRESULT VariantChangeType(VARIANTARG* target, const VARIANTARG* source, USHORT flags, VARTYPE type)
{
    if (target == nullptr || source == nullptr)
        return E_INVALIDARG;
    if (!IsTargetType(type))
        return DISP_E_BADVARTYPE;
    VARIANT value{};
    // Working on an owned copy lets source and target be the same VARIANT, and means Convert never
    // meets VT_BYREF.
    HRESULT hr = VariantCopyInd(&value, source);
    if (FAILED(hr))
        return hr;
    VARIANT converted{};
    hr = Convert(value, flags, type, converted);
    // The result holds its own string or reference by now, so the copy can go whether or not the
    // conversion worked.
    VariantClear(&value);
    if (FAILED(hr)) {
        VariantClear(&converted);
        return hr;
    }
    // The target gives up its old value only now, so a failed conversion leaves it unchanged.
    hr = VariantClear(target);
    if (FAILED(hr)) {
        VariantClear(&converted);
        return hr;
    }
    *target = converted;
    return S_OK;
}
