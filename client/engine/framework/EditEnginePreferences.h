// Shows an engine's options editor over a window and waits for it: the window stays disabled
// while the editor's dialog is up and Qt's loop keeps running, and the answer says whether
// the preferences changed, by their change count before and after.
#pragma once

#include "platform/com/Dispatch.h"

#include <QWidget>

#include <string>

namespace client {

// Hands `preferences` to `editor` and shows its dialog without waiting, with `title` and the
// `extra` object, under a notifier that disables `parent` (may be null) until the editor says
// the dialog closed or lets the notifier go, or until Qt's loop is told to end. With
// `tellMarkupSupport` the editor first hears that "SupportSGML" and "SupportHTML" are
// supported (a failure there is ignored). Throws E_NOINTERFACE for an editor without the
// editing interface, and any failing HRESULT of the hand-over, the show or a change count.
bool EditEnginePreferences(QWidget* parent, IUnknown* editor, IDispatch* preferences, const std::u16string& title,
                           bool tellMarkupSupport, IDispatch* extra);

} // namespace client
