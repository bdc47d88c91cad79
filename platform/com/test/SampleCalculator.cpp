/*
 * Implements the sample object's methods so that callers can check how each kind of parameter
 * arrives and returns. Properties keep their values in members, and Add and Hold raise one counter
 * that get_Counter and Count both read. Methods with results to fill test those pointers before
 * changing any state. Failures come back as HRESULTs, and Fail also leaves an error object for the
 * caller to fetch.
 */
#include "platform/com/test/SampleCalculator.h"

#include "platform/com/VariantArray.h"

// Made on first use and shared by every calculator in the same program or library, whose lock_
// members count on it.
com::Module& SampleModule()
{
    static com::Module module;
    return module;
}

HRESULT SampleCalculator::get_Name(BSTR* name)
{
    if (name == nullptr)
        return E_POINTER;
    return com::Bstr(name_).CopyTo(name);
}

HRESULT SampleCalculator::put_Name(BSTR value)
{
    // SysStringLen gives 0 for null, so a null BSTR sets an empty name. Using the stored length
    // also keeps any zero characters inside the text.
    name_.assign(value == nullptr ? u"" : value, SysStringLen(value));
    return S_OK;
}

HRESULT SampleCalculator::Add(LONG a, LONG b, LONG* sum)
{
    if (sum == nullptr)
        return E_POINTER;
    ++calls_;
    *sum = a + b;
    return S_OK;
}

// The last parameter is both input and result. With 3 in it, factor 2, divisor 4, offset 0.5,
// weight 2 and small 1, it becomes (3 * 2 / 4 + 0.5) * 2 + 1 = 5. The division is done in DOUBLE,
// so nothing is cut off.
HRESULT SampleCalculator::Scale(INT factor, UINT divisor, DOUBLE offset, FLOAT weight, SHORT small, DOUBLE* value)
{
    if (value == nullptr)
        return E_POINTER;
    if (divisor == 0)
        return E_INVALIDARG;
    *value = (*value * factor / divisor + offset) * weight + small;
    return S_OK;
}

HRESULT SampleCalculator::Concat(BSTR first, VARIANT second, BSTR separator, BSTR* joined)
{
    if (joined == nullptr)
        return E_POINTER;
    std::u16string text(first == nullptr ? u"" : first, SysStringLen(first));
    // "a", "b" and separator "-" give "a-b". Automation passes an omitted optional argument as
    // VT_ERROR with DISP_E_PARAMNOTFOUND; the result is then the first text alone, without a
    // separator. Other types are refused.
    if (second.vt == VT_BSTR) {
        text.append(separator == nullptr ? u"" : separator, SysStringLen(separator));
        text.append(second.bstrVal == nullptr ? u"" : second.bstrVal, SysStringLen(second.bstrVal));
    } else if (!(second.vt == VT_ERROR && second.scode == DISP_E_PARAMNOTFOUND)) {
        return E_INVALIDARG;
    }
    return com::Bstr(text).CopyTo(joined);
}

// The type is reported whole, flag included: a VT_I4 by reference gives 16387 (0x4003) and
// "reference", a plain one 3 and "value".
HRESULT SampleCalculator::Describe(VARIANT value, BSTR* typeName, LONG* type)
{
    if (typeName == nullptr || type == nullptr)
        return E_POINTER;
    *type = value.vt;
    *typeName = SysAllocString((value.vt & VT_BYREF) != 0 ? u"reference" : u"value");
    return S_OK;
}

HRESULT SampleCalculator::Swap(BSTR* first, LONG* second)
{
    if (first == nullptr || second == nullptr)
        return E_POINTER;
    // Both old values are needed, so the digit is taken before the number is overwritten, and the
    // length before the string is replaced. "abc" and 47 become "#7" and 3.
    const std::u16string number = std::u16string(u"#") + static_cast<char16_t>(u'0' + *second % 10);
    *second = static_cast<LONG>(SysStringLen(*first));
    return SysReAllocStringLen(first, number.data(), static_cast<UINT>(number.size())) ? S_OK : E_OUTOFMEMORY;
}

HRESULT SampleCalculator::get_Item(LONG index, BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    // find leaves the map alone; operator[] would create an empty item for an index that was
    // merely asked about.
    const auto found = items_.find(index);
    if (found == items_.end())
        return DISP_E_BADINDEX;
    return com::Bstr(found->second).CopyTo(value);
}

HRESULT SampleCalculator::put_Item(LONG index, BSTR value)
{
    // Creates the item if the index is new and replaces its text otherwise.
    items_[index].assign(value == nullptr ? u"" : value, SysStringLen(value));
    return S_OK;
}

HRESULT SampleCalculator::get_Peer(ISampleBase** peer) { return peer_.CopyTo(peer); }

HRESULT SampleCalculator::putref_Peer(ISampleBase* value)
{
    peer_ = value;
    return S_OK;
}

HRESULT SampleCalculator::Sum(SAFEARRAY* values, SampleCount* total)
{
    if (total == nullptr)
        return E_POINTER;
    // Keeps the array locked until the method returns. An array that cannot be read as LONG
    // elements is refused before the total is touched.
    com::SafeArrayData<LONG> data(values);
    if (!data.Valid())
        return E_INVALIDARG;
    *total = 0;
    for (LONG value : data.Elements())
        *total += value;
    return S_OK;
}

HRESULT SampleCalculator::Paint(SampleColour colour, SampleColour* previous)
{
    if (previous == nullptr)
        return E_POINTER;
    *previous = colour_;
    colour_ = colour;
    return S_OK;
}

// Leaves an error object on the calling thread and returns the caller's own code, even if the
// object could not be made.
HRESULT SampleCalculator::Fail(LONG code)
{
    com::ComPtr<ICreateErrorInfo> create;
    if (SUCCEEDED(CreateErrorInfo(create.ReleaseAndGetAddressOf()))) {
        create->SetSource(const_cast<LPOLESTR>(u"Sample.Calculator"));
        create->SetDescription(const_cast<LPOLESTR>(u"asked to fail"));
        // Names the interface for which InterfaceSupportsErrorInfo answers S_OK.
        create->SetGUID(IID_ISampleCalculator);
        com::ComPtr<IErrorInfo> info;
        if (SUCCEEDED(create.As(&info)))
            SetErrorInfo(0, info.Get());
    }
    return static_cast<HRESULT>(code);
}

HRESULT SampleCalculator::Flag(VARIANT_BOOL on, VARIANT_BOOL* was)
{
    if (was == nullptr)
        return E_POINTER;
    *was = flag_;
    flag_ = on;
    return S_OK;
}

HRESULT SampleCalculator::get_Counter(LONG* counter)
{
    if (counter == nullptr)
        return E_POINTER;
    *counter = calls_;
    return S_OK;
}

HRESULT SampleCalculator::Hold(IUnknown* object, IDispatch* dispatch, LONG weight)
{
    if (object == nullptr || dispatch == nullptr)
        return E_INVALIDARG;
    // The weight shows in the counter that the call arrived. Neither pointer is kept, so no
    // reference is taken.
    calls_ += weight;
    return S_OK;
}

HRESULT SampleCalculator::Secret() { return S_OK; }

HRESULT SampleCalculator::Automatic(LONG* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = 42;
    return S_OK;
}

HRESULT SampleCalculator::Count(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = calls_;
    return S_OK;
}

HRESULT SampleCalculator::InterfaceSupportsErrorInfo(REFIID riid)
{
    return riid == IID_ISampleCalculator ? S_OK : S_FALSE;
}
