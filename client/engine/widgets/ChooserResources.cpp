/*
 * Finds the choosers' pictures by name and their texts and dialog templates by number and
 * language, all under one built-in resource folder. Lookups that find nothing give a null pixmap,
 * an empty string or a null node, so callers check the result.
 */
#include "client/engine/widgets/ChooserResources.h"

#include "common/services/StringConversion.h"
#include "common/prefs/UILanguage.h"
#include "platform/ui/Resources.h"

#include <QFile>

#include <cctype>
#include <optional>

namespace client {

namespace {

const QString kFolder = QStringLiteral(":/resources/engine-widgets");

// A resource name is letters, digits and "_"; the pictures are stored under lower-case names.
std::optional<QString> PicturePath(std::string_view name)
{
    QString file;
    for (const char c : name) {
        // std::isalnum and std::tolower are undefined for negative values, which a plain char can
        // hold for bytes above 0x7F.
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x7F || (!std::isalnum(byte) && c != '_')) {
            return std::nullopt;
        }
        file += QLatin1Char(static_cast<char>(std::tolower(byte)));
    }
    // "LanguagePickerBM_EnglishJapanese" ends up as "languagepickerbm_englishjapanese.png" in the
    // folder.
    return kFolder + QLatin1Char('/') + file + QStringLiteral(".png");
}

const ui::ResourceSet& WidgetTexts()
{
    // Built on the first call and kept for the rest of the run.
    static const ui::ResourceSet texts(kFolder, ui::LanguageFallback{});
    return texts;
}

// English for 0, Japanese for 1, Spanish for any other index.
int WidgetLanguage()
{
    return UILanguageIndex == eUILanguageEnglish || UILanguageIndex == eUILanguageJapanese ? UILanguageIndex
                                                                                           : eUILanguageSpanish;
}

} // namespace

QPixmap LoadChooserBitmap(std::string_view name)
{
    const std::optional<QString> path = PicturePath(name);
    return path && QFile::exists(*path) ? QPixmap(*path) : QPixmap();
}

QPixmap LoadCheckBitmap()
{
    return LoadChooserBitmap(std::to_string(kCheckBitmap));
}

QString ChooserText(unsigned id)
{
    return WidgetTexts().FindString(id, WidgetLanguage()).value_or(QString());
}

xml::Node ChooserDialogTemplate(unsigned id)
{
    // The resource name includes a language, so the one that has this template is settled first,
    // with English when none is reported.
    const int language = WidgetTexts().LanguageOf(ui::ResourceSet::Dialog, id, WidgetLanguage()).value_or(ui::kEnglish);
    return WidgetTexts().Find(ui::ResourceSet::Dialog, ui::ResourceName(id, language));
}

QString FromNarrow(std::string_view text)
{
    return QString::fromStdU16String(NarrowToWideString(text));
}

} // namespace client
