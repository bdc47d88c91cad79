/*
 * Carries the arguments of a remote call in both directions: ProxyRequest writes them into one
 * body and Send passes it on, a StubCall reads them on the far side and writes the [out] values,
 * and the ReadOut functions take those from the reply. The bytes carry no names or positions, so a
 * proxy and its stub must go through the arguments in the same order. A failed or false result
 * means that the rest of that request or reply can't be read in step.
 */
#include "platform/com/ProxyStub.h"

namespace com::detail {

// Only a reference to the link is kept, so the link must outlive the request. The connection is
// held by shared pointer for as long as the request lives.
ProxyRequest::ProxyRequest(const ProxyLink& link) : link_(link), tie_(TargetOf(link).connection) {}

bool ProxyRequest::Present(const void* pointer)
{
    body_.U8(pointer != nullptr);
    return pointer != nullptr;
}

HRESULT ProxyRequest::Value(const TypeDescription& type, const void* at)
{
    return EncodeValue(body_, type, at, tie_.get());
}

HRESULT ProxyRequest::Interface(const void* at, const IID* iid)
{
    if (iid == nullptr)
        return E_INVALIDARG;
    return WriteObjectRef(body_, *static_cast<IUnknown* const*>(at), *iid, tie_.get());
}

void ProxyRequest::Count(std::uint64_t capacity) { body_.U32(static_cast<std::uint32_t>(capacity)); }

void ProxyRequest::Bytes(const void* at, std::uint64_t count) { body_.Bytes(at, count); }

HRESULT ProxyRequest::Elements(const TypeDescription& type, const void* at, std::uint64_t count,
                               std::size_t elementSize)
{
    // No count is written here; the receiver must know it already, as StubCall::Elements is told
    // its own. A failure leaves the earlier elements in the body, so such a request must not be
    // sent.
    for (std::uint64_t k = 0; k < count; ++k) {
        const HRESULT hr = EncodeValue(body_, type, static_cast<const std::uint8_t*>(at) + k * elementSize, tie_.get());
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT ProxyRequest::Send(std::uint32_t slot, const std::function<HRESULT(FrameReader&)>& read)
{
    return RemoteCall(link_, slot, body_.Data(), read);
}

bool ReadOutValue(FrameReader& reply, const TypeDescription& type, void* at, bool inOut)
{
    // Only an [in, out] value is freed: a plain [out] location may hold uninitialised bytes, which
    // would be taken for pointers.
    if (inOut)
        FreeValue(type, at);
    // Clearing comes after freeing, so that no pointer just freed is left behind if decoding stops
    // early.
    std::memset(at, 0, ValueSize(type));
    return DecodeValue(reply, type, at);
}

bool ReadOutInterface(FrameReader& reply, const TypeDescription& type, void* at, const IID* iid, bool inOut)
{
    if (inOut)
        FreeValue(type, at);
    return iid != nullptr && SUCCEEDED(ReadObjectRef(reply, *iid, static_cast<void**>(at)));
}

bool ReadOutElements(FrameReader& reply, const TypeDescription& type, void* at, std::uint64_t capacity,
                     std::size_t elementSize, bool bytes)
{
    const std::uint32_t count = reply.U32();
    // Checked before anything is stored, since the count comes from the other side: with a
    // capacity of 16, a count of 17 returns false and leaves the caller's buffer untouched.
    if (count > capacity || !reply.Ok())
        return false;
    if (bytes)
        return reply.Bytes(at, count);
    for (std::uint32_t k = 0; k < count; ++k) {
        if (!DecodeValue(reply, type, static_cast<std::uint8_t*>(at) + k * elementSize))
            return false;
    }
    return true;
}

bool StubCall::Interface(void* at, const IID* iid)
{
    return iid != nullptr && SUCCEEDED(ReadObjectRef(in_, *iid, static_cast<void**>(at)));
}

bool StubCall::Capacity(std::uint64_t& capacity, std::size_t elementSize, bool in)
{
    capacity = in_.U32();
    // The capacity was read as 32 bits but is multiplied as 64, so a huge one such as 0xFFFFFFFF
    // with 16-byte elements gives its true size here instead of wrapping to a small one.
    if (!in_.Ok() || capacity * elementSize > kMaxFrameBytes)
        return false;
    return !in || in_.CanHold(capacity, 1);
}

bool StubCall::Elements(const TypeDescription& type, void* at, std::uint64_t count, std::size_t elementSize)
{
    for (std::uint64_t k = 0; k < count; ++k) {
        if (!DecodeValue(in_, type, static_cast<std::uint8_t*>(at) + k * elementSize))
            return false;
    }
    return true;
}

void StubCall::OutValue(const TypeDescription& type, const void* at)
{
    if (FAILED(EncodeValue(out_, type, at, &from_)))
        out_.U16(VT_EMPTY);
}

void StubCall::OutInterface(const void* at, const IID* iid)
{
    // Without an iid a null reference is written, so that the reply still has one in this place.
    WriteObjectRef(out_, iid != nullptr ? *static_cast<IUnknown* const*>(at) : nullptr,
                   iid != nullptr ? *iid : IID_IUnknown, &from_);
}

void StubCall::OutElements(const TypeDescription& type, const void* at, std::uint64_t count, std::uint64_t capacity,
                           std::size_t elementSize, bool bytes)
{
    // The count can come from the method just called, while the storage has room for the capacity
    // only: 12 reported for room of 10 sends 10.
    if (count > capacity)
        count = capacity;
    out_.U32(static_cast<std::uint32_t>(count));
    if (bytes) {
        out_.Bytes(at, count);
        return;
    }
    for (std::uint64_t k = 0; k < count; ++k)
        EncodeValue(out_, type, static_cast<const std::uint8_t*>(at) + k * elementSize, &from_);
}

void FreeElements(const TypeDescription& type, void* at, std::uint64_t count, std::size_t elementSize)
{
    for (std::uint64_t k = 0; k < count; ++k)
        FreeValue(type, static_cast<std::uint8_t*>(at) + k * elementSize);
}

void* StubBuffer::Allocate(std::uint64_t capacity, std::size_t elementSize)
{
    // Rounds up to 8-byte words and adds one: 3 elements of 4 bytes are 12 bytes, so 2 words and 1
    // more. The extra word gives a capacity of 0 a non-null address too. Allocating again clears
    // the contents and may move them, so earlier pointers must not be used after it.
    words_.assign((capacity * elementSize + 7) / 8 + 1, 0);
    return words_.data();
}

} // namespace com::detail
