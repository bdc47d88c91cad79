/*
 * Moves the settings between a TermSettings object and the profile, with one table of switches
 * serving both directions so that loading and saving agree on the value names.
 */
#include "termextract/FrequencySettingsProfile.h"

#include "common/prefs/PrefFile.h"

namespace termextract {

namespace {

client::PrefFile Profile()
{
    client::PrefFile profile;
    profile.SetKeyPath(client::kCompanyKeyName, "TermExtractor", "Preferences");
    return profile;
}

// The switches with their value names.
struct Switch {
    const char* name;
    bool TermSettings::*setting;
};

// A switch listed here is both loaded and saved; one without a row would keep its current value on
// loading.
constexpr Switch kSwitches[] = {
    {"EnableAdj", &TermSettings::adj},           {"EnableIng", &TermSettings::ing},
    {"EnablePP", &TermSettings::pp},             {"EnableLearning", &TermSettings::learning},
    {"EnableUnknown", &TermSettings::unknown},   {"EnablePreposition", &TermSettings::preposition},
};

} // namespace

void LoadSettings(TermSettings& settings)
{
    client::PrefFile profile = Profile();
    profile.ReadInt("WordCount", settings.wordCount);
    profile.ReadInt("FreqCount", settings.freqCount);
    // The member pointer selects the field to fill, so the row "EnablePP" reads into settings.pp.
    for (const Switch& item : kSwitches)
        profile.ReadBool(item.name, settings.*item.setting);
}

void SaveSettings(const TermSettings& settings)
{
    client::PrefFile profile = Profile();
    profile.WriteInt("WordCount", settings.wordCount);
    profile.WriteInt("FreqCount", settings.freqCount);
    for (const Switch& item : kSwitches)
        profile.WriteInt(item.name, settings.*item.setting ? 1 : 0);
}

} // namespace termextract
