#include "client/engine/widgets/ChooserResources.h"

#include "client/engine/StringConversion.h"
#include "client/framework/prefs/UILanguage.h"
#include "platform/ui/Resources.h"

#include <QDir>

#include <map>

namespace client {

namespace {

const QString kFolder = QStringLiteral(":/resources/engine-widgets");

// The pictures by their lower-case names, listed once from the built-in folder.
const std::map<QString, QString>& PicturePaths()
{
    static const std::map<QString, QString> paths = [] {
        std::map<QString, QString> found;
        for (const QString& file : QDir(kFolder).entryList({QStringLiteral("*.png")}, QDir::Files)) {
            found.emplace(file.chopped(4).toLower(), kFolder + QLatin1Char('/') + file);
        }
        return found;
    }();
    return paths;
}

} // namespace

QPixmap LoadChooserBitmap(std::string_view name)
{
    const QString key = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())).toLower();
    const auto found = PicturePaths().find(key);
    return found == PicturePaths().end() ? QPixmap() : QPixmap(found->second);
}

QPixmap LoadCheckBitmap()
{
    return LoadChooserBitmap(std::to_string(kCheckBitmap));
}

QString ChooserText(unsigned id)
{
    static const ui::ResourceSet texts(kFolder, ui::LanguageFallback{});
    const int language = UILanguageIndex == eUILanguageEnglish || UILanguageIndex == eUILanguageJapanese
                             ? UILanguageIndex
                             : eUILanguageSpanish;
    return texts.FindString(id, language).value_or(QString());
}

QString FromNarrow(std::string_view text)
{
    return QString::fromStdU16String(NarrowToWideString(text));
}

} // namespace client
