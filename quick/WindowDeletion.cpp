/*
 * Moves the shared pointer from timer to timer until a tick arrives outside any nested event loop,
 * then releases it.
 */
#include "quick/WindowDeletion.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace quick {

namespace {

constexpr int kNestedLoopRetryMs = 100;

} // namespace

void DeleteWindowAtTopLevel(std::shared_ptr<MainWindow> window, int delayMs)
{
    auto* tick = new QTimer(QCoreApplication::instance());
    tick->setSingleShot(true);
    QObject::connect(tick, &QTimer::timeout, tick, [tick, window]() mutable {
        tick->deleteLater();
        // Level 1 is the thread's outermost event loop, 2 or more a nested one.
        if (QThread::currentThread()->loopLevel() > 1)
            DeleteWindowAtTopLevel(std::move(window), kNestedLoopRetryMs);
        else
            window.reset();
    });
    tick->start(delayMs);
}

} // namespace quick
