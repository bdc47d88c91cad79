// The main window's dictionary commands with a fake engine (its word services served beside
// it) and a fake dictionary browser served through the object layer: which word a selection
// names and what the browser is handed for it, the look-up components, the user-dictionary
// submenu and the new user-dictionary entry, and what the user is told when the browser or
// the user dictionaries are missing.
#include "quick/DictionaryBrowserConnection.h"
#include "quick/MainWindow.h"
#include "quick/test/FakeWordServices.h"
#include "quick/test/WindowFixture.h"

#include "client/engine/SingleDictionaryBrowsingLookupResultEntry.h"
#include "client/engine/test/ServedClass.h"
#include "client/engine/test/TestEngineObjects.h"
#include "client/framework/NemboAppletInterfaces.h"
#include "client/framework/test/ComponentRegistry.h"
#include "common/services/TranslationPreferencesHelper.h"
// The test entries name a member "slots", which Qt defines as a keyword.
#pragma push_macro("slots")
#undef slots
#include "common/services/test/TestDictionaryObjects.h"
#pragma pop_macro("slots")
#include "platform/com/Bstr.h"
#include "platform/com/VariantArray.h"
#include "platform/text/Conversion.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Resources.h"

#include <QAction>
#include <QMenu>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace quick {
namespace {

using client::testing::ComponentRegistry;
using client::testing::ServedClass;
using client::testing::TestDictionaryBrowser;
using client::testing::TestEngineServices;
using testing::FakeWordServices;
using testing::WindowFixture;

constexpr CLSID kBrowserClass = {0x7C2E3F51, 0x4D66, 0x4B3B, {0x93, 0x50, 0x2E, 0x8D, 0x94, 0x31, 0x6A, 0xC7}};
// Must stay equal to the CLSID spelled out as text in the LookupComponents constructor, or the
// registry entry there describes another class.
constexpr CLSID kAppletClass = {0x7C2E3F52, 0x4D66, 0x4B3B, {0x93, 0x50, 0x2E, 0x8D, 0x94, 0x31, 0x6A, 0xC7}};

// "Red fox runs. " in three words: from the first dictionary of the list, from the second,
// and from no dictionary.
constexpr std::u16string_view kSource = u"Red fox runs. ";
// Seven characters: 赤い at 0, 狐 at 2 and 走る at 4 are the words, while が at 3 and 。 at 6 belong to
// none.
constexpr std::u16string_view kTranslation = u"赤い狐が走る。";

// A word is its start, its length, its part-of-speech number and its index into the shared rows;
// equal indices tie a source word to its translation. So {4, 3, 12, 1} is "fox", {2, 1, 22, 1} is
// 狐, and shared row 1 places both in dictionary 1. The numbers 11 to 13 must match the names that
// the LookupsTest constructor gives to the services, and 99999 lies far past any list used here.
client::FlatDictSources SentenceWords(std::uint32_t redDictionary = 0, std::uint32_t foxDictionary = 1)
{
    client::FlatDictSources words;
    words.shared = {{redDictionary, 3}, {foxDictionary, 3}, {99999, 4}};
    words.sourceWords = {{0, 3, 11, 0}, {4, 3, 12, 1}, {8, 4, 13, 2}};
    words.targetWords = {{0, 2, 21, 0}, {2, 1, 22, 1}, {4, 2, 23, 2}};
    return words;
}

// Works for the properties that need no name; the ones asked by inflection or slot name go through
// Texts.
std::u16string Text(IDictionaryLookupResultEntry& entry, HRESULT (IDictionaryLookupResultEntry::*get)(BSTR*))
{
    com::Bstr value;
    EXPECT_EQ((entry.*get)(value.ReleaseAndGetAddressOf()), S_OK);
    return value.String();
}

std::vector<std::u16string> Texts(IDictionaryLookupResultEntry& entry,
                                  HRESULT (IDictionaryLookupResultEntry::*get)(BSTR, VARIANT*), std::u16string_view name)
{
    VARIANT value;
    // A VARIANT starts out indeterminate, and it is read and cleared below even if the getter
    // fails, so it has to be made empty first.
    VariantInit(&value);
    EXPECT_EQ((entry.*get)(com::Bstr(name).Get(), &value), S_OK);
    EXPECT_EQ(value.vt, VT_ARRAY | VT_BSTR);
    // The filler tells an empty array, which must leave no texts, from a read that never touched
    // the vector.
    std::vector<std::u16string> texts{u"unread"};
    EXPECT_EQ(com::ReadVariantArray(value, &texts), S_OK);
    // Frees the array and its strings; the texts have been read out by then.
    VariantClear(&value);
    return texts;
}

// An applet recording each command it is given.
class RecordingApplet final : public com::ComObject<RecordingApplet, INemboAppletInterface2> {
public:
    // Records one line per call as command:text:pair:style, for example "0:fox:" followed by the
    // language pair and the option name.
    HRESULT CommandEx(LONG command, BSTR text, BSTR pair, BSTR style) override
    {
        commands.push_back(std::to_string(command) + ":" + text::ToUtf8(com::Bstr(text).String()) + ":" +
                           text::ToUtf8(com::Bstr(pair).String()) + ":" + text::ToUtf8(com::Bstr(style).String()));
        return S_OK;
    }
    std::vector<std::string> commands;
};

// Defined further down with the submenu tests, but already needed by the test without an engine.
std::vector<std::string> Items(const QMenu& popup);

class LookupsTest : public WindowFixture {
protected:
    LookupsTest()
    {
        // The word features come from one companion and the part-of-speech names and base forms
        // from the other. Both are kept as members, so that a test can change their answers or
        // read what they were asked.
        engine->companions = {com::ComPtr<IUnknown>(static_cast<IAlternateWord3*>(words.Get())),
                              com::ComPtr<IUnknown>(static_cast<IFinePOSInfo*>(services.Get()))};
        // Has to be the ProgID under which browserClass is served, or no command reaches the fake
        // browser.
        locatorState.engines[0].dictionaryBrowserProgID = u"Test.LookupBrowser";
        words->features = {{u"UDs", true}, {u"AddWordToUDCommand", true}};
        // Keyed by the part-of-speech numbers of SentenceWords. The null second name for 13 is
        // expected to reach the entry as an empty text.
        services->names = {{11, {u"Adjective", u"Colour"}}, {12, {u"Noun", u"Animal"}}, {13, {u"Verb", nullptr}}};
        services->baseForm = u"基本形";
        // New user-dictionary entries are made by this target, so tests find them in
        // target->created.
        services->browsing = client::testing::DispatchOf(static_cast<IDictionaryBrowsing_UDEditing*>(target.Get()));
        // The position in this list is the dictionary number in SentenceWords: 0 is main.sys and 1
        // is mine.user. The user-dictionary commands count the .user names alone, so there
        // mine.user is 0 and other.user is 1.
        SetDictionaries({u"main.sys", u"mine.user", u"other.user"});
    }
    ~LookupsTest() override
    {
        // The window belongs to the base class and would otherwise be destroyed after this class's
        // members. It has to go while the fake services and the served browser class still exist,
        // and before the connection is deleted.
        window.reset();
        DictionaryBrowserConnection::Delete();
    }

    // The dictionary list of the engine's preferences.
    void SetDictionaries(const std::vector<std::u16string>& names)
    {
        // Old names are erased first, because a shorter list would leave the tail of the longer
        // one: after {main.sys} alone, Dictionary_1 would still say mine.user. erase returns the
        // next position, so the loop header does not advance.
        auto& values = engine->preferences->values;
        for (auto it = values.begin(); it != values.end();)
            it = it->first.starts_with(u"Dictionary_") ? values.erase(it) : std::next(it);
        // Numbered from 0 without gaps, since an empty value ends the list for its readers.
        for (std::size_t i = 0; i < names.size(); ++i)
            values[u"Dictionary_" + text::FromUtf8(std::to_string(i))] = names[i];
    }

    // The sentence translated, the window shown with the source pane focused.
    void ShowTranslated(const client::FlatDictSources& sentenceWords = SentenceWords())
    {
        // A failed ASSERT in here returns from this helper alone; the calling test carries on and
        // meets the failure in its own checks.
        Window().SetSourceText(kSource);
        Translate();
        // Supplies the sentence with its word table, which is what lets a selection be matched to
        // a word. The check at the end demands exactly this text, so it also shows that
        // Translate() added none of its own.
        window->AppendTranslation(sentenceWords, static_cast<int>(kSource.size()), kTranslation);
        window->ShowMainWindow();
        // Activation and its events come before the focus, because the commands depend on which
        // pane has it.
        window->Frame()->activateWindow();
        QCoreApplication::processEvents();
        window->SourcePane()->setFocus();
        ASSERT_EQ(window->GetTranslatedText(), kTranslation);
    }

    // Sends the command along the frame's route. It uses the window member directly, so a test
    // first calls Window() or ShowTranslated().
    void Run(unsigned id) { ui::RunCommand(window->Frame()->Route(), id, ui::CommandSource::Posted); }

    // For use after a command that has reached the browser, as it returns the last one created.
    // The count also shows that repeated commands did not start a second browser.
    TestDictionaryBrowser& Browser()
    {
        EXPECT_EQ(browsers.size(), 1u);
        return *browsers.back().Get();
    }
    // Gives the entry of the latest call that handed one over, or null after a non-fatal failure,
    // so callers assert on the pointer before using it.
    com::ComPtr<IDictionaryLookupResultEntry> HandedEntry()
    {
        com::ComPtr<IDictionaryLookupResultEntry> entry;
        EXPECT_FALSE(Browser().entries.empty());
        if (!Browser().entries.empty()) {
            EXPECT_EQ(Browser().entries.back().As(&entry), S_OK);
        }
        return entry;
    }

    com::ComPtr<FakeWordServices> words = FakeWordServices::Create();
    com::ComPtr<TestEngineServices> services = TestEngineServices::Create();
    com::ComPtr<client::testing::TestSchema> schema = client::testing::TestSchema::Create(client::testing::SchemaData{});
    // Built from the schema, which therefore has to be declared above it.
    com::ComPtr<client::testing::TestTarget> target =
        client::testing::TestTarget::Create(client::testing::DispatchOf(static_cast<IDictionaryBrowsingSchema*>(schema.Get())).Get());
    // Declared before browserClass, whose factory appends here, so that it is still alive when the
    // class stops being served.
    std::vector<com::ComPtr<TestDictionaryBrowser>> browsers;
    ServedClass browserClass{u"Test.LookupBrowser", kBrowserClass, [this]() -> com::ComPtr<IUnknown> {
                                 browsers.push_back(TestDictionaryBrowser::Create(true, true));
                                 return com::ComPtr<IUnknown>(
                                     static_cast<IDictionaryBrowserApplication*>(browsers.back().Get()));
                             }};
};

// Offsets count UTF-16 units and the end is exclusive; equal offsets are a caret. The expected
// word is the source word even if the selection is in the result pane.
struct SelectionCase {
    const char* name;
    bool resultFocused;
    std::size_t from, to; // the focused pane's selection
    std::u16string word;
    std::u16string dictionaryName;
    std::u16string posName;
    std::u16string subPOSName;
    std::u16string inflected; // the translation whose base form is asked for
};

// GoogleTest finds this through the argument's namespace and prints the case's name in place of
// its bytes.
void PrintTo(const SelectionCase& c, std::ostream* out)
{
    *out << c.name;
}

class Selections : public LookupsTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(Selections, NameTheWordThatTheBrowserIsHandedWithItsDictionaryPartsOfSpeechAndBaseForm)
{
    const SelectionCase& c = GetParam();
    ShowTranslated();
    MainWindowEditView* pane = c.resultFocused ? window->ResultPane() : window->SourcePane();
    // Focus decides which pane's selection the command uses, so it is moved before the selection
    // is made.
    pane->setFocus();
    pane->SetSelection(c.from, c.to);
    ASSERT_TRUE(pane->hasFocus());
    Run(ID_DICTIONARY_LOOKUP);
    EXPECT_TRUE(alerts.shown.empty());
    // Only the last three calls are compared, as the browser may have recorded others while it was
    // being connected. They must be in this order: preferences, selection, then the match.
    const std::vector<std::string> calls(Browser().calls.end() - 3, Browser().calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"prefs2", "Select", "match"}));
    const com::ComPtr<IDictionaryLookupResultEntry> entry = HandedEntry();
    ASSERT_TRUE(entry);
    EXPECT_EQ(Texts(*entry.Get(), &IDictionaryLookupResultEntry::get_SourceInflection, client::kMatchAllInflectionNames),
              std::vector<std::u16string>{c.word});
    // The fake answers each question with the same base form, so this does not show which word was
    // asked about; the recorded question at the end does.
    EXPECT_EQ(Texts(*entry.Get(), &IDictionaryLookupResultEntry::get_TranslationInflection,
                    client::kMatchAllInflectionNames),
              std::vector<std::u16string>{u"基本形"});
    EXPECT_EQ(Text(*entry.Get(), &IDictionaryLookupResultEntry::get_dictionaryName), c.dictionaryName);
    EXPECT_EQ(Text(*entry.Get(), &IDictionaryLookupResultEntry::get_SourcePartOfSpeech), c.posName);
    EXPECT_EQ(Text(*entry.Get(), &IDictionaryLookupResultEntry::get_SourceSubPartOfSpeech), c.subPOSName);
    EXPECT_EQ(Text(*entry.Get(), &IDictionaryLookupResultEntry::get_TranslationPartOfSpeech), u"");
    // One question is asked even when no translated word was found, and then with an empty text.
    ASSERT_EQ(services->baseFormQuestions.size(), 1u);
    EXPECT_EQ(services->baseFormQuestions[0].inflected, c.inflected);
}

// Characters 5 to 6 are the "o" of "fox", which widens to the whole word. Characters 1 to 6 touch
// two words, so the text "ed fo" is taken as it stands, with the part of speech "Unknown" and
// nothing to ask the base form of, though main.sys is still named. A caret at 2 in the result pane
// stands on 狐 and leads back to "fox".
INSTANTIATE_TEST_SUITE_P(
    Table, Selections,
    ::testing::Values(
        SelectionCase{"inside a word", false, 5, 6, u"fox", u"mine.user", u"Noun", u"Animal", u"狐"},
        SelectionCase{"a whole word", false, 0, 3, u"Red", u"main.sys", u"Adjective", u"Colour", u"赤い"},
        SelectionCase{"across two words", false, 1, 6, u"ed fo", u"main.sys", u"Unknown", u"", u""},
        SelectionCase{"the caret in the result pane", true, 2, 2, u"fox", u"mine.user", u"Noun", u"Animal", u"狐"},
        SelectionCase{"a word from no dictionary", true, 4, 4, u"runs", u"", u"Verb", u"", u"走る"}));

TEST_F(LookupsTest, ALookUpBeforeAnyTranslationFindsTheEnginesBrowser)
{
    Window().SetSourceText(u"fox");
    // No word table exists yet, so the selected text itself is the word and its part of speech can
    // only be "Unknown".
    window->SourcePane()->SetSelection(0, 3);
    Run(ID_DICTIONARY_LOOKUP);
    EXPECT_TRUE(alerts.shown.empty());
    const com::ComPtr<IDictionaryLookupResultEntry> entry = HandedEntry();
    ASSERT_TRUE(entry);
    EXPECT_EQ(Texts(*entry.Get(), &IDictionaryLookupResultEntry::get_SourceInflection, client::kMatchAllInflectionNames),
              std::vector<std::u16string>{u"fox"});
    EXPECT_EQ(Text(*entry.Get(), &IDictionaryLookupResultEntry::get_SourcePartOfSpeech), u"Unknown");
}

// Menus open while the engine cannot be had: adding words is off and no user dictionary is
// listed; nothing is thrown out of the menu.
TEST_F(LookupsTest, WithoutAnEngineTheUserDictionaryItemsAreGreyAndNoneIsListed)
{
    // Replaced before the window is first asked for, so no working engine can have been obtained.
    // The out pointer is cleared as COM expects of a failing call.
    locatorState.engines[0].startEngine = [](IDispatch** made) {
        *made = nullptr;
        return E_FAIL;
    };
    Window().SetSourceText(u"fox");
    window->SourcePane()->SetSelection(0, 3);
    ui::CmdUI item(kFirstUserDictionaryCommand);
    EXPECT_NO_THROW(item.DoUpdate(window->Frame()->Route(), true));
    EXPECT_FALSE(item.Enabled());
    QMenu popup;
    popup.addAction(ui::MakeCommandAction(kFirstUserDictionaryCommand, QString(), &popup));
    EXPECT_NO_THROW(window->FillUserDictionaryMenu(popup));
    // The lone placeholder item keeps the first command's number, 5100, and takes the place of a
    // list.
    EXPECT_EQ(Items(popup), std::vector<std::string>{"No User Dictionaries Loaded...=5100 grey"});
}

TEST_F(LookupsTest, AWordWhoseDictionaryIsPastThePreferencesListHasNoDictionaryName)
{
    // Dictionary 7 is past the three names at 0 to 2. The part of speech is still found, because
    // it comes from the word's own number, 11, and not from the dictionary.
    ShowTranslated(SentenceWords(7, 1));
    window->SourcePane()->SetSelection(0, 3);
    Run(ID_DICTIONARY_LOOKUP);
    const com::ComPtr<IDictionaryLookupResultEntry> entry = HandedEntry();
    ASSERT_TRUE(entry);
    EXPECT_EQ(Text(*entry.Get(), &IDictionaryLookupResultEntry::get_dictionaryName), u"");
    EXPECT_EQ(Text(*entry.Get(), &IDictionaryLookupResultEntry::get_SourcePartOfSpeech), u"Adjective");
}

// What the entry handed to the browser answers beyond its fields.
TEST_F(LookupsTest, TheHandedEntryKeepsItsLearningCountsInRangeAndAnswersUnknownNamesEmpty)
{
    ShowTranslated();
    window->SourcePane()->SetSelection(4, 7);
    Run(ID_DICTIONARY_LOOKUP);
    const com::ComPtr<IDictionaryLookupResultEntry> entry = HandedEntry();
    ASSERT_TRUE(entry);
    com::ComPtr<IDictionaryLookupResultEntry_LearningData> learning;
    ASSERT_EQ(entry.As(&learning), S_OK);
    const com::Bstr past(u"Past");
    struct CountCase {
        float count;
        HRESULT result;
        float read; // what get_LearningCount answers afterwards
    };
    // The rows share one entry and their order matters: a refused count leaves the previous one in
    // place, so after 1 is stored, -1.5 fails and 1 is read back. Both ends of the range -1 to 1
    // are allowed. NaN compares false with either bound, so a check that only looks for values
    // outside the range would let it through.
    const CountCase counts[] = {{1.5F, E_INVALIDARG, 0.0F},
                                {std::numeric_limits<float>::quiet_NaN(), E_INVALIDARG, 0.0F},
                                {-1.0F, S_OK, -1.0F},
                                {1.0F, S_OK, 1.0F},
                                {-1.5F, E_INVALIDARG, 1.0F}};
    for (const CountCase& c : counts) {
        EXPECT_EQ(learning->put_LearningCount(past.Get(), c.count), c.result) << c.count;
        // Starts at a value no valid count can have, so a getter that succeeds without writing is
        // noticed.
        FLOAT read = 99;
        EXPECT_EQ(learning->get_LearningCount(past.Get(), &read), S_OK);
        EXPECT_EQ(read, c.read) << c.count;
    }
    // Storing a count marks the name as recorded, and resetting it removes the mark.
    LONG recorded = 0;
    EXPECT_EQ(learning->IsRecorded(past.Get(), &recorded), S_OK);
    EXPECT_EQ(recorded, 1);
    EXPECT_EQ(learning->ResetLearningCount(past.Get()), S_OK);
    EXPECT_EQ(learning->IsRecorded(past.Get(), &recorded), S_OK);
    EXPECT_EQ(recorded, 0);
    FLOAT defaultCount = 99;
    EXPECT_EQ(learning->get_DefaultLearningCount(past.Get(), &defaultCount), S_OK);
    EXPECT_EQ(defaultCount, 0.0F);

    // The entry holds its texts under the match-all name only. Any other name succeeds with an
    // empty array, which differs from an error.
    EXPECT_EQ(Texts(*entry.Get(), &IDictionaryLookupResultEntry::get_SourceInflection, u"Past"),
              std::vector<std::u16string>{});
    EXPECT_EQ(Texts(*entry.Get(), &IDictionaryLookupResultEntry::get_TranslationInflection, u"Plural"),
              std::vector<std::u16string>{});
    EXPECT_EQ(Texts(*entry.Get(), &IDictionaryLookupResultEntry::get_SemanticSlot, u"Sense"),
              std::vector<std::u16string>{});
    EXPECT_EQ(Text(*entry.Get(), &IDictionaryLookupResultEntry::get_SourceGender), u"");
    com::Bstr attribute;
    // Unlike the getters above, this one refuses the name.
    EXPECT_EQ(entry->get_MiscelaneousAttribute(past.Get(), attribute.ReleaseAndGetAddressOf()), E_INVALIDARG);
}

TEST_F(LookupsTest, AnEngineThatNamesNoBrowserIsToldInTheErrorAlert)
{
    // Cleared before the window is made, so the window never sees the fixture's ProgID.
    locatorState.engines[0].dictionaryBrowserProgID.clear();
    ShowTranslated();
    window->SourcePane()->SetSelection(0, 3);
    Run(ID_DICTIONARY_LOOKUP);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 304);
    EXPECT_EQ(alerts.shown[0].text, u"There is no dictionary browser available for this translation engine.");
    // The alert comes without any attempt to create a browser.
    EXPECT_TRUE(browsers.empty());
}

TEST_F(LookupsTest, ABrowserThatIsNotInstalledIsReportedByTheAppletAlert)
{
    // No class is served under this ProgID, so creating the browser fails although the engine
    // names one.
    locatorState.engines[0].dictionaryBrowserProgID = u"Test.MissingBrowser";
    ShowTranslated();
    window->SourcePane()->SetSelection(0, 3);
    // Looking up and adding a word must both report it. The alerts are cleared on each turn, so
    // the count of one holds for each command by itself.
    for (const unsigned id : {ID_DICTIONARY_LOOKUP, kFirstUserDictionaryCommand}) {
        alerts.shown.clear();
        Run(id);
        ASSERT_EQ(alerts.shown.size(), 1u) << id;
        EXPECT_NE(alerts.shown[0].text.find(u"Dictionary Browser"), std::u16string::npos) << id;
    }
}

TEST_F(LookupsTest, AddingAWordFillsANewEntryOfTheEnginesAndOpensTheBrowsersEditorOnIt)
{
    ShowTranslated();
    window->SourcePane()->SetSelection(5, 5);
    // The second user dictionary, other.user, although it is third in the full preferences list.
    Run(kFirstUserDictionaryCommand + 1);
    EXPECT_TRUE(alerts.shown.empty());
    // The engine is given a list made for this word: first the dictionary the word came from,
    // mine.user for "fox", then the one chosen to receive it. The empty third value shows that
    // main.sys is not passed on.
    ASSERT_EQ(services->browsingPreferences.size(), 1u);
    const client::ITranslationPreferences2Helper asked(services->browsingPreferences[0].Get());
    EXPECT_EQ(asked.GetPreference(u"Dictionary_0"), u"mine.user");
    EXPECT_EQ(asked.GetPreference(u"Dictionary_1"), u"other.user");
    EXPECT_EQ(asked.GetPreference(u"Dictionary_2"), u"");
    ASSERT_EQ(target->created.size(), 1u);
    const client::testing::EntryData& made = target->created[0]->data;
    EXPECT_EQ(made.source.inflections, (client::testing::TextMap{{client::kMatchAllInflectionNames, u"fox"}}));
    EXPECT_EQ(made.translation.inflections, (client::testing::TextMap{{client::kMatchAllInflectionNames, u"基本形"}}));
    EXPECT_EQ(made.source.partOfSpeech, u"Noun");
    EXPECT_EQ(made.source.subPartOfSpeech, u"Animal");
    EXPECT_EQ(made.translation.partOfSpeech, u"");
    const std::vector<std::string> calls(Browser().calls.end() - 3, Browser().calls.end());
    // The edit call names the word's own dictionary and then the receiving one.
    EXPECT_EQ(calls, (std::vector<std::string>{"prefs2", "Select", "edit:mine.user:other.user"}));
    // Compares interface pointers of the same kind, so it proves that the browser edits the very
    // object the engine made.
    EXPECT_EQ(Browser().entries.back().Get(), client::testing::DispatchOf(target->created[0]->Unknown()).Get());
}

TEST_F(LookupsTest, AnIndexPastTheListAddsToTheFirstUserDictionaryAndNoDictionaryEndsTheList)
{
    ShowTranslated();
    window->ResultPane()->setFocus();
    // A caret at 4 stands on 走る, which is tied to "runs", the word from no dictionary.
    window->ResultPane()->SetSelection(4, 4);
    // There are two user dictionaries, so index 50 names none of them and the first, mine.user, is
    // used. The origin before it in the edit call is empty.
    Run(kFirstUserDictionaryCommand + 50);
    EXPECT_EQ(Browser().calls.back(), "edit::mine.user");
    ASSERT_EQ(services->browsingPreferences.size(), 1u);
    const com::ComPtr<IDispatch> asked = services->browsingPreferences[0];
    EXPECT_EQ(client::GetDictionaryNames(asked.Get()), std::vector<std::string>{})
        << "a word from no dictionary leaves the first value empty, which ends the list";
    ASSERT_EQ(target->created.size(), 1u);
    EXPECT_EQ(target->created[0]->data.source.inflections.at(client::kMatchAllInflectionNames), u"runs");
    EXPECT_EQ(target->created[0]->data.source.partOfSpeech, u"Verb");
}

TEST_F(LookupsTest, WithoutAUserDictionaryTheWarningIsShownAndThenTheDictionariesPanel)
{
    // Leaves a system dictionary in place, so the list is not empty but holds no user dictionary.
    SetDictionaries({u"main.sys"});
    ShowTranslated();
    window->SourcePane()->SetSelection(0, 3);
    // Notes how many alerts had been shown each time the panel command ran. The single value 1
    // proves both that it ran once and that the warning came before it.
    std::vector<std::size_t> alertsWhenPanelOpened;
    window->Frame()->OnCommand(ID_SHOW_DICTIONARIES, [&] { alertsWhenPanelOpened.push_back(alerts.shown.size()); });
    Run(kFirstUserDictionaryCommand);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 303);
    EXPECT_EQ(alerts.shown[0].text,
              u"There is no user dictionary installed. Please go to Translations Options and add user dictionary.");
    EXPECT_EQ(alertsWhenPanelOpened, std::vector<std::size_t>{1});
    EXPECT_TRUE(target->created.empty());
    EXPECT_TRUE(browsers.empty());
}

TEST_F(LookupsTest, AnEntryTheEngineCannotMakeEndsTheCommandSilently)
{
    // The target refuses to make any entry. As no browser is created either, the entry has to be
    // made before the browser is started.
    target->newEntryLimit = 0;
    ShowTranslated();
    window->SourcePane()->SetSelection(0, 3);
    Run(kFirstUserDictionaryCommand);
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_TRUE(browsers.empty());
}

// A feature left out of the map counts as not offered; featureResult is what the feature question
// itself returns.
struct EnableCase {
    const char* name;
    std::size_t from, to;
    std::map<std::u16string, bool> features;
    HRESULT featureResult;
    bool enabled;
};

void PrintTo(const EnableCase& c, std::ostream* out)
{
    *out << c.name;
}

class AddWordEnabled : public LookupsTest, public ::testing::WithParamInterface<EnableCase> {};

TEST_P(AddWordEnabled, WhileAWordIsSelectedAndTheEngineAddsWords)
{
    const EnableCase& c = GetParam();
    words->features = c.features;
    words->featureResult = c.featureResult;
    ShowTranslated();
    window->SourcePane()->SetSelection(c.from, c.to);
    // The first and the last command of the range stand for all those between, which share one
    // rule.
    for (const unsigned id : {kFirstUserDictionaryCommand, kLastUserDictionaryCommand}) {
        ui::CmdUI item(id);
        item.DoUpdate(window->Frame()->Route(), true);
        EXPECT_EQ(item.Enabled(), c.enabled) << id;
    }
}

const std::map<std::u16string, bool> kBoth = {{u"UDs", true}, {u"AddWordToUDCommand", true}};

// The caret at 5 is inside "fox" and is enough, while 14 is the end of the text, behind the last
// word. Either feature missing turns the command off. A question that fails does not: the command
// stays on although no feature was reported.
INSTANTIATE_TEST_SUITE_P(
    Table, AddWordEnabled,
    ::testing::Values(EnableCase{"a word and both features", 0, 3, kBoth, S_OK, true},
                      EnableCase{"the caret on a word", 5, 5, kBoth, S_OK, true},
                      EnableCase{"no word", 14, 14, kBoth, S_OK, false},
                      EnableCase{"no user dictionaries", 0, 3, {{u"AddWordToUDCommand", true}}, S_OK, false},
                      EnableCase{"no add-word command", 0, 3, {{u"UDs", true}}, S_OK, false},
                      EnableCase{"a failing feature question", 0, 3, {}, E_FAIL, true}));

// The items of a user-dictionary popup once prepared, as text and command, "grey" for a
// disabled one.
std::vector<std::string> Items(const QMenu& popup)
{
    // An item reads like "b.user=5101 grey". The text keeps its tab and shortcut, and an action
    // that carries no command shows 0.
    std::vector<std::string> items;
    for (const QAction* action : popup.actions())
        items.push_back(action->text().toStdString() + "=" + std::to_string(ui::CommandOf(*action).value_or(0)) +
                        (action->isEnabled() ? "" : " grey"));
    return items;
}

// A row gives the whole preferences list, the source selection, and the items expected in the form
// that Items writes.
struct SubmenuCase {
    const char* name;
    std::vector<std::u16string> dictionaries;
    std::size_t from, to;
    std::vector<std::string> items;
};

void PrintTo(const SubmenuCase& c, std::ostream* out)
{
    *out << c.name;
}

class UserDictionarySubmenu : public LookupsTest, public ::testing::WithParamInterface<SubmenuCase> {};

TEST_P(UserDictionarySubmenu, ListsTheUserDictionariesOfThePreferences)
{
    const SubmenuCase& c = GetParam();
    SetDictionaries(c.dictionaries);
    ShowTranslated();
    window->SourcePane()->SetSelection(c.from, c.to);
    QMenu popup;
    // The popup is recognised by its first command, so it starts as the menu resource would have
    // it, with one item. The shortcut after the tab must survive on the first dictionary's item.
    popup.addAction(ui::MakeCommandAction(kFirstUserDictionaryCommand, QStringLiteral("Top UD\tCtrl+W"), &popup));
    window->OnInitMenuPopup(popup, 0, false);
    EXPECT_EQ(Items(popup), c.items);
}

// Numbers run over the user dictionaries alone: with main.sys between a.user and b.user, b.user is
// still 5101. Only the first item has the shortcut. Without a word selected each item is grey but
// still listed.
INSTANTIATE_TEST_SUITE_P(
    Table, UserDictionarySubmenu,
    ::testing::Values(
        SubmenuCase{"none", {u"main.sys"}, 0, 3, {"No User Dictionaries Loaded...=5100"}},
        SubmenuCase{"none and no word", {u"main.sys"}, 14, 14, {"No User Dictionaries Loaded...=5100 grey"}},
        SubmenuCase{"one", {u"main.sys", u"mine.user"}, 0, 3, {"mine.user\tCtrl+W=5100"}},
        SubmenuCase{"several, no word", {u"a.user", u"main.sys", u"b.user", u"c.user"}, 14, 14,
                    {"a.user\tCtrl+W=5100 grey", "b.user=5101 grey", "c.user=5102 grey"}}));

TEST_F(LookupsTest, TheUserDictionarySubmenuListsAHundredAtMost)
{
    std::vector<std::u16string> many;
    // Thirty more than the menu has commands for. The items take d0 to d99, so the last is 5100 +
    // 99 = 5199, the end of the command range.
    for (int i = 0; i < 130; ++i)
        many.push_back(u"d" + text::FromUtf8(std::to_string(i)) + u".user");
    SetDictionaries(many);
    ShowTranslated();
    QMenu popup;
    popup.addAction(ui::MakeCommandAction(kFirstUserDictionaryCommand, QString(), &popup));
    window->FillUserDictionaryMenu(popup);
    const QList<QAction*> items = popup.actions();
    ASSERT_EQ(items.size(), 100);
    EXPECT_EQ(ui::CommandOf(*items.back()), kLastUserDictionaryCommand);
    EXPECT_EQ(items.back()->text(), QStringLiteral("d99.user"));
    EXPECT_EQ(window->UserDictionaryNames().size(), 130u) << "the names stay for the commands";
}

TEST_F(LookupsTest, APopupOfAnotherCommandIsLeftAlone)
{
    ShowTranslated();
    QMenu popup;
    // The user-dictionary command is present but not first, and the first item alone decides
    // whether the popup is filled.
    popup.addAction(ui::MakeCommandAction(ID_CLEAR_ALL, QStringLiteral("Clear"), &popup));
    popup.addAction(ui::MakeCommandAction(kFirstUserDictionaryCommand, QStringLiteral("Top UD"), &popup));
    window->FillUserDictionaryMenu(popup);
    EXPECT_EQ(Items(popup), (std::vector<std::string>{"Clear=5013", "Top UD=5100"}));
}

class LookupComponents : public LookupsTest {
protected:
    // The served class is installed where the component registry looks: its server file exists.
    LookupComponents()
    {
        // Written in the constructor, before a test makes its window, so the component is already
        // registered when the window looks for it. The server path is quoted, as a path with
        // spaces needs.
        ComponentRegistry::SetText(HKEY_CLASSES_ROOT, "CLSID\\{7C2E3F52-4D66-4B3B-9350-2E8D94316AC7}\\LocalServer32", "",
                                   "\"" + serverFile.string() + "\"");
        // The menu text given here is what the context menu shows, before its letter is added.
        const std::string entry = ComponentRegistry::Entry("Test.LookupApplet", "LookupDictionary", "1");
        ComponentRegistry::SetNumber(HKEY_LOCAL_MACHINE, entry, "Order", 1);
        ComponentRegistry::SetText(HKEY_LOCAL_MACHINE, entry, "MenuText", "Thesaurus");
    }

    // Declared ahead of serverFile, whose initializer calls it to register the class; the
    // constructor body then uses the resulting path.
    ComponentRegistry components;
    const std::filesystem::path serverFile = components.RegisterClass("Test.LookupApplet");
    com::ComPtr<RecordingApplet> applet = RecordingApplet::Create();
    // Each creation returns the same applet, so its list holds the commands of all starts in the
    // test.
    ServedClass appletClass{u"Test.LookupApplet", kAppletClass, [this]() -> com::ComPtr<IUnknown> {
                                return com::ComPtr<IUnknown>(static_cast<INemboAppletInterface2*>(applet.Get()));
                            }};
};

TEST_F(LookupComponents, StartTheComponentOfTheCommandWithTheSelectedWordAndTheCurrentPair)
{
    ShowTranslated();
    // One component means that only the first look-up command has something to start.
    ASSERT_EQ(window->LookupDictionaries().size(), 1u);
    window->SourcePane()->SetSelection(4, 7);
    Run(kFirstLookupCommand);
    ASSERT_EQ(applet->commands.size(), 1u);
    const std::string pair = window->GetCurrentLanguagePair();
    // The pair and the option are read from the window and not written out, so the test does not
    // depend on the fixture's choice of languages.
    EXPECT_EQ(applet->commands[0], "0:fox:" + pair + ":" + window->GetCurrentOptionName(pair));
    Run(kFirstLookupCommand + 1);
    Run(kFirstLookupCommand + 9);
    EXPECT_EQ(applet->commands.size(), 1u) << "commands without a component do nothing";
}

// In the Japanese panes' context menu the look-up popup lists the component after the
// look-up command, lettered; choosing it starts the component with the selected word.
TEST_F(LookupComponents, TheJapaneseContextMenusLookUpPopupOffersTheComponentLettered)
{
    client::testing::LanguageScope japanese{ui::kJapanese};
    // The resource language is global to the program, so it is saved here and put back as soon as
    // the popup is built. That comes before the first ASSERT of this body, which could otherwise
    // leave the test with Japanese still set.
    const int savedLanguage = ui::ResourceLanguage();
    ui::SetResourceLanguage(ui::kJapanese);
    ShowTranslated();
    window->SourcePane()->SetSelection(8, 12);
    UseProgramResources();
    const std::unique_ptr<QMenu> popup = ui::BuildPopupMenu(
        ui::FindResourceByName(ui::ResourceSet::Menu, ui::ResourceName(kPaneContextMenu, ui::kJapanese)), 0,
        [this]() -> ui::CommandTarget& { return window->Frame()->Route(); });
    ui::SetResourceLanguage(savedLanguage);
    ASSERT_NE(popup, nullptr);
    // The look-up submenu is found by the command it starts with and not by its translated title.
    QMenu* lookUp = ui::FindPopupStartingWith(*popup, ID_DICTIONARY_LOOKUP);
    ASSERT_NE(lookUp, nullptr);
    window->OnInitMenuPopup(*lookUp, 13, false);
    // The component follows the resource's own item and gets "(&A)" as its access key, the
    // Japanese menu style of putting a Latin letter after the text.
    EXPECT_EQ(Items(*lookUp), (std::vector<std::string>{"辞書引き(&L)\tCtrl+L=5004", "Thesaurus(&A)=5090"}));
    Run(kFirstLookupCommand);
    ASSERT_EQ(applet->commands.size(), 1u);
    // The first seven characters cover the command number and the word; the language pair and
    // option that follow are checked in the test above.
    EXPECT_EQ(applet->commands[0].substr(0, 7), "0:runs:");
}

} // namespace
} // namespace quick
