// The editor's suppressible alert: a warning or question with a check box, ticked when it
// opens, that is stored in the editor's preference file. The confirming variant stores it
// on OK and on Cancel; the notifying variant only on OK.
#pragma once

#include "client/framework/AlertDialogs.h"

#include <string>
#include <string_view>

class QCheckBox;

namespace editor {

class PostEditedDialog : public client::AlertDlgs {
public:
    enum class Variant { Confirming, Notifying };

    PostEditedDialog(const client::AlertContent& content, int checkBoxId, std::string preference, Variant variant,
                     QWidget* parent);

    // Shows the alert of the template modally, through the installed alert presenter when
    // there is one, and stores the check box as the variant says. The button that ended
    // it; -1 when the template is missing.
    static int Run(int templateId, int checkBoxId, const std::string& preference, Variant variant,
                   std::u16string_view first, std::u16string_view second);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCheckBox* checkBox_;
    std::string preference_;
    Variant variant_;
};

// Shows the notifying alert unless its preference (with the default) is off; then beeps.
void ShowPostEditedDialog(int templateId, int checkBoxId, const char* preference, bool defaultValue,
                          std::u16string_view first, std::u16string_view second);

} // namespace editor
