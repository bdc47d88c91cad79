/*
 * Calls cross threads here in both directions: workers call objects of the GUI thread while Qt's
 * loops run, and the GUI thread calls an object of a worker and waits for the answer. The fixture
 * puts the GUI thread in a single-threaded apartment, and objects reach other threads through
 * streams that the owning thread marshals. Handlers read the shared inCall flag to record whether
 * they ran inside the outgoing call. Other tests step a fake clock through the notice for held
 * input, wait on events with ui::PumpingWait, and read the notice's texts in two languages.
 */
#include "platform/ui/GuiApartment.h"

#include "platform/com/Activation.h"
#include "platform/com/Marshal.h"
#include "platform/com/test/TestService.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TickClock.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QInputDevice>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

com::Module testModule;

// The GUI thread in its single-threaded apartment, served from Qt's loops.
class GuiApartmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // S_OK is demanded, and S_FALSE would mean the thread was already in an apartment, so
        // TearDown has to balance this call for the next test to start.
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
        QInputDevice::primaryKeyboard(); // made here, on the GUI thread, before a worker makes keys
        // ITestService objects live on the GUI thread and are called from workers; ITestSink goes
        // the other way.
        com::RegisterInterfaceDescriptions(RemoteTestLib::Library);
        com::RegisterInterfaceDescription(ITestSink::Description);
        apartment = std::make_unique<ui::GuiApartment>();
        // The flag latches: one run inside the call stays on record however many follow.
        app.OnCommand(42, [this] { commandRanDuringCall = commandRanDuringCall || inCall; ++commands; });
        app.AddIdler([this](long) {
            idleDuringCall = idleDuringCall || inCall;
            ++idlePasses;
            return false;
        });
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, so the apartment object goes while COM is still
        // initialized on this thread.
        apartment.reset();
        CoUninitialize();
        // The notice test's source captures a local clock by reference, so it is dropped before a
        // later test could read it.
        ui::SetTickSource({});
    }

    // Marshals an object of the calling thread's apartment into a stream for another thread.
    template <typename Interface>
    static IStream* Marshalled(REFIID iid, Interface* object)
    {
        // The caller owns the stream and hands it to CoGetInterfaceAndReleaseStream, which
        // consumes it, so one stream serves one unmarshalling.
        IStream* stream = nullptr;
        EXPECT_EQ(CoMarshalInterThreadInterfaceInStream(iid, object, &stream), S_OK);
        return stream;
    }

    ui::Application app;
    std::unique_ptr<ui::GuiApartment> apartment;
    // True only while the GUI thread is inside its outgoing call. Probe keeps a reference to it,
    // so a window made beforehand sees the change.
    bool inCall = false;
    bool commandRanDuringCall = false;
    bool idleDuringCall = false;
    int commands = 0;
    int idlePasses = 0;
};

// A window that records its repaints and the keys it gets, and whether they came during a call.
class Probe : public QWidget {
public:
    explicit Probe(const bool& inCall) : inCall_(inCall) { resize(50, 40); }

    // Auto-reset, so a successful wait consumes the repaint; an earlier one has to be cleared
    // before waiting for a fresh one.
    base::Event painted{base::Event::ResetMode::Auto};
    int keys = 0;
    bool keyDuringCall = false;

protected:
    void paintEvent(QPaintEvent*) override { painted.Set(); }
    void keyPressEvent(QKeyEvent*) override
    {
        keyDuringCall = keyDuringCall || inCall_;
        ++keys;
    }

private:
    const bool& inCall_;
};

// From a thread of the multithreaded apartment: the thread that ran a call of the service
// marshalled into `stream`.
long ThreadServing(IStream* stream)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // Stays 0 if the call fails, which then also fails the callers' comparison with the GUI
    // thread's id.
    LONG thread = 0;
    {
        // The inner scope releases the proxy before CoUninitialize, while this thread is still in
        // its apartment.
        com::ComPtr<ITestService> proxy;
        EXPECT_EQ(CoGetInterfaceAndReleaseStream(stream, IID_ITestService, proxy.ReleaseAndGetVoidAddress()), S_OK);
        EXPECT_EQ(proxy->ThreadId(&thread), S_OK);
    }
    CoUninitialize();
    return thread;
}

void QueueKey(QWidget& window)
{
    // postEvent may be called from any thread and takes ownership of the event, so nothing here
    // deletes it. The key then waits until the window's own thread delivers posted events.
    QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
}

TEST_F(GuiApartmentTest, AnObjectOfTheGuiThreadCalledFromAnotherThreadRunsOnTheGuiThread)
{
    // Both kinds of loop have to dispatch the incoming call; one that did not would leave the
    // caller blocked and exec running.
    for (bool inDialog : {false, true}) {
        auto service = TestService::Create(testModule);
        IStream* stream = Marshalled(IID_ITestService, static_cast<ITestService*>(service.Get()));
        QDialog dialog;
        QEventLoop loop;
        std::atomic<long> ranOn{0};
        std::thread caller([&] {
            ranOn = ThreadServing(stream);
            // Queued to the GUI thread, so the exit takes effect inside exec; a quit made directly
            // before exec had begun would be lost.
            QMetaObject::invokeMethod(&loop, [&] { inDialog ? dialog.reject() : loop.quit(); }, Qt::QueuedConnection);
        });
        if (inDialog) {
            dialog.exec();
        } else {
            loop.exec();
        }
        // The thread uses this round's locals by reference, so it has to end before they do.
        caller.join();
        EXPECT_EQ(ranOn.load(), CurrentThreadId()) << (inDialog ? "in a modal dialog" : "in a loop");
    }
}

// An object of a worker's apartment that the GUI thread calls: while that call waits, it
// posts a command, an idle kick and a key to the GUI thread and asks a window to repaint,
// waits for the repaint, and calls back the GUI thread's own object.
class Gate final : public com::ComObject<Gate, ITestSink> {
public:
    // What the call saw.
    struct Seen {
        // Atomic because the worker writes these and the GUI thread reads them.
        std::atomic<bool> repaint{false};
        std::atomic<long> callbackThread{0};
    };

    Gate(ui::Application& app, Probe& probe, Seen& seen) : app_(app), probe_(probe), seen_(seen) {}

    HRESULT Ping(ITestService* windowObject, LONG, LONG* result) override
    {
        // Command, idle kick and key are queued before the repaint is asked for. Once the repaint
        // is seen they have been pending for a while, so a wait that dispatched everything would
        // have run them and set the flags.
        app_.PostCommand(42);
        app_.KickIdle();
        QueueKey(probe_);
        // update() belongs to the GUI thread, so the request is queued there instead of being made
        // from this worker.
        QMetaObject::invokeMethod(&probe_, [this] { probe_.update(); }, Qt::QueuedConnection);
        // Bounded, so a repaint that never comes fails the test instead of hanging it.
        seen_.repaint = probe_.painted.Wait(10000);
        LONG thread = 0;
        // The GUI thread is itself blocked in Ping, so this returns only if that wait serves
        // incoming calls; otherwise each thread would wait for the other.
        const HRESULT hr = windowObject->ThreadId(&thread);
        seen_.callbackThread = thread;
        *result = 1;
        return hr;
    }

private:
    ui::Application& app_;
    Probe& probe_;
    Seen& seen_;
};

TEST_F(GuiApartmentTest, WhileACallWaitsWindowsRepaintAndCallbacksRunButInputCommandsAndIdleWait)
{
    Probe probe(inCall);
    probe.show();
    QCoreApplication::processEvents();
    // Discards the paint caused by show(), so Gate waits for one made during the call.
    probe.painted.Reset();
    QTimer ticker;
    bool tickDuringCall = false;
    QObject::connect(&ticker, &QTimer::timeout, [&] { tickDuringCall = tickDuringCall || inCall; });
    // An interval of 0 makes the timer due on every turn of the loop, so a wait that served timers
    // would show it at once.
    ticker.start(0);

    Gate::Seen seen;
    std::promise<IStream*> made;
    std::thread worker([&] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        auto gate = Gate::Create(app, probe, seen);
        made.set_value(Marshalled(IID_ITestSink, static_cast<ITestSink*>(gate.Get())));
        // The marshalled reference in the stream keeps the object alive from here on.
        gate.Reset();
        // The object lives in a single-threaded apartment, so calls reach it only while this
        // thread runs its loop.
        com::RunMainLoop();
        CoUninitialize();
    });
    com::ComPtr<ITestSink> gate;
    ASSERT_EQ(CoGetInterfaceAndReleaseStream(made.get_future().get(), IID_ITestSink, gate.ReleaseAndGetVoidAddress()),
              S_OK);
    auto own = TestService::Create(testModule);
    LONG result = 0;
    inCall = true;
    EXPECT_EQ(gate->Ping(static_cast<ITestService*>(own.Get()), 0, &result), S_OK);
    inCall = false;
    // The proxy is released while the worker's loop still runs to serve the release. The loop must
    // then be told to quit before join, which would otherwise not return.
    gate.Reset();
    com::PostQuitMainLoop();
    worker.join();

    EXPECT_EQ(result, 1) << "the call completed";
    EXPECT_TRUE(seen.repaint) << "the window repainted while the call waited";
    EXPECT_EQ(seen.callbackThread.load(), CurrentThreadId()) << "the callback ran on the waiting GUI thread";
    // Zero before Run and one after it together show that input was held back, neither dropped nor
    // delivered twice.
    EXPECT_EQ(commands, 0);
    EXPECT_EQ(probe.keys, 0);
    app.AddIdler([&](long) {
        if (commands > 0 && probe.keys > 0) {
            app.Quit();
        }
        return false;
    });
    app.Run();
    EXPECT_EQ(commands, 1) << "the held command ran after the call";
    EXPECT_EQ(probe.keys, 1) << "the held key arrived after the call";
    EXPECT_GT(idlePasses, 0);
    EXPECT_FALSE(commandRanDuringCall);
    EXPECT_FALSE(probe.keyDuringCall);
    EXPECT_FALSE(idleDuringCall);
    EXPECT_FALSE(tickDuringCall);
}

TEST_F(GuiApartmentTest, TheNotRespondingNoticeComesAfterAMinuteOfHeldInputAtMostOncePerMinute)
{
    struct Step {
        DWORD elapsedMs;
        bool input;
        ULONGLONG nowMs;
        int notices;
    };
    // The minute is tested from both sides: 59999 ms is too short, and 60000 ms without input
    // gives nothing. The first notice comes at clock 2000; at 32000 only 30000 ms have passed
    // since, so the count stays 1, and at 62000 the full 60000 ms allow the second.
    const Step steps[] = {
        {59999, true, 1000, 0}, {60000, false, 1500, 0}, {60000, true, 2000, 1},
        {90000, true, 32000, 1}, {120000, true, 62000, 2},
    };
    int notices = 0;
    ULONGLONG now = 0;
    ui::SetTickSource([&] { return now; });
    apartment->SetNotRespondingNotice([&] { ++notices; });
    Probe probe(inCall);
    for (const Step& step : steps) {
        if (step.input) {
            // No loop turns between this and OnWait, so the key is still queued when the apartment
            // looks.
            QueueKey(probe);
        } else {
            QCoreApplication::processEvents(); // a loop's turn delivers what was held
            QCoreApplication::processEvents();
        }
        now = step.nowMs;
        apartment->OnWait(step.elapsedMs);
        EXPECT_EQ(apartment->InputHeld(), step.input);
        EXPECT_EQ(notices, step.notices) << "at " << step.elapsedMs << " ms, input " << step.input;
    }
}

TEST_F(GuiApartmentTest, APumpingWaitRunsTheLoopInFullAndReturnsOnceTheWorkerIsDone)
{
    Probe probe(inCall);
    auto service = TestService::Create(testModule);
    IStream* stream = Marshalled(IID_ITestService, static_cast<ITestService*>(service.Get()));
    base::Event handled(base::Event::ResetMode::Manual);
    base::Event done(base::Event::ResetMode::Auto);
    // Never set, and placed first in the array, so the result must carry index 1 and not merely
    // report that something was signalled.
    base::Event other(base::Event::ResetMode::Manual);
    app.OnCommand(43, [&] { handled.Set(); });
    std::atomic<long> ranOn{0};
    std::thread worker([&] {
        ranOn = ThreadServing(stream);
        QueueKey(probe);
        app.PostCommand(43);
        // done is set only after command 43 has run, and the key was queued before that command,
        // so the wait has to dispatch both before it can end normally.
        handled.Wait(10000);
        done.Set();
    });
    base::Event* const events[] = {&other, &done};
    EXPECT_EQ(ui::PumpingWait(events), WAIT_OBJECT_0 + 1);
    worker.join();
    EXPECT_TRUE(handled.IsSet()) << "a posted command ran during the wait";
    EXPECT_EQ(probe.keys, 1) << "key input ran during the wait";
    EXPECT_EQ(ranOn.load(), CurrentThreadId()) << "the apartment's calls were served during the wait";
    EXPECT_FALSE(done.IsSet()) << "the auto-reset event was taken by the wait";
    // The first wait consumed done and other was never set, so a wait of 0 finds nothing and times
    // out.
    EXPECT_EQ(ui::PumpingWait(events, 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

TEST(NotRespondingDialog, SpeaksTheInterfaceLanguage)
{
    std::vector<ui::MessageBoxRequest> shown;
    ui::SetMessageBoxHook([&](const ui::MessageBoxRequest& request) {
        shown.push_back(request);
        return ui::IDOK;
    });
    ui::SetResourceLanguage(ui::kJapanese);
    ui::ShowNotRespondingDialog();
    ui::SetResourceLanguage(ui::kSpanish);
    ui::ShowNotRespondingDialog();
    // Language and hook outlive the test, and the hook refers to a local, so both are put back
    // before an ASSERT can leave the function.
    ui::SetResourceLanguage(ui::kEnglish);
    ui::SetMessageBoxHook({});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, QStringLiteral("他のプログラムを待っています"));
    EXPECT_TRUE(shown[1].text.startsWith(QStringLiteral("Este programa espera")));
}

} // namespace
