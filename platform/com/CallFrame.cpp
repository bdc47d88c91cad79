// Calls typed by generated descriptions: the arguments of a proxy's call read from the
// caller's registers and stack (System V AMD64), written into a request, read back by the
// stub and laid out again for the call through the object's virtual table; results and
// [out] values travel back the same way. IDispatch's own members are marshalled by hand.
#include "platform/com/DescribedTypeInfo.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/MarshalState.h"
#include "platform/com/SafeArray.h"
#include "platform/com/TaskMemory.h"
#include "platform/com/ValueCodec.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

extern "C" {
std::uint64_t ComInvokeMethod(void* function, const std::uint64_t* gpr, const std::uint64_t* sse,
                              const std::uint64_t* stack, std::uint64_t stackCount);
__attribute__((visibility("hidden"))) HRESULT ComProxyDispatch(std::uint64_t* gpr, std::uint64_t* sse,
                                                               std::uint64_t* stack, unsigned slot);
}

namespace com::detail {

namespace {

// ---- parameters ---------------------------------------------------------------------

enum class Shape { Value, Interface, Buffer, Array, Opaque };
enum class Class { Integer, Sse, IntegerPair };

struct Plan {
    const ParamDescription* param = nullptr;
    Shape shape = Shape::Value;
    bool pointer = false; // passed as a pointer to its value
    bool in = false;
    bool out = false;
    Class cls = Class::Integer;
    TypeDescription value{}; // the value's type (interface: with its description)
    std::size_t elementSize = 0;
};

// What each parameter of `member` is and how it is passed; false for a parameter this
// layer cannot marshal.
bool PlanMember(const MemberDescription& member, std::vector<Plan>& plans)
{
    plans.resize(member.paramCount);
    for (USHORT i = 0; i < member.paramCount; ++i) {
        const ParamDescription& param = member.params[i];
        Plan& plan = plans[i];
        plan.param = &param;
        plan.out = (param.flags & PARAMFLAG_FOUT) != 0;
        plan.in = (param.flags & PARAMFLAG_FIN) != 0 || !plan.out;
        const TypeDescription& type = param.type;
        int valueLevels = 0;
        plan.value = type;
        plan.value.indirection = 0;
        if (type.vt == VT_VOID && param.iidIs >= 0) {
            plan.shape = Shape::Interface;
            plan.value.vt = VT_UNKNOWN;
            valueLevels = 1;
        } else if (type.vt == VT_VOID && param.sizeIs >= 0) {
            plan.shape = Shape::Buffer;
            plan.elementSize = 1;
            valueLevels = 1;
        } else if (type.vt == VT_VOID) {
            plan.shape = Shape::Opaque;
            valueLevels = type.indirection;
        } else if (param.sizeIs >= 0) {
            plan.shape = Shape::Array;
            plan.elementSize = ValueSize(plan.value);
            valueLevels = 1;
            if (plan.elementSize == 0)
                return false;
        } else if (type.vt == VT_UNKNOWN || type.vt == VT_DISPATCH) {
            plan.shape = Shape::Interface;
        } else if (ValueSize(plan.value) == 0) {
            return false;
        }
        const int extra = type.indirection - valueLevels;
        if (extra < 0 || extra > 1)
            return false;
        plan.pointer = extra == 1;
        if (plan.out && !plan.pointer && plan.shape != Shape::Buffer && plan.shape != Shape::Array)
            return false;
        if (plan.pointer || plan.shape == Shape::Buffer || plan.shape == Shape::Array || plan.shape == Shape::Opaque)
            plan.cls = Class::Integer;
        else if (type.vt == VT_R4 || type.vt == VT_R8)
            plan.cls = Class::Sse;
        else if (type.vt == VT_VARIANT || type.vt == VT_CLSID)
            plan.cls = Class::IntegerPair;
        else if (type.vt == VT_RECORD)
            return false;
    }
    return true;
}

// Where each argument sits in the System V registers and stack.
struct ArgumentLayout {
    struct Place {
        int gpr = -1;   // first integer register (1..5; 0 is `this`)
        int sse = -1;
        int stack = -1; // first stack word
    };
    std::vector<Place> places;
    std::size_t stackWords = 0;
};

ArgumentLayout LayOut(const std::vector<Plan>& plans)
{
    ArgumentLayout layout;
    int gpr = 1, sse = 0, stack = 0;
    for (const Plan& plan : plans) {
        ArgumentLayout::Place place;
        switch (plan.cls) {
        case Class::Integer:
            if (gpr < 6) place.gpr = gpr++;
            else place.stack = stack++;
            break;
        case Class::Sse:
            if (sse < 8) place.sse = sse++;
            else place.stack = stack++;
            break;
        case Class::IntegerPair:
            if (gpr < 5) { place.gpr = gpr; gpr += 2; }
            else { place.stack = stack; stack += 2; }
            break;
        }
        layout.places.push_back(place);
    }
    layout.stackWords = static_cast<std::size_t>(stack);
    return layout;
}

// The value of a count parameter (a size_is or length_is link), through its pointer when
// the link is dereferenced.
std::uint64_t LinkValue(const std::vector<Plan>& plans, const std::vector<std::uint64_t*>& words, int index,
                        bool dereferenced)
{
    if (index < 0 || static_cast<std::size_t>(index) >= plans.size())
        return 0;
    const void* at = words[index];
    if (dereferenced || plans[index].pointer) {
        at = reinterpret_cast<const void*>(*words[index]);
        if (at == nullptr)
            return 0;
    }
    const std::size_t size = ValueSize(plans[index].value);
    std::uint64_t value = 0;
    std::memcpy(&value, at, size > 8 ? 8 : size);
    return value;
}

const IID* IidOfParam(const std::vector<Plan>& plans, const std::vector<std::uint64_t*>& words, const Plan& plan)
{
    if (plan.param->iidIs < 0)
        return &InterfaceIid(plan.value);
    const int index = plan.param->iidIs;
    if (static_cast<std::size_t>(index) >= plans.size())
        return nullptr;
    const void* at = words[index];
    if (plans[index].pointer)
        at = reinterpret_cast<const void*>(*words[index]);
    return static_cast<const IID*>(at);
}

bool SecondPass(const Plan& plan) { return plan.shape == Shape::Buffer || plan.shape == Shape::Array; }

const MemberDescription* MemberAt(const InterfaceDescription& description, std::uint32_t slot)
{
    for (const InterfaceDescription* item = &description; item != nullptr; item = item->base) {
        for (USHORT i = 0; i < item->memberCount; ++i) {
            if (item->members[i].vtableSlot == slot)
                return &item->members[i];
        }
    }
    return nullptr;
}

// ---- proxy side ---------------------------------------------------------------------

HRESULT ProxyCall(ProxyFace& face, const MemberDescription& member, std::uint64_t* gpr, std::uint64_t* sse,
                  std::uint64_t* stack)
{
    std::vector<Plan> plans;
    if (!PlanMember(member, plans))
        return E_NOTIMPL;
    const ArgumentLayout layout = LayOut(plans);
    // Each argument's words, in place in the saved registers or the caller's stack.
    std::vector<std::uint64_t> pairs(plans.size() * 2);
    std::vector<std::uint64_t*> words(plans.size());
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const auto& place = layout.places[i];
        if (plans[i].cls == Class::IntegerPair && place.gpr >= 0) {
            pairs[2 * i] = gpr[place.gpr];
            pairs[2 * i + 1] = gpr[place.gpr + 1];
            words[i] = &pairs[2 * i];
        } else if (place.gpr >= 0) {
            words[i] = &gpr[place.gpr];
        } else if (place.sse >= 0) {
            words[i] = &sse[place.sse];
        } else {
            words[i] = &stack[place.stack];
        }
    }
    const std::shared_ptr<Connection> tie = TargetOf(face.link).connection;
    FrameWriter request;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < plans.size(); ++i) {
            const Plan& plan = plans[i];
            if (SecondPass(plan) != (pass == 1))
                continue;
            void* at = plan.pointer || SecondPass(plan) ? reinterpret_cast<void*>(*words[i]) : words[i];
            if (plan.shape == Shape::Opaque) {
                if (*words[i] != 0)
                    return E_NOTIMPL;
                continue;
            }
            if (plan.pointer || SecondPass(plan))
                request.U8(at != nullptr);
            if (at == nullptr)
                continue;
            if (SecondPass(plan)) {
                const std::uint64_t capacity = LinkValue(plans, words, plan.param->sizeIs,
                                                         (plan.param->linksDereferenced & kSizeIsDereferenced) != 0);
                request.U32(static_cast<std::uint32_t>(capacity));
                if (!plan.in)
                    continue;
                if (plan.shape == Shape::Buffer) {
                    request.Bytes(at, capacity);
                } else {
                    for (std::uint64_t k = 0; k < capacity; ++k) {
                        const HRESULT hr = EncodeValue(request, plan.value, static_cast<std::uint8_t*>(at) + k * plan.elementSize, tie.get());
                        if (FAILED(hr))
                            return hr;
                    }
                }
                continue;
            }
            if (plan.out && !plan.in)
                continue;
            HRESULT hr;
            if (plan.shape == Shape::Interface) {
                const IID* iid = IidOfParam(plans, words, plan);
                if (iid == nullptr)
                    return E_INVALIDARG;
                hr = WriteObjectRef(request, *static_cast<IUnknown**>(at), *iid, tie.get());
            } else {
                hr = EncodeValue(request, plan.value, at, tie.get());
            }
            if (FAILED(hr))
                return hr;
        }
    }
    return RemoteCall(face.link, member.vtableSlot, request.Data(), [&](FrameReader& reply) -> HRESULT {
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < plans.size(); ++i) {
                const Plan& plan = plans[i];
                if (!plan.out || SecondPass(plan) != (pass == 1))
                    continue;
                void* at = reinterpret_cast<void*>(*words[i]);
                if (at == nullptr)
                    continue;
                if (SecondPass(plan)) {
                    const std::uint64_t capacity = LinkValue(plans, words, plan.param->sizeIs,
                                                             (plan.param->linksDereferenced & kSizeIsDereferenced) != 0);
                    const std::uint32_t count = reply.U32();
                    if (count > capacity || !reply.Ok())
                        return RPC_E_INVALID_DATAPACKET;
                    if (plan.shape == Shape::Buffer) {
                        if (!reply.Bytes(at, count))
                            return RPC_E_INVALID_DATAPACKET;
                    } else {
                        for (std::uint32_t k = 0; k < count; ++k) {
                            if (!DecodeValue(reply, plan.value, static_cast<std::uint8_t*>(at) + k * plan.elementSize))
                                return RPC_E_INVALID_DATAPACKET;
                        }
                    }
                    continue;
                }
                if (plan.in)
                    FreeValue(plan.value, at);
                bool ok;
                if (plan.shape == Shape::Interface) {
                    const IID* iid = IidOfParam(plans, words, plan);
                    ok = iid != nullptr && SUCCEEDED(ReadObjectRef(reply, *iid, static_cast<void**>(at)));
                } else {
                    std::memset(at, 0, ValueSize(plan.value));
                    ok = DecodeValue(reply, plan.value, at);
                }
                if (!ok)
                    return RPC_E_INVALID_DATAPACKET;
            }
        }
        return S_OK;
    });
}

// ---- stub side ----------------------------------------------------------------------

// The storage of one argument on the stub's side.
struct ArgumentStore {
    alignas(16) std::uint64_t words[2] = {0, 0};
    std::vector<std::uint64_t> target; // what a pointer argument points at (8-byte aligned)
    std::uint64_t capacity = 0;
    bool present = false;
};

HRESULT ServeDescribedCall(IUnknown* face, const MemberDescription& member, FrameReader& in, Connection& from,
                           FrameWriter& out)
{
    std::vector<Plan> plans;
    if (!PlanMember(member, plans))
        return RPC_E_INVALIDMETHOD;
    std::vector<ArgumentStore> stores(plans.size());
    std::vector<std::uint64_t*> words(plans.size());
    for (std::size_t i = 0; i < plans.size(); ++i)
        words[i] = stores[i].words;
    bool ok = true;
    // Arguments, in the order the proxy wrote them.
    for (int pass = 0; pass < 2 && ok; ++pass) {
        for (std::size_t i = 0; i < plans.size() && ok; ++i) {
            const Plan& plan = plans[i];
            ArgumentStore& store = stores[i];
            if (SecondPass(plan) != (pass == 1) || plan.shape == Shape::Opaque)
                continue;
            store.present = true;
            if (plan.pointer || SecondPass(plan))
                store.present = in.U8() != 0;
            if (!store.present)
                continue;
            if (SecondPass(plan)) {
                store.capacity = in.U32();
                if (!in.Ok() || store.capacity * plan.elementSize > kMaxFrameBytes) {
                    ok = false;
                    break;
                }
                if (plan.in && !in.CanHold(store.capacity, plan.shape == Shape::Buffer ? 1 : 1)) {
                    ok = false;
                    break;
                }
                store.target.assign((store.capacity * plan.elementSize + 7) / 8 + 1, 0);
                store.words[0] = reinterpret_cast<std::uint64_t>(store.target.data());
                if (!plan.in)
                    continue;
                if (plan.shape == Shape::Buffer) {
                    ok = in.Bytes(store.target.data(), store.capacity);
                } else {
                    for (std::uint64_t k = 0; k < store.capacity && ok; ++k)
                        ok = DecodeValue(in, plan.value, reinterpret_cast<std::uint8_t*>(store.target.data()) + k * plan.elementSize);
                }
                continue;
            }
            void* at = store.words;
            if (plan.pointer) {
                store.target.assign((ValueSize(plan.value) + 7) / 8 + 1, 0);
                at = store.target.data();
                store.words[0] = reinterpret_cast<std::uint64_t>(at);
            }
            if (plan.out && !plan.in)
                continue;
            if (plan.shape == Shape::Interface) {
                const IID* iid = IidOfParam(plans, words, plan);
                ok = iid != nullptr && SUCCEEDED(ReadObjectRef(in, *iid, static_cast<void**>(at)));
            } else {
                ok = DecodeValue(in, plan.value, at);
            }
        }
    }
    HRESULT hr = RPC_E_INVALID_DATAPACKET;
    if (ok) {
        // The call, through the virtual table.
        const ArgumentLayout layout = LayOut(plans);
        std::uint64_t gpr[6] = {reinterpret_cast<std::uint64_t>(face), 0, 0, 0, 0, 0};
        std::uint64_t sse[8] = {};
        std::vector<std::uint64_t> stack(layout.stackWords + 1, 0);
        for (std::size_t i = 0; i < plans.size(); ++i) {
            const auto& place = layout.places[i];
            const std::uint64_t* value = stores[i].words;
            if (place.gpr >= 0) {
                gpr[place.gpr] = value[0];
                if (plans[i].cls == Class::IntegerPair)
                    gpr[place.gpr + 1] = value[1];
            } else if (place.sse >= 0) {
                sse[place.sse] = value[0];
            } else {
                stack[place.stack] = value[0];
                if (plans[i].cls == Class::IntegerPair)
                    stack[place.stack + 1] = value[1];
            }
        }
        void* const* vtable = *reinterpret_cast<void* const* const*>(face);
        SetErrorInfo(0, nullptr);
        hr = static_cast<HRESULT>(
            ComInvokeMethod(vtable[member.vtableSlot], gpr, sse, stack.data(), layout.stackWords));
        WriteErrorInfo(out, hr);
        // [out] values, in the order the proxy reads them.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < plans.size(); ++i) {
                const Plan& plan = plans[i];
                ArgumentStore& store = stores[i];
                if (!plan.out || !store.present || SecondPass(plan) != (pass == 1))
                    continue;
                void* at = reinterpret_cast<void*>(store.words[0]);
                if (SecondPass(plan)) {
                    std::uint64_t count = store.capacity;
                    if (plan.param->lengthIs >= 0)
                        count = LinkValue(plans, words, plan.param->lengthIs,
                                          (plan.param->linksDereferenced & kLengthIsDereferenced) != 0);
                    if (count > store.capacity)
                        count = store.capacity;
                    out.U32(static_cast<std::uint32_t>(count));
                    if (plan.shape == Shape::Buffer) {
                        out.Bytes(at, count);
                    } else {
                        for (std::uint64_t k = 0; k < count; ++k)
                            EncodeValue(out, plan.value, static_cast<std::uint8_t*>(at) + k * plan.elementSize, &from);
                    }
                    continue;
                }
                if (plan.shape == Shape::Interface) {
                    const IID* iid = IidOfParam(plans, words, plan);
                    WriteObjectRef(out, iid != nullptr ? *static_cast<IUnknown**>(at) : nullptr,
                                   iid != nullptr ? *iid : IID_IUnknown, &from);
                } else if (FAILED(EncodeValue(out, plan.value, at, &from))) {
                    out.U16(VT_EMPTY); // a value this layer cannot carry reads back empty
                }
            }
        }
    }
    // What the call took and what it handed out is released here.
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const Plan& plan = plans[i];
        ArgumentStore& store = stores[i];
        if (!store.present || plan.shape == Shape::Opaque || plan.shape == Shape::Buffer)
            continue;
        if (plan.shape == Shape::Array) {
            if (plan.in || ok)
                for (std::uint64_t k = 0; k < store.capacity; ++k)
                    FreeValue(plan.value, reinterpret_cast<std::uint8_t*>(store.target.data()) + k * plan.elementSize);
            continue;
        }
        void* at = plan.pointer ? reinterpret_cast<void*>(store.words[0]) : store.words;
        FreeValue(plan.value, at);
    }
    return ok ? hr : RPC_E_INVALID_DATAPACKET;
}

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
        if (got != count)
            return RPC_E_INVALID_DATAPACKET;
        for (UINT i = 0; i < count; ++i)
            ids[i] = static_cast<DISPID>(reply.U32());
        return reply.Ok() ? S_OK : RPC_E_INVALID_DATAPACKET;
    });
}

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
                FreeValue(TypeDescription{base, 0, nullptr, nullptr, nullptr}, argument.byref);
                std::memcpy(argument.byref, &value.llVal, ValueSize(TypeDescription{base, 0, nullptr, nullptr, nullptr}));
            } else {
                VariantClear(&value);
                return RPC_E_INVALID_DATAPACKET;
            }
        }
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
        if (argumentError != nullptr && reply.U8() != 0)
            *argumentError = error;
        return reply.Ok() ? S_OK : RPC_E_INVALID_DATAPACKET;
    });
}

namespace {

HRESULT ServeDispatchCall(IDispatch* object, std::uint32_t slot, FrameReader& in, FrameWriter& out)
{
    if (slot == kGetTypeInfoCount || slot == kGetTypeInfo)
        return E_NOTIMPL; // answered by the proxy itself
    if (slot == kGetIDsOfNames) {
        const IID riid = in.Guid();
        const std::uint32_t count = in.U32();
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
        ok = DecodeVariant(in, holders[i]) && (base == VT_VARIANT || holders[i].vt == base);
        if (ok) {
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
        if (wantResult && FAILED(EncodeVariant(out, result, nullptr)))
            out.U16(VT_EMPTY);
        VariantClear(&result);
        for (std::uint32_t i = 0; i < count; ++i) {
            if (byRef[i] && FAILED(EncodeVariant(out, holders[i], nullptr)))
                out.U16(VT_EMPTY);
        }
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
    if (slot >= 3 && slot <= 6 && DerivesFrom(description, IDispatch::Description))
        return ServeDispatchCall(static_cast<IDispatch*>(face), slot, in, out);
    if (description.proxyStub != nullptr)
        return description.proxyStub->serve(face, slot, in, from, out);
    const MemberDescription* member = MemberAt(description, slot);
    if (member == nullptr)
        return RPC_E_INVALIDMETHOD;
    return ServeDescribedCall(face, *member, in, from, out);
}

void WriteErrorInfo(FrameWriter& writer, HRESULT hr)
{
    ComPtr<IErrorInfo> info;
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

void ReadErrorInfo(FrameReader& reader)
{
    if (reader.U8() == 0)
        return;
    const GUID guid = reader.Guid();
    BSTR source = nullptr, description = nullptr, helpFile = nullptr;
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

// The slots of a run-time face's virtual table that every face has: its link's members.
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

constexpr std::uint32_t kMaxSlots = 1024;

extern "C" char ComProxySlotThunks[];

// The type information of proxy faces, as the compiler would give it to their interfaces:
// named as the compiler names the interface ("12ITestService") and derived from that of
// its base, so run-time type checks (dynamic_cast, the sanitizer's checks of calls) see a
// face as an object of its interface. The objects live in one block, which is how a
// proxy's virtual table is told from any other.
class ProxyTypes {
public:
    // Under the caller's lock.
    const abi::__class_type_info* For(const InterfaceDescription& description)
    {
        auto found = types_.find(&description);
        if (found != types_.end())
            return found->second;
        const abi::__class_type_info* base = description.base != nullptr ? For(*description.base) : nullptr;
        if (base == nullptr && description.base != nullptr)
            return nullptr;
        if (used_ == kCapacity)
            return nullptr;
        const std::string& name = names_.emplace_back(MangledName(description));
        void* place = storage_ + used_++ * kSize;
        const abi::__class_type_info* made =
            base != nullptr ? new (place) abi::__si_class_type_info(name.c_str(), base)
                            : new (place) abi::__class_type_info(name.c_str());
        types_.emplace(&description, made);
        return made;
    }

    bool Owns(const void* type) const
    {
        const auto* at = static_cast<const unsigned char*>(type);
        return at >= storage_ && at < storage_ + sizeof storage_;
    }

private:
    static std::string MangledName(const InterfaceDescription& description)
    {
        std::string name;
        for (const OLECHAR* c = description.name; *c != 0; ++c)
            name.push_back(static_cast<char>(*c));
        return std::to_string(name.size()) + name;
    }

    static constexpr std::size_t kCapacity = 4096;
    static constexpr std::size_t kSize = std::max(sizeof(abi::__class_type_info), sizeof(abi::__si_class_type_info));
    alignas(abi::__si_class_type_info) unsigned char storage_[kCapacity * kSize];
    std::size_t used_ = 0;
    std::deque<std::string> names_;
    std::map<const InterfaceDescription*, const abi::__class_type_info*> types_;
};

ProxyTypes& Types()
{
    static auto* types = new ProxyTypes;
    return *types;
}

} // namespace

// Laid out as the compiler lays out a class's table: the offset to the top of the object
// (0) and the type information come before the slots.
void* const* ProxyVtable(const InterfaceDescription& description)
{
    static std::mutex lock;
    static auto* tables = new std::map<const InterfaceDescription*, std::vector<void*>>;
    constexpr std::size_t kPrefix = 2;
    std::lock_guard hold(lock);
    auto found = tables->find(&description);
    if (found != tables->end())
        return found->second.data() + kPrefix;
    const abi::__class_type_info* type = Types().For(description);
    if (type == nullptr)
        return nullptr;
    std::uint32_t slots = description.firstSlot + description.memberCount;
    for (USHORT i = 0; i < description.memberCount; ++i)
        slots = std::max<std::uint32_t>(slots, description.members[i].vtableSlot + 1u);
    slots = std::min(std::max<std::uint32_t>(slots, DerivesFrom(description, IDispatch::Description) ? 7 : 3), kMaxSlots);
    std::vector<void*> table(kPrefix + slots);
    table[0] = nullptr;
    table[1] = const_cast<abi::__class_type_info*>(type);
    void** slot = table.data() + kPrefix;
    for (std::uint32_t i = 0; i < slots; ++i)
        slot[i] = ComProxySlotThunks + 16 * i;
    slot[0] = reinterpret_cast<void*>(&FaceQueryInterface);
    slot[1] = reinterpret_cast<void*>(&FaceAddRef);
    slot[2] = reinterpret_cast<void*>(&FaceRelease);
    if (DerivesFrom(description, IDispatch::Description) && slots >= 7) {
        slot[kGetTypeInfoCount] = reinterpret_cast<void*>(&FaceGetTypeInfoCount);
        slot[kGetTypeInfo] = reinterpret_cast<void*>(&FaceGetTypeInfo);
        slot[kGetIDsOfNames] = reinterpret_cast<void*>(&FaceGetIDsOfNames);
        slot[kInvoke] = reinterpret_cast<void*>(&FaceInvoke);
    }
    return (*tables)[&description].swap(table), (*tables)[&description].data() + kPrefix;
}

bool IsProxyVtable(void* const* vtable) { return vtable != nullptr && Types().Owns(vtable[-1]); }

} // namespace com::detail

extern "C" HRESULT ComProxyDispatch(std::uint64_t* gpr, std::uint64_t* sse, std::uint64_t* stack, unsigned slot)
{
    using namespace com::detail;
    auto* face = reinterpret_cast<ProxyFace*>(gpr[0]);
    const com::MemberDescription* member = MemberAt(*face->link.description, slot);
    if (member == nullptr)
        return E_NOTIMPL;
    return ProxyCall(*face, *member, gpr, sse, stack);
}
