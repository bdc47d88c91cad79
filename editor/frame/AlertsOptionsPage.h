// The editor's "Alerts" option page (template 206): whether the editor asks before
// overwriting post-edited text, editing a source, rechecking sentence ends and unlocking or
// rescanning sentence ends, and whether a failed find shows an alert. A plain property page:
// it loads its boxes when it is made (writing missing defaults back) and saves them on OK.
#pragma once

#include "platform/ui/PropertySheet.h"

#include <QString>

namespace editor {

class AlertsOptionsPage : public ui::PropertyPage {
public:
    AlertsOptionsPage();

    // "206+language*10000", the name of the interface language's copy of the template.
    const QString& GetTemplateName() const { return templateName_; }

    bool OnInitDialog() override;
    // Applying the page is its OK.
    bool OnApply() override;
    void OnOK() override;

private:
    QString templateName_;
};

} // namespace editor
