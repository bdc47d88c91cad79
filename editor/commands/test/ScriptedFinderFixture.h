// What the sentence-end scan's tests in this process share: the test thread as the
// user-interface thread, the idle kicks counted, the error log emptied, the tick clock in
// the test's hands, and the scripted sentence-end finder of a test engine served from an
// apartment of its own as an engine program serves its objects. The finder answers the
// ends after every full stop (and the white space behind it) of the whole text it reads,
// unless the test scripts another answer.
#pragma once

#include "client/engine/test/ServingApartment.h"
#include "client/engine/test/TestEngineObjects.h"
#include "platform/ui/GuiApartment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace editor::testing {

// The ends after each full stop and the white space that follows it.
std::vector<std::uint32_t> FullStopEnds(std::u16string_view text);

class ScriptedFinderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs Qt's loop until the condition holds, at most a generous bound; whether it holds.
    static bool Eventually(const std::function<bool()>& condition);
    // The finder's timed answers from now on (called on the finder's apartment thread).
    void AnswerTimed(std::function<HRESULT(const std::u16string& text, std::vector<std::uint32_t>& ends)> answer);
    // The texts the finder was asked about with its time limit, in order.
    std::vector<std::u16string> TimedQuestions();

    std::unique_ptr<ui::GuiApartment> apartment;
    std::atomic<int> kicks{0};
    std::uint64_t now = 100000;
    com::ComPtr<client::testing::TestTranslationEngine> engine;
    com::ComPtr<client::testing::TestSentenceEndFinder> finder;
    std::optional<client::testing::ServingApartment> serving;
    com::ComPtr<IDispatch> engineProxy;
};

} // namespace editor::testing
