// The notifier a client hands to an engine's options editor with its modeless dialog: it
// keeps the parent window disabled while the dialog is up, and enables it again when the
// editor says the dialog closed (NoteShowPreferencesDialogFinished) or, failing that, when
// the editor lets the notifier go. The waiting caller sees the end through a shared flag.
#pragma once

#include "client/engine/CompanionInterfaces.h"
#include "platform/com/ComObject.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace client {

class MyNotifier final : public com::ComObject<MyNotifier, IPreferencesEditorNotifier> {
public:
    // `done` is set once the editor says its dialog closed.
    MyNotifier(QWidget* parent, std::shared_ptr<bool> done);
    ~MyNotifier() override;

    // Enables or disables the parent, touching it only when the state changes.
    void SetEnabled(bool enabled);
    bool ParentEnabled() const { return enabled_; }

    HRESULT NoteShowPreferencesDialogFinished(IDispatch* prefsEditor) override;

private:
    QPointer<QWidget> parent_;
    std::shared_ptr<bool> done_;
    bool enabled_ = true;
};

} // namespace client
