// The client that the screen tests start on their X server: it makes the term extractor's
// object by ProgID from the registry the test prepared and, as "settings", opens the full
// settings dialog and prints the dialog's answer with the word and occurrence counts the
// object then holds; as "progress", shows the progress window for a run over the licence
// texts on an engine of its own whose look-ups never end, and prints "stopped" with the
// run's phase once the run has ended (and "extracting" before, once the run reaches its term
// extraction).
#include "termextract/server/TermExtractorLib.h"
#include "termextract/test/FakeEngine.h"

#include "client/engine/test/TestLocator.h"
#include "common/services/test/TestPreferences.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace {

using namespace termextract;

com::ComPtr<IFrequencyCOM> MakeObject()
{
    CLSID clsid{};
    com::ComPtr<IFrequencyCOM> object;
    if (FAILED(CLSIDFromProgID(u"TermExtractor.FrequencyCOM", &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IFrequencyCOM, object.ReleaseAndGetVoidAddress())))
        return nullptr;
    return object;
}

int Settings(IFrequencyCOM& object)
{
    UINT status = 0, wordCount = 0, freqCount = 0;
    object.DoPropertyDialogFull(&status);
    object.GetPropertyWordCount(&wordCount);
    object.GetPropertyFreqCount(&freqCount);
    std::printf("%d %u %u\n", static_cast<int>(status), wordCount, freqCount);
    return 0;
}

std::u16string Licences()
{
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/share/common-licenses")) {
        if (!entry.is_regular_file() || entry.is_symlink())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        all += text.str() + "\n";
    }
    return std::u16string(all.begin(), all.end());
}

int Progress(QApplication& application, IFrequencyCOM& object)
{
    auto engine = test::FakeEngine::Create();
    engine->preferences = com::ComPtr<IDispatch>(
        static_cast<ITranslationPreferences2*>(client::testing::TestPreferences::Create().Get()));
    engine->makeDefaults = [] {
        return com::ComPtr<IDispatch>(
            static_cast<ITranslationPreferences2*>(client::testing::TestPreferences::Create().Get()));
    };
    engine->browsing->callsBack = false;
    client::testing::TestLocatorState state;
    state.engines.emplace_back(u"Fake Engine", u"1", u"English to Japanese", [engine](IDispatch** started) {
        return com::ComPtr<IDispatch>(static_cast<ITranslationEngine3*>(engine.Get())).CopyTo(started);
    });
    const client::testing::TestLocatorServer server(state);
    LONG status = 0;
    object.SetProperty(4, 2, 1, 0, 0, 0, 1, 1, &status);
    object.ShowProgress(1, &status);
    object.StartFrequencyPair(com::Bstr(u"English to Japanese").Get(), nullptr, com::Bstr(Licences()).Get(), &status);
    if (status != 1)
        return 1;
    // The run is watched from the event loop, which the progress window needs.
    QTimer poll;
    // "extracting" tells the test once the run is in its term extraction, where it waits.
    bool extracting = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        LONG running = 1;
        object.IsFrequency(&running);
        INT phase = 0, step = 0, total = 0;
        object.GetProgress(&phase, &step, &total, &status);
        if (running != 0) {
            if (phase == 2 && !std::exchange(extracting, true)) {
                std::printf("extracting\n");
                std::fflush(stdout);
            }
            return;
        }
        // Once: the loop may still run a due timeout before it quits.
        poll.stop();
        std::printf("stopped %d\n", phase);
        application.quit();
    });
    poll.start(20);
    return application.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    int code = 2;
    if (com::ComPtr<IFrequencyCOM> object = MakeObject()) {
        if (mode == "settings")
            code = Settings(*object);
        else if (mode == "progress")
            code = Progress(application, *object);
    }
    std::fflush(stdout);
    CoUninitialize();
    return code;
}
