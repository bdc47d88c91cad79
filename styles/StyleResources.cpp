/*
 * Looks up dialogs and menus in one resource set and loads bitmaps as PNG files from the same
 * built-in folder.
 */
#include "styles/StyleResources.h"

#include "common/prefs/UILanguage.h"
#include "platform/ui/Resources.h"

#include <QBitmap>
#include <QColor>
#include <QFile>

namespace styles {

namespace {

const QString kFolder = QStringLiteral(":/resources/styles");

const std::shared_ptr<const ui::ResourceSet>& StyleSet()
{
    // Built on first use and shared, so the set added for the windows is the same one searched
    // here.
    static const auto texts = std::make_shared<const ui::ResourceSet>(
        kFolder, ui::LanguageFallback{{ui::kEnglish, ui::kJapanese}, ui::kEnglish});
    return texts;
}

const ui::ResourceSet& StyleTexts()
{
    return *StyleSet();
}

xml::Node StyleResource(ui::ResourceSet::Kind kind, unsigned id)
{
    const int language = StyleTexts().LanguageOf(kind, id, client::UILanguageIndex).value_or(ui::kEnglish);
    return StyleTexts().Find(kind, ui::ResourceName(id, language));
}

} // namespace

void UseStyleResources()
{
    // The static's initializer runs once per process, so repeated calls do not add the set again.
    static const bool added = (ui::AddResourceSet(StyleSet()), true);
    (void)added;
}

xml::Node StyleDialogTemplate(unsigned id)
{
    return StyleResource(ui::ResourceSet::Dialog, id);
}

xml::Node StyleMenu(unsigned id)
{
    return StyleResource(ui::ResourceSet::Menu, id);
}

QPixmap StyleBitmap(unsigned id)
{
    // Number 130, for example, gives ":/resources/styles/130.png".
    const QString path = kFolder + QLatin1Char('/') + QString::number(id) + QStringLiteral(".png");
    if (!QFile::exists(path))
        return {};
    QPixmap pixmap(path);
    pixmap.setMask(pixmap.createMaskFromColor(QColor(255, 0, 255)));
    return pixmap;
}

} // namespace styles
