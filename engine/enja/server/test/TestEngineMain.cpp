// The engine program with the test chains in place of the core's and the attachment
// grammar in place of the built-in one, for tests across processes: registered with
// -RegServer under the engine's class, started on activation.
//
// A test in another process sets a hold through the environment: TEST_ENGINE_HOLD names it
// (runs whose text begins with that name stop), TEST_ENGINE_HOLD_CHANNEL is a folder with two
// named pipes the test made. When a run stops at the hold, the program writes one byte into
// "entered"; one byte the test writes into "release" lets the held runs go.
// TEST_ENGINE_CONTEXT_LOG names a file to which each run appends the context strings it got.
#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "engine/enja/server/EngineProgram.h"
#include "engine/enja/server/test/TestTranslationChains.h"
#include "engine/enja/tables/test/AttachmentGrammar.h"
#include "platform/com/TypeLibrary.h"
#include "platform/text/Conversion.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

COM_EXPORT_TYPE_LIBRARY(MizuEJTranslationEngineLib::Library)

namespace {

void WriteMark(const std::filesystem::path& pipe)
{
    const int fd = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    const char mark = 'e';
    [[maybe_unused]] const ssize_t written = ::write(fd, &mark, 1);
    ::close(fd);
}

bool ReadMark(const std::filesystem::path& pipe)
{
    const int fd = ::open(pipe.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char mark = 0;
    const bool read = ::read(fd, &mark, 1) == 1;
    ::close(fd);
    return read;
}

// Serves the hold that the environment names, from a thread that lives as long as the
// program: it tells the test once a run is held and lets the runs go when the test says so.
void ServeHoldFromEnvironment(enja::testing::TestTranslationChains& chains)
{
    const char* name = std::getenv("TEST_ENGINE_HOLD");
    const char* channel = std::getenv("TEST_ENGINE_HOLD_CHANNEL");
    if (name == nullptr || *name == '\0' || channel == nullptr)
        return;
    enja::testing::TestTranslationChains::Hold& hold = chains.AddHold(text::FromUtf8(name));
    const std::filesystem::path folder(channel);
    std::thread([&hold, folder] {
        hold.entered.Wait();
        WriteMark(folder / "entered");
        if (ReadMark(folder / "release"))
            hold.release.Set();
    }).detach();
}

} // namespace

int main(int argc, char** argv)
{
    const auto chains = std::make_shared<enja::testing::TestTranslationChains>();
    ServeHoldFromEnvironment(*chains);
    if (const char* log = std::getenv("TEST_ENGINE_CONTEXT_LOG"); log != nullptr && *log != '\0')
        chains->LogContextsTo(log);
    return enja::RunEngineEnJa(argc, argv, chains, enja::data::attachment::TableSet());
}
