// What the main frame's tests share: a registry of the test's own with its component
// entries, the interface language of the test (texts and resources alike), and the frame
// made in it as the application's main window.
#pragma once

#include "editor/frame/MainFrame.h"

#include "client/framework/test/ComponentRegistry.h"
#include "common/prefs/UILanguage.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Resources.h"

#include <gtest/gtest.h>

#include <memory>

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

} // namespace editor::testing
