// What the proxies and stubs that the interface compiler generates are built on: the
// proxy face of one interface (IUnknown and IDispatch answered by the layer), and the
// steps of a call, writing its request and reading its reply on the proxy's side, reading
// the request and writing the reply on the stub's side, through the layer's value
// encoders.
#pragma once

#include "platform/com/ControlRequests.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/MarshalState.h"
#include "platform/com/ValueCodec.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace com::detail {

// The base of a generated proxy face of `Interface`, which defines the interface's methods.
template <class Interface>
class ProxyOf : public Interface {
public:
    explicit ProxyOf(const ProxyLink& link) : link_(link) {}

    HRESULT QueryInterface(REFIID riid, void** object) override { return LinkQueryInterface(link_, riid, object); }
    ULONG AddRef() override { return LinkAddRef(link_); }
    ULONG Release() override { return LinkRelease(link_); }

protected:
    const ProxyLink link_;
};

// The same for an interface derived from IDispatch.
template <class Interface>
class DispatchProxyOf : public ProxyOf<Interface> {
public:
    using ProxyOf<Interface>::ProxyOf;

    HRESULT GetTypeInfoCount(UINT* count) override { return LinkGetTypeInfoCount(this->link_, count); }
    HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override
    {
        return LinkGetTypeInfo(this->link_, index, lcid, info);
    }
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override
    {
        return LinkGetIDsOfNames(this->link_, riid, names, count, lcid, ids);
    }
    HRESULT Invoke(DISPID member, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError) override
    {
        return LinkInvoke(this->link_, member, riid, lcid, flags, params, result, exception, argumentError);
    }
};

// What ProxyStubDescription names for a generated proxy class.
template <class Proxy>
IUnknown* MakeProxy(const ProxyLink& link)
{
    return new Proxy(link);
}
template <class Proxy>
void DestroyProxy(IUnknown* face)
{
    delete static_cast<Proxy*>(face);
}

// The value of a size_is or length_is link as a count: its bytes, at most 8, read as an
// unsigned number.
template <class T>
std::uint64_t LinkCount(const T& value)
{
    std::uint64_t count = 0;
    std::memcpy(&count, &value, sizeof(T) < sizeof count ? sizeof(T) : sizeof count);
    return count;
}

// The request of one call through a proxy, written argument by argument.
class ProxyRequest {
public:
    explicit ProxyRequest(const ProxyLink& link);

    // Writes whether a pointer argument points at something, and answers that.
    bool Present(const void* pointer);
    HRESULT Value(const TypeDescription& type, const void* at);
    // The interface pointer at `at`, as interface `iid` (E_INVALIDARG without one).
    HRESULT Interface(const void* at, const IID* iid);
    // A buffer's or array's capacity, then its first `count` bytes or elements.
    void Count(std::uint64_t capacity);
    void Bytes(const void* at, std::uint64_t count);
    HRESULT Elements(const TypeDescription& type, const void* at, std::uint64_t count, std::size_t elementSize);

    // Sends the call of virtual-table slot `slot`; `read` reads the [out] values of the reply.
    HRESULT Send(std::uint32_t slot, const std::function<HRESULT(FrameReader&)>& read);

private:
    const ProxyLink& link_;
    std::shared_ptr<Connection> tie_;
    FrameWriter body_;
};

// The [out] values of a reply, on the proxy's side; false for a malformed reply. What an
// [in, out] value held is freed first.
bool ReadOutValue(FrameReader& reply, const TypeDescription& type, void* at, bool inOut);
bool ReadOutInterface(FrameReader& reply, const TypeDescription& type, void* at, const IID* iid, bool inOut);
// At most `capacity` bytes or elements of an [out] buffer or array.
bool ReadOutElements(FrameReader& reply, const TypeDescription& type, void* at, std::uint64_t capacity,
                     std::size_t elementSize, bool bytes);

// One call served by a generated stub: the arguments read, the call made, the reply written.
class StubCall {
public:
    StubCall(FrameReader& in, Connection& from, FrameWriter& out) : in_(in), from_(from), out_(out) {}

    // Reads whether a pointer argument points at something.
    bool Present() { return in_.U8() != 0; }
    // False when a read ran past the request's end (a value read there is not to be trusted,
    // not even an absent pointer's flag).
    bool WholeRequestRead() const { return in_.Ok(); }
    bool Value(const TypeDescription& type, void* at) { return DecodeValue(in_, type, at); }
    bool Interface(void* at, const IID* iid);
    // A buffer's or array's capacity, checked against the frame before anything is made.
    bool Capacity(std::uint64_t& capacity, std::size_t elementSize, bool in);
    bool Bytes(void* at, std::uint64_t count) { return in_.Bytes(at, count); }
    bool Elements(const TypeDescription& type, void* at, std::uint64_t count, std::size_t elementSize);

    // Makes the call, once the claims of the references read are sent, and writes its
    // error information.
    template <class Call>
    HRESULT Invoke(Call&& call)
    {
        claims_.Send();
        SetErrorInfo(0, nullptr);
        const HRESULT hr = call();
        WriteErrorInfo(out_, hr);
        return hr;
    }

    // The [out] values; one that cannot travel reads back empty.
    void OutValue(const TypeDescription& type, const void* at);
    void OutInterface(const void* at, const IID* iid);
    // The first `count` (at most `capacity`) bytes or elements of an [out] buffer or array.
    void OutElements(const TypeDescription& type, const void* at, std::uint64_t count, std::uint64_t capacity,
                     std::size_t elementSize, bool bytes);

private:
    FrameReader& in_;
    Connection& from_;
    FrameWriter& out_;
    // The ticket claims of the references in the arguments, sent together.
    DeferredClaims claims_;
};

// Frees the elements of an array argument on the stub's side.
void FreeElements(const TypeDescription& type, void* at, std::uint64_t count, std::size_t elementSize);

// The zeroed storage of a buffer or array argument on the stub's side.
class StubBuffer {
public:
    void* Allocate(std::uint64_t capacity, std::size_t elementSize);
    void* Data() { return words_.data(); }

private:
    std::vector<std::uint64_t> words_;
};

} // namespace com::detail
