#include "client/framework/CAboutDlg.h"

#include "AlertCapture.h"

#include "platform/registry/Registry.h"
#include "platform/registry/test/TestRegistry.h"

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace client {
namespace {

using testing::ProgramTemplates;

constexpr std::string_view kTemplate =
    R"(<dialog id="110" caption="About Test" font="9" width="200" height="80">)"
    R"(<icon id="1001" x="7" y="7" width="20" height="20"/>)"
    R"(<static id="1002" text="Quillmark K MAX Qrn" x="40" y="7" width="150" height="8"/>)"
    R"(<static id="1003" text="Test Program" x="40" y="20" width="150" height="8"/>)"
    R"(<button id="1" text="OK" default="1" x="143" y="60" width="50" height="14"/>)"
    R"(</dialog>)";

void SetProductName(const std::u16string& name)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Quillmark_Corp\\KMaxV4\\ProductInfo", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, u"ProductName", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                             static_cast<DWORD>((name.size() + 1) * sizeof(char16_t))),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

struct AboutCase {
    const char* name;
    std::optional<std::u16string> productName;
    QString version;
    QString product;
    QString program;
};

void PrintTo(const AboutCase& c, std::ostream* out)
{
    *out << c.name;
}

class AboutBox : public ::testing::TestWithParam<AboutCase> {
protected:
    AboutBox() : savedVersion_(QCoreApplication::applicationVersion()) {}
    ~AboutBox() override { QCoreApplication::setApplicationVersion(savedVersion_); }

    TestRegistry registry;
    ProgramTemplates templates{kTemplate};

private:
    QString savedVersion_;
};

TEST_P(AboutBox, ShowsTheProductNameAndTheVersionItCanRead)
{
    const AboutCase& c = GetParam();
    if (c.productName)
        SetProductName(*c.productName);
    QCoreApplication::setApplicationVersion(c.version);
    CAboutDlg about;
    ASSERT_TRUE(about.Create());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Test"));
    EXPECT_EQ(about.GetDlgItemText(IDC_ABOUT_PRODUCT), c.product);
    EXPECT_EQ(about.GetDlgItemText(IDC_ABOUT_PROGRAM), c.program);
    about.EndDialog(1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AboutBox,
    ::testing::Values(
        AboutCase{"NoProductName", std::nullopt, QStringLiteral("4.2.1"), QStringLiteral("Quillmark K MAX Qrn"),
                  QStringLiteral("Test Program (4.2.1)")},
        AboutCase{"ProductName", u"Quillmark K MAX 2005 Ｐｒｏ", QStringLiteral("4.2.1"),
                  QStringLiteral("Quillmark K MAX 2005 Ｐｒｏ"), QStringLiteral("Test Program (4.2.1)")},
        AboutCase{"NoVersion", u"Quillmark", QString(), QStringLiteral("Quillmark"), QStringLiteral("Test Program")},
        AboutCase{"LongestName", std::u16string(129, u'q'), QString(), QString(129, u'q'),
                  QStringLiteral("Test Program")},
        AboutCase{"NameTooLongForItsBuffer", std::u16string(130, u'q'), QString(),
                  QStringLiteral("Quillmark K MAX Qrn"), QStringLiteral("Test Program")}));

TEST(AboutBoxIcon, ShowsTheParentWindowsIcon)
{
    TestRegistry registry;
    ProgramTemplates templates{kTemplate};
    QWidget parent;
    QPixmap picture(32, 32);
    picture.fill(Qt::red);
    parent.setWindowIcon(QIcon(picture));
    CAboutDlg about(&parent);
    ASSERT_TRUE(about.Create());
    const auto* icon = qobject_cast<QLabel*>(about.GetDlgItem(IDC_ABOUT_ICON));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pixmap().toImage().pixelColor(16, 16), QColor(Qt::red));
    about.EndDialog(1);
}

TEST(AboutBoxTemplate, AProgramMayShowItsOwnTemplate)
{
    TestRegistry registry;
    std::string own(kTemplate);
    own.replace(own.find("id=\"110\""), 8, "id=\"100\"");
    own.replace(own.find("About Test"), 10, "About Other");
    ProgramTemplates templates{own};
    CAboutDlg standard(nullptr);
    EXPECT_FALSE(standard.HasTemplate()) << "only template 100 exists";
    CAboutDlg about(100, nullptr);
    ASSERT_TRUE(about.Create());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Other"));
    EXPECT_EQ(about.GetDlgItemText(IDC_ABOUT_PROGRAM), QStringLiteral("Test Program"));
    about.EndDialog(1);
}

TEST(AboutBoxTemplate, IsMissingWithoutTemplate110)
{
    TestRegistry registry;
    CAboutDlg about;
    EXPECT_FALSE(about.HasTemplate());
    EXPECT_EQ(about.DoModal(), -1);
}

} // namespace
} // namespace client
