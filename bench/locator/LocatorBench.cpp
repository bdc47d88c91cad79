// The engine locator across processes, in a registry of its own: the latency of queries with
// 2 and with 50 registered engines, GetRemoteTranslationEngine to a running engine and to one
// that must be started, and the time from a change under TranslationEngines to the first
// query that shows it. The engines are the locator tests' fake engine program.
#include "locator/TranslationEngineEntry.h"
#include "locator/TranslationEngineLocator.h"
#include "locator/test/FakeEngineLib.h"
#include "platform/base/Process.h"
#include "platform/com/Bstr.h"
#include "platform/com/LocalServer.h"
#include "platform/com/ServerRegistration.h"
#include "platform/com/Variant.h"
#include "platform/com/test/RemoteTestSupport.h"
#include "platform/registry/Registry.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "locator-bench: %s\n", what);
    std::exit(1);
}

// Registers one engine as a key with three values. An existing key of that name is opened, so
// writing the same name twice adds no second engine.
void WriteEngine(const std::string& name)
{
    const std::string path = std::string(locator::kTranslationEnginesKey) + "\\" + name;
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        Fail("cannot write the registry");
    // The first text must equal the version-independent name that main registers for the fake
    // engine. The two languages make up the pair that QueryLatency asks for, English to Japanese.
    const std::pair<const char*, const char*> values[] = {{"TranslationEngine", "LocatorBench.FakeEngine"},
                                                           {"SourceLanguage", "English"},
                                                           {"TranslationLanguage", "Japanese"}};
    // A REG_SZ size counts the closing null: English is written as 8 bytes.
    for (const auto& [value, text] : values)
        RegSetValueExA(key, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                       static_cast<DWORD>(std::strlen(text) + 1));
    RegCloseKey(key);
}

std::string EngineName(int i) { return "Bench Engine " + std::to_string(i) + " 1.0"; }

// CLSCTX_LOCAL_SERVER admits only a server in another process, so each query through this pointer
// includes the trip between processes.
com::ComPtr<ITranslationEngineLocator3> CreateLocator()
{
    com::ComPtr<ITranslationEngineLocator3> locator;
    if (FAILED(CoCreateInstance(TranslationEngineLocatorLib::CLSID_TranslationEngineLocator, nullptr,
                                CLSCTX_LOCAL_SERVER, IID_ITranslationEngineLocator3,
                                locator.ReleaseAndGetVoidAddress())))
        Fail("the locator did not start");
    return locator;
}

// Fetches the whole list and counts it from the array's bounds. A successful call must leave an
// array in the variant, since the bounds are read directly.
LONG EngineCount(ITranslationEngineLocator3* locator)
{
    com::Variant engines;
    if (FAILED(locator->get_AllTranslationEngines(0, engines.Get())))
        Fail("a query failed");
    return static_cast<LONG>(engines->parray->rgsabound[0].cElements);
}

// The mean time of one call of `call`, after a warm-up.
template <class Call>
double MeanMicroseconds(int rounds, Call call)
{
    // A tenth of the rounds runs untimed first: 200 calls before 2000 timed ones, none when rounds
    // is below 10.
    for (int i = 0; i < rounds / 10; ++i)
        call();
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i)
        call();
    return Microseconds(Clock::now() - start) / rounds;
}

// Needs at least two engines, because the look-up by name asks for the one with index 1. No engine
// may be registered on entry; the tree is deleted at the end for the next measurement.
void QueryLatency(int engines)
{
    for (int i = 0; i < engines; ++i)
        WriteEngine(EngineName(i));
    com::ComPtr<ITranslationEngineLocator3> locator = CreateLocator();
    if (EngineCount(locator.Get()) != engines)
        Fail("the locator lists other engines than were registered");
    const com::Bstr pair(u"English to Japanese");
    const com::Bstr name(u"Bench Engine 1 1.0");
    // C++ leaves open the order in which arguments are evaluated, so the four measurements may run
    // in another order than they are printed.
    std::printf("%2d engines: AllTranslationEngines %.1f us, AllLanguagePairs %.1f us, "
                "GetAllTranslationEnginesForLanguagePair %.1f us, GetTranslationEngineByName %.1f us\n",
                engines, MeanMicroseconds(2000, [&] { EngineCount(locator.Get()); }),
                MeanMicroseconds(2000, [&] {
                    com::Variant pairs;
                    locator->get_AllLanguagePairs(0, pairs.Get());
                }),
                MeanMicroseconds(2000, [&] {
                    com::Variant found;
                    locator->GetAllTranslationEnginesForLanguagePair(pair.Get(), 0, found.Get());
                }),
                MeanMicroseconds(2000, [&] {
                    com::ComPtr<IDispatch> found;
                    locator->GetTranslationEngineByName(name.Get(), found.ReleaseAndGetAddressOf());
                }));
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, locator::kTranslationEnginesKey);
}

LONG PidOf(IDispatch* engine)
{
    com::ComPtr<IFakeEngineControl> control;
    LONG pid = 0;
    // When QueryInterface fails, the second call is skipped, so the null control is not used.
    if (FAILED(engine->QueryInterface(IID_IFakeEngineControl, control.ReleaseAndGetVoidAddress())) ||
        FAILED(control->get_ProcessId(&pid)))
        Fail("the engine does not answer");
    return pid;
}

void EngineCreation()
{
    WriteEngine(EngineName(0));
    com::ComPtr<ITranslationEngineLocator3> locator = CreateLocator();
    com::ComPtr<IDispatch> found;
    const com::Bstr name(u"Bench Engine 0 1.0");
    if (FAILED(locator->GetTranslationEngineByName(name.Get(), found.ReleaseAndGetAddressOf())))
        Fail("the engine is not listed");
    com::ComPtr<ITranslationEngineSpecification> specification;
    found.As(&specification);

    // An engine that must be started: each creation starts the engine program, whose end is
    // awaited before the next.
    const int starts = 20;
    Clock::duration starting{};
    // Only the creation call lies between the two clock readings; asking for the process id and
    // waiting for the end stay out of the sum.
    for (int i = 0; i < starts; ++i) {
        com::ComPtr<IDispatch> engine;
        const auto start = Clock::now();
        if (FAILED(specification->GetRemoteTranslationEngine(engine.ReleaseAndGetAddressOf())))
            Fail("an engine was not created");
        starting += Clock::now() - start;
        // The id must be read while the engine is still held. Reset then gives up the only
        // reference here, and the wait keeps the next round from reaching a program that still
        // runs.
        const LONG pid = PidOf(engine.Get());
        engine.Reset();
        if (!ProcessGone(pid))
            Fail("the engine did not end");
    }

    // A running engine, held by a first object.
    com::ComPtr<IDispatch> first;
    // Held through the whole measurement, so releasing each round's engine does not leave the
    // program without an object.
    specification->GetRemoteTranslationEngine(first.ReleaseAndGetAddressOf());
    const double running = MeanMicroseconds(200, [&] {
        com::ComPtr<IDispatch> engine;
        specification->GetRemoteTranslationEngine(engine.ReleaseAndGetAddressOf());
    });
    std::printf("GetRemoteTranslationEngine: to a running engine %.0f us, to one that must be started %.0f us\n",
                running, Microseconds(starting) / starts);
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, locator::kTranslationEnginesKey);
}

// Adds 30 engines one by one and polls the count after each. The clock starts before the write, so
// a delay covers writing the key and its values as well as the queries up to the one that differs.
void ChangeToQuery()
{
    // The key exists before the locator object is made, so that it watches it.
    HKEY engines = nullptr;
    if (RegCreateKeyA(HKEY_LOCAL_MACHINE, locator::kTranslationEnginesKey, &engines) != ERROR_SUCCESS)
        Fail("cannot write the registry");
    RegCloseKey(engines);
    com::ComPtr<ITranslationEngineLocator3> locator = CreateLocator();
    EngineCount(locator.Get());
    std::vector<double> delays;
    for (int i = 0; i < 30; ++i) {
        const LONG before = EngineCount(locator.Get());
        const auto changed = Clock::now();
        WriteEngine(EngineName(i));
        // There is no pause between queries, so the delay is exact to about one query. The loop
        // ends only when the count changes, which needs a name not yet registered; the earlier
        // measurements therefore delete their engines.
        while (EngineCount(locator.Get()) == before) {
            if (Clock::now() - changed > std::chrono::seconds(20))
                Fail("a change was not seen");
        }
        delays.push_back(Microseconds(Clock::now() - changed) / 1000);
    }
    // Of 30 sorted delays the median is taken at index 15, the upper of the two in the middle, and
    // the last is the worst.
    std::sort(delays.begin(), delays.end());
    std::printf("registry change to the first query that shows it: median %.2f ms, worst %.2f ms (%zu changes)\n",
                delays[delays.size() / 2], delays.back(), delays.size());
}

} // namespace

int main()
{
    // mkdtemp writes the folder's name over the X characters, so this must be a writable array;
    // the same buffer later names the folder to remove.
    char pattern[] = "/tmp/locator-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        return 1;
    ::setenv("SUITE_REGISTRY_DIR", pattern, 1);
    // Started after the environment is set, so that the child inherits it, and waited for, so that
    // the locator is registered before the first CreateLocator.
    if (base::Process::Start(ENGINE_LOCATOR_PATH, {"-RegServer"}).Wait() != 0)
        Fail("the locator did not register");
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    locator::RegisterLocatorInterfaces();
    com::RegisterInterfaceDescriptions(FakeEngineLib::Library);
    com::ClassRegistration fake{FakeEngineLib::CLSID_FakeEngine, u"LocatorBench.FakeEngine.1",
                                u"LocatorBench.FakeEngine", u"bench", u"LocalServer32",
                                std::filesystem::path(FAKE_ENGINE_PATH).u16string(), {}, {}};
    com::RegisterClass(fake);

    QueryLatency(2);
    QueryLatency(50);
    EngineCreation();
    ChangeToQuery();

    // The COM pointers are locals of the measurements and were released when those returned, as
    // they must be before this call.
    CoUninitialize();
    std::filesystem::remove_all(pattern);
    return 0;
}
