// The document's commands on its user dictionaries and translation memories: a word to the
// browser's entry editor, sentence pairs to the engine's memory browser, a dictionary or a
// memory opened, the translation options' dictionaries panel when there is none, and the
// popups of one item per dictionary with their graying by feature and selection.
#include "DictionaryCommandsFixture.h"

#include "editor/commands/DictionaryBrowserWindowWait.h"
#include "editor/document/DictionaryBrowserConnection.h"

#include "client/engine/SingleDictionaryBrowsingLookupResultEntry.h"
#include "common/services/EngineClientErrors.h"
#include "platform/com/Bstr.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/CommandActions.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

namespace editor::testing {
namespace {

// Checks the document's commands that add words and sentence pairs to its dictionaries and open
// them, and the popups that list these. A test chooses dictionaries and a selection, runs a
// command by number and looks at what the scripted browsers and editors recorded. The ranges start
// at 30301 for adding a word, 30401 for adding sentences, 30601 for opening a user dictionary and
// 30701 for opening a memory; the offset in the range is the index in the matching list. Features
// and selection decide which popup items are gray.
const std::u16string kNotAppropriate = u"The selection is not appropriate for adding to a UD.";

// What an options editor does when its dialog closes: the late-bound call by number.
HRESULT CallFinished(IDispatch* notifier)
{
    // The single argument is a null object pointer, which holds no reference, so nothing has to be
    // cleared afterwards.
    VARIANT editor;
    VariantInit(&editor);
    editor.vt = VT_DISPATCH;
    editor.pdispVal = nullptr;
    DISPPARAMS parameters{&editor, nullptr, 1, 0};
    return notifier->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
}

// A popup's items: command, text, enabled.
struct Item {
    unsigned id;
    std::u16string text;
    bool enabled;
    bool operator==(const Item&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Item& item)
{
    return out << item.id << " " << QString::fromStdU16String(item.text).toStdString() << " " << item.enabled;
}

std::vector<Item> Items(const QMenu& menu)
{
    std::vector<Item> items;
    for (const QAction* action : menu.actions())
        items.push_back({ui::CommandOf(*action).value_or(0), action->text().toStdU16String(), action->isEnabled()});
    return items;
}

class DocDictionaryCommandsTest : public DictionaryCommandsTest {
protected:
    void SetUp() override
    {
        DictionaryCommandsTest::SetUp();
        AddWordSentences();
        // Becomes sentence 2, translated but without word entries. With the two from
        // AddWordSentences, index 0 is translated, 1 is not and 2 is, which the sentence tests
        // count on.
        document->database.AppendSentence({u"Dogs bark.", u"犬が吠える。", {}, {}});
        features->offered = {u"UDs", u"AddWordToUDCommand", u"TMAs", u"AddSentencesToTMA"};
        optionsEditor->whenShown = [](const client::testing::TestOptionsEditor::Showing& showing) {
            com::ComPtr<IDispatch> notifier = showing.notifier;
            // The zero timer puts off the closing call until the event loop runs, so the call that
            // shows the editor can return first, as with a real modeless dialog. The copied ComPtr
            // keeps the notifier alive until then.
            QTimer::singleShot(0, [notifier] { EXPECT_EQ(CallFinished(notifier.Get()), S_OK); });
        };
    }
    bool Run(unsigned id) { return ui::RunCommand(*document, id, ui::CommandSource::Menu); }
    ui::CmdUI Update(unsigned id)
    {
        ui::CmdUI item(id);
        item.DoUpdate(*document, true);
        return item;
    }
    // Whether the options editor was opened on its dictionaries panel once since the last call.
    bool OpenedDictionariesPanel()
    {
        // Both records must hold exactly one element, so a panel opened twice fails as well. They
        // are emptied afterwards, which lets a loop ask again after each command.
        const bool opened = optionsEditor->panels == std::vector<std::u16string>{u"DictionariesPanel"} &&
                            optionsEditor->shownModeless.size() == 1;
        optionsEditor->panels.clear();
        optionsEditor->shownModeless.clear();
        return opened;
    }
    std::vector<Item> Filled(unsigned firstId)
    {
        QMenu menu;
        // The command number of the first item tells FillDictionaryMenu which list to use; the
        // placeholder itself is replaced.
        menu.addAction(ui::MakeCommandAction(firstId, QStringLiteral("placeholder"), &menu));
        EXPECT_TRUE(document->FillDictionaryMenu(menu));
        return Items(menu);
    }
};

TEST_F(DocDictionaryCommandsTest, AddingAWordWithNothingUsableAtTheCaretTellsTheUser)
{
    SetDictionaries({u"first.user"});
    // Sentence 1 begins with a space, so a caret at 0 touches no word. The message must come
    // without an entry being created or a browser started.
    Select({eSelectionSource, 1, 0, 0, 1});
    ASSERT_TRUE(Run(30301));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 304);
    EXPECT_NE(alerts.shown[0].text.find(kNotAppropriate), std::u16string::npos);
    EXPECT_TRUE(browsers.empty());
    EXPECT_TRUE(browsing->created.empty());
}

TEST_F(DocDictionaryCommandsTest, AddingAWordOpensTheEntryEditorOnTheCommandsDictionary)
{
    SetDictionaries({u"first.user", u"mine.user", u"tech.tech", u"memory.tma"});
    struct Case {
        const char* what;
        unsigned id;
        SentenceSelection selection;
        std::u16string word, translation, pos;
        std::string call;
    };
    // Only first.user and mine.user are user dictionaries, so 30302 means mine.user, and 30305,
    // index 4, falls back to first.user. The recorded call names the dictionary the word came from
    // and then the command's: "cat" comes from mine.user, so the second case gives
    // edit:mine.user:first.user. Plain text has no origin and leaves that part empty.
    const Case cases[] = {
        {"the second dictionary", 30302, {eSelectionTranslation, 0, 1, 1, 1}, u"cat", u"BASE", u"Noun",
         "edit:mine.user:mine.user"},
        {"past the list: the first", 30305, {eSelectionSource, 0, 4, 6, 1}, u"ca", u"BASE", u"Noun",
         "edit:mine.user:first.user"},
        {"plain text", 30301, {eSelectionSource, 1, 1, 4, 1}, u"Two", u"", u"", "edit::first.user"},
        {"two sentences: empty word fields", 30301, {eSelectionSource, 0, -1, -1, 2}, u"", u"", u"",
         "edit::first.user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.selection);
        ASSERT_TRUE(Run(c.id));
        ASSERT_FALSE(browsing->created.empty());
        const client::testing::EntryData& data = browsing->created.back()->data;
        // at throws if the key is missing, so the case of two sentences also proves that an empty
        // word field is written, not left out.
        EXPECT_EQ(data.source.inflections.at(client::kMatchAllInflectionNames), c.word);
        EXPECT_EQ(data.translation.inflections.at(client::kMatchAllInflectionNames), c.translation);
        EXPECT_EQ(data.source.partOfSpeech, c.pos);
        EXPECT_EQ(Browser().calls.back(), c.call);
        // The wait started by one command has to end before the next case, or it would still be
        // under way when the next command runs.
        FinishBrowserWait();
    }
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(DocDictionaryCommandsTest, WithoutADictionaryTheCommandsOpenTheDictionariesPanel)
{
    // tech.tech is neither a user dictionary nor a memory, so the lists these commands index are
    // empty.
    SetDictionaries({u"tech.tech"});
    Select({eSelectionSource, 0, 4, 6, 1});
    const unsigned silent[] = {30301, 30401, 30701};
    for (const unsigned id : silent) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(Run(id));
        EXPECT_TRUE(OpenedDictionariesPanel());
        EXPECT_TRUE(alerts.shown.empty()) << "no message";
    }
    ASSERT_TRUE(Run(30601));
    EXPECT_TRUE(OpenedDictionariesPanel());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 302);
    EXPECT_NE(alerts.shown[0].text.find(u"There is no user dictionary installed."), std::u16string::npos);
    // The options editor's run makes the dictionary browser follow the document; nothing is
    // looked up or shown in it.
    for (const auto& browser : browsers)
        for (const std::string& call : browser->calls)
            EXPECT_FALSE(call.starts_with("lookup:") || call.starts_with("edit:") || call == "match" ||
                         call == "Select" || call == "show" || call == "visible:1")
                << call;
    EXPECT_TRUE(memoryBrowsers.empty());
}

TEST_F(DocDictionaryCommandsTest, AddingSentencesSkipsUntranslatedAndEmptyOnesAndStillCallsTheBrowser)
{
    SetDictionaries({u"one.tma", u"two.tma"});
    struct Case {
        const char* what;
        unsigned id;
        SentenceSelection selection;
        std::vector<std::u16string> sources, translations;
    };
    // Sentence 1 has no translation and is left out of the first case's pairs. In the other two
    // cases no pair remains, and the browser is still called with empty lists and shown.
    const Case cases[] = {
        {"all three", 30402, {eSelectionSource, 0, -1, -1, 3}, {u"The cat sat.", u"Dogs bark."},
         {u"猫がそこに座った。", u"犬が吠える。"}},
        {"an untranslated one", 30401, {eSelectionTranslation, 1, 0, 0, 1}, {}, {}},
        {"an empty document", 30401, {eSelectionSource, 0, 0, 0, 1}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Singles out the last case. Its clearing is not undone within the test, so a case that
        // needs sentences must stand before it.
        if (c.selection.sentenceIndex == 0 && c.selection.sentenceCount == 1)
            document->ClearSentences();
        Select(c.selection);
        const bool modified = document->IsModified();
        ASSERT_TRUE(Run(c.id));
        EXPECT_EQ(document->IsModified(), modified) << "the document itself is left as it was";
        ASSERT_EQ(memoryBrowsers.size(), 1u);
        client::testing::TestTMABrowser& browser = *memoryBrowsers.back().Get();
        ASSERT_FALSE(browser.added.empty());
        EXPECT_EQ(browser.added.back().sources, c.sources);
        EXPECT_EQ(browser.added.back().translations, c.translations);
        EXPECT_EQ(browser.added.back().preferences.Get(), document->GetPreferences().Get());
        EXPECT_EQ(browser.shown.back(), 1);
        memoryBrowsers.clear();
    }
}

TEST_F(DocDictionaryCommandsTest, AddingSentencesWithoutASelectionOrPastTheListDoesNothing)
{
    SetDictionaries({u"one.tma"});
    // A default selection stands for no selection and gives a message. Further down, 30402 and
    // 30702 are index 1 in a list of one memory, and no browser is made for either.
    Select({});
    ASSERT_TRUE(Run(30401));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_NE(alerts.shown[0].text.find(u"Failed to add sentences to TMA."), std::u16string::npos);
    Select({eSelectionSource, 0, -1, -1, 2});
    ASSERT_TRUE(Run(30402));
    EXPECT_TRUE(memoryBrowsers.empty());
    ASSERT_TRUE(Run(30702));
    EXPECT_TRUE(memoryBrowsers.empty());
}

TEST_F(DocDictionaryCommandsTest, AMemoryBrowserThatRefusesLeavesTheCommandWithItsError)
{
    SetDictionaries({u"one.tma"});
    Select({eSelectionSource, 0, -1, -1, 2});
    // Drops the fixture's classes before serving one whose browser refuses the pairs, so the
    // command can reach no other.
    served.clear();
    served.push_back(std::make_unique<client::testing::ServedClass>(
        u"Test.LookupMemoryBrowser", CLSID{0x3E9A5C31, 0x71B2, 0x4C0D, {0x8A, 0x61, 0x1F, 0x52, 0x3B, 0x90, 0x4E, 1}},
        [this] {
            memoryBrowsers.push_back(client::testing::TestTMABrowser::Create());
            memoryBrowsers.back()->addResult = E_ACCESSDENIED;
            return com::ComPtr<IUnknown>(static_cast<ITMABrowsing*>(memoryBrowsers.back().Get()));
        }));
    EXPECT_THROW(document->OnAddSentencesToTMA(30401), HRESULT);
    // With no class served the browser cannot be created at all, which gives another exception
    // type than a refused call.
    served.clear();
    EXPECT_THROW(document->OnOpenTMA(30701), client::AppletCreationError);
}

TEST_F(DocDictionaryCommandsTest, OpeningAMemoryShowsItsBrowserOnIt)
{
    SetDictionaries({u"one.tma", u"two.tma"});
    ASSERT_TRUE(Run(30702));
    ASSERT_EQ(memoryBrowsers.size(), 1u);
    // A memory is opened by a file URL, whereas the user-dictionary editor gets the plain path.
    EXPECT_EQ(memoryBrowsers[0]->opened, std::vector<std::u16string>{u"file:///two.tma"});
    EXPECT_EQ(memoryBrowsers[0]->shown.back(), 1);
}

TEST_F(DocDictionaryCommandsTest, OpeningAUserDictionaryShowsItsEditorWhileTheFlagIsSet)
{
    SetDictionaries({u"one.user", u"two.user"});
    ASSERT_TRUE(Run(30602));
    ASSERT_EQ(dictionaryEditors.size(), 1u);
    EXPECT_EQ(dictionaryEditors[0]->paths, std::vector<std::u16string>{u"two.user"});
    EXPECT_EQ(dictionaryEditors[0]->shown.back(), 1);
    EXPECT_TRUE(dictionaryBrowserCallInProgress) << "the browser's window has not shown";
    FinishBrowserWait();
    EXPECT_FALSE(dictionaryBrowserCallInProgress);
    // Unlike adding a word, opening does not fall back to the first dictionary: 30609 is index 8
    // in a list of two.
    ASSERT_TRUE(Run(30609));
    EXPECT_EQ(dictionaryEditors.size(), 1u) << "past the list nothing is opened";
}

TEST_F(DocDictionaryCommandsTest, TheUpdateHandlersFollowTheEnginesFeatures)
{
    struct Case {
        std::set<std::u16string, std::less<>> offered;
        bool words, sentences;
    };
    // Each kind of command needs both of its features; the case with UDs alone shows that one is
    // not enough.
    const Case cases[] = {
        {{}, false, false},
        {{u"UDs"}, false, false},
        {{u"UDs", u"AddWordToUDCommand"}, true, false},
        {{u"TMAs", u"AddSentencesToTMA"}, false, true},
        {{u"UDs", u"AddWordToUDCommand", u"TMAs", u"AddSentencesToTMA"}, true, true},
    };
    for (const Case& c : cases) {
        features->offered = c.offered;
        EXPECT_EQ(Update(30301).Enabled(), c.words);
        EXPECT_EQ(Update(30398).Enabled(), c.words);
        EXPECT_EQ(Update(30401).Enabled(), c.sentences);
        EXPECT_EQ(Update(30498).Enabled(), c.sentences);
    }
    // Nothing is offered now, so only the failure of the questions can explain an enabled item.
    features->offered.clear();
    features->failing = {u"UDs", u"AddWordToUDCommand"};
    EXPECT_TRUE(Update(30301).Enabled()) << "a failing question counts as offered";
}

TEST_F(DocDictionaryCommandsTest, TheUserDictionaryPopupsListEveryDictionaryGrayedByFeatureAndSelection)
{
    SetDictionaries({u"Mine & Co.user", u"two.user", u"one.tma"});
    Select({eSelectionSource, 0, 4, 6, 1});
    // The memory is left out of both lists. The first item for adding carries Ctrl+H after a tab,
    // which Qt shows as a shortcut column; the popup for opening has none.
    EXPECT_EQ(Filled(30301),
              (std::vector<Item>{{30301, u"Mine && Co.user\tCtrl+H", true}, {30302, u"two.user", true}}));
    EXPECT_EQ(Filled(30601), (std::vector<Item>{{30601, u"Mine && Co.user", true}, {30602, u"two.user", true}}));

    features->offered = {u"UDs"};
    EXPECT_FALSE(Filled(30301)[0].enabled) << "adding needs its own feature";
    EXPECT_TRUE(Filled(30601)[1].enabled);

    features->offered = {u"UDs", u"AddWordToUDCommand"};
    // The caret is on the leading space, and this grays both popups, the one for opening too,
    // although its feature is offered.
    Select({eSelectionSource, 1, 0, 0, 1});
    for (const unsigned first : {30301u, 30601u}) {
        SCOPED_TRACE(first);
        for (const Item& item : Filled(first))
            EXPECT_FALSE(item.enabled) << "nothing usable selected";
    }

    SetDictionaries({u"one.tma"});
    Select({eSelectionSource, 0, 4, 6, 1});
    // The single item keeps the range's first command, so choosing it opens the dictionaries
    // panel. With the feature missing the text stays and the item is grayed.
    EXPECT_EQ(Filled(30301), (std::vector<Item>{{30301, u"No User Dictionaries Loaded...", true}}));
    features->offered.clear();
    EXPECT_EQ(Filled(30601), (std::vector<Item>{{30601, u"No User Dictionaries Loaded...", false}}));
}

TEST_F(DocDictionaryCommandsTest, TheMemoryPopupsListEveryMemoryGrayedByFeatureOrSelection)
{
    SetDictionaries({u"one.tma", u"two.tma", u"mine.user"});
    // AddSentencesToTMA is left out, so the adding items can be enabled only by the translated
    // sentence 2. The update handler for 30401, in contrast, asks for both features.
    features->offered = {u"TMAs"};
    Select({eSelectionSource, 2, 0, 0, 1});
    EXPECT_EQ(Filled(30401), (std::vector<Item>{{30401, u"one.tma", true}, {30402, u"two.tma", true}}))
        << "a translated sentence enables adding even without its feature";
    EXPECT_EQ(Filled(30701), (std::vector<Item>{{30701, u"one.tma", true}, {30702, u"two.tma", true}}));
    Select({});
    EXPECT_FALSE(Filled(30401)[1].enabled) << "no selection";
    document->ClearSentences();
    Select({eSelectionSource, 0, 0, 0, 1});
    EXPECT_FALSE(Filled(30401)[0].enabled) << "an empty sentence has nothing to add";
    // Opening depends on the feature and not on what is selected, so it stays enabled until the
    // feature goes.
    EXPECT_TRUE(Filled(30701)[0].enabled);

    features->offered.clear();
    EXPECT_FALSE(Filled(30701)[0].enabled);
    SetDictionaries({u"mine.user"});
    EXPECT_EQ(Filled(30401), (std::vector<Item>{{30401, u"No TMAs Loaded...", false}}));
    EXPECT_EQ(document->translationMemories, std::vector<std::string>{}) << "the list follows the preferences";
}

TEST_F(DocDictionaryCommandsTest, TheDocumentsPopupsOfTheFourRangesAreFilledWithTheDictionaries)
{
    SetDictionaries({u"first.user", u"second.user"});
    // No memory is set, so the two memory ranges get their one-line message. Comparing with the
    // placeholder as well rules out that both menus were left untouched.
    for (const unsigned first : {30301u, 30401u, 30601u, 30701u}) {
        SCOPED_TRACE(first);
        QMenu popup;
        popup.addAction(ui::MakeCommandAction(first, QStringLiteral("placeholder"), &popup));
        document->FillDocumentMenu(popup);
        EXPECT_EQ(Items(popup), Filled(first));
        EXPECT_NE(Items(popup), (std::vector<Item>{{first, u"placeholder", true}}));
    }
}

TEST_F(DocDictionaryCommandsTest, APopupOfAnotherFirstItemIsLeftAlone)
{
    // An empty menu has no first item to decide by, and 30101 lies outside the four ranges; both
    // give false, and the placeholder must survive.
    QMenu menu;
    EXPECT_FALSE(document->FillDictionaryMenu(menu));
    menu.addAction(ui::MakeCommandAction(30101, QStringLiteral("placeholder"), &menu));
    EXPECT_FALSE(document->FillDictionaryMenu(menu));
    EXPECT_EQ(Items(menu), (std::vector<Item>{{30101, u"placeholder", true}}));
}

} // namespace
} // namespace editor::testing
