#include "client/framework/EngineInfoRecord.h"

#include "client/engine/StreamExact.h"
#include "client/engine/StringConversion.h"

#include "platform/com/ComPtr.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/PersistInterfaces.h"

#include <atomic>
#include <vector>

namespace client {

namespace {

std::atomic<EngineNameForPair*> engineNames{nullptr};

void ThrowIfFailed(HRESULT hr)
{
    if (FAILED(hr))
        throw hr;
}

// The text and its terminating zero as little-endian UTF-16 bytes.
void WriteZeroTerminated(IStream* stream, std::u16string_view text)
{
    std::vector<BYTE> bytes;
    bytes.reserve(2 * (text.size() + 1));
    for (char16_t unit : text) {
        bytes.push_back(static_cast<BYTE>(unit & 0xFF));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    bytes.insert(bytes.end(), {0, 0});
    StreamWriteExact(stream, bytes.data(), static_cast<ULONG>(bytes.size()));
}

// Unlocks a locked block when it goes.
class LockedBlock {
public:
    explicit LockedBlock(HGLOBAL block) : block_(block), bytes_(GlobalLock(block)) {}
    ~LockedBlock()
    {
        if (bytes_ != nullptr)
            GlobalUnlock(block_);
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;

    const void* Bytes() const { return bytes_; }

private:
    HGLOBAL block_;
    void* bytes_;
};

void WritePreferencesImage(IStream* stream, IUnknown* preferences)
{
    com::ComPtr<IPersistStream> persist;
    ThrowIfFailed(preferences->QueryInterface(com::IidOf<IPersistStream>(), persist.ReleaseAndGetVoidAddress()));
    com::ComPtr<IStream> memory;
    ThrowIfFailed(CreateStreamOnHGlobal(nullptr, TRUE, memory.ReleaseAndGetAddressOf()));
    ThrowIfFailed(persist->Save(memory.Get(), FALSE));
    HGLOBAL block = nullptr;
    ThrowIfFailed(GetHGlobalFromStream(memory.Get(), &block));
    const SIZE_T size = GlobalSize(block);
    if (size == 0)
        return;
    LockedBlock locked(block);
    if (locked.Bytes() == nullptr)
        throw E_OUTOFMEMORY;
    StreamWriteExact(stream, locked.Bytes(), static_cast<ULONG>(size));
}

} // namespace

EngineNameForPair* SetEngineNameForPair(EngineNameForPair* source)
{
    return engineNames.exchange(source);
}

void WriteEngineInfoToStream(IStream* stream, const std::string& languagePair, IUnknown* preferences)
{
    EngineNameForPair* names = engineNames.load();
    if (names == nullptr)
        throw E_NOINTERFACE;
    WriteZeroTerminated(stream, NarrowToWideString(languagePair));
    WriteZeroTerminated(stream, names->GetVersionIndependentFullName(languagePair));
    if (preferences != nullptr)
        WritePreferencesImage(stream, preferences);
}

} // namespace client
