// The typing translator's settings sheet: the hot-key page (template 207, with the
// typing translator's preferences and messages) and the engine page, in that order. OK keeps
// the sheet open while the hot-key page reports a combination it could not use.
#pragma once

#include "client/framework/PropertySheetBase.h"

namespace client {
class TranslationEngineSuiteOwner;
} // namespace client

namespace typing {

inline constexpr unsigned kHotKeyPageTemplate = 207;

class ConfigDialog : public client::PropertySheetBase {
public:
    // `initialPage` -1 opens the first page.
    ConfigDialog(QWidget* parent, client::TranslationEngineSuiteOwner* owner, int initialPage);

    void NoteHotKeyProblem() { hotKeyProblem_ = true; }

protected:
    void OnOK() override;

private:
    bool hotKeyProblem_ = false;
};

} // namespace typing
