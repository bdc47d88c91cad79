#include "platform/com/ValueCodec.h"

#include "platform/com/MarshalState.h"
#include "platform/com/TaskMemory.h"

#include <cstring>
#include <utility>

namespace com::detail {

namespace {

HRESULT EncodeArray(FrameWriter& out, SAFEARRAY* array, Connection* tie);
bool DecodeArray(FrameReader& in, SAFEARRAY** array);

// A scalar of `size` bytes at `at`.
void EncodeScalar(FrameWriter& out, const void* at, std::size_t size)
{
    std::uint64_t value = 0;
    std::memcpy(&value, at, size);
    switch (size) {
    case 1: out.U8(static_cast<std::uint8_t>(value)); break;
    case 2: out.U16(static_cast<std::uint16_t>(value)); break;
    case 4: out.U32(static_cast<std::uint32_t>(value)); break;
    case 8: out.U64(value); break;
    default:
        for (std::size_t i = 0; i < size; ++i)
            out.U8(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

bool DecodeScalar(FrameReader& in, void* at, std::size_t size)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= static_cast<std::uint64_t>(in.U8()) << (8 * i);
    std::memcpy(at, &value, size);
    return in.Ok();
}

HRESULT EncodeRecord(FrameWriter& out, const StructDescription& record, const void* at, Connection* tie)
{
    for (USHORT i = 0; i < record.count; ++i) {
        const StructField& field = record.fields[i];
        if (field.type.indirection != 0)
            return E_NOTIMPL;
        const HRESULT hr = EncodeValue(out, field.type, static_cast<const std::uint8_t*>(at) + field.offset, tie);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

} // namespace

// Bytes a value of the type takes in memory (without pointers beyond it).
std::size_t ValueSize(const TypeDescription& type)
{
    if ((type.vt & VT_ARRAY) != 0)
        return sizeof(SAFEARRAY*);
    switch (type.vt) {
    case VT_I1: case VT_UI1: return 1;
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_ERROR: case VT_HRESULT: case VT_R4: return 4;
    case VT_I8: case VT_UI8: case VT_R8: case VT_FILETIME: return 8;
    case VT_BSTR: case VT_LPWSTR: case VT_UNKNOWN: case VT_DISPATCH: return sizeof(void*);
    case VT_VARIANT: return sizeof(VARIANT);
    case VT_CLSID: return sizeof(GUID);
    case VT_RECORD: return type.structure != nullptr ? type.structure->size : 0;
    default: return 0;
    }
}

const IID& InterfaceIid(const TypeDescription& type)
{
    if (type.interface != nullptr)
        return *type.interface->iid;
    return type.vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown;
}

void EncodeBstr(FrameWriter& out, BSTR text)
{
    if (text == nullptr) {
        out.U32(0xFFFFFFFFu);
        return;
    }
    const UINT bytes = SysStringByteLen(text);
    out.U32(bytes);
    out.Bytes(text, bytes);
}

bool DecodeBstr(FrameReader& in, BSTR* text)
{
    const std::uint32_t bytes = in.U32();
    *text = nullptr;
    if (bytes == 0xFFFFFFFFu)
        return in.Ok();
    const std::uint8_t* at = in.Take(bytes);
    if (at == nullptr)
        return false;
    *text = SysAllocStringByteLen(reinterpret_cast<const char*>(at), bytes);
    return *text != nullptr;
}

void EncodeWide(FrameWriter& out, const OLECHAR* text)
{
    out.U8(text != nullptr);
    if (text != nullptr)
        out.Text(text);
}

bool DecodeWide(FrameReader& in, LPOLESTR* text)
{
    *text = nullptr;
    if (in.U8() == 0)
        return in.Ok();
    const std::u16string value = in.Text();
    if (!in.Ok())
        return false;
    *text = static_cast<LPOLESTR>(CoTaskMemAlloc((value.size() + 1) * sizeof(OLECHAR)));
    if (*text == nullptr)
        return false;
    std::memcpy(*text, value.c_str(), (value.size() + 1) * sizeof(OLECHAR));
    return true;
}

HRESULT EncodeValue(FrameWriter& out, const TypeDescription& type, const void* at, Connection* tie)
{
    if ((type.vt & VT_ARRAY) != 0)
        return EncodeArray(out, *static_cast<SAFEARRAY* const*>(at), tie);
    switch (type.vt) {
    case VT_BSTR: EncodeBstr(out, *static_cast<const BSTR*>(at)); return S_OK;
    case VT_LPWSTR: EncodeWide(out, *static_cast<const LPOLESTR*>(at)); return S_OK;
    case VT_VARIANT: return EncodeVariant(out, *static_cast<const VARIANT*>(at), tie);
    case VT_UNKNOWN: case VT_DISPATCH:
        return WriteObjectRef(out, *static_cast<IUnknown* const*>(at), InterfaceIid(type), tie);
    case VT_CLSID: out.Guid(*static_cast<const GUID*>(at)); return S_OK;
    case VT_RECORD:
        return type.structure != nullptr ? EncodeRecord(out, *type.structure, at, tie) : E_NOTIMPL;
    default: {
        const std::size_t size = ValueSize(type);
        if (size == 0)
            return E_NOTIMPL;
        EncodeScalar(out, at, size);
        return S_OK;
    }
    }
}

bool DecodeValue(FrameReader& in, const TypeDescription& type, void* at)
{
    if ((type.vt & VT_ARRAY) != 0)
        return DecodeArray(in, static_cast<SAFEARRAY**>(at));
    switch (type.vt) {
    case VT_BSTR: return DecodeBstr(in, static_cast<BSTR*>(at));
    case VT_LPWSTR: return DecodeWide(in, static_cast<LPOLESTR*>(at));
    case VT_VARIANT: return DecodeVariant(in, *static_cast<VARIANT*>(at));
    case VT_UNKNOWN: case VT_DISPATCH:
        return SUCCEEDED(ReadObjectRef(in, InterfaceIid(type), static_cast<void**>(at)));
    case VT_CLSID: *static_cast<GUID*>(at) = in.Guid(); return in.Ok();
    case VT_RECORD: {
        if (type.structure == nullptr)
            return false;
        for (USHORT i = 0; i < type.structure->count; ++i) {
            const StructField& field = type.structure->fields[i];
            if (!DecodeValue(in, field.type, static_cast<std::uint8_t*>(at) + field.offset))
                return false;
        }
        return true;
    }
    default: {
        const std::size_t size = ValueSize(type);
        return size != 0 && DecodeScalar(in, at, size);
    }
    }
}

void FreeValue(const TypeDescription& type, void* at)
{
    if ((type.vt & VT_ARRAY) != 0) {
        if (SAFEARRAY* array = std::exchange(*static_cast<SAFEARRAY**>(at), nullptr))
            SafeArrayDestroy(array);
        return;
    }
    switch (type.vt) {
    case VT_BSTR: SysFreeString(std::exchange(*static_cast<BSTR*>(at), nullptr)); break;
    case VT_LPWSTR: CoTaskMemFree(std::exchange(*static_cast<LPOLESTR*>(at), nullptr)); break;
    case VT_VARIANT: VariantClear(static_cast<VARIANT*>(at)); break;
    case VT_UNKNOWN: case VT_DISPATCH:
        if (IUnknown* object = std::exchange(*static_cast<IUnknown**>(at), nullptr))
            object->Release();
        break;
    case VT_RECORD:
        if (type.structure != nullptr) {
            for (USHORT i = 0; i < type.structure->count; ++i)
                FreeValue(type.structure->fields[i].type,
                          static_cast<std::uint8_t*>(at) + type.structure->fields[i].offset);
        }
        break;
    default: break;
    }
}

// VARIANT: its type, then its value; a VT_BYREF value travels as the value it points at.
HRESULT EncodeVariant(FrameWriter& out, const VARIANT& value, Connection* tie)
{
    VARTYPE vt = value.vt & ~VT_BYREF;
    const void* at = &value.llVal;
    if ((value.vt & VT_BYREF) != 0) {
        if (value.byref == nullptr)
            return E_INVALIDARG;
        if (vt == VT_VARIANT)
            return EncodeVariant(out, *static_cast<const VARIANT*>(value.byref), tie);
        at = value.byref;
    }
    out.U16(vt);
    if (vt == VT_EMPTY || vt == VT_NULL)
        return S_OK;
    if (vt == VT_VARIANT || (!IsKnownValueType(vt & ~VT_ARRAY) && (vt & VT_ARRAY) == 0))
        return DISP_E_BADVARTYPE;
    return EncodeValue(out, TypeDescription{vt, 0, nullptr, nullptr, nullptr}, at, tie);
}

bool DecodeVariant(FrameReader& in, VARIANT& value)
{
    VariantInit(&value);
    const VARTYPE vt = in.U16();
    if (!in.Ok())
        return false;
    if (vt == VT_EMPTY || vt == VT_NULL) {
        value.vt = vt;
        return true;
    }
    if ((vt & VT_BYREF) != 0 || vt == VT_VARIANT || vt == VT_RECORD || vt == VT_LPWSTR || vt == VT_CLSID ||
        (!IsKnownValueType(vt & ~VT_ARRAY)))
        return false;
    if (!DecodeValue(in, TypeDescription{vt, 0, nullptr, nullptr, nullptr}, &value.llVal)) {
        value.vt = VT_EMPTY;
        return false;
    }
    value.vt = vt;
    return true;
}

namespace {

// SAFEARRAY: element type, dimensions with their counts and lower bounds, elements.
HRESULT EncodeArray(FrameWriter& out, SAFEARRAY* array, Connection* tie)
{
    out.U8(array != nullptr);
    if (array == nullptr)
        return S_OK;
    VARTYPE vt = VT_EMPTY;
    if (FAILED(SafeArrayGetVartype(array, &vt)))
        return DISP_E_BADVARTYPE;
    out.U16(vt);
    out.U8(static_cast<std::uint8_t>(array->cDims));
    std::uint64_t total = 1;
    for (USHORT d = 0; d < array->cDims; ++d) {
        out.U32(array->rgsabound[d].cElements);
        out.U32(static_cast<std::uint32_t>(array->rgsabound[d].lLbound));
        total *= array->rgsabound[d].cElements;
    }
    const TypeDescription element{vt, 0, nullptr, nullptr, nullptr};
    const auto* data = static_cast<const std::uint8_t*>(array->pvData);
    for (std::uint64_t i = 0; i < total; ++i) {
        const HRESULT hr = EncodeValue(out, element, data + i * array->cbElements, tie);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

bool DecodeArray(FrameReader& in, SAFEARRAY** result)
{
    *result = nullptr;
    if (in.U8() == 0)
        return in.Ok();
    const VARTYPE vt = in.U16();
    const UINT dims = in.U8();
    if (!in.Ok() || dims == 0 || dims > kSafeArrayMaxDimensions)
        return false;
    SAFEARRAYBOUND bounds[kSafeArrayMaxDimensions]{};
    std::uint64_t total = 1;
    for (UINT d = 0; d < dims; ++d) {
        bounds[d].cElements = in.U32();
        bounds[d].lLbound = static_cast<LONG>(in.U32());
        total *= bounds[d].cElements;
        if (total > kMaxFrameBytes)
            return false;
    }
    const TypeDescription element{vt, 0, nullptr, nullptr, nullptr};
    const std::size_t least = vt == VT_VARIANT ? 2 : (vt == VT_BSTR ? 4 : (vt == VT_UNKNOWN || vt == VT_DISPATCH ? 1 : ValueSize(element)));
    if (least == 0 || !in.CanHold(total, least))
        return false;
    SAFEARRAY* array = SafeArrayCreate(vt, dims, bounds);
    if (array == nullptr)
        return false;
    auto* data = static_cast<std::uint8_t*>(array->pvData);
    for (std::uint64_t i = 0; i < total; ++i) {
        if (!DecodeValue(in, element, data + i * array->cbElements)) {
            SafeArrayDestroy(array);
            return false;
        }
    }
    *result = array;
    return true;
}

} // namespace

void EncodeException(FrameWriter& out, const EXCEPINFO& info)
{
    out.U16(info.wCode);
    EncodeBstr(out, info.bstrSource);
    EncodeBstr(out, info.bstrDescription);
    EncodeBstr(out, info.bstrHelpFile);
    out.U32(info.dwHelpContext);
    out.U32(static_cast<std::uint32_t>(info.scode));
}

bool DecodeException(FrameReader& in, EXCEPINFO& info)
{
    info = EXCEPINFO{};
    info.wCode = in.U16();
    bool ok = DecodeBstr(in, &info.bstrSource) && DecodeBstr(in, &info.bstrDescription) &&
              DecodeBstr(in, &info.bstrHelpFile);
    info.dwHelpContext = in.U32();
    info.scode = static_cast<SCODE>(in.U32());
    return ok && in.Ok();
}

} // namespace com::detail
