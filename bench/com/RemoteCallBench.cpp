// The cost of calls across processes: the round trip of an empty call, 1 KB BSTR calls per
// second from one and from eight threads, and the time from a server's death to the
// failure of a call that waits on it. Starts the object layer's test server (the one built
// beside it, or the program named as the first argument) in a registry of its own.
#include "platform/com/ComPtr.h"
#include "platform/com/LocalServer.h"
#include "platform/com/Marshal.h"
#include "platform/com/ServerRegistration.h"
#include "platform/com/test/RemoteTestInterfaces.h"

#include <signal.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

com::ComPtr<ITestService> Start()
{
    com::ComPtr<ITestService> service;
    if (FAILED(CoCreateInstance(RemoteTestLib::CLSID_TestService, nullptr, CLSCTX_LOCAL_SERVER, IID_ITestService,
                                service.ReleaseAndGetVoidAddress()))) {
        std::fprintf(stderr, "the test server did not start\n");
        std::exit(1);
    }
    return service;
}

double CallsPerSecond(ITestService* service, int threads, int callsEach)
{
    const std::u16string text(512, u'x'); // 1 KB
    const auto start = Clock::now();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            com::Bstr argument(text);
            for (int i = 0; i < callsEach; ++i) {
                com::Bstr result;
                service->Echo(argument.Get(), result.ReleaseAndGetAddressOf());
            }
            CoUninitialize();
        });
    }
    for (auto& worker : workers)
        worker.join();
    return threads * callsEach / Seconds(Clock::now() - start);
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path server = argc > 1 ? argv[1] : COM_TEST_SERVER_PATH;
    char pattern[] = "/tmp/com-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        return 1;
    ::setenv("SUITE_REGISTRY_DIR", pattern, 1);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    com::RegisterInterfaceDescriptions(RemoteTestLib::Library);
    com::ClassRegistration registration{RemoteTestLib::CLSID_TestService, {}, {}, u"bench", u"LocalServer32",
                                        server.u16string(), {}, {}};
    com::RegisterClass(registration);

    {
        auto service = Start();
        LONG pid = 0;
        for (int i = 0; i < 1000; ++i)
            service->ProcessId(&pid); // warm-up
        const int rounds = 20000;
        auto start = Clock::now();
        for (int i = 0; i < rounds; ++i)
            service->ProcessId(&pid);
        std::printf("empty call round trip: %.1f us\n", Seconds(Clock::now() - start) / rounds * 1e6);
        std::printf("1 KB BSTR calls, 1 thread: %.0f calls/s\n", CallsPerSecond(service.Get(), 1, 20000));
        std::printf("1 KB BSTR calls, 8 threads: %.0f calls/s\n", CallsPerSecond(service.Get(), 8, 5000));

        // Death of the server during a call: the time from the kill to the failed call.
        std::atomic<Clock::time_point> killed{};
        std::thread killer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            killed = Clock::now();
            ::kill(pid, SIGKILL);
        });
        const HRESULT hr = service->Pause(60000);
        const auto failed = Clock::now();
        killer.join();
        std::printf("server death to failed call: %.2f ms (hr 0x%08X)\n",
                    std::chrono::duration<double, std::milli>(failed - killed.load()).count(),
                    static_cast<unsigned>(hr));
    }
    CoUninitialize();
    std::filesystem::remove_all(pattern);
    return 0;
}
