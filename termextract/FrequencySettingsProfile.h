// The term extractor's eight settings in the user's profile: DWORD values in the section
// "Preferences" of the application "TermExtractor" under the suite's user key. Reading keeps
// the current value of each setting that has no stored value; a switch is on when its value
// is not 0. Writing stores the switches as 0 or 1.
#pragma once

#include "termextract/TermSettings.h"

namespace termextract {

void LoadSettings(TermSettings& settings);
void SaveSettings(const TermSettings& settings);

} // namespace termextract
