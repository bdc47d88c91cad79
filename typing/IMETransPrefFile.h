// The typing translator's own preferences, under HKEY_CURRENT_USER in
// Software\Quillmark_Corp\KMaxV4\Typist\Preferences: every value with its default. A value
// that is missing or of another type reads as its default; the readers that need to know
// whether a value is stored say so.
#pragma once

#include "common/prefs/PrefFile.h"

#include <cstdint>

namespace typing {

struct BoolPreference {
    const char* name;
    bool defaultValue;
};

struct IntPreference {
    const char* name;
    std::int32_t defaultValue;
};

inline constexpr BoolPreference kUseHotKey{"UseHotKey", true};
inline constexpr IntPreference kHotKey{"HotKey", 1620};
inline constexpr BoolPreference kWindowPinned{"WindowPinned", true};
inline constexpr BoolPreference kResident{"Resident", false};
inline constexpr IntPreference kMainWindowTop{"MainWindowTop", 400};
inline constexpr IntPreference kMainWindowLeft{"MainWindowLeft", 400};
inline constexpr IntPreference kMainWindowWidth{"MainWindowWidth", 100};

class IMETransPrefFile : public client::PrefFile {
public:
    // Names the key and creates it when missing.
    IMETransPrefFile();

    bool Get(const BoolPreference& preference);
    std::int32_t Get(const IntPreference& preference);
    // Whether the value is stored as a number; `value` keeps its default otherwise.
    bool Read(const IntPreference& preference, std::int32_t& value);
    void Set(const BoolPreference& preference, bool value);
    void Set(const IntPreference& preference, std::int32_t value);

    // The push pin's state; a missing value is written as pinned first.
    bool ReadPinnedWritingDefault();
};

} // namespace typing
