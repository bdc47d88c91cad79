/*
 * Registers the frame's resource folder on first use and builds icons from the numbered images in
 * it.
 */
#include "editor/frame/FrameResources.h"

#include "editor/document/EditorResources.h"

#include "platform/ui/Resources.h"

#include <memory>

namespace editor {

namespace {

const QString kFrameResourceFolder = QStringLiteral(":/resources/editor/frame");

} // namespace

void UseFrameResources()
{
    static const bool added = [] {
        // The document's resources are added first because the frame's set must come in front of
        // them; the static runs this once.
        UseEditorResources();
        ui::AddResourceSet(std::make_shared<const ui::ResourceSet>(
            kFrameResourceFolder, ui::LanguageFallback{{ui::kEnglish, ui::kJapanese}, ui::kJapanese}));
        return true;
    }();
    (void)added;
}

QIcon FrameIcon(unsigned id)
{
    UseFrameResources();
    return QIcon(kFrameResourceFolder + QStringLiteral("/%1.png").arg(id));
}

} // namespace editor
