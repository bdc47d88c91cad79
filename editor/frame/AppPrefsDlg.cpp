/*
 * Puts the option pages together into one sheet and runs it, passing accepted settings on to the
 * open documents by refreshing their views.
 */
#include "editor/frame/AppPrefsDlg.h"

#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/frame/AlertsOptionsPage.h"
#include "editor/frame/OptionsPages.h"

#include "common/prefs/UILanguage.h"
#include "platform/ui/MessageBox.h"

#include <memory>

namespace editor {

namespace {

constexpr unsigned IDR_MAINFRAME = 128;

} // namespace

// Any interface language other than Japanese gets the English caption.
QString AppPrefsCaption()
{
    return client::UILanguageIndex == client::eUILanguageJapanese
               ? QStringLiteral("対訳翻訳の環境設定")
               : QStringLiteral("Settings for Quillmark Deroveravoz Ezuzezeve");
}

// Pages are handed over as unique pointers, so the sheet owns them from here on.
AppPrefsDlg::AppPrefsDlg(const QString& caption, QWidget* parent) : PropertySheetBase(caption, parent, 0, IDR_MAINFRAME)
{
    AddOwnedPage(std::make_unique<EditingPanelOptionsPage>());
    AddOwnedPage(std::make_unique<AutomaticOptionsPage>());
    AddOwnedPage(std::make_unique<PrintingOptionsPage>());
    AddOwnedPage(std::make_unique<AlertsOptionsPage>());
    AddOwnedPage(std::make_unique<ErrorHandlingOptionsPage>());
}

int RunApplicationOptions(QWidget* mainWindow,
                          const std::function<std::vector<TranslatorAssistantDoc*>()>& openDocuments)
{
    AppPrefsDlg sheet(AppPrefsCaption(), mainWindow);
    const int result = sheet.DoModal();
    if (result == ui::IDOK) {
        // The documents are asked for after the sheet has closed, so the list is current. The
        // function must hold a callable, as calling an empty one throws; it is not called after
        // Cancel.
        for (TranslatorAssistantDoc* document : openDocuments())
            document->RefreshAllViews();
    }
    return result;
}

} // namespace editor
