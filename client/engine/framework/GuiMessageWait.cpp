#include "client/engine/framework/GuiMessageWait.h"

#include "platform/com/Apartment.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include <glib.h>

namespace client {

bool QtEventsWaiting()
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() != application->thread())
        return false;
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr || !dispatcher->inherits("QEventDispatcherGlib"))
        return true;
    // Qt's posted events, window-system events and timers are sources of the thread's GLib
    // context; asking it whether one is ready dispatches none of them.
    GMainContext* context = g_main_context_get_thread_default();
    return g_main_context_pending(context != nullptr ? context : g_main_context_default()) != FALSE;
}

const MessageWaitPrimitives& GuiThreadMessageWaitPrimitives()
{
    static const MessageWaitPrimitives primitives{
        DefaultMessageWaitPrimitives().waitForEvents,
        [] { return com::ApartmentCallsWaiting() || QtEventsWaiting(); },
    };
    return primitives;
}

} // namespace client
