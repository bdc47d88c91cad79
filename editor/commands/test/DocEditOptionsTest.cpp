// The document's run of the options editor for a style, as the status bar's style chooser
// asks for it: the dictionary browser follows the document and goes to the editor, the flag
// that keeps the browser connection is set while the editor runs, and only a confirmed edit
// is checked and marks the document.
#include "DictionaryCommandsFixture.h"

#include "editor/document/DictionaryBrowserConnection.h"

#include "common/services/TranslationPreferencesHelper.h"
#include "platform/com/Bstr.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace editor::testing {
namespace {

using client::testing::TestOptionsEditor;
using client::testing::TestPreferences;

// Plays the editor's part at the end of a dialog: it invokes member 1 of the notifier with one
// unnamed argument, an object pointer that is null. As the variant holds no reference, it needs no
// clearing afterwards.
HRESULT CallFinished(IDispatch* notifier)
{
    VARIANT editor;
    VariantInit(&editor);
    editor.vt = VT_DISPATCH;
    editor.pdispVal = nullptr;
    DISPPARAMS parameters{&editor, nullptr, 1, 0};
    return notifier->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
}

class DocEditOptionsTest : public DictionaryCommandsTest {
protected:
    // The editor's dialog closes once Qt's loop runs; with `change`, the user changed a value.
    void CloseEditorWhenShown(bool change)
    {
        // Runs while the editor is being shown. It samples the state at once but leaves the
        // closing to the event loop, so the notifier is called after this function has returned
        // and the document is waiting.
        optionsEditor->whenShown = [this, change](const TestOptionsEditor::Showing& showing) {
            // Must be read here, because the flag is cleared again by the time the edit returns to
            // the test.
            flagWhileShown = dictionaryBrowserCallInProgress;
            browserShown = showing.dictionaryBrowser;
            // The timer's function keeps its own reference, so the notifier lives until the call
            // is made.
            com::ComPtr<IDispatch> notifier = showing.notifier;
            QTimer::singleShot(0, [this, notifier, change] {
                // Both kinds of closing make the same call to the notifier. What makes the edit
                // count as confirmed is the value changed before it. The casts hold because the
                // tests edit TestPreferences objects.
                if (change)
                    static_cast<TestPreferences*>(static_cast<ITranslationPreferences2*>(optionsEditor->edited.back()))
                        ->put_Preference(com::Bstr(u"Speed").Get(), com::Bstr(u"3").Get());
                EXPECT_EQ(CallFinished(notifier.Get()), S_OK);
            });
        };
    }
    // The tests keep the returned pointer and hand it back to the edit, so they can check that
    // this very object was edited.
    com::ComPtr<IDispatch> StylePreferences()
    {
        return document->GetOptionPreferences("", document->EnsureEngineSpecification());
    }

    bool flagWhileShown = false;
    com::ComPtr<IDispatch> browserShown;
};

TEST_F(DocEditOptionsTest, AConfirmedEditIsCheckedAndMarksTheDocument)
{
    CloseEditorWhenShown(true);
    // Starts in the error state so that its end shows the check has run; the cancelled edit below
    // must leave it set.
    document->engineInErrorState = true;
    const com::ComPtr<IDispatch> preferences = StylePreferences();
    EXPECT_TRUE(document->EditOptionPreferences("", document->EnsureEngineSpecification(), preferences.Get(), nullptr));
    EXPECT_TRUE(document->IsModified());
    EXPECT_FALSE(document->engineInErrorState) << "the checked preferences end the error state";
    EXPECT_TRUE(flagWhileShown);
    EXPECT_FALSE(dictionaryBrowserCallInProgress);
    ASSERT_FALSE(optionsEditor->edited.empty());
    EXPECT_EQ(optionsEditor->edited.back(), preferences.Get()) << "the style's preferences are the ones edited";
    EXPECT_EQ(client::ITranslationPreferences2Helper(preferences.Get()).GetPreference(std::string_view("Speed")), "3");
    ASSERT_TRUE(browserShown) << "the browser that follows the document";
    // Two interface pointers to one COM object may differ in value, so both are turned into
    // IUnknown, which identifies the object.
    EXPECT_EQ(com::QueryAs<IUnknown>(browserShown.Get()).Get(),
              com::QueryAs<IUnknown>(static_cast<IDictionaryBrowserApplication*>(&Browser())).Get());
    const std::vector<std::string>& calls = Browser().calls;
    // Earlier calls to the browser are allowed; the last two are the ones that matter, and the
    // size is checked before counting back from the end.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "suffix:Quillmark K MAX 2005 Deroveravoz Ezuzezeve");
    EXPECT_EQ(calls.back(), "prefs2");
    EXPECT_EQ(Browser().preferences.back().Get(), preferences.Get()) << "the browser works on the edited style";
}

TEST_F(DocEditOptionsTest, ACancelledEditChangesNothing)
{
    CloseEditorWhenShown(false);
    document->engineInErrorState = true;
    const com::ComPtr<IDispatch> preferences = StylePreferences();
    EXPECT_FALSE(document->EditOptions("", document->EnsureEngineSpecification(), preferences.Get(), nullptr));
    // The editor was shown and closed as in the confirmed case, but without a changed value there
    // is no check and no mark.
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(document->engineInErrorState);
    EXPECT_TRUE(flagWhileShown);
    EXPECT_FALSE(dictionaryBrowserCallInProgress);
}

TEST_F(DocEditOptionsTest, WithoutAnEngineDescriptionNothingRuns)
{
    // An empty specification ends the edit before an editor is shown or a browser connection made.
    EXPECT_FALSE(document->EditOptions("", client::TranslationEngineSpecificationRef(), nullptr, nullptr));
    EXPECT_TRUE(optionsEditor->shownModeless.empty());
    EXPECT_FALSE(DictionaryBrowserConnection::Exists());
}

TEST_F(DocEditOptionsTest, AFailedCheckLeavesTheEditWithItsErrorAndClearsTheFlag)
{
    CloseEditorWhenShown(true);
    const com::ComPtr<IDispatch> preferences = StylePreferences();
    // Makes the check of the edited preferences fail. The edit has to be a confirmed one, since a
    // cancelled edit never reaches the check.
    static_cast<TestPreferences*>(static_cast<ITranslationPreferences2*>(preferences.Get()))->validateResult =
        E_ACCESSDENIED;
    // The error leaves as a thrown HRESULT. The flag must be cleared on this way out too, which
    // the last line of the test checks.
    EXPECT_THROW(document->EditOptions("", document->EnsureEngineSpecification(), preferences.Get(), nullptr), HRESULT);
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(dictionaryBrowserCallInProgress);
}

// The options commands run the editor the same way, on the document's own style.
TEST_F(DocEditOptionsTest, TheOptionsCommandHandsTheEditorTheBrowserThatFollowsTheDocument)
{
    CloseEditorWhenShown(false);
    // Here the document picks the preferences itself, so the test has no pointer of its own and
    // compares the browser's with the one the editor received.
    document->EditTranslationOptions(nullptr, nullptr);
    ASSERT_EQ(optionsEditor->shownModeless.size(), 1u);
    EXPECT_TRUE(flagWhileShown);
    EXPECT_FALSE(dictionaryBrowserCallInProgress);
    ASSERT_TRUE(browserShown) << "the browser that follows the document";
    EXPECT_EQ(com::QueryAs<IUnknown>(browserShown.Get()).Get(),
              com::QueryAs<IUnknown>(static_cast<IDictionaryBrowserApplication*>(&Browser())).Get());
    const std::vector<std::string>& calls = Browser().calls;
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "suffix:Quillmark K MAX 2005 Deroveravoz Ezuzezeve");
    EXPECT_EQ(calls.back(), "prefs2");
    // Guards the call to back() below, which is undefined on an empty list.
    ASSERT_FALSE(optionsEditor->edited.empty());
    EXPECT_EQ(Browser().preferences.back().Get(), optionsEditor->edited.back())
        << "the browser works on the preferences being edited";
    EXPECT_FALSE(document->IsModified());
}

} // namespace
} // namespace editor::testing
