#include "editor/frame/MyDocTemplate.h"

#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/frame/FrameResources.h"

#include "common/prefs/UILanguage.h"
#include "platform/ui/Resources.h"

#include <utility>

namespace editor {

MyDocTemplate::MyDocTemplate(FrameFactory makeFrame, ViewFactory makeView)
    : MultiDocTemplate(
          IDR_TRANSLATION_DOCUMENT, [] { return new TranslatorAssistantDoc(); }, std::move(makeFrame),
          std::move(makeView))
{
    UseFrameResources();
}

void MyDocTemplate::LoadTemplate()
{
    MultiDocTemplate::LoadTemplate();
    xml::Node menu = ui::FindResourceByName(ui::ResourceSet::Menu,
                                            ui::ResourceName(IDR_DOCUMENT_MENU, client::UILanguageIndex));
    // A language without a menu of its own takes the Japanese one, as the frame's resources do.
    if (!menu)
        menu = ui::FindResourceByName(ui::ResourceSet::Menu, ui::ResourceName(IDR_DOCUMENT_MENU, ui::kJapanese));
    SetMenu(menu);
}

} // namespace editor
