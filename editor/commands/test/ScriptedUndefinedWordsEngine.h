// An engine for the undefined-word tests, served in the test process: its scan reads the
// whole source it is given, records what it read, and answers the offset and length of
// the first word (a run of letters) of the unknown list, or 0 and 0; a test may script
// another answer, or hold a call until it lets it go.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/base/Event.h"
#include "platform/com/ComObject.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace editor::testing {

class ScriptedUndefinedWordsEngine final : public com::ComObject<ScriptedUndefinedWordsEngine, IScanForUndefinedWords> {
public:
    explicit ScriptedUndefinedWordsEngine(std::set<std::u16string> unknownWords);
    IScanForUndefinedWords_METHODS

    // The first unknown word of the text: (offset, length), or (0, 0).
    std::pair<UINT, UINT> FirstUnknownWord(const std::u16string& text) const;

    // Replaces the answer (called on the engine's thread with what it read and the number
    // of the call, counted from 0).
    std::function<HRESULT(const std::u16string& text, int call, UINT& offset, UINT& length)> answer;
    // When set, the call of that number waits for `release` after reading its text and
    // sets `held` first.
    int holdCall = -1;
    base::Event held{base::Event::ResetMode::Manual};
    base::Event release{base::Event::ResetMode::Manual};

    // The texts read, one per call, in order.
    std::vector<std::u16string> Reads() const;
    // The most characters one read of a source handed out.
    std::size_t LongestPiece() const { return longestPiece_; }

private:
    std::set<std::u16string> unknown_;
    mutable std::mutex lock_;
    std::vector<std::u16string> reads_;
    std::atomic<int> calls_{0};
    std::atomic<std::size_t> longestPiece_{0};
};

} // namespace editor::testing
