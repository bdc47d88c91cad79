// The two detectors of a Japanese encoding: a guess over a whole buffer, and a scanner that
// follows a byte stream while it is being written, a small state machine over byte ranges
// that stops at the first byte that decides the encoding.
#pragma once

#include "common/services/GrowableArray.h"

#include <string_view>

namespace client {

// Results of the Japanese encoding detectors.
enum JapaneseCodeType : int {
    kCodeTypeUndecided = 0,
    kCodeTypeNoJapanese = 1,
    kCodeTypeEscapeK = 2,      // ESC K: 7-bit JIS
    kCodeTypeEUC = 3,          // EUC-JP
    kCodeTypeShiftJIS = 4,     // Shift_JIS
    kCodeTypeEscapeDollarB = 5, // ESC $ B: 7-bit JIS
    kCodeTypeOtherJIS = 6,     // the other JIS escapes: 7-bit JIS
};

// True for the code types of 7-bit JIS and EUC-JP, the ones that need converting.
bool IsConvertedCodeType(int codeType);

// The code type (1 none, 2 ESC K, 3 EUC-JP, 4 Shift_JIS, 6 a JIS escape) that the first
// deciding bytes of a whole buffer show.
int GuessJapaneseCodeType(std::string_view bytes);

// One step of the state machine: a byte range (inclusive) either decides the result or
// moves to another state.
struct CodeTypeTransition {
    unsigned char lowest = 0;
    unsigned char highest = 0;
    int kind = 0; // 1: result, 0: go to a state
    int result = 0;
    int nextState = 0;
};

// The transitions of one state, in the order they are tried.
class CodeTypeTransitionList : public GrowableArray<CodeTypeTransition> {
public:
    CodeTypeTransitionList(std::initializer_list<CodeTypeTransition> transitions);
};

class CodeTypeScanner {
public:
    // Takes the first transition of the current state whose range holds the byte; nothing
    // once the scanner has stopped.
    void Step(unsigned char byte);

    int Result() const noexcept { return result_; }
    // Decides the result from outside, as when the caller knows the code page.
    void SetResult(int result) noexcept;
    void SetEndOfInput() noexcept { endOfInput_ = true; }
    bool EndOfInput() const noexcept { return endOfInput_; }

private:
    int state_ = 0;
    bool endOfInput_ = false;
    bool stopped_ = false;
    int result_ = kCodeTypeUndecided;
};

} // namespace client
