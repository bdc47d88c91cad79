/*
 * Stores COM objects as binary registry values and loads them back, and also lists and deletes
 * values. An object is written through IPersistStream into a stream over global memory, and the
 * bytes of that block become the value; loading takes the same way in reverse. Inside, failures
 * travel as thrown HRESULTs. Loading turns them into a return value, while saving lets them reach
 * the caller, who must be ready to catch an HRESULT.
 */
#include "common/prefs/RegistryValues.h"

#include "common/prefs/PrefFile.h"
#include "common/prefs/RegistryInterface.h"

#include "platform/com/ComPtr.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/PersistInterfaces.h"
#include "platform/registry/RegKey.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace client {

namespace {

// Only failure codes throw; S_FALSE and other success codes pass.
void ThrowIfFailed(HRESULT hr)
{
    if (FAILED(hr))
        throw hr;
}

// A global memory block freed when the holder goes, unless a stream took it over.
class GlobalBlockHolder {
public:
    // Takes ownership even of a null block, so the result of GlobalAlloc can be passed in before
    // it is tested.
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
    // GlobalLock may fail, so Bytes() has to be tested before use; the destructor unlocks only
    // after a successful lock.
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

void ThrowIfRegistryFailed(LSTATUS status)
{
    // Registry functions return Win32 codes, which are wrapped so that one catch of HRESULT covers
    // both sources: ERROR_ACCESS_DENIED, 5, becomes 0x80070005.
    if (status != ERROR_SUCCESS)
        throw HRESULT_FROM_WIN32(static_cast<DWORD>(status));
}

// The sub-key, made when it is missing; a key that can be neither opened nor made throws.
registry::RegKey OpenSubKey(HKEY parent, const char* subKey)
{
    HKEY key = nullptr;
    ThrowIfRegistryFailed(RegCreateKeyExA(parent, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                          nullptr, &key, nullptr));
    return registry::RegKey(key);
}

// The stored image; empty when there is none.
std::vector<BYTE> ReadImage(HKEY key, const char* valueName)
{
    DWORD type = REG_NONE;
    DWORD size = 0;
    LSTATUS status = RegQueryValueExA(key, valueName, nullptr, &type, nullptr, &size);
    // A missing value is a normal case and gives an empty image, while any other error throws.
    if (status == ERROR_FILE_NOT_FOUND)
        return {};
    ThrowIfRegistryFailed(status);
    // A value of another type is an error rather than a missing image, so foreign data never
    // reaches the object's Load.
    if (type != REG_BINARY)
        throw HRESULT_FROM_WIN32(ERROR_UNSUPPORTED_TYPE);
    std::vector<BYTE> image(size);
    ThrowIfRegistryFailed(RegQueryValueExA(key, valueName, nullptr, &type, image.data(), &size));
    image.resize(size);
    return image;
}

void LoadImage(IUnknown* object, const std::vector<BYTE>& image)
{
    com::ComPtr<IPersistStream> persist;
    ThrowIfFailed(object->QueryInterface(com::IidOf<IPersistStream>(), persist.ReleaseAndGetVoidAddress()));
    // The caller has already turned away an empty image, so the size is at least 1. The holder is
    // declared before the stream and therefore outlives it.
    GlobalBlockHolder block(GlobalAlloc(GHND, image.size()));
    if (block.Get() == nullptr)
        throw E_OUTOFMEMORY;
    {
        BlockLock lock(block.Get());
        if (lock.Bytes() == nullptr)
            throw E_OUTOFMEMORY;
        std::memcpy(lock.Bytes(), image.data(), image.size());
    }
    com::ComPtr<IStream> stream;
    // FALSE keeps the block in the holder's ownership; with TRUE, stream and holder would both
    // free it.
    ThrowIfFailed(CreateStreamOnHGlobal(block.Get(), FALSE, stream.ReleaseAndGetAddressOf()));
    ThrowIfFailed(persist->Load(stream.Get()));
}

} // namespace

std::vector<std::string> ReadRegistryValueNames(HKEY parent, const char* subKey)
{
    std::vector<std::string> names;
    // A null sub-key becomes an empty name, which opens the parent itself. If the key cannot be
    // opened, the list ends up holding only the empty name.
    if (HKEY key = OpenOrCreateKey(parent, subKey == nullptr ? std::string() : subKey, KEY_ALL_ACCESS)) {
        names = EnumerateValueNames(key);
        RegCloseKey(key);
    }
    // The empty name stands for the default value, which the registry lists only when it is set.
    // Removing it and then adding it back makes it appear exactly once in either case.
    if (const auto empty = std::find(names.begin(), names.end(), std::string()); empty != names.end())
        names.erase(empty);
    names.insert(names.begin(), std::string());
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            // Compares bytes as unsigned, since char may be signed: a Shift-JIS lead byte such as
            // 0x83 then sorts after "z" (0x7A) and not before it as a negative number.
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
    });
    return names;
}

// Throws nothing itself: each exception is turned into a code. S_FALSE means that there was no
// image, or one of no bytes, and that the object was left alone. The sub-key is created if it was
// missing, even though this is a read.
HRESULT LoadPersistStreamFromRegistry(IUnknown* object, HKEY parent, const char* subKey, const char* valueName)
{
    if (object == nullptr)
        return E_POINTER;
    try {
        std::vector<BYTE> image;
        {
            // The inner block closes the key before the object's own Load runs.
            const registry::RegKey key = OpenSubKey(parent, subKey);
            image = ReadImage(key.Get(), valueName);
        }
        if (image.empty())
            return S_FALSE;
        LoadImage(object, image);
        return S_OK;
    } catch (HRESULT hr) {
        return hr;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

void SavePersistStreamToRegistry(IUnknown* object, HKEY parent, const char* subKey, const char* valueName)
{
    if (object == nullptr)
        throw E_POINTER;
    com::ComPtr<IPersistStream> persist;
    ThrowIfFailed(object->QueryInterface(com::IidOf<IPersistStream>(), persist.ReleaseAndGetVoidAddress()));
    com::ComPtr<IStream> stream;
    // With a null handle and TRUE the stream allocates the block and frees it on its last release,
    // so no GlobalBlockHolder is needed here.
    ThrowIfFailed(CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf()));
    // The object is written to memory before the key is opened, so a failing Save leaves the
    // stored value as it was. FALSE tells the object to keep its changed state.
    ThrowIfFailed(persist->Save(stream.Get(), FALSE));
    HGLOBAL block = nullptr;
    ThrowIfFailed(GetHGlobalFromStream(stream.Get(), &block));
    // Declared after the stream, so the block is unlocked before the stream frees it.
    BlockLock lock(block);
    if (lock.Bytes() == nullptr)
        throw E_OUTOFMEMORY;
    // Detach hands the open handle over to the interface object, which becomes the only one to
    // close it.
    RegistryInterfaceOnKey key(OpenSubKey(parent, subKey).Detach());
    ThrowIfRegistryFailed(key.WriteBinary(valueName, std::span<const BYTE>(lock.Bytes(), GlobalSize(block))));
}

void DeleteRegistryValue(HKEY parent, const char* subKey, const char* valueName)
{
    HKEY key = nullptr;
    // Opens without creating, so deleting from a missing key does not bring the key into being. A
    // missing key or value is passed over silently.
    if (RegOpenKeyExA(parent, subKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueA(key, valueName);
    RegCloseKey(key);
}

} // namespace client
