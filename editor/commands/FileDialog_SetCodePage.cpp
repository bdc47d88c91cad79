#include "editor/commands/FileDialog_SetCodePage.h"

#include "editor/document/EditorResources.h"

#include "client/framework/controls/ComboBox_Led.h"
#include "common/prefs/CodePages.h"
#include "common/prefs/DisplayNames.h"
#include "common/prefs/UILanguage.h"
#include "common/services/StringConversion.h"
#include "platform/ui/Dialog.h"

#include <algorithm>

namespace editor {
namespace {

constexpr int kCodePageTemplate = 180;
constexpr int kCodePageCombo = 101;
constexpr int kCodePageLabel = 102;
constexpr UINT kAnsiCodePage = 932;

bool Japanese()
{
    return client::UILanguageIndex != 0;
}

// The controls of the template as a plain widget to go below the file dialog's own.
class CodePageControls : public ui::Dialog {
public:
    CodePageControls() : ui::Dialog(EditorDialogTemplate(kCodePageTemplate))
    {
        setWindowFlags(Qt::Widget);
        Build();
    }
};

} // namespace

FileDialog_SetCodePage::FileDialog_SetCodePage(std::filesystem::path fileName, const QString& filter, QWidget* parent)
    : ui::FileDialog(false, QStringLiteral("txt"), std::move(fileName), ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT,
                     filter, parent),
      codePages_(SortedInstalledCodePages())
{
    SetTitle(Japanese() ? QStringLiteral("ファイルに書き出し") : QStringLiteral("Export to file"));
    auto* controls = new CodePageControls();
    if (!controls->HasTemplate()) {
        delete controls;
        return;
    }
    controls_ = controls;
    auto* combo = new client::ComboBox_Led();
    combo->Create(client::CBS_DROPDOWNLIST, {}, nullptr, kCodePageCombo);
    combo->AddString(client::WideToNarrowCodePage(Japanese() ? u"<自動変換>" : u"** AUTOMATIC **", kAnsiCodePage));
    for (const std::string& codePage : codePages_)
        combo->AddString(client::WideToNarrowCodePage(client::CodePageDisplayName(codePage), kAnsiCodePage));
    if (!controls->ReplaceControl(kCodePageCombo, combo))
        return;
    comboBox_ = combo;
    if (Japanese()) {
        if (QWidget* label = controls->GetDlgItem(kCodePageLabel))
            label->setFont(combo->font());
    }
    combo->SelectItem(0);
    SetExtraControls(controls);
}

FileDialog_SetCodePage::~FileDialog_SetCodePage()
{
    // The file dialog takes the controls only when it was shown.
    if (controls_ && controls_->parent() == nullptr)
        delete controls_.data();
}

std::vector<std::string> FileDialog_SetCodePage::SortedInstalledCodePages()
{
    std::vector<std::string> codePages = client::GetInstalledCodePages();
    std::stable_sort(codePages.begin(), codePages.end(), [](const std::string& a, const std::string& b) {
        return client::StringToInt(a) < client::StringToInt(b);
    });
    return codePages;
}

UINT FileDialog_SetCodePage::ChosenCodePage() const
{
    const int chosen = comboBox_ != nullptr ? comboBox_->GetCurSel() : 0;
    if (chosen <= 0 || static_cast<std::size_t>(chosen) > codePages_.size())
        return kAnsiCodePage;
    return static_cast<UINT>(client::StringToInt(codePages_[static_cast<std::size_t>(chosen) - 1]));
}

} // namespace editor
