// The document's look-ups: the word of the selection handed to the dictionary browser as
// an entry object of the editor's own, the same word through the component launcher to
// another look-up component, the entry editor opened on a new user-dictionary entry, and
// the wait for the browser's window on the GUI thread's timer.
#include "DictionaryCommandsFixture.h"

#include "editor/commands/DictionaryBrowserWindowWait.h"
#include "editor/document/DictionaryBrowserConnection.h"

#include "client/engine/SingleDictionaryBrowsingLookupResultEntry.h"
#include "client/framework/NemboAppletInterfaces.h"
#include "common/services/DictionaryLookupResultEntryRef.h"
#include "common/services/EngineClientErrors.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/com/Bstr.h"
#include "platform/ui/CmdUI.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace editor::testing {
namespace {

using client::kMatchAllInflectionNames;

// A new browser set up, then given the preferences with the connection's interfaces and
// the title; a browser that follows again gets the engine's preferences, those of the
// interfaces and the title.
const std::vector<std::string> kSyncedBrowser = {
    "path:Quillmark_Corp\\DeroveravozEzuzezeve\\DictionaryBrowser Preferences", "prefs2", "parent:0", "prefs2",
    "suffix:Quillmark K MAX 2005 Deroveravoz Ezuzezeve"};
const std::vector<std::string> kResynced = {"prefs2", "prefs2", "suffix:Quillmark K MAX 2005 Deroveravoz Ezuzezeve"};

// The menu text is derived from the program id because error reports name a component by its menu
// text. The option is the number an applet later receives with its command.
client::CModuleInfo Module(const std::string& progId, std::int32_t option = 0)
{
    client::CModuleInfo module;
    module.progId = progId;
    module.menuText = "Viewer " + progId;
    module.option = option;
    return module;
}

// A look-up component that takes the word as an applet: each command's option, text, pair
// and style.
class LookupApplet final : public com::ComObject<LookupApplet, INemboAppletInterface2> {
public:
    // The texts are copied into strings before the call returns, so the record does not depend on
    // the caller's arguments.
    HRESULT CommandEx(LONG option, BSTR text, BSTR pair, BSTR style) override
    {
        commands.push_back({option, std::u16string(com::Bstr(text).View()), std::u16string(com::Bstr(pair).View()),
                            std::u16string(com::Bstr(style).View())});
        return S_OK;
    }
    struct Call {
        LONG option;
        std::u16string text, pair, style;
        // Member-wise equality lets a test compare a whole call, option and three texts, in one
        // expectation.
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> commands;
};

// The base fixture supplies the document, the main frame's component list and the fake browsers.
// By default a single component is listed, the one that leads to the dictionary browser, so a
// look-up without further choice ends there.
class DocLookupTest : public DictionaryCommandsTest {
protected:
    void SetUp() override
    {
        DictionaryCommandsTest::SetUp();
        AddWordSentences();
        main.modules = {Module("LexiconBrowser.Application")};
    }
    // Wraps the entry most recently handed to the browser. A look-up must have gone through first,
    // since back() needs an element. The check is an EXPECT because GoogleTest's ASSERT macros
    // cannot be used in a function that returns a value.
    client::DictionaryLookupResultEntryRef LastEntry()
    {
        EXPECT_FALSE(Browser().entries.empty());
        return client::DictionaryLookupResultEntryRef(Browser().entries.back().Get());
    }
};

TEST_F(DocLookupTest, TheLookupHandsTheBrowserTheSelectedTextOrTheWordAtTheCaret)
{
    struct Case {
        const char* what;
        SentenceSelection selection;
        std::u16string word, translation, dictionary, pos, subPOS;
    };
    // Equal start and end positions mean a caret. Positions 4 to 6 in the source select exactly
    // "ca", and text taken this way brings no translation or grammar. A caret at 1 in the
    // translation resolves to the whole source word "cat" with its details, while the unknown part
    // of speech comes with an empty dictionary name.
    const Case cases[] = {
        {"text selected", {eSelectionSource, 0, 4, 6, 1}, u"ca", u"", u"", u"", u""},
        {"a bare caret in a translated word", {eSelectionTranslation, 0, 1, 1, 1}, u"cat", u"BASE", u"mine.user",
         u"Noun", u"Common"},
        {"a word of the unknown part of speech", {eSelectionTranslation, 0, 6, 6, 1}, u"sat", u"BASE", u"", u"Unknown",
         u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.selection);
        ASSERT_TRUE(ui::RunCommand(*document, 33001, ui::CommandSource::Menu));
        const client::DictionaryLookupResultEntryRef entry = LastEntry();
        EXPECT_EQ(entry.GetSourceInflection(kMatchAllInflectionNames), std::vector<std::u16string>{c.word});
        // A missing translation still gives one element, an empty string, under the match-all
        // name; the list itself is not empty.
        EXPECT_EQ(entry.GetTranslationInflection(kMatchAllInflectionNames), std::vector<std::u16string>{c.translation});
        com::Bstr name;
        ASSERT_EQ(entry.Get()->get_dictionaryName(name.ReleaseAndGetAddressOf()), S_OK);
        EXPECT_EQ(name.View(), c.dictionary);
        EXPECT_EQ(entry.GetSourcePartOfSpeech(), c.pos);
        EXPECT_EQ(entry.GetSourceSubPartOfSpeech(), c.subPOS);
        EXPECT_EQ(entry.GetTranslationPartOfSpeech(), u"");
        EXPECT_TRUE(dictionaryBrowserCallInProgress) << "the window has not shown yet";
        // Ends this look-up's wait, so the next pass starts with the flag down.
        FinishBrowserWait();
    }
    // The expected log is the set-up of the one browser, then three calls for each look-up. The
    // second and third look-ups first bring the existing browser in line again, which makes 5 + 3
    // × 3 + 2 × 3 = 20 calls.
    std::vector<std::string> calls = kSyncedBrowser;
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            calls.insert(calls.end(), kResynced.begin(), kResynced.end());
        calls.insert(calls.end(), {"prefs2", "Select", "match"});
    }
    EXPECT_EQ(Browser().calls, calls) << "one browser, told the document's preferences each time";
}

TEST_F(DocLookupTest, TheEntryAnswersItsFieldsAndKeepsLearningCountsWithinTheirRange)
{
    Select({eSelectionTranslation, 0, 1, 1, 1});
    document->OnLookup();
    const client::DictionaryLookupResultEntryRef entry = LastEntry();
    EXPECT_EQ(entry.GetSourceInflection(u"Past"), std::vector<std::u16string>{}) << "another name: no element";
    EXPECT_EQ(entry.GetSemanticSlot(u"Sense"), std::vector<std::u16string>{});
    com::Bstr attribute;
    EXPECT_EQ(entry.Get()->get_MiscelaneousAttribute(com::Bstr(u"Any").Get(), attribute.ReleaseAndGetAddressOf()),
              E_INVALIDARG);

    // Learning counts are reached through a second interface of the same entry object.
    com::ComPtr<IDictionaryLookupResultEntry_LearningData> learning;
    ASSERT_EQ(entry.Get()->QueryInterface(IID_IDictionaryLookupResultEntry_LearningData,
                                          learning.ReleaseAndGetVoidAddress()),
              S_OK);
    const com::Bstr name(kMatchAllInflectionNames);
    struct Case {
        FLOAT count;
        HRESULT result;
        LONG recorded;
        FLOAT read;
    };
    // Both ends of the range, -1 and 1, are accepted. A value outside it is refused and leaves
    // nothing recorded, so the count reads 0.
    const Case cases[] = {{1.5F, E_INVALIDARG, 0, 0.0F}, {-1.01F, E_INVALIDARG, 0, 0.0F}, {-1.0F, S_OK, 1, -1.0F},
                          {1.0F, S_OK, 1, 1.0F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Without the reset, the count stored by the -1.0 case would still be recorded when the
        // 1.0 case runs.
        learning->ResetLearningCount(name.Get());
        EXPECT_EQ(learning->put_LearningCount(name.Get(), c.count), c.result);
        LONG recorded = -1;
        // 7 lies outside the accepted range, so a read that left the variable untouched would
        // show.
        FLOAT read = 7.0F;
        ASSERT_EQ(learning->IsRecorded(name.Get(), &recorded), S_OK);
        ASSERT_EQ(learning->get_LearningCount(name.Get(), &read), S_OK);
        EXPECT_EQ(recorded != 0, c.recorded != 0);
        EXPECT_EQ(read, c.read);
    }
}

TEST_F(DocLookupTest, AnotherComponentGetsTheWordAsOneArgumentWithThePairAndStyle)
{
    constexpr CLSID kAppletClass = {0x3E9A5C21, 0x71B2, 0x4C0D, {0x8A, 0x61, 0x1F, 0x52, 0x3B, 0x90, 0x4E, 0x01}};
    const com::ComPtr<LookupApplet> applet = LookupApplet::Create();
    // Serves the program id for as long as this object lives. The same applet is handed out on
    // each request, so its commands gather in one list. The lambda holds the pointer by reference,
    // which works because the applet is declared first and outlives it.
    client::testing::ServedClass servedApplet(u"Test.LookupApplet", kAppletClass, [&applet] {
        return com::ComPtr<IUnknown>(static_cast<INemboAppletInterface2*>(applet.Get()));
    });
    // The applet sits at index 1, the value chosen below, and its option 4 must come back in the
    // recorded calls.
    main.modules = {Module("LexiconBrowser.Application"), Module("Test.LookupApplet", 4)};
    const std::u16string longWord(10000, u'w');
    // Quotes, blanks, a leading dash or slash and a length of 10,000 characters would be split,
    // taken as switches or cut if the word travelled as part of a command line. They must arrive
    // unchanged.
    const std::u16string words[] = {u"cat", u"\"quoted\" and blank", u"-leading", u"/reuse", longWord};
    for (const std::u16string& word : words) {
        document->lookupDictionaryCommand = 1;
        // The last field names a component; left empty, the document's chosen one is used. The
        // second field, the translation, does not reach an applet.
        document->LookupInDictionaryBrowser({word, u"ignored", u"", u"", u"", ""});
    }
    ASSERT_EQ(applet->commands.size(), std::size(words));
    for (std::size_t i = 0; i < std::size(words); ++i)
        EXPECT_EQ(applet->commands[i], (LookupApplet::Call{4, words[i], u"English to Japanese", u""}));
    EXPECT_TRUE(browsers.empty()) << "no entry object and no browser";
    EXPECT_FALSE(dictionaryBrowserCallInProgress);

    // Choice 0 is the dictionary browser, so only the program id in the request can bring this
    // word to the applet.
    document->lookupDictionaryCommand = 0;
    document->LookupInDictionaryBrowser({u"named", u"", u"", u"", u"", "Test.LookupApplet"});
    EXPECT_EQ(applet->commands.back().text, u"named") << "the request's component wins over the chosen one";
}

// Index 5 in a list of one falls back to index 0. With the list emptied there is nothing to fall
// back on, and the entry count stays at the 1 left by the first look-up.
TEST_F(DocLookupTest, AChoicePastTheListTakesTheFirstComponentAndAnEmptyListDoesNothing)
{
    document->lookupDictionaryCommand = 5;
    document->LookupInDictionaryBrowser({u"cat", u"", u"", u"", u"", ""});
    EXPECT_EQ(Browser().calls.back(), "match");
    FinishBrowserWait();

    main.modules.clear();
    document->LookupInDictionaryBrowser({u"dog", u"", u"", u"", u"", ""});
    EXPECT_EQ(Browser().entries.size(), 1u);
    EXPECT_FALSE(dictionaryBrowserCallInProgress);
}

// Only this error type is caught, so a different exception would fail the test by escaping it.
TEST_F(DocLookupTest, AComponentThatCannotBeReachedIsReportedAsAnAppletError)
{
    main.modules = {Module("Test.NotInstalled")};
    try {
        document->LookupInDictionaryBrowser({u"cat", u"", u"", u"", u"", ""});
        ADD_FAILURE() << "nothing reported";
    } catch (const client::AppletCreationError_CannotBeFound& error) {
        EXPECT_EQ(error.AppletName(), "Viewer Test.NotInstalled");
    }
}

// The exception must leave neither the flag raised nor a wait running, as nothing would come later
// to lower the flag.
TEST_F(DocLookupTest, AnEngineInItsErrorStateRefusesTheLookupAndClearsTheFlag)
{
    document->engineInErrorState = true;
    EXPECT_THROW(document->LookUpInDictionaryBrowser(u"cat"), TranslatorAssistantDoc::EngineInErrorStateException);
    EXPECT_FALSE(dictionaryBrowserCallInProgress);
    EXPECT_FALSE(DictionaryBrowserWindowWait::Running());
    EXPECT_TRUE(Browser().entries.empty());
}

// The first check is made inside the command itself, so one is already counted when it returns
// with the window still hidden. Further checks need the event loop.
TEST_F(DocLookupTest, TheWaitEndsWhenTheBrowsersWindowShowsWhileTheGuiThreadGoesOn)
{
    DictionaryBrowserWindowWait::SetInterval(std::chrono::milliseconds(1));
    document->LookUpInDictionaryBrowser(u"cat");
    EXPECT_TRUE(dictionaryBrowserCallInProgress) << "the command returned before the window showed";
    EXPECT_EQ(DictionaryBrowserWindowWait::ChecksMade(), 1);
    bool handled = false;
    // This runs only if the event loop turns during the wait. It makes the window visible, so the
    // wait ends well before its last check.
    QTimer::singleShot(0, [this, &handled] {
        handled = true;
        EXPECT_TRUE(dictionaryBrowserCallInProgress);
        Browser().visible = 1;
    });
    FinishBrowserWait();
    EXPECT_TRUE(handled);
    EXPECT_FALSE(dictionaryBrowserCallInProgress);
    EXPECT_LT(DictionaryBrowserWindowWait::ChecksMade(), DictionaryBrowserWindowWait::kChecks);

    // The browser is hidden again for a second wait, and the zero interval lets it go through its
    // full number of checks without delay.
    Browser().visible = 0;
    DictionaryBrowserWindowWait::SetInterval(std::chrono::milliseconds(0));
    document->LookUpInDictionaryBrowser(u"cat");
    FinishBrowserWait();
    EXPECT_EQ(DictionaryBrowserWindowWait::ChecksMade(), DictionaryBrowserWindowWait::kChecks)
        << "a window that never shows ends the wait after the last check";
    EXPECT_FALSE(dictionaryBrowserCallInProgress);
}

// The first look-up is there to make the browser, whose window can then be shown before the second
// one starts.
TEST_F(DocLookupTest, TheWaitEndsAtOnceForAVisibleWindow)
{
    document->LookUpInDictionaryBrowser(u"cat");
    FinishBrowserWait();
    Browser().visible = 1;
    document->LookUpInDictionaryBrowser(u"dog");
    EXPECT_FALSE(DictionaryBrowserWindowWait::Running());
    // The count starts over with each wait: it is 1 here although the first look-up made checks of
    // its own.
    EXPECT_EQ(DictionaryBrowserWindowWait::ChecksMade(), 1);
    EXPECT_FALSE(dictionaryBrowserCallInProgress);
}

TEST_F(DocLookupTest, TheEntryEditorGetsANewUserEntryOfTheEnginesBrowsingService)
{
    struct Case {
        const char* what;
        std::u16string pos;
        std::u16string sourceDictionary;
    };
    // With a known part of speech the browser is asked for "edit:mine.user:other.user". With the
    // unknown one the source dictionary is dropped and the call becomes "edit::other.user".
    const Case cases[] = {{"a known part of speech", u"Noun", u"mine.user"}, {"the unknown one", u"Unknown", u""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing against the earlier count shows that a pass makes exactly one entry.
        const std::size_t made = browsing->created.size();
        document->EditUserDictionaryEntry(u"cat", u"猫", u"mine.user", u"other.user", c.pos, u"Common");
        ASSERT_EQ(browsing->created.size(), made + 1);
        const client::testing::EntryData& data = browsing->created.back()->data;
        EXPECT_EQ(data.source.inflections, (client::testing::TextMap{{kMatchAllInflectionNames, u"cat"}}));
        EXPECT_EQ(data.translation.inflections, (client::testing::TextMap{{kMatchAllInflectionNames, u"猫"}}));
        EXPECT_EQ(data.source.partOfSpeech, c.pos);
        EXPECT_EQ(data.source.subPartOfSpeech, u"Common");
        // The part of speech passed in describes the source word only.
        EXPECT_EQ(data.translation.partOfSpeech, u"");
        const std::string source = QString::fromStdU16String(c.sourceDictionary).toStdString();
        EXPECT_EQ(Browser().calls.back(), "edit:" + source + ":other.user");
        // COM compares object identity through IUnknown, as two interface pointers to one object
        // may differ. The entry the browser got is therefore the very one the service made.
        EXPECT_EQ(com::QueryAs<IUnknown>(Browser().entries.back().Get()).Get(), browsing->created.back()->Unknown());
        ASSERT_FALSE(services->browsingPreferences.empty());
        // The service is asked with both dictionaries, numbered from 0, and an empty third name
        // shows that the list ends there. Dictionary_0 is set even when the browser call leaves
        // the source dictionary out.
        const client::ITranslationPreferences2Helper asked(services->browsingPreferences.back().Get());
        EXPECT_EQ(asked.GetPreference(std::string_view("Dictionary_0")), "mine.user");
        EXPECT_EQ(asked.GetPreference(std::string_view("Dictionary_1")), "other.user");
        EXPECT_EQ(asked.GetPreference(std::string_view("Dictionary_2")), "");
        EXPECT_NE(services->browsingPreferences.back().Get(), document->GetPreferences().Get())
            << "a new preferences object, not the document's";
        FinishBrowserWait();
    }
}

// First the service makes no more entries, then it is not offered at all; both surface as a thrown
// HRESULT. The entry is made before a browser is connected, so no browser exists afterwards and
// the flag is down.
TEST_F(DocLookupTest, AnEntryThatCannotBeMadeLeavesBeforeTheBrowserIsAsked)
{
    browsing->newEntryLimit = 0;
    EXPECT_THROW(document->EditUserDictionaryEntry(u"cat", u"猫", u"mine.user", u"other.user", u"Noun", u""), HRESULT);
    services->offersBrowsing = false;
    EXPECT_THROW(document->EditUserDictionaryEntry(u"cat", u"猫", u"mine.user", u"other.user", u"Noun", u""), HRESULT);
    EXPECT_TRUE(browsers.empty());
    EXPECT_FALSE(dictionaryBrowserCallInProgress);
}

// The first argument tells activation from deactivation and the second allows a missing connection
// to be made. A connection that exists is updated on activation without that permission.
TEST_F(DocLookupTest, SyncingGivesTheBrowserTheTitleOnlyWhenItExistsOrIsForced)
{
    document->SyncDictionaryBrowser(true, false, false);
    EXPECT_FALSE(DictionaryBrowserConnection::Exists());
    document->SyncDictionaryBrowser(false, true, false);
    EXPECT_FALSE(DictionaryBrowserConnection::Exists()) << "deactivation makes nothing";
    document->SyncDictionaryBrowser(true, true, true);
    EXPECT_EQ(Browser().calls, kSyncedBrowser);
    document->SyncDictionaryBrowser(true, false, false);
    std::vector<std::string> calls = kSyncedBrowser;
    calls.insert(calls.end(), kResynced.begin(), kResynced.end());
    EXPECT_EQ(Browser().calls, calls) << "the existing connection follows again";
    Browser().result = E_FAIL;
    EXPECT_NO_THROW(document->SyncDictionaryBrowser(true, false, false)) << "a refusing browser is passed over";
}

// Switching documents goes through here, so leaving one must not call the browser and entering one
// must not start it.
TEST_F(DocLookupTest, TheActivatedDocumentBringsAnExistingBrowserInLineAndTheLeftOneLeavesIt)
{
    document->SyncCompanionWindows(true);
    EXPECT_FALSE(DictionaryBrowserConnection::Exists()) << "activation makes no browser";
    document->SyncDictionaryBrowser(true, true, false);
    // Drops the set-up calls, so the log compared below holds only what activation adds.
    Browser().calls.clear();
    document->SyncCompanionWindows(false);
    EXPECT_TRUE(Browser().calls.empty());
    document->SyncCompanionWindows(true);
    EXPECT_EQ(Browser().calls, kResynced);
}

} // namespace
} // namespace editor::testing
