/*
 * Tracks whether the parent window is enabled: the closing call enables it before setting the
 * flag, and the destructor enables it if that call never came.
 */
#include "client/engine/framework/MyNotifier.h"

namespace client {

MyNotifier::MyNotifier(QWidget* parent, std::shared_ptr<bool> done) : parent_(parent), done_(std::move(done)) {}

MyNotifier::~MyNotifier()
{
    SetEnabled(true);
}

void MyNotifier::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (parent_)
        parent_->setEnabled(enabled);
}

HRESULT MyNotifier::NoteShowPreferencesDialogFinished(IDispatch*)
{
    SetEnabled(true);
    if (done_)
        *done_ = true;
    return S_OK;
}

} // namespace client
