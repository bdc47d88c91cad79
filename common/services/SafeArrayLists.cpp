/*
 * Copies the elements of COM arrays into vectors, and a string vector into a COM array. Each
 * reader locks the array through a scoped accessor, checks the element type, and only then views
 * the raw data as that type. The results keep the array's order and length, because an element
 * without a usable value still gets an entry. Errors leave the readers as thrown HRESULTs, after
 * the lock is released.
 */
#include "common/services/SafeArrayLists.h"

#include "platform/com/SafeArray.h"
#include "platform/com/VariantArray.h"

#include <span>

namespace client {

namespace {

void ThrowIfFailed(HRESULT hr)
{
    if (FAILED(hr))
        throw hr;
}

// The whole text of a string element, by its length: a zero inside it is kept.
std::u16string WholeText(BSTR text)
{
    return text == nullptr ? std::u16string() : std::u16string(text, SysStringLen(text));
}

// Access to the elements of a one-dimensional array for the life of the object.
class ArrayElements {
public:
    explicit ArrayElements(const VARIANT& list)
    {
        if ((list.vt & VT_ARRAY) == 0 || list.parray == nullptr || SafeArrayGetDim(list.parray) != 1)
            throw E_INVALIDARG;
        array_ = list.parray;
        LONG lower = 0;
        LONG upper = 0;
        ThrowIfFailed(SafeArrayGetLBound(array_, 1, &lower));
        ThrowIfFailed(SafeArrayGetUBound(array_, 1, &upper));
        ThrowIfFailed(SafeArrayGetVartype(array_, &type_));
        // Both bounds are inclusive: 0 to 4 is five elements, and an upper bound below the lower
        // one, such as 0 to -1, is an empty array.
        count_ = upper >= lower ? static_cast<std::size_t>(upper - lower) + 1 : 0;
        // Must stay the last step that can throw: the destructor does not run for a constructor
        // that threw, so an earlier lock would never be released.
        ThrowIfFailed(SafeArrayAccessData(array_, &data_));
    }
    ~ArrayElements() { SafeArrayUnaccessData(array_); }
    ArrayElements(const ArrayElements&) = delete;
    ArrayElements& operator=(const ArrayElements&) = delete;

    VARTYPE Type() const { return type_; }
    // Element must match Type(), as the data pointer is cast without a check.
    template <class Element>
    std::span<const Element> As() const
    {
        return {static_cast<const Element*>(data_), count_};
    }

private:
    SAFEARRAY* array_ = nullptr;
    VARTYPE type_ = VT_EMPTY;
    std::size_t count_ = 0;
    void* data_ = nullptr;
};

} // namespace

HRESULT StringListToVariantArray(const std::vector<std::u16string>& list, VARIANT* value)
{
    if (value == nullptr)
        return E_POINTER;
    VariantInit(value);
    return com::MakeVariantArray(list, VT_VARIANT, value);
}

std::vector<std::u16string> SafeArrayToStringVector(const VARIANT& list)
{
    const ArrayElements elements(list);
    std::vector<std::u16string> strings;
    if (elements.Type() == VT_BSTR) {
        for (const BSTR text : elements.As<BSTR>())
            strings.push_back(WholeText(text));
    } else if (elements.Type() == VT_VARIANT) {
        for (const VARIANT& element : elements.As<VARIANT>())
            strings.push_back(element.vt == VT_BSTR ? WholeText(element.bstrVal) : std::u16string());
    } else {
        throw DISP_E_BADVARTYPE;
    }
    return strings;
}

std::vector<TranslationEngineSpecificationRef> SafeArrayToSpecificationVector(const VARIANT& list)
{
    const ArrayElements elements(list);
    std::vector<TranslationEngineSpecificationRef> specifications;
    if (elements.Type() == VT_DISPATCH) {
        for (IDispatch* specification : elements.As<IDispatch*>())
            specifications.emplace_back(specification);
    } else if (elements.Type() == VT_UNKNOWN) {
        for (IUnknown* object : elements.As<IUnknown*>()) {
            com::ComPtr<IDispatch> specification;
            // A null element, or an object without IDispatch, ends up as a reference made from a
            // null pointer, so later elements keep their index.
            if (object != nullptr)
                object->QueryInterface(IID_IDispatch, specification.ReleaseAndGetVoidAddress());
            specifications.emplace_back(specification.Get());
        }
    } else {
        throw DISP_E_BADVARTYPE;
    }
    return specifications;
}

std::vector<std::uint32_t> SafeArrayToUInt32Vector(const VARIANT& list)
{
    const ArrayElements elements(list);
    const VARTYPE type = elements.Type();
    // All four types are 4 bytes wide, so one unsigned view fits them; a signed -1 comes out as
    // 4294967295.
    if (type != VT_UI4 && type != VT_I4 && type != VT_UINT && type != VT_INT)
        throw DISP_E_BADVARTYPE;
    const std::span<const std::uint32_t> numbers = elements.As<std::uint32_t>();
    return {numbers.begin(), numbers.end()};
}

} // namespace client
