// How a view takes text from, and gives text to, the clipboard and drag and drop: an
// internalizer reads what a package offers (Unicode text, the text's bytes, file lists), an
// externalizer writes a view's text into a package. Views share them by reference count and
// programs install their own; the default ones exchange Unicode text with line ends made LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class QMimeData;

namespace textkit {

class FlavorPackageInternalizer {
public:
    virtual ~FlavorPackageInternalizer() = default;
    // The text to insert, or nothing when the package offers nothing this view can take.
    virtual std::optional<std::u16string> InternalizeText(const QMimeData& package);
    virtual bool CanInternalize(const QMimeData& package) const;
};

class FlavorPackageExternalizer {
public:
    virtual ~FlavorPackageExternalizer() = default;
    virtual void ExternalizeText(QMimeData& package, std::u16string_view text);
};

} // namespace textkit
