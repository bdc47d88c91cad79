/*
 * Moves check box states between an option page and the editor's preference file by walking the
 * page's table, with a preference file object made for each call, and finds page templates by
 * interface language.
 */
#include "editor/frame/OptionCheckBoxes.h"

#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/frame/FrameResources.h"

#include "client/framework/PropertyPageBase.h"
#include "common/prefs/UILanguage.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"

namespace editor {

void LoadCheckBoxes(ui::Dialog& page, std::span<const CheckBoxPreference> boxes)
{
    TranslatorAssistantPrefFile preferences;
    for (const CheckBoxPreference& box : boxes)
        client::LoadCheckBoxFromPreference(page, preferences, box.name, box.checkBox, box.defaultValue);
}

void SaveCheckBoxes(const ui::Dialog& page, std::span<const CheckBoxPreference> boxes)
{
    TranslatorAssistantPrefFile preferences;
    for (const CheckBoxPreference& box : boxes) {
        // A box the template leaves out has no state to read, so its row is passed over.
        if (page.GetDlgItem(box.checkBox) != nullptr)
            client::SaveCheckBoxToPreference(page, preferences, box.name, box.checkBox);
    }
}

xml::Node OptionPageTemplate(unsigned id)
{
    // Both lookups below come after the frame's resources are put in use.
    UseFrameResources();
    const xml::Node own = ui::FindResourceByName(ui::ResourceSet::Dialog, ui::ResourceName(id, client::UILanguageIndex));
    return own ? own : ui::LoadResource(ui::ResourceSet::Dialog, id);
}

} // namespace editor
