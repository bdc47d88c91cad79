// The selection grabber's object and registration. On an X11 desktop the text selected in
// whatever program the user last selected in is the primary selection, which the object
// answers; the clipboard is left alone. A Wayland desktop gives an empty text.
#pragma once

#include "engine/server/ServerLock.h"
#include "common/interfaces/SelectionGrabberLib.h"
#include "platform/com/ComObject.h"

#include <filesystem>

namespace helpers {

inline constexpr const char16_t* kSelectionGrabberProgID = u"SelectionGrabber.Application";

// Each object holds the server's lock, so the program ends with its last object.
class SelectionGrabber final : public com::ComObject<SelectionGrabber, ISelectionGrabber> {
public:
    // Always S_OK: the selection, or an empty text when there is none.
    HRESULT GetFrontmostWindowSelection(BSTR* theSelection) override;

private:
    server::ServerLockHolder lock_;
};

// Makes the interface known to the object layer, so that calls on it cross processes.
void RegisterSelectionGrabberInterfaces();

// Writes (or removes) the class's keys with `program` as its local server.
HRESULT ApplySelectionGrabberRegistration(const std::filesystem::path& program, bool registering);

} // namespace helpers
