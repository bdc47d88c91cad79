// What the workers' tests share: the test thread as the user-interface thread (its
// single-threaded apartment served from Qt's loop), the idle kicks counted, the error log
// emptied, and a scripted engine served from an apartment of its own as an engine program
// serves its objects.
#pragma once

#include "editor/commands/test/ScriptedEngine.h"

#include "client/engine/test/ServingApartment.h"
#include "platform/ui/GuiApartment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>

namespace editor::testing {

class WorkerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Serves a fresh scripted engine in place of the first. Whether it produces contexts is
    // fixed here: a proxy learns once which interfaces its object serves.
    void ServeEngine(bool producesContexts);

    // Runs Qt's loop (serving the apartment's calls) until the condition holds, at most a
    // generous bound; whether it holds.
    static bool Eventually(const std::function<bool()>& condition);

    std::unique_ptr<ui::GuiApartment> apartment;
    std::atomic<int> kicks{0};
    com::ComPtr<ScriptedEngine> engine;
    std::optional<client::testing::ServingApartment> serving;
    // The engine as the document holds it: a proxy into the engine's apartment.
    com::ComPtr<IDispatch> engineProxy;
};

} // namespace editor::testing
