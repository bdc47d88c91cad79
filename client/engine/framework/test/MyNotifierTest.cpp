/*
 * Checks the two ways a notifier hands a disabled parent widget back: by the finished call, made
 * late-bound as an options editor makes it, or by its own last release. The finished call also
 * sets the shared done flag, while the release leaves it false. The later tests pin down that the
 * notifier acts on the state it remembers, not on the widget's, and that it outlives its parent.
 */
#include "client/engine/framework/MyNotifier.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace client {
namespace {

// What an options editor does when its dialog closes: the late-bound call by number.
HRESULT CallFinished(IDispatch* notifier)
{
    // The call carries one argument, typed as an object but null, so it stands for an editor
    // without there being one.
    VARIANT editor;
    VariantInit(&editor);
    editor.vt = VT_DISPATCH;
    editor.pdispVal = nullptr;
    DISPPARAMS parameters{&editor, nullptr, 1, 0};
    return notifier->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
}

TEST(MyNotifierTest, TheEditorsFinishedCallEnablesTheParentAndEndsTheWait)
{
    QWidget parent;
    auto done = std::make_shared<bool>(false);
    com::ComPtr<MyNotifier> notifier = MyNotifier::Create(&parent, done);
    notifier->SetEnabled(false);
    EXPECT_FALSE(parent.isEnabled());
    com::ComPtr<IDispatch> late;
    ASSERT_EQ(notifier->QueryInterface(IID_IPreferencesEditorNotifier, late.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_EQ(CallFinished(late.Get()), S_OK);
    EXPECT_TRUE(parent.isEnabled());
    EXPECT_TRUE(*done);
}

TEST(MyNotifierTest, TheLastReleaseEnablesAParentStillDisabled)
{
    QWidget parent;
    auto done = std::make_shared<bool>(false);
    com::ComPtr<MyNotifier> notifier = MyNotifier::Create(&parent, done);
    notifier->SetEnabled(false);
    notifier.Reset();
    EXPECT_TRUE(parent.isEnabled());
    EXPECT_FALSE(*done) << "the dialog was not said to be finished";
}

TEST(MyNotifierTest, TheParentIsTouchedOnlyWhenTheStateChanges)
{
    QWidget parent;
    com::ComPtr<MyNotifier> notifier = MyNotifier::Create(&parent, nullptr);
    notifier->SetEnabled(true);
    // The widget is disabled behind the notifier's back. Had the next SetEnabled(true) been passed
    // on, the widget would read enabled.
    parent.setEnabled(false);
    notifier->SetEnabled(true);
    EXPECT_FALSE(parent.isEnabled()) << "already enabled as far as the notifier knows";
    notifier.Reset();
    EXPECT_FALSE(parent.isEnabled()) << "the notifier never disabled it";
}

TEST(MyNotifierTest, AParentThatWentIsNotTouched)
{
    auto parent = std::make_unique<QWidget>();
    auto done = std::make_shared<bool>(false);
    com::ComPtr<MyNotifier> notifier = MyNotifier::Create(parent.get(), done);
    notifier->SetEnabled(false);
    // The parent goes while the notifier still has it disabled, so the finished call has a widget
    // to enable that no longer exists.
    parent.reset();
    EXPECT_EQ(notifier->NoteShowPreferencesDialogFinished(nullptr), S_OK);
    EXPECT_TRUE(*done);
}

} // namespace
} // namespace client
