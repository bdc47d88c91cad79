// Single instance: the first instance of a program holds its main-window tag and answers on
// an activation channel, a Unix socket in the runtime folder. A later instance asks it for
// its main window's state, or to show, restore or bring that window forward, and decides
// with the answers whether it goes on. The tag's hold ends with its process, so a channel
// whose owner died is taken over; peers of another user and damaged requests are refused
// without disturbing the running program.
#pragma once

#include "platform/ui/ActivationMessage.h"

#include <QLocalServer>

#include <filesystem>
#include <optional>
#include <string_view>

class QLocalSocket;

namespace ui {

// The first instance's main window as the channel sees it.
class ActivationTarget {
public:
    virtual ~ActivationTarget() = default;
    virtual WindowState State() = 0;
    // Show, Restore or BringForward.
    virtual void Activate(ActivationRequest request) = 0;
};

class SingleInstance : public QObject {
    Q_OBJECT

public:
    // `tag` names the program's channel. Throws std::system_error when the runtime folder
    // cannot be used.
    explicit SingleInstance(std::string_view tag);
    ~SingleInstance() override;

    // True when this is now the first instance, answering requests through `target` (which
    // outlives this object) from the GUI thread's event loop; false when another runs.
    bool TryBecomeFirst(ActivationTarget& target);

    // For a later instance: has the first one carry out the request and gives its window's
    // state after it; nothing when no first instance of this user answers in `timeoutMs`.
    static std::optional<WindowState> AskFirst(std::string_view tag, ActivationRequest request, int timeoutMs = 5000);

private:
    void Serve(QLocalSocket* socket);

    std::filesystem::path lockFile_;
    std::filesystem::path socketFile_;
    int lockDescriptor_ = -1;
    QLocalServer server_;
    ActivationTarget* target_ = nullptr;
};

} // namespace ui
