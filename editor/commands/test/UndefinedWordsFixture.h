// What the undefined-word tests share: the test thread as the user-interface thread, the
// idle kicks counted, the error log emptied, a scripted undefined-words engine (unknown
// words "zqxw", "recieve" and "blorp") served from an apartment of its own, a document on
// that engine, and the scanner window's hooks answering as the test says.
#pragma once

#include "editor/commands/test/DocumentWithEngine.h"
#include "editor/commands/test/ScriptedUndefinedWordsEngine.h"

#include "client/engine/test/ServingApartment.h"
#include "platform/ui/GuiApartment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace editor::testing {

class UndefinedWordsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static bool Eventually(const std::function<bool()>& condition);
    // Every sentence's undefined words as (start, length) pairs.
    std::vector<std::vector<UndefWordInfo>> Marks() const;

    std::unique_ptr<ui::GuiApartment> apartment;
    std::atomic<int> kicks{0};
    com::ComPtr<ScriptedUndefinedWordsEngine> engine;
    std::optional<client::testing::ServingApartment> serving;
    com::ComPtr<IDispatch> engineProxy;
    std::unique_ptr<DocumentWithEngine> document;
    // The scanner window as the hooks report it.
    bool scannerShown = true;
    std::vector<std::size_t> scansStarted;
    std::vector<std::int32_t> progress;
};

} // namespace editor::testing
