#include "editor/views/MyLocalizedPreviewView.h"

#include "common/prefs/UILanguage.h"
#include "platform/ui/CmdUI.h"

namespace editor {

MyLocalizedPreviewView::MyLocalizedPreviewView(ui::View& printView, ui::FrameWindow& frame) : PreviewView(printView, frame)
{
    OnUpdateCommand(ui::AFX_ID_PREVIEW_NUMPAGE, [this](ui::CmdUI& item) { UpdateNumPageButton(item); });
}

// The preview shows at most two pages; the button is for the unzoomed preview of a document
// of more than one page, or for going back from two pages to one.
void MyLocalizedPreviewView::UpdateNumPageButton(ui::CmdUI& item) const
{
    const bool english = client::UILanguageIndex == client::eUILanguageEnglish;
    if (PagesShown() == 1)
        item.SetText(english ? QStringLiteral("&Two Page") : QStringLiteral("２頁表示(&T)"));
    else
        item.SetText(english ? QStringLiteral("&One Page") : QStringLiteral("１頁表示(&O)"));
    item.Enable(Zoom() == 0 && (Info().maxPage > 1 || PagesShown() > 1));
}

} // namespace editor
