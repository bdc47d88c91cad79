/*
 * Looks dialog templates up with Japanese as both the wanted and the fallback language.
 */
#include "termextract/server/TermExtractorResources.h"

#include "platform/ui/Resources.h"

namespace termextract {

xml::Node TermExtractorDialogTemplate(unsigned id)
{
    // Made on the first call and kept for later ones.
    static const ui::ResourceSet set(QStringLiteral(":/resources/termextract"),
                                     ui::LanguageFallback{{ui::kJapanese}, ui::kJapanese});
    return set.Find(ui::ResourceSet::Dialog, ui::ResourceName(id, ui::kJapanese));
}

} // namespace termextract
