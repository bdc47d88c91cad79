// The editor's suppressible alerts and its preference file: when they ask, what the answer
// is, when they beep instead, and what the check box leaves in the preference; the wake-up
// of the main frame's idle processing.
#include "editor/document/EditorAlerts.h"
#include "editor/document/PostEditedDialog.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramMessage.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace editor {
namespace {

using client::testing::AlertCapture;

constexpr const char* kPreference = "AskBeforeChangeSrcWhenTrgPrecious";

// The constructor puts a counting beep hook in place and keeps the one it replaced, and the
// destructor puts that back. The hook captures this, so it has to be removed before the fixture
// goes; the destructor body runs before the members are destroyed, which ensures that.
// previousBeep_ is declared last so that the counter is initialized by the time the hook can be
// called.
class AlertTest : public ::testing::Test {
protected:
    AlertTest() : previousBeep_(ui::SetBeepHook([this](unsigned) { ++beeps; })) {}
    ~AlertTest() override { ui::SetBeepHook(previousBeep_); }

    // Returns nothing when the value is not stored, so a case can tell an untouched preference
    // from a stored false. Any stored number but 0 reads as true.
    std::optional<bool> StoredPreference(const char* name)
    {
        std::int32_t value = 0;
        if (!TranslatorAssistantPrefFile().ReadInt(name, value))
            return std::nullopt;
        return value != 0;
    }

    TestRegistry registry;
    AlertCapture alerts;
    int beeps = 0;

private:
    ui::BeepHook previousBeep_;
};

// button is what the captured alert returns: the cases expect the answer true for 1 and false for
// 2. ticked is the state in which the check box is left.
struct ConfirmCase {
    const char* name;
    std::optional<bool> preference; // nothing: not stored, the default (true) holds
    int button;
    bool ticked;
    bool answer;
    bool asked;
    std::optional<bool> preferenceAfter;
};

// googletest finds this overload by argument-dependent lookup and prints the case's name in place
// of the bytes of the struct.
void PrintTo(const ConfirmCase& c, std::ostream* out)
{
    *out << c.name;
}

class Confirmations : public AlertTest, public ::testing::WithParamInterface<ConfirmCase> {};

// With nothing stored, button 2 and a cleared box, the call asks once, returns false and still
// stores false. With false already stored it returns true without showing an alert, although the
// case sets button 2, because the captured button is not consulted.
TEST_P(Confirmations, AnswerAndStoreTheCheckBox)
{
    const ConfirmCase& c = GetParam();
    // Writes only when the case gives a value, since the default passed to the call takes effect
    // only while nothing is stored.
    if (c.preference)
        TranslatorAssistantPrefFile().WriteInt(kPreference, *c.preference ? 1 : 0);
    alerts.answer = [&c](const client::AlertContent&) { return c.button; };
    alerts.check = [&c](const client::AlertContent&) { return c.ticked; };
    EXPECT_EQ(ShowAlertUnlessSuppressed(116, kSuppressCheckBox, kPreference, true, u"", u""), c.answer);
    EXPECT_EQ(alerts.shown.size(), c.asked ? 1u : 0u);
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(StoredPreference(kPreference), c.preferenceAfter);
}

// The check box is stored for both buttons here, so CancelClearedStoresFalse switches the question
// off for later calls even though this one was answered no.
const ConfirmCase kConfirmations[] = {
    {"OkTicked", std::nullopt, 1, true, true, true, true},
    {"OkCleared", std::nullopt, 1, false, true, true, false},
    {"CancelTicked", true, 2, true, false, true, true},
    {"CancelClearedStoresFalse", std::nullopt, 2, false, false, true, false},
    {"SwitchedOffAnswersYesWithoutAsking", false, 2, true, true, false, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, Confirmations, ::testing::ValuesIn(kConfirmations),
                         [](const ::testing::TestParamInfo<ConfirmCase>& info) { return std::string(info.param.name); });

// Has no answer field, as a notice has no result to check; a suppressed one is recognized by its
// beep instead.
struct NoticeCase {
    const char* name;
    std::optional<bool> preference;
    int button;
    bool ticked;
    bool shown;
    int beeps;
    std::optional<bool> preferenceAfter;
};

void PrintTo(const NoticeCase& c, std::ostream* out)
{
    *out << c.name;
}

class Notices : public AlertTest, public ::testing::WithParamInterface<NoticeCase> {};

// Unlike the confirmations, button 2 with a cleared box leaves the preference unstored, so the
// notice will appear again. With false stored, nothing is shown, one beep sounds and the stored
// false stays.
TEST_P(Notices, ShowOrBeepAndStoreTheCheckBoxOnOkOnly)
{
    const NoticeCase& c = GetParam();
    constexpr const char* kNotice = "FindNextUndefinedWordNotFoundAlertNotification";
    if (c.preference)
        TranslatorAssistantPrefFile().WriteInt(kNotice, *c.preference ? 1 : 0);
    alerts.answer = [&c](const client::AlertContent&) { return c.button; };
    alerts.check = [&c](const client::AlertContent&) { return c.ticked; };
    ShowPostEditedDialog(120, kSuppressCheckBox, kNotice, true, u"Cannot find any more undefined words.", u"");
    // Has to stop the test on a mismatch, because shown[0] is read next and would be out of range
    // if the list were empty.
    ASSERT_EQ(alerts.shown.size(), c.shown ? 1u : 0u);
    if (c.shown) {
        EXPECT_EQ(alerts.shown[0].text, u"Cannot find any more undefined words.");
    }
    EXPECT_EQ(beeps, c.beeps);
    EXPECT_EQ(StoredPreference(kNotice), c.preferenceAfter);
}

const NoticeCase kNotices[] = {
    {"OkCleared", std::nullopt, 1, false, true, 0, false},
    {"OkTicked", std::nullopt, 1, true, true, 0, true},
    {"CancelClearedLeavesThePreference", std::nullopt, 2, false, true, 0, std::nullopt},
    {"SwitchedOffBeeps", false, 1, true, false, 1, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, Notices, ::testing::ValuesIn(kNotices),
                         [](const ::testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

TEST_F(AlertTest, TheQuestionShowsItsTemplateInTheInterfaceLanguage)
{
    {
        // The block ends the Japanese scope before the second alert is raised, so the two captured
        // alerts show the same mechanism in two languages.
        client::testing::LanguageScope japanese(1);
        ShowAlertUnlessSuppressed(116, kSuppressCheckBox, kPreference, true, u"", u"");
    }
    ShowAlertUnlessSuppressed(117, kSuppressCheckBox, "AskBeforeAllowTranslateToOverwritePreciousFuzzyEd", true, u"",
                              u"");
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].caption, u"対訳翻訳");
    // Compares just the first nine UTF-16 units; each of these characters takes one unit, so the
    // cut falls between characters.
    EXPECT_EQ(alerts.shown[0].text.substr(0, 9), u"訳文が既に編集され");
    // The check box is dereferenced on the following line, so its absence must end the test here.
    ASSERT_TRUE(alerts.shown[0].checkBox);
    EXPECT_EQ(alerts.shown[0].checkBox->id, kSuppressCheckBox);
    EXPECT_EQ(alerts.shown[1].caption, u"Quillmark Deroveravoz Ezuzezeve Warning");
    EXPECT_EQ(alerts.shown[1].text, u"Overwrite the post-edited text?");
    ASSERT_TRUE(alerts.shown[1].checkBox);
    EXPECT_EQ(alerts.shown[1].checkBox->label, u"Ask before allowing Fuzzy Editor to overwrite postedited text");
}

// An answer of -1 plays the alert that could not be shown and gives one beep. Clearing the answer
// function lets the second warning through normally, so the count stays at 1. Both attempts are
// captured, which is why the second text is at index 1.
TEST_F(AlertTest, AWarningThatCannotBeShownBeeps)
{
    alerts.answer = [](const client::AlertContent&) { return -1; };
    ShowWarningMessage(u"text");
    EXPECT_EQ(beeps, 1);
    alerts.answer = nullptr;
    ShowWarningMessage(u"text");
    EXPECT_EQ(beeps, 1);
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].text, u"text");
}

TEST_F(AlertTest, WindowPlacementsAreWrittenAndReadBack)
{
    // The four coordinates all differ, so a value stored or read under the wrong name would make
    // the comparison fail.
    const WindowPlacement written{true, 10, 20, 310, 220};
    TranslatorAssistantPrefFile().WriteWindowPlacement("ErrorLog", written);
    WindowPlacement read;
    EXPECT_TRUE(TranslatorAssistantPrefFile().ReadWindowPlacement("ErrorLog", read));
    EXPECT_EQ(read, written);
    // Reads one value directly to pin the stored name: the window's name, an underscore and the
    // member, here ErrorLog_Top with 20. Writing and reading back alone would also pass if both
    // used some other name.
    std::int32_t top = 0;
    EXPECT_TRUE(TranslatorAssistantPrefFile().ReadInt("ErrorLog_Top", top));
    EXPECT_EQ(top, 20);
}

// Everything but Side_Right is stored. The read must fail as a whole and leave the caller's
// placement as it was: the 7s differ from the stored 1, 2 and 3, so a partial read would show.
TEST_F(AlertTest, APlacementMissingOneValueIsNotRead)
{
    TranslatorAssistantPrefFile prefs;
    prefs.WriteInt("Side_Visible", 1);
    prefs.WriteInt("Side_Top", 1);
    prefs.WriteInt("Side_Left", 2);
    prefs.WriteInt("Side_Bottom", 3);
    WindowPlacement placement{false, 7, 7, 7, 7};
    EXPECT_FALSE(prefs.ReadWindowPlacement("Side", placement));
    EXPECT_EQ(placement, (WindowPlacement{false, 7, 7, 7, 7}));
}

// Counts the idle kicks that reach the application.
class KickCounter : public QObject {
public:
    int kicks = 0;

protected:
    // Installed on the application, it sees events before their receivers do. Returning false lets
    // each one travel on, so counting does not change how the kick is handled.
    bool eventFilter(QObject*, QEvent* event) override
    {
        const ui::ProgramMessage* message = ui::AsProgramMessage(*event);
        kicks += message != nullptr && message->id == ui::kKickIdle ? 1 : 0;
        return false;
    }
};

TEST(MainFrameIdle, IsKickedFromAnyThreadOnlyWithAnApplicationAndAMainWindow)
{
    NotifyMainFrameIdle(); // no application: nothing to kick
    ui::Application app;
    KickCounter counter;
    app.installEventFilter(&counter);
    NotifyMainFrameIdle();
    // A kick is posted, not delivered at once, so the queue must be emptied before the count means
    // anything; otherwise 0 would prove nothing.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(counter.kicks, 0) << "without a main window";

    ui::FrameWindow frame;
    app.SetMainWindow(&frame);
    NotifyMainFrameIdle();
    // Joining first makes sure the worker's kick is already queued when the events are sent below.
    std::thread([] { NotifyMainFrameIdle(); }).join();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(counter.kicks, 2) << "from the interface thread and from a worker";
    // The frame is declared after the application and so is destroyed before it; the application
    // must let go of it first.
    app.SetMainWindow(nullptr);
}

// The first idle pass starts a thread that kicks, and the pass that follows quits the loop, which
// gives exactly two passes. If the kick did not wake the loop, Run could wait without end, so a
// failure may appear as a hang.
TEST(MainFrameIdle, AKickFromAWorkerStartsAnIdlePass)
{
    ui::Application app;
    ui::FrameWindow frame;
    app.SetMainWindow(&frame);
    // Declared outside the idler so that it outlives the pass that starts it and can be joined
    // after Run; destroying a thread that is still joinable would terminate the process.
    std::thread kicker;
    int passes = 0;
    app.AddIdler([&](long) {
        if (++passes == 1)
            kicker = std::thread([] { NotifyMainFrameIdle(); });
        else
            app.Quit();
        return false;
    });
    app.Run();
    kicker.join();
    EXPECT_EQ(passes, 2);
    app.SetMainWindow(nullptr);
}

} // namespace
} // namespace editor
