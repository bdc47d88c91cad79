#include "client/framework/AlertDialogs.h"

#include "AlertCapture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace client {
namespace {

using namespace client::testing;

// Runs `act` on the alert once it is shown modally, and gives what the alert looked like.
struct Shown {
    QString title;
    QString text;
    QStringList buttons;
    QRect frame;
};

// What the next modal alert showed, filled when it shows; `act` then ends it. The record is
// shared with the timer, which runs after this function has returned.
std::shared_ptr<const Shown> WhenShown(std::function<void(QDialog&)> act)
{
    auto shown = std::make_shared<Shown>();
    QTimer::singleShot(0, [shown, act = std::move(act)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown->title = dialog->windowTitle();
        if (auto* text = dialog->findChild<QLabel*>("667"))
            shown->text = text->text();
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            shown->buttons << button->objectName() + ":" + button->text();
        shown->frame = dialog->frameGeometry();
        act(*dialog);
    });
    return shown;
}

void Click(QDialog& dialog, const char* id)
{
    QPushButton* button = dialog.findChild<QPushButton*>(id);
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

class AlertDialogsTest : public ::testing::Test {
protected:
    TestApplicationInfo info;
};

TEST_F(AlertDialogsTest, TheButtonsEndTheAlertWithTheirIdentifiers)
{
    const auto question = WhenShown([](QDialog& dialog) { Click(dialog, "2"); });
    EXPECT_EQ(ShowAlert(310, u"Replace the file?"), 2);
    EXPECT_EQ(question->buttons, (QStringList{"2:No", "1:Yes"}));
    EXPECT_EQ(question->text, "Replace the file?");
    EXPECT_EQ(question->title, "Quillmark Framework Test");

    const ProgramTemplates own(R"(<dialog id="9101" icon="warning" caption="%s"><static id="-1" text="^0"/>
        <button id="1" text="OK" default="1"/><button id="7" text="No"/><button id="5" text="Other"/></dialog>)");
    WhenShown([](QDialog& dialog) {
        Click(dialog, "5");
        EXPECT_TRUE(dialog.isVisible()) << "another identifier does nothing";
        Click(dialog, "7");
    });
    EXPECT_EQ(ShowAlert(9101, u"Go on?"), 7);

    WhenShown([](QDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(ShowAlert(304, u"failure"), 2) << "escape answers as Cancel";
}

TEST_F(AlertDialogsTest, TheJapaneseErrorCaptionLeadsWithItsWord)
{
    LanguageScope japanese(1);
    const auto shown = WhenShown([](QDialog& dialog) { Click(dialog, "1"); });
    EXPECT_EQ(ShowAlert(304, u"失敗しました"), 1);
    EXPECT_EQ(shown->title, QString::fromStdU16String(u"エラー：Quillmark Framework Test"));
    EXPECT_EQ(shown->text, QString::fromStdU16String(u"失敗しました"));
}

TEST_F(AlertDialogsTest, AlertsAreCentredOverTheirOwnerOrInTheWorkArea)
{
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setGeometry(work.left() + 40, work.top() + 60, 500, 400);
    owner.show();
    const auto over = WhenShown([](QDialog& dialog) { Click(dialog, "1"); });
    ShowAlertEx(304, &owner, u"over the owner", u"");
    EXPECT_LE((over->frame.center() - owner.frameGeometry().center()).manhattanLength(), 2);

    owner.showMinimized();
    const auto minimised = WhenShown([](QDialog& dialog) { Click(dialog, "1"); });
    ShowAlertEx(304, &owner, u"in the work area", u"");
    EXPECT_LE((minimised->frame.center() - work.center()).manhattanLength(), 2);

    owner.showNormal();
    owner.setGeometry(work.right() - 20, work.bottom() - 20, 200, 200);
    const auto edge = WhenShown([](QDialog& dialog) { Click(dialog, "1"); });
    ShowAlertEx(304, &owner, u"at the edge", u"");
    EXPECT_TRUE(work.contains(edge->frame)) << "moved inside the work area";
}

} // namespace
} // namespace client
