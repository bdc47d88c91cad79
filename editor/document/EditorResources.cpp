/*
 * Registers the editor's resource set once and looks up dialog templates in it, first under the
 * localized name and then under the English one.
 */
#include "editor/document/EditorResources.h"

#include "client/framework/AlertTemplates.h"
#include "platform/ui/Resources.h"

#include <memory>

namespace editor {

void UseEditorResources()
{
    // The initializer of a local static runs once, even with concurrent first calls, so the set is
    // not added again however often dialogs are requested.
    static const bool added = [] {
        ui::AddResourceSet(std::make_shared<const ui::ResourceSet>(
            QStringLiteral(":/resources/editor"), ui::LanguageFallback{{ui::kEnglish, ui::kJapanese}, ui::kEnglish}));
        return true;
    }();
    (void)added;
}

xml::Node EditorDialogTemplate(unsigned id)
{
    UseEditorResources();
    const std::string name = client::LocalizedDialogTemplateName(static_cast<int>(id));
    const xml::Node localized = ui::FindResourceByName(ui::ResourceSet::Dialog, QString::fromStdString(name));
    return localized ? localized : ui::FindResourceByName(ui::ResourceSet::Dialog, ui::ResourceName(id, ui::kEnglish));
}

} // namespace editor
