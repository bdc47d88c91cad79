/*
 * Writes and reads the records through a stream whose position carries the state: names first,
 * then the preferences image up to the end. The image has no length of its own, so nothing may be
 * written behind it, and reading takes whatever remains. Restoring resolves the pair afresh and
 * compares the result with the stored engine name, because the configured engine may have changed
 * since the record was written.
 */
#include "client/engine/EngineSuiteRecords.h"

#include "client/engine/EngineConfigList.h"
#include "client/engine/PersistentImage.h"
#include "common/services/StreamExact.h"
#include "common/services/StringConversion.h"
#include "common/services/ThrowIfFailed.h"

#include <new>

namespace client {

namespace {

// The object's image, written as the memory block it was saved into.
void WritePreferencesImage(IStream* stream, IUnknown* preferences)
{
    const std::vector<BYTE> image = SavePersistentImage(preferences);
    // An empty image writes nothing, which reads back as a record without preferences.
    if (!image.empty())
        StreamWriteExact(stream, image.data(), static_cast<ULONG>(image.size()));
}

// The number of bytes from the current position to the end; the position is kept.
DWORD RemainingBytes(IStream* stream)
{
    const DWORD position = StreamTell(stream);
    StreamSeek(stream, 0, STREAM_SEEK_END);
    const DWORD size = StreamTell(stream);
    StreamSeek(stream, static_cast<LONG>(position), STREAM_SEEK_SET);
    // With the position at 40 in a stream of 100 bytes this gives 60.
    return size - position;
}

// The next `remaining` bytes of the stream in a memory stream of their own.
com::ComPtr<IStream> ReadIntoMemoryStream(IStream* stream, DWORD remaining)
{
    std::vector<BYTE> bytes;
    try {
        bytes.resize(remaining);
    } catch (const std::bad_alloc&) {
        // Translated so that running out of memory reaches the caller as an HRESULT, like the
        // stream failures.
        throw E_OUTOFMEMORY;
    }
    StreamReadExact(stream, bytes.data(), remaining);
    return MemoryStreamOnBytes(bytes);
}

} // namespace

void PersistEngineSuiteForPair(IStream* stream, const std::string& languagePair, IUnknown* preferences)
{
    StreamWriteWideString(stream, NarrowToWideString(languagePair));
    const TranslationEngineSpecificationRef resolved = GetEngineSpecificationForLanguagePair(languagePair);
    if (resolved.IsEmpty())
        throw E_NOINTERFACE;
    // The name goes in without its version, so a record still matches after the pair resolves to
    // another version of the same engine.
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
    // On a mismatch the image stays unread: it belongs to a different engine, and the suite keeps
    // its own preferences.
    if (suite.specification.GetVersionIndependentFullName() != engineName)
        return suite;
    const com::ComPtr<IDispatch> preferences = suite.EnsurePreferences();
    const DWORD remaining = RemainingBytes(stream);
    preferencesRead = remaining != 0;
    if (preferencesRead) {
        // The image is loaded from a stream of its own, which starts at the image and holds
        // nothing else.
        const com::ComPtr<IStream> image = ReadIntoMemoryStream(stream, remaining);
        LoadPersistentImage(preferences.Get(), image.Get());
    }
    return suite;
}

} // namespace client
