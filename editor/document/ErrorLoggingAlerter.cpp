/*
 * Receives engine error reports on whatever thread makes them, filters and formats them there, and
 * passes the finished line to the log window on the application's thread.
 */
#include "editor/document/ErrorLoggingAlerter.h"

#include "editor/document/ErrorLoggingWindow.h"

#include "client/engine/framework/EngineErrorTexts.h"

#include <QCoreApplication>
#include <QThread>

namespace editor {

HRESULT ErrorLoggingAlerter::LogError(LONG severityCode, LONG errorCode, VARIANT arg1, VARIANT arg2, VARIANT arg3,
                                      VARIANT arg4, BSTR messageSummary)
{
    try {
        QCoreApplication* app = QCoreApplication::instance();
        // Muting is tested before a line is queued, so a line already queued still appears.
        if (app == nullptr || muted_.load(std::memory_order_acquire) || !ErrorLoggingWindow::ShouldList(severityCode))
            return S_OK;
        // Formatted before the thread switch: the queued call then owns a finished string and does
        // not depend on the caller's VARIANT and BSTR arguments after LogError returns.
        std::u16string line = client::EngineErrorMessage(severityCode, errorCode, arg1, arg2, arg3, arg4, messageSummary);
        if (QThread::currentThread() == app->thread())
            GetErrorLoggingWindow().AddMessage(line);
        else
            QMetaObject::invokeMethod(app, [line = std::move(line)] { GetErrorLoggingWindow().AddMessage(line); },
                                      Qt::QueuedConnection);
    } catch (...) {
        // The engine is never told of the alerter's own troubles.
    }
    return S_OK;
}

} // namespace editor
