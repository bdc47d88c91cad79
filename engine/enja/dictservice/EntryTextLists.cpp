/*
 * Converts between the array and text shapes of an entry's lists. SafeArrayToStringVector checks
 * shape and element type before it reads elements, and reports trouble by throwing an HRESULT, so
 * its callers need a guard such as GuardedCall. SplitSemanticAtoms and JoinSemanticAtoms mirror
 * each other: an empty list is written as "automatic" and read back as empty.
 */
#include "engine/enja/dictservice/EntryTextLists.h"

#include "engine/enja/dictservice/ServiceStrings.h"
#include "platform/com/VariantArray.h"

namespace enja {

namespace {

constexpr std::u16string_view kAutomatic = u"automatic";

std::u16string WholeText(BSTR text)
{
    return std::u16string(TextOf(text));
}

std::u16string ElementText(const VARIANT& element)
{
    if (element.vt == VT_BSTR)
        return WholeText(element.bstrVal);
    if (element.vt == VT_EMPTY)
        return {};
    throw DISP_E_BADVARTYPE;
}

// T must match the array's element type, because the data is read in place as T; the caller picks
// it from SafeArrayGetVartype.
template <class T, class Read>
std::vector<std::u16string> ReadElements(SAFEARRAY* array, Read&& read)
{
    com::SafeArrayData<T> data(array);
    if (!data.Valid())
        throw E_UNEXPECTED;
    std::vector<std::u16string> texts;
    texts.reserve(data.Elements().size());
    for (const T& element : data.Elements())
        texts.push_back(read(element));
    return texts;
}

bool IsAsciiBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::vector<std::u16string> SafeArrayToStringVector(const VARIANT& value)
{
    SAFEARRAY* array = nullptr;
    const HRESULT hr = com::GetVariantArray(value, VT_EMPTY, 1, &array);
    if (FAILED(hr))
        throw hr;
    LONG lower = 0;
    LONG upper = -1;
    if (FAILED(SafeArrayGetLBound(array, 1, &lower)) || FAILED(SafeArrayGetUBound(array, 1, &upper)))
        throw E_INVALIDARG;
    // An empty array, for example with bounds 0 and -1, returns here before its element type is
    // looked at.
    if (upper < lower)
        return {};
    VARTYPE type = VT_EMPTY;
    const HRESULT typed = SafeArrayGetVartype(array, &type);
    if (FAILED(typed))
        throw typed;
    if (type == VT_BSTR)
        return ReadElements<BSTR>(array, [](BSTR text) { return WholeText(text); });
    if (type == VT_VARIANT)
        return ReadElements<VARIANT>(array, [](const VARIANT& element) { return ElementText(element); });
    throw DISP_E_BADVARTYPE;
}

std::vector<std::u16string> SplitSemanticAtoms(std::string_view text)
{
    std::vector<std::u16string> atoms;
    std::size_t at = 0;
    while (at < text.size()) {
        // Scanning single bytes is sound in code page 932, where no second byte of a character has
        // the value of an ASCII blank.
        while (at < text.size() && IsAsciiBlank(text[at]))
            ++at;
        std::size_t end = at;
        while (end < text.size() && !IsAsciiBlank(text[end]))
            ++end;
        // Reached when only blanks were left, so trailing blanks add no empty atom.
        if (end == at)
            break;
        const std::string_view word = text.substr(at, end - at);
        // The word also discards atoms already collected: "a automatic b" gives an empty list. The
        // match is exact and case-sensitive.
        if (word == "automatic")
            return {};
        atoms.push_back(WideFromNarrow(word));
        at = end;
    }
    return atoms;
}

std::u16string JoinSemanticAtoms(const std::vector<std::u16string>& atoms)
{
    if (atoms.empty())
        return std::u16string(kAutomatic);
    std::u16string joined = atoms.front();
    for (std::size_t i = 1; i < atoms.size(); ++i)
        joined += u' ' + atoms[i];
    return joined;
}

} // namespace enja
