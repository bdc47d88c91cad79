// The alternative-sentence chooser against a fake chooser program served under its ProgID in
// the test's registry: its start and context, the command that opens it on the selected
// sentence (CR LF texts with the ranges moved, an empty sentence when the selection or the
// document's work does not allow one), an engine without alternative sentences, a missing
// program, the refresh step and the activation of the document, and a chooser served once
// the engine program has built the sentence's context in the background.
#include "WordDocumentFixture.h"

#include "editor/commands/AltSentChooser.h"
#include "editor/commands/BackgroundWorker.h"
#include "editor/commands/ChooserSentence.h"
#include "editor/commands/SideWindowCommands.h"
#include "editor/commands/test/RunToEnd.h"
#include "editor/commands/test/ScriptedEngine.h"
#include "editor/document/CompanionHooks.h"

#include "client/engine/test/ServedClass.h"
#include "client/engine/test/StagedSuite.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/EngineClientErrors.h"
#include "common/services/SafeArrayLists.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/Marshal.h"
#include "platform/text/Conversion.h"
#include "platform/ui/CommandTarget.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace editor::testing {
namespace {

using Calls = std::vector<std::string>;

// {3D8E61A4-94C2-4F0B-8B1E-7A2C5D9F0E36}
constexpr CLSID kFakeChooserClass = {0x3d8e61a4, 0x94c2, 0x4f0b, {0x8b, 0x1e, 0x7a, 0x2c, 0x5d, 0x9f, 0x0e, 0x36}};

// The length comes from SysStringLen, so units behind an embedded zero are kept. A null BSTR
// prints as "(null)" and an empty one as nothing, so an expected call tells the two apart.
std::string Utf8(BSTR text)
{
    return text == nullptr ? "(null)" : text::ToUtf8(std::u16string(text, SysStringLen(text)));
}

// The chooser program: records each call with its arguments and fails the members named.
class FakeChooser final : public com::ComObject<FakeChooser, IAlternateSentenceChooserCommands> {
public:
    HRESULT Initialize(LONG ownerWindow, IDispatch* engine, IDispatch* preferences, IDispatch* notifier) override
    {
        return Note("Initialize", std::to_string(ownerWindow) + "," + Context(engine, preferences, notifier));
    }
    HRESULT Reserved2() override { return Note("Reserved2", ""); }
    HRESULT SetContext(IDispatch* engine, IDispatch* preferences, IDispatch* notifier) override
    {
        return Note("SetContext", Context(engine, preferences, notifier));
    }
    HRESULT Reserved4() override { return Note("Reserved4", ""); }
    HRESULT SetNumber(LONG number) override { return Note("SetNumber", std::to_string(number)); }
    // The three arrays are read in step and joined as start+length:name; for each setting, so
    // starts {3}, lengths {1} and names {Noun} become "3+1:Noun;". The loop ends with the shortest
    // array, so a surplus element in one of them does not show in the record. The selection is
    // recorded as received, in offsets of the text that came with it.
    HRESULT SetSentence(BSTR sourceText, IDispatch* context, VARIANT posStarts, VARIANT posLengths, VARIANT posNames,
                        LONG selectionStart, LONG selectionEnd, BSTR translation) override
    {
        std::string settings;
        const std::vector<std::uint32_t> starts = client::SafeArrayToUInt32Vector(posStarts);
        const std::vector<std::uint32_t> lengths = client::SafeArrayToUInt32Vector(posLengths);
        const std::vector<std::u16string> names = client::SafeArrayToStringVector(posNames);
        for (std::size_t i = 0; i < starts.size() && i < lengths.size() && i < names.size(); ++i)
            settings += std::to_string(starts[i]) + "+" + std::to_string(lengths[i]) + ":" + text::ToUtf8(names[i]) + ";";
        return Note("SetSentence", "\"" + Utf8(sourceText) + "\"," + (context != nullptr ? "context" : "none") + ",[" +
                                       settings + "]," + std::to_string(selectionStart) + "," +
                                       std::to_string(selectionEnd) + ",\"" + Utf8(translation) + "\"");
    }
    HRESULT Open() override { return Note("Open", ""); }
    // Not recorded, unlike the other members, so a visibility query leaves the expected call lists
    // unchanged. The answer is written even when the call is set to fail, which lets a test see
    // that a failed call's answer is ignored.
    HRESULT get_WindowVisible(LONG* visible) override
    {
        *visible = visibleAnswer;
        return failing.count("get_WindowVisible") != 0 ? E_FAIL : S_OK;
    }
    HRESULT put_WindowVisible(LONG visible) override { return Note("put_WindowVisible", std::to_string(visible)); }

    Calls calls;
    // Holds member names exactly as they are recorded, such as "Open". A failing member answers
    // E_FAIL until the set is replaced.
    std::set<std::string> failing;
    LONG visibleAnswer = 1;
    // The objects the context is compared with.
    IDispatch* expectedEngine = nullptr;
    // Both expected pointers are borrowed and hold no reference. Whoever changes what the
    // document's GetEngine answers must set expectedEngine again, or the record says "other" in
    // place of "engine".
    IDispatch* expectedNotifier = nullptr;

private:
    // Engine and notifier are told apart by address: null gives "none", the expected object its
    // name and a different one "other". The preferences have no expected object, so the record
    // shows just whether they were given.
    std::string Context(IDispatch* engine, IDispatch* preferences, IDispatch* notifier) const
    {
        const std::string engineName = engine == nullptr ? "none" : engine == expectedEngine ? "engine" : "other";
        const std::string notifierName =
            notifier == nullptr ? "none" : notifier == expectedNotifier ? "notifier" : "other";
        return engineName + "," + (preferences != nullptr ? "preferences" : "none") + "," + notifierName;
    }
    // The call is recorded before the outcome is chosen, so a failing call still appears in the
    // list and a test can check what was tried before a fallback.
    HRESULT Note(const std::string& member, const std::string& arguments)
    {
        calls.push_back(member + "(" + arguments + ")");
        return failing.count(member) != 0 ? E_FAIL : S_OK;
    }
};

// An engine that offers alternative sentences and nothing else.
class AlternatesEngine final : public com::ComObject<AlternatesEngine, IAlternateTranslation2> {
public:
    HRESULT GenerateAlternates(IDispatch*, IDispatch*, IDispatch*, UINT, UINT, UINT, IDispatch*) override
    {
        // Offering the interface is all these tests need from the engine: the fake chooser
        // compares the engine's pointer but makes no call on it.
        return E_NOTIMPL;
    }
};

// A document whose engine the test picks. The engine program wins when it is set, whatever
// offersAlternates says; otherwise the flag chooses between the alternates engine and the
// fixture's own engine.
class ChooserDocument : public WordDocument {
public:
    com::ComPtr<IDispatch> GetEngine() override
    {
        if (engineProgram)
            return engineProgram;
        if (!offersAlternates)
            return WordDocument::GetEngine();
        // The same member object is handed out on each call, so the address the fake chooser
        // compares stays the same for the life of the document.
        return com::ComPtr<IDispatch>(static_cast<IAlternateTranslation2*>(alternates.Get()));
    }
    IDispatch* Notifier() { return static_cast<IAlternateSentenceChooserNotifier*>(altSentChooserNotifier.Get()); }

    bool offersAlternates = true;
    // The test engine program in a process of its own, when the test starts it.
    com::ComPtr<IDispatch> engineProgram;
    com::ComPtr<AlternatesEngine> alternates = AlternatesEngine::Create();
};

// What the document stores when no sentence could be served: no selection, sentence 0, both
// offsets at -1 and a count of one.
const SentenceSelection kEmpty{eSelectionNone, 0, -1, -1, 1};
// The recorded form of that empty selection: empty texts rather than null ones, no context, no
// settings and -1 for both offsets.
const std::string kEmptySentence = "SetSentence(\"\",none,[],-1,-1,\"\")";

class AltSentChooserTest : public ComTest {
protected:
    void SetUp() override
    {
        ComTest::SetUp();
        document = std::make_unique<ChooserDocument>();
        windows.emplace();
        ui::MdiChildFrame& child = windows->AddChild();
        view = &windows->AddView<ScriptedView>(child, *document);
        windows->Activate(child);
        child.SetActiveView(view);
        // The temporary reference ends with this statement, but the document's alternates member
        // keeps the object alive, so the bare pointer stays good until TearDown resets the
        // document.
        chooser->expectedEngine = document->GetEngine().Get();
        chooser->expectedNotifier = document->Notifier();
        // The LF form puts b at offset 2, which the Noun setting below covers with length 1. In CR
        // LF form b moves to 3, so an offset passed on without conversion shows up in the recorded
        // call. The second sentence has no line end and keeps its offsets.
        document->database.GetSentence(0).SetSrcText(u"a\nb");
        document->database.GetSentence(0).SetTrgText(u"x\ny", {});
        document->database.GetSentence(0).SetPOSSettings({{2, 1, u"Noun"}});
        document->database.AppendSentence({u"Second.", u"二。", {}, {}});
        for (std::size_t i = 0; i < 2; ++i)
            document->database.GetSentence(i).flags = 0;
    }
    // The chooser is reached through static calls and would outlast the fixture, so it is let go
    // first, while its class is still served. The windows go before the document because their
    // view was made on it.
    void TearDown() override
    {
        AltSentChooser::Release();
        served.reset();
        windows.reset();
        document.reset();
        ComTest::TearDown();
    }
    // Called by each test that wants a chooser rather than by SetUp, so that the missing program
    // can be tested too. The factory hands out the fixture's own object, which is how a test can
    // read the calls and change the answers of the chooser in use.
    void ServeChooser()
    {
        served.emplace(u"Z5AlternateSentenceChooser.Application", kFakeChooserClass,
                       [this] { return com::ComPtr<IUnknown>(static_cast<IDispatch*>(chooser.Get())); });
    }
    // Empties the list as it returns it, so each expectation covers just the calls made since the
    // previous take.
    Calls TakeCalls() { return std::exchange(chooser->calls, {}); }

    std::unique_ptr<ChooserDocument> document;
    std::optional<Windows> windows;
    ScriptedView* view = nullptr;
    com::ComPtr<FakeChooser> chooser = FakeChooser::Create();
    std::optional<client::testing::ServedClass> served;
};

TEST_F(AltSentChooserTest, TheCommandStartsTheChooserAndHandsItTheSentenceInCRLFForm)
{
    ServeChooser();
    view->selection = {eSelectionSource, 0, 2, 3, 1};
    ASSERT_TRUE(ui::RunCommand(*document, ID_ALTERNATE_SENTENCES, ui::CommandSource::Menu));
    // The first two calls come from making the chooser; the later ones from the command, which
    // gives the context both before and after Open. The CR put in before the LF moves each offset
    // behind it by one: the selection 2 to 3 becomes 3 to 4 and the Noun setting moves from 2 to
    // 3, while its length stays 1.
    EXPECT_EQ(TakeCalls(), (Calls{
                               "Initialize(0,engine,preferences,notifier)",
                               "SetNumber(500)",
                               "SetContext(engine,preferences,notifier)",
                               "Open()",
                               "SetContext(engine,preferences,notifier)",
                               "SetSentence(\"a\r\nb\",none,[3+1:Noun;],3,4,\"x\r\ny\")",
                               "put_WindowVisible(1)",
                           }));
    // The document remembers the selection in its own LF offsets, 2 to 3, not in the 3 to 4 that
    // was sent.
    EXPECT_EQ(document->altChooserSelection, (SentenceSelection{eSelectionSource, 0, 2, 3, 1}));
    EXPECT_TRUE(AltSentChooser::Exists());
}

TEST_F(AltSentChooserTest, WithoutAUsableSelectionOrWhileTranslatingTheChooserGetsAnEmptySentence)
{
    ServeChooser();
    struct Case {
        const char* what;
        SentenceSelection selection;
        bool translating;
    };
    // Each case is unusable for a single reason. The running translation has a good selection, 0
    // to 1 in sentence 1, so the run alone rules it out; sentence 5 lies past the two in the
    // database.
    const Case cases[] = {
        {"no selection", kEmpty, false},
        {"two sentences", {eSelectionSource, 0, -1, -1, 2}, false},
        {"a running translation", {eSelectionSource, 1, 0, 1, 1}, true},
        {"a sentence past the end", {eSelectionSource, 5, 0, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set to something other than the empty selection, so that the check at the end of the
        // case proves a reset and not a leftover from the case before.
        document->altChooserSelection = {eSelectionSource, 1, 0, 0, 1};
        document->translationRunActive = c.translating;
        view->selection = c.selection;
        document->OnAlternateSentences();
        const Calls calls = TakeCalls();
        // The first case also makes the chooser and so records more calls than the later ones. The
        // comparison therefore counts from the back, which needs at least two entries.
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[calls.size() - 2], kEmptySentence);
        EXPECT_EQ(calls.back(), "put_WindowVisible(1)");
        EXPECT_EQ(document->altChooserSelection, kEmpty);
    }
    document->translationRunActive = false;
}

TEST_F(AltSentChooserTest, AnEngineWithoutAlternativeSentencesFailsTheCommandAfterTheContextWasGiven)
{
    ServeChooser();
    document->offersAlternates = false;
    // The switch above changes what GetEngine answers, so the expected pointer has to follow it
    // for the record to read "engine".
    chooser->expectedEngine = document->GetEngine().Get();
    HRESULT failure = S_OK;
    // The failure is thrown as a bare HRESULT, and catching it by hand lets the test compare its
    // value.
    try {
        document->OnAlternateSentences();
    } catch (HRESULT hr) {
        failure = hr;
    }
    EXPECT_EQ(failure, E_NOINTERFACE);
    // The context arrives through Initialize. The command ends before a SetContext, Open or
    // SetSentence is made.
    EXPECT_EQ(TakeCalls(), (Calls{"Initialize(0,engine,preferences,notifier)", "SetNumber(500)"}))
        << "the context is given first";
}

TEST_F(AltSentChooserTest, AChooserThatIsNotInstalledFailsTheCommandWithTheAppletError)
{
    // No class is served here, so the ProgID leads nowhere. The check below makes sure the failed
    // start leaves no chooser behind.
    EXPECT_THROW(document->OnAlternateSentences(), client::AppletCreationError_CannotBeFound);
    EXPECT_FALSE(AltSentChooser::Exists());
}

TEST_F(AltSentChooserTest, AChooserThatCannotBeBroughtUpIsMadeVisibleInstead)
{
    ServeChooser();
    chooser->failing = {"Open"};
    AltSentChooser::Open();
    // Opened without a document, the chooser starts with an empty context. The failed Open stays
    // in the record, followed by the fallback.
    EXPECT_EQ(TakeCalls(), (Calls{"Initialize(0,none,none,none)", "SetNumber(500)", "Open()", "put_WindowVisible(1)"}));
    chooser->failing = {"Open", "put_WindowVisible"};
    // When the fallback fails as well, the error stays inside Open and does not reach the caller.
    EXPECT_NO_THROW(AltSentChooser::Open());
}

TEST_F(AltSentChooserTest, TheChooserIsVisibleAsItSaysOrWhenItCannotTell)
{
    EXPECT_FALSE(AltSentChooser::IsVisible()) << "no chooser";
    ServeChooser();
    AltSentChooser::Ensure();
    chooser->visibleAnswer = 0;
    EXPECT_FALSE(AltSentChooser::IsVisible());
    chooser->visibleAnswer = 1;
    EXPECT_TRUE(AltSentChooser::IsVisible());
    // With an answer of 0, the true expected below can come only from the failed query: a chooser
    // that cannot tell counts as visible.
    chooser->visibleAnswer = 0;
    chooser->failing = {"get_WindowVisible"};
    EXPECT_TRUE(AltSentChooser::IsVisible());
}

TEST_F(AltSentChooserTest, TheActivatedDocumentGivesAnExistingChooserItsContextAndTheLeftOneClearsIt)
{
    ServeChooser();
    // The first argument says whether the document is active, the second whether a missing chooser
    // may be made. With the second false nothing is started, even for the active document.
    document->SyncAlternateSentenceChooser(true, false, false);
    EXPECT_FALSE(AltSentChooser::Exists()) << "made only when forced";
    document->SyncAlternateSentenceChooser(true, true, false);
    EXPECT_EQ(TakeCalls(), (Calls{"Initialize(0,engine,preferences,notifier)", "SetNumber(500)"}));
    document->SyncCompanionWindows(true);
    EXPECT_EQ(TakeCalls(), Calls{"SetContext(engine,preferences,notifier)"});
    document->SyncCompanionWindows(false);
    EXPECT_EQ(TakeCalls(), Calls{"SetContext(none,none,none)"});
    // The document is active here, yet the context is cleared as it is for a document that was
    // left, since this engine does not offer the interface.
    document->offersAlternates = false;
    document->SyncCompanionWindows(true);
    EXPECT_EQ(TakeCalls(), Calls{"SetContext(none,none,none)"}) << "an engine without alternatives";
    // A chooser that refuses the context must not stop the switch between documents, so the
    // failure is swallowed.
    chooser->failing = {"SetContext"};
    EXPECT_NO_THROW(document->SyncCompanionWindows(true));
}

TEST_F(AltSentChooserTest, TheRefreshServesAVisibleChooserTheUsableSentenceOrAnEmptyOne)
{
    ServeChooser();
    AltSentChooser::Ensure();
    struct Case {
        const char* what;
        SentenceSelection selection;
        bool endUnchecked;
        bool visible;
        // No value means that no call at all is expected, which differs from a call with the empty
        // sentence.
        std::optional<std::string> sent;
    };
    const Case cases[] = {
        {"a selection in one sentence", {eSelectionTranslation, 1, 0, 3, 1}, false, true,
         "SetSentence(\"Second.\",none,[],0,3,\"二。\")"},
        {"its end still to check", {eSelectionTranslation, 1, 0, 3, 1}, true, true, kEmptySentence},
        {"two sentences", {eSelectionSource, 0, -1, -1, 2}, false, true, kEmptySentence},
        {"a hidden chooser", {eSelectionTranslation, 1, 0, 3, 1}, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set in each case for sentence 1, the one the first two cases share. Those two differ in
        // this mark alone, so it alone turns the served sentence into an empty one.
        document->database.GetSentence(1).SetEndsUnchecked(c.endUnchecked);
        chooser->visibleAnswer = c.visible ? 1 : 0;
        view->selection = c.selection;
        TakeCalls();
        document->FeedAlternateSentenceChooser();
        const Calls calls = TakeCalls();
        if (c.sent) {
            EXPECT_EQ(calls, Calls{*c.sent});
            // The remembered selection follows what was sent: the view's selection with a real
            // sentence, the empty one with the empty sentence.
            EXPECT_EQ(document->altChooserSelection, *c.sent == kEmptySentence ? kEmpty : c.selection);
        } else {
            EXPECT_TRUE(calls.empty());
        }
    }
}

TEST_F(AltSentChooserTest, TheIdleRefreshServesTheChooserOnlyAfterAChangeAndWhileTheDocumentIsQuiet)
{
    ServeChooser();
    AltSentChooser::Ensure();
    struct Case {
        const char* what;
        SentenceSelection selection;
        bool changed;
        bool translating;
        Calls sent;
    };
    // The first, third and fourth cases share one selection. The third adds a running translation
    // and the fourth takes away the change, and either is enough to send nothing.
    const Case cases[] = {
        {"a, LF, b with 2 to 3", {eSelectionSource, 0, 2, 3, 1}, true, false,
         {"SetSentence(\"a\r\nb\",none,[3+1:Noun;],3,4,\"x\r\ny\")"}},
        {"two sentences", {eSelectionSource, 0, -1, -1, 2}, true, false, {kEmptySentence}},
        {"a translation run", {eSelectionSource, 0, 2, 3, 1}, true, true, {}},
        {"nothing changed", {eSelectionSource, 0, 2, 3, 1}, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->selection = c.selection;
        document->contentChanged = c.changed;
        document->translationRunActive = c.translating;
        TakeCalls();
        document->RefreshSideWindows();
        document->translationRunActive = false;
        EXPECT_EQ(TakeCalls(), c.sent);
        // The change mark is used up in every case, including the translation run in which nothing
        // was sent.
        EXPECT_FALSE(document->contentChanged);
    }
}

TEST_F(AltSentChooserTest, TheMainFramesHookLetsGoOfTheChooser)
{
    ServeChooser();
    InstallCompanionHooks();
    AltSentChooser::Ensure();
    // Existence, visibility and release are asked through the hook table here, and must reach the
    // same chooser that the direct call above made.
    EXPECT_TRUE(GetCompanionHooks().altSentChooser.Exists());
    EXPECT_TRUE(GetCompanionHooks().altSentChooser.IsVisible());
    GetCompanionHooks().altSentChooser.Release();
    EXPECT_FALSE(AltSentChooser::Exists());
    // The table is shared beyond this test, so it is emptied for whatever runs next.
    GetCompanionHooks() = {};
}

// The test engine program, in HTML mode, builds contexts: the first feed only starts the
// sentence's, and the builder's end wakes the idle refresh, which then serves the chooser
// with no further change noted.
class ChooserContextTest : public AltSentChooserTest {
protected:
    void SetUp() override
    {
        AltSentChooserTest::SetUp();
        // The engine runs in another process and its calls are marshalled, so the interfaces are
        // made known before its first object is created.
        RegisterTranslationInterfaces();
        com::RegisterInterfaceDescription(IAlternateTranslation2::Description);
        // The program has to register itself before its ProgID can be looked up. The run is waited
        // for, and an exit code other than 0 ends the setup.
        ASSERT_EQ(RunToEnd(TEST_ENGINE_PATH, "-RegServer"), 0);
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(u"EngineEnJa.TranslationEngine", &clsid), S_OK);
        // The object is written straight into the document's member, so from here on GetEngine
        // answers with the program instead of the alternates engine.
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                   document->engineProgram.ReleaseAndGetVoidAddress()),
                  S_OK);
        com::ComPtr<ITranslationEngine3> typed;
        ASSERT_EQ(document->engineProgram.As(&typed), S_OK);
        com::ComPtr<IDispatch> preferences;
        ASSERT_EQ(typed->get_Preferences(preferences.ReleaseAndGetAddressOf()), S_OK);
        com::ComPtr<ITranslationPreferences2> set;
        ASSERT_EQ(preferences.As(&set), S_OK);
        ASSERT_EQ(set->put_Preference(com::Bstr(u"HTML").Get(), com::Bstr(u"1").Get()), S_OK);
        // The base SetUp noted the alternates engine, which the document no longer hands out.
        chooser->expectedEngine = document->GetEngine().Get();
        // The application's idle pass, as the main frame runs it when background work ends.
        SetBackgroundIdleKick([this] {
            // Queued on the fixture's receiver, the pass runs later in the event loop of the
            // thread that made the fixture, whichever thread gives the kick, and not inside the
            // kick itself.
            QMetaObject::invokeMethod(
                &idleReceiver,
                [this] {
                    ++idlePasses;
                    document->OnIdle();
                },
                Qt::QueuedConnection);
        });
    }
    // The kick is removed first, so that a builder ending now asks for no further idle pass. Then
    // the builder is discarded and its threads are waited for, so that none is still running when
    // the base takes down the document and the rest of the fixture.
    void TearDown() override
    {
        SetBackgroundIdleKick(nullptr);
        if (document)
            document->DiscardContextBuilder();
        EXPECT_TRUE(client::testing::WaitFor([] { return BackgroundWorker::RunningThreads() == 0; }));
        AltSentChooserTest::TearDown();
    }

    QObject idleReceiver;
    int idlePasses = 0;
};

TEST_F(ChooserContextTest, AChooserThatWaitedForTheContextIsServedWhenItIsBuiltWithoutANewChange)
{
    ServeChooser();
    AltSentChooser::Ensure();
    view->selection = {eSelectionSource, 1, 2, 3, 1};
    // With no change noted, the later call can be put down to the retry mark rather than to an
    // ordinary refresh.
    document->contentChanged = false;
    TakeCalls();
    document->FeedAlternateSentenceChooser();
    EXPECT_TRUE(TakeCalls().empty()) << "nothing is sent before the context is built";
    // The mark remembers that the chooser is still owed its sentence. It is cleared once the
    // sentence has been sent, as checked further down.
    EXPECT_TRUE(document->chooserRetry);
    ASSERT_NE(document->contextBuilder, nullptr) << "the context is built in the background";

    // The wait looks at the list without taking it, so the call that ends the wait is still there
    // for the comparison that follows.
    ASSERT_TRUE(client::testing::WaitFor([&] { return !chooser->calls.empty(); }))
        << "the chooser was never served";
    // The record says "context" where the tests without the engine program say "none". "Second."
    // holds no line end, so the offsets 2 and 3 go out unchanged.
    EXPECT_EQ(TakeCalls(), Calls{"SetSentence(\"Second.\",context,[],2,3,\"二。\")"});
    EXPECT_GE(idlePasses, 1) << "served from the idle pass the builder's end asked for";
    EXPECT_FALSE(document->chooserRetry);
    EXPECT_FALSE(document->contentChanged);
    // The built context belongs to sentence 1, the one selected when the first feed started the
    // builder.
    EXPECT_EQ(document->contextSentence, 1u);
    EXPECT_EQ(document->altChooserSelection, (SentenceSelection{eSelectionSource, 1, 2, 3, 1}));
}

} // namespace
} // namespace editor::testing
