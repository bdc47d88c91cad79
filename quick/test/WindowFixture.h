// A stand-alone main window with its frame, in a registry of the test's own, translating with
// a fake engine that a locator served in this process offers for English to Japanese; alerts
// are recorded instead of shown and the tick clock is the test's.
#pragma once

#include "quick/MainWindow.h"
#include "quick/test/FakeEngine.h"

#include "client/engine/test/TestLocator.h"
#include "client/framework/test/AlertCapture.h"
#include "platform/com/Activation.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/TickClock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gmock/gmock.h>

#include <functional>
#include <memory>

namespace quick::testing {

class WindowFixture : public ::testing::Test {
protected:
    WindowFixture()
    {
        ui::SetTickSource([this] { return now; });
        if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
            throw std::runtime_error("the object layer cannot start");
        locatorState.engines = {{u"Fake", u"1", kDefaultPair, [this](IDispatch** made) {
                                     return engine->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(made));
                                 }}};
        locator = std::make_unique<client::testing::TestLocatorServer>(locatorState);
    }
    ~WindowFixture() override
    {
        window.reset();
        locator.reset();
        CoUninitialize();
        ui::SetTickSource({});
    }

    // Makes the window (after the test set its preferences); it finds the fake engine.
    MainWindow& Window()
    {
        if (!window) {
            window = std::make_unique<MainWindow>(true, nullptr);
            window->CreateFrame();
        }
        return *window;
    }

    // Runs the event loop until the condition holds, at most ten seconds. The condition is
    // asked once a round and its answer kept: a condition that runs idle passes must not be
    // asked again after it held.
    static bool WaitFor(const std::function<bool()>& condition)
    {
        QDeadlineTimer deadline(10000);
        for (;;) {
            if (condition())
                return true;
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    }

    // The fake engine's description as the locator gives it.
    client::TranslationEngineSpecificationRef FakeSpecification() const
    {
        return client::TranslationEngineSpecificationRef(client::testing::MakeTestSpecification(locatorState.engines[0]).Get());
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

    static constexpr const char16_t* kDefaultPair = u"English to Japanese";

    std::uint64_t now = 1000000;
    TestRegistry registry;
    client::testing::AlertCapture alerts;
    client::testing::TestApplicationInfo info;
    client::testing::LanguageScope english{0};
    com::ComPtr<FakeEngine> engine = FakeEngine::Create();
    client::testing::TestLocatorState locatorState;
    std::unique_ptr<client::testing::TestLocatorServer> locator;
    std::unique_ptr<MainWindow> window;
};

} // namespace quick::testing
