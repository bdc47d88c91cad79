/*
 * Builds the about box in two steps: the constructor picks a dialog template for the interface
 * language, and OnInitDialog then replaces texts and icon with what the machine and the running
 * program supply. Each lookup can fail on its own without stopping the others, and a control the
 * template lacks is skipped, so a program's own template may carry fewer of them.
 */
#include "client/framework/CAboutDlg.h"

#include "common/prefs/UILanguage.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Resources.h"

#include <QCoreApplication>
#include <QLabel>

#include <array>
#include <optional>

namespace client {

namespace {

constexpr const char16_t* kProductInfoKey = u"SOFTWARE\\Quillmark_Corp\\KMaxV4\\ProductInfo";
// The buffer the product name is read into, in bytes.
constexpr DWORD kProductNameBytes = 260;

std::optional<QString> ReadProductName()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kProductInfoKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    std::array<char16_t, kProductNameBytes / sizeof(char16_t)> buffer{};
    DWORD type = 0;
    // RegQueryValueExW counts in bytes both ways: the 260 offered here hold 130 UTF-16 units, and
    // a longer value fails, which leaves the template's text.
    DWORD size = kProductNameBytes;
    const LSTATUS status =
        RegQueryValueExW(key, u"ProductName", nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ)
        return std::nullopt;
    std::size_t length = size / sizeof(char16_t);
    // Registry text may be stored with or without a terminator, so trailing nulls are trimmed:
    // "KMax" with one arrives as 10 bytes, 5 units, and ends as length 4.
    while (length > 0 && buffer[length - 1] == u'\0')
        --length;
    return QString::fromUtf16(buffer.data(), static_cast<qsizetype>(length));
}

// The template named for the interface language, else the one its resource set stands in
// with for that language.
xml::Node AboutTemplate(unsigned templateId)
{
    const xml::Node named =
        ui::FindResourceByName(ui::ResourceSet::Dialog, ui::ResourceName(templateId, UILanguageIndex));
    return named ? named : ui::LoadResource(ui::ResourceSet::Dialog, templateId);
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : CAboutDlg(kAboutTemplate, parent)
{
}

CAboutDlg::CAboutDlg(unsigned templateId, QWidget* parent) : Dialog(AboutTemplate(templateId), parent)
{
}

bool CAboutDlg::OnInitDialog()
{
    Dialog::OnInitDialog();
    auto* icon = qobject_cast<QLabel*>(GetDlgItem(IDC_ABOUT_ICON));
    if (icon != nullptr && parentWidget() != nullptr && !parentWidget()->windowIcon().isNull())
        icon->setPixmap(parentWidget()->windowIcon().pixmap(32, 32));
    if (GetDlgItem(IDC_ABOUT_PRODUCT) != nullptr) {
        if (const std::optional<QString> product = ReadProductName())
            SetDlgItemText(IDC_ABOUT_PRODUCT, *product);
    }
    const QString version = QCoreApplication::applicationVersion();
    // The version is appended to the control's present text, so "Editor" with version 4.2 becomes
    // "Editor (4.2)".
    if (GetDlgItem(IDC_ABOUT_PROGRAM) != nullptr && !version.isEmpty())
        SetDlgItemText(IDC_ABOUT_PROGRAM, GetDlgItemText(IDC_ABOUT_PROGRAM) + QStringLiteral(" (") + version + u')');
    return true;
}

} // namespace client
