// The editor's preference file ("Application Preferences" of the editor's key), made on the
// stack wherever a value is read or written, with the placements of the editor's windows.
#pragma once

#include "common/prefs/PrefFile.h"

#include <cstdint>
#include <string>

namespace editor {

// A window's placement as the editor stores it.
struct WindowPlacement {
    bool visible = false;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const WindowPlacement&) const = default;
};

class TranslatorAssistantPrefFile : public client::PrefFile {
public:
    TranslatorAssistantPrefFile();

    // The five values name+"_Visible", "_Top", "_Left", "_Bottom" and "_Right"; false, with
    // the record left alone, when any of them is missing.
    bool ReadWindowPlacement(const std::string& name, WindowPlacement& placement);
    void WriteWindowPlacement(const std::string& name, const WindowPlacement& placement);
};

} // namespace editor
