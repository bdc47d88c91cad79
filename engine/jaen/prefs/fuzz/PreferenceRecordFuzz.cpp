// Loads arbitrary bytes as a stored preference record into a preferences object that
// already holds a value: a refused record must leave the set whole, and an accepted one must
// save and load again to the same set.
#include "engine/jaen/prefs/TranslationPreferences.h"

#include "platform/com/MemoryStream.h"

#include <cstdint>
#include <cstdlib>

namespace {

com::ComPtr<IStream> StreamOver(const std::uint8_t* data, std::size_t size)
{
    com::ComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf());
    ULONG written = 0;
    if (size > 0)
        stream->Write(data, static_cast<ULONG>(size), &written);
    stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
    return stream;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto preferences = jaen::TranslationPreferences::Create();
    preferences->Store().Put(u"Kept", u"yes");
    const server::PreferenceMap before = preferences->Store().Values();
    IPersistStream& persist = *preferences;
    if (FAILED(persist.Load(StreamOver(data, size).Get()))) {
        if (preferences->Store().Values() != before)
            std::abort();
        return 0;
    }
    const server::PreferenceMap loaded = preferences->Store().Values();
    com::ComPtr<IStream> saved = StreamOver(nullptr, 0);
    if (FAILED(persist.Save(saved.Get(), TRUE)))
        std::abort();
    saved->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
    if (FAILED(persist.Load(saved.Get())) || preferences->Store().Values() != loaded)
        std::abort();
    return 0;
}
