// Where class, ProgID, type-library and interface registrations live: keys named by
// paths below the classes root ("CLSID\{...}\InprocServer32"), letter case ignored, each
// with named string values (the empty name is the key's default value). The store in
// use is process-wide; it starts as the registry's classes root (HKEY_CLASSES_ROOT, the
// machine hive's "Software\Classes"), shared by every process of one registry. The
// in-memory store is a seam for tests that want registrations no other process sees.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace com {

// Thrown by a store that could not write a change (the registry's storage failed).
class RegistrationFailure : public std::runtime_error {
public:
    RegistrationFailure() : std::runtime_error("the class registration could not be written") {}
};

class ClassStore {
public:
    virtual ~ClassStore() = default;

    // The value, or nothing when the key or the value does not exist.
    virtual std::optional<std::u16string> ReadValue(std::u16string_view key, std::u16string_view name) const = 0;
    // Writes the value, creating the key and its parents as needed.
    virtual void WriteValue(std::u16string_view key, std::u16string_view name, std::u16string_view data) = 0;
    virtual void CreateKey(std::u16string_view key) = 0;
    virtual bool KeyExists(std::u16string_view key) const = 0;
    // Removes the key with everything below it; false when it did not exist.
    virtual bool DeleteTree(std::u16string_view key) = 0;
    // The names of the key's direct sub-keys.
    virtual std::vector<std::u16string> SubKeys(std::u16string_view key) const = 0;
};

// Keys and values in memory only.
std::unique_ptr<ClassStore> CreateMemoryClassStore();
// Keys and values below HKEY_CLASSES_ROOT of the registry in force (registry/Registry.h).
std::unique_ptr<ClassStore> CreateRegistryClassStore();

// The store registrations go to; replacing it returns the previous one.
ClassStore& CurrentClassStore();
std::unique_ptr<ClassStore> ReplaceClassStore(std::unique_ptr<ClassStore> store);

} // namespace com
