/*
 * Runs the about command on a live frame in three interface languages and checks the program's
 * icons. An application-wide event filter reads the box at its Show event and asks it to end, so
 * the command can run in a test without a user. The test then judges the copied texts, not the box
 * itself. The icon tests compare rendered pixels, first for the icon ids alone and then for the
 * frame.
 */
#include "quick/test/WindowFixture.h"

#include "client/framework/CAboutDlg.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/FrameWindow.h"

#include <QApplication>
#include <QImage>
#include <QLabel>

#include <optional>

namespace quick {
namespace {

using testing::WindowFixture;

// What the first about box shown held: its caption, its texts and whether its icon shows a
// picture; the box is closed once seen.
class AboutWatch : public QObject {
public:
    struct Seen {
        QString caption;
        QString product;
        QString program;
        bool picture = false;
    };

    AboutWatch() { qApp->installEventFilter(this); }
    ~AboutWatch() override { qApp->removeEventFilter(this); }

    std::optional<Seen> seen;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* about = dynamic_cast<client::CAboutDlg*>(object);
        // The filter sees the events of the whole application, so both the event type and the
        // class are tested. Once seen is filled, a later box is neither recorded nor ended.
        if (event->type() == QEvent::Show && about != nullptr && !seen) {
            const auto* icon = qobject_cast<QLabel*>(about->GetDlgItem(client::IDC_ABOUT_ICON));
            seen = Seen{about->windowTitle(), about->GetDlgItemText(client::IDC_ABOUT_PRODUCT),
                        about->GetDlgItemText(client::IDC_ABOUT_PROGRAM), icon != nullptr && !icon->pixmap().isNull()};
            // Queued, so that the box is ended from an event loop after its Show event has been
            // handled, not in the middle of being shown.
            QMetaObject::invokeMethod(about, [about] { about->EndDialog(1); }, Qt::QueuedConnection);
        }
        return false;
    }
};

struct AboutCase {
    int language;
    QString caption;
};

void PrintTo(const AboutCase& c, std::ostream* out)
{
    *out << "language " << c.language;
}

class AboutBoxes : public WindowFixture, public ::testing::WithParamInterface<AboutCase> {};

TEST_P(AboutBoxes, TheAboutCommandShowsTheProgramsAboutBoxInTheInterfaceLanguage)
{
    client::testing::LanguageScope language{GetParam().language};
    ui::FrameWindow& frame = *Window().Frame();
    // Must exist before the command runs, or the box's Show event would pass unrecorded.
    AboutWatch watch;
    EXPECT_TRUE(ui::RunCommand(frame.Route(), ID_APP_ABOUT, ui::CommandSource::Menu));
    ASSERT_TRUE(watch.seen);
    EXPECT_EQ(watch.seen->caption, GetParam().caption);
    EXPECT_EQ(watch.seen->product, QStringLiteral("Quillmark K MAX 2005"));
    EXPECT_TRUE(watch.seen->program.startsWith(QStringLiteral("InstantTranslator")));
    EXPECT_TRUE(watch.seen->picture) << "the box shows the program's icon";
}

INSTANTIATE_TEST_SUITE_P(Languages, AboutBoxes,
                         ::testing::Values(AboutCase{0, QStringLiteral("About InstantTranslator")},
                                           AboutCase{1, QStringLiteral("InstantTranslator のバージョン情報")},
                                           AboutCase{2, QStringLiteral("Acerca de InstantTranslator")}));

TEST(ProgramIcons, AreTheBigAndTheSmallPicture)
{
    // QIcon does not enlarge a pixmap to the size asked for, so the size checks below fail if an
    // icon holds only a smaller picture.
    const QImage big = MainWindow::ProgramIcon(kBigIconId).pixmap(32, 32).toImage();
    const QImage small = MainWindow::ProgramIcon(kSmallIconId).pixmap(16, 16).toImage();
    ASSERT_EQ(big.size(), QSize(32, 32));
    ASSERT_EQ(small.size(), QSize(16, 16));
    EXPECT_EQ(big.pixelColor(0, 0).alpha(), 0) << "the corners are clear";
    EXPECT_EQ(big.pixelColor(16, 2).alpha(), 255);
    EXPECT_TRUE(MainWindow::ProgramIcon(999).pixmap(16, 16).isNull());
}

class FrameIcon : public WindowFixture {};

TEST_F(FrameIcon, TheWindowShowsTheBigIcon)
{
    EXPECT_FALSE(Window().Frame()->windowIcon().isNull());
    EXPECT_EQ(window->Frame()->windowIcon().pixmap(32, 32).toImage(),
              MainWindow::ProgramIcon(kBigIconId).pixmap(32, 32).toImage());
}

} // namespace
} // namespace quick
