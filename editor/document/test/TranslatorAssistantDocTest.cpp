// The translation document over the test locator's engines, in a registry of its own:
// construction from the editor's preferences, the pair and style it keeps for itself, the
// font swap of a pair change, the preferences check that names refused dictionaries, the
// options-panel question, the markup mode, the two notifiers, the idle step's take-up of a
// change of the shared engine options, and the open steps that come before the readers.
#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/document/ErrorLoggingWindow.h"
#include "editor/document/MyMemoryTranslationSource.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/document/TranslatorAssistantViewBase.h"
#include "editor/document/test/ScriptedView.h"

#include "client/engine/TranslationStyleStore.h"
#include "client/engine/test/ServedClass.h"
#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "client/framework/FontPreferences.h"
#include "client/framework/test/AlertCapture.h"
#include "common/prefs/SharedPrefFiles.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "common/services/test/TestPreferences.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantArray.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWidget>

#include <fstream>
#include <functional>
#include <map>
#include <optional>

namespace editor {
namespace {

using client::testing::AsDispatch;
using client::testing::ServedClass;
using client::testing::TestLocatorServer;
using client::testing::TestLocatorState;
using client::testing::TestOptionsEditor;
using client::testing::TestPreferences;
using client::testing::TestTranslationEngine;
using Values = std::map<std::u16string, std::u16string>;

// These names must match the pairs given to the engines in SetUp. They also end the key of a
// pair's stored style, as in "CurrentOptionName: English to Japanese".
constexpr const char* kEnJa = "English to Japanese";
constexpr const char* kJaEn = "Japanese to English";
// Joins the first engine's entry in the locator to the class that serves the test's options
// editor.
constexpr const char16_t* kEditorProgID = u"Test.DocumentOptionsEditor";
constexpr CLSID kEditorClass = {0x3E8A1F52, 0x6B07, 0x4C93, {0xA1, 0x4D, 0x2F, 0x90, 0x7C, 0x35, 0xE2, 0x18}};

// The casts check nothing: the pointer must be the ITranslationPreferences2 of a TestPreferences,
// or the result is undefined. No reference is added, so the object has to be held by the caller. A
// temporary pointer in the same expression is enough.
TestPreferences& PrefsOf(IDispatch* preferences)
{
    return *static_cast<TestPreferences*>(static_cast<ITranslationPreferences2*>(preferences));
}

// Each test gets three engines with one language pair each, stored "Formal" styles for two of
// them, and an options editor that only Alpha names. Documents are made by the tests, since most
// of what is checked depends on preferences set before the constructor runs.
class TranslatorAssistantDocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        alpha = MakeEngine(u"Alpha");
        beta = MakeEngine(u"Beta");
        gamma = MakeEngine(u"Gamma");
        // Gamma's pair shares no language with the other two, which the font and companion-editor
        // tests rely on.
        state.engines = {{u"Alpha", u"1", u"English to Japanese", client::testing::Starts(alpha)},
                         {u"Beta", u"1", u"Japanese to English", client::testing::Starts(beta)},
                         {u"Gamma", u"1", u"Chinese to Korean", client::testing::Starts(gamma)}};
        state.engines[0].preferencesEditorProgID = kEditorProgID;
        // The server follows `state` as it changes: a later test makes Alpha fail to start by
        // altering the entry after this line.
        server.emplace(state);
        // The factory reads `editor` when it is called, so the member has to be there for as long
        // as the class is served.
        served = std::make_unique<ServedClass>(kEditorProgID, kEditorClass, [this] {
            return com::ComPtr<IUnknown>(static_cast<IPreferencesEditing*>(editor.Get()));
        });
        // Each engine knows its own description, as a running engine does.
        alpha->specification = client::testing::MakeTestSpecification(state.engines[0]);
        beta->specification = client::testing::MakeTestSpecification(state.engines[1]);
        gamma->specification = client::testing::MakeTestSpecification(state.engines[2]);
        // The engine is filed under name and version, "Alpha 1". Gamma gets no stored style.
        StoreStyle("Alpha 1", "Formal", {{u"Style", u"Formal"}});
        StoreStyle("Beta 1", "Formal", {{u"Style", u"Formal"}});
        // The error log and the hooks are shared by the whole program. Tests count log lines, so
        // the log has to start empty.
        GetErrorLoggingWindow().Clear();
        GetDocumentHooks() = {};
    }
    void TearDown() override
    {
        // The hooks capture locals of the test body, which are gone by now, so none may stay set
        // for the next test.
        GetDocumentHooks() = {};
        // The served class goes before the editor its factory hands out, and the object layer is
        // closed last.
        served.reset();
        server.reset();
        editor.Reset();
        CoUninitialize();
    }

    // The defaults have no "Style" value. Finding one in a document's preferences therefore means
    // that a stored style such as "Formal" was loaded.
    static com::ComPtr<TestTranslationEngine> MakeEngine(const std::u16string& name)
    {
        auto engine = TestTranslationEngine::Create();
        engine->defaults = {{u"Speed", u"1"}, {u"Engine", name}};
        return engine;
    }
    // An empty name stores the engine's default style, as the test of the shared engine options
    // does. The values given are the whole style.
    static void StoreStyle(const std::string& engineName, const std::string& name, Values values)
    {
        auto prefs = TestPreferences::Create();
        prefs->values = std::move(values);
        client::WriteTranslationStyle(engineName, name, static_cast<IPersistStream*>(prefs.Get()));
    }
    static void Prefer(const char* name, const std::string& value) { TranslatorAssistantPrefFile().WriteString(name, value); }
    static void PreferInt(const char* name, std::int32_t value) { TranslatorAssistantPrefFile().WriteInt(name, value); }
    // Tells a missing value from a stored 0, which matters where a document writes its defaults
    // back.
    static std::optional<std::int32_t> StoredInt(const char* name)
    {
        std::int32_t value = 0;
        if (!TranslatorAssistantPrefFile().ReadInt(name, value))
            return std::nullopt;
        return value;
    }
    // A missing value and a stored empty one both give "".
    static std::string StoredString(const char* name)
    {
        std::string value;
        TranslatorAssistantPrefFile().ReadString(name, value);
        return value;
    }
    // The name of the test engine the document translates with.
    std::u16string EngineOf(TranslatorAssistantDoc& document)
    {
        // This makes the engine if the document has none yet, so HasEngine is checked before this
        // function is called.
        const com::ComPtr<IDispatch> engine = document.GetEngine();
        for (const auto& [name, candidate] : {std::pair{u"Alpha", alpha}, {u"Beta", beta}, {u"Gamma", gamma}}) {
            // Pointers to different interfaces of one object need not be equal. The engine is
            // compared as the IDispatch reached through ITranslationEngine3, the same way on each
            // candidate.
            if (engine.Get() == static_cast<IDispatch*>(static_cast<ITranslationEngine3*>(candidate.Get())))
                return name;
        }
        // Also the answer for a document that has no engine.
        return u"?";
    }
    // The tests compare the face name. A font equal to a default LogFont counts as not set, so any
    // face makes this one a font of the document's own.
    static textkit::LogFont Font(const char16_t* face)
    {
        textkit::LogFont font;
        font.height = -12;
        font.faceName = face;
        return font;
    }

    // Declared first, so the other members are made and destroyed while the test's registry
    // stands.
    TestRegistry registry;
    client::testing::AlertCapture alerts;
    // Declared before the server that works from it, and so destroyed after it.
    TestLocatorState state;
    // Optional, because the server can be made only when SetUp has filled in the engines.
    std::optional<TestLocatorServer> server;
    com::ComPtr<TestTranslationEngine> alpha;
    com::ComPtr<TestTranslationEngine> beta;
    com::ComPtr<TestTranslationEngine> gamma;
    com::ComPtr<TestOptionsEditor> editor = TestOptionsEditor::Create();
    std::unique_ptr<ServedClass> served;
};

TEST_F(TranslatorAssistantDocTest, ANewDocumentStartsFromTheEditorsPreferencesAndWritesTheMissingOnesBack)
{
    // Both are written before the document exists, as its constructor is what reads them.
    Prefer("CurrentLanguagePair", kJaEn);
    Prefer("CurrentOptionName: Japanese to English", "Formal");
    {
        TranslatorAssistantDoc document;
        EXPECT_EQ(TranslatorAssistantDoc::OpenDocuments(), std::vector<TranslatorAssistantDoc*>{&document});
        EXPECT_EQ(document.GetCurrentLanguagePair(), kJaEn);
        // Only the current pair's style is loaded, not one for each pair.
        EXPECT_EQ(document.optionNames, (std::map<std::string, std::string>{{kJaEn, "Formal"}}));
        EXPECT_FALSE(document.HasEngine()) << "made on first use";
        // EngineOf asks for the engine and thereby makes it; from here on the document has one.
        EXPECT_EQ(EngineOf(document), u"Beta");
        // The qualified name calls the base class's own function, which gives the preferences the
        // engine was set up with.
        EXPECT_EQ(PrefsOf(document.TAEngineSuiteOwner::GetPreferences().Get()).values[u"Style"], u"Formal");
        EXPECT_FALSE(document.engineInErrorState);
        EXPECT_TRUE(document.refreshPending);
        EXPECT_TRUE(document.findSentenceEnds);
        EXPECT_FALSE(document.usePreEdit);
        EXPECT_FALSE(document.usePostEdit);
        EXPECT_EQ(document.lookupDictionaryCommand, 0);
        // The cases further down give the fields their meaning: side (0 source, 1 translation, 3
        // no selection), sentence, the two numbers of the character range with -1 for none, and
        // the count of sentences.
        const SentenceSelection none{3, 0, -1, -1, 1};
        EXPECT_EQ(document.currentSelection, none);
        EXPECT_EQ(document.altChooserSelection, none);
        EXPECT_EQ(document.fuzzyEditorSelection, none);
        EXPECT_TRUE(LogFontsEqual(document.sourceFont, textkit::LogFont{}));
        EXPECT_TRUE(document.engineOptionsWatcher.IsWatching());
        EXPECT_TRUE(document.fontSettingsWatcher.IsWatching());
        EXPECT_NE(document.altSentChooserNotifier.Get(), nullptr);
        EXPECT_NE(document.fuzzyEditorNotifier.Get(), nullptr);
        // None of the three was stored before, so the 0 found here was written by the constructor.
        EXPECT_EQ(StoredInt("UsePreEditFlag"), std::optional<std::int32_t>(0));
        EXPECT_EQ(StoredInt("UsePostEditFlag"), std::optional<std::int32_t>(0));
        EXPECT_EQ(StoredInt("LookupDictionaryCommand"), std::optional<std::int32_t>(0));
        document.GetEngine();
        EXPECT_EQ(document.GetCurrentEngineFullName(), "Beta 1");
        EXPECT_EQ(StoredString("CurrentEngineFullName"), "") << "the engine's name is the document's own";
    }
    // The destructor takes the document off the list.
    EXPECT_TRUE(TranslatorAssistantDoc::OpenDocuments().empty());
}

// The document and its two notifiers each hold the application's lock; a notifier an
// outside program still holds keeps its lock after the document went.
TEST_F(TranslatorAssistantDocTest, TheDocumentAndItsNotifiersHoldTheApplicationWhileTheyLive)
{
    int locks = 0;
    // Set before the document is made, so the locks taken by its constructor are counted.
    GetDocumentHooks().applicationLock = [&](bool take) { locks += take ? 1 : -1; };
    com::ComPtr<TranslatorAssistantDoc::AltSentChooserNotifier> held;
    {
        TranslatorAssistantDoc document;
        // One lock for the document and one for each of its two notifiers.
        EXPECT_EQ(locks, 3);
        // A second reference, as an outside program would hold it.
        held = document.altSentChooserNotifier;
        TranslatorAssistantDoc::AutomationDocument() = &document;
    }
    // The destructor clears the automation document when it is the one that goes, so no pointer to
    // a dead document is left.
    EXPECT_EQ(TranslatorAssistantDoc::AutomationDocument(), nullptr);
    // Of three locks the document and the fuzzy editor's notifier gave up theirs. The held
    // notifier keeps the last one until it is released.
    EXPECT_EQ(locks, 1);
    held.Reset();
    EXPECT_EQ(locks, 0);
}

TEST_F(TranslatorAssistantDocTest, ALookUpCommandBeyondTheMainFramesIsResetAndWrittenBack)
{
    struct Case {
        std::int32_t stored;
        std::optional<std::uint32_t> commands;
        std::int32_t kept;
    };
    // With 5 commands the valid numbers are 0 to 4: 5, 7 and -1 fall back to 0, and 4 is kept.
    // Without a count there is no limit to check against, so 7 stays.
    const Case cases[] = {{7, 5u, 0}, {-1, 5u, 0}, {5, 5u, 0}, {4, 5u, 4}, {7, std::nullopt, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PreferInt("LookupDictionaryCommand", c.stored);
        // Must be in place before the next line, since the constructor makes the check. The hook
        // refers to the loop's case and is replaced on each round.
        GetDocumentHooks().lookUpCommandCount = [&] { return c.commands; };
        TranslatorAssistantDoc document;
        EXPECT_EQ(document.lookupDictionaryCommand, c.kept);
        EXPECT_EQ(StoredInt("LookupDictionaryCommand"), std::optional<std::int32_t>(c.kept));
    }
}

TEST_F(TranslatorAssistantDocTest, AStoredStyleTheEngineNoLongerHasIsTheDefaultOneStoredBack)
{
    // SetUp stores only "Formal", so this name leads to no style.
    Prefer("CurrentOptionName: English to Japanese", "Vanished");
    TranslatorAssistantDoc document;
    EXPECT_EQ(document.GetCurrentOptionName(kEnJa), "");
    EXPECT_EQ(StoredString("CurrentOptionName: English to Japanese"), "");
    // The default style has no "Style" value, so its absence shows that the default one was
    // loaded.
    EXPECT_EQ(PrefsOf(document.TAEngineSuiteOwner::GetPreferences().Get()).values.count(u"Style"), 0u);
}

// The engine is made on first use: a document whose engine does not start is still made,
// and a new document on it reports the failure and is refused.
TEST_F(TranslatorAssistantDocTest, AnEngineThatDoesNotStartFailsTheNewDocumentButNotTheDocument)
{
    // Takes effect although the server already runs. The constructor below does not notice, as it
    // starts no engine.
    state.engines[0].startEngine = [](IDispatch**) { return E_FAIL; };
    TranslatorAssistantDoc document;
    EXPECT_FALSE(document.HasEngine());
    EXPECT_EQ(TranslatorAssistantDoc::OpenDocuments().size(), 1u);
    // A new document needs its engine at once, so this is where the failed start shows.
    EXPECT_FALSE(document.OnNewDocument());
    EXPECT_FALSE(document.HasEngine());
}

TEST_F(TranslatorAssistantDocTest, TheStyleLookUpWritesTheSavePreferencesFlagOnce)
{
    struct Case {
        std::optional<std::int32_t> stored;
        bool flag;
    };
    const Case cases[] = {{std::nullopt, false}, {1, true}, {0, false}};
    for (const Case& c : cases) {
        // An empty registry for each case, without what SetUp or the case before wrote. Otherwise
        // the first case's written 0 would be found by the others.
        TestRegistry fresh;
        if (c.stored)
            PreferInt("Save Engine Preferences in File", *c.stored);
        TranslatorAssistantDoc document;
        EXPECT_EQ(document.enginePrefsInFile, c.flag);
        // A missing value reads as false and is then written as 0, so the next document finds it
        // stored.
        EXPECT_EQ(StoredInt("Save Engine Preferences in File"), std::optional<std::int32_t>(c.flag ? 1 : 0));
    }
}

TEST_F(TranslatorAssistantDocTest, APairChangeTakesThePairsEngineAndMovesTheFontsWithTheirLanguages)
{
    struct Case {
        const char* pair;
        std::u16string engine;
        std::u16string sourceFace;
        std::u16string translationFace;
    };
    // The document starts with English to Japanese. Turning the pair round swaps the fonts,
    // Chinese to Korean keeps neither language and so leaves both fonts unset, and the same pair
    // changes nothing.
    const Case cases[] = {
        {kJaEn, u"Beta", u"TranslationFace", u"SourceFace"},
        {"Chinese to Korean", u"Gamma", u"", u""},
        {kEnJa, u"Alpha", u"SourceFace", u"TranslationFace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair);
        TranslatorAssistantDoc document;
        document.sourceFont = Font(u"SourceFace");
        document.translationFont = Font(u"TranslationFace");
        // Set to values a fresh engine would not have, so that the reset by the engine change can
        // be seen.
        document.engineInErrorState = true;
        document.optionsPanelCache["InputPanel"] = true;
        document.SetCurrentLanguagePair(c.pair);
        EXPECT_EQ(document.GetCurrentLanguagePair(), c.pair);
        EXPECT_EQ(EngineOf(document), c.engine);
        EXPECT_EQ(document.sourceFont.faceName, c.sourceFace);
        EXPECT_EQ(document.translationFont.faceName, c.translationFace);
        EXPECT_EQ(StoredString("CurrentLanguagePair"), c.pair);
        // Choosing the pair already in use keeps the engine, so no reset is asked for in that
        // case.
        if (c.engine != u"Alpha") {
            EXPECT_FALSE(document.engineInErrorState) << "the engine change resets its state";
            EXPECT_TRUE(document.optionsPanelCache.empty());
        }
        // The change was stored as the editor's preference. Without putting it back, the next
        // case's document would start from the wrong pair.
        Prefer("CurrentLanguagePair", kEnJa);
    }
}

TEST_F(TranslatorAssistantDocTest, AStyleChangeIsTheDocumentsOwnAndStoredForTheNextDocument)
{
    TranslatorAssistantDoc document;
    // Changes the style in three places, which are checked in turn: the document's own table, the
    // engine's preferences and the stored preference.
    document.SetCurrentOptionName(kEnJa, "Formal");
    EXPECT_EQ(document.GetCurrentOptionName(kEnJa), "Formal");
    EXPECT_EQ(PrefsOf(document.TAEngineSuiteOwner::GetPreferences().Get()).values[u"Style"], u"Formal");
    EXPECT_EQ(StoredString("CurrentOptionName: English to Japanese"), "Formal");
    // Made while the first document is still open, so the style comes from the stored preference
    // and not from something written on closing.
    TranslatorAssistantDoc next;
    EXPECT_EQ(next.GetCurrentOptionName(kEnJa), "Formal");
}

TEST_F(TranslatorAssistantDocTest, ADictionaryTheEngineRefusesIsDroppedAndNamedInTheErrorLog)
{
    TranslatorAssistantDoc document;
    auto prefs = TestPreferences::Create();
    // The test preferences refuse this name during validation, which is how the document learns of
    // it.
    prefs->refusedDictionaries = {u"Gone.user"};
    const client::ITranslationPreferences2Helper helper(AsDispatch(prefs).Get());
    helper.SetDictionaries({u"Kept.user", u"Gone.user", u"Also.sys"});
    document.engineInErrorState = true;
    document.ValidatePreferences(AsDispatch(prefs).Get());
    // Only the refused name is gone; the others keep their order.
    EXPECT_EQ(helper.GetDictionaries(), (std::vector<std::u16string>{u"Kept.user", u"Also.sys"}));
    // A check that goes through clears the error state, even when it had to drop a dictionary.
    EXPECT_FALSE(document.engineInErrorState);
    const auto& lines = GetErrorLoggingWindow().Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(u"Gone.user"), std::u16string::npos) << QString::fromStdU16String(lines[0]).toStdString();

    // A failure of the check itself, unlike a refused dictionary, reaches the caller as a thrown
    // HRESULT.
    prefs->validateResult = E_ACCESSDENIED;
    document.engineInErrorState = true;
    EXPECT_THROW(document.ValidatePreferences(AsDispatch(prefs).Get()), HRESULT);
    EXPECT_TRUE(document.engineInErrorState) << "a failed check keeps the state";
}

TEST_F(TranslatorAssistantDocTest, TheOptionsPanelsAreAskedOnceAndAFailingQuestionCountsAsOffered)
{
    struct Case {
        const char* what;
        HRESULT result;
        LONG flag;
        std::map<std::string, bool> cache;
    };
    // The flag counts as yes when it is not 0, so -7 is as good as 1. When the question fails, the
    // panel counts as offered, whatever the flag says.
    const Case cases[] = {
        {"offered with flag 1", S_OK, 1,
         {{"DictionariesPanel", false}, {"InputPanel", true}, {"LearningPanel", false}, {"OutputPanel", false},
          {"SpeedPanel", false}, {"FuzzyPanel", false}, {"OtherPanel", false}}},
        {"any non-zero flag", S_OK, -7,
         {{"DictionariesPanel", false}, {"InputPanel", true}, {"LearningPanel", false}, {"OutputPanel", false},
          {"SpeedPanel", false}, {"FuzzyPanel", false}, {"OtherPanel", false}}},
        {"failing", E_FAIL, 1,
         {{"DictionariesPanel", true}, {"InputPanel", true}, {"LearningPanel", true}, {"OutputPanel", true},
          {"SpeedPanel", true}, {"FuzzyPanel", true}, {"OtherPanel", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One editor serves the documents of all cases, so what it answers is set again for each
        // one.
        editor->offeredPanels = {u"InputPanel"};
        editor->offeredFlag = c.flag;
        editor->hasPanelResult = c.result;
        editor->panelQuestions.clear();
        TranslatorAssistantDoc document;
        // The first question also fills the cache for the panels the test does not name. The
        // second is then answered from the cache.
        EXPECT_EQ(document.IsOptionsPanelSupported("OtherPanel"), c.cache.at("OtherPanel"));
        EXPECT_EQ(document.IsOptionsPanelSupported("InputPanel"), c.cache.at("InputPanel"));
        EXPECT_EQ(document.optionsPanelCache, c.cache);
        // Two calls, seven questions: one for each entry of the cache, with none asked again for
        // InputPanel.
        EXPECT_EQ(editor->panelQuestions.size(), 7u) << "asked once each";
    }
    TranslatorAssistantDoc document;
    // Beta's entry names no options editor. That is a no, while an editor that fails to answer
    // counts as a yes.
    document.SetCurrentLanguagePair(kJaEn);
    EXPECT_FALSE(document.IsOptionsPanelSupported("InputPanel")) << "no options editor";
}

TEST_F(TranslatorAssistantDocTest, TheMarkupModeIsWrittenAndReadThroughTheEnginePreferences)
{
    struct Case {
        int mode;
        const char* html;
        const char* sgml;
        int read;
    };
    // 1 turns HTML on, 2 turns SGML on, and anything else turns both off and reads back as 0, as
    // -1 and 9 show.
    const Case cases[] = {{1, "1", "0", 1}, {2, "0", "1", 2}, {0, "0", "0", 0}, {-1, "0", "0", 0}, {9, "0", "0", 0}};
    // One document for all cases, so going from 1 to 2 also proves that setting SGML clears HTML.
    TranslatorAssistantDoc document;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        document.SetMarkupMode(c.mode);
        const client::ITranslationPreferences2Helper helper(document.GetPreferences().Get());
        EXPECT_EQ(helper.GetPreference(std::string_view("HTML")), c.html);
        EXPECT_EQ(helper.GetPreference(std::string_view("SGML")), c.sgml);
        EXPECT_EQ(document.GetMarkupMode(), c.read);
    }
    const client::ITranslationPreferences2Helper helper(document.GetPreferences().Get());
    // "yes" is no number, so HTML counts as off. "12" is a number other than 0, so SGML is on and
    // the mode is 2.
    helper.SetPreference(std::string_view("HTML"), "yes");
    helper.SetPreference(std::string_view("SGML"), "12");
    EXPECT_EQ(document.GetMarkupMode(), 2) << "a value that is no number is not set";
}

TEST_F(TranslatorAssistantDocTest, ThePreferencesCarryTheDocumentsPreAndPostEditFlags)
{
    TranslatorAssistantDoc document;
    // Changed after construction, so GetPreferences must put in the flags as they are when it is
    // called.
    document.usePreEdit = true;
    const client::ITranslationPreferences2Helper helper(document.GetPreferences().Get());
    EXPECT_EQ(helper.GetPreference(std::string_view("UsePreEdit")), "1");
    EXPECT_EQ(helper.GetPreference(std::string_view("UsePostEdit")), "0");
}

// The ten arrays of one entry: dictionary 0 of the engine's list, source 0..3, target 0..2.
struct EntryArrays {
    // The one entry covers 3 characters of the source and 2 of the translation, both from 0. That
    // just fits texts such as "Dog." (4 characters) and "犬。" (2).
    EntryArrays()
    {
        const std::vector<LONG> one = {0}, len = {3}, tlen = {2}, pos = {1};
        // Plain VARIANT members start with garbage, so they are made empty before the arrays are
        // put in.
        for (VARIANT* v : {&d0, &d1, &s0, &s1, &s2, &s3, &t0, &t1, &t2, &t3})
            VariantInit(v);
        com::MakeVariantArray(one, &d0);
        com::MakeVariantArray(len, &d1);
        com::MakeVariantArray(one, &s0);
        com::MakeVariantArray(len, &s1);
        com::MakeVariantArray(pos, &s2);
        com::MakeVariantArray(one, &s3);
        com::MakeVariantArray(one, &t0);
        com::MakeVariantArray(tlen, &t1);
        com::MakeVariantArray(pos, &t2);
        com::MakeVariantArray(one, &t3);
    }
    // The struct owns its ten arrays and frees them here, so an object of it is not to be copied.
    ~EntryArrays()
    {
        for (VARIANT* v : {&d0, &d1, &s0, &s1, &s2, &s3, &t0, &t1, &t2, &t3})
            VariantClear(v);
    }
    // One overload for each notifier, so both tests send the same entry. The string is a temporary
    // that lives until the call returns.
    HRESULT Choose(IAlternateSentenceChooserNotifier& notifier, const char16_t* text)
    {
        return notifier.AlternateSentenceChosen(nullptr, d0, d1, s0, s1, s2, s3, t0, t1, t2, t3, com::Bstr(text).Get());
    }
    HRESULT Choose(IFuzzyEditorNotifier& notifier, const char16_t* text)
    {
        return notifier.SentenceChosen(nullptr, d0, d1, s0, s1, s2, s3, t0, t1, t2, t3, com::Bstr(text).Get());
    }
    VARIANT d0, d1, s0, s1, s2, s3, t0, t1, t2, t3;
};

TEST_F(TranslatorAssistantDocTest, AChosenAlternativeIsStoredOnlyForAOneSentenceSelectionWithAPosition)
{
    struct Case {
        const char* what;
        SentenceSelection selection;
        bool stored;
    };
    // To be stored, a choice needs a side of 0 or 1, a character range, a sentence count of 1 and
    // a sentence that exists. Number 5 is gone because the document below has only sentences 0 and
    // 1.
    const Case cases[] = {
        {"one sentence, source side", {0, 1, 0, 2, 1}, true},
        {"one sentence, translation side", {1, 1, 1, 1, 1}, true},
        {"two sentences", {0, 0, 0, 2, 2}, false},
        {"no character range", {0, 1, -1, -1, 1}, false},
        {"no selection", {3, 1, 0, 2, 1}, false},
        {"a sentence that is gone", {0, 5, 0, 2, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TranslatorAssistantDoc document;
        const client::ITranslationPreferences2Helper helper(document.GetPreferences().Get());
        // Gives the entry's dictionary 0 a name to stand for.
        helper.SetDictionaries({u"Main.sys"});
        document.database.AppendSentence({u"Cat.", u"", {}, {}});
        document.database.AppendSentence({u"Dog.", u"", {}, {}});
        document.altChooserSelection = c.selection;
        EntryArrays arrays;
        // A choice that is not stored is still no error for the chooser that reports it.
        EXPECT_EQ(arrays.Choose(*document.altSentChooserNotifier.Get(), u"犬。"), S_OK);
        EXPECT_EQ(document.database.GetSentence(1).GetTrgText(), c.stored ? u"犬。" : u"");
        // The case of two sentences starts at sentence 0, so this shows that its first sentence is
        // not written either.
        EXPECT_EQ(document.database.GetSentence(0).GetTrgText(), u"");
        // The dictionary's name enters the document's table only together with a stored
        // translation.
        EXPECT_EQ(document.dictionaryTable.Names(), c.stored ? std::vector<std::string>{"Main.sys"}
                                                             : std::vector<std::string>{});
    }
}

TEST_F(TranslatorAssistantDocTest, MalformedArraysAreRefusedAndANotifierOutlivingItsDocumentDoesNothing)
{
    com::ComPtr<TranslatorAssistantDoc::FuzzyEditorNotifier> kept;
    {
        TranslatorAssistantDoc document;
        document.database.AppendSentence({u"Cat.", u"", {}, {}});
        // No character range. The alternative chooser's notifier would store nothing for such a
        // selection, but the fuzzy editor's does.
        document.fuzzyEditorSelection = {0, 0, -1, -1, 1};
        EntryArrays arrays;
        // The array is freed before the type is changed; afterwards nothing would know that there
        // was one to free.
        VariantClear(&arrays.t1);
        arrays.t1.vt = VT_I4;
        // The arrays are checked before anything is written, so the sentence keeps its empty
        // translation.
        EXPECT_EQ(arrays.Choose(*document.fuzzyEditorNotifier.Get(), u"猫。"), E_INVALIDARG);
        EXPECT_EQ(document.database.GetSentence(0).GetTrgText(), u"");
        EntryArrays good;
        EXPECT_EQ(good.Choose(*document.fuzzyEditorNotifier.Get(), u"猫。"), S_OK);
        EXPECT_EQ(document.database.GetSentence(0).GetTrgText(), u"猫。") << "the fuzzy editor's choice needs no range";
        kept = document.fuzzyEditorNotifier;
    }
    // The document cuts the link when it goes. The notifier then answers S_OK and has nothing to
    // write to.
    EXPECT_EQ(kept->document, nullptr);
    EntryArrays arrays;
    EXPECT_EQ(arrays.Choose(*kept.Get(), u"猫。"), S_OK);
}

TEST_F(TranslatorAssistantDocTest, EntriesOutsideTheirTextsAreDroppedAndUnknownDictionariesBecomeNone)
{
    TranslatorAssistantDoc document;
    const client::ITranslationPreferences2Helper helper(document.GetPreferences().Get());
    // One dictionary, so 0 is the only number known to the list.
    helper.SetDictionaries({u"Main.sys"});
    const client::DictSourceEntry known({0, 3}, {0, 2}, 0, 3, 1, 1);
    const client::DictSourceEntry unknownId({0, 3}, {0, 2}, 4, 3, 1, 1);
    // Each pair is a start and a length, against a source of 4 and a translation of 2 characters.
    // This entry ends at 2 + 3 = 5, past the source, and the next one at 2 + 1 = 3, past the
    // translation. Both are dropped.
    const client::DictSourceEntry pastSource({2, 3}, {0, 2}, 0, 3, 1, 1);
    const client::DictSourceEntry pastTranslation({0, 3}, {2, 1}, 0, 3, 1, 1);
    const auto converted = document.ConvertDictSourceEntries({known, unknownId, pastSource, pastTranslation}, 4, 2);
    ASSERT_EQ(converted.size(), 2u);
    EXPECT_EQ(converted[0].GetDictID(), 0u);
    // The unknown dictionary costs the entry only its number: 4 becomes 99999, the value for no
    // dictionary.
    EXPECT_EQ(converted[1].GetDictID(), 99999u);
    // One line each for the unknown dictionary and the two dropped entries.
    EXPECT_EQ(GetErrorLoggingWindow().Lines().size(), 3u);
}

// The raw image of a style of the engine as the shared translation-engine preferences hold it.
void WriteStyleImage(const std::string& engineName, const std::string& name, const std::string& image)
{
    client::XQPrefsFile_TranslationEnginePrefs prefs;
    HKEY engineKey = nullptr;
    // Makes the engine's key if it is not there yet. A failed ASSERT leaves only this helper, and
    // the calling test goes on.
    ASSERT_EQ(RegCreateKeyExA(prefs.OpenKey(), engineName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &engineKey,
                              nullptr),
              ERROR_SUCCESS);
    // Written past the style store, as another program would do it, so the document can learn of
    // it only through its watch.
    RegSetValueExA(engineKey, name.c_str(), 0, REG_BINARY, reinterpret_cast<const BYTE*>(image.data()),
                   static_cast<DWORD>(image.size()));
    RegCloseKey(engineKey);
}

std::optional<std::string> ReadStyleImage(const std::string& engineName, const std::string& name)
{
    client::XQPrefsFile_TranslationEnginePrefs prefs;
    HKEY engineKey = nullptr;
    // No engine key or no such value gives nothing, which differs from a value that is there but
    // empty.
    if (RegOpenKeyExA(prefs.OpenKey(), engineName.c_str(), 0, KEY_READ, &engineKey) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD size = 0;
    std::optional<std::string> image;
    // Asked twice: first without a buffer for the size, then for the bytes.
    if (RegQueryValueExA(engineKey, name.c_str(), nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
        image.emplace(size, '\0');
        RegQueryValueExA(engineKey, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(image->data()), &size);
    }
    RegCloseKey(engineKey);
    return image;
}

// Runs the event loop until the condition holds, at most ten seconds.
bool WaitFor(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(10000);
    // The condition comes before the deadline, so one that already holds succeeds without running
    // any events.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

TEST_F(TranslatorAssistantDocTest, AStyleTheDocumentStoresWakesItOnceAndNoFurtherStore)
{
    Prefer("CurrentLanguagePair", kEnJa);
    Prefer("CurrentOptionName: English to Japanese", "Formal");
    TranslatorAssistantDoc document;
    QWidget window;
    // The watch reports to a window, so it gets one here, and WaitFor runs the event loop in which
    // the report can arrive.
    document.engineOptionsWatcher.SetWindow(&window);
    document.GetEngine();
    const client::TranslationEngineSpecificationRef spec = document.GetEngineSpecification();
    const Values formal{{u"Dictionary_0", u""}, {u"Speed", u"3"}, {u"Style", u"Formal"}};
    auto preferences = TestPreferences::Create();
    preferences->values = formal;
    // What follows the image's last line end is no part of the style, so any store shows.
    const std::string image = preferences->Image() + "kept";
    // Another program changes the style: the document wakes and takes it up, storing nothing.
    WriteStyleImage("Alpha 1", "Formal", image);
    // The change is noted on another thread at a moment of its own, so the test has to wait for
    // it.
    ASSERT_TRUE(WaitFor([&] { return document.engineOptionsWatcher.Changed(); }));
    int wakes = 0;
    for (int pass = 0; pass < 5; ++pass) {
        const bool changed = document.engineOptionsWatcher.Changed();
        document.DoIdle();
        // A pass counts as a wake when the change was pending before DoIdle and is gone after it.
        // Five passes leave room for a second wake, which a store made by the first one would
        // cause.
        wakes += changed && !document.engineOptionsWatcher.Changed() ? 1 : 0;
    }
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(PrefsOf(document.TAEngineSuiteOwner::GetPreferences().Get()).values[u"Speed"], u"3");
    // The tail "kept" is still there. Storing the style again would have written an image without
    // it.
    EXPECT_EQ(ReadStyleImage("Alpha 1", "Formal"), image) << "the wake-up stores nothing";
    // The document stores the style as it is stored: nothing is written, so nothing wakes it.
    document.StoreOptionPreferences("Formal", spec, AsDispatch(preferences).Get());
    EXPECT_EQ(ReadStyleImage("Alpha 1", "Formal"), image);
    // A changed style is stored once; the wake-up it gives reaches the engine and stores nothing.
    preferences->values[u"Speed"] = u"4";
    document.StoreOptionPreferences("Formal", spec, AsDispatch(preferences).Get());
    const std::optional<std::string> stored = ReadStyleImage("Alpha 1", "Formal");
    // Now the image is the style's alone: this store did write, and the added tail is gone.
    EXPECT_EQ(stored, preferences->Image());
    ASSERT_TRUE(WaitFor([&] { return document.engineOptionsWatcher.Changed(); }));
    // The document's own store wakes it like a foreign one. It takes the value up, and the image
    // must be the same after all passes.
    for (int pass = 0; pass < 5; ++pass)
        document.DoIdle();
    EXPECT_EQ(PrefsOf(document.TAEngineSuiteOwner::GetPreferences().Get()).values[u"Speed"], u"4");
    EXPECT_EQ(ReadStyleImage("Alpha 1", "Formal"), stored);
}

TEST_F(TranslatorAssistantDocTest, AChangeOfTheSharedEngineOptionsWaitsForTheBackgroundJobsAndIsTakenOnce)
{
    TranslatorAssistantDoc document;
    QWidget window;
    document.engineOptionsWatcher.SetWindow(&window);
    document.GetEngine();
    // The change is noted by hand: the watch's own thread would note the store below at a
    // moment of its own.
    document.engineOptionsWatcher.SetWatching(false);
    // The document uses the default style, whose stored name is empty. Speed 3 differs from the
    // engine's default 1, so a reload shows.
    StoreStyle("Alpha 1", "", {{u"Speed", u"3"}, {u"Engine", u"Alpha"}});
    // The job's mere presence counts as a running translator.
    document.backgroundTranslator = std::make_unique<BackgroundJob>();
    document.engineOptionsWatcher.NoteKeyChanged();
    const std::size_t before = alpha->handedOver.size();
    document.DoIdle();
    EXPECT_EQ(alpha->handedOver.size(), before) << "nothing while the translator runs";
    // The change is put off and not lost: it stays noted until an idle step can take it.
    EXPECT_TRUE(document.engineOptionsWatcher.Changed());
    document.backgroundTranslator.reset();
    // Two idle steps with nothing running: the first takes the change, the second finds none left.
    document.DoIdle();
    document.DoIdle();
    EXPECT_EQ(alpha->handedOver.size(), before + 1) << "reloaded once";
    EXPECT_EQ(PrefsOf(document.TAEngineSuiteOwner::GetPreferences().Get()).values[u"Speed"], u"3");
}

// The test engine serves neither the part-of-speech settings nor the feature interface: the
// first is a no, a question the engine cannot be asked a yes.
TEST_F(TranslatorAssistantDocTest, TheEngineAnswersForItsFeaturesOnceItIsMade)
{
    TranslatorAssistantDoc document;
    // The same question is answered with yes below, once GetEngine has run.
    EXPECT_FALSE(document.EngineSupportsFeature("SupportHTML")) << "no engine yet";
    document.GetEngine();
    EXPECT_FALSE(document.EngineSupportsFeature("SupportPOSSetting"));
    EXPECT_FALSE(document.posSettingSupported);
    EXPECT_TRUE(document.EngineSupportsFeature("SupportHTML"));
    EXPECT_TRUE(document.EngineSupportsFeature(u"SupportSGML"));
}

TEST_F(TranslatorAssistantDocTest, ThePropertyDialogIsShownByExtensionAndItsCancelLeavesPairAndStyle)
{
    TempFolder folder;
    struct Case {
        const char* name;
        std::optional<std::pair<int, int>> asked; // file type and code-page choice
    };
    // The ending decides, whatever its case: .txt asks with type 0, .html and .htm with 1, .pdf
    // and .doc with -1 for both numbers. Other endings, even .text, are not asked about.
    const Case cases[] = {{"notes.txt", std::pair{0, 0}}, {"REPORT.TXT", std::pair{0, 0}},
                          {"page.HTML", std::pair{1, 0}}, {"page.htm", std::pair{1, 0}},
                          {"paper.pdf", std::pair{-1, -1}}, {"letter.doc", std::pair{-1, -1}},
                          {"work.rst", std::nullopt},      {"notes.text", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = folder.Path() / c.name;
        // The file has to exist, because a missing one gives an alert of its own.
        std::ofstream(path) << "text";
        std::optional<std::pair<int, int>> asked;
        GetDocumentHooks().openDocumentProperties = [&](const std::filesystem::path&, std::string& pair,
                                                        std::string& style, int& type, int choice, std::uint32_t&) {
            asked = std::pair{type, choice};
            // The dialog writes into the strings it is given and then returns false for Cancel.
            // The checks below show that these values do not reach the document.
            pair = kJaEn;
            style = "Formal";
            return false;
        };
        TranslatorAssistantDoc document;
        alerts.shown.clear();
        EXPECT_FALSE(document.OnOpenDocument(path));
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(document.GetCurrentLanguagePair(), kEnJa);
        EXPECT_EQ(document.GetCurrentOptionName(kEnJa), "");
        // Cancel is the user's own choice and shows no alert.
        EXPECT_EQ(alerts.shown.size(), c.asked ? 0u : 1u) << "a file not asked about is refused";
    }
}

TEST_F(TranslatorAssistantDocTest, OKInThePropertyDialogTakesItsChoicesAndAMissingFileIsReported)
{
    GetDocumentHooks().openDocumentProperties = [&](const std::filesystem::path&, std::string& pair,
                                                    std::string& style, int& type, int, std::uint32_t& codePage) {
        pair = kJaEn;
        style = "Formal";
        type = 1;
        codePage = 932;
        return true;
    };
    TranslatorAssistantDoc document;
    std::uint32_t codePage = 0;
    // Called directly, so no file is needed and only the choice itself is tested.
    EXPECT_TRUE(document.ChooseOpenProperties("notes.txt", codePage));
    EXPECT_EQ(codePage, 932u);
    EXPECT_EQ(document.GetCurrentLanguagePair(), kJaEn);
    // The style belongs to the pair chosen with it, so it is found under the new pair.
    EXPECT_EQ(document.GetCurrentOptionName(kJaEn), "Formal");
    // The file type the dialog gave back, 1, became the markup mode.
    EXPECT_EQ(document.GetMarkupMode(), 1);
    alerts.shown.clear();
    EXPECT_FALSE(document.OnOpenDocument("/nonexistent/notes.txt"));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, u"Cannot find this file.\r\nPlease confirm the correct path & file name.");
}

TEST_F(TranslatorAssistantDocTest, TheActiveDocumentIsThatOfTheMainFramesActiveWindow)
{
    // The function must cope with each missing step on the way from application to main frame to
    // document window, so these are added one at a time.
    EXPECT_EQ(GetActiveTranslatorAssistantDoc(), nullptr) << "no application";
    ui::Application app;
    EXPECT_EQ(GetActiveTranslatorAssistantDoc(), nullptr) << "no main frame";
    ui::MdiFrame main;
    app.SetMainWindow(&main);
    main.show();
    EXPECT_EQ(GetActiveTranslatorAssistantDoc(), nullptr) << "no document window";
    TranslatorAssistantDoc first;
    TranslatorAssistantDoc second;
    std::vector<std::pair<ui::MdiChildFrame*, ui::View*>> windows;
    for (TranslatorAssistantDoc* document : {&first, &second}) {
        // Each document gets a window of its own with one active view. The way back from the
        // active window to its document runs through that view.
        auto* child = new ui::MdiChildFrame();
        main.AddChild(*child);
        auto* view = new ui::View(child);
        document->AddView(*view);
        child->SetActiveView(view);
        child->show();
        windows.emplace_back(child, view);
    }
    // The second window first, then the first, so the answer is seen to follow the activation and
    // not the order of creation.
    main.MDIActivate(*windows[1].first);
    EXPECT_EQ(GetActiveTranslatorAssistantDoc(), &second);
    main.MDIActivate(*windows[0].first);
    EXPECT_EQ(GetActiveTranslatorAssistantDoc(), &first);
    // The documents are destroyed before `main`, while the views are not deleted here, so the two
    // are parted first.
    first.RemoveView(*windows[0].second);
    second.RemoveView(*windows[1].second);
    // `main` is destroyed before `app`, which must not keep a pointer to it.
    app.SetMainWindow(nullptr);
}

TEST_F(TranslatorAssistantDocTest, TheCompanionEditorsAndMarksFollowThePair)
{
    struct Case {
        const char* pair;
        std::u16string sentenceEndEditor, preEditor, postEditor, open, close;
        std::u16string source, target;
    };
    // The sentence-end editor exists only for English to Japanese. The last pair has neither
    // editors nor marks, and as the document is the same for all cases, it also proves that the
    // values of the pair before are cleared.
    const Case cases[] = {
        {kEnJa, u"Z5EJUSEFEditor.Application", u"Z5EJPreEditor.Application", u"Z5EJPostEditor.Application",
         u"\u30FB\u3010", u"\u30FB\u3011", u"English", u"Japanese"},
        {kJaEn, u"", u"Z5JEPreEditor.Application", u"Z5JEPostEditor.Application", u"\u2523", u"\u252B", u"Japanese",
         u"English"},
        {"Chinese to Korean", u"", u"", u"", u"", u"", u"Chinese", u"Korean"},
    };
    int refreshed = 0;
    GetDocumentHooks().refreshAllViews = [&](TranslatorAssistantDoc&) { ++refreshed; };
    TranslatorAssistantDoc document;
    document.GetEngine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair);
        const int before = refreshed;
        document.SetCurrentLanguagePair(c.pair);
        document.RefreshEngineState();
        // Only that there was a refresh matters, as both the pair change and the call above may
        // cause one.
        EXPECT_GT(refreshed, before);
        // The slots are fixed: 0 for the sentence-end editor, 1 for the pre-editor, 2 for the
        // post-editor.
        EXPECT_EQ(document.companionEditorProgIDs[0], c.sentenceEndEditor);
        EXPECT_EQ(document.companionEditorProgIDs[1], c.preEditor);
        EXPECT_EQ(document.companionEditorProgIDs[2], c.postEditor);
        EXPECT_EQ(document.doNotTranslateOpen, c.open);
        EXPECT_EQ(document.doNotTranslateClose, c.close);
        EXPECT_EQ(document.GetSourceLanguage(), c.source);
        EXPECT_EQ(document.GetTargetLanguage(), c.target);
    }
}

TEST_F(TranslatorAssistantDocTest, AnUnsetFontIsTheSharedFontOfItsLanguage)
{
    TranslatorAssistantDoc document;
    document.translationFont = Font(u"Mine");
    EXPECT_EQ(document.GetTranslationFont().faceName, u"Mine");
    // The source font was not set, so the shared font is looked up by the language's name, here
    // the first half of the pair.
    EXPECT_TRUE(LogFontsEqual(document.GetSourceFont(), client::GetLogFontPreference("English")));
}

// A host view that records the layouts it is given.
class LayoutView : public testing::ScriptedView {
public:
    std::string GetLayoutName() const override { return layout; }
    void SetLayoutByName(const std::string& name) override { layout = name; }
    // A start value that is no layout of the cases, so a view that was passed over would show.
    std::string layout = "none";
};

TEST_F(TranslatorAssistantDocTest, ANewDocumentIsTitledAndEveryViewTakesTheDefaultLayout)
{
    struct Case {
        const char* what;
        std::optional<std::string> defaultView;
        int language;
        bool automation;
        std::string layout;
        QString titleStart;
    };
    const Case cases[] = {
        {"the default layout", std::nullopt, 0, false, "SideBySide", "untitled"},
        {"in Japanese", std::nullopt, 1, false, "SideBySide", QString::fromUtf8("無題")},
        {"for an automation client", std::nullopt, 0, true, "SideBySide", "Automationed"},
        {"for an automation client in Japanese", std::nullopt, 1, true, "SideBySide", QString::fromUtf8("アドイン文書")},
        // Last: the stored preference stays for the cases after it.
        {"a stored layout", "SourceAbove", 0, false, "SourceAbove", "untitled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        client::testing::LanguageScope language(c.language);
        if (c.defaultView)
            Prefer("DefaultView", *c.defaultView);
        // Asked while the new document is being titled: an automation client's document gets a
        // different title, in the current language.
        GetDocumentHooks().creatingForAutomation = [&] { return c.automation; };
        TranslatorAssistantDoc document;
        LayoutView first;
        LayoutView second;
        // A view without a layout, put between the two others. It must neither stop the loop over
        // the views nor keep the second one from its layout.
        ui::View plain;
        document.AddView(first);
        document.AddView(plain);
        document.AddView(second);
        ASSERT_TRUE(document.OnNewDocument());
        EXPECT_EQ(first.layout, c.layout);
        EXPECT_EQ(second.layout, c.layout);
        // Only the start is compared, since a number may follow it.
        EXPECT_TRUE(document.GetTitle().startsWith(c.titleStart)) << document.GetTitle().toStdString();
        // Setting the title and the layouts does not count as a change by the user.
        EXPECT_FALSE(document.IsModified());
        EXPECT_TRUE(document.HasEngine());
        // The views are locals declared after the document and so are destroyed before it. It must
        // not keep pointers to them.
        for (ui::View* view : {static_cast<ui::View*>(&first), &plain, static_cast<ui::View*>(&second)})
            document.RemoveView(*view);
    }
}

TEST_F(TranslatorAssistantDocTest, UntitledDocumentsAreNumberedOneAfterAnother)
{
    TranslatorAssistantDoc first;
    TranslatorAssistantDoc second;
    first.SetDefaultTitle();
    second.SetDefaultTitle();
    // "untitled" has 8 letters, so the rest is the number: "untitled3" gives 3. toInt gives 0 for
    // anything else, which the check for at least 1 catches.
    const int one = first.GetTitle().mid(8).toInt();
    EXPECT_TRUE(first.GetTitle().startsWith("untitled"));
    EXPECT_GE(one, 1);
    // The counter runs on through the whole program, so other tests may have raised it. Only the
    // step from one document to the next is fixed.
    EXPECT_EQ(second.GetTitle(), QString("untitled%1").arg(one + 1));
}

TEST(MyMemoryTranslationSourceTest, AnArmedSourceHandsOutOneBlockFromItsPosition)
{
    auto source = MyMemoryTranslationSource::Create();
    // Running letters make a wrong start visible: position 100 holds 'w', as 100 % 26 is 22. The
    // text is long enough for a full block from there.
    for (int i = 0; i < 20000; ++i)
        source->text.push_back(static_cast<char16_t>(u'a' + i % 26));
    source->position = 100;
    source->armed = true;
    BSTR data = nullptr;
    ASSERT_EQ(source->ReadCharacters(&data), S_OK);
    // Copied by the BSTR's own length before it is freed, since the caller owns the string it is
    // given.
    const std::u16string block(data, SysStringLen(data));
    SysFreeString(data);
    EXPECT_EQ(block.size(), MyMemoryTranslationSource::kBlockLength);
    EXPECT_TRUE(block == source->text.substr(100, MyMemoryTranslationSource::kBlockLength));
    // Reading a block disarms the source, so it has to be armed again for the next one.
    EXPECT_FALSE(source->armed);
    // Unarmed, the source still succeeds and gives an empty string, however often it is asked.
    for (int time = 0; time < 2; ++time) {
        ASSERT_EQ(source->ReadCharacters(&data), S_OK);
        EXPECT_EQ(SysStringLen(data), 0u);
        SysFreeString(data);
    }
    EXPECT_EQ(source->ReadCharacters(nullptr), STG_E_INVALIDPOINTER);
    // The text has 20000 characters, so nothing is left from here. The armed read must give an
    // empty string and not fail.
    source->position = 30000;
    source->armed = true;
    ASSERT_EQ(source->ReadCharacters(&data), S_OK);
    EXPECT_EQ(SysStringLen(data), 0u) << "a position past the end is the end";
    SysFreeString(data);
}

} // namespace
} // namespace editor
