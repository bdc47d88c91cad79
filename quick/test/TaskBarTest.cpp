/*
 * Tests the main window's tray icon against a recording backend, which a factory installed by the
 * fixture hands to the window. What the backend is asked goes into a TrayRecord owned by the
 * fixture, so it can still be read once the backend is gone. Presses travel the other way, from
 * Press through the live backend into the window, followed by a round of the event loop.
 * Preferences, language and tray availability are set before the Window() call that makes the
 * window they are meant for.
 */
#include "quick/test/WindowFixture.h"

#include "client/engine/widgets/EngineChooserMenu.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TrayIcon.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <optional>

namespace quick {
namespace {

using testing::WindowFixture;

// What the window's icon backend was asked, kept past the backend's life.
class RecordedTray;

// `available` is an input that a test sets; the other fields are written by the backend. `backend`
// is null whenever no backend is alive.
struct TrayRecord {
    RecordedTray* backend = nullptr;
    bool available = true;
    int made = 0;
    bool shown = false;
    QString tip;
    bool iconLoaded = false;
};

class RecordedTray : public ui::FakeTrayBackend {
public:
    explicit RecordedTray(TrayRecord& record) : record_(record)
    {
        // Availability is copied once, at construction, so changing the record later does not
        // reach a backend that already exists.
        available = record.available;
        ++record.made;
        record.backend = this;
    }
    ~RecordedTray() override { record_.backend = nullptr; }
    void Show(const QIcon& icon, const QString& newTip) override
    {
        FakeTrayBackend::Show(icon, newTip);
        record_.shown = true;
        record_.tip = newTip;
        // A QIcon made from a file name is not null even when the file cannot be read, so a pixmap
        // is rendered to prove there is a picture.
        record_.iconLoaded = !icon.pixmap(16, 16).isNull();
    }
    void Hide() override
    {
        FakeTrayBackend::Hide();
        record_.shown = false;
    }

private:
    TrayRecord& record_;
};

// The texts of the first top-level menu shown, with those of its submenus; the menu is
// closed once seen.
class MenuWatch : public QObject {
public:
    // A filter on the application object sees the events of the main thread's objects, so the menu
    // need not be known beforehand.
    MenuWatch() { qApp->installEventFilter(this); }
    ~MenuWatch() override { qApp->removeEventFilter(this); }

    std::optional<QStringList> seen;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* menu = qobject_cast<QMenu*>(object);
        // Submenus shown later, or a second menu, must not overwrite the first description, hence
        // the test of `seen`.
        if (event->type() == QEvent::Show && menu != nullptr && menu->parentWidget() == nullptr && !seen) {
            seen = Describe(*menu);
            // The close is queued because the menu is still handling its Show event here; it runs
            // once control is back in an event loop.
            QMetaObject::invokeMethod(menu, &QMenu::close, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static QStringList Describe(const QMenu& menu)
    {
        QStringList texts;
        for (const QAction* action : menu.actions()) {
            QString text = action->isSeparator() ? QStringLiteral("-") : action->text();
            if (action->isChecked())
                text += QStringLiteral(" [x]");
            // Submenus nest by recursion, after the item's own check mark: a checked "From" item
            // holding a checked "To" item gives "From [x] {To [x]}".
            if (const QMenu* sub = action->menu())
                text += QStringLiteral(" {") + Describe(*sub).join(u'|') + u'}';
            texts << text;
        }
        return texts;
    }
};

class TaskBarTest : public WindowFixture {
protected:
    TaskBarTest()
    {
        MainWindow::SetTrayBackendFactory([this] { return std::make_unique<RecordedTray>(tray); });
    }
    ~TaskBarTest() override
    {
        // The window must go before this destructor ends: `tray` is destroyed ahead of the base
        // class, and a backend still alive then would write into a dead record.
        window.reset();
        MainWindow::SetTrayBackendFactory({});
    }

    // Presses the icon as the desktop would and lets the window take the message.
    void Press(ui::TrayBackend::Click click)
    {
        // A failed assertion leaves just this function, not the calling test, but it keeps the
        // null `backend` from being used. Window() also makes the window if the test has not.
        ASSERT_TRUE(Window().HasTaskBarIcon());
        tray.backend->Click(click);
        QCoreApplication::processEvents();
    }

    TrayRecord tray;
};

struct TipCase {
    int language;
    QString tip;
};

void PrintTo(const TipCase& c, std::ostream* out)
{
    *out << "language " << c.language;
}

class TaskBarTips : public TaskBarTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TaskBarTips, TheIconShowsTheProgramsPictureAndTip)
{
    // Replaces the fixture's language 0 and has to be in force before the window is made, since
    // the tip is given when the icon is shown.
    client::testing::LanguageScope language{GetParam().language};
    Window();
    EXPECT_TRUE(window->HasTaskBarIcon());
    EXPECT_EQ(tray.made, 1);
    EXPECT_TRUE(tray.shown);
    EXPECT_TRUE(tray.iconLoaded);
    EXPECT_EQ(tray.tip, GetParam().tip);
    window->DestroyFrame();
    // The backend's destructor leaves `shown` alone, so false here proves that Hide was called.
    EXPECT_FALSE(tray.shown) << "the icon goes with the frame";
}

INSTANTIATE_TEST_SUITE_P(Languages, TaskBarTips,
                         ::testing::Values(TipCase{0, QStringLiteral("Glance")},
                                           TipCase{1, QStringLiteral("Quillmark K MAX 2005 グランス")},
                                           TipCase{2, QStringLiteral("Glance")}));

TEST_F(TaskBarTest, TaskBarIconOffOrADesktopWithoutATrayShowsNoIcon)
{
    GlancePrefFile().Set(kTaskBarIcon, false);
    Window();
    EXPECT_FALSE(window->HasTaskBarIcon());
    // With the preference off the factory is not even asked for a backend; the second half
    // differs, as there the backend reports no tray.
    EXPECT_EQ(tray.made, 0);
    // Dropping the window makes the next Window() build a new one under the changed settings.
    window.reset();

    GlancePrefFile().Set(kTaskBarIcon, true);
    tray.available = false;
    Window();
    EXPECT_FALSE(window->HasTaskBarIcon()) << "where no tray is shown the icon counts as off";
    EXPECT_FALSE(tray.shown);
}

TEST_F(TaskBarTest, HideTaskBarIconOnlyRecordsTheChoiceForTheNextStart)
{
    ui::RunCommand(Window().Frame()->Route(), ID_HIDE_TASK_BAR_ICON, ui::CommandSource::Posted);
    EXPECT_FALSE(GlancePrefFile().Get(kTaskBarIcon));
    // The preference is already false, yet the running window keeps its icon.
    EXPECT_TRUE(window->HasTaskBarIcon());
    EXPECT_TRUE(tray.shown);
}

TEST_F(TaskBarTest, ALeftPressShowsAPinnedWindowWhereItIs)
{
    Window().Frame()->move(12, 34);
    // The fixture creates the frame without showing it, so visibility after the press is the
    // press's doing.
    ASSERT_FALSE(window->Frame()->isVisible());
    Press(ui::TrayBackend::Click::Left);
    EXPECT_TRUE(window->Frame()->isVisible());
    EXPECT_EQ(window->Frame()->pos(), QPoint(12, 34));
}

TEST_F(TaskBarTest, ALeftPressCentresAnUnpinnedWindow)
{
    MainWindow::SetPinned(false);
    Window().Frame()->move(12, 34);
    Press(ui::TrayBackend::Click::Left);
    EXPECT_TRUE(window->Frame()->isVisible());
    const QRect area = window->Frame()->screen()->availableGeometry();
    // Centres are whole pixels, so odd and even sizes may miss each other by one; the allowance
    // covers both axes together.
    EXPECT_LE((window->Frame()->frameGeometry().center() - area.center()).manhattanLength(), 1);
}

TEST_F(TaskBarTest, ADoubleClickIsIgnored)
{
    Press(ui::TrayBackend::Click::Double);
    EXPECT_FALSE(window->Frame()->isVisible());
}

TEST_F(TaskBarTest, ARightPressShowsTheWindowAndOpensTheIconsMenu)
{
    Window();
    // Installed before the press, because the menu may already be shown while Press runs the event
    // loop.
    MenuWatch watch;
    Press(ui::TrayBackend::Click::Right);
    EXPECT_TRUE(window->Frame()->isVisible());
    ASSERT_TRUE(WaitFor([&] { return watch.seen.has_value(); }));
    // The resident mark follows the current setting, so it is asked for; the other texts are
    // fixed.
    const QStringList expected = {
        MainWindow::IsResident() ? QStringLiteral("Resi&dest [x]") : QStringLiteral("Resi&dest"),
        QStringLiteral("-"),
        QStringLiteral("&Help"),
        QStringLiteral("A&bout InstantTranslator..."),
        QStringLiteral("-"),
        QStringLiteral("Add Hot &Key..."),
        QStringLiteral("-"),
        QStringLiteral("InstantTranslator &Options..."),
        QStringLiteral("&Shared Options..."),
        QStringLiteral("-"),
        QStringLiteral("Translation Engine {From &English [x] {To &Japanese [x]}}"),
        QStringLiteral("-"),
        QStringLiteral("&Close")};
    EXPECT_EQ(*watch.seen, expected);
}

TEST_F(TaskBarTest, TheMenusPairSubmenuListsThePairsInTheInterfaceLanguageAndAPairCanBeChosen)
{
    // The second pair is there to be listed; its factory fails, so no engine could be made from
    // it.
    locatorState.engines.push_back({u"Other", u"1", u"Japanese to English", [](IDispatch**) { return E_FAIL; }});
    client::testing::LanguageScope language{ui::kJapanese};
    const std::unique_ptr<QMenu> popup = Window().BuildTaskBarMenu();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(ui::FindCommand(*popup, ID_PAIR_PLACEHOLDER), nullptr) << "the placeholder is removed";
    // Position 10 counts separators too: it is the "Translation Engine" entry in the menu order
    // expected by the test above.
    QAction* pairsItem = popup->actions().at(10);
    auto* pairs = dynamic_cast<client::EngineChooserMenuClass*>(pairsItem->menu());
    ASSERT_NE(pairs, nullptr);
    EXPECT_EQ(pairsItem->text(), QStringLiteral("翻訳エンジン"));
    ASSERT_EQ(pairs->Groups().size(), 2u);
    EXPECT_EQ(pairs->Groups()[0]->source, "English");
    EXPECT_EQ(pairs->Groups()[1]->source, "Japanese");
    // Entry ids run on across groups: the fixture's English pair takes the first, so the Japanese
    // pair has the next.
    EXPECT_EQ(pairs->Groups()[1]->ids, (std::vector<unsigned>{client::kFirstChooserEntry + 1}));
    EXPECT_NE(ui::FindCommand(*pairs, client::kFirstChooserEntry + 1), nullptr);
}

} // namespace
} // namespace quick
