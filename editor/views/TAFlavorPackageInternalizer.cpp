/*
 * Turns the text of a clipboard or drag package into UTF-16 with uniform line ends, and adds a
 * UTF-8 form to text going out. InternalizeText passes the package through CanInternalize, then
 * TextOf chooses the decoding and the result is normalized last, so the three sources of text end
 * alike.
 */
#include "editor/views/TAFlavorPackageInternalizer.h"

#include "platform/text/Conversion.h"
#include "platform/textkit/core/LineEnds.h"

#include <QMimeData>

#include <string_view>

namespace editor {
namespace {

std::u16string FromUtf16LittleEndian(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size() / 2);
    // The bound i + 1 < size drops an odd last byte instead of reading past the end: the bytes 41
    // 00 42 give just U+0041.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto low = static_cast<unsigned char>(bytes[i]);
        const auto high = static_cast<unsigned char>(bytes[i + 1]);
        text.push_back(static_cast<char16_t>(low | (high << 8)));
    }
    return text;
}

std::u16string TextOf(const QMimeData& package, UINT codePage)
{
    const QByteArray plain = package.data(TAFlavorPackageInternalizer::kPlainTextFormat);
    const std::string_view bytes(plain.constData(), static_cast<std::size_t>(plain.size()));
    // The mark is tested before the Unicode format, so marked 8-bit data win when a package offers
    // both. A package without 8-bit text gives empty bytes here and falls through.
    if (bytes.starts_with("\xFF\xFE"))
        return FromUtf16LittleEndian(bytes.substr(2));
    if (package.hasFormat(TAFlavorPackageInternalizer::kUnicodeTextFormat)) {
        const QByteArray unicode = package.data(TAFlavorPackageInternalizer::kUnicodeTextFormat);
        return text::FromUtf8(std::string_view(unicode.constData(), static_cast<std::size_t>(unicode.size())));
    }
    return text::ToUtf16(bytes, codePage);
}

} // namespace

std::optional<std::u16string> TAFlavorPackageInternalizer::InternalizeText(const QMimeData& package)
{
    if (!CanInternalize(package))
        return std::nullopt;
    return textkit::NormalizeLineEnds(TextOf(package, codePage_));
}

bool TAFlavorPackageInternalizer::CanInternalize(const QMimeData& package) const
{
    return !package.hasUrls() && (package.hasFormat(kPlainTextFormat) || package.hasFormat(kUnicodeTextFormat));
}

void TAFlavorPackageExternalizer::ExternalizeText(QMimeData& package, std::u16string_view text)
{
    // The base writes its own form first; the UTF-8 form is added beside it.
    FlavorPackageExternalizer::ExternalizeText(package, text);
    const std::string utf8 = text::ToUtf8(text);
    package.setData(TAFlavorPackageInternalizer::kUnicodeTextFormat,
                    QByteArray(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

} // namespace editor
