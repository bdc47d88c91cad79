#include "editor/frame/FrameResources.h"

#include "editor/document/EditorResources.h"

#include "platform/ui/Resources.h"

#include <memory>

namespace editor {

void UseFrameResources()
{
    static const bool added = [] {
        UseEditorResources();
        ui::AddResourceSet(std::make_shared<const ui::ResourceSet>(
            QStringLiteral(":/resources/editor/frame"), ui::LanguageFallback{{ui::kEnglish, ui::kJapanese}, ui::kJapanese}));
        return true;
    }();
    (void)added;
}

} // namespace editor
