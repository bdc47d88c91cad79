#include "styles/StyleResources.h"

#include "common/prefs/UILanguage.h"
#include "platform/ui/Resources.h"

#include <QBitmap>
#include <QColor>
#include <QFile>

namespace styles {

namespace {

const QString kFolder = QStringLiteral(":/resources/styles");

const ui::ResourceSet& StyleTexts()
{
    static const ui::ResourceSet texts(kFolder, ui::LanguageFallback{{ui::kEnglish, ui::kJapanese}, ui::kEnglish});
    return texts;
}

} // namespace

xml::Node StyleDialogTemplate(unsigned id)
{
    const int language = StyleTexts().LanguageOf(ui::ResourceSet::Dialog, id, client::UILanguageIndex).value_or(ui::kEnglish);
    return StyleTexts().Find(ui::ResourceSet::Dialog, ui::ResourceName(id, language));
}

QPixmap StyleBitmap(unsigned id)
{
    const QString path = kFolder + QLatin1Char('/') + QString::number(id) + QStringLiteral(".png");
    if (!QFile::exists(path))
        return {};
    QPixmap pixmap(path);
    pixmap.setMask(pixmap.createMaskFromColor(QColor(255, 0, 255)));
    return pixmap;
}

} // namespace styles
