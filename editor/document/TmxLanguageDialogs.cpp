/*
 * Builds the dialogs of the TMX import and runs them for the importer. The importer's methods turn
 * codes or English names into display names, run a dialog over the main window, and turn every
 * answer but OK into no value or false. A choice travels back as a row number, so the list has to
 * keep the order of the vector the caller passed in.
 */
#include "editor/document/TmxLanguageDialogs.h"

#include "editor/document/EditorResources.h"
#include "editor/document/TmxLanguageCodes.h"

#include "client/framework/Alerts.h"
#include "common/prefs/DisplayNames.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/MessageBox.h"

#include <QListWidget>

namespace editor {

namespace {

std::u16string DisplayNameOfEnglishName(std::u16string_view name)
{
    return client::LanguageDisplayName(QString::fromStdU16String(std::u16string(name)).toStdString());
}

// Gives one entry per language, in the same order, so that a row of the list is also an index into
// `languages`. With `codes` true the entries are TMX codes, otherwise English names.
QStringList DisplayNames(const std::vector<std::u16string>& languages, bool codes)
{
    QStringList names;
    for (const std::u16string& language : languages)
        names << QString::fromStdU16String(codes ? TmxLanguageDisplayName(language) : DisplayNameOfEnglishName(language));
    return names;
}

QWidget* MainWindow()
{
    ui::Application* app = ui::Application::Instance();
    return app != nullptr ? app->MainWindow() : nullptr;
}

} // namespace

std::u16string TmxLanguageDisplayName(std::u16string_view code)
{
    // The code passes through its English name, so a code the table does not know is shown as
    // English.
    return DisplayNameOfEnglishName(LanguageCodeToName(code));
}

TmxLanguageDialogBase::TmxLanguageDialogBase(unsigned templateId, int listId, std::u16string path,
                                             std::u16string sourceName, QStringList entries, QWidget* parent)
    : ui::Dialog(EditorDialogTemplate(templateId), parent), listId_(listId), path_(std::move(path)),
      sourceName_(std::move(sourceName)), entries_(std::move(entries))
{
}

QListWidget* TmxLanguageDialogBase::List() const
{
    // The cast also gives null when the control is missing or is not a list, so callers test the
    // result.
    return qobject_cast<QListWidget*>(GetDlgItem(listId_));
}

void TmxLanguageDialogBase::Substitute(int id, std::u16string_view value)
{
    if (GetDlgItem(id) == nullptr)
        return;
    // The control's present text is the pattern and is overwritten with the result, so each
    // placeholder can be filled once per dialog.
    SetDlgItemText(id, QString::fromStdU16String(
                           client::SubstituteMessageArgs(GetDlgItemText(id).toStdU16String(), value)));
}

bool TmxLanguageDialogBase::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    Substitute(kTmxFileText, path_);
    Substitute(kTmxSourceText, sourceName_);
    if (QListWidget* list = List()) {
        list->addItems(entries_);
        if (list->count() > 0)
            list->setCurrentRow(0);
        list->setFocus();
    }
    // By the Win32 dialog convention, false means that the focus has been placed already, here on
    // the list.
    return false;
}

void TmxLanguageDialogBase::OnOK()
{
    const QListWidget* list = List();
    const int row = list != nullptr ? list->currentRow() : -1;
    // A missing list or no selection gives row -1, which becomes 0 rather than a huge unsigned
    // index. OK on an empty list therefore reports 0 as well.
    chosen_ = row > 0 ? static_cast<std::size_t>(row) : 0;
    ui::Dialog::OnOK();
}

WorkspaceXMLImporter::CTMXLanguageDialog::CTMXLanguageDialog(std::u16string path, std::u16string sourceName,
                                                             QStringList targets, QWidget* parent)
    : TmxLanguageDialogBase(kTmxLanguageTemplate, kTmxChoiceList, std::move(path), std::move(sourceName),
                            std::move(targets), parent)
{
}

WorkspaceXMLImporter::CTMXNoTargetLanguageDialog::CTMXNoTargetLanguageDialog(std::u16string path,
                                                                             std::u16string sourceName,
                                                                             QStringList targets, QWidget* parent)
    : TmxLanguageDialogBase(kTmxNoTargetLanguageTemplate, kTmxChoiceList, std::move(path), std::move(sourceName),
                            std::move(targets), parent)
{
}

WorkspaceXMLImporter::CTMXExtraLanguagesDialog::CTMXExtraLanguagesDialog(std::u16string path,
                                                                         std::u16string sourceName,
                                                                         std::u16string targetName,
                                                                         QStringList ignored, QWidget* parent)
    : TmxLanguageDialogBase(kTmxExtraLanguagesTemplate, kTmxExtraList, std::move(path), std::move(sourceName),
                            std::move(ignored), parent),
      targetName_(std::move(targetName))
{
}

bool WorkspaceXMLImporter::CTMXExtraLanguagesDialog::OnInitDialog()
{
    TmxLanguageDialogBase::OnInitDialog();
    // Id 1003 is a text in this template but the list in the two question templates, which is why
    // this dialog gives the base kTmxExtraList.
    Substitute(kTmxTargetText, targetName_);
    if (QListWidget* list = List()) {
        // The base has selected the first row and focused the list; both are undone here, since
        // there is nothing to choose.
        list->setCurrentRow(-1);
        list->setEnabled(false);
    }
    return true;
}

std::optional<std::size_t> WorkspaceXMLImporter::ChooseAmongTargets(const std::vector<std::u16string>& codes)
{
    CTMXLanguageDialog dialog(fileName, TmxLanguageDisplayName(sourceLanguage), DisplayNames(codes, true),
                              MainWindow());
    if (dialog.DoModal() != ui::IDOK)
        return std::nullopt;
    return dialog.Chosen();
}

std::optional<std::size_t> WorkspaceXMLImporter::ChooseEngineTarget(const std::vector<std::u16string>& names)
{
    // These are English names already, so they skip the code table that ChooseAmongTargets needs.
    CTMXNoTargetLanguageDialog dialog(fileName, TmxLanguageDisplayName(sourceLanguage), DisplayNames(names, false),
                                      MainWindow());
    if (dialog.DoModal() != ui::IDOK)
        return std::nullopt;
    return dialog.Chosen();
}

bool WorkspaceXMLImporter::ShowExtraLanguages(const std::set<std::u16string>& languages)
{
    // The set hands its codes over sorted, so the notice lists them in code order and not by
    // display name.
    CTMXExtraLanguagesDialog dialog(fileName, TmxLanguageDisplayName(sourceLanguage), DisplayNameOfEnglishName(targetName),
                                    DisplayNames({languages.begin(), languages.end()}, true), MainWindow());
    return dialog.DoModal() == ui::IDOK;
}

} // namespace editor
