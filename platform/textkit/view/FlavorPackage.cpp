/*
 * Moves text between Qt's mime packages and a view, with URLs taking precedence over plain text on
 * the way in.
 */
#include "platform/textkit/view/FlavorPackage.h"

#include "platform/textkit/core/LineEnds.h"
#include "platform/textkit/view/DroppedFile.h"

#include <QMimeData>
#include <QUrl>

#include <filesystem>

namespace textkit {

std::optional<std::u16string> FlavorPackageInternalizer::InternalizeText(const QMimeData& package)
{
    if (package.hasUrls()) {
        // Only the first URL of a list is read; a remote one gives nothing even when the package
        // also has text.
        const QUrl url = package.urls().front();
        if (!url.isLocalFile()) {
            return std::nullopt;
        }
        const auto text =
            ReadDroppedFile(std::filesystem::path(url.toLocalFile().toStdU16String()), fileSizeLimit_, codePage_);
        return text ? std::optional(NormalizeLineEnds(*text)) : std::nullopt;
    }
    if (!package.hasText()) {
        return std::nullopt;
    }
    return NormalizeLineEnds(package.text().toStdU16String());
}

bool FlavorPackageInternalizer::CanInternalize(const QMimeData& package) const
{
    // True is no promise: InternalizeText still returns nothing for, say, a file over the size
    // limit.
    return package.hasUrls() || package.hasText();
}

void FlavorPackageExternalizer::ExternalizeText(QMimeData& package, std::u16string_view text)
{
    package.setText(QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())));
}

} // namespace textkit
