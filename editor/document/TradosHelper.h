// The editor's link to a translation-memory workbench that runs beside it (Translator's
// Workbench): look-ups of a sentence, the unit the workbench shows, storing a translation,
// searching the memory and stepping through matches, all by late-bound calls to the
// workbench's application, memory and unit objects. The link never starts the workbench; it
// only talks to one registered in the running-object table, and every failure (a workbench
// that is gone, a call that fails, an answer of the wrong kind, a missing object) gives the
// operation's "nothing" value: false, 0 or the output texts left as they were.
#pragma once

#include "platform/com/ComPtr.h"

#include <string>
#include <string_view>

namespace editor {

// The workbench's ProgID.
extern const std::u16string kWorkbenchProgID;

class TradosHelper {
public:
    // Looks the workbench's class up once: the link is available when its ProgID is registered.
    TradosHelper();
    virtual ~TradosHelper() = default;

    bool IsAvailable() const { return available_; }
    // The running workbench, or null (also when the link is not available).
    com::ComPtr<IUnknown> GetRunningWorkbench() const;

    // Whether the workbench's memory is ready for the commands.
    bool IsMemoryReady() const;
    // Whether the workbench asks the running command to stop.
    bool IsWorkbenchBusy() const;
    // Non-zero when a unit is there to read (asked only of a ready memory).
    long GetUnitState() const;
    // Looks the source up (which opens a unit for it); when a unit is there, its match score
    // (100: exact) with its translation and second text. Otherwise 0, the texts untouched.
    long OpenSegment(std::u16string_view source, std::u16string& translation, std::u16string& secondText) const;
    // As OpenSegment for the unit the workbench shows now, without a look-up.
    long GetShownUnit(std::u16string& translation, std::u16string& secondText) const;
    void SetUnitTranslation(std::u16string_view translation) const;
    // Closes the unit and has the workbench finish it.
    void CloseUnit() const;
    void SearchMemory(std::u16string_view text) const;
    void PageDownCommand() const;
    void PageUpCommand() const;

private:
    bool available_ = false;
    CLSID clsid_{};
};

} // namespace editor
