#include "quick/ProgramPrefFile.h"

namespace quick {

bool ProgramPrefFile::Get(const BoolPreference& preference)
{
    bool value = preference.defaultValue;
    ReadBool(preference.name, value);
    return value;
}

std::int32_t ProgramPrefFile::Get(const IntPreference& preference)
{
    std::int32_t value = preference.defaultValue;
    ReadInt(preference.name, value);
    return value;
}

void ProgramPrefFile::Set(const BoolPreference& preference, bool value)
{
    WriteInt(preference.name, value ? 1 : 0);
}

void ProgramPrefFile::Set(const IntPreference& preference, std::int32_t value)
{
    WriteInt(preference.name, value);
}

} // namespace quick
