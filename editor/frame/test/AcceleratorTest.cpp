// Every key of the frame's table reaches its command, with the English and with the
// Japanese main and document menus shown (no menu item takes a key away from the table), and a command that is
// disabled is not run by its key.
#include "editor/frame/MainFrame.h"

#include "editor/frame/test/FrameFixture.h"

#include "platform/ui/CmdUI.h"
#include "platform/ui/Resources.h"

#include <QApplication>
#include <QTest>

#include <gmock/gmock.h>

#include <vector>

namespace editor {
namespace {

// One row of the expected table: a key press and the one command number it must run.
struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    unsigned command;
};

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;

// Two keys may share a command: Ctrl+Z and Alt+Backspace both run 57643. The main Enter key and
// the one on the keypad are different Qt keys, and the keypad's arrives with KeypadModifier, so
// each has its own row.
const KeyCase kKeys[] = {
    {Qt::Key_A, kCtrl, 57642},          {Qt::Key_B, kCtrl, 5009},           {Qt::Key_C, kCtrl, 57634},
    {Qt::Key_D, kCtrl, 5010},           {Qt::Key_E, kCtrl, 6003},           {Qt::Key_F, kCtrl, 6001},
    {Qt::Key_G, kCtrl, 6005},           {Qt::Key_H, kCtrl, 30301},          {Qt::Key_I, kCtrl, 6006},
    {Qt::Key_J, kCtrl, 5008},           {Qt::Key_K, kCtrl, 33303},          {Qt::Key_L, kCtrl, 33030},
    {Qt::Key_M, kCtrl, 33301},          {Qt::Key_N, kCtrl, 57600},          {Qt::Key_O, kCtrl, 57601},
    {Qt::Key_P, kCtrl, 57607},          {Qt::Key_Q, kCtrl, 5007},           {Qt::Key_R, kCtrl, 57644},
    {Qt::Key_S, kCtrl, 57603},          {Qt::Key_T, kCtrl, 5006},           {Qt::Key_U, kCtrl, 30001},
    {Qt::Key_V, kCtrl, 57637},          {Qt::Key_W, kCtrl, 57602},          {Qt::Key_X, kCtrl, 57635},
    {Qt::Key_Y, kCtrl, 5005},           {Qt::Key_Z, kCtrl, 57643},          {Qt::Key_F1, kNone, 57670},
    {Qt::Key_F2, kNone, 35005},         {Qt::Key_F2, kShift, 35004},        {Qt::Key_F2, kCtrl, 35001},
    {Qt::Key_F2, kCtrl | kShift, 35002}, {Qt::Key_F3, kNone, 6002},         {Qt::Key_Backspace, kAlt, 57643},
    {Qt::Key_Delete, kShift, 57635},    {Qt::Key_Delete, kCtrl, 30505},     {Qt::Key_Insert, kCtrl, 57634},
    {Qt::Key_Insert, kShift, 57637},    {Qt::Key_F6, kCtrl, 24116},         {Qt::Key_F6, kCtrl | kShift, 24117},
    {Qt::Key_Escape, kNone, 32768},     {Qt::Key_Return, kAlt, 30501},      {Qt::Key_Enter, kAlt | Qt::KeypadModifier, 30501},
    {Qt::Key_Return, kCtrl, 30504},     {Qt::Key_Enter, kCtrl | Qt::KeypadModifier, 30504},
    {Qt::Key_Tab, kCtrl, 24119},        {Qt::Key_Home, kAlt, 33400},        {Qt::Key_Asterisk, kAlt | Qt::KeypadModifier, 33403},
    {Qt::Key_End, kAlt, 33404},         {Qt::Key_Up, kAlt, 33407},          {Qt::Key_PageUp, kAlt, 33409},
    {Qt::Key_PageDown, kAlt, 33408},
};

// Takes every command of the table before the frame's route, enabled unless listed.
class CommandRecorder : public ui::CommandTarget {
public:
    explicit CommandRecorder(std::vector<unsigned> disabled = {})
    {
        // A command with two keys is registered twice here, and a press must still record one run.
        // The handlers hold `this`, so the recorder has to be taken out of the frame's front
        // before it is destroyed.
        for (const KeyCase& entry : kKeys) {
            const unsigned command = entry.command;
            OnCommand(command, [this, command] { ran.push_back(command); });
            const bool enabled = std::find(disabled.begin(), disabled.end(), command) == disabled.end();
            OnUpdateCommand(command, [enabled](ui::CmdUI& item) { item.Enable(enabled); });
        }
    }

    std::vector<unsigned> ran;
};

class AcceleratorTest : public testing::FrameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(AcceleratorTest, EveryKeyOfTheTableReachesItsCommandWithTheMainAndTheDocumentMenuOfTheLanguage)
{
    // Set before the menus are loaded, so that both come in the language under test.
    testing::InterfaceLanguage::Set(GetParam());
    CommandRecorder recorder;
    Frame().SetCommandFront(&recorder);
    Frame().show();
    // Makes the frame Qt's active window at once, without waiting for the window system to give it
    // the focus.
    QApplication::setActiveWindow(&Frame());
    for (const unsigned menu : {32311u, 32312u}) {
        SCOPED_TRACE(menu);
        const xml::Node resource = ui::LoadResource(ui::ResourceSet::Menu, menu);
        ASSERT_TRUE(resource);
        Frame().ShowMenu(resource);
        for (const KeyCase& entry : kKeys) {
            SCOPED_TRACE(entry.command);
            // Emptied before each press, so the check below sees this key alone: no run at all
            // fails, and so does a second run from a menu item with the same shortcut.
            recorder.ran.clear();
            QTest::keyClick(&Frame(), entry.key, entry.modifiers);
            // The message spells the key out, since the traced command number fits two rows when
            // keys share a command.
            EXPECT_THAT(recorder.ran, ::testing::ElementsAre(entry.command))
                << QKeySequence(entry.key | entry.modifiers).toString().toStdString();
        }
    }
    Frame().SetCommandFront(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, AcceleratorTest,
                         ::testing::Values(client::eUILanguageEnglish, client::eUILanguageJapanese));

// Uses the parameterized fixture as a plain test, so GetParam has no value here and must not be
// called.
TEST_F(AcceleratorTest, AKeyOfADisabledCommandRunsNothing)
{
    // Only 57600 is disabled. Ctrl+O, which runs 57601, is pressed after Ctrl+N to show that keys
    // do arrive and that the missing run is due to the disabled state.
    CommandRecorder recorder({57600});
    Frame().SetCommandFront(&recorder);
    Frame().show();
    QApplication::setActiveWindow(&Frame());
    QTest::keyClick(&Frame(), Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(&Frame(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_THAT(recorder.ran, ::testing::ElementsAre(57601u));
    Frame().SetCommandFront(nullptr);
}

} // namespace
} // namespace editor
