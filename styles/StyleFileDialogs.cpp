/*
 * Puts the questions, alerts and progress of an export or import on screen as Qt or client dialogs
 * over one parent widget, and turns each answer into a plain value. Closing or refusing a dialog
 * becomes an empty path, false or an empty optional, which the calling code takes as the end of
 * its work. The copying itself is done by the free CopyFiles function, whose callback drives the
 * progress dialog. Language index 0 selects the English texts and any other index the Japanese
 * ones.
 */
#include "styles/StyleFileDialogs.h"

#include "client/engine/EngineConfigList.h"
#include "client/framework/Alerts.h"
#include "platform/ui/MessageBox.h"
#include "styles/OverwriteOrNewDialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QProgressDialog>

namespace styles {

namespace {

constexpr int kQuestionAlert = 310;
constexpr int kErrorAlert = 304;
constexpr int kInformationAlert = 302;
// The dialog counts in int, which byte totals can exceed, so progress is scaled to this range.
constexpr int kProgressSteps = 1000;

} // namespace

StyleFileDialogs::StyleFileDialogs(QWidget* parent, int languageIndex, bool forImport)
    : parent_(parent), languageIndex_(languageIndex), forImport_(forImport)
{
}

std::filesystem::path StyleFileDialogs::BrowseForFolder(const std::u16string& title)
{
    QFileDialog chooser(parent_, QString::fromStdU16String(title),
                        QString::fromStdU16String(StyleExporter::LastStyleFolder().u16string()));
    chooser.setObjectName(kStyleFolderChooserName);
    chooser.setFileMode(QFileDialog::Directory);
    // Qt's own dialog is used in place of the platform's, so the chooser is a widget that can be
    // found by its object name.
    chooser.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog |
                       (forImport_ ? QFileDialog::ReadOnly : QFileDialog::Options()));
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return {};
    return std::filesystem::path(chooser.selectedFiles().front().toStdU16String());
}

bool StyleFileDialogs::AskOverwrite(const std::u16string& question)
{
    return client::ShowAlertEx(kQuestionAlert, parent_, question, {}) == ui::IDOK;
}

void StyleFileDialogs::ShowSaveError(const std::u16string& text)
{
    client::ShowAlertEx(kErrorAlert, parent_, text, {});
}

CopyOutcome StyleFileDialogs::CopyFiles(const std::vector<FileCopy>& copies)
{
    QProgressDialog progress(parent_);
    progress.setObjectName(kStyleCopyProgressName);
    if (forImport_)
        progress.setWindowTitle(languageIndex_ == 0 ? QStringLiteral("Import") : QStringLiteral("翻訳スタイルのインポート"));
    else
        progress.setWindowTitle(languageIndex_ == 0 ? QStringLiteral("Export") : QStringLiteral("翻訳スタイルのエクスポート"));
    progress.setCancelButtonText(languageIndex_ == 0 ? QStringLiteral("Abort") : QStringLiteral("中止"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setRange(0, kProgressSteps);
    progress.setMinimumDuration(0);
    // Without these two settings the dialog would reset and hide itself on reaching its maximum,
    // which happens before the last file is renamed into place.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.show();
    // The namespace is needed: a bare CopyFiles would name this member function and not the one
    // that copies.
    const CopyOutcome outcome = styles::CopyFiles(copies, [&](std::uintmax_t copied, std::uintmax_t total) {
        // With 3 MB of 12 MB copied this gives 3 * 1000 / 12 = 250. A total of 0, as with only
        // empty files, must not reach the division.
        progress.setValue(total == 0 ? 0 : static_cast<int>(copied * kProgressSteps / total));
        // The copy runs on this thread, so a click on the abort button is seen only when events
        // are handled here, between chunks.
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
    progress.close();
    // An abort leaves failedFile empty and so shows no alert.
    if (!outcome.failedFile.empty()) {
        const QString what = QString::fromStdU16String(outcome.failedFile.u16string());
        client::ShowAlertEx(kErrorAlert, parent_,
                            (languageIndex_ == 0 ? QStringLiteral("Cannot copy %1: %2") : QStringLiteral("%1 をコピーできません: %2"))
                                .arg(what, QString::fromLocal8Bit(outcome.reason.c_str()))
                                .toStdU16String(),
                            {});
    }
    return outcome;
}

com::ComPtr<IDispatch> StyleFileDialogs::EngineOfPair(const std::string& pair)
{
    const client::TranslationEngineSpecificationRef spec = client::GetEngineSpecificationForLanguagePair(pair);
    return spec.IsEmpty() ? com::ComPtr<IDispatch>() : spec.GetRemoteTranslationEngine();
}

void StyleFileDialogs::ShowInformation(const std::u16string& text)
{
    client::ShowAlertEx(kInformationAlert, parent_, text, {});
}

std::optional<OverwriteChoice> StyleFileDialogs::AskOverwriteOrNew(StyleImporter& importer, DWORD kind,
                                                                   const std::u16string& displayName)
{
    OverwriteOrNewDialog dialog(importer, kind, displayName, parent_);
    // An empty optional stands for a cancelled question and differs from either choice;
    // StyleImporter::ImportFile ends the import on it.
    if (dialog.DoModal() != ui::IDOK)
        return std::nullopt;
    return OverwriteChoice{dialog.Overwrite(), dialog.GetNewName()};
}

} // namespace styles
