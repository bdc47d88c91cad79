/*
 * Turns the values under an engine's registry key into a style map, reusing preferences objects
 * from the previous reading where it can. Read lists the value names, fetches each value, asks
 * Unchanged for the earlier object and falls back to Load. The objects handed out are the same
 * ones kept for the next reading, so a caller's edit shows up as a moved change count and leads to
 * a fresh load.
 */
#include "styles/StyleReader.h"

#include "client/engine/EngineDefaultPreferences.h"
#include "common/prefs/RegistryValues.h"
#include "common/prefs/SharedPrefFiles.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/PersistInterfaces.h"
#include "platform/registry/RegKey.h"

#include <optional>

namespace styles {

namespace {

// The change count of the object, none when it does not tell.
std::optional<UINT> ChangeCountOf(IDispatch* preferences)
{
    com::ComPtr<ITranslationPreferences2> counted;
    UINT count = 0;
    if (preferences == nullptr ||
        FAILED(preferences->QueryInterface(IID_ITranslationPreferences2, counted.ReleaseAndGetVoidAddress())) ||
        FAILED(counted->get_ChangeCount(&count)))
        return std::nullopt;
    return count;
}

} // namespace

StyleMap StyleReader::Read(IDispatch* engine, const std::string& engineFullName)
{
    // Different engines can have styles of the same name, the empty one above all, so objects of
    // another engine must not be matched by name.
    if (engineFullName != engineFullName_) {
        loaded_.clear();
        engineFullName_ = engineFullName;
    }
    StyleMap styles;
    // Collected apart from loaded_ so that Unchanged still sees the previous reading, and names
    // gone from the registry drop out at the swap.
    std::map<std::string, Loaded> loaded;
    try {
        client::XQPrefsFile_TranslationEnginePrefs shared;
        const std::vector<std::string> names = client::ReadRegistryValueNames(shared.OpenKey(), engineFullName.c_str());
        HKEY opened = nullptr;
        if (RegOpenKeyExA(shared.OpenKey(), engineFullName.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
            opened = nullptr;
        // With a null key ReadValue gives no value, so the listed styles still appear, with the
        // engine's defaults.
        const registry::RegKey key(opened);
        for (const std::string& name : names) {
            const StoredValue value = ReadValue(key.Get(), name);
            com::ComPtr<IDispatch> preferences = Unchanged(name, value);
            if (!preferences)
                preferences = Load(engine, value);
            // An object that tells no change count is loaded afresh the next time.
            if (const std::optional<UINT> count = ChangeCountOf(preferences.Get()))
                loaded.emplace(name, Loaded{value, preferences, *count});
            // The pointer is moved out here, so the copy for the next reading has to be made
            // first.
            styles.emplace(name, StyleEntry{name, std::move(preferences)});
        }
    } catch (...) {
        // An engine that makes no preferences, or a shared key that cannot be opened, ends
        // the reading with the styles read so far.
    }
    loaded_ = std::move(loaded);
    return styles;
}

StyleReader::StoredValue StyleReader::ReadValue(HKEY key, const std::string& name)
{
    StoredValue value;
    DWORD size = 0;
    if (key == nullptr || RegQueryValueExA(key, name.c_str(), nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS)
        return {};
    // Sized from the first call; if the value grows before the second, that call fails and the
    // value counts as unreadable.
    value.bytes.resize(size);
    if (RegQueryValueExA(key, name.c_str(), nullptr, &value.type, reinterpret_cast<BYTE*>(value.bytes.data()),
                         &size) != ERROR_SUCCESS)
        return {};
    value.bytes.resize(size);
    return value;
}

com::ComPtr<IDispatch> StyleReader::Unchanged(const std::string& name, const StoredValue& value) const
{
    const auto found = loaded_.find(name);
    if (found == loaded_.end() || !(found->second.value == value))
        return nullptr;
    // An object loaded at count 4 and now at 5 gives null; so does one that no longer tells a
    // count.
    if (ChangeCountOf(found->second.preferences.Get()) != found->second.changeCount)
        return nullptr;
    return found->second.preferences;
}

com::ComPtr<IDispatch> StyleReader::Load(IDispatch* engine, const StoredValue& value)
{
    com::ComPtr<IDispatch> preferences = client::GetEngineDefaultPreferences(engine);
    if (value.type != REG_BINARY || value.bytes.empty())
        return preferences;
    // A value that does not load leaves the engine's defaults.
    com::ComPtr<IPersistStream> persist;
    com::ComPtr<IStream> stream;
    // Writing leaves the position at the end, so the stream is rewound before the object reads
    // from it.
    ULARGE_INTEGER position{};
    if (SUCCEEDED(preferences->QueryInterface(com::IidOf<IPersistStream>(), persist.ReleaseAndGetVoidAddress())) &&
        SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf())) &&
        SUCCEEDED(stream->Write(value.bytes.data(), static_cast<ULONG>(value.bytes.size()), nullptr)) &&
        SUCCEEDED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, &position)))
        (void)persist->Load(stream.Get());
    return preferences;
}

} // namespace styles
