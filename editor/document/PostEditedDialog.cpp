/*
 * Shows an alert whose check box decides, through a stored flag, whether the alert appears again.
 * The two free functions read the flag first and call Run only while it is on. Run builds the
 * content from a template and gives it either to the installed presenter or to a modal
 * PostEditedDialog. Both ways end in StoreChoice, so the same rule decides which buttons save the
 * check box.
 */
#include "editor/document/PostEditedDialog.h"

#include "editor/document/EditorAlerts.h"
#include "editor/document/EditorResources.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "client/framework/AppBase.h"
#include "client/framework/ApplicationInfo.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QLayout>

namespace editor {

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;

// The check box's state goes to the preference on OK, and on Cancel for a confirmation.
void StoreChoice(PostEditedDialog::Variant variant, int button, bool checked, const std::string& preference)
{
    // A cleared box is stored as 0, which ReadFlag later reads as off. Any result other than these
    // two buttons leaves the preference untouched.
    if (button == kOk || (button == kCancel && variant == PostEditedDialog::Variant::Confirming))
        TranslatorAssistantPrefFile().WriteInt(preference.c_str(), checked ? 1 : 0);
}

std::u16string AlertTitle()
{
    client::ApplicationInfo* info = client::ApplicationInfo::Global();
    if (info == nullptr)
        return {};
    // A product name that is absent or empty is replaced by the internal name, so the title is
    // empty only without application information or names.
    const std::optional<std::u16string> product = info->GetProductDisplayName();
    return product && !product->empty() ? *product : client::ApplicationInfo::InternalNameText(*info);
}

QWidget* MainWindow()
{
    client::AppBase* app = client::AppBase::Instance();
    return app != nullptr ? app->MainWindow() : nullptr;
}

bool ReadFlag(const char* preference, bool defaultValue)
{
    // Starting from the default lets it stand when the read leaves the value alone.
    bool value = defaultValue;
    TranslatorAssistantPrefFile().ReadBool(preference, value);
    return value;
}

} // namespace

PostEditedDialog::PostEditedDialog(const client::AlertContent& content, int checkBoxId, std::string preference,
                                   Variant variant, QWidget* parent)
    : client::AlertDlgs(content, parent), checkBox_(new QCheckBox(this)), preference_(std::move(preference)),
      variant_(variant)
{
    setWindowTitle(QString::fromStdU16String(content.caption));
    checkBox_->setObjectName(QString::number(checkBoxId));
    if (content.checkBox)
        checkBox_->setText(QString::fromStdU16String(content.checkBox->label));
    checkBox_->setChecked(true);
    // Index 1 puts the check box right after the layout's first item. With another kind of layout
    // it remains a child of the dialog but is not arranged by it.
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->insertWidget(1, checkBox_);
    adjustSize();
}

void PostEditedDialog::showEvent(QShowEvent* event)
{
    client::AlertDlgs::showEvent(event);
    // The check box takes the keyboard first: space turns the question off, Return answers.
    checkBox_->setFocus();
}

void PostEditedDialog::done(int result)
{
    // Stored before the base class ends the dialog, while the check box still holds the user's
    // answer.
    StoreChoice(variant_, result, checkBox_->isChecked(), preference_);
    client::AlertDlgs::done(result);
}

int PostEditedDialog::Run(int templateId, int checkBoxId, const std::string& preference, Variant variant,
                          std::u16string_view first, std::u16string_view second)
{
    UseEditorResources();
    const std::optional<client::AlertTemplate> alertTemplate =
        client::FindAlertTemplate(client::LocalizedDialogTemplateName(templateId));
    // -1 matches no button, so nothing is stored and ShowAlertUnlessSuppressed counts it as not
    // confirmed.
    if (!alertTemplate)
        return -1;
    const client::AlertContent content = client::MakeAlertContent(templateId, *alertTemplate, AlertTitle(), first, second);
    if (client::AlertPresenter* presenter = client::GetAlertPresenter()) {
        // Starts ticked like the dialog's own check box, so both ways offer the same default.
        bool checked = true;
        const int button = presenter->PresentWithCheckBox(content, MainWindow(), checked);
        StoreChoice(variant, button, checked, preference);
        return button;
    }
    PostEditedDialog dialog(content, checkBoxId, preference, variant, MainWindow());
    return dialog.exec();
}

bool ShowAlertUnlessSuppressed(int templateId, int checkBoxId, const char* preference, bool defaultValue,
                               std::u16string_view first, std::u16string_view second)
{
    // A question that is turned off counts as answered with OK, so the caller goes ahead without
    // asking.
    if (!ReadFlag(preference, defaultValue))
        return true;
    return PostEditedDialog::Run(templateId, checkBoxId, preference, PostEditedDialog::Variant::Confirming, first,
                                 second) == kOk;
}

void ShowPostEditedDialog(int templateId, int checkBoxId, const char* preference, bool defaultValue,
                          std::u16string_view first, std::u16string_view second)
{
    if (!ReadFlag(preference, defaultValue)) {
        ui::MessageBeep(ui::MB_OK);
        return;
    }
    PostEditedDialog::Run(templateId, checkBoxId, preference, PostEditedDialog::Variant::Notifying, first, second);
}

} // namespace editor
