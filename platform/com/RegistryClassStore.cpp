/*
 * Keeps class registrations in the Windows registry, opening a key for each operation and holding
 * none between calls. Lookups report a failure as absence, while changes throw
 * RegistrationFailure, so a caller that must know why a lookup found nothing can't learn it here.
 */
#include "platform/com/ClassStore.h"

#include "platform/registry/RegKey.h"

namespace com {

namespace {

// Keys below HKEY_CLASSES_ROOT (the machine hive's "Software\Classes"), with string values.
class RegistryClassStore final : public ClassStore {
public:
    std::optional<std::u16string> ReadValue(std::u16string_view key, std::u16string_view name) const override
    {
        registry::RegKey opened;
        if (opened.Open(HKEY_CLASSES_ROOT, key, KEY_QUERY_VALUE) != ERROR_SUCCESS)
            return std::nullopt;
        std::u16string text;
        if (opened.QueryString(name, text) != ERROR_SUCCESS)
            return std::nullopt;
        return text;
    }

    void WriteValue(std::u16string_view key, std::u16string_view name, std::u16string_view data) override
    {
        registry::RegKey created;
        // If the key is made but the value can't be set, the exception leaves the key in place.
        if (created.Create(HKEY_CLASSES_ROOT, key, KEY_SET_VALUE) != ERROR_SUCCESS ||
            created.SetString(name, data) != ERROR_SUCCESS)
            throw RegistrationFailure();
    }

    void CreateKey(std::u16string_view key) override
    {
        registry::RegKey created;
        if (created.Create(HKEY_CLASSES_ROOT, key, KEY_READ) != ERROR_SUCCESS)
            throw RegistrationFailure();
    }

    bool KeyExists(std::u16string_view key) const override
    {
        // A key that exists but refuses query access counts as absent.
        registry::RegKey opened;
        return opened.Open(HKEY_CLASSES_ROOT, key, KEY_QUERY_VALUE) == ERROR_SUCCESS;
    }

    bool DeleteTree(std::u16string_view key) override
    {
        // The view need not end in a null character, which RegDeleteTreeW requires, hence the
        // copy.
        const std::u16string path(key);
        const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, path.c_str());
        // False means there was nothing to delete; another failure throws, and part of the tree
        // may be gone by then.
        if (status == ERROR_FILE_NOT_FOUND)
            return false;
        if (status != ERROR_SUCCESS)
            throw RegistrationFailure();
        return true;
    }

    std::vector<std::u16string> SubKeys(std::u16string_view key) const override
    {
        registry::RegKey opened;
        std::vector<std::u16string> names;
        // A key that can't be opened gives the same empty list as one without subkeys.
        if (opened.Open(HKEY_CLASSES_ROOT, key, KEY_ENUMERATE_SUB_KEYS) == ERROR_SUCCESS)
            opened.SubKeyNames(names);
        return names;
    }
};

} // namespace

std::unique_ptr<ClassStore> CreateRegistryClassStore() { return std::make_unique<RegistryClassStore>(); }

} // namespace com
