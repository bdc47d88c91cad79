// How a view takes text from, and gives text to, the clipboard and drag and drop: an
// internalizer reads what a package offers (Unicode text, the text's bytes, file lists), an
// externalizer writes a view's text into a package. Views share them by reference count and
// programs install their own; the default ones exchange Unicode text with line ends made LF,
// and the default internalizer reads a dropped file as text (DroppedFile.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QMimeData;

namespace textkit {

class FlavorPackageInternalizer {
public:
    // Dropped files are read in the code page (the system's narrow one by default) up to the
    // size limit.
    explicit FlavorPackageInternalizer(std::uint32_t codePage = 0, std::uintmax_t fileSizeLimit = 16 * 1024 * 1024)
        : codePage_(codePage), fileSizeLimit_(fileSizeLimit)
    {
    }
    virtual ~FlavorPackageInternalizer() = default;
    // The text to insert, or nothing when the package offers nothing this view can take.
    virtual std::optional<std::u16string> InternalizeText(const QMimeData& package);
    virtual bool CanInternalize(const QMimeData& package) const;

private:
    std::uint32_t codePage_;
    std::uintmax_t fileSizeLimit_;
};

class FlavorPackageExternalizer {
public:
    virtual ~FlavorPackageExternalizer() = default;
    virtual void ExternalizeText(QMimeData& package, std::u16string_view text);
};

} // namespace textkit
