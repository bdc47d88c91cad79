// Loads a preference record from any bytes: a record that loads must save again and load
// back to the same set, and nothing may be allocated from a count before its bytes are there.
#include "engine/server/PreferenceRecord.h"

#include "platform/com/ComPtr.h"
#include "platform/com/MemoryStream.h"

#include <cstdlib>
#include <cstring>

namespace {

com::ComPtr<IStream> StreamOf(const std::uint8_t* data, std::size_t size)
{
    com::ComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf())))
        std::abort();
    ULONG written = 0;
    if (size > 0 && FAILED(stream->Write(data, static_cast<ULONG>(size), &written)))
        std::abort();
    stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
    return stream;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    server::PreferenceMap loaded;
    if (FAILED(server::LoadPreferenceRecord(StreamOf(data, size).Get(), loaded)))
        return 0;
    com::ComPtr<IStream> saved = StreamOf(nullptr, 0);
    if (FAILED(server::SavePreferenceRecord(saved.Get(), loaded)))
        std::abort();
    saved->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
    server::PreferenceMap again;
    if (FAILED(server::LoadPreferenceRecord(saved.Get(), again)) || again != loaded)
        std::abort();
    return 0;
}
