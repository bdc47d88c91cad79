// A stand-alone main window with its frame, in a registry of the test's own, translating with
// a fake engine; alerts are recorded instead of shown and the tick clock is the test's.
#pragma once

#include "quick/MainWindow.h"
#include "quick/test/FakeEngine.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/TickClock.h"

#include <gmock/gmock.h>

#include <memory>

namespace quick::testing {

class WindowFixture : public ::testing::Test {
protected:
    WindowFixture()
    {
        ui::SetTickSource([this] { return now; });
    }
    ~WindowFixture() override { ui::SetTickSource({}); }

    // Makes the window (after the test set its preferences) with the fake engine.
    MainWindow& Window()
    {
        if (!window) {
            window = std::make_unique<MainWindow>(true, nullptr);
            window->CreateFrame();
            window->UseEngineObjects(static_cast<ITranslationEngine3*>(engine.Get()),
                                     static_cast<ITranslationPreferences2*>(engine->preferences.Get()), nullptr);
        }
        return *window;
    }

    // Idle passes while the window asks for more, as the application's idle loop runs them.
    void Idle()
    {
        for (int pass = 0; pass < 10 && window->DoIdle(); ++pass) {
        }
    }

    // What the Translate command does: starts the translation now.
    void Translate()
    {
        Window().StartTranslation();
        window->ClearTranslationPending();
    }

    // The translation the fake engine holds last.
    HeldTranslation& Last() { return engine->translations.back(); }

    std::uint64_t now = 1000000;
    TestRegistry registry;
    client::testing::AlertCapture alerts;
    client::testing::TestApplicationInfo info;
    client::testing::LanguageScope english{0};
    com::ComPtr<FakeEngine> engine = FakeEngine::Create();
    std::unique_ptr<MainWindow> window;
};

} // namespace quick::testing
