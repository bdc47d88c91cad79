#include "client/engine/PersistentImage.h"

#include "common/services/ThrowIfFailed.h"

#include "platform/com/ComPtr.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/PersistInterfaces.h"

#include <cstring>

namespace client {

namespace {

com::ComPtr<IPersistStream> AsPersistStream(IUnknown* object)
{
    com::ComPtr<IPersistStream> persist;
    ThrowIfFailed(object->QueryInterface(com::IidOf<IPersistStream>(), persist.ReleaseAndGetVoidAddress()));
    return persist;
}

} // namespace

std::vector<BYTE> SavePersistentImage(IUnknown* object)
{
    const com::ComPtr<IPersistStream> persist = AsPersistStream(object);
    com::ComPtr<IStream> stream;
    ThrowIfFailed(CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf()));
    ThrowIfFailed(persist->Save(stream.Get(), FALSE));
    HGLOBAL block = nullptr;
    ThrowIfFailed(GetHGlobalFromStream(stream.Get(), &block));
    std::vector<BYTE> image(GlobalSize(block));
    if (image.empty())
        return image;
    const void* bytes = GlobalLock(block);
    if (bytes == nullptr)
        throw E_OUTOFMEMORY;
    std::memcpy(image.data(), bytes, image.size());
    GlobalUnlock(block);
    return image;
}

void LoadPersistentImage(IUnknown* object, IStream* image)
{
    ThrowIfFailed(AsPersistStream(object)->Load(image));
}

com::ComPtr<IStream> MemoryStreamOnBytes(const std::vector<BYTE>& bytes)
{
    com::ComPtr<IStream> stream;
    ThrowIfFailed(CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf()));
    ULONG written = 0;
    ThrowIfFailed(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written));
    LARGE_INTEGER start{};
    ThrowIfFailed(stream->Seek(start, STREAM_SEEK_SET, nullptr));
    return stream;
}

} // namespace client
