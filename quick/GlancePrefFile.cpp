#include "quick/GlancePrefFile.h"

namespace quick {

GlancePrefFile::GlancePrefFile()
{
    SetKeyPath(client::kCompanyKeyName, "Glance", "Glance Preferences");
}

bool GlancePrefFile::Get(const BoolPreference& preference)
{
    bool value = preference.defaultValue;
    ReadBool(preference.name, value);
    return value;
}

std::int32_t GlancePrefFile::Get(const IntPreference& preference)
{
    std::int32_t value = preference.defaultValue;
    ReadInt(preference.name, value);
    return value;
}

void GlancePrefFile::Set(const BoolPreference& preference, bool value)
{
    WriteInt(preference.name, value ? 1 : 0);
}

void GlancePrefFile::Set(const IntPreference& preference, std::int32_t value)
{
    WriteInt(preference.name, value);
}

} // namespace quick
