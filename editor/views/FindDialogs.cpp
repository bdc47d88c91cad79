/*
 * Runs the find and replace dialogs over a text pane. Settings are loaded before a dialog opens,
 * copied into its controls, read back as the user works and saved before a search starts, because
 * the search calls are given the pane and no settings. The find dialog closes first and the search
 * follows; the replace dialog stays open and searches from its own buttons, so its pane has to
 * outlive it. Both keep their search buttons disabled while the search text is empty.
 */
#include "editor/views/FindDialogs.h"

#include "editor/document/EditorResources.h"
#include "editor/views/TAStyledWordWrappedInteractor.h"

#include "common/prefs/UILanguage.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"

#include <QLineEdit>
#include <QPushButton>

namespace editor {
namespace {

// The editor's dialogs exist in English and Japanese; every language but English takes the
// Japanese one.
xml::Node FindDialogTemplate(unsigned id)
{
    UseEditorResources();
    const int language = client::UILanguageIndex != 0 ? ui::kJapanese : ui::kEnglish;
    return ui::FindResourceByName(ui::ResourceSet::Dialog, ui::ResourceName(id, language));
}

QLineEdit* Edit(const ui::Dialog& dialog, int id)
{
    return qobject_cast<QLineEdit*>(dialog.GetDlgItem(id));
}

void Enable(const ui::Dialog& dialog, int id, bool enabled)
{
    if (QWidget* control = dialog.GetDlgItem(id))
        control->setEnabled(enabled);
}

void FillControls(ui::Dialog& dialog, const FindSettings& settings)
{
    dialog.SetDlgItemText(kFindTextEdit, QString::fromStdU16String(settings.text));
    dialog.CheckDlgButton(kMatchCaseCheck, settings.matchCaseExact ? 1 : 0);
    dialog.CheckDlgButton(kWholeWordsCheck, settings.wholeWordsOnly ? 1 : 0);
    // The box says the opposite of the setting: wrapAtEnd true leaves it unchecked, and
    // ReadFlags() turns it round again.
    dialog.CheckDlgButton(kStopAtEndCheck, settings.wrapAtEnd ? 0 : 1);
}

void ReadFlags(const ui::Dialog& dialog, FindSettings& settings)
{
    settings.matchCaseExact = dialog.IsDlgButtonChecked(kMatchCaseCheck) == 1;
    settings.wholeWordsOnly = dialog.IsDlgButtonChecked(kWholeWordsCheck) == 1;
    settings.wrapAtEnd = dialog.IsDlgButtonChecked(kStopAtEndCheck) != 1;
}

void MakeDefault(const ui::Dialog& dialog, int id)
{
    if (auto* button = qobject_cast<QPushButton*>(dialog.GetDlgItem(id)))
        button->setDefault(true);
}

void FocusFindText(const ui::Dialog& dialog)
{
    if (QLineEdit* edit = Edit(dialog, kFindTextEdit)) {
        edit->setFocus();
        edit->selectAll();
    }
}

} // namespace

FindDialog::FindDialog(FindSettings settings, QWidget* parent)
    : ui::Dialog(FindDialogTemplate(kFindDialogTemplate), parent), settings_(std::move(settings))
{
}

bool FindDialog::OnInitDialog()
{
    // The text is filled in before textChanged is connected, so filling does not call
    // TextEdited(); the button's first state is therefore set by hand.
    FillControls(*this, settings_);
    MakeDefault(*this, ui::IDOK);
    FocusFindText(*this);
    Enable(*this, ui::IDOK, !settings_.text.empty());
    if (QLineEdit* edit = Edit(*this, kFindTextEdit))
        connect(edit, &QLineEdit::textChanged, this, [this] { TextEdited(); });
    return false;
}

void FindDialog::TextEdited()
{
    // Only the text is followed while typing. The check boxes are read in OnOK(), so a dialog
    // closed another way gives back the typed text with the flags it was opened with.
    settings_.text = GetDlgItemText(kFindTextEdit).toStdU16String();
    Enable(*this, ui::IDOK, !settings_.text.empty());
}

void FindDialog::OnOK()
{
    settings_.text = GetDlgItemText(kFindTextEdit).toStdU16String();
    ReadFlags(*this, settings_);
    ui::Dialog::OnOK();
}

ReplaceDialog::ReplaceDialog(FindSettings settings, TAStyledWordWrappedInteractor& pane, QWidget* parent)
    : ui::Dialog(FindDialogTemplate(kReplaceDialogTemplate), parent), settings_(std::move(settings)), pane_(pane)
{
    OnCommand(kReplaceFindButton, [this] { OnFind(); });
    OnCommand(kReplaceButton, [this] { OnReplace(); });
    OnCommand(kReplaceAllButton, [this] { OnReplaceAll(); });
}

bool ReplaceDialog::OnInitDialog()
{
    FillControls(*this, settings_);
    SetDlgItemText(kReplaceTextEdit, QString());
    MakeDefault(*this, kReplaceFindButton);
    FocusFindText(*this);
    // Sets the three buttons' first state, as no signal is connected yet. Only the search text
    // counts for them; the replacement may stay empty.
    ReadControls();
    for (const int id : {kFindTextEdit, kReplaceTextEdit}) {
        if (QLineEdit* edit = Edit(*this, id))
            connect(edit, &QLineEdit::textChanged, this, [this] { ReadControls(); });
    }
    return false;
}

void ReplaceDialog::ReadControls()
{
    settings_.text = GetDlgItemText(kFindTextEdit).toStdU16String();
    ReadFlags(*this, settings_);
    for (const int id : {kReplaceFindButton, kReplaceButton, kReplaceAllButton})
        Enable(*this, id, !settings_.text.empty());
}

std::u16string ReplaceDialog::ReplaceText() const
{
    return GetDlgItemText(kReplaceTextEdit).toStdU16String();
}

void ReplaceDialog::ReadAndSave()
{
    // The check boxes have no signal connected here, so they are read again at each button press;
    // otherwise a box changed after the last typing would be missed.
    ReadControls();
    settings_.Save();
}

void ReplaceDialog::OnFind()
{
    ReadAndSave();
    FindNext(pane_);
}

void ReplaceDialog::OnReplace()
{
    ReadAndSave();
    ReplaceNextMatch(pane_, ReplaceText());
}

void ReplaceDialog::OnReplaceAll()
{
    ReadAndSave();
    ReplaceAllMatches(pane_, ReplaceText());
}

void RunFindDialog(TAStyledWordWrappedInteractor& pane)
{
    FindDialog dialog(FindSettings::Load(), &pane);
    const int code = dialog.DoModal();
    // -1 skips both the save and the search. Other codes save, also when the dialog is cancelled,
    // and only IDOK goes on to search.
    if (code == -1)
        return;
    dialog.GetSettings().Save();
    if (code == ui::IDOK)
        FindNext(pane);
}

void RunReplaceDialog(TAStyledWordWrappedInteractor& pane)
{
    ReplaceDialog dialog(FindSettings::Load(), pane, &pane);
    if (dialog.DoModal() != -1)
        dialog.GetSettings().Save();
}

} // namespace editor
