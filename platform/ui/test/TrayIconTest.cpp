/*
 * Drives a tray icon through a fake backend and checks what reaches the backend and what reaches
 * the icon's owner. Clicks made on the fake arrive at the owner as program messages carrying the
 * icon's number and a mouse message. Tips and balloon messages go the other way, and are refused
 * when there is no notification area or the icon is not added.
 */
#include "platform/ui/TrayIcon.h"

#include "platform/ui/ProgramMessage.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <vector>

namespace {

// An owner that records the program messages it gets.
class Owner : public QObject {
public:
    std::vector<ui::ProgramMessage> messages;

protected:
    // The message is copied because the event is gone once delivery ends; other events keep
    // QObject's handling.
    bool event(QEvent* event) override
    {
        if (const ui::ProgramMessage* message = ui::AsProgramMessage(*event)) {
            messages.push_back(*message);
            return true;
        }
        return QObject::event(event);
    }
};

TEST(TrayIcon, TheTipIsCutAndClicksReachTheOwner)
{
    Owner owner;
    auto backend = std::make_unique<ui::FakeTrayBackend>();
    // Taken before the pointer is moved into the icon; the object itself stays where it is, so the
    // reference still reaches it.
    ui::FakeTrayBackend& fake = *backend;
    {
        ui::TrayIcon icon(owner, 3, 0x157C, std::move(backend));
        EXPECT_TRUE(icon.Add(QIcon(), QString(200, QLatin1Char('x'))));
        EXPECT_TRUE(fake.shown);
        // 200 characters go in and 127 are kept.
        EXPECT_EQ(fake.tip.size(), 127);
        fake.Click(ui::TrayBackend::Click::Left);
        fake.Click(ui::TrayBackend::Click::Right);
        fake.Click(ui::TrayBackend::Click::Double);
        // No event loop runs in this test, so events posted to the owner are delivered here,
        // before the count is checked.
        QCoreApplication::sendPostedEvents(&owner);
        ASSERT_EQ(owner.messages.size(), 3u);
        EXPECT_EQ(owner.messages[0].id, 0x157Cu);
        // wParam is the number given to the icon's constructor, and the id is the message given
        // there.
        EXPECT_EQ(owner.messages[0].wParam, 3u);
        EXPECT_EQ(owner.messages[0].lParam, ui::WM_LBUTTONUP);
        EXPECT_EQ(owner.messages[1].lParam, ui::WM_RBUTTONUP);
        EXPECT_EQ(owner.messages[2].lParam, ui::WM_LBUTTONDBLCLK);
        icon.Remove();
        EXPECT_FALSE(fake.shown);
    }
}

TEST(TrayIcon, WithoutANotificationAreaNothingIsAdded)
{
    Owner owner;
    auto backend = std::make_unique<ui::FakeTrayBackend>();
    backend->available = false;
    ui::FakeTrayBackend& fake = *backend;
    ui::TrayIcon icon(owner, 1, 0x157C, std::move(backend));
    EXPECT_FALSE(icon.Available());
    EXPECT_FALSE(icon.Add(QIcon(), QStringLiteral("tip")));
    EXPECT_FALSE(fake.shown);
    EXPECT_FALSE(icon.ShowMessage(QStringLiteral("title"), QStringLiteral("text")));
    EXPECT_TRUE(fake.messages.empty());
}

TEST(TrayIcon, MessagesAreShownOnlyWhileTheIconIsAdded)
{
    Owner owner;
    auto backend = std::make_unique<ui::FakeTrayBackend>();
    ui::FakeTrayBackend& fake = *backend;
    ui::TrayIcon icon(owner, 2, 0x157C, std::move(backend));
    EXPECT_FALSE(icon.ShowMessage(QStringLiteral("early"), QStringLiteral("not added")));
    ASSERT_TRUE(icon.Add(QIcon(), QStringLiteral("tip")));
    EXPECT_TRUE(icon.ShowMessage(QStringLiteral("Typist"), QStringLiteral("On the clipboard.")));
    icon.Remove();
    EXPECT_FALSE(icon.ShowMessage(QStringLiteral("late"), QStringLiteral("removed")));
    // The early and late messages were refused, not queued. The assertion also guards the indexing
    // below.
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, QStringLiteral("Typist"));
    EXPECT_EQ(fake.messages[0].text, QStringLiteral("On the clipboard."));
}

} // namespace
