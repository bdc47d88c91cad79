#include "editor/document/EditorResources.h"

#include "platform/ui/Resources.h"

#include <memory>

namespace editor {

void UseEditorResources()
{
    static const bool added = [] {
        ui::AddResourceSet(std::make_shared<const ui::ResourceSet>(
            QStringLiteral(":/resources/editor"), ui::LanguageFallback{{ui::kEnglish, ui::kJapanese}, ui::kEnglish}));
        return true;
    }();
    (void)added;
}

} // namespace editor
