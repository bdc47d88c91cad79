// The back-translation window against a fake of the back-translation program served under
// its ProgID in the test's registry: what a new window is told and in which order, its
// placement computed, stored and taken again, the text cut to 64000 characters, context and
// text held until the window exists, the status bar preference, failing and missing
// programs; the toggle command with its check mark, the document's feed of the selected
// translations, and the activation that hands over the reverse pair's engine. Last, the
// staged program itself in a process of its own, reached through the object layer.
#include "WordDocumentFixture.h"

#include "editor/commands/RetraceWindowManager.h"
#include "editor/commands/SideWindowCommands.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "client/engine/RetraceInterfaces.h"
#include "client/engine/test/ServedClass.h"
#include "client/engine/test/StagedSuite.h"
#include "client/engine/test/TestLocator.h"
#include "client/framework/test/AlertCapture.h"
#include "common/services/EngineClientErrors.h"
#include "common/services/TranslationEngineSpecificationRef.h"
#include "platform/text/Conversion.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"

#include <QCoreApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace editor::testing {
namespace {

using Calls = std::vector<std::string>;

// {6C1B7F52-3E0A-4B8E-9D47-2F5A0C81E913}
constexpr CLSID kFakeRetraceClass = {0x6c1b7f52, 0x3e0a, 0x4b8e, {0x9d, 0x47, 0x2f, 0x5a, 0x0c, 0x81, 0xe9, 0x13}};

// The back-translation program: records each call as "member=argument", keeps the context it
// was given and the window rectangle it was set to, and fails the members named.
class FakeRetrace final : public com::ComObject<FakeRetrace, IRetraceApplication> {
public:
    // Members that no test relies on answer E_NOTIMPL and leave nothing in the list of calls.
    HRESULT GetEngineEtc(IDispatch**, IDispatch**, IDispatch**) override { return E_NOTIMPL; }
    HRESULT SetEngineEtc(IDispatch* engine, IDispatch* prefs, IDispatch* spec) override
    {
        this->engine = engine;
        preferences = prefs;
        specification = spec;
        // One digit for each pointer in the order engine, preferences, specification, 1 when it is
        // given. \"110\" therefore means a null specification.
        return Note("SetEngineEtc", std::to_string(engine != nullptr) + std::to_string(prefs != nullptr) +
                                        std::to_string(spec != nullptr));
    }
    HRESULT Select() override { return Note("Select", ""); }
    HRESULT get_WindowVisible(LONG* visible) override
    {
        *visible = visibleAnswer;
        // The query is not recorded, so visibility checks do not disturb the lists of calls the
        // tests compare. The answer is written even when the call is set to fail.
        return failing.count("WindowVisible") != 0 ? E_FAIL : S_OK;
    }
    HRESULT put_WindowVisible(LONG) override { return E_NOTIMPL; }
    HRESULT get_WindowTitle(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_WindowTitle(BSTR title) override { return Note("WindowTitle", Text(title)); }
    HRESULT get_SourceText(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_SourceText(BSTR text) override
    {
        // The length comes from the BSTR itself, not from a terminator. A null BSTR counts as
        // empty text here, whereas the recorded call shows it as (null).
        sourceText = text == nullptr ? u"" : std::u16string(text, SysStringLen(text));
        // Texts above 100 characters are recorded by their length to keep failure messages
        // readable; the full text stays in sourceText.
        return Note("SourceText", sourceText.size() > 100 ? std::to_string(sourceText.size()) + " characters"
                                                          : Text(text));
    }
    HRESULT get_TranslatedText(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_ClipboardObserverMode(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ClipboardObserverMode(LONG on) override { return Note("ClipboardObserverMode", on); }
    HRESULT get_StatusBarShown(LONG*) override { return E_NOTIMPL; }
    HRESULT put_StatusBarShown(LONG on) override { return Note("StatusBarShown", on); }
    HRESULT get_ParentWindow(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ParentWindow(LONG window) override { return Note("ParentWindow", window); }
    HRESULT get_ShowTranslationPaneOnly(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ShowTranslationPaneOnly(LONG on) override { return Note("ShowTranslationPaneOnly", on); }
    HRESULT get_AllowUserSrcInput(LONG*) override { return E_NOTIMPL; }
    HRESULT put_AllowUserSrcInput(LONG on) override { return Note("AllowUserSrcInput", on); }
    HRESULT get_ShowMenuBar(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ShowMenuBar(LONG on) override { return Note("ShowMenuBar", on); }
    HRESULT get_ShowContextMenu(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ShowContextMenu(LONG on) override { return Note("ShowContextMenu", on); }
    HRESULT get_ApplicationWindowFloats(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ApplicationWindowFloats(LONG on) override { return Note("ApplicationWindowFloats", on); }
    HRESULT get_ShowSysMenu(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ShowSysMenu(LONG on) override { return Note("ShowSysMenu", on); }
    HRESULT get_HelpFilePath(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_HelpFilePath(BSTR path) override { return Note("HelpFilePath", Text(path)); }
    // The four getters fail together under the one name \"WindowRect\", which is separate from
    // \"SetWindowRect\". A test can so let placing succeed and reading back fail.
    HRESULT get_WindowRectX(INT* pos) override { return Read(rect[0], pos); }
    HRESULT get_WindowRectY(INT* pos) override { return Read(rect[1], pos); }
    HRESULT get_WindowRectWidth(INT* pos) override { return Read(rect[2], pos); }
    HRESULT get_WindowRectHeight(INT* pos) override { return Read(rect[3], pos); }
    HRESULT SetWindowRect(INT x, INT y, INT width, INT height) override
    {
        // The rectangle is kept even when the call is set to fail, so later getters return what
        // was asked for.
        rect[0] = x;
        rect[1] = y;
        rect[2] = width;
        rect[3] = height;
        return Note("SetWindowRect", std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) + "," +
                                         std::to_string(height));
    }

    Calls calls;
    // Names must match the recorded member names exactly. \"WindowVisible\" and \"WindowRect\"
    // belong to getters that are not recorded.
    std::set<std::string> failing;
    LONG visibleAnswer = 1;
    // Left, top, width and height, in this order. Tests write to it directly to play a user who
    // moves the window.
    INT rect[4] = {0, 0, 0, 0};
    std::u16string sourceText;
    com::ComPtr<IDispatch> engine;
    com::ComPtr<IDispatch> preferences;
    com::ComPtr<IDispatch> specification;

private:
    static std::string Text(BSTR text)
    {
        // Text is put in quotes and null is not, so an empty string and a null BSTR can be told
        // apart in the list.
        return text == nullptr ? "(null)" : "\"" + text::ToUtf8(std::u16string(text, SysStringLen(text))) + "\"";
    }
    HRESULT Note(const std::string& member, const std::string& argument)
    {
        // Recorded before the result is chosen, so a failing call still appears in the list.
        calls.push_back(member + "=" + argument);
        return failing.count(member) != 0 ? E_FAIL : S_OK;
    }
    HRESULT Note(const std::string& member, LONG argument) { return Note(member, std::to_string(argument)); }
    HRESULT Read(INT value, INT* pos)
    {
        *pos = value;
        return failing.count("WindowRect") != 0 ? E_FAIL : S_OK;
    }
};

// The window's frame (the window with what the window system puts around it) made `frame`.
void PlaceFrame(QWidget& main, const QRect& frame)
{
    // setGeometry places the inside of the window without its frame. This first call only serves
    // to make the frame's thickness on each side measurable.
    main.setGeometry(frame);
    const QMargins margins(main.geometry().left() - main.frameGeometry().left(),
                           main.geometry().top() - main.frameGeometry().top(),
                           main.frameGeometry().right() - main.geometry().right(),
                           main.frameGeometry().bottom() - main.geometry().bottom());
    // Shrinks the wanted rectangle by the measured margins, so that the outer frame lands on it.
    // Where the window system adds no frame, the margins are 0 and this repeats the first call.
    main.setGeometry(frame.marginsRemoved(margins));
}

std::vector<std::int32_t> StoredPlacement()
{
    std::vector<std::int32_t> stored(4, 0);
    TranslatorAssistantPrefFile preferences;
    // One missing value makes the whole placement count as not stored, and the caller gets an
    // empty vector.
    if (!preferences.ReadInt("RetraceWinX", stored[0]) || !preferences.ReadInt("RetraceWinY", stored[1]) ||
        !preferences.ReadInt("RetraceWinWidth", stored[2]) || !preferences.ReadInt("RetraceWinHeight", stored[3]))
        return {};
    return stored;
}

// Serves one fake program for the whole test and compares the calls it records. The manager is
// reached through static functions, so it has to be destroyed between tests, and a test that wants
// a second window destroys it in between as well.
class RetraceWindowManagerTest : public WordDocumentTest {
protected:
    void SetUp() override
    {
        WordDocumentTest::SetUp();
        // The computed placement depends on this frame. The expected 300,160,400,80 is half of the
        // 800 wide, centred at 100 + 200 = 300, with its top 60 below the frame's top.
        PlaceMainWindowFrame(QRect(100, 100, 800, 600));
    }
    void PlaceMainWindowFrame(const QRect& frame) { PlaceFrame(windows->Main(), frame); }
    void TearDown() override
    {
        served.reset();
        // Destroying the manager may still store the window's placement in the preferences, so it
        // happens before the base fixture is taken down.
        RetraceWindowManager::Destroy();
        WordDocumentTest::TearDown();
    }
    // Serves the fake program under its ProgID; every creation gives `program`.
    void ServeProgram(std::function<com::ComPtr<IUnknown>()> make = {})
    {
        // The default hands out the same object at each creation, which lets a test inspect the
        // program and carry its state from one window to the next.
        if (!make)
            make = [this] { return com::ComPtr<IUnknown>(static_cast<IRetraceApplication*>(program.Get())); };
        served.emplace(u"RoundTripTranslator.Application", kFakeRetraceClass, std::move(make));
    }
    // Empties the list while returning it, so each call yields just what was recorded since the
    // last one.
    Calls TakeCalls() { return std::exchange(program->calls, {}); }
    static std::string HelpPath()
    {
        return "HelpFilePath=\"" + (QCoreApplication::applicationDirPath() + QStringLiteral("/")).toStdString() + "\"";
    }
    // The set-up of a new window in its exact order. The rectangle is at index 1, where several
    // tests look it up. The closing Select belongs to Show and is added by the callers.
    static Calls NewWindowCalls(const std::string& title, const std::string& rect, const std::string& context,
                                const std::string& statusBar, const std::string& text)
    {
        return {"WindowTitle=\"" + title + "\"",
                "SetWindowRect=" + rect,
                "SetEngineEtc=" + context,
                "ClipboardObserverMode=0",
                "ShowSysMenu=0",
                "ParentWindow=0",
                "ShowTranslationPaneOnly=1",
                "AllowUserSrcInput=0",
                "ShowMenuBar=0",
                "ShowContextMenu=0",
                "ApplicationWindowFloats=0",
                "StatusBarShown=" + statusBar,
                "SourceText=" + text,
                HelpPath()};
    }

    com::ComPtr<FakeRetrace> program = FakeRetrace::Create();
    std::optional<client::testing::ServedClass> served;
};

TEST_F(RetraceWindowManagerTest, TheFirstWindowIsPlacedFromTheMainWindowAndSetUpAsABarePane)
{
    ServeProgram();
    // Checks the starting point first: if the frame were not where it was asked to be, the
    // computed rectangle below would differ for that reason alone.
    ASSERT_EQ(windows->Main().frameGeometry(), QRect(100, 100, 800, 600));
    EXPECT_FALSE(RetraceWindowManager::Exists());
    RetraceWindowManager::Instance().Show();
    // No context was given, hence \"000\"; no text was set, hence an empty string and not a null;
    // and the status bar is on when no preference is stored.
    Calls expected = NewWindowCalls("Retrace Window", "300,160,400,80", "000", "1", "\"\"");
    expected.push_back("Select=");
    EXPECT_EQ(TakeCalls(), expected);
    EXPECT_TRUE(RetraceWindowManager::Instance().HasWindow());
    RetraceWindowManager::Instance().Show();
    EXPECT_EQ(TakeCalls(), Calls{"Select="}) << "an existing window is only brought up";
}

TEST_F(RetraceWindowManagerTest, TheTitleFollowsTheInterfaceLanguage)
{
    ServeProgram();
    for (const int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        client::testing::LanguageScope scope(language);
        RetraceWindowManager::Instance().Show();
        EXPECT_EQ(TakeCalls().front(), language == 0 ? "WindowTitle=\"Retrace Window\"" : "WindowTitle=\"rivo\"");
        // The title is handed over when a window is made, so each language needs a new one.
        RetraceWindowManager::Destroy();
    }
}

TEST_F(RetraceWindowManagerTest, ClosingStoresThePlacementAndTheNextWindowTakesIt)
{
    ServeProgram();
    RetraceWindowManager::Instance().Show();
    // Changed behind the manager's back, as when the user drags the window. The new values can
    // reach the preferences only by being read back from the program on closing.
    program->rect[0] = 40;
    program->rect[1] = -30;
    program->rect[2] = 500;
    program->rect[3] = 120;
    RetraceWindowManager::Destroy();
    EXPECT_FALSE(RetraceWindowManager::Exists());
    std::int32_t stored[4] = {};
    TranslatorAssistantPrefFile preferences;
    ASSERT_TRUE(preferences.ReadInt("RetraceWinX", stored[0]));
    ASSERT_TRUE(preferences.ReadInt("RetraceWinY", stored[1]));
    ASSERT_TRUE(preferences.ReadInt("RetraceWinWidth", stored[2]));
    ASSERT_TRUE(preferences.ReadInt("RetraceWinHeight", stored[3]));
    EXPECT_THAT(stored, ::testing::ElementsAre(40, -30, 500, 120));
    // Drops the first window's calls, so that index 1 below belongs to the second window.
    TakeCalls();
    RetraceWindowManager::Instance().Show();
    EXPECT_EQ(TakeCalls().at(1), "SetWindowRect=40,-30,500,120");
}

TEST_F(RetraceWindowManagerTest, AStoredLeftEdgeAloneTakesTheComputedValuesBesideIt)
{
    ServeProgram();
    struct Case {
        std::vector<std::pair<const char*, std::int32_t>> stored;
        std::string rect;
    };
    // The left edge decides. With RetraceWinY = 5 alone the stored value is ignored and the top
    // stays 160; with RetraceWinX = 7 the stored values are used and each missing one is computed.
    // Stored numbers are passed on as they are, even negative or zero sizes. The lowest value is
    // written as a subtraction because 2147483648 does not fit an int.
    const Case cases[] = {
        {{}, "300,160,400,80"},
        {{{"RetraceWinY", 5}}, "300,160,400,80"},
        {{{"RetraceWinX", 7}}, "7,160,400,80"},
        {{{"RetraceWinX", 7}, {"RetraceWinHeight", 33}}, "7,160,400,33"},
        {{{"RetraceWinX", 2147483647}, {"RetraceWinWidth", 10}}, "2147483647,160,10,80"},
        {{{"RetraceWinX", -2147483647 - 1}, {"RetraceWinY", -5}, {"RetraceWinWidth", -9}, {"RetraceWinHeight", 0}},
         "-2147483648,-5,-9,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect);
        TranslatorAssistantPrefFile preferences;
        // The preferences outlive each round, so the values of the previous case are removed
        // before those of this one are written.
        for (const char* name : {"RetraceWinX", "RetraceWinY", "RetraceWinWidth", "RetraceWinHeight"})
            preferences.DeleteValue(name);
        for (const auto& [name, value] : c.stored)
            preferences.WriteInt(name, value);
        RetraceWindowManager::Instance().Show();
        EXPECT_EQ(TakeCalls().at(1), "SetWindowRect=" + c.rect);
        // With the rectangle unreadable, closing stores no placement of its own. The failure is
        // lifted again for the next round.
        program->failing = {"WindowRect"};
        RetraceWindowManager::Destroy();
        program->failing.clear();
    }
}

TEST_F(RetraceWindowManagerTest, TextAndContextGivenBeforeTheWindowReachItWhenItIsMade)
{
    ServeProgram();
    auto engine = client::testing::TestTranslationEngine::Create();
    // The engine can be asked for as IDispatch by way of its interface; this pointer is kept so
    // that the identity check below compares the same one.
    IDispatch* object = static_cast<ITranslationEngine3*>(engine.Get());
    RetraceWindowManager& manager = RetraceWindowManager::Instance();
    manager.SetText(u"訳文");
    manager.SetContext(object, object, nullptr);
    // Both setters hold on to their values without starting the program.
    EXPECT_TRUE(TakeCalls().empty()) << "no program started yet";
    manager.Show();
    // The held values fill their usual places in the set-up: \"110\" for engine and preferences
    // without a specification, and the text in SourceText.
    Calls expected = NewWindowCalls("Retrace Window", "300,160,400,80", "110", "1", "\"訳文\"");
    expected.push_back("Select=");
    EXPECT_EQ(TakeCalls(), expected);
    EXPECT_EQ(program->engine.Get(), object);
    manager.SetText(u"next");
    manager.SetContext(nullptr, nullptr, nullptr);
    EXPECT_EQ(TakeCalls(), (Calls{"SourceText=\"next\"", "SetEngineEtc=000"})) << "straight to the program";
}

TEST_F(RetraceWindowManagerTest, ATextOf70000CharactersReachesTheProgramAsItsFirst64000)
{
    ServeProgram();
    std::u16string text(70000, u'a');
    // Marks the border: index 63999 is the last character kept, index 64000 the first one dropped.
    // A cut that is off by one would end in another letter.
    text[63999] = u'z';
    text[64000] = u'y';
    RetraceWindowManager::Instance().SetText(text);
    // The cut is made when the text is taken in, not when it is sent.
    EXPECT_EQ(RetraceWindowManager::Instance().Text().size(), 64000u);
    RetraceWindowManager::Instance().Show();
    EXPECT_EQ(program->sourceText.size(), 64000u);
    EXPECT_EQ(program->sourceText.back(), u'z');
    // Cleared so that the second check proves the direct way to an existing window, which has to
    // cut the text too.
    program->sourceText.clear();
    RetraceWindowManager::Instance().SetText(text);
    EXPECT_EQ(program->sourceText, text.substr(0, 64000));
}

TEST_F(RetraceWindowManagerTest, TheStatusBarPreferenceIsHandedToANewWindowAndOnRequest)
{
    ServeProgram();
    TranslatorAssistantPrefFile().WriteInt("ShowStatusBarInRetraceWindow", 0);
    RetraceWindowManager::Instance().ApplyStatusBarPreference();
    EXPECT_TRUE(TakeCalls().empty()) << "no window to tell";
    // The new window reads the preference by itself; the request made earlier, without a window,
    // was not what carried it over.
    RetraceWindowManager::Instance().Show();
    EXPECT_THAT(TakeCalls(), ::testing::Contains("StatusBarShown=0"));
    TranslatorAssistantPrefFile().WriteInt("ShowStatusBarInRetraceWindow", 1);
    RetraceWindowManager::Instance().ApplyStatusBarPreference();
    EXPECT_EQ(TakeCalls(), Calls{"StatusBarShown=1"});
}

TEST_F(RetraceWindowManagerTest, ThePlaceOfEveryFailingSetUpCallIsTakenByTheNext)
{
    ServeProgram();
    // Each set-up member fails, and so does reading the rectangle. Select is left out, since it is
    // the bringing up and not part of the set-up.
    program->failing = {"WindowTitle",     "SetWindowRect",      "SetEngineEtc", "ClipboardObserverMode",
                        "ShowSysMenu",     "ParentWindow",       "ShowTranslationPaneOnly", "AllowUserSrcInput",
                        "ShowMenuBar",     "ShowContextMenu",    "ApplicationWindowFloats", "StatusBarShown",
                        "SourceText",      "HelpFilePath",       "WindowRect"};
    RetraceWindowManager::Instance().SetText(u"t");
    RetraceWindowManager::Instance().Show();
    Calls expected = NewWindowCalls("Retrace Window", "300,160,400,80", "000", "1", "\"t\"");
    expected.push_back("Select=");
    // The same list as for a program that accepts everything: a refused step neither ends the
    // set-up nor is tried again.
    EXPECT_EQ(TakeCalls(), expected);
    EXPECT_TRUE(RetraceWindowManager::IsVisible());
    // During set-up the same refusal was ignored. Once the window exists, SetText throws the
    // HRESULT, so its callers must be ready for it.
    EXPECT_THROW(RetraceWindowManager::Instance().SetText(u"u"), HRESULT) << "the text's failure goes to the caller";
    RetraceWindowManager::Destroy();
    std::int32_t left = 0;
    EXPECT_FALSE(TranslatorAssistantPrefFile().ReadInt("RetraceWinX", left)) << "an unread placement is not stored";
}

TEST_F(RetraceWindowManagerTest, VisibleOnlyWithAWindowThatSaysSoOrCannotTell)
{
    ServeProgram();
    EXPECT_FALSE(RetraceWindowManager::IsVisible()) << "no manager";
    // Asking for the instance creates the manager, but no window.
    RetraceWindowManager::Instance();
    EXPECT_FALSE(RetraceWindowManager::IsVisible()) << "no window";
    RetraceWindowManager::Instance().Show();
    program->visibleAnswer = 1;
    EXPECT_TRUE(RetraceWindowManager::IsVisible());
    program->visibleAnswer = 0;
    EXPECT_FALSE(RetraceWindowManager::IsVisible());
    // visibleAnswer is still 0 here, so the true below comes from the failure alone: a program
    // that cannot tell counts as visible.
    program->failing = {"WindowVisible"};
    EXPECT_TRUE(RetraceWindowManager::IsVisible());
}

TEST_F(RetraceWindowManagerTest, AProgramMissingOrNotStartingLeavesTheManagerWithoutAWindow)
{
    // No program is served yet, which gives the error for one that cannot be found. The cases
    // below find the class but get no usable object, which gives the other error.
    EXPECT_THROW(RetraceWindowManager::Instance().Show(), client::AppletCreationError_CannotBeFound);
    EXPECT_FALSE(RetraceWindowManager::Instance().HasWindow());
    // The class is found, but its creation yields a null object.
    ServeProgram([] { return com::ComPtr<IUnknown>(); });
    EXPECT_THROW(RetraceWindowManager::Instance().Show(), client::AppletCreationError_CannotBeStarted);
    EXPECT_FALSE(RetraceWindowManager::Instance().HasWindow());
    served.reset();
    // An object of the program's class that does not speak its interface.
    ServeProgram([] { return com::ComPtr<IUnknown>(client::testing::AsDispatch(client::testing::TestPreferences::Create())); });
    EXPECT_THROW(RetraceWindowManager::Instance().Show(), client::AppletCreationError_CannotBeStarted);
    EXPECT_FALSE(RetraceWindowManager::Instance().HasWindow());
}

class RetraceDocumentTest : public RetraceWindowManagerTest {
protected:
    void SetUp() override
    {
        RetraceWindowManagerTest::SetUp();
        ServeProgram();
        ASSERT_NE(windows->Main().MDIGetActive(), nullptr);
        // The feed and the command work on the active document; this makes the fixture's view, and
        // with it its document, the active one.
        windows->Main().MDIGetActive()->SetActiveView(view);
        ASSERT_EQ(GetActiveTranslatorAssistantDoc(), document.get());
        document->ClearSentences();
        // Clearing leaves a sentence at index 0, so the first text goes into it and two more are
        // appended, making three.
        document->database.GetSentence(0).SetSrcText(u"One.");
        // The blank before this translation and the one after the second are there on purpose:
        // joined they give \" 一。二。 \", which must arrive trimmed as \"一。二。\".
        document->database.GetSentence(0).SetTrgText(u" 一。", {});
        document->database.AppendSentence({u"Two.", u"二。 ", {}, {}});
        document->database.AppendSentence({u"Three.", u"三。", {}, {}});
        // Removes any mark the sentences were created with, above all that of an unchecked end,
        // which would make the feed send an empty text.
        for (std::size_t i = 0; i < 3; ++i)
            document->database.GetSentence(i).flags = 0;
    }
};

TEST_F(RetraceDocumentTest, TheFeedSendsTheSelectedTranslationsJoinedAndTrimmedWhileTheWindowShows)
{
    struct Case {
        const char* what;
        SentenceSelection selection;
        std::optional<std::size_t> endUnchecked;
        // Empty optional: no call is expected. An empty string is different: a call is expected
        // that clears the window's text.
        std::optional<std::u16string> sent;
    };
    // In a selection the second value is the first sentence and the last one the number of
    // sentences. An unchecked end inside the selection empties the whole text, even if the other
    // sentences are finished; one outside has no effect. A caret at a single position still sends
    // its whole sentence.
    const Case cases[] = {
        {"two sentences", {eSelectionSource, 0, -1, -1, 2}, {}, u"一。二。"},
        {"a caret in one", {eSelectionTranslation, 2, 1, 1, 1}, {}, u"三。"},
        {"an end still to check", {eSelectionSource, 0, -1, -1, 3}, 1, u""},
        {"an unchecked end outside", {eSelectionSource, 1, 0, 0, 1}, 2, u"二。"},
        {"no selection", {eSelectionNone, 0, -1, -1, 1}, {}, std::nullopt},
    };
    RetraceWindowManager::Instance().Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty optional is unequal to each index, so this both sets the mark of the case and
        // clears that of the previous one.
        for (std::size_t i = 0; i < 3; ++i)
            document->database.GetSentence(i).SetEndsUnchecked(c.endUnchecked == i);
        Select(c.selection);
        // Drops whatever selecting may have sent, so that just the explicit feed is measured.
        TakeCalls();
        document->FeedRetraceWindow();
        const Calls calls = TakeCalls();
        if (c.sent)
            EXPECT_EQ(calls, Calls{"SourceText=\"" + text::ToUtf8(*c.sent) + "\""});
        else
            EXPECT_TRUE(calls.empty());
    }
}

TEST_F(RetraceDocumentTest, TheIdleRefreshFeedsTheWindowAfterAChangeOnlyWhileNoTranslationRuns)
{
    RetraceWindowManager::Instance().Show();
    Select({eSelectionSource, 0, -1, -1, 2});
    const bool translating[] = {true, false};
    for (const bool busy : translating) {
        SCOPED_TRACE(busy ? "a translation run" : "quiet");
        document->contentChanged = true;
        document->translationRunActive = busy;
        TakeCalls();
        document->RefreshSideWindows();
        // Set back before the checks, so the simulated run does not last into the next round or
        // the tear-down.
        document->translationRunActive = false;
        EXPECT_EQ(TakeCalls(), busy ? Calls{} : Calls{"SourceText=\"一。二。\""});
        // The change is used up in both rounds. During a translation run it is dropped and not
        // kept for a later refresh, so nothing sends it afterwards on the strength of this flag.
        EXPECT_FALSE(document->contentChanged);
    }
}

TEST_F(RetraceDocumentTest, NothingIsFedToAHiddenWindowOrWithoutOne)
{
    Select({eSelectionSource, 0, -1, -1, 2});
    document->FeedRetraceWindow();
    // The feed must not create the manager; otherwise merely editing a document could start the
    // program.
    EXPECT_FALSE(RetraceWindowManager::Exists());
    RetraceWindowManager::Instance().Show();
    program->visibleAnswer = 0;
    TakeCalls();
    document->FeedRetraceWindow();
    EXPECT_TRUE(TakeCalls().empty());
    program->visibleAnswer = 1;
    program->failing = {"SourceText"};
    document->FeedRetraceWindow();
    // SetText throws on this refusal, as shown above, and the feed catches it. The call still
    // appears because the fake records before it fails.
    EXPECT_EQ(TakeCalls(), Calls{"SourceText=\"一。二。\""}) << "a refusal is swallowed";
}

TEST_F(RetraceDocumentTest, TheCommandShowsTheWindowWithTheSelectionAndLetsItGoWhenItShows)
{
    ui::CommandTarget application;
    RegisterSideWindowCommands(application);
    auto update = [&] {
        // Runs one update of the menu item and returns whether it is enabled together with its
        // check mark.
        ui::CmdUI item(ID_SHOW_RETRACE_WINDOW);
        item.DoUpdate(application, true);
        return std::pair(item.Enabled(), item.CheckState());
    };
    EXPECT_EQ(update(), std::pair(false, int{ui::CmdUI::Unchecked})) << "no document open";
    // The command is enabled by an open document of the application. A template without factories
    // is enough, since the document is added to it by hand.
    auto made = std::make_unique<ui::MultiDocTemplate>(1, ui::DocTemplate::DocumentFactory{},
                                                        ui::DocTemplate::FrameFactory{}, ui::DocTemplate::ViewFactory{});
    // Stays valid after the move below, which hands over the pointer but leaves the template where
    // it is.
    ui::DocTemplate& docTemplate = *made;
    ui::Application::Instance()->AddDocTemplate(std::move(made));
    auto* open = new ui::Document();
    docTemplate.AddDocument(*open);
    EXPECT_EQ(update(), std::pair(true, int{ui::CmdUI::Unchecked}));
    Select({eSelectionSource, 1, -1, -1, 2});
    ASSERT_TRUE(ui::RunCommand(application, ID_SHOW_RETRACE_WINDOW, ui::CommandSource::Menu));
    ASSERT_TRUE(RetraceWindowManager::Instance().HasWindow());
    const Calls calls = TakeCalls();
    // Guards the index below: with fewer than two calls the unsigned subtraction would wrap
    // around.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "Select=");
    // The feed comes after the window has been made and brought up. The blank between the two
    // sentences stays, because only the ends of the joined text are trimmed.
    EXPECT_EQ(calls.back(), "SourceText=\"二。 三。\"");
    EXPECT_EQ(update(), std::pair(true, int{ui::CmdUI::Checked}));
    program->visibleAnswer = 0;
    // The check mark follows the window's visibility and not the existence of the manager, which
    // is still there after the user has closed the window.
    EXPECT_EQ(update(), std::pair(true, int{ui::CmdUI::Unchecked})) << "the user closed it";
    program->visibleAnswer = 1;
    // A width that cannot come from the computed placement, so finding 321 in the preferences
    // proves that it was read from the program on closing.
    program->rect[2] = 321;
    // The window counts as visible again, so this time the command takes the closing branch and
    // destroys the manager.
    ASSERT_TRUE(ui::RunCommand(application, ID_SHOW_RETRACE_WINDOW, ui::CommandSource::Menu));
    EXPECT_FALSE(RetraceWindowManager::Exists());
    std::int32_t width = 0;
    EXPECT_TRUE(TranslatorAssistantPrefFile().ReadInt("RetraceWinWidth", width));
    EXPECT_EQ(width, 321);
    docTemplate.RemoveDocument(*open);
    // Carries out deletions posted to the event loop now, since no loop runs here to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(RetraceDocumentTest, AProgramThatGoesAwayFailsTheCommandWithTheAppletError)
{
    // The program was served in SetUp and is now withdrawn. That counts as not starting, unlike
    // one that was never served, which cannot be found.
    served.reset();
    EXPECT_THROW(ToggleRetraceWindow(), client::AppletCreationError_CannotBeStarted);
    EXPECT_FALSE(RetraceWindowManager::Instance().HasWindow());
}

// A Japanese-to-English document and the engines the locator lists.
class RetraceSyncTest : public RetraceWindowManagerTest {
protected:
    void SetUp() override
    {
        RetraceWindowManagerTest::SetUp();
        ServeProgram();
        const client::testing::TestEngine jaEn(u"Beta", u"1", u"Japanese to English");
        // The document's own pair is Japanese to English, so the look-up for the window must ask
        // for English to Japanese.
        document->Suite().specification =
            client::TranslationEngineSpecificationRef(client::testing::MakeTestSpecification(jaEn).Get());
    }
    void ListEngines(std::vector<client::testing::TestEngine> engines)
    {
        // The state is filled before the locator is built from it, and a repeated call replaces
        // the earlier locator.
        state.engines = std::move(engines);
        locator.emplace(state);
    }
    std::u16string PairHandedOver() const
    {
        return program->specification ? client::TranslationEngineSpecificationRef(program->specification.Get())
                                            .GetLanguagePair()
                                      : u"(none)";
    }

    com::ComPtr<client::testing::TestTranslationEngine> reverseEngine = client::testing::TestTranslationEngine::Create();
    client::testing::TestLocatorState state;
    std::optional<client::testing::TestLocatorServer> locator;
};

TEST_F(RetraceSyncTest, ActivatingGivesTheOpenWindowTheReversePairsEngine)
{
    ListEngines({{u"Alpha", u"1", u"English to Japanese", client::testing::Starts(reverseEngine)},
                 {u"Beta", u"1", u"Japanese to English"}});
    RetraceWindowManager::Instance().Show();
    TakeCalls();
    document->SyncCompanionWindows(true);
    // Engine, preferences and specification all arrive. The checks below make sure that they
    // belong to the reverse pair and not to the document's own engine.
    EXPECT_EQ(TakeCalls(), Calls{"SetEngineEtc=111"});
    // The engine is cast by way of the same interface the code under test is expected to use, so
    // that equal objects also compare as equal pointers.
    EXPECT_EQ(program->engine.Get(), static_cast<IDispatch*>(static_cast<ITranslationEngine3*>(reverseEngine.Get())));
    EXPECT_EQ(PairHandedOver(), u"English to Japanese");
    document->SyncCompanionWindows(false);
    EXPECT_EQ(TakeCalls(), Calls{"SetEngineEtc=000"}) << "the window left lets go";
    std::string pair;
    EXPECT_FALSE(TranslatorAssistantPrefFile().ReadString("CurrentLanguagePair", pair))
        << "the reverse engine's suite writes nothing into the editor's preferences";
}

TEST_F(RetraceSyncTest, WithoutAnEngineForTheReversePairTheWindowGetsNothing)
{
    ListEngines({{u"Beta", u"1", u"Japanese to English"}});
    RetraceWindowManager::Instance().Show();
    TakeCalls();
    document->SyncRetraceWindow(true, false, false);
    // A missing engine is not an error: the window is told to drop its context, so it cannot go on
    // with the engine of another document.
    EXPECT_EQ(TakeCalls(), Calls{"SetEngineEtc=000"});
}

TEST_F(RetraceSyncTest, OnlyForceMakesAManagerAndAWindowlessOneHoldsTheContext)
{
    ListEngines({{u"Alpha", u"1", u"English to Japanese", client::testing::Starts(reverseEngine)}});
    // Plain activation does not create a manager, so the program is not started for users who
    // never opened the window.
    document->SyncCompanionWindows(true);
    EXPECT_FALSE(RetraceWindowManager::Exists());
    // The second argument is the force. It creates the manager, which holds the context without a
    // window until Show hands it over.
    document->SyncRetraceWindow(true, true, false);
    ASSERT_TRUE(RetraceWindowManager::Exists());
    EXPECT_TRUE(TakeCalls().empty()) << "no window made";
    RetraceWindowManager::Instance().Show();
    EXPECT_THAT(TakeCalls(), ::testing::Contains("SetEngineEtc=111"));
    EXPECT_EQ(PairHandedOver(), u"English to Japanese");
}

TEST_F(RetraceSyncTest, AFailingLookUpEndsTheStepSilently)
{
    RetraceWindowManager::Instance().Show();
    TakeCalls();
    EXPECT_NO_THROW(document->SyncCompanionWindows(true)) << "no locator is served";
    // A failed look-up differs from a pair without an engine: no SetEngineEtc is sent, not even an
    // empty one, and the window keeps what it had.
    EXPECT_TRUE(TakeCalls().empty());
}

// The staged back-translation program itself, started through the object layer from a copy
// of the staged registry.
class RetraceProgramTest : public client::testing::StagedSuite {
protected:
    void SetUp() override
    {
        StagedSuite::SetUp();
        // The windows are made after the suite is set up and are released before it is taken down.
        windows.emplace();
        PlaceFrame(windows->Main(), QRect(100, 100, 800, 600));
    }
    void TearDown() override
    {
        // Closes the real program's window first, while the main window and the suite are still
        // there.
        RetraceWindowManager::Destroy();
        windows.reset();
        StagedSuite::TearDown();
    }

    std::optional<Windows> windows;
};

TEST_F(RetraceProgramTest, TheProgramsWindowComesUpWhereItIsPutAndGivesItsPlaceBackWhenClosed)
{
    ASSERT_NO_THROW(RetraceWindowManager::Instance().Show());
    ASSERT_TRUE(RetraceWindowManager::Instance().HasWindow());
    EXPECT_TRUE(RetraceWindowManager::IsVisible());
    RetraceWindowManager::Instance().SetText(u"これはペンです。");
    // Closing reads the placement from the running program and stores it, so there is nothing to
    // compare before this call.
    RetraceWindowManager::Destroy();
    // Stored as the program reports it: where it was put, at least as high as it was asked
    // (the program keeps its pane no lower than its own smallest height).
    const std::vector<std::int32_t> stored = StoredPlacement();
    // The checks below read four elements, which an empty result would not have.
    ASSERT_EQ(stored.size(), 4u) << "no placement stored";
    // Left, top and width must come back exactly as computed from the 800 by 600 frame; the height
    // only has a lower bound.
    EXPECT_EQ(std::vector<std::int32_t>(stored.begin(), stored.begin() + 3), (std::vector<std::int32_t>{300, 160, 400}));
    EXPECT_GE(stored[3], 80);
}

} // namespace
} // namespace editor::testing
