// The printing side of a document layout: the command being handled (so that the shared
// print command tells printing with the printer dialog from printing at once) and the
// layout's hooks for the UI layer's print sequence, in the order a job calls them. A layout
// whose window is a ui::View answers the hooks with that view's own, whose signatures these
// repeat.
#pragma once

#include "platform/ui/PrintInfo.h"

class QPainter;

namespace editor {

class AccessProtectionOverrideHacker {
public:
    virtual ~AccessProtectionOverrideHacker() = default;

    // The command whose handler runs now (57607 print with the dialog, 57608 print at
    // once); 0 outside a command.
    virtual unsigned GetCurrentMessage() const = 0;
    virtual bool OnPreparePrinting(ui::PrintInfo& info) = 0;
    virtual void OnBeginPrinting(QPainter& painter, ui::PrintInfo& info) = 0;
    virtual void OnEndPrinting(QPainter& painter, ui::PrintInfo& info) = 0;
    virtual void OnPrepareDC(QPainter& painter, ui::PrintInfo* info) = 0;
    virtual void OnPrint(QPainter& painter, ui::PrintInfo& info) = 0;
};

} // namespace editor
