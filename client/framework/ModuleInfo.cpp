/*
 * Resolves a ProgID to its server file through the classes root and tests whether that file
 * exists. FindServerFile goes from the ProgID to its CLSID and from there to the server key.
 * IsProgramInstalled and IsModuleInstalled both build on it, the first also accepting a class
 * served in this process, the second remembering its last success.
 */
#include "client/framework/ModuleInfo.h"

#include "common/services/StringConversion.h"
#include "platform/com/Activation.h"
#include "platform/com/ComPtr.h"
#include "platform/com/LocalServer.h"
#include "platform/registry/Registry.h"

#include <filesystem>
#include <optional>

namespace client {
namespace {

// The default value of a key below the classes root, as text.
std::optional<std::u16string> ClassesRootDefault(const std::u16string& keyName)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, keyName.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    std::optional<std::u16string> text;
    // The first query only asks for type and size, so the buffer can be made to fit before the
    // second one reads the text.
    if (RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        std::u16string value(size / sizeof(char16_t), u'\0');
        if (RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) ==
            ERROR_SUCCESS) {
            // The size is in bytes, so 10 bytes give 5 characters. Stored text may or may not end
            // in a null, hence the cut at the first one.
            value.resize(std::min(value.size(), size / sizeof(char16_t)));
            text = value.substr(0, value.find(u'\0'));
        }
    }
    RegCloseKey(key);
    return text;
}

} // namespace

ServerFile FindServerFile(const std::string& progId)
{
    const std::optional<std::u16string> clsid = ClassesRootDefault(NarrowToWideString(progId) + u"\\CLSID");
    if (!clsid || clsid->empty())
        return {};
    struct ServerKey {
        const char16_t* name;
        bool library;
    };
    // The order matters: a library is reported only when the class names no local server.
    for (const ServerKey server : {ServerKey{u"\\LocalServer32", false}, ServerKey{u"\\InprocServer32", true}}) {
        const std::optional<std::u16string> text = ClassesRootDefault(u"CLSID\\" + *clsid + server.name);
        if (text && !text->empty())
            return {com::ServerPathOf(*text), server.library};
    }
    return {};
}

bool IsProgramInstalled(const std::string& progId)
{
    CLSID clsid{};
    if (FAILED(CLSIDFromProgID(NarrowToWideString(progId).c_str(), &clsid)))
        return false;
    // With no server context only a class object this process registered answers.
    com::ComPtr<IUnknown> served;
    if (SUCCEEDED(CoGetClassObject(clsid, 0, nullptr, IID_IUnknown, served.ReleaseAndGetVoidAddress())))
        return true;
    const std::u16string path = FindServerFile(progId).path;
    std::error_code error;
    // The error_code overload turns a failed file check into false instead of an exception.
    return !path.empty() && std::filesystem::exists(std::filesystem::path(path), error);
}

bool CModuleInfo::IsModuleInstalled(std::u16string& serverPath)
{
    // progId is a public field and may change, so the cached path counts only for the name it was
    // found under. Failures are not cached and are looked up again.
    if (!cachedProgId_.empty() && progId == cachedProgId_) {
        serverPath = cachedPath_;
        return true;
    }
    const std::u16string path = FindServerFile(progId).path;
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(std::filesystem::path(path), error))
        return false;
    cachedProgId_ = progId;
    cachedPath_ = path;
    serverPath = path;
    return true;
}

} // namespace client
