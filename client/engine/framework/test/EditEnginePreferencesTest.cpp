/*
 * Drives EditEnginePreferences with a test editor and test preferences that record what they are
 * given. The editor's whenShown hook runs while the dialog is being shown; CloseLater uses it to
 * queue a zero timer, so the close arrives only once the waiting call runs Qt's loop. The tests
 * then look at the answer, which tells whether the preferences' change count moved, at the
 * recorded calls and at whether the parent is enabled again.
 */
#include "client/engine/framework/EditEnginePreferences.h"

#include "client/engine/test/TestEngineObjects.h"
#include "common/services/test/TestPreferences.h"
#include "platform/com/Bstr.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace client {
namespace {

using testing::TestOptionsEditor;
using testing::TestPreferences;
using Showing = TestOptionsEditor::Showing;

// What an options editor does when its dialog closes: the late-bound call by number.
HRESULT CallFinished(IDispatch* notifier)
{
    VARIANT editor;
    VariantInit(&editor);
    // The single unnamed argument is the editor, left null; it holds no reference, so no
    // VariantClear is needed.
    editor.vt = VT_DISPATCH;
    editor.pdispVal = nullptr;
    DISPPARAMS parameters{&editor, nullptr, 1, 0};
    return notifier->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
}

class EditEnginePreferencesTest : public ::testing::Test {
protected:
    EditEnginePreferencesTest() { preferences->countsChanges = true; }

    IUnknown* Editor() const { return static_cast<IPreferencesEditing*>(editor.Get()); }
    IDispatch* Preferences() const { return static_cast<ITranslationPreferences2*>(preferences.Get()); }
    IDispatch* Extra() const { return static_cast<ITranslationPreferences2*>(extra.Get()); }

    // The editor's dialog closes once Qt's loop has run, after `whileShown`.
    void CloseLater(std::function<void(const Showing&)> whileShown)
    {
        editor->whenShown = [this, whileShown](const Showing& showing) {
            // The timer's function keeps its own reference to the notifier, since whileShown may
            // clear the editor's record of it, and drops that reference after it has run.
            com::ComPtr<IDispatch> notifier = showing.notifier;
            QTimer::singleShot(0, &parent, [this, notifier, whileShown] {
                parentDisabledWhileShown = !parent.isEnabled();
                whileShown(editor->shownModeless.back());
                // An emptied record means that whileShown is acting an editor that never reports
                // the close.
                if (!editor->shownModeless.empty()) {
                    EXPECT_EQ(CallFinished(notifier.Get()), S_OK);
                }
            });
        };
    }

    // Gives the preference a value it has not had.
    void Change()
    {
        // Counting up makes each value new, "1", then "2" and so on, so that every put is a
        // change. The digits are ASCII, so widening each char gives valid UTF-16.
        const std::string value = std::to_string(++written);
        preferences->put_Preference(com::Bstr(u"Changed").Get(), com::Bstr(std::u16string(value.begin(), value.end())).Get());
    }

    QWidget parent;
    com::ComPtr<TestOptionsEditor> editor = TestOptionsEditor::Create();
    com::ComPtr<TestPreferences> preferences = TestPreferences::Create();
    com::ComPtr<TestPreferences> extra = TestPreferences::Create();
    bool parentDisabledWhileShown = false;
    int written = 0;
};

TEST_F(EditEnginePreferencesTest, TheParentIsDisabledWhileTheDialogIsUpAndTheAnswerFollowsTheChangeCount)
{
    struct Case {
        const char* what;
        int changesWhileShown;
        bool changed;
    };
    const Case cases[] = {{"nothing changed", 0, false}, {"one change", 1, true}, {"two changes", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor->shownModeless.clear();
        editor->edited.clear();
        editor->featuresMarked.clear();
        // The case is taken by reference; the timer fires within the EditEnginePreferences call
        // below, while it still exists.
        CloseLater([&](const Showing&) {
            for (int change = 0; change < c.changesWhileShown; ++change)
                Change();
        });
        // The count is not set back between cases, so only the difference is checked: the cases
        // add 0, 1 and 2, and the last one starts one above the first.
        const UINT countBefore = preferences->changeCount;
        EXPECT_EQ(EditEnginePreferences(&parent, Editor(), Preferences(), u"Formal", true, Extra()), c.changed);
        EXPECT_EQ(preferences->changeCount, countBefore + static_cast<UINT>(c.changesWhileShown));
        EXPECT_TRUE(parentDisabledWhileShown);
        EXPECT_TRUE(parent.isEnabled());
        ASSERT_EQ(editor->edited.size(), 1u);
        EXPECT_EQ(editor->edited[0], Preferences());
        ASSERT_EQ(editor->shownModeless.size(), 1u);
        const Showing& shown = editor->shownModeless[0];
        EXPECT_EQ(shown.parentWindow, 0) << "no native window id off X11";
        EXPECT_EQ(shown.styleName, u"Formal");
        EXPECT_NE(shown.notifier.Get(), nullptr);
        EXPECT_EQ(shown.dictionaryBrowser.Get(), Extra());
        // Comparing whole lists checks the order as well: SGML first, then HTML, each once with
        // the value 1.
        const std::vector<std::pair<std::u16string, LONG>> marked = {{u"SupportSGML", 1}, {u"SupportHTML", 1}};
        EXPECT_EQ(editor->featuresMarked, marked);
    }
}

TEST_F(EditEnginePreferencesTest, TheMarkupFeaturesAreToldOnlyWhenAskedAndTheirFailureIsIgnored)
{
    struct Case {
        const char* what;
        bool tell;
        HRESULT featureResult;
        std::size_t marked;
    };
    // The last case expects two marks although each is refused, so a failed first call must not
    // keep the second from being made.
    const Case cases[] = {{"not told", false, S_OK, 0}, {"told", true, S_OK, 2}, {"told, both refused", true, E_FAIL, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor->featuresMarked.clear();
        editor->shownModeless.clear();
        editor->featureResult = c.featureResult;
        CloseLater([](const Showing&) {});
        EXPECT_FALSE(EditEnginePreferences(&parent, Editor(), Preferences(), u"", c.tell, nullptr));
        EXPECT_EQ(editor->featuresMarked.size(), c.marked);
        EXPECT_EQ(editor->shownModeless.size(), 1u) << "the dialog shows all the same";
        EXPECT_TRUE(parent.isEnabled());
    }
}

TEST_F(EditEnginePreferencesTest, FailuresAreThrownAndLeaveTheParentEnabled)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool useEditor;
        HRESULT thrown;
        std::size_t shown;
    };
    // The shown counts fix the order: the hand-over and the reading of the count come before the
    // show, so their failures leave 0 showings, while a failing show is itself recorded as 1.
    const Case cases[] = {
        {"no editing interface", [] {}, false, E_NOINTERFACE, 0},
        {"the hand-over fails", [this] { editor->editResult = E_ACCESSDENIED; }, true, E_ACCESSDENIED, 0},
        {"the change count is unreadable", [this] { preferences->countsChanges = false; }, true, E_NOTIMPL, 0},
        {"the show fails", [this] { editor->showResult = E_OUTOFMEMORY; }, true, E_OUTOFMEMORY, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new editor drops the results set by the case before. It must be made before arrange
        // runs, whose lambdas reach the editor through the fixture. The preferences object is
        // kept, so its flag is set again.
        editor = TestOptionsEditor::Create();
        preferences->countsChanges = true;
        c.arrange();
        IUnknown* target = c.useEditor ? Editor() : static_cast<IUnknown*>(static_cast<ITranslationPreferences2*>(extra.Get()));
        try {
            EditEnginePreferences(&parent, target, Preferences(), u"Formal", true, nullptr);
            ADD_FAILURE() << "nothing thrown";
        } catch (HRESULT hr) {
            EXPECT_EQ(hr, c.thrown);
        }
        EXPECT_EQ(editor->shownModeless.size(), c.shown);
        EXPECT_TRUE(parent.isEnabled());
    }
}

TEST_F(EditEnginePreferencesTest, AnEditorThatLetsTheNotifierGoWithoutAWordEndsTheWait)
{
    // Clearing the record and the end of the timer's function let go of the notifier without a
    // closing call, so the wait must end by its destruction; the change made before that still has
    // to give true.
    CloseLater([this](const Showing&) {
        Change();
        editor->shownModeless.clear();
    });
    EXPECT_TRUE(EditEnginePreferences(&parent, Editor(), Preferences(), u"Formal", false, nullptr));
    EXPECT_TRUE(parentDisabledWhileShown);
    EXPECT_TRUE(parent.isEnabled());
}

// The application quits while the editor, still holding the notifier, never answers: the
// wait ends with the count of that moment and the window is enabled again. The quit is then
// ended by a run of the application's own loop, so that later loops run.
TEST_F(EditEnginePreferencesTest, QuittingTheApplicationEndsTheWaitAndEnablesTheWindow)
{
    // CloseLater is not used here, for it would report the close.
    editor->whenShown = [this](const Showing&) {
        QTimer::singleShot(0, &parent, [this] {
            parentDisabledWhileShown = !parent.isEnabled();
            Change();
            QCoreApplication::exit(0);
        });
    };
    EXPECT_TRUE(EditEnginePreferences(&parent, Editor(), Preferences(), u"Formal", false, nullptr));
    EXPECT_TRUE(parentDisabledWhileShown);
    EXPECT_TRUE(parent.isEnabled());
    ASSERT_EQ(editor->shownModeless.size(), 1u);
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    EXPECT_EQ(CallFinished(editor->shownModeless[0].notifier.Get()), S_OK) << "a late close is harmless";
    EXPECT_TRUE(parent.isEnabled());
}

TEST_F(EditEnginePreferencesTest, ADialogClosedBeforeTheShowReturnsEndsAtOnce)
{
    // The close comes inside the show call itself, before the timer-driven wait of the other tests
    // could begin; a wait that missed it would have nothing to end it.
    editor->whenShown = [](const Showing& showing) { EXPECT_EQ(CallFinished(showing.notifier.Get()), S_OK); };
    EXPECT_FALSE(EditEnginePreferences(&parent, Editor(), Preferences(), u"Formal", false, nullptr));
    EXPECT_TRUE(parent.isEnabled());
}

TEST_F(EditEnginePreferencesTest, ANullParentIsAllowed)
{
    // The fixture's parent still serves as the timer's context; only the call under test gets
    // null.
    CloseLater([](const Showing&) {});
    EXPECT_FALSE(EditEnginePreferences(nullptr, Editor(), Preferences(), u"", false, nullptr));
    ASSERT_EQ(editor->shownModeless.size(), 1u);
    EXPECT_EQ(editor->shownModeless[0].parentWindow, 0);
}

} // namespace
} // namespace client
