// What the tests of the term extractor library do as its clients: the library registered in
// the test's own registry and its object made by ProgID, a wait for the end of a run, and the
// results of a run read back through the result objects.
#pragma once

#include "termextract/server/TermExtractorLib.h"

#include "platform/com/ComPtr.h"

#include <string>
#include <vector>

namespace termextract::test {

// Registers the built library (TERMEXTRACT_LIBRARY); fails the test when it cannot.
void RegisterLibrary();

com::ComPtr<IFrequencyCOM> CreateFrequencyCom();

// What the loaded library's DllCanUnloadNow answers.
HRESULT CanUnloadNow();

// Waits until IsFrequency answers 0, handling the thread's window events meanwhile; false
// when that took longer than `boundSeconds`.
bool WaitUntilIdle(IFrequencyCOM& object, int boundSeconds = 60);

// One result object as a client reads it.
struct TermView {
    std::u16string word;
    int count = 0;
    int kind = 0;
    std::vector<int> starts;
    std::vector<std::u16string> segments;
    std::vector<int> codes;
    bool operator==(const TermView&) const = default;
};

// The terms of `words` words, checking the array types on the way; empty when GetFrequency
// reports 0 (`status` says which).
std::vector<TermView> Terms(IFrequencyCOM& object, int words, LONG* status = nullptr);
// The sentence starts; empty when GetSentenceStart reports 0.
std::vector<int> SentenceStarts(IFrequencyCOM& object, LONG* status = nullptr);

// The eight settings as the getters answer them.
std::vector<LONG> Settings(IFrequencyCOM& object);

} // namespace termextract::test
