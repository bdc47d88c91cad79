// The calls the layer marshals by hand: IDispatch's own members, the error information
// in every reply, and the faces of a proxy that stand for IUnknown and plain IDispatch;
// a call to any other interface is served by its generated stub.
#include "platform/com/DescribedTypeInfo.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/MarshalState.h"
#include "platform/com/TaskMemory.h"
#include "platform/com/ValueCodec.h"

#include <cstring>
#include <memory>
#include <typeinfo>
#include <vector>

namespace com::detail {

namespace {

// ---- IDispatch ----------------------------------------------------------------------

enum DispatchSlot : std::uint32_t { kGetTypeInfoCount = 3, kGetTypeInfo = 4, kGetIDsOfNames = 5, kInvoke = 6 };

// The interface a proxy's face stands for, for its type information: itself unless it is
// plain IDispatch.
const InterfaceDescription* DescribedFace(const ProxyLink& link)
{
    return link.description == &IDispatch::Description ? nullptr : link.description;
}

// Where a by-reference argument's value is, as a VARIANT of its base type.
void* ByRefTarget(VARIANT& holder, VARTYPE base) { return base == VT_VARIANT ? static_cast<void*>(&holder) : &holder.llVal; }

} // namespace

// Answered from the description at hand, without a call to the object: 1 for a described
// interface, 0 for plain IDispatch.
HRESULT LinkGetTypeInfoCount(const ProxyLink& link, UINT* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    *count = DescribedFace(link) != nullptr ? 1 : 0;
    return S_OK;
}

HRESULT LinkGetTypeInfo(const ProxyLink& link, UINT index, LCID, ITypeInfo** info)
{
    if (info == nullptr)
        return E_INVALIDARG;
    *info = nullptr;
    const InterfaceDescription* described = DescribedFace(link);
    if (described == nullptr || index != 0)
        return DISP_E_BADINDEX;
    DescribedType type;
    type.interface = described;
    return CreateTypeInfo(type, nullptr, 0, info);
}

// Sends riid, count, names and locale in the order ServeDispatchCall reads them, and gets back the
// count and one id per name. A change to either side's order needs the same change on the other.
HRESULT LinkGetIDsOfNames(const ProxyLink& link, REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids)
{
    if (names == nullptr || ids == nullptr || count > 0x10000)
        return E_INVALIDARG;
    FrameWriter request;
    request.Guid(riid);
    request.U32(count);
    for (UINT i = 0; i < count; ++i)
        EncodeWide(request, names[i]);
    request.U32(lcid);
    return RemoteCall(link, kGetIDsOfNames, request.Data(), [&](FrameReader& reply) -> HRESULT {
        const std::uint32_t got = reply.U32();
        // The echoed count must match before an id is stored, because the caller's array is only
        // known to hold count entries.
        if (got != count)
            return RPC_E_INVALID_DATAPACKET;
        for (UINT i = 0; i < count; ++i)
            ids[i] = static_cast<DISPID>(reply.U32());
        return reply.Ok() ? S_OK : RPC_E_INVALID_DATAPACKET;
    });
}

// Sends the call's head, the named ids, the arguments and three flags for the outputs the caller
// wants; ServeDispatchCall reads the same order. The reply brings the result if wanted, the new
// value of each by-reference argument, the exception if there was one, and the argument error.
// By-value arguments are not returned.
HRESULT LinkInvoke(const ProxyLink& link, DISPID member, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError)
{
    if (params == nullptr || (params->cArgs > 0 && params->rgvarg == nullptr) ||
        (params->cNamedArgs > 0 && params->rgdispidNamedArgs == nullptr) || params->cNamedArgs > params->cArgs)
        return E_INVALIDARG;
    const std::shared_ptr<Connection> tie = TargetOf(link).connection;
    FrameWriter request;
    request.U32(static_cast<std::uint32_t>(member));
    request.Guid(riid);
    request.U32(lcid);
    request.U16(flags);
    request.U32(params->cArgs);
    request.U32(params->cNamedArgs);
    for (UINT i = 0; i < params->cNamedArgs; ++i)
        request.U32(static_cast<std::uint32_t>(params->rgdispidNamedArgs[i]));
    for (UINT i = 0; i < params->cArgs; ++i) {
        const VARIANT& argument = params->rgvarg[i];
        const bool byRef = (argument.vt & VT_BYREF) != 0;
        request.U8(byRef);
        if (byRef) {
            const VARTYPE base = argument.vt & ~VT_BYREF;
            // The base type travels apart from the value, because a VT_BYREF | VT_VARIANT argument
            // may point at a VARIANT holding, say, VT_I4: the base is then VT_VARIANT and the
            // value's own type VT_I4.
            request.U16(base);
            if (argument.byref == nullptr)
                return E_INVALIDARG;
            VARIANT view{};
            view.vt = argument.vt;
            view.byref = argument.byref;
            const HRESULT hr = EncodeVariant(request, view, tie.get());
            if (FAILED(hr))
                return hr;
        } else {
            const HRESULT hr = EncodeVariant(request, argument, tie.get());
            if (FAILED(hr))
                return hr;
        }
    }
    request.U8(result != nullptr);
    request.U8(exception != nullptr);
    request.U8(argumentError != nullptr);
    return RemoteCall(link, kInvoke, request.Data(), [&](FrameReader& reply) -> HRESULT {
        if (result != nullptr) {
            // Decoded into a local first, so a malformed value leaves *result untouched. The old
            // value is then cleared, so the caller must pass an initialised VARIANT.
            VARIANT value;
            if (!DecodeVariant(reply, value))
                return RPC_E_INVALID_DATAPACKET;
            VariantClear(result);
            *result = value;
        }
        for (UINT i = 0; i < params->cArgs; ++i) {
            VARIANT& argument = params->rgvarg[i];
            if ((argument.vt & VT_BYREF) == 0)
                continue;
            VARIANT value;
            if (!DecodeVariant(reply, value))
                return RPC_E_INVALID_DATAPACKET;
            const VARTYPE base = argument.vt & ~VT_BYREF;
            if (base == VT_VARIANT) {
                VariantClear(static_cast<VARIANT*>(argument.byref));
                *static_cast<VARIANT*>(argument.byref) = value;
            } else if (value.vt == base) {
                // The old value is freed and the new one's bytes are moved in: for VT_BSTR the old
                // string goes and the new pointer is stored. The caller's variable then owns it,
                // so value is not cleared.
                FreeValue(TypeDescription{base, 0, nullptr, nullptr, nullptr}, argument.byref);
                std::memcpy(argument.byref, &value.llVal, ValueSize(TypeDescription{base, 0, nullptr, nullptr, nullptr}));
            } else {
                VariantClear(&value);
                return RPC_E_INVALID_DATAPACKET;
            }
        }
        // The serving side decides by its result whether an exception follows, not by whether one
        // was wanted, so it must be read here even for a caller that passed null; its strings are
        // then freed.
        if (reply.U8() != 0) {
            EXCEPINFO info;
            if (!DecodeException(reply, info))
                return RPC_E_INVALID_DATAPACKET;
            if (exception != nullptr)
                *exception = info;
            else {
                SysFreeString(info.bstrSource);
                SysFreeString(info.bstrDescription);
                SysFreeString(info.bstrHelpFile);
            }
        }
        const std::uint32_t error = reply.U32();
        // The flag byte is set for DISP_E_TYPEMISMATCH and DISP_E_PARAMNOTFOUND; after other
        // results the caller's variable keeps its value.
        if (argumentError != nullptr && reply.U8() != 0)
            *argumentError = error;
        return reply.Ok() ? S_OK : RPC_E_INVALID_DATAPACKET;
    });
}

namespace {

// Decodes a call to one of IDispatch's own members, makes it on the real object and encodes the
// answer. Error information comes first in the reply, then the values in the order the proxy side
// reads them. What was decoded is freed here whether or not the call was made.
HRESULT ServeDispatchCall(IDispatch* object, std::uint32_t slot, FrameReader& in, FrameWriter& out)
{
    if (slot == kGetTypeInfoCount || slot == kGetTypeInfo)
        return E_NOTIMPL; // answered by the proxy itself
    if (slot == kGetIDsOfNames) {
        const IID riid = in.Guid();
        const std::uint32_t count = in.U32();
        // Checked before the vectors are sized, so a count larger than the remaining data could
        // hold allocates nothing.
        if (!in.CanHold(count, 1))
            return RPC_E_INVALID_DATAPACKET;
        std::vector<LPOLESTR> names(count, nullptr);
        bool ok = true;
        for (auto& name : names)
            ok = ok && DecodeWide(in, &name);
        const LCID lcid = in.U32();
        HRESULT hr = RPC_E_INVALID_DATAPACKET;
        std::vector<DISPID> ids(count, DISPID_UNKNOWN);
        if (ok && in.Ok()) {
            // Clears what an earlier call left on this thread, so WriteErrorInfo does not report
            // it as this call's error.
            SetErrorInfo(0, nullptr);
            hr = object->GetIDsOfNames(riid, names.data(), count, lcid, ids.data());
            WriteErrorInfo(out, hr);
            out.U32(count);
            for (DISPID id : ids)
                out.U32(static_cast<std::uint32_t>(id));
        }
        for (LPOLESTR name : names)
            CoTaskMemFree(name);
        return hr;
    }
    if (slot != kInvoke)
        return RPC_E_INVALIDMETHOD;
    const DISPID member = static_cast<DISPID>(in.U32());
    const IID riid = in.Guid();
    const LCID lcid = in.U32();
    const WORD flags = in.U16();
    const std::uint32_t count = in.U32();
    const std::uint32_t named = in.U32();
    // An argument takes at least 3 bytes, one for the by-reference flag and two for its type, so
    // 10 arguments need 30. A named id belongs to an argument, so there cannot be more ids than
    // arguments.
    if (!in.CanHold(count, 3) || named > count)
        return RPC_E_INVALID_DATAPACKET;
    std::vector<DISPID> namedIds(named);
    for (auto& id : namedIds)
        id = static_cast<DISPID>(in.U32());
    std::vector<VARIANT> arguments(count);
    std::vector<VARIANT> holders(count); // the values by-reference arguments point at
    std::vector<bool> byRef(count, false);
    bool ok = in.Ok();
    for (std::uint32_t i = 0; i < count && ok; ++i) {
        VariantInit(&arguments[i]);
        VariantInit(&holders[i]);
        byRef[i] = in.U8() != 0;
        if (!byRef[i]) {
            ok = DecodeVariant(in, arguments[i]);
            continue;
        }
        const VARTYPE base = in.U16();
        // For a base other than VT_VARIANT the method gets a pointer straight to the holder's
        // value, so the holder's type must equal the base, or the method would read and write it
        // as the wrong type.
        ok = DecodeVariant(in, holders[i]) && (base == VT_VARIANT || holders[i].vt == base);
        if (ok) {
            // For VT_I4 the argument becomes VT_BYREF | VT_I4 pointing at the holder's value
            // field. The method's changes land in holders[i], which is what goes back. The
            // pointers rely on the holders vector not growing after this.
            arguments[i].vt = VT_BYREF | base;
            arguments[i].byref = ByRefTarget(holders[i], base);
        }
    }
    const bool wantResult = in.U8() != 0;
    const bool wantException = in.U8() != 0;
    const bool wantError = in.U8() != 0;
    HRESULT hr = RPC_E_INVALID_DATAPACKET;
    if (ok && in.Ok()) {
        DISPPARAMS params = {arguments.data(), namedIds.data(), count, named};
        VARIANT result;
        VariantInit(&result);
        EXCEPINFO exception{};
        UINT argumentError = 0;
        SetErrorInfo(0, nullptr);
        hr = object->Invoke(member, riid, lcid, flags, &params, wantResult ? &result : nullptr,
                            wantException ? &exception : nullptr, wantError ? &argumentError : nullptr);
        WriteErrorInfo(out, hr);
        // Written only when wanted, matching the proxy side, which reads a result only when it has
        // somewhere to put it.
        if (wantResult && FAILED(EncodeVariant(out, result, nullptr)))
            out.U16(VT_EMPTY);
        VariantClear(&result);
        for (std::uint32_t i = 0; i < count; ++i) {
            if (byRef[i] && FAILED(EncodeVariant(out, holders[i], nullptr)))
                out.U16(VT_EMPTY);
        }
        // The fill-in function is a pointer into this process and cannot be sent, so it runs here,
        // before the strings are encoded.
        if (exception.pfnDeferredFillIn != nullptr)
            exception.pfnDeferredFillIn(&exception);
        const bool excepted = hr == DISP_E_EXCEPTION;
        out.U8(excepted);
        if (excepted)
            EncodeException(out, exception);
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrHelpFile);
        out.U32(argumentError);
        out.U8(hr == DISP_E_TYPEMISMATCH || hr == DISP_E_PARAMNOTFOUND);
    }
    // By-reference arguments own nothing; they point into the holders, which are cleared for them.
    for (std::uint32_t i = 0; i < count; ++i) {
        VariantClear(&holders[i]);
        if (!byRef[i])
            VariantClear(&arguments[i]);
    }
    return hr;
}

} // namespace

// ---- entry points -------------------------------------------------------------------

HRESULT ServeCall(IUnknown* face, const InterfaceDescription& description, std::uint32_t slot, FrameReader& in,
                  Connection& from, FrameWriter& out)
{
    // Slots 0 to 2 belong to IUnknown and 3 to 6 to IDispatch. An interface derived from IDispatch
    // has its own methods from slot 7 on, and those go to its generated stub.
    if (slot >= 3 && slot <= 6 && DerivesFrom(description, IDispatch::Description))
        return ServeDispatchCall(static_cast<IDispatch*>(face), slot, in, out);
    if (description.proxyStub != nullptr)
        return description.proxyStub->serve(face, slot, in, from, out);
    return RPC_E_INVALIDMETHOD;
}

void WriteErrorInfo(FrameWriter& writer, HRESULT hr)
{
    ComPtr<IErrorInfo> info;
    // GetErrorInfo takes the object off the thread and returns S_FALSE when there is none, which
    // SUCCEEDED would not tell apart. After a successful call it is not asked, and only the byte 0
    // is written.
    if (FAILED(hr) && GetErrorInfo(0, info.ReleaseAndGetAddressOf()) == S_OK && info) {
        writer.U8(1);
        GUID guid{};
        info->GetGUID(&guid);
        writer.Guid(guid);
        Bstr source, description, helpFile;
        info->GetSource(source.ReleaseAndGetAddressOf());
        info->GetDescription(description.ReleaseAndGetAddressOf());
        info->GetHelpFile(helpFile.ReleaseAndGetAddressOf());
        DWORD context = 0;
        info->GetHelpContext(&context);
        EncodeBstr(writer, source.Get());
        EncodeBstr(writer, description.Get());
        EncodeBstr(writer, helpFile.Get());
        writer.U32(context);
        return;
    }
    writer.U8(0);
}

// Reads what WriteErrorInfo wrote and makes it the calling thread's error information, so the
// caller finds it through GetErrorInfo as after a local call. With a flag of 0 the thread's state
// is left alone.
void ReadErrorInfo(FrameReader& reader)
{
    if (reader.U8() == 0)
        return;
    const GUID guid = reader.Guid();
    BSTR source = nullptr, description = nullptr, helpFile = nullptr;
    // Decoding stops at the first failure; strings not reached stay null, so the frees at the end
    // also suit a partial read.
    const bool ok = DecodeBstr(reader, &source) && DecodeBstr(reader, &description) && DecodeBstr(reader, &helpFile);
    const DWORD context = reader.U32();
    ComPtr<ICreateErrorInfo> create;
    if (ok && reader.Ok() && SUCCEEDED(CreateErrorInfo(create.ReleaseAndGetAddressOf()))) {
        create->SetGUID(guid);
        create->SetSource(source);
        create->SetDescription(description);
        create->SetHelpFile(helpFile);
        create->SetHelpContext(context);
        ComPtr<IErrorInfo> info;
        if (SUCCEEDED(create.As(&info)))
            SetErrorInfo(0, info.Get());
    }
    SysFreeString(source);
    SysFreeString(description);
    SysFreeString(helpFile);
}

namespace {

// The slots of the faces built here: their link's members.
HRESULT FaceQueryInterface(ProxyFace* face, REFIID riid, void** object)
{
    return LinkQueryInterface(face->link, riid, object);
}
ULONG FaceAddRef(ProxyFace* face) { return LinkAddRef(face->link); }
ULONG FaceRelease(ProxyFace* face) { return LinkRelease(face->link); }
HRESULT FaceGetTypeInfoCount(ProxyFace* face, UINT* count) { return LinkGetTypeInfoCount(face->link, count); }
HRESULT FaceGetTypeInfo(ProxyFace* face, UINT index, LCID lcid, ITypeInfo** info)
{
    return LinkGetTypeInfo(face->link, index, lcid, info);
}
HRESULT FaceGetIDsOfNames(ProxyFace* face, REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids)
{
    return LinkGetIDsOfNames(face->link, riid, names, count, lcid, ids);
}
HRESULT FaceInvoke(ProxyFace* face, DISPID member, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError)
{
    return LinkInvoke(face->link, member, riid, lcid, flags, params, result, exception, argumentError);
}

// A face's virtual table, laid out as the compiler lays out a class's table: the offset
// to the top of the object (0) and the type information come before the slots, so
// run-time type checks (the sanitizer's checks of calls) see a face as an object of its
// interface.
struct FaceTable {
    // A face's table pointer leads to slots, so these two entries must sit just before it; the
    // order of the members is therefore fixed.
    void* prefix[2];
    void* slots[7];
};

template <class Function>
void* Slot(Function function)
{
    return reinterpret_cast<void*>(function);
}

const FaceTable& UnknownFaceTable()
{
    // Static, so its address stays the same: IsProxyVtable recognises a table by address alone.
    static const FaceTable table = {
        {nullptr, const_cast<std::type_info*>(&typeid(IUnknown))},
        {Slot(&FaceQueryInterface), Slot(&FaceAddRef), Slot(&FaceRelease)},
    };
    return table;
}

const FaceTable& DispatchFaceTable()
{
    static const FaceTable table = {
        {nullptr, const_cast<std::type_info*>(&typeid(IDispatch))},
        {Slot(&FaceQueryInterface), Slot(&FaceAddRef), Slot(&FaceRelease), Slot(&FaceGetTypeInfoCount),
         Slot(&FaceGetTypeInfo), Slot(&FaceGetIDsOfNames), Slot(&FaceInvoke)},
    };
    return table;
}

} // namespace

void* const* ProxyVtable(const InterfaceDescription& description)
{
    if (&description == &IUnknown::Description)
        return UnknownFaceTable().slots;
    if (&description == &IDispatch::Description)
        return DispatchFaceTable().slots;
    // No table is built here for other interfaces, and null tells the caller so.
    return nullptr;
}

bool IsProxyVtable(void* const* vtable)
{
    return vtable == UnknownFaceTable().slots || vtable == DispatchFaceTable().slots;
}

} // namespace com::detail
