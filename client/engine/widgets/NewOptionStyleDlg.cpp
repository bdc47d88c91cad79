/*
 * Runs the new-style dialog and acts as the owner of its own style button. The button reads and
 * writes the starting style through the two option-name methods, so originalStyle_ follows the
 * choice without a further step on OK. The typed name goes through the other owner, which
 * validates and converts it.
 */
#include "client/engine/widgets/NewOptionStyleDlg.h"

#include "client/engine/TechDictInstallFolder.h"
#include "client/engine/widgets/ChooserResources.h"
#include "client/engine/widgets/OptionChooserButton.h"
#include "client/framework/Alerts.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>

namespace client {

namespace {

constexpr unsigned kTemplate = 215;
constexpr int IDC_NEW_NAME = 1110;
constexpr int IDC_ORIGINAL_STYLE = 1114;
constexpr int kMaxStyleName = 32;
constexpr int kInformationAlert = 302;

} // namespace

std::string PairShortForm(const std::string& pair)
{
    const std::size_t to = pair.find(" to ");
    // For "English to Japanese" the separator is found at 7 and the second letter at 11, giving "E
    // to J "; a pair with nothing before or after the separator's end yields no prefix.
    if (pair.empty() || to == std::string::npos || to + 4 >= pair.size())
        return {};
    return std::string(1, pair[0]) + " to " + pair[to + 4] + " ";
}

NewOptionStyleDlg::NewOptionStyleDlg(Owner& owner, std::string pair, std::string originalStyle, QWidget* parent)
    : ui::Dialog(ChooserDialogTemplate(kTemplate), parent),
      owner_(owner),
      pair_(std::move(pair)),
      originalStyle_(std::move(originalStyle))
{
}

bool NewOptionStyleDlg::OnInitDialog()
{
    setWindowTitle(FromNarrow(PairShortForm(pair_)) + windowTitle());
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_NEW_NAME))) {
        edit->setMaxLength(kMaxStyleName);
        if (QWidget* ok = GetDlgItem(ui::IDOK)) {
            const auto update = [edit, ok] { ok->setEnabled(!edit->text().isEmpty()); };
            connect(edit, &QLineEdit::textChanged, ok, update);
            // Run once by hand, as textChanged does not fire for the text already there.
            update();
        }
    }
    auto* chooser = new OptionChooserButton_SupportTemplates;
    if (ReplaceControl(IDC_ORIGINAL_STYLE, chooser)) {
        chooser_ = chooser;
        // The owner comes first because the button asks it for the pair and the current style.
        chooser_->SetOwner(this, true);
        if (const std::optional<StyleTemplateFolder> templates = FindStyleTemplateFolder(pair_)) {
            chooser_->LoadTemplates(templates->folder, templates->pattern);
            chooser_->Refresh();
        }
    }
    return ui::Dialog::OnInitDialog();
}

void NewOptionStyleDlg::OnOK()
{
    const std::u16string typed = GetDlgItemText(IDC_NEW_NAME).toStdU16String();
    // OK is greyed for an empty name, but the handler does not rely on that.
    if (typed.empty())
        return;
    std::string name;
    std::u16string message;
    if (!owner_.ValidateStyleName(typed, name, message)) {
        ShowAlertEx(kInformationAlert, this, message, {});
        return;
    }
    // Set only after acceptance, so a refused name leaves the dialog open and newName_ untouched.
    newName_ = std::move(name);
    EndDialog(ui::IDOK);
}

std::string NewOptionStyleDlg::GetCurrentOptionName(const std::string& pair)
{
    return pair == pair_ ? originalStyle_ : std::string();
}

void NewOptionStyleDlg::SetCurrentOptionName(const std::string& pair, const std::string& name)
{
    if (pair == pair_)
        originalStyle_ = name;
}

} // namespace client
