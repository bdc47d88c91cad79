// What the main frame's tests share: a registry of the test's own with its component
// entries, the interface language of the test (texts and resources alike), and the frame
// made in it as the application's main window.
#pragma once

#include "editor/frame/ChildFrame.h"
#include "editor/frame/MainFrame.h"

#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/test/ScriptedView.h"

#include "client/framework/test/ComponentRegistry.h"
#include "common/prefs/UILanguage.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "platform/com/Activation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Resources.h"

#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace editor::testing {

// The interface language of texts and resources for the life of the object.
class InterfaceLanguage {
public:
    explicit InterfaceLanguage(int index) : savedIndex_(client::UILanguageIndex), savedResources_(ui::ResourceLanguage())
    {
        Set(index);
    }
    ~InterfaceLanguage()
    {
        client::UILanguageIndex = savedIndex_;
        ui::SetResourceLanguage(savedResources_);
    }
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

    static void Set(int index)
    {
        client::UILanguageIndex = index;
        ui::SetResourceLanguage(index);
    }

private:
    int savedIndex_;
    int savedResources_;
};

class FrameFixture : public ::testing::Test {
protected:
    ~FrameFixture() override
    {
        application.SetMainWindow(nullptr);
        frame.reset();
    }

    // Makes the frame (after the test set its registry and preferences) as the main window.
    MainFrame& Frame()
    {
        if (!frame) {
            frame = std::make_unique<MainFrame>();
            EXPECT_TRUE(frame->Create());
            application.SetMainWindow(frame.get());
        }
        return *frame;
    }

    client::testing::ComponentRegistry components;
    InterfaceLanguage language{client::eUILanguageEnglish};
    ui::Application application;
    std::unique_ptr<MainFrame> frame;
};

// The frame shown with translation documents, each in a ChildFrame with a scripted view
// whose selection the test sets.
class DocumentWindowFixture : public FrameFixture {
protected:
    DocumentWindowFixture()
    {
        if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
            throw std::runtime_error("the object layer cannot start");
    }
    ~DocumentWindowFixture() override
    {
        for (auto& [document, view] : windows) {
            document->RemoveView(*view);
            delete document;
        }
        application.SetMainWindow(nullptr);
        frame.reset();
        CoUninitialize();
    }

    // A new document in a window of its own, which becomes the active one.
    ScriptedView& OpenWindow()
    {
        Frame().show();
        auto* child = new ChildFrame();
        Frame().AddChild(*child);
        auto* view = new ScriptedView(child);
        child->setCentralWidget(view);
        auto* document = new TranslatorAssistantDoc;
        document->AddView(*view);
        child->SetActiveView(view);
        child->SubWindow()->show();
        Frame().MDIActivate(*child);
        windows.emplace_back(document, view);
        return *view;
    }

    std::vector<std::pair<TranslatorAssistantDoc*, ScriptedView*>> windows;
};

} // namespace editor::testing
