/*
 * Turns a late-bound call into a call of the member's thunk. DispatchInvoke picks the member by
 * DISPID and flags, then takes one DispatchCall through Bind, Prepare, the thunk and Finish, in
 * that order, as each step relies on what the earlier ones stored. Bind only works out which
 * argument feeds which parameter, Prepare builds the VARIANTs the thunk reads, and Finish moves
 * results to the caller. After a failure Finish is skipped and the destructor frees what was
 * built.
 */
#include "platform/com/Dispatcher.h"

#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/VariantConversion.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace com {

namespace {

constexpr int kUnbound = -1;

// Storage for a few VARIANTs on the stack, more on the heap.
class VariantSlots {
public:
    // Each slot starts as VT_EMPTY, so it can be cleared whether or not it was ever filled. Up to
    // 16 slots need no allocation; with 17, all of them are on the heap.
    explicit VariantSlots(std::size_t count)
    {
        if (count > inline_.size()) {
            heap_ = std::make_unique<VARIANT[]>(count);
            data_ = heap_.get();
        }
        for (std::size_t i = 0; i < count; ++i)
            VariantInit(&data_[i]);
    }
    VARIANT& operator[](std::size_t i) { return data_[i]; }
    VARIANT* Data() { return data_; }

private:
    std::array<VARIANT, 16> inline_{};
    std::unique_ptr<VARIANT[]> heap_;
    // Points into this same object while the slots are inline, so a VariantSlots has to stay where
    // it was built.
    VARIANT* data_ = inline_.data();
};

// The VARTYPE a parameter's value has, once its [out] pointer is taken off.
VARTYPE ValueTypeOf(const ParamDescription& param) { return param.type.vt; }

bool IsOut(const ParamDescription& param) { return (param.flags & PARAMFLAG_FOUT) != 0; }
bool IsRetval(const ParamDescription& param) { return (param.flags & PARAMFLAG_FRETVAL) != 0; }
bool IsOptional(const ParamDescription& param) { return (param.flags & (PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT)) != 0; }

// An argument the caller left out on purpose.
bool IsMissingMarker(const VARIANT& value) { return value.vt == VT_ERROR && value.scode == DISP_E_PARAMNOTFOUND; }

// A custom interface that Invoke reaches by querying the object it is given.
const InterfaceDescription* QueriedInterface(const ParamDescription& param)
{
    const InterfaceDescription* interface = param.type.interface;
    // Plain IUnknown and IDispatch need no query of their own: the conversion to VT_UNKNOWN or
    // VT_DISPATCH already yields them.
    if (interface == nullptr || interface == &IUnknown::Description || interface == &IDispatch::Description)
        return nullptr;
    return (param.type.vt == VT_DISPATCH || param.type.vt == VT_UNKNOWN) ? interface : nullptr;
}

// One Invoke call: which argument feeds which parameter, the values coerced for the
// call, and the [out] values on their way back.
class DispatchCall {
public:
    DispatchCall(const MemberDescription& member, const DISPPARAMS& params, UINT* argumentError)
        : member_(member), params_(params), argumentError_(argumentError), arguments_(member.paramCount),
          scratch_(member.paramCount), source_(member.paramCount, kUnbound), owned_(member.paramCount, false),
          writeBack_(member.paramCount, nullptr)
    {
    }

    ~DispatchCall()
    {
        // An argument not marked as owned may be a plain copy of the caller's VARIANT, and
        // clearing it would release the caller's string or interface. Scratch values belong to
        // this call, and Finish empties the slots it has moved out.
        for (USHORT i = 0; i < member_.paramCount; ++i) {
            if (owned_[i])
                VariantClear(&arguments_[i]);
            VariantClear(&scratch_[i]);
        }
    }

    DispatchCall(const DispatchCall&) = delete;
    DispatchCall& operator=(const DispatchCall&) = delete;

    HRESULT Bind();
    HRESULT Prepare();
    VARIANT* Arguments() { return arguments_.Data(); }
    void Finish(VARIANT* result);

private:
    bool IsPut() const
    {
        return member_.invokeKind == INVOKE_PROPERTYPUT || member_.invokeKind == INVOKE_PROPERTYPUTREF;
    }
    // The index reported is a position in rgvarg, not a parameter number; with kUnbound the
    // caller's variable is left as it was.
    HRESULT Fail(HRESULT hr, int argument)
    {
        if (argumentError_ != nullptr && argument != kUnbound)
            *argumentError_ = static_cast<UINT>(argument);
        return hr;
    }
    HRESULT PrepareIn(USHORT index);
    HRESULT PrepareOut(USHORT index);
    HRESULT PrepareMissing(USHORT index);
    void PointAtScratch(USHORT index, VARTYPE type);

    const MemberDescription& member_;
    const DISPPARAMS& params_;
    UINT* argumentError_;
    VariantSlots arguments_; // what the thunk reads
    VariantSlots scratch_;   // values the call writes for VT_BYREF|VT_VARIANT and [retval]
    std::vector<int> source_; // index into rgvarg of each parameter's argument
    std::vector<bool> owned_; // arguments_[i] holds a value this call must clear
    std::vector<VARIANT*> writeBack_; // the caller's VARIANT that receives scratch_[i]
};

// In rgvarg the named arguments come first, then the positional ones in reverse. With cArgs 3 and
// cNamedArgs 1, parameter 0 takes rgvarg[2], parameter 1 takes rgvarg[1], and rgvarg[0] goes to
// the parameter its DISPID gives.
HRESULT DispatchCall::Bind()
{
    const int count = member_.paramCount;
    const int named = static_cast<int>(params_.cNamedArgs);
    int positional = static_cast<int>(params_.cArgs) - named;
    // The number of leading parameters that arguments may still fill. A final [retval] and then a
    // put's value are taken off the end, so neither can be reached by position or by name below.
    int bindable = count;
    if (count > 0 && IsRetval(member_.params[count - 1]))
        --bindable;
    // A property's value comes as the named DISPID_PROPERTYPUT, or else last of all.
    if (IsPut() && bindable > 0) {
        int value = kUnbound;
        for (int k = 0; k < named; ++k) {
            if (params_.rgdispidNamedArgs[k] == DISPID_PROPERTYPUT)
                value = k;
        }
        // An unnamed value is the last positional argument, which lies just after the named ones:
        // with cArgs 2 and no names, rgvarg[0] is the value and rgvarg[1] feeds parameter 0.
        if (value == kUnbound && positional > 0) {
            value = named;
            --positional;
        }
        if (value == kUnbound)
            return DISP_E_PARAMNOTOPTIONAL;
        source_[bindable - 1] = value;
        --bindable;
    }
    if (positional > bindable)
        return DISP_E_BADPARAMCOUNT;
    for (int p = 0; p < positional; ++p)
        source_[p] = static_cast<int>(params_.cArgs) - 1 - p;
    for (int k = 0; k < named; ++k) {
        const DISPID id = params_.rgdispidNamedArgs[k];
        if (id == DISPID_PROPERTYPUT && IsPut())
            continue;
        // The DISPID of a named argument is the parameter's index, as DispatchGetIDsOfNames hands
        // it out. A parameter already filled by position or by an earlier name is refused as well.
        if (id < 0 || id >= bindable || source_[id] != kUnbound)
            return Fail(DISP_E_PARAMNOTFOUND, k);
        source_[id] = k;
    }
    for (int p = 0; p < bindable; ++p) {
        const bool missing = source_[p] == kUnbound || IsMissingMarker(params_.rgvarg[source_[p]]);
        if (missing && !IsOptional(member_.params[p])) {
            // Only an explicit marker has a position in rgvarg to report; an argument that was
            // never passed has none.
            if (source_[p] != kUnbound)
                return Fail(DISP_E_PARAMNOTOPTIONAL, source_[p]);
            return named == 0 ? DISP_E_BADPARAMCOUNT : DISP_E_PARAMNOTOPTIONAL;
        }
    }
    return S_OK;
}

HRESULT DispatchCall::Prepare()
{
    for (USHORT i = 0; i < member_.paramCount; ++i) {
        const ParamDescription& param = member_.params[i];
        HRESULT hr = S_OK;
        // Tested first because Bind leaves a final [retval] without a source, and it would
        // otherwise be taken for a missing argument.
        if (IsRetval(param))
            PointAtScratch(i, ValueTypeOf(param));
        else if (source_[i] == kUnbound || IsMissingMarker(params_.rgvarg[source_[i]]))
            hr = PrepareMissing(i);
        else if (IsOut(param))
            hr = PrepareOut(i);
        else
            hr = PrepareIn(i);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT DispatchCall::PrepareMissing(USHORT index)
{
    const ParamDescription& param = member_.params[index];
    VARIANT& argument = arguments_[index];
    // Without a default the member sees the same VT_ERROR marker a caller would pass. A missing
    // [out] parameter is pointed at scratch instead, so that the member has somewhere to write;
    // with no writeBack_ target, the destructor frees that value.
    if (param.defaultValue == nullptr) {
        argument.vt = VT_ERROR;
        argument.scode = DISP_E_PARAMNOTFOUND;
        if (IsOut(param))
            PointAtScratch(index, ValueTypeOf(param));
        return S_OK;
    }
    VARIANT value{};
    value.vt = param.defaultValue->vt;
    if (value.vt == VT_I4) {
        value.lVal = param.defaultValue->integer;
    } else if (value.vt == VT_R8) {
        value.dblVal = param.defaultValue->real;
    } else {
        value.bstrVal = SysAllocString(param.defaultValue->text);
        if (value.bstrVal == nullptr)
            return E_OUTOFMEMORY;
    }
    // The argument will be a copy of its own, so the destructor must clear it. If the conversion
    // fails the slot is still empty, and clearing it does nothing.
    owned_[index] = true;
    const HRESULT hr = ValueTypeOf(param) == VT_VARIANT ? VariantCopy(&argument, &value)
                                                        : VariantChangeType(&argument, &value, 0, ValueTypeOf(param));
    VariantClear(&value);
    return hr;
}

HRESULT DispatchCall::PrepareIn(USHORT index)
{
    const ParamDescription& param = member_.params[index];
    const int position = source_[index];
    const VARIANT& given = params_.rgvarg[position];
    VARIANT& argument = arguments_[index];
    const VARTYPE type = ValueTypeOf(param);
    const InterfaceDescription* queried = QueriedInterface(param);
    // A value that already fits is borrowed, with owned_ left false. A parameter wanting a custom
    // interface does not take this path even when the VARTYPE matches, because the pointer is
    // replaced and released below, which needs a reference of this call's own.
    if (type == VT_VARIANT || (given.vt == type && queried == nullptr)) {
        argument = given; // the caller's own value, used as it stands
        return S_OK;
    }
    owned_[index] = true;
    HRESULT hr = VariantChangeType(&argument, &given, 0, type);
    if (FAILED(hr))
        return Fail(hr == DISP_E_OVERFLOW || hr == E_OUTOFMEMORY ? hr : DISP_E_TYPEMISMATCH, position);
    if (queried != nullptr && argument.punkVal != nullptr) {
        void* answer = nullptr;
        if (FAILED(argument.punkVal->QueryInterface(*queried->iid, &answer)))
            return Fail(DISP_E_TYPEMISMATCH, position);
        // The reference the conversion took is given up for the one QueryInterface returned, which
        // the destructor releases through owned_.
        argument.punkVal->Release();
        argument.punkVal = static_cast<IUnknown*>(answer);
    }
    return S_OK;
}

HRESULT DispatchCall::PrepareOut(USHORT index)
{
    const ParamDescription& param = member_.params[index];
    const int position = source_[index];
    VARIANT& given = params_.rgvarg[position];
    const VARTYPE type = ValueTypeOf(param);
    // byref and pvarVal share storage in a VARIANT, so this null test also covers the pvarVal used
    // below.
    if ((given.vt & VT_BYREF) == 0 || given.byref == nullptr)
        return Fail(DISP_E_TYPEMISMATCH, position);
    const VARTYPE pointed = given.vt & ~VT_BYREF;
    if (pointed == type) {
        arguments_[index] = given; // the call writes straight into the caller's value
        return S_OK;
    }
    if (pointed != VT_VARIANT)
        return Fail(DISP_E_TYPEMISMATCH, position);
    // The caller passed VT_BYREF|VT_VARIANT for a typed parameter. For a BSTR the member gets
    // VT_BYREF|VT_BSTR aimed at scratch, and Finish later puts a VT_BSTR value into the caller's
    // VARIANT.
    PointAtScratch(index, type);
    writeBack_[index] = given.pvarVal;
    // An [in, out] parameter must start from the caller's value; its converted copy lands in the
    // slot the argument already points at.
    if ((param.flags & PARAMFLAG_FIN) != 0) {
        const HRESULT hr = VariantChangeType(&scratch_[index], given.pvarVal, 0, type);
        if (FAILED(hr))
            return Fail(hr == DISP_E_OVERFLOW ? hr : DISP_E_TYPEMISMATCH, position);
    }
    return S_OK;
}

void DispatchCall::PointAtScratch(USHORT index, VARTYPE type)
{
    VARIANT& scratch = scratch_[index];
    // The type is set ahead of the call so that whatever the member writes can be cleared or
    // handed over as a whole VARIANT. The zero makes a string or interface the member never writes
    // a null one.
    scratch.vt = type;
    scratch.llVal = 0;
    VARIANT& argument = arguments_[index];
    argument.vt = VT_BYREF | type;
    argument.byref = type == VT_VARIANT ? static_cast<void*>(&scratch) : static_cast<void*>(&scratch.llVal);
    // A VARIANT parameter receives the whole slot and the member sets its type. VT_VARIANT without
    // VT_BYREF is no valid content for a VARIANT, so the slot goes back to empty.
    if (type == VT_VARIANT)
        VariantInit(&scratch);
}

void DispatchCall::Finish(VARIANT* result)
{
    for (USHORT i = 0; i < member_.paramCount; ++i) {
        VARIANT* target = writeBack_[i];
        if (IsRetval(member_.params[i]))
            target = result;
        // Also the case of a [retval] whose caller wants no result: the value stays in scratch and
        // the destructor frees it.
        if (target == nullptr)
            continue;
        // The old value is freed first, then the new one is moved without a copy. Emptying the
        // scratch slot keeps the destructor from freeing the same string or interface again.
        VariantClear(target);
        *target = scratch_[i];
        VariantInit(&scratch_[i]);
    }
}

// A method answers to either the method or the get flag, as some callers cannot tell the two
// apart. A get is only remembered while the loop goes on, so a put or putref that the flags also
// allow wins over it, wherever it stands in the table.
const MemberDescription* ChooseMember(const DispatchTable& table, DISPID id, WORD flags)
{
    const MemberDescription* get = nullptr;
    for (const MemberDescription* member : table.WithId(id)) {
        switch (member->invokeKind) {
        case INVOKE_FUNC:
            if ((flags & DISPATCH_METHOD) != 0 || (flags & DISPATCH_PROPERTYGET) != 0)
                return member;
            break;
        case INVOKE_PROPERTYGET:
            if ((flags & DISPATCH_PROPERTYGET) != 0)
                get = member;
            break;
        case INVOKE_PROPERTYPUT:
            if ((flags & DISPATCH_PROPERTYPUT) != 0)
                return member;
            break;
        case INVOKE_PROPERTYPUTREF:
            if ((flags & DISPATCH_PROPERTYPUTREF) != 0)
                return member;
            break;
        }
    }
    return get;
}

// A failed member's result, with its error information when the object offers it.
HRESULT ReportFailure(IUnknown* object, const InterfaceDescription& interface, HRESULT hr, EXCEPINFO* exception)
{
    // With nowhere to put details, the caller gets the member's own HRESULT and the thread's error
    // information is not picked up.
    if (exception == nullptr)
        return hr;
    *exception = EXCEPINFO{};
    exception->scode = hr;
    ComPtr<ISupportErrorInfo> support;
    ComPtr<IErrorInfo> info;
    // The order matters: GetErrorInfo takes the information off the thread, so it is called only
    // once the object has said that this interface leaves it. Otherwise the caller still gets
    // scode.
    if (SUCCEEDED(object->QueryInterface(IID_ISupportErrorInfo, support.ReleaseAndGetVoidAddress())) &&
        support->InterfaceSupportsErrorInfo(*interface.iid) == S_OK &&
        GetErrorInfo(0, info.ReleaseAndGetAddressOf()) == S_OK) {
        info->GetSource(&exception->bstrSource);
        info->GetDescription(&exception->bstrDescription);
        info->GetHelpFile(&exception->bstrHelpFile);
        info->GetHelpContext(&exception->dwHelpContext);
    }
    return DISP_E_EXCEPTION;
}

} // namespace

HRESULT DispatchGetIDsOfNames(const DispatchTable& table, REFIID riid, LPOLESTR* names, UINT count, DISPID* dispids)
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (count == 0)
        return S_OK;
    if (names == nullptr || dispids == nullptr)
        return E_POINTER;
    // Filled in first, so that names that are not found read DISPID_UNKNOWN on each failure below.
    for (UINT i = 0; i < count; ++i)
        dispids[i] = DISPID_UNKNOWN;
    const MemberDescription* member = names[0] == nullptr ? nullptr : table.Named(names[0]);
    if (member == nullptr)
        return DISP_E_UNKNOWNNAME;
    dispids[0] = member->dispid;
    HRESULT hr = S_OK;
    // The names after the first are parameters of that member. One unknown name makes the call
    // fail, but the rest are still resolved.
    for (UINT i = 1; i < count; ++i) {
        const int index = names[i] == nullptr ? -1 : DispatchTable::ParamNamed(*member, names[i]);
        if (index < 0)
            hr = DISP_E_UNKNOWNNAME;
        else
            dispids[i] = index;
    }
    return hr;
}

HRESULT DispatchInvoke(const DispatchTable& table, IUnknown* object, DISPID id, REFIID riid, WORD flags,
                       DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception, UINT* argumentError)
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    // Bind subtracts cNamedArgs from cArgs and indexes both arrays without further checks, so it
    // relies on these conditions.
    if (params == nullptr || (params->cArgs > 0 && params->rgvarg == nullptr) ||
        (params->cNamedArgs > 0 && params->rgdispidNamedArgs == nullptr) || params->cNamedArgs > params->cArgs)
        return E_INVALIDARG;
    const MemberDescription* member = ChooseMember(table, id, flags);
    if (member == nullptr || member->thunk == nullptr)
        return DISP_E_MEMBERNOTFOUND;
    // Building a DispatchCall allocates and can throw, and an exception must not cross the COM
    // interface.
    try {
        // The result is treated as uninitialised: what it held before is overwritten, not cleared.
        if (result != nullptr)
            VariantInit(result);
        DispatchCall call(*member, *params, argumentError);
        HRESULT hr = call.Bind();
        if (SUCCEEDED(hr))
            hr = call.Prepare();
        if (FAILED(hr))
            return hr;
        hr = member->thunk(object, call.Arguments());
        if (FAILED(hr))
            return ReportFailure(object, table.Interface(), hr, exception);
        call.Finish(result);
        // Returned as the member gave it, so a success code such as S_FALSE reaches the caller.
        return hr;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

} // namespace com
