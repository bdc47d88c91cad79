// The quick translator's options sheet: the "Miscellaneous", "Source" and "Hot Key" pages over
// the program's preferences and the "Translation Engine" page over the owner's engine choice,
// shown modally. OK saves every page that was shown and closes the
// sheet, unless leaving the hot-key page found a combination that cannot be used: then the
// corrected page stays shown. Cancel writes nothing.
#pragma once

#include "client/framework/PropertySheetBase.h"

#include <QString>

namespace client {
class TranslationEngineSuiteOwner;
}

namespace quick {

// The sheet's caption in the interface language.
QString OptionsSheetCaption();

class ConfigDialog : public client::PropertySheetBase {
public:
    // `initialPage` -1 opens the sheet where the user left it last time.
    ConfigDialog(const QString& caption, QWidget* parent, client::TranslationEngineSuiteOwner* owner, int initialPage);

    void NoteHotKeyProblem() { hotKeyProblem_ = true; }
    void RestoreActivePage() override;

protected:
    void OnOK() override;

private:
    int initialPage_;
    bool hotKeyProblem_ = false;
};

} // namespace quick
