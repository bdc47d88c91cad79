#include "typing/IMETransPrefFile.h"

namespace typing {

IMETransPrefFile::IMETransPrefFile()
{
    SetKeyPath(client::kCompanyKeyName, "Typist", "Preferences");
}

bool IMETransPrefFile::Get(const BoolPreference& preference)
{
    bool value = preference.defaultValue;
    ReadBool(preference.name, value);
    return value;
}

std::int32_t IMETransPrefFile::Get(const IntPreference& preference)
{
    std::int32_t value = preference.defaultValue;
    Read(preference, value);
    return value;
}

bool IMETransPrefFile::Read(const IntPreference& preference, std::int32_t& value)
{
    value = preference.defaultValue;
    std::int32_t stored = 0;
    if (!ReadInt(preference.name, stored))
        return false;
    value = stored;
    return true;
}

void IMETransPrefFile::Set(const BoolPreference& preference, bool value)
{
    WriteInt(preference.name, value ? 1 : 0);
}

void IMETransPrefFile::Set(const IntPreference& preference, std::int32_t value)
{
    WriteInt(preference.name, value);
}

bool IMETransPrefFile::ReadPinnedWritingDefault()
{
    bool pinned = kWindowPinned.defaultValue;
    if (!ReadBool(kWindowPinned.name, pinned)) {
        pinned = kWindowPinned.defaultValue;
        Set(kWindowPinned, pinned);
    }
    return pinned;
}

} // namespace typing
