// Interface pointers in streams: a marshalled reference as a length and the reference's
// bytes, written and read by the stream functions of Marshal.h, and the stream of a
// reference marshalled for another thread, which releases the reference when dropped
// unread.
#include "platform/com/ComObject.h"
#include "platform/com/MarshalState.h"
#include "platform/com/MemoryStream.h"

#include <cstdint>
#include <utility>

namespace com::detail {

namespace {

// The bytes of a marshalled reference: a length, then the reference.
HRESULT WriteToStream(IStream* stream, const FrameWriter& writer)
{
    const std::uint32_t size = static_cast<std::uint32_t>(writer.Size());
    std::uint8_t length[4] = {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
                              static_cast<std::uint8_t>(size >> 16), static_cast<std::uint8_t>(size >> 24)};
    ULONG written = 0;
    HRESULT hr = stream->Write(length, 4, &written);
    if (SUCCEEDED(hr))
        hr = stream->Write(const_cast<FrameWriter&>(writer).Data().data(), size, &written);
    return hr;
}

HRESULT ReadFromStream(IStream* stream, Frame& frame)
{
    std::uint8_t length[4];
    ULONG read = 0;
    if (FAILED(stream->Read(length, 4, &read)) || read != 4)
        return STG_E_READFAULT;
    const std::uint32_t size = length[0] | length[1] << 8 | length[2] << 16 | static_cast<std::uint32_t>(length[3]) << 24;
    if (size > 4096)
        return RPC_E_INVALID_DATAPACKET;
    frame.resize(size);
    if (FAILED(stream->Read(frame.data(), size, &read)) || read != size)
        return STG_E_READFAULT;
    return S_OK;
}

// Reads a marshalled reference from the stream and hands it to `use`.
template <class Use>
HRESULT UseFromStream(IStream* stream, Use use)
{
    Frame frame;
    const HRESULT hr = ReadFromStream(stream, frame);
    if (FAILED(hr))
        return hr;
    FrameReader reader(frame);
    return use(reader);
}

} // namespace

} // namespace com::detail

HRESULT CoMarshalInterface(IStream* stream, REFIID riid, IUnknown* object, DWORD, void*, DWORD)
{
    if (stream == nullptr || object == nullptr)
        return E_INVALIDARG;
    com::FrameWriter writer;
    HRESULT hr = com::detail::WriteObjectRef(writer, object, riid, nullptr);
    if (FAILED(hr))
        return hr;
    hr = com::detail::WriteToStream(stream, writer);
    if (FAILED(hr)) {
        com::FrameReader reader(writer.Data());
        com::detail::DiscardObjectRef(reader);
    }
    return hr;
}

HRESULT CoUnmarshalInterface(IStream* stream, REFIID riid, void** object)
{
    if (stream == nullptr || object == nullptr)
        return E_INVALIDARG;
    *object = nullptr;
    return com::detail::UseFromStream(
        stream, [&](com::FrameReader& reader) { return com::detail::ReadObjectRef(reader, riid, object); });
}

HRESULT CoReleaseMarshalData(IStream* stream)
{
    if (stream == nullptr)
        return E_INVALIDARG;
    return com::detail::UseFromStream(stream, [](com::FrameReader& reader) {
        com::detail::DiscardObjectRef(reader);
        return S_OK;
    });
}

namespace {

// A memory stream that holds one marshalled reference: released unread, it releases the
// reference too. A proxy of an object in another process is held as it is instead: every
// thread of this process calls the object through the same proxy, so that handing it to
// another thread need not ask the object's process for a reference and give one back.
class MarshalStream final : public com::ComObject<MarshalStream, IStream> {
public:
    explicit MarshalStream(com::ComPtr<IStream> inner, com::ComPtr<IUnknown> proxy = {})
        : inner_(std::move(inner)), proxy_(std::move(proxy))
    {
    }
    ~MarshalStream() override
    {
        if (!consumed_ && !proxy_) {
            LARGE_INTEGER start{0};
            inner_->Seek(start, STREAM_SEEK_SET, nullptr);
            CoReleaseMarshalData(inner_.Get());
        }
    }
    // The interface `riid` of the proxy held (E_NOTIMPL when the stream holds bytes), which
    // the stream then gives up.
    HRESULT TakeProxy(REFIID riid, void** object)
    {
        if (!proxy_)
            return E_NOTIMPL;
        consumed_ = true;
        return std::exchange(proxy_, {})->QueryInterface(riid, object);
    }
    void Consumed() { consumed_ = true; }

    HRESULT Read(void* buffer, ULONG cb, ULONG* read) override { return inner_->Read(buffer, cb, read); }
    HRESULT Write(const void* buffer, ULONG cb, ULONG* written) override { return inner_->Write(buffer, cb, written); }
    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override
    {
        return inner_->Seek(move, origin, position);
    }
    HRESULT SetSize(ULARGE_INTEGER size) override { return inner_->SetSize(size); }
    HRESULT CopyTo(IStream* target, ULARGE_INTEGER cb, ULARGE_INTEGER* read, ULARGE_INTEGER* written) override
    {
        return inner_->CopyTo(target, cb, read, written);
    }
    HRESULT Commit(DWORD flags) override { return inner_->Commit(flags); }
    HRESULT Revert() override { return inner_->Revert(); }
    HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER cb, DWORD type) override
    {
        return inner_->LockRegion(offset, cb, type);
    }
    HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER cb, DWORD type) override
    {
        return inner_->UnlockRegion(offset, cb, type);
    }
    HRESULT Stat(STATSTG* stat, DWORD flags) override { return inner_->Stat(stat, flags); }
    HRESULT Clone(IStream** stream) override { return inner_->Clone(stream); }

private:
    com::ComPtr<IStream> inner_;
    com::ComPtr<IUnknown> proxy_;
    bool consumed_ = false;
};

// The interface `riid` of `object` when the object is a proxy of an object in another
// process; null otherwise.
com::ComPtr<IUnknown> RemoteProxy(REFIID riid, IUnknown* object)
{
    com::ComPtr<IUnknown> face;
    if (!com::detail::IsProxyOfOtherProcess(object) ||
        FAILED(object->QueryInterface(riid, face.ReleaseAndGetVoidAddress())))
        return nullptr;
    return face;
}

} // namespace

HRESULT CoMarshalInterThreadInterfaceInStream(REFIID riid, IUnknown* object, IStream** stream)
{
    if (stream == nullptr || object == nullptr)
        return E_INVALIDARG;
    *stream = nullptr;
    com::ComPtr<IStream> inner;
    HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, inner.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    if (com::ComPtr<IUnknown> proxy = RemoteProxy(riid, object)) {
        *stream = MarshalStream::Create(inner, std::move(proxy)).Detach();
        return S_OK;
    }
    hr = CoMarshalInterface(inner.Get(), riid, object, MSHCTX_INPROC, nullptr, MSHLFLAGS_NORMAL);
    if (FAILED(hr))
        return hr;
    LARGE_INTEGER start{0};
    inner->Seek(start, STREAM_SEEK_SET, nullptr);
    *stream = MarshalStream::Create(inner).Detach();
    return S_OK;
}

HRESULT CoGetInterfaceAndReleaseStream(IStream* stream, REFIID riid, void** object)
{
    if (stream == nullptr || object == nullptr)
        return E_INVALIDARG;
    auto* own = dynamic_cast<MarshalStream*>(stream);
    HRESULT hr = own != nullptr ? own->TakeProxy(riid, object) : E_NOTIMPL;
    if (hr == E_NOTIMPL)
        hr = CoUnmarshalInterface(stream, riid, object);
    if (own != nullptr)
        own->Consumed();
    stream->Release();
    return hr;
}
