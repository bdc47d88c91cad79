#include "client/engine/TranslationStyleStore.h"

#include "client/engine/PersistentImage.h"
#include "common/services/ThrowIfFailed.h"
#include "common/prefs/PrefFile.h"
#include "common/prefs/SharedPrefFiles.h"

#include "platform/com/ComPtr.h"
#include "platform/com/MemoryStream.h"

#include <algorithm>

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
    LoadPersistentImage(preferences, MemoryStreamOnBytes(image).Get());
}

void WriteTranslationStyle(const std::string& engineFullName, const std::string& styleName, IUnknown* preferences)
{
    const std::vector<BYTE> image = SavePersistentImage(preferences);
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
