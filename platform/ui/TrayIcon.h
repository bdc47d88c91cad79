// The notification-area icon: added with an icon and a tip (cut to 127 characters), removed,
// showing a short message balloon while it is added, and clicks on it reported to its owner as the program message the owner chose, with the
// icon's id in wParam and the mouse message (left or right button up, double click) in
// lParam. The desktop is reached through a backend: Qt's system tray, or a fake for tests.
#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>


namespace ui {

inline constexpr std::intptr_t WM_LBUTTONUP = 0x0202;
inline constexpr std::intptr_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr std::intptr_t WM_RBUTTONUP = 0x0205;

class TrayBackend {
public:
    enum class Click { Left, Right, Double };

    virtual ~TrayBackend() = default;
    virtual bool Available() const = 0;
    virtual void Show(const QIcon& icon, const QString& tip) = 0;
    virtual void Hide() = 0;
    // A message balloon beside the shown icon.
    virtual void ShowMessage(const QString& title, const QString& text) = 0;
    // The backend calls this on a click.
    void SetClickHandler(std::function<void(Click)> handler) { clicked_ = std::move(handler); }

protected:
    void Clicked(Click click) const
    {
        if (clicked_) {
            clicked_(click);
        }
    }

private:
    std::function<void(Click)> clicked_;
};

// A backend that records what it was asked and clicks when told to.
class FakeTrayBackend : public TrayBackend {
public:
    struct Message {
        QString title;
        QString text;
    };

    bool available = true;
    bool shown = false;
    QString tip;
    std::vector<Message> messages;

    bool Available() const override { return available; }
    void Show(const QIcon&, const QString& newTip) override
    {
        shown = true;
        tip = newTip;
    }
    void Hide() override { shown = false; }
    void ShowMessage(const QString& title, const QString& text) override { messages.push_back({title, text}); }
    void Click(TrayBackend::Click click) const { Clicked(click); }
};

class TrayIcon {
public:
    // The icon of `owner`, told of clicks with program message `callbackMessage`; on
    // Qt's system tray unless a backend is given.
    TrayIcon(QObject& owner, unsigned id, unsigned callbackMessage, std::unique_ptr<TrayBackend> backend = nullptr);
    ~TrayIcon();

    // Whether the desktop has a notification area.
    bool Available() const { return backend_->Available(); }
    // False when there is no notification area.
    bool Add(const QIcon& icon, const QString& tip);
    bool Modify(const QIcon& icon, const QString& tip) { return Add(icon, tip); }
    void Remove();
    // False unless the icon is added.
    bool ShowMessage(const QString& title, const QString& text);

private:
    QPointer<QObject> owner_;
    unsigned id_;
    unsigned callbackMessage_;
    std::unique_ptr<TrayBackend> backend_;
    bool added_ = false;
};

} // namespace ui
