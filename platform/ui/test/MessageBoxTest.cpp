/*
 * Message boxes are checked in two ways: through a hook that captures the request and answers in
 * place of a box, and with real QMessageBox windows driven by a zero timer. The timer has to be
 * started before the box opens, because ShowMessageBox blocks until the box is answered and only
 * the box's own loop can fire it.
 */
#include "platform/ui/MessageBox.h"

#include "platform/ui/Application.h"
#include "platform/ui/LayerStrings.h"
#include "platform/ui/Resources.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

class MessageBoxTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The hook captures a test's locals and the language is shared by later tests, so both are
        // reset even after a failed assertion.
        ui::SetMessageBoxHook({});
        ui::SetResourceLanguage(ui::kEnglish);
    }
};

TEST_F(MessageBoxTest, TheProgramsBoxesCarryItsNameAndTheInterfaceLanguagesText)
{
    std::vector<ui::MessageBoxRequest> shown;
    ui::SetMessageBoxHook([&](const ui::MessageBoxRequest& request) {
        shown.push_back(request);
        // An answer other than IDOK shows that the hook's value is what AppMessageBox returns.
        return ui::IDNO;
    });
    ui::Application app;
    app.SetAppName(QStringLiteral("Sample"));
    ui::SetResourceLanguage(ui::kJapanese);
    EXPECT_EQ(ui::AppMessageBox(ui::kIdpCommandFailure, ui::MB_YESNO | ui::MB_ICONQUESTION, 5), ui::IDNO);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("コマンドを実行できませんでした。"));
    EXPECT_EQ(shown[0].caption, QStringLiteral("Sample"));
    EXPECT_EQ(shown[0].type, ui::MB_YESNO | ui::MB_ICONQUESTION);
    EXPECT_EQ(shown[0].helpId, 5u);
}

// Presses the button with `text` of the box that opens next.
void PressInNextBox(QMessageBox::StandardButton which)
{
    QTimer::singleShot(0, [which] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(which)->click();
    });
}

TEST_F(MessageBoxTest, TheBoxAnswersTheButtonsNumber)
{
    struct Case {
        unsigned type;
        QMessageBox::StandardButton pressed;
        int answer;
    };
    const Case cases[] = {
        {ui::MB_OK, QMessageBox::Ok, ui::IDOK},
        {ui::MB_OKCANCEL, QMessageBox::Cancel, ui::IDCANCEL},
        {ui::MB_YESNOCANCEL | ui::MB_DEFBUTTON3, QMessageBox::No, ui::IDNO},
        {ui::MB_YESNO | ui::MB_ICONWARNING, QMessageBox::Yes, ui::IDYES},
        {ui::MB_ABORTRETRYIGNORE, QMessageBox::Ignore, ui::IDIGNORE},
        {ui::MB_RETRYCANCEL, QMessageBox::Retry, ui::IDRETRY},
    };
    for (const Case& c : cases) {
        PressInNextBox(c.pressed);
        EXPECT_EQ(ui::ShowMessageBox({QStringLiteral("text"), QStringLiteral("caption"), c.type}), c.answer)
            << "type " << c.type;
    }
}

TEST_F(MessageBoxTest, EscapeAnswersCancelWhereThereIsOne)
{
    // Closing the box counts as its escape button. With Yes, No and Cancel that is Cancel; a lone
    // OK button takes the role itself, so the answer is IDOK.
    for (const auto& [type, answer] : {std::pair{ui::MB_YESNOCANCEL, ui::IDCANCEL}, std::pair{ui::MB_OK, ui::IDOK}}) {
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        EXPECT_EQ(ui::ShowMessageBox({QStringLiteral("text"), QString(), type}), answer);
    }
}

} // namespace
