// What the selection and dictionary tests share: a document shown in the active child
// frame of a main frame through a scripted view, whose engine is a scripted part-of-speech
// service and whose preferences are the test's own.
#pragma once

#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/test/ScriptedView.h"

#include "client/engine/test/TestEngineObjects.h"
#include "common/services/test/TestPreferences.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace editor::testing {

// The document with the test's engine and preferences; counts the engine's requests.
class WordDocument : public TranslatorAssistantDoc {
public:
    com::ComPtr<IDispatch> GetEngine() override;
    com::ComPtr<IDispatch> GetPreferences() override;

    com::ComPtr<client::testing::TestEngineServices> services = client::testing::TestEngineServices::Create();
    com::ComPtr<client::testing::TestPreferences> preferences = client::testing::TestPreferences::Create();
    int engineRequests = 0;
};

// The main frame with child frames holding the views the test gives them; the views are
// taken off their documents before the windows go.
class Windows {
public:
    Windows();
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    ui::MdiChildFrame& AddChild();
    template <class View>
    View& AddView(ui::MdiChildFrame& child, TranslatorAssistantDoc& document)
    {
        auto* view = new View(&child);
        document.AddView(*view);
        attached_.emplace_back(&document, view);
        return *view;
    }
    void Activate(ui::MdiChildFrame& child) { main_.MDIActivate(child); }

private:
    ui::Application app_;
    ui::MdiFrame main_;
    std::vector<std::pair<TranslatorAssistantDoc*, ui::View*>> attached_;
};

class ComTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TestRegistry registry;
};

// The word document in the active child frame, through `view`.
class WordDocumentTest : public ComTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the selection in the view.
    void Select(const SentenceSelection& selection) { view->selection = selection; }

    std::unique_ptr<WordDocument> document;
    std::optional<Windows> windows;
    ScriptedView* view = nullptr;
};

} // namespace editor::testing
