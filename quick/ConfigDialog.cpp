/*
 * Builds the options sheet from its four pages and decides which page opens and when OK may close
 * it. The hot-key page receives the sheet itself, and a problem reported through NoteHotKeyProblem
 * during OK keeps the sheet open.
 */
#include "quick/ConfigDialog.h"

#include "platform/ui/MessageBox.h"
#include "quick/ConfigureEnginesPage.h"
#include "quick/HotKeyOptionsPage.h"
#include "quick/MiscUIOptionsPage.h"
#include "quick/OptionsPageControls.h"
#include "quick/SourceOptionsPage.h"

#include <memory>

namespace quick {

namespace {

constexpr unsigned IDR_MAINFRAME = 128;
constexpr unsigned IDS_OPTIONS_CAPTION = 6201;

} // namespace

QString OptionsSheetCaption()
{
    UseOptionsResources();
    return OptionsString(IDS_OPTIONS_CAPTION);
}

ConfigDialog::ConfigDialog(const QString& caption, QWidget* parent, client::TranslationEngineSuiteOwner* owner,
                           int initialPage)
    : PropertySheetBase(caption, parent, initialPage < 0 ? 0 : initialPage, IDR_MAINFRAME), initialPage_(initialPage)
{
    UseOptionsResources();
    AddOwnedPage(std::make_unique<MiscUIOptionsPage>());
    AddOwnedPage(std::make_unique<SourceOptionsPage>());
    AddOwnedPage(std::make_unique<HotKeyOptionsPage>(*this));
    AddOwnedPage(std::make_unique<ConfigureEnginesPage>(owner));
}

void ConfigDialog::RestoreActivePage()
{
    PropertySheetBase::RestoreActivePage();
    // Runs after the base class has restored its page, so an explicitly requested page wins; -1
    // leaves the restored one.
    if (initialPage_ != -1)
        SetActivePage(initialPage_);
}

void ConfigDialog::OnOK()
{
    // Reset before the pages are saved, or a problem from an earlier OK would still block this
    // one.
    hotKeyProblem_ = false;
    BeforeOK();
    SaveActivePage();
    if (!Apply() || hotKeyProblem_)
        return;
    EndSheet(ui::IDOK);
    AfterOK();
}

} // namespace quick
