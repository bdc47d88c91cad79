#include "client/engine/EngineSuiteRecords.h"

#include "client/engine/EngineConfigList.h"
#include "client/engine/StreamExact.h"
#include "client/engine/StringConversion.h"
#include "client/engine/ThrowIfFailed.h"

#include "platform/com/MemoryStream.h"
#include "platform/com/PersistInterfaces.h"

namespace client {

namespace {

// A locked memory block, unlocked when the lock goes.
class BlockLock {
public:
    explicit BlockLock(HGLOBAL block) : block_(block), bytes_(GlobalLock(block))
    {
        if (bytes_ == nullptr)
            throw E_OUTOFMEMORY;
    }
    ~BlockLock() { GlobalUnlock(block_); }
    BlockLock(const BlockLock&) = delete;
    BlockLock& operator=(const BlockLock&) = delete;

    void* Bytes() const { return bytes_; }

private:
    HGLOBAL block_;
    void* bytes_;
};

com::ComPtr<IPersistStream> AsPersistStream(IUnknown* object)
{
    com::ComPtr<IPersistStream> persist;
    ThrowIfFailed(object->QueryInterface(com::IidOf<IPersistStream>(), persist.ReleaseAndGetVoidAddress()));
    return persist;
}

// The object's image, saved into a memory stream, written as that stream's whole block.
void WritePreferencesImage(IStream* stream, IUnknown* preferences)
{
    const com::ComPtr<IPersistStream> persist = AsPersistStream(preferences);
    com::ComPtr<IStream> memory;
    ThrowIfFailed(CreateStreamOnHGlobal(nullptr, TRUE, memory.ReleaseAndGetAddressOf()));
    ThrowIfFailed(persist->Save(memory.Get(), FALSE));
    HGLOBAL block = nullptr;
    ThrowIfFailed(GetHGlobalFromStream(memory.Get(), &block));
    const SIZE_T size = GlobalSize(block);
    if (size == 0)
        return;
    const BlockLock lock(block);
    StreamWriteExact(stream, lock.Bytes(), static_cast<ULONG>(size));
}

// The number of bytes from the current position to the end; the position is kept.
DWORD RemainingBytes(IStream* stream)
{
    const DWORD position = StreamTell(stream);
    StreamSeek(stream, 0, STREAM_SEEK_END);
    const DWORD size = StreamTell(stream);
    StreamSeek(stream, static_cast<LONG>(position), STREAM_SEEK_SET);
    return size - position;
}

// The next `remaining` bytes of the stream in a memory stream of their own.
com::ComPtr<IStream> ReadIntoMemoryStream(IStream* stream, DWORD remaining)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, remaining);
    if (block == nullptr)
        throw E_OUTOFMEMORY;
    com::ComPtr<IStream> memory;
    const HRESULT made = CreateStreamOnHGlobal(block, TRUE, memory.ReleaseAndGetAddressOf());
    if (FAILED(made)) {
        GlobalFree(block);
        throw made;
    }
    {
        const BlockLock lock(block);
        StreamReadExact(stream, lock.Bytes(), remaining);
    }
    return memory;
}

} // namespace

void PersistEngineSuiteForPair(IStream* stream, const std::string& languagePair, IUnknown* preferences)
{
    StreamWriteWideString(stream, NarrowToWideString(languagePair));
    const TranslationEngineSpecificationRef resolved = GetEngineSpecificationForLanguagePair(languagePair);
    if (resolved.IsEmpty())
        throw E_NOINTERFACE;
    StreamWriteWideString(stream, resolved.GetVersionIndependentFullName());
    if (preferences != nullptr)
        WritePreferencesImage(stream, preferences);
}

void PersistEngineSuite(IStream* stream, TranslationEngineObjectSuite suite)
{
    StreamWriteWideString(stream, NarrowToWideString(suite.specification.GetFullName(kNarrow)));
    WritePreferencesImage(stream, suite.EnsurePreferences().Get());
}

TranslationEngineObjectSuite RestoreEngineSuite(IStream* stream, bool& preferencesRead)
{
    const std::u16string pair = StreamReadWideString(stream);
    const std::u16string engineName = StreamReadWideString(stream);
    TranslationEngineObjectSuite suite(GetEngineSpecificationForLanguagePair(WideToNarrow(pair)));
    suite.GetTranslationEngine();
    if (suite.specification.GetVersionIndependentFullName() != engineName)
        return suite;
    const com::ComPtr<IDispatch> preferences = suite.EnsurePreferences();
    const DWORD remaining = RemainingBytes(stream);
    preferencesRead = remaining != 0;
    if (preferencesRead) {
        const com::ComPtr<IStream> image = ReadIntoMemoryStream(stream, remaining);
        ThrowIfFailed(AsPersistStream(preferences.Get())->Load(image.Get()));
    }
    return suite;
}

} // namespace client
