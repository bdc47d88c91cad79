/*
 * Shows the entries of a UserDataFiles object for the chosen kinds and passes New, Rename and
 * Delete on to it. Each row carries its entry's index, which the commands read back from the
 * selection, so the rows must be rebuilt whenever the entries change. FillFileList does that and
 * ends by refreshing the buttons, while a change of selection refreshes only the buttons.
 * OnInitDialog looks up the controls, and the other methods cope with a missing list or combo box.
 */
#include "styles/XQUserDataDialog.h"

#include "client/framework/Alerts.h"
#include "common/prefs/UILanguage.h"
#include "platform/ui/MessageBox.h"
#include "styles/StyleResources.h"
#include "styles/UserDataKinds.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>

namespace styles {

namespace {

constexpr unsigned kTemplate = 220;
constexpr unsigned kKindPictures = 150;
constexpr int kPictureWidth = 16;
constexpr int IDC_KINDS = 1140;
constexpr int IDC_NEW = 1141;
constexpr int IDC_RENAME = 1142;
constexpr int IDC_DELETE = 1143;
constexpr int IDC_FILES = 1144;
constexpr int kQuestionAlert = 310;

QString Qt16(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

// The pictures lie side by side in one strip, loaded on the first call and kept. Index 3, for
// example, is cut from x = 48, 16 pixels wide. A kind without an index, or a strip that did not
// load, gives an empty icon.
QIcon KindPicture(DWORD kind)
{
    static const QPixmap strip = StyleBitmap(kKindPictures);
    const int index = KindImageIndex(kind);
    if (strip.isNull() || index < 0)
        return {};
    return QIcon(strip.copy(index * kPictureWidth, 0, kPictureWidth, strip.height()));
}

const char16_t* Text(const char16_t* english, const char16_t* japanese)
{
    return client::UILanguageIndex == 0 ? english : japanese;
}

} // namespace

XQUserDataDialog::XQUserDataDialog(QWidget* parent, Owner& owner, IDispatch* engine, std::u16string caption,
                                   DWORD kinds, bool singleSelection, int newNameLimit)
    : ui::Dialog(StyleDialogTemplate(kTemplate), parent),
      owner_(owner),
      files_(owner, engine, kinds, client::UILanguageIndex),
      caption_(std::move(caption)),
      singleSelection_(singleSelection),
      newNameLimit_(newNameLimit)
{
    // The handlers check the selection or kind again themselves and do not rely on the buttons'
    // enabled state.
    OnCommand(IDC_NEW, [this] { OnNew(); });
    OnCommand(IDC_RENAME, [this] { OnRename(); });
    OnCommand(IDC_DELETE, [this] { OnDelete(); });
}

bool XQUserDataDialog::OnInitDialog()
{
    if (!caption_.empty())
        setWindowTitle(Qt16(caption_));
    list_ = qobject_cast<QTreeWidget*>(GetDlgItem(IDC_FILES));
    kinds_ = qobject_cast<QComboBox*>(GetDlgItem(IDC_KINDS));
    if (list_ != nullptr) {
        list_->setColumnCount(2);
        list_->setHeaderLabels({Qt16(Text(u"User Data", u"ユーザデータ")), Qt16(Text(u"Translation Style", u"翻訳スタイル"))});
        list_->header()->setSectionsClickable(false);
        // Room for the vertical scroll bar is taken off before halving, so its appearance does not
        // push the columns out of view: a viewport of 416 and a bar of 16 give two columns of 200.
        const int width = (list_->viewport()->width() - list_->verticalScrollBar()->sizeHint().width()) / 2;
        list_->setColumnWidth(0, width);
        list_->setColumnWidth(1, width);
        list_->setSelectionBehavior(QAbstractItemView::SelectRows);
        list_->setSelectionMode(singleSelection_ ? QAbstractItemView::SingleSelection
                                                 : QAbstractItemView::ExtendedSelection);
        // Grid lines between the rows and columns.
        list_->setStyleSheet(QStringLiteral("QTreeView::item { border: 1px solid palette(midlight); }"));
        connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateFileButtons(); });
        // A double click closes the dialog as OK does, with the clicked row selected.
        connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { EndDialog(ui::IDOK); });
    }
    if (kinds_ != nullptr) {
        const KindChoices choices = MakeKindChoices(files_.Kinds(), client::UILanguageIndex);
        // The combo box is filled and set before its signal is connected. Adding the first item
        // already changes the current index, which would otherwise fill the list too early; the
        // call below fills it once.
        for (const KindChoice& choice : choices.items)
            kinds_->addItem(Qt16(choice.label), QVariant::fromValue(static_cast<unsigned>(choice.kinds)));
        kinds_->setCurrentIndex(choices.selected);
        connect(kinds_, &QComboBox::currentIndexChanged, this, [this] { FillFileList(); });
    }
    FillFileList();
    return false;
}

// Gives 0 without a combo box or a chosen item. The result may be a mask of several kinds.
DWORD XQUserDataDialog::SelectedKinds() const
{
    return kinds_ == nullptr || kinds_->currentIndex() < 0 ? 0 : kinds_->currentData().toUInt();
}

void XQUserDataDialog::FillFileList()
{
    const DWORD kinds = SelectedKinds();
    if (QWidget* create = GetDlgItem(IDC_NEW))
        create->setEnabled(CanCreateFilesOf(kinds));
    if (list_ != nullptr) {
        // Clearing and selecting rows would otherwise emit selection changes and run
        // UpdateFileButtons on a half-built list; it runs once at the end instead.
        const QSignalBlocker quiet(list_);
        list_->clear();
        for (std::size_t index : files_.Shown(kinds)) {
            const UserDataEntry& entry = files_.Entries()[index];
            auto* item = new QTreeWidgetItem(list_);
            item->setText(0, Qt16(entry.displayName));
            item->setIcon(0, KindPicture(entry.kind));
            // The index into Entries() is stored, not the row number, since Shown may leave
            // entries out: if it gives 2 and 5, the rows 0 and 1 carry 2 and 5.
            item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<qulonglong>(index)));
            item->setText(1, Qt16(files_.StylesColumn(index)));
            item->setSelected(entry.preselected);
        }
        list_->setFocus();
    }
    // AskFileName hands this limit to the name dialog, so it has to follow the chosen kinds.
    newNameLimit_ = files_.NewNameLimit(kinds);
    UpdateFileButtons();
}

void XQUserDataDialog::UpdateFileButtons()
{
    const std::vector<std::size_t> selected = SelectedEntries();
    // Rename and Delete act on one file, so an empty or multiple selection disables both.
    const bool changeable = selected.size() == 1 && files_.MayChange(selected.front());
    for (int id : {IDC_RENAME, IDC_DELETE}) {
        if (QWidget* button = GetDlgItem(id))
            button->setEnabled(changeable);
    }
    if (QWidget* close = GetDlgItem(ui::IDOK))
        close->setEnabled(true);
}

void XQUserDataDialog::OnNew()
{
    const DWORD kind = SelectedKinds();
    if (!CanCreateFilesOf(kind))
        return;
    const std::optional<std::u16string> name = AskFileName(files_.NewFileCaption(kind), kind);
    if (!name)
        return;
    // The list is refilled even after a refusal, whereas Rename and Delete leave it untouched
    // then.
    Report(files_.Create(kind, *name));
    FillFileList();
}

void XQUserDataDialog::OnRename()
{
    const std::vector<std::size_t> selected = SelectedEntries();
    if (selected.size() != 1 || !files_.MayChange(selected.front()))
        return;
    const std::size_t entry = selected.front();
    // RenameQuestion may give nothing, in which case the user goes straight to the name dialog
    // without confirming.
    if (const std::optional<std::u16string> question = files_.RenameQuestion(entry); question && !Confirm(*question, entry))
        return;
    // The entry's own kind is used here because the combo box may stand for several kinds at once.
    const std::optional<std::u16string> name = AskFileName(files_.RenameCaption(), files_.Entries()[entry].kind);
    if (!name)
        return;
    const std::optional<UserDataRefusal> refusal = files_.Rename(entry, *name);
    Report(refusal);
    if (!refusal)
        FillFileList();
}

void XQUserDataDialog::OnDelete()
{
    const std::vector<std::size_t> selected = SelectedEntries();
    if (selected.size() != 1 || !files_.MayChange(selected.front()))
        return;
    const std::size_t entry = selected.front();
    if (!Confirm(files_.DeleteQuestion(entry), entry))
        return;
    // After a successful delete the indices held by the rows may no longer match the entries,
    // hence the refill before any further command.
    const std::optional<UserDataRefusal> refusal = files_.Delete(entry);
    Report(refusal);
    if (!refusal)
        FillFileList();
}

// Returns indices into files_.Entries(), in row order; empty when there is no list or no
// selection.
std::vector<std::size_t> XQUserDataDialog::SelectedEntries() const
{
    std::vector<std::size_t> selected;
    if (list_ == nullptr)
        return selected;
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list_->topLevelItem(row);
        if (item->isSelected())
            selected.push_back(static_cast<std::size_t>(item->data(0, Qt::UserRole).toULongLong()));
    }
    return selected;
}

// Any answer other than OK counts as a refusal. The entry's text goes to the alert along with the
// question.
bool XQUserDataDialog::Confirm(const std::u16string& question, std::size_t entry)
{
    return client::ShowAlertEx(kQuestionAlert, this, question, files_.EntryText(entry)) == ui::IDOK;
}

// Cancelling gives nullopt, which callers keep apart from a name and treat as the end of the
// command.
std::optional<std::u16string> XQUserDataDialog::AskFileName(const std::u16string& caption, DWORD kind)
{
    client::XQInputFileNameDialog dialog(owner_, caption, newNameLimit_, kind, nullptr);
    if (dialog.DoModal() != ui::IDOK)
        return std::nullopt;
    return dialog.FileName();
}

// Does nothing without a refusal, so callers can pass on each result unchecked.
void XQUserDataDialog::Report(const std::optional<UserDataRefusal>& refusal)
{
    if (refusal)
        client::ShowAlertEx(refusal->alert, this, refusal->message, {});
}

} // namespace styles
