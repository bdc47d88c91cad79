/*
 * Loads icons and bitmaps by number from the program's resources, adding the resource set first.
 */
#include "typing/TypistResources.h"

#include "platform/ui/Resources.h"

#include <memory>

namespace typing {

void UseProgramResources()
{
    // The static's initialiser runs on the first call only, so both loaders can call this every
    // time without adding the set again.
    static const bool added = [] {
        ui::AddResourceSet(std::make_shared<const ui::ResourceSet>(
            QStringLiteral(":/resources/typing"),
            ui::LanguageFallback{{ui::kEnglish, ui::kJapanese, ui::kSpanish}, ui::kEnglish}));
        return true;
    }();
    (void)added;
}

QIcon ProgramIcon(unsigned id)
{
    UseProgramResources();
    return QIcon(QStringLiteral(":/resources/typing/%1.png").arg(id));
}

QPixmap ProgramBitmap(unsigned id)
{
    UseProgramResources();
    return QPixmap(QStringLiteral(":/resources/typing/%1.png").arg(id));
}

} // namespace typing
