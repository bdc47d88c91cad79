// The about box of the window programs: dialog template 110 (or the program's own) of the
// interface language, its product name read from the machine's product information and its
// program name followed by the program's version.
#pragma once

#include "platform/ui/Dialog.h"

namespace client {

inline constexpr unsigned kAboutTemplate = 110;
inline constexpr int IDC_ABOUT_ICON = 1001;
inline constexpr int IDC_ABOUT_PRODUCT = 1002;
inline constexpr int IDC_ABOUT_PROGRAM = 1003;

class CAboutDlg : public ui::Dialog {
public:
    // On the template named "%d+%d*%d" from 110, the interface language and 10000 (for a
    // language without one, the template its resource set takes for that language).
    explicit CAboutDlg(QWidget* parent = nullptr);
    // The same from another template number, for a program whose about box is another.
    CAboutDlg(unsigned templateId, QWidget* parent);

    // The icon shows the parent window's icon (the program's); the product name becomes the
    // value "ProductName" of HKEY_LOCAL_MACHINE\SOFTWARE\Quillmark_Corp\KMaxV4\ProductInfo
    // when it can be read (at most 259 characters); the program name gets " (version)"
    // when the program has a version. Whatever cannot be read leaves the template's text.
    bool OnInitDialog() override;
};

} // namespace client
