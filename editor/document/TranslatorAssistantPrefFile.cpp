/*
 * Binds the preference file to the editor's own key on construction and stores each window
 * placement as five separate integers under names built from the window's name.
 */
#include "editor/document/TranslatorAssistantPrefFile.h"

namespace editor {

TranslatorAssistantPrefFile::TranslatorAssistantPrefFile()
{
    SetKeyPath("Quillmark_Corp", "DeroveravozEzuzezeve", "Application Preferences");
}

bool TranslatorAssistantPrefFile::ReadWindowPlacement(const std::string& name, WindowPlacement& placement)
{
    // The values gather in a local record and the chain of tests stops at the first missing one,
    // so the caller's placement is assigned only after all five were read.
    WindowPlacement read;
    std::int32_t visible = 0;
    if (!ReadInt((name + "_Visible").c_str(), visible) || !ReadInt((name + "_Top").c_str(), read.top) ||
        !ReadInt((name + "_Left").c_str(), read.left) || !ReadInt((name + "_Bottom").c_str(), read.bottom) ||
        !ReadInt((name + "_Right").c_str(), read.right))
        return false;
    read.visible = visible != 0;
    placement = read;
    return true;
}

// The suffixes must stay the same as those in ReadWindowPlacement, or stored placements are no
// longer found.
void TranslatorAssistantPrefFile::WriteWindowPlacement(const std::string& name, const WindowPlacement& placement)
{
    WriteInt((name + "_Visible").c_str(), placement.visible ? 1 : 0);
    WriteInt((name + "_Top").c_str(), placement.top);
    WriteInt((name + "_Left").c_str(), placement.left);
    WriteInt((name + "_Bottom").c_str(), placement.bottom);
    WriteInt((name + "_Right").c_str(), placement.right);
}

} // namespace editor
