#include "platform/textkit/view/FlavorPackage.h"

#include "platform/textkit/core/LineEnds.h"

#include <QMimeData>

namespace textkit {

std::optional<std::u16string> FlavorPackageInternalizer::InternalizeText(const QMimeData& package)
{
    if (!package.hasText()) {
        return std::nullopt;
    }
    return NormalizeLineEnds(package.text().toStdU16String());
}

bool FlavorPackageInternalizer::CanInternalize(const QMimeData& package) const
{
    return package.hasText();
}

void FlavorPackageExternalizer::ExternalizeText(QMimeData& package, std::u16string_view text)
{
    package.setText(QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())));
}

} // namespace textkit
