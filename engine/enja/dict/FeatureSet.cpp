#include "engine/enja/dict/FeatureSet.h"

#include <algorithm>

namespace enja {

int FeatureSet::CodeCount() const
{
    const auto end = std::find(codes.begin(), codes.end(), SHORT{0});
    return static_cast<int>(end - codes.begin());
}

std::string_view FeatureSet::NameText(const std::array<char, kFeatureSetNameBytes>& name)
{
    const auto end = std::find(name.begin(), name.end(), '\0');
    return {name.data(), static_cast<std::size_t>(end - name.begin())};
}

void FeatureSet::SetName(std::array<char, kFeatureSetNameBytes>& name, std::string_view text)
{
    name.fill('\0');
    std::copy_n(text.begin(), std::min(text.size(), name.size()), name.begin());
}

void FeatureSet::CopyFrom(const FeatureSet& other)
{
    SetSlotFlags(other.SlotFlags());
    for (int i = 0; i < kFeatureSetCodes; ++i) {
        codes[i] = other.codes[i];
        if (other.codes[i] == 0)
            break;
    }
    SetName(firstName, NameText(other.firstName));
    if (firstName[0] != '\0')
        SetName(secondName, NameText(other.secondName));
}

bool FeatureSet::IsEmpty() const
{
    return HasNoSlotFlags() && codes[0] == 0 && firstName[0] == '\0';
}

void FeatureSet::Clear()
{
    SetSlotFlags(0);
    codes[0] = 0;
    firstName[0] = '\0';
}

} // namespace enja
