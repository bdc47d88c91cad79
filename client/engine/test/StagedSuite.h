// The staged suite for the client programs' tests that use the real locator and engine: a
// copy of the staged registry in a temporary folder (SUITE_REGISTRY_DIR points at it while
// the object lives), the GUI thread as a single-threaded apartment whose calls Qt's loop
// serves, the alerts captured, and the engine's own translation of a text to compare with.
#pragma once

#include "client/framework/test/AlertCapture.h"
#include "platform/base/test/TempFolder.h"
#include "platform/ui/GuiApartment.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <sys/types.h>

namespace client::testing {

// The stage that ./x stage makes.
std::filesystem::path StageFolder();

class StagedSuite : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // What the staged engine's own Translate gives for the text, LF line ends.
    std::u16string EnginesOwnTranslation(std::u16string_view text);

    // The same, throwing the engine client's failures.
    static std::u16string TranslateWithTheEngine(std::u16string_view text);

    TempFolder registryFolder;
    std::optional<std::string> savedRegistry;
    std::unique_ptr<ui::GuiApartment> apartment;
    AlertCapture alerts;
    TestApplicationInfo info;
};

// Runs Qt's loop (and so the apartment's calls) until the condition holds, at most
// `timeoutMs`; whether it holds.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 60000);

// A server the object layer started from `program` (a file name) with the registry in
// `registryFolder`, or nothing.
std::optional<pid_t> ServerStartedFor(const std::string& program, const std::filesystem::path& registryFolder);

// Kills at once (SIGKILL) the server the object layer started from `program` for the
// registry copy, as a crash would end it, and reaps it; fails when there is none to kill.
::testing::AssertionResult KillServerStartedFor(const std::string& program, const std::filesystem::path& registryFolder);

// Ends every server still running for the registry copy (SIGTERM, then SIGKILL after a
// bound), so that nothing writes into the copy once it is removed.
void EndServersOf(const std::filesystem::path& registryFolder);

// Whether the text holds Japanese (kana or ideographs).
bool HoldsJapanese(std::u16string_view text);

} // namespace client::testing
