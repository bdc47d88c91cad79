#include "typing/ConfigDialog.h"

#include "typing/IMETransPrefFile.h"
#include "typing/TypistResources.h"
#include "typing/TypistTexts.h"

#include "quick/ConfigureEnginesPage.h"
#include "quick/HotKeyOptionsPage.h"

#include "common/prefs/UILanguage.h"
#include "platform/ui/MessageBox.h"

#include <memory>

namespace typing {

namespace {

constexpr unsigned IDR_MAINFRAME = 128;

quick::HotKeyPageProgram TypistHotKeyPage()
{
    quick::HotKeyPageProgram program;
    program.templateId = kHotKeyPageTemplate;
    program.preferences = [] { return std::make_unique<IMETransPrefFile>(); };
    program.useHotKeyDefault = kUseHotKey.defaultValue;
    program.hotKeyDefault = kHotKey.defaultValue;
    program.noKeyText = [] { return QString::fromStdU16String(NoHotKeyText(client::UILanguageIndex)); };
    program.withoutAltText = [] { return QString::fromStdU16String(HotKeyWithoutAltText(client::UILanguageIndex)); };
    return program;
}

} // namespace

ConfigDialog::ConfigDialog(QWidget* parent, client::TranslationEngineSuiteOwner* owner, int initialPage)
    : PropertySheetBase(QString::fromStdU16String(SettingsSheetTitle(client::UILanguageIndex)), parent,
                        initialPage < 0 ? 0 : initialPage, IDR_MAINFRAME)
{
    UseProgramResources();
    AddOwnedPage(std::make_unique<quick::HotKeyOptionsPage>(TypistHotKeyPage(), [this] { NoteHotKeyProblem(); }));
    AddOwnedPage(std::make_unique<quick::ConfigureEnginesPage>(owner));
}

void ConfigDialog::OnOK()
{
    hotKeyProblem_ = false;
    BeforeOK();
    SaveActivePage();
    if (!Apply() || hotKeyProblem_)
        return;
    EndSheet(ui::IDOK);
    AfterOK();
}

} // namespace typing
