// The message wait on the GUI thread: besides a call queued in the thread's apartment, an
// event that Qt's loop would handle now (a posted event, a window-system event, a timer that
// is due) counts as a message waiting, so that a wait over the base layer's events ends for
// it and the caller lets the loop run. The look does not handle anything.
#pragma once

#include "common/services/SystemEntryPoints.h"

namespace client {

// Whether the calling thread is Qt's GUI thread and its loop has something to handle. Where
// Qt's loop offers no look at its sources (a loop not built on GLib's), the GUI thread always
// answers true, so that the caller lets the loop run after every slice.
bool QtEventsWaiting();

// The base layer's events and, as the message check, QtEventsWaiting or a queued call.
const MessageWaitPrimitives& GuiThreadMessageWaitPrimitives();

} // namespace client
