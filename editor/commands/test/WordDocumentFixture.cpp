/*
 * Gives tests a document with a scripted engine and preferences, and a main frame whose child
 * frames show views on it. The COM apartment is entered before the document and windows are made
 * and left after they are gone.
 */
#include "WordDocumentFixture.h"

#include "editor/document/ErrorLoggingWindow.h"

#include "client/engine/test/TestEngineObjects.h"
#include "platform/com/Activation.h"

namespace editor::testing {

com::ComPtr<IDispatch> WordDocument::GetEngine()
{
    ++engineRequests;
    return com::ComPtr<IDispatch>(static_cast<IFinePOSInfo*>(services.Get()));
}

com::ComPtr<IDispatch> WordDocument::GetPreferences()
{
    return client::testing::AsDispatch(preferences);
}

Windows::Windows()
{
    app_.SetMainWindow(&main_);
    main_.show();
}

Windows::~Windows()
{
    for (auto& [document, view] : attached_)
        document->RemoveView(*view);
    // The frame is declared after the application and so destroyed before it; clearing the pointer
    // keeps the application from holding a dead frame.
    app_.SetMainWindow(nullptr);
}

ui::MdiChildFrame& Windows::AddChild()
{
    auto* child = new ui::MdiChildFrame();
    main_.AddChild(*child);
    child->show();
    return *child;
}

void ComTest::SetUp()
{
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    GetErrorLoggingWindow().Clear();
    GetDocumentHooks() = {};
}

void ComTest::TearDown()
{
    GetDocumentHooks() = {};
    GetErrorLoggingWindow().Clear();
    CoUninitialize();
}

void WordDocumentTest::SetUp()
{
    ComTest::SetUp();
    document = std::make_unique<WordDocument>();
    windows.emplace();
    ui::MdiChildFrame& child = windows->AddChild();
    view = &windows->AddView<ScriptedView>(child, *document);
    windows->Activate(child);
}

void WordDocumentTest::TearDown()
{
    // The windows go first because their destructor calls RemoveView on the document, which must
    // still exist.
    windows.reset();
    document.reset();
    ComTest::TearDown();
}

} // namespace editor::testing
