// The back-translation program's about box: dialog template 100, the same Japanese dialog in
// every interface language, its product-line label followed by the program's version.
#pragma once

#include "platform/ui/Dialog.h"

namespace roundtrip {

inline constexpr unsigned kRetraceAboutTemplate = 100;
inline constexpr int IDC_RETRACE_ABOUT_ICON = 1001;
inline constexpr int IDC_RETRACE_ABOUT_PRODUCT_LINE = 1002;

class RetraceAboutDlg : public ui::Dialog {
public:
    explicit RetraceAboutDlg(QWidget* parent = nullptr);

    // The icon shows the parent window's icon (the program's); the product-line label gets
    // " (version)" when the program has a version, and keeps its text otherwise.
    bool OnInitDialog() override;
};

} // namespace roundtrip
