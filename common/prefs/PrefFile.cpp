/*
 * Builds the registry path of a preference section and opens it level by level, creating what is
 * missing. The typed operations inherited from RegistryInterface reach the key through OpenKey and
 * CloseKey, so SetKeyPath has to name the levels first. At each step down the parent handle is
 * closed once the child has been tried, which leaves the caller one handle at most to give back.
 */
#include "common/prefs/PrefFile.h"

namespace client {

HKEY OpenOrCreateKey(HKEY parent, const std::string& name, REGSAM access)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(parent, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return nullptr;
    return key;
}

void PrefFile::SetKeyPath(const std::string& company, const std::string& application, const std::string& section)
{
    company_ = company;
    product_ = kProductKeyName;
    application_ = application;
    section_ = section;
    // Opening creates the missing levels, and the handle is then of no more use. A failure is not
    // reported here; it shows when a later operation gets no key.
    if (HKEY key = OpenKey())
        CloseKey(key);
}

bool PrefFile::HasKeyPath() const
{
    return !company_.empty() && !application_.empty() && !section_.empty();
}

HKEY PrefFile::OpenApplicationKey()
{
    // An empty level would open the key above it, and the file's values would land there.
    if (!HasKeyPath())
        return nullptr;
    HKEY software = nullptr;
    // The existing key is tried first, and creation is only the fallback.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, kPrefKeyAccess, &software) != ERROR_SUCCESS)
        software = OpenOrCreateKey(HKEY_CURRENT_USER, "Software", kPrefKeyAccess);
    HKEY key = software;
    for (const std::string* level : {&company_, &product_, &application_}) {
        if (key == nullptr)
            return nullptr;
        HKEY next = OpenOrCreateKey(key, *level, kPrefKeyAccess);
        // The parent is closed whether or not the child opened, so a failure at any level leaks no
        // handle. A null child then ends the walk in the next round, or is returned as it is after
        // the last level.
        RegCloseKey(key);
        key = next;
    }
    return key;
}

HKEY PrefFile::OpenKey()
{
    HKEY application = OpenApplicationKey();
    if (application == nullptr)
        return nullptr;
    HKEY section = OpenOrCreateKey(application, section_, kPrefKeyAccess);
    RegCloseKey(application);
    return section;
}

void PrefFile::CloseKey(HKEY key)
{
    RegCloseKey(key);
}

} // namespace client
