// Reads the translation styles an engine has in the shared engine options, again at every
// refresh, loading into a fresh preferences object of the engine only the values that are
// new or changed: a load costs the engine a call back to this process for every few bytes of
// the value, so twenty loads make a refresh slow. A style whose stored value is as it was
// when it was last loaded keeps its object, unless the object has been changed since (its
// change count tells), so what is listed is always what a fresh load would give.
#pragma once

#include "styles/StyleMap.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/registry/Registry.h"

#include <map>
#include <string>

namespace styles {

class StyleReader {
public:
    // The styles of the engine whose full name is given, the default style always among
    // them; a missing, empty or unreadable value keeps the engine's defaults. The reading
    // stops at the first preferences object the engine does not make; the styles read so far
    // are kept. The objects of another engine name's styles read before are let go.
    StyleMap Read(IDispatch* engine, const std::string& engineFullName);

private:
    // A stored value as read: its type and bytes.
    struct StoredValue {
        DWORD type = REG_NONE;
        std::string bytes;
        friend bool operator==(const StoredValue&, const StoredValue&) = default;
    };
    struct Loaded {
        StoredValue value;
        com::ComPtr<IDispatch> preferences;
        UINT changeCount = 0;
    };

    // The value's type and bytes; none (REG_NONE, empty) when it cannot be read.
    static StoredValue ReadValue(HKEY key, const std::string& name);
    // The object loaded before from the same value and not changed since; null otherwise.
    com::ComPtr<IDispatch> Unchanged(const std::string& name, const StoredValue& value) const;
    // A fresh object of the engine, loaded from the value when it is a binary image.
    static com::ComPtr<IDispatch> Load(IDispatch* engine, const StoredValue& value);

    std::string engineFullName_;
    std::map<std::string, Loaded> loaded_;
};

} // namespace styles
