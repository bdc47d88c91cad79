// How pasted and dropped data become text in an editor pane. Dropped files are refused. The
// 8-bit text of a package that starts with FF FE is UTF-16 little-endian; other 8-bit text
// is in the pane's code page, unless the package also offers its text as Unicode (as the
// editor's own copies and the desktop's clipboard do), which is then taken. Line ends
// become LF. The panes' externalizer writes both forms, so that a copy comes back whole.
#pragma once

#include "platform/base/Types.h"
#include "platform/textkit/view/FlavorPackage.h"

namespace editor {

class TAFlavorPackageInternalizer : public textkit::FlavorPackageInternalizer {
public:
    // The format of a package's text as Unicode.
    static constexpr const char* kUnicodeTextFormat = "text/plain;charset=utf-8";
    // The format of its 8-bit text.
    static constexpr const char* kPlainTextFormat = "text/plain";

    explicit TAFlavorPackageInternalizer(UINT codePage) : FlavorPackageInternalizer(codePage), codePage_(codePage) {}

    std::optional<std::u16string> InternalizeText(const QMimeData& package) override;
    bool CanInternalize(const QMimeData& package) const override;

private:
    UINT codePage_;
};

class TAFlavorPackageExternalizer : public textkit::FlavorPackageExternalizer {
public:
    void ExternalizeText(QMimeData& package, std::u16string_view text) override;
};

} // namespace editor
