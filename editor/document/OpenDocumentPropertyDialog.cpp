/*
 * Fills the property dialog from the values it is given, keeps them current while the user works,
 * and hands them back only on OK. RunOpenDocumentPropertyDialog builds the dialog and runs it
 * modally; OnInitDialog then puts the two choosers in place and fills or hides the two lists. The
 * choosers reach the pair and style through the owner methods, so pair_ and style_ are the state
 * they share with the dialog. The lists write their index into fileType_ and codePageChoice_ on
 * every change, so the getters never ask a control.
 */
#include "editor/document/OpenDocumentPropertyDialog.h"

#include "editor/document/EditorResources.h"

#include "client/engine/widgets/EngineChooserButton.h"
#include "client/engine/widgets/OptionChooserButton.h"
#include "client/framework/WindowUtilities.h"
#include "common/prefs/CodePages.h"
#include "common/prefs/DisplayNames.h"
#include "common/prefs/UILanguage.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>

namespace editor {

namespace {

bool JapaneseInterface()
{
    return client::UILanguageIndex == client::eUILanguageJapanese;
}

QString FileTypeTextName()
{
    return JapaneseInterface() ? QStringLiteral("テキスト") : QStringLiteral("Text");
}

QString AutoCodePageName()
{
    return JapaneseInterface() ? QStringLiteral("自動認識") : QStringLiteral("Auto");
}

void Hide(const ui::Dialog& dialog, int id)
{
    // A template without this control is accepted, so a list and its label can be hidden
    // independently.
    if (QWidget* control = dialog.GetDlgItem(id))
        control->hide();
}

// The choice when it lies within the list, else the list's first entry.
int ChoiceWithin(int choice, int count)
{
    // Only the upper end is checked, so callers sort out negative choices first. With two entries,
    // choice 1 stays 1 and choice 2 becomes 0.
    return choice < count ? choice : 0;
}

} // namespace

std::vector<std::string> SortCodePagesByNumber(std::vector<std::string> codePages)
{
    // The entries are decimal texts, so they are compared as numbers: as strings "1252" would come
    // before "932".
    std::stable_sort(codePages.begin(), codePages.end(), [](const std::string& a, const std::string& b) {
        return client::StringToInt(a) < client::StringToInt(b);
    });
    return codePages;
}

OpenDocumentPropertyDialog::OpenDocumentPropertyDialog(std::filesystem::path path, std::string pair, std::string style,
                                                       int fileType, int codePageChoice, QWidget* parent)
    : ui::Dialog(EditorDialogTemplate(kDocumentPropertyTemplate), parent), path_(std::move(path)), pair_(std::move(pair)),
      style_(std::move(style)), fileType_(fileType), codePageChoice_(codePageChoice)
{
}

bool OpenDocumentPropertyDialog::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    ShowPath();
    SetUpChoosers();
    SetUpFileTypes();
    SetUpCodePages();
    return true;
}

void OpenDocumentPropertyDialog::ShowPath()
{
    if (QWidget* label = GetDlgItem(kPathLabel)) {
        // Going through UTF-16 keeps file names that a narrow code page could not hold.
        const QString path = QString::fromStdU16String(path_.u16string());
        SetDlgItemText(kPathLabel, client::FitTextToWindowWidth(*label, path));
        // The text was just fitted to the label's width, so it has to stay on one line.
        if (auto* text = qobject_cast<QLabel*>(label))
            text->setWordWrap(false);
    }
}

void OpenDocumentPropertyDialog::SetUpChoosers()
{
    auto* pairs = new client::EngineChooserButton;
    // The member is set only when the control was really replaced; a null pointer later means that
    // there is no such chooser.
    if (ReplaceControl(kPairChooser, pairs))
        pairChooser_ = pairs;
    auto* styles = new client::OptionChooserButton;
    if (ReplaceControl(kStyleChooser, styles))
        styleChooser_ = styles;
    // The pair list is empty when the locator cannot be reached; the style list too (below).
    if (pairChooser_ != nullptr)
        pairChooser_->SetOwner(this, true);
    RefreshStyles();
}

void OpenDocumentPropertyDialog::RefreshStyles()
{
    if (styleChooser_ == nullptr)
        return;
    try {
        styleChooser_->SetOwner(this, true);
    } catch (...) {
        // Reading the styles needs the engine locator, which may not answer; the list is left
        // empty, the button shows the dialog's style and the rest of the dialog goes on.
        styleChooser_->SyncCurrentOption();
    }
}

void OpenDocumentPropertyDialog::SetUpFileTypes()
{
    fileTypes_ = qobject_cast<QComboBox*>(GetDlgItem(kFileTypeList));
    // Returning here leaves fileType_ as it was given, so a choice that was not offered reaches
    // the caller unchanged as -1.
    if (fileType_ < 0 || fileTypes_ == nullptr) {
        Hide(*this, kFileTypeLabel);
        Hide(*this, kFileTypeList);
        return;
    }
    fileTypes_->addItems({FileTypeTextName(), QStringLiteral("HTML")});
    // The entries must be in the list before this, as their count is the limit for the choice.
    fileType_ = ChoiceWithin(fileType_, fileTypes_->count());
    fileTypes_->setCurrentIndex(fileType_);
    // Connected only after the first selection, so filling the list does not run the handler;
    // fileType_ already holds that index.
    connect(fileTypes_, &QComboBox::currentIndexChanged, this, [this](int index) { fileType_ = index; });
}

void OpenDocumentPropertyDialog::SetUpCodePages()
{
    codePageList_ = qobject_cast<QComboBox*>(GetDlgItem(kCodePageList));
    if (codePageChoice_ < 0 || codePageList_ == nullptr) {
        Hide(*this, kCodePageLabel);
        Hide(*this, kCodePageList);
        return;
    }
    // codePages_ and the list share one order, but the list is one entry ahead because "Auto"
    // comes first. GetCodePage relies on this shift, so neither may be reordered or filtered
    // alone.
    codePages_ = SortCodePagesByNumber(InstalledCodePages());
    codePageList_->addItem(AutoCodePageName());
    for (const std::string& codePage : codePages_)
        codePageList_->addItem(QString::fromStdU16String(client::CodePageDisplayName(codePage)));
    codePageChoice_ = ChoiceWithin(codePageChoice_, codePageList_->count());
    codePageList_->setCurrentIndex(codePageChoice_);
    connect(codePageList_, &QComboBox::currentIndexChanged, this, [this](int index) { codePageChoice_ = index; });
}

std::vector<std::string> OpenDocumentPropertyDialog::InstalledCodePages() const
{
    return client::GetInstalledCodePages();
}

void OpenDocumentPropertyDialog::showEvent(QShowEvent* event)
{
    ui::Dialog::showEvent(event);
    raise();
    activateWindow();
}

int OpenDocumentPropertyDialog::GetCodePage() const
{
    // With code pages 932 and 1252, choice 2 reads index 1 and gives 1252, while 0 and -1 give 0.
    // The upper limit also covers a positive choice whose list control was not found, since
    // codePages_ is then empty.
    if (codePageChoice_ <= 0 || static_cast<std::size_t>(codePageChoice_) > codePages_.size())
        return 0;
    return client::StringToInt(codePages_[static_cast<std::size_t>(codePageChoice_) - 1]);
}

std::string OpenDocumentPropertyDialog::GetCurrentLanguagePair()
{
    return pair_;
}

void OpenDocumentPropertyDialog::SetCurrentLanguagePair(const std::string& pair)
{
    // Setting the same pair again must not lose the style already chosen for it.
    if (pair == pair_)
        return;
    pair_ = pair;
    // The old style belongs to the old pair. It is cleared before the refresh, so
    // GetCurrentOptionName cannot offer it under the new pair.
    style_.clear();
    RefreshStyles();
    // The style the chooser shows for the new pair becomes the dialog's.
    if (styleChooser_ != nullptr)
        SetCurrentOptionName(pair_, styleChooser_->GetCurrentOption());
}

com::ComPtr<IDispatch>
OpenDocumentPropertyDialog::GetOptionPreferences(const std::string&, const client::TranslationEngineSpecificationRef&)
{
    return nullptr;
}

void OpenDocumentPropertyDialog::StoreOptionPreferences(const std::string&,
                                                        const client::TranslationEngineSpecificationRef&, IDispatch*)
{
}

bool OpenDocumentPropertyDialog::EditOptionPreferences(const std::string&,
                                                       const client::TranslationEngineSpecificationRef&, IDispatch*,
                                                       QWidget*)
{
    return false;
}

std::string OpenDocumentPropertyDialog::GetCurrentOptionName(const std::string& pair)
{
    // Only the current pair has a style here. Another pair gets an empty name, and
    // SetCurrentOptionName drops a style meant for another pair.
    return pair == pair_ ? style_ : std::string();
}

void OpenDocumentPropertyDialog::SetCurrentOptionName(const std::string& pair, const std::string& name)
{
    if (pair == pair_)
        style_ = name;
}

bool RunOpenDocumentPropertyDialog(const std::filesystem::path& path, std::string& pair, std::string& style,
                                   int& fileType, int codePageChoice, std::uint32_t& codePage)
{
    ui::Application* app = ui::Application::Instance();
    OpenDocumentPropertyDialog dialog(path, pair, style, fileType, codePageChoice,
                                      app != nullptr ? app->MainWindow() : nullptr);
    // The caller's variables are written only below this point, so they keep their values when the
    // dialog ends in any other way than OK.
    if (dialog.DoModal() != ui::IDOK)
        return false;
    pair = dialog.GetLanguagePair();
    style = dialog.GetStyle();
    fileType = dialog.GetFileType();
    codePage = static_cast<std::uint32_t>(dialog.GetCodePage());
    return true;
}

} // namespace editor

