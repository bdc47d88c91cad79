// A named preference section of one program:
// HKEY_CURRENT_USER\Software\<company>\KMaxV4\<application>\<section>. No key stays open
// between operations: each one opens (creating what is missing) the whole chain and
// closes it again, so short-lived PrefFile objects on several threads never share a handle.
// Until every level is named, no key is opened: reads fail, WriteBinary answers
// ERROR_INVALID_HANDLE, and nothing is written into a key above the section.
#pragma once

#include "common/prefs/RegistryInterface.h"

#include <string>

namespace client {

// The product part of every suite key.
inline constexpr const char* kProductKeyName = "KMaxV4";
inline constexpr const char* kCompanyKeyName = "Quillmark_Corp";

// The access with which preference keys are opened and created.
inline constexpr REGSAM kPrefKeyAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;

class PrefFile : public RegistryInterface {
public:
    // Unusable until SetKeyPath has named its key.
    PrefFile() = default;

    // Names the key and makes sure it exists. An empty name leaves the file unusable.
    void SetKeyPath(const std::string& company, const std::string& application, const std::string& section);
    // Whether company, application and section are all named.
    bool HasKeyPath() const;

    // The application key, or null without a key path or when a level can be neither
    // opened nor created.
    HKEY OpenApplicationKey();
    // The section's key, null in the same cases.
    HKEY OpenKey() override;
    void CloseKey(HKEY key) override;

private:
    std::string company_;
    std::string product_;
    std::string application_;
    std::string section_;
};

// Opens or creates `name` below `parent` with `access`; null on failure.
HKEY OpenOrCreateKey(HKEY parent, const std::string& name, REGSAM access);

} // namespace client
