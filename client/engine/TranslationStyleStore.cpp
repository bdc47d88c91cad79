#include "client/engine/TranslationStyleStore.h"

#include "client/engine/ThrowIfFailed.h"
#include "client/framework/prefs/PrefFile.h"
#include "client/framework/prefs/SharedPrefFiles.h"

#include "platform/com/ComPtr.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/PersistInterfaces.h"

#include <algorithm>
#include <cstring>

namespace client {

namespace {

// The engine's key below the shared translation-engine preferences, open for the life of
// the object and made when it is missing.
class EngineStyleKey : public RegistryInterfaceOnKey {
public:
    explicit EngineStyleKey(const std::string& engineFullName)
    {
        Attach(OpenOrCreateKey(shared_.OpenKey(), engineFullName, KEY_ALL_ACCESS));
        if (OpenKey() == nullptr)
            throw HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    }

private:
    XQPrefsFile_TranslationEnginePrefs shared_;
};

com::ComPtr<IPersistStream> AsPersistStream(IUnknown* object)
{
    com::ComPtr<IPersistStream> persist;
    ThrowIfFailed(object->QueryInterface(com::IidOf<IPersistStream>(), persist.ReleaseAndGetVoidAddress()));
    return persist;
}

// A memory stream holding a copy of the bytes (an empty image too), at its start.
com::ComPtr<IStream> StreamOnBytes(const std::vector<BYTE>& bytes)
{
    com::ComPtr<IStream> stream;
    ThrowIfFailed(CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf()));
    ULONG written = 0;
    ThrowIfFailed(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written));
    LARGE_INTEGER start{};
    ThrowIfFailed(stream->Seek(start, STREAM_SEEK_SET, nullptr));
    return stream;
}

// The image the object saves.
std::vector<BYTE> SavedImage(IUnknown* object)
{
    const com::ComPtr<IPersistStream> persist = AsPersistStream(object);
    com::ComPtr<IStream> stream;
    ThrowIfFailed(CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf()));
    ThrowIfFailed(persist->Save(stream.Get(), FALSE));
    HGLOBAL block = nullptr;
    ThrowIfFailed(GetHGlobalFromStream(stream.Get(), &block));
    const SIZE_T size = GlobalSize(block);
    std::vector<BYTE> image(size);
    if (size == 0)
        return image;
    const void* bytes = GlobalLock(block);
    if (bytes == nullptr)
        throw E_OUTOFMEMORY;
    std::memcpy(image.data(), bytes, size);
    GlobalUnlock(block);
    return image;
}

} // namespace

void ReadTranslationStyle(const std::string& engineFullName, const std::string& styleName, IUnknown* preferences)
{
    std::vector<BYTE> image;
    {
        EngineStyleKey key(engineFullName);
        DWORD type = REG_NONE;
        DWORD size = 0;
        if (RegQueryValueExA(key.OpenKey(), styleName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
            type != REG_BINARY)
            throw "";
        image.resize(size);
        if (size != 0 &&
            RegQueryValueExA(key.OpenKey(), styleName.c_str(), nullptr, &type, image.data(), &size) != ERROR_SUCCESS)
            throw "";
        image.resize(size);
    }
    ThrowIfFailed(AsPersistStream(preferences)->Load(StreamOnBytes(image).Get()));
}

void WriteTranslationStyle(const std::string& engineFullName, const std::string& styleName, IUnknown* preferences)
{
    const std::vector<BYTE> image = SavedImage(preferences);
    EngineStyleKey key(engineFullName);
    const LSTATUS status = RegSetValueExA(key.OpenKey(), styleName.c_str(), 0, REG_BINARY, image.data(),
                                          static_cast<DWORD>(image.size()));
    if (status != ERROR_SUCCESS)
        throw HRESULT_FROM_WIN32(static_cast<DWORD>(status));
}

void DeleteTranslationStyle(const std::string& engineFullName, const std::string& styleName)
{
    try {
        EngineStyleKey key(engineFullName);
        RegDeleteValueA(key.OpenKey(), styleName.c_str());
    } catch (...) {
        // A style that cannot be reached is as good as deleted.
    }
}

std::vector<std::string> TranslationStyleNames(const std::string& engineFullName)
{
    EngineStyleKey key(engineFullName);
    std::vector<std::string> names = EnumerateValueNames(key.OpenKey());
    std::erase(names, std::string());
    return names;
}

} // namespace client
