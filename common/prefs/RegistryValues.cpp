#include "common/prefs/RegistryValues.h"

#include "common/prefs/PrefFile.h"
#include "common/prefs/RegistryInterface.h"

#include "platform/com/ComPtr.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/PersistInterfaces.h"

#include <algorithm>
#include <cstring>

namespace client {

namespace {

void ThrowIfFailed(HRESULT hr)
{
    if (FAILED(hr))
        throw hr;
}

// A global memory block freed when the holder goes, unless a stream took it over.
class GlobalBlockHolder {
public:
    explicit GlobalBlockHolder(HGLOBAL block) : block_(block) {}
    ~GlobalBlockHolder()
    {
        if (block_ != nullptr)
            GlobalFree(block_);
    }
    GlobalBlockHolder(const GlobalBlockHolder&) = delete;
    GlobalBlockHolder& operator=(const GlobalBlockHolder&) = delete;

    HGLOBAL Get() const { return block_; }

private:
    HGLOBAL block_;
};

// Locks a block for reading or writing its bytes and unlocks it when it goes.
class BlockLock {
public:
    explicit BlockLock(HGLOBAL block) : block_(block), bytes_(static_cast<BYTE*>(GlobalLock(block))) {}
    ~BlockLock()
    {
        if (bytes_ != nullptr)
            GlobalUnlock(block_);
    }
    BlockLock(const BlockLock&) = delete;
    BlockLock& operator=(const BlockLock&) = delete;

    BYTE* Bytes() const { return bytes_; }

private:
    HGLOBAL block_;
    BYTE* bytes_;
};

void LoadImage(IUnknown* object, const std::vector<BYTE>& image)
{
    GlobalBlockHolder block(GlobalAlloc(GHND, image.size()));
    if (block.Get() == nullptr)
        return;
    {
        BlockLock lock(block.Get());
        if (lock.Bytes() == nullptr)
            return;
        std::memcpy(lock.Bytes(), image.data(), image.size());
    }
    com::ComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(block.Get(), FALSE, stream.ReleaseAndGetAddressOf())))
        return;
    com::ComPtr<IPersistStream> persist;
    if (FAILED(object->QueryInterface(com::IidOf<IPersistStream>(), persist.ReleaseAndGetVoidAddress())))
        return;
    persist->Load(stream.Get());
}

} // namespace

std::vector<std::string> ReadRegistryValueNames(HKEY parent, const char* subKey)
{
    std::vector<std::string> names;
    if (HKEY key = OpenOrCreateKey(parent, subKey == nullptr ? std::string() : subKey, KEY_ALL_ACCESS)) {
        names = EnumerateValueNames(key);
        RegCloseKey(key);
    }
    if (const auto empty = std::find(names.begin(), names.end(), std::string()); empty != names.end())
        names.erase(empty);
    names.insert(names.begin(), std::string());
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
    });
    return names;
}

void LoadPersistStreamFromRegistry(IUnknown* object, HKEY parent, const char* subKey, const char* valueName)
{
    if (object == nullptr)
        return;
    RegistryInterfaceOnKey key(OpenOrCreateKey(parent, subKey, KEY_ALL_ACCESS));
    std::vector<BYTE> image;
    if (!key.ReadBinary(valueName, image))
        return;
    try {
        LoadImage(object, image);
    } catch (...) {
        // A failing load leaves the object as the object left it; nothing is reported.
    }
}

void SavePersistStreamToRegistry(IUnknown* object, HKEY parent, const char* subKey, const char* valueName)
{
    if (object == nullptr)
        throw E_POINTER;
    com::ComPtr<IPersistStream> persist;
    ThrowIfFailed(object->QueryInterface(com::IidOf<IPersistStream>(), persist.ReleaseAndGetVoidAddress()));
    com::ComPtr<IStream> stream;
    ThrowIfFailed(CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf()));
    ThrowIfFailed(persist->Save(stream.Get(), FALSE));
    HGLOBAL block = nullptr;
    ThrowIfFailed(GetHGlobalFromStream(stream.Get(), &block));
    BlockLock lock(block);
    if (lock.Bytes() == nullptr)
        throw E_OUTOFMEMORY;
    RegistryInterfaceOnKey key(OpenOrCreateKey(parent, subKey, KEY_ALL_ACCESS));
    key.WriteBinary(valueName, std::span<const BYTE>(lock.Bytes(), GlobalSize(block)));
}

void DeleteRegistryValue(HKEY parent, const char* subKey, const char* valueName)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, subKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueA(key, valueName);
    RegCloseKey(key);
}

} // namespace client
