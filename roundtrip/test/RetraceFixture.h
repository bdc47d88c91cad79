// What the back-translation program's window tests share: the program's identity, a registry
// of the test's own, a fake engine that a locator served in this process offers for Japanese
// to English, alerts recorded instead of shown and the tick clock the test's.
#pragma once

#include "roundtrip/RetraceApplication.h"
#include "roundtrip/RetraceInfo.h"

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
#include <stdexcept>

namespace roundtrip::testing {

class RetraceFixture : public ::testing::Test {
protected:
    RetraceFixture()
    {
        ui::SetTickSource([this] { return now; });
        if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
            throw std::runtime_error("the object layer cannot start");
        quick::SetProgramIdentity(RetraceIdentity());
        locatorState.engines = {{u"Fake", u"1", kPair, [this](IDispatch** made) {
                                     return engine->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(made));
                                 }}};
        locator = std::make_unique<client::testing::TestLocatorServer>(locatorState);
    }
    ~RetraceFixture() override
    {
        // A shown user's window holds its object until the hiding has been handled.
        for (const com::ComPtr<RetraceApplication>& object : objects)
            object->Window().DestroyFrame();
        QCoreApplication::processEvents();
        objects.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        locator.reset();
        CoUninitialize();
        quick::SetProgramIdentity(quick::GlanceIdentity());
        ui::SetTickSource({});
    }

    // A client's object, kept by the fixture.
    RetraceApplication& NewObject(bool forUser = false)
    {
        objects.push_back(RetraceApplication::Create(forUser));
        return *objects.back();
    }

    // The fake engine's objects handed to the object, as a client hands the reverse pair.
    void GiveEngine(RetraceApplication& object)
    {
        const client::TranslationEngineSpecificationRef spec(
            client::testing::MakeTestSpecification(locatorState.engines[0]).Get());
        com::ComPtr<IDispatch> engineDispatch;
        ASSERT_TRUE(SUCCEEDED(engine->QueryInterface(IID_IDispatch, engineDispatch.ReleaseAndGetVoidAddress())));
        com::ComPtr<IDispatch> preferences;
        ASSERT_TRUE(SUCCEEDED(engine->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf())));
        ASSERT_EQ(object.SetEngineEtc(engineDispatch.Get(), preferences.Get(), spec.Dispatch()), S_OK);
    }

    // Runs the event loop until the condition holds, at most ten seconds.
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

    // Idle passes of a window while it asks for more, as the application's idle loop runs them.
    static void Idle(MainWindow& window)
    {
        for (int pass = 0; pass < 10 && window.DoIdle(); ++pass) {
        }
    }

    // The pair the user's window starts with.
    static constexpr const char16_t* kPair = u"English to Japanese";

    std::uint64_t now = 1000000;
    TestRegistry registry;
    client::testing::AlertCapture alerts;
    RetraceInfo info;
    client::testing::LanguageScope english{0};
    com::ComPtr<quick::testing::FakeEngine> engine = quick::testing::FakeEngine::Create();
    client::testing::TestLocatorState locatorState;
    std::unique_ptr<client::testing::TestLocatorServer> locator;
    std::vector<com::ComPtr<RetraceApplication>> objects;
};

} // namespace roundtrip::testing
