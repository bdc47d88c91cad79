// Who the program running the quick translator's window is: where its preferences live, the
// product title its windows, saved pages and dictionary browser show, the tip of its
// notification-area icon, and the application under which the dictionary browser keeps its
// settings for it. InstantTranslator's unless the program names another at its start.
#pragma once

#include "quick/ProgramPrefFile.h"

#include <functional>
#include <memory>
#include <string>

namespace quick {

struct ProgramIdentity {
    std::function<std::unique_ptr<ProgramPrefFile>()> preferences;
    // In the interface language.
    std::function<std::u16string()> productTitle;
    std::function<std::u16string()> trayTip;
    std::u16string browserPreferencesApplication;
};

// The quick translator's identity.
ProgramIdentity GlanceIdentity();
// Replaces the process's identity (at the program's start, before any window exists).
void SetProgramIdentity(ProgramIdentity identity);
const ProgramIdentity& CurrentProgramIdentity();
// A fresh object of the program's preference file.
std::unique_ptr<ProgramPrefFile> ProgramPreferences();

} // namespace quick
