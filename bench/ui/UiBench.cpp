// The UI layer offscreen: the time from an idle kick posted by a worker thread to the idle
// pass; a command with its update check; an idle update of 100 toolbar buttons and 6
// status panes; an outgoing call from the GUI thread with its wait hook against the same
// call without it; a call from another thread into the GUI thread's apartment against the
// same call into a plain apartment thread; a dialog of 40 controls made from its template;
// a 100-page print to a PDF file and a preview shown page after page through 100 pages.
#include "platform/com/Activation.h"
#include "platform/com/Apartment.h"
#include "platform/com/Marshal.h"
#include "platform/com/test/TestService.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/GuiApartment.h"
#include "platform/ui/GuiApplication.h"
#include "platform/ui/PreviewView.h"
#include "platform/ui/Printing.h"
#include "platform/ui/Resources.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/View.h"

#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The module that the test services of both COM benchmarks are created in, on whichever thread
// hosts them.
com::Module benchModule;

// A resource set of a toolbar of 100 buttons and a dialog of 40 controls, in a temporary folder.
std::shared_ptr<const ui::ResourceSet> BenchResources(const QTemporaryDir& folder)
{
    QString xml = QStringLiteral("<resources><toolbar id=\"1\">");
    for (int button = 0; button < 100; ++button) {
        xml += QStringLiteral("<button id=\"%1\"/>").arg(2000 + button);
    }
    xml += QStringLiteral("</toolbar><dialog id=\"2\" caption=\"Forty\" width=\"400\" height=\"300\">");
    // The kinds take turns, so the 40 controls are eight of each.
    const char* const kinds[] = {"static", "edit", "check", "button", "combo"};
    for (int control = 0; control < 40; ++control) {
        // The marker %2 stands twice and one arg fills both, so the id is also the number in the
        // text. The controls lie in four columns and ten rows: control 5 is a "static" with id
        // 3005 at x = 7 + 1 * 90 = 97, y = 7 + 1 * 20 = 27.
        xml += QStringLiteral("<%1 id=\"%2\" text=\"Control %2\" x=\"%3\" y=\"%4\" width=\"60\" height=\"12\"/>")
                   .arg(QLatin1String(kinds[control % 5]))
                   .arg(3000 + control)
                   .arg(7 + (control % 4) * 90)
                   .arg(7 + (control / 4) * 20);
    }
    xml += QStringLiteral("</dialog></resources>");
    QFile file(folder.filePath(QStringLiteral("en.xml")));
    file.open(QIODevice::WriteOnly);
    file.write(xml.toUtf8());
    // Closing writes out what QFile still buffers, so the whole template is on disk before a
    // resource set is made on the folder.
    file.close();
    return std::make_shared<const ui::ResourceSet>(folder.path(), ui::LanguageFallback{{ui::kEnglish}, ui::kEnglish});
}

// The worker stamps the time just before its kick and the idler stamps it on the loop's thread,
// then quits the loop so that Run returns. Starting the thread and joining it stay out of the
// reported time.
void BM_KickFromWorkerToIdlePass(benchmark::State& state)
{
    ui::Application app;
    Clock::time_point kicked;
    Clock::time_point passed;
    app.AddIdler([&](long) {
        passed = Clock::now();
        app.Quit();
        return false;
    });
    for (auto _ : state) {
        std::thread worker([&] {
            kicked = Clock::now();
            app.KickIdle();
        });
        app.Run();
        // The join comes before the subtraction because the worker writes the kick's time; only
        // after it may this thread read that value.
        worker.join();
        state.SetIterationTime(std::chrono::duration<double>(passed - kicked).count());
    }
}
BENCHMARK(BM_KickFromWorkerToIdlePass)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CommandWithUpdateCheck(benchmark::State& state)
{
    ui::CommandTarget target;
    long runs = 0;
    target.OnCommand(42, [&] { ++runs; });
    target.OnUpdateCommand(42, [](ui::CmdUI& item) { item.Enable(true); });
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui::RunCommand(target, 42, ui::CommandSource::Menu));
    }
    benchmark::DoNotOptimize(runs);
}
BENCHMARK(BM_CommandWithUpdateCheck);

void BM_IdleUpdateOf100ButtonsAnd6Panes(benchmark::State& state)
{
    QTemporaryDir folder;
    const auto resources = BenchResources(folder);
    // The set has to be registered before LoadToolBar looks for toolbar 1 in it.
    ui::AddResourceSet(resources);
    ui::FrameWindow frame;
    auto* toolbar = new ui::ToolBar(&frame);
    // The return type is spelled out because a lambda would otherwise return the target by value
    // instead of by reference.
    toolbar->LoadToolBar(1, [&]() -> ui::CommandTarget& { return frame.Route(); });
    frame.addToolBar(toolbar);
    auto* status = new ui::StatusBar(&frame);
    frame.setStatusBar(status);
    status->SetIndicators({ui::ID_SEPARATOR, 4001, 4002, 4003, 4004, 4005});
    // Only the even ids, 2000 to 2098, get a handler, so the update meets 50 buttons with a
    // command and 50 without one.
    for (unsigned id = 2000; id < 2100; id += 2) {
        frame.OnCommand(id, [] {});
    }
    // Five of the six panes have an update handler; the first one is the separator.
    for (unsigned id = 4001; id <= 4005; ++id) {
        frame.OnUpdateCommand(id, [](ui::CmdUI& item) { item.SetText(QStringLiteral("pane")); });
    }
    frame.show();
    for (auto _ : state) {
        frame.OnIdleUpdateCmdUI();
    }
    // The dialog and preview benchmarks register sets with the same ids from folders of their own,
    // so each benchmark takes its set out again at its end.
    ui::RemoveResourceSet(resources);
}
BENCHMARK(BM_IdleUpdateOf100ButtonsAnd6Panes)->Unit(benchmark::kMicrosecond);

// A worker thread's single-threaded apartment holding a service the caller gets a proxy of.
class ServiceThread {
public:
    // The calling thread must have entered an apartment already, since the proxy is unmarshalled
    // on it. The constructor waits on the promise until the worker has written the service into a
    // stream, and returns with the proxy ready for calls.
    ServiceThread()
    {
        std::promise<IStream*> made;
        thread_ = std::thread([&made] {
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            auto service = TestService::Create(benchModule);
            IStream* stream = nullptr;
            CoMarshalInterThreadInterfaceInStream(IID_ITestService, static_cast<ITestService*>(service.Get()), &stream);
            // The marshalled stream holds its own reference, so the service outlives this pointer
            // until the proxy takes over.
            service.Reset();
            made.set_value(stream);
            // Calls into a single-threaded apartment are carried out by its loop; without it the
            // proxy's calls would not be answered.
            com::RunMainLoop();
            CoUninitialize();
        });
        CoGetInterfaceAndReleaseStream(made.get_future().get(), IID_ITestService, proxy_.ReleaseAndGetVoidAddress());
    }
    // The order matters: the proxy is released while the worker's loop can still answer, then the
    // loop is told to end, and only then can the join return.
    ~ServiceThread()
    {
        proxy_.Reset();
        com::PostQuitMainLoop();
        thread_.join();
    }
    ITestService& Proxy() { return *proxy_.Get(); }

private:
    std::thread thread_;
    com::ComPtr<ITestService> proxy_;
};

void BM_OutgoingCallFromTheGuiThread(benchmark::State& state)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        // The inner scope ends the server and the hook before CoUninitialize. The server is
        // declared last and so goes first, its proxy released with the hook still in place. With
        // range 0 the pointer stays null and the calls wait without the hook.
        std::unique_ptr<ui::GuiApartment> hook = state.range(0) != 0 ? std::make_unique<ui::GuiApartment>() : nullptr;
        ServiceThread server;
        LONG thread = 0;
        for (auto _ : state) {
            server.Proxy().ThreadId(&thread);
        }
    }
    CoUninitialize();
    state.SetLabel(state.range(0) != 0 ? "with the GUI wait hook" : "plain apartment thread");
}
BENCHMARK(BM_OutgoingCallFromTheGuiThread)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Calls from a worker into an object of the calling thread's apartment, served by the GUI
// thread's Qt loop (range 1) or by the apartment's own loop on a plain thread (range 0).
void BM_CallIntoAnApartment(benchmark::State& state)
{
    constexpr int kCalls = 200;
    const bool gui = state.range(0) != 0;
    for (auto _ : state) {
        std::promise<IStream*> made;
        std::promise<void> served;
        Clock::duration elapsed{};
        std::thread host;
        QEventLoop loop;
        // Hosts the service on the thread that runs it and returns when that thread's loop is
        // ended by the caller. The inner scope lets go of the service and the GUI apartment before
        // CoUninitialize.
        auto serve = [&](bool qt) {
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            {
                std::unique_ptr<ui::GuiApartment> apartment = qt ? std::make_unique<ui::GuiApartment>() : nullptr;
                auto service = TestService::Create(benchModule);
                IStream* stream = nullptr;
                CoMarshalInterThreadInterfaceInStream(IID_ITestService, static_cast<ITestService*>(service.Get()), &stream);
                made.set_value(stream);
                if (qt) {
                    loop.exec();
                } else {
                    com::RunMainLoop();
                }
            }
            CoUninitialize();
        };
        // Started before the service exists, the caller waits on the promise for the stream. It is
        // in the multithreaded apartment, so its calls have to cross into the host's one.
        std::thread caller([&] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            {
                // This scope releases the proxy before CoUninitialize, and before the host's loop
                // is told to end, so the release can still be served.
                com::ComPtr<ITestService> proxy;
                CoGetInterfaceAndReleaseStream(made.get_future().get(), IID_ITestService, proxy.ReleaseAndGetVoidAddress());
                LONG thread = 0;
                // Only the calls are timed, not the start of the threads, the marshalling or the
                // unmarshalling.
                const Clock::time_point start = Clock::now();
                for (int call = 0; call < kCalls; ++call) {
                    proxy->ThreadId(&thread);
                }
                elapsed = Clock::now() - start;
            }
            CoUninitialize();
            if (gui) {
                // The loop belongs to the benchmark's thread, so the quit is queued to run there
                // rather than called from this one.
                QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
            } else {
                com::PostQuitMainLoop();
            }
        });
        if (gui) {
            serve(true);
        } else {
            host = std::thread(serve, false);
            host.join();
        }
        // After the join the caller's elapsed time can be read. It covers 200 calls and is
        // reported per call: 10 ms in all would be shown as 50 microseconds.
        caller.join();
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count() / kCalls);
    }
    state.SetLabel(gui ? "GUI thread's apartment" : "plain apartment thread");
}
BENCHMARK(BM_CallIntoAnApartment)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_DialogOf40ControlsFromItsTemplate(benchmark::State& state)
{
    QTemporaryDir folder;
    const auto resources = BenchResources(folder);
    ui::AddResourceSet(resources);
    // Construction, creation, closing and destruction of the dialog all count in the time.
    for (auto _ : state) {
        ui::Dialog dialog(2);
        dialog.Create();
        dialog.close();
    }
    ui::RemoveResourceSet(resources);
}
BENCHMARK(BM_DialogOf40ControlsFromItsTemplate)->Unit(benchmark::kMillisecond);

// Draws one line with the page's number, for printing and preview alike. It sets no page count:
// the print benchmark puts that into the PrintInfo itself, and HundredPages sets it for the
// preview.
class PageView : public ui::View {
protected:
    void OnPrint(QPainter& painter, ui::PrintInfo& info) override
    {
        painter.drawText(info.drawRect, QStringLiteral("Page %1: 印刷のテスト").arg(info.currentPage));
    }
};

void BM_PrintOf100PagesToAFile(benchmark::State& state)
{
    QTemporaryDir folder;
    ui::Document document;
    PageView view;
    document.AddView(view);
    // Printing asks this factory for its status display; the one given here shows nothing and
    // never cancels, so each run goes through all 100 pages.
    ui::SetPrintStatusFactory([](const QString&) {
        struct Quiet : ui::PrintStatus {
            void ShowPage(unsigned) override {}
            bool Cancelled() override { return false; }
        };
        return std::make_unique<Quiet>();
    });
    for (auto _ : state) {
        // Each print starts from a fresh PrintInfo and writes to the same path, in a folder that
        // is deleted at the end.
        ui::PrintInfo info;
        info.SetMaxPage(100);
        info.printToFile = folder.filePath(QStringLiteral("out.pdf")).toStdString();
        benchmark::DoNotOptimize(ui::PrintDocumentView(view, info));
    }
    ui::SetPrintStatusFactory({});
    // The view is declared after the document and so destroyed before it; the document has to let
    // go of it first.
    document.RemoveView(view);
}
BENCHMARK(BM_PrintOf100PagesToAFile)->Unit(benchmark::kMillisecond);

// A view of 100 pages shown in the preview page after page.
class HundredPages : public PageView {
public:
    bool OnPreparePrinting(ui::PrintInfo& info) override
    {
        info.SetMaxPage(100);
        return true;
    }
};

void BM_PreviewOf100Pages(benchmark::State& state)
{
    QTemporaryDir folder;
    const auto resources = BenchResources(folder);
    ui::AddResourceSet(resources);
    ui::Document document;
    for (auto _ : state) {
        ui::FrameWindow frame;
        auto* view = new HundredPages();
        document.AddView(*view);
        // The frame takes ownership of its central widget and deletes the view at the end of the
        // iteration, which is why RemoveView must come before that.
        frame.setCentralWidget(view);
        frame.SetActiveView(view, false);
        frame.resize(800, 600);
        auto* preview = new ui::PreviewView(*view, frame);
        preview->Start(1);
        for (int page = 1; page <= 100; ++page) {
            // No event loop runs here to paint the preview, so grab makes it draw at once. The
            // next command follows each grab, the last one included, whose result is not drawn.
            preview->grab();
            ui::RunCommand(frame.Route(), ui::AFX_ID_PREVIEW_NEXT, ui::CommandSource::Posted);
        }
        preview->Close();
        document.RemoveView(*view);
    }
    ui::RemoveResourceSet(resources);
}
BENCHMARK(BM_PreviewOf100Pages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when the application is made, so the default has to be set before
    // that. A platform already given in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ui::GuiApplication application(argc, argv);
    // The proxies of the COM benchmarks rely on these interface descriptions for marshalling, so
    // they are registered before a benchmark runs.
    com::RegisterInterfaceDescriptions(RemoteTestLib::Library);
    com::RegisterInterfaceDescription(ITestSink::Description);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
