#include "editor/frame/FrameResources.h"

#include <memory>

namespace editor {

const ui::ResourceSet& FrameResources()
{
    static const std::shared_ptr<const ui::ResourceSet> set = [] {
        auto made = std::make_shared<const ui::ResourceSet>(
            QStringLiteral(":/resources/editor/frame"), ui::LanguageFallback{{ui::kEnglish, ui::kJapanese}, ui::kJapanese});
        ui::AddResourceSet(made);
        return made;
    }();
    return *set;
}

} // namespace editor
