/*
 * Turns tray clicks into program messages for an owner and passes icon requests to a backend. The
 * constructor joins the two by giving the backend a click handler; added_ then records whether the
 * icon is up, which ShowMessage and Remove depend on.
 */
#include "platform/ui/TrayIcon.h"

#include "platform/ui/ProgramMessage.h"

#include <QSystemTrayIcon>

namespace ui {

namespace {

constexpr qsizetype kMaxTip = 127;

// The desktop's notification area through Qt.
class QtTrayBackend : public TrayBackend {
public:
    QtTrayBackend()
    {
        // Other activation reasons, such as a middle click, are not reported. The connection ends
        // with icon_, a member of this object, so the captured pointer does not outlive it.
        QObject::connect(&icon_, &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger) {
                Clicked(Click::Left);
            } else if (reason == QSystemTrayIcon::Context) {
                Clicked(Click::Right);
            } else if (reason == QSystemTrayIcon::DoubleClick) {
                Clicked(Click::Double);
            }
        });
    }
    bool Available() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
    void Show(const QIcon& icon, const QString& tip) override
    {
        icon_.setIcon(icon);
        icon_.setToolTip(tip);
        icon_.show();
    }
    void Hide() override { icon_.hide(); }
    void ShowMessage(const QString& title, const QString& text) override
    {
        icon_.showMessage(title, text, QSystemTrayIcon::Information);
    }

private:
    QSystemTrayIcon icon_;
};

std::intptr_t MouseMessage(TrayBackend::Click click)
{
    switch (click) {
    case TrayBackend::Click::Right:
        return WM_RBUTTONUP;
    case TrayBackend::Click::Double:
        return WM_LBUTTONDBLCLK;
    // Covers Click::Left.
    default:
        return WM_LBUTTONUP;
    }
}

} // namespace

TrayIcon::TrayIcon(QObject& owner, unsigned id, unsigned callbackMessage, std::unique_ptr<TrayBackend> backend)
    : owner_(&owner), id_(id), callbackMessage_(callbackMessage),
      backend_(backend ? std::move(backend) : std::make_unique<QtTrayBackend>())
{
    backend_->SetClickHandler([this](TrayBackend::Click click) {
        // The QPointer turns null when the owner is destroyed, so a later click is dropped instead
        // of reaching a dead object.
        if (owner_) {
            PostProgramMessage(owner_, {callbackMessage_, id_, MouseMessage(click)});
        }
    });
}

TrayIcon::~TrayIcon()
{
    Remove();
}

bool TrayIcon::Add(const QIcon& icon, const QString& tip)
{
    if (!backend_->Available()) {
        return false;
    }
    // Calling this while the icon is up shows the new icon and tip, which is how Modify works. A
    // longer tip is cut to its first 127 UTF-16 units.
    backend_->Show(icon, tip.left(kMaxTip));
    added_ = true;
    return true;
}

bool TrayIcon::ShowMessage(const QString& title, const QString& text)
{
    if (!added_) {
        return false;
    }
    backend_->ShowMessage(title, text);
    return true;
}

void TrayIcon::Remove()
{
    // The flag makes repeated calls harmless, including the destructor's after an explicit Remove.
    if (added_) {
        backend_->Hide();
        added_ = false;
    }
}

} // namespace ui
