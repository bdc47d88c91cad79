/*
 * Sets up and clears away a document whose engine, dictionary browsers and editors are test
 * objects served through COM, and gives tests the helpers to fill it. SetUp starts with COM and
 * the shared hooks, goes on to the engine's description and the classes named in it, and ends with
 * the document and its view. TearDown stops the browser wait and connection first, then releases
 * the document and the served classes, with COM last.
 */
#include "DictionaryCommandsFixture.h"

#include "editor/commands/DictionaryBrowserWindowWait.h"
#include "editor/document/DictionaryBrowserConnection.h"
#include "editor/document/ErrorLoggingWindow.h"

#include "common/services/TranslationPreferencesHelper.h"
#include "common/services/StringConversion.h"
#include "platform/com/Activation.h"

#include <QCoreApplication>

namespace editor::testing {

namespace {

using client::testing::ServedClass;

constexpr CLSID kBrowserClass = {0x3E9A5C11, 0x71B2, 0x4C0D, {0x8A, 0x61, 0x1F, 0x52, 0x3B, 0x90, 0x4E, 0x01}};
constexpr CLSID kMemoryBrowserClass = {0x3E9A5C12, 0x71B2, 0x4C0D, {0x8A, 0x61, 0x1F, 0x52, 0x3B, 0x90, 0x4E, 0x01}};
constexpr CLSID kDictionaryEditorClass = {0x3E9A5C13, 0x71B2, 0x4C0D, {0x8A, 0x61, 0x1F, 0x52, 0x3B, 0x90, 0x4E, 0x01}};
constexpr CLSID kOptionsEditorClass = {0x3E9A5C14, 0x71B2, 0x4C0D, {0x8A, 0x61, 0x1F, 0x52, 0x3B, 0x90, 0x4E, 0x01}};

} // namespace

bool ScriptedFeatures::IsFeatureSupported(std::u16string_view name)
{
    // A name in both sets throws, as failing is looked at first. What is thrown is a plain
    // HRESULT, so a handler for std::exception does not catch it.
    if (failing.contains(name))
        throw E_FAIL;
    return offered.contains(name);
}

void DictionaryCommandsTest::SetUp()
{
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    GetErrorLoggingWindow().Clear();
    GetDocumentHooks() = {};
    // The browser's window is checked without a pause between checks.
    DictionaryBrowserWindowWait::SetInterval(std::chrono::milliseconds(0));
    engine->defaultsCountChanges = true;
    engine->services = com::ComPtr<IUnknown>(static_cast<IFinePOSInfo*>(services.Get()));
    services->browsing = client::testing::DispatchOf(static_cast<IDictionaryBrowsing_UDEditing*>(browsing.Get()));
    client::testing::TestEngine description(u"Alpha", u"1", u"English to Japanese", client::testing::Starts(engine));
    // These four names have to match those of the classes served below, through which activation
    // by name reaches the test objects.
    description.dictionaryBrowserProgID = u"Test.LookupBrowser";
    description.tmaEditorProgID = u"Test.LookupMemoryBrowser";
    description.userDictionaryEditorProgID = u"Test.LookupDictionaryEditor";
    description.preferencesEditorProgID = u"Test.LookupOptionsEditor";
    state.engines = {description};
    server.emplace(state);
    engine->specification = client::testing::MakeTestSpecification(state.engines[0]);
    // Each activation makes a new browser and keeps it in the list, so tests can count and inspect
    // them. The options editor below is different: the same object is handed out every time.
    served.push_back(std::make_unique<ServedClass>(u"Test.LookupBrowser", kBrowserClass, [this] {
        browsers.push_back(client::testing::TestDictionaryBrowser::Create(true, true));
        return com::ComPtr<IUnknown>(static_cast<IDictionaryBrowserApplication*>(browsers.back().Get()));
    }));
    served.push_back(std::make_unique<ServedClass>(u"Test.LookupMemoryBrowser", kMemoryBrowserClass, [this] {
        memoryBrowsers.push_back(client::testing::TestTMABrowser::Create());
        return com::ComPtr<IUnknown>(static_cast<ITMABrowsing*>(memoryBrowsers.back().Get()));
    }));
    served.push_back(std::make_unique<ServedClass>(u"Test.LookupDictionaryEditor", kDictionaryEditorClass, [this] {
        dictionaryEditors.push_back(client::testing::TestUserDictionaryEditor::Create());
        return com::ComPtr<IUnknown>(static_cast<IUserDictionaryEditor*>(dictionaryEditors.back().Get()));
    }));
    served.push_back(std::make_unique<ServedClass>(u"Test.LookupOptionsEditor", kOptionsEditorClass, [this] {
        return com::ComPtr<IUnknown>(static_cast<IPreferencesEditing*>(optionsEditor.Get()));
    }));

    document.emplace();
    document->GetEngine();
    auto scripted = std::make_unique<ScriptedFeatures>();
    // The document owns the object after the move; this plain pointer is valid only while the
    // document keeps it.
    features = scripted.get();
    document->featuresCache = std::move(scripted);
    app.SetMainWindow(&main);
    auto* child = new ui::MdiChildFrame();
    main.AddChild(*child);
    view = new ScriptedView(child);
    document->AddView(*view);
    main.MDIActivate(*child);
}

void DictionaryCommandsTest::TearDown()
{
    DictionaryBrowserWindowWait::Cancel();
    // The interval and the connection are not part of this fixture's objects, so they are put back
    // here for the tests that follow.
    DictionaryBrowserWindowWait::SetInterval(DictionaryBrowserWindowWait::kInterval);
    DictionaryBrowserConnection::Release();
    document->RemoveView(*view);
    app.SetMainWindow(nullptr);
    document.reset();
    served.clear();
    server.reset();
    GetDocumentHooks() = {};
    GetErrorLoggingWindow().Clear();
    CoUninitialize();
}

void DictionaryCommandsTest::SetDictionaries(const std::vector<std::u16string>& names)
{
    const com::ComPtr<IDispatch> preferences = document->GetPreferences();
    client::ITranslationPreferences2Helper(preferences.Get()).SetDictionaries(names);
    // The two lists of the document are read back from the preferences just written, so they agree
    // with them.
    document->engineDictionaries = client::GetUserDictionaryNames(preferences.Get());
    document->translationMemories = client::GetTMADictionaryNames(preferences.Get());
}

void DictionaryCommandsTest::AddWordSentences()
{
    // In the source 4+3 is "cat" and 8+3 is "sat"; in the translation 0+1 is 猫 and 5+3 is 座った. The
    // dictionary ids 7 and 12 are those added to the table below, while 11 and the later 12 match
    // the keys of services->names. The second sentence has no translation and no entries.
    SentenceDatabase& database = document->database;
    database.AppendSentence({u"The cat sat.", u"猫がそこに座った。",
                             {client::DictSourceEntry({4, 3}, {0, 1}, 7, 1, 11, 21),
                              client::DictSourceEntry({8, 3}, {5, 3}, 12, 3, 12, 22)},
                             {}});
    database.AppendSentence({u" Two words.", u"", {}, {}});
    document->dictionaryTable.Add("mine.user", 7);
    document->dictionaryTable.Add("tech.tech", 12);
    services->names = {{11, {u"Noun", u"Common"}}, {12, {u"Unknown", nullptr}}};
    services->baseForm = u"BASE";
}

client::testing::TestDictionaryBrowser& DictionaryCommandsTest::Browser()
{
    // Needs a browser that has already been created; the count also catches a second one.
    EXPECT_EQ(browsers.size(), 1u);
    return *browsers.back().Get();
}

void DictionaryCommandsTest::FinishBrowserWait()
{
    // Each pass sleeps until an event arrives. There is no time limit: the loop ends only when the
    // wait itself does.
    while (DictionaryBrowserWindowWait::Running())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace editor::testing
