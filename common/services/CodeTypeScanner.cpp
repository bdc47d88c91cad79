/*
 * Detects Japanese encodings in two independent ways. The whole-buffer guess pulls bytes through a
 * reader, hands escapes to a helper and falls back on EUC-JP when it saw high bytes but none that
 * decided. The stream scanner keeps its state between calls and looks each byte up in a shared
 * table of ranges until a result stops it. Both use the same result codes but not the same rules:
 * ESC $ B gives 6 in the guess and 5 in the scanner.
 */
#include "common/services/CodeTypeScanner.h"

#include <array>
#include <optional>

namespace client {

namespace {

// The values index the table in Transitions, so the lists there must stand in this order. kStart
// must stay 0, the state a new scanner begins in, and kStateCount must stay last.
enum State : int { kStart, kEscape, kEscapeDollar, kAfter8E, kAfterA1DF, kUndecided, kAfterE0EF, kStateCount };

constexpr CodeTypeTransition GoTo(unsigned char lowest, unsigned char highest, int state)
{
    return {lowest, highest, 0, 0, state};
}

constexpr CodeTypeTransition Result(unsigned char lowest, unsigned char highest, int result)
{
    return {lowest, highest, 1, result, 0};
}

// Built once on first use and only read afterwards, so any number of scanners share it.
const std::array<CodeTypeTransitionList, kStateCount>& Transitions()
{
    // The first range that holds the byte wins, so narrow ranges stand before the 00 to FF range
    // that ends each list and gives Step a match for any byte. The bytes 1B 24 42 lead through
    // kEscape and kEscapeDollar to kCodeTypeEscapeDollarB; A4 A2 leads to kAfterA1DF and back to
    // kStart with nothing decided.
    static const std::array<CodeTypeTransitionList, kStateCount> lists = {
        CodeTypeTransitionList{GoTo(0x1B, 0x1B, kEscape), Result(0x81, 0x8D, kCodeTypeShiftJIS),
                               Result(0x8F, 0x9F, kCodeTypeShiftJIS), GoTo(0x8E, 0x8E, kAfter8E),
                               GoTo(0xA1, 0xDF, kAfterA1DF), Result(0xF0, 0xFE, kCodeTypeEUC),
                               GoTo(0xE0, 0xEF, kAfterE0EF), GoTo(0x00, 0xFF, kStart)},
        CodeTypeTransitionList{GoTo(0x24, 0x24, kEscapeDollar), Result(0x4B, 0x4B, kCodeTypeEscapeK),
                               GoTo(0x00, 0xFF, kStart)},
        CodeTypeTransitionList{Result(0x42, 0x42, kCodeTypeEscapeDollarB), Result(0x40, 0x40, kCodeTypeOtherJIS),
                               GoTo(0x00, 0xFF, kStart)},
        CodeTypeTransitionList{Result(0x40, 0x7E, kCodeTypeShiftJIS), Result(0x80, 0xA0, kCodeTypeShiftJIS),
                               Result(0xE0, 0xFC, kCodeTypeShiftJIS), GoTo(0x00, 0xFF, kStart)},
        CodeTypeTransitionList{Result(0x00, 0x9F, kCodeTypeShiftJIS), Result(0xF0, 0xFE, kCodeTypeEUC),
                               GoTo(0xA1, 0xDF, kStart), GoTo(0xE0, 0xEF, kStart), GoTo(0x00, 0x3F, kStart),
                               Result(0x81, 0x8D, kCodeTypeShiftJIS), Result(0x8F, 0x9F, kCodeTypeShiftJIS),
                               Result(0xFD, 0xFE, kCodeTypeEUC), GoTo(0x00, 0xFF, kUndecided)},
        CodeTypeTransitionList{GoTo(0x00, 0x3F, kStart), Result(0x81, 0x8D, kCodeTypeShiftJIS),
                               Result(0x8F, 0x9F, kCodeTypeShiftJIS), Result(0xFD, 0xFE, kCodeTypeEUC),
                               GoTo(0x00, 0xFF, kUndecided)},
        CodeTypeTransitionList{Result(0x40, 0x7E, kCodeTypeShiftJIS), Result(0x80, 0xA0, kCodeTypeShiftJIS),
                               Result(0xFD, 0xFE, kCodeTypeEUC), GoTo(0x00, 0xFF, kStart)},
    };
    return lists;
}

// Reads the bytes of the guess in order; the end of the bytes and a byte FF end the scan.
class GuessReader {
public:
    explicit GuessReader(std::string_view bytes) : bytes_(bytes) {}
    std::optional<unsigned char> Next()
    {
        // An FF is not consumed, so later calls report the end as well.
        if (at_ >= bytes_.size() || static_cast<unsigned char>(bytes_[at_]) == 0xFF)
            return std::nullopt;
        return static_cast<unsigned char>(bytes_[at_++]);
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// After ESC: the code type of a complete escape, else the byte that broke the sequence
// (none when the bytes end).
struct EscapeOutcome {
    int codeType = 0;
    std::optional<unsigned char> breaker;
};

// Expects the ESC to be consumed already. It accepts K, $ @, $ B, $ ( D, or & @ followed by ESC $
// B.
EscapeOutcome ReadEscape(GuessReader& reader)
{
    // Follows one fixed sequence; the first byte that differs breaks it.
    const auto follow = [&reader](std::initializer_list<unsigned char> expected) -> EscapeOutcome {
        for (const unsigned char byte : expected) {
            const auto next = reader.Next();
            // An ended read holds no value and so differs from the expected byte; a sequence cut
            // short thus returns no breaker.
            if (next != byte)
                return {0, next};
        }
        return {kCodeTypeOtherJIS, std::nullopt};
    };
    const auto second = reader.Next();
    if (second == 0x4B)
        return {kCodeTypeEscapeK, std::nullopt};
    if (second == 0x26)
        return follow({0x40, 0x1B, 0x24, 0x42});
    if (second != 0x24)
        return {0, second};
    const auto third = reader.Next();
    if (third == 0x40 || third == 0x42)
        return {kCodeTypeOtherJIS, std::nullopt};
    if (third != 0x28)
        return {0, third};
    return follow({0x44});
}

} // namespace

// Bytes 80 to A0 decide for Shift_JIS and FD or FE for EUC-JP, while A1 to FC are only remembered.
// So A4 A2 ends as EUC-JP, but A4 82 is Shift_JIS.
int GuessJapaneseCodeType(std::string_view bytes)
{
    GuessReader reader(bytes);
    bool highBytesSeen = false;
    while (auto byte = reader.Next()) {
        if (*byte == 0x1B) {
            const EscapeOutcome escape = ReadEscape(reader);
            if (escape.codeType != 0)
                return escape.codeType;
            // The bytes are over, but high bytes seen before the escape still count in the final
            // result.
            if (!escape.breaker)
                break;
            // The reader has already passed the breaking byte, so it is tested below in place of
            // the ESC: 1B 82 gives Shift_JIS.
            byte = escape.breaker;
        }
        if (*byte >= 0x80) {
            highBytesSeen = true;
            if (*byte <= 0xA0)
                return kCodeTypeShiftJIS;
            if (*byte >= 0xFD)
                return kCodeTypeEUC;
        }
    }
    return highBytesSeen ? kCodeTypeEUC : kCodeTypeNoJapanese;
}

bool IsConvertedCodeType(int codeType)
{
    return codeType == kCodeTypeEscapeK || codeType == kCodeTypeEUC || codeType == kCodeTypeEscapeDollarB ||
           codeType == kCodeTypeOtherJIS;
}

CodeTypeTransitionList::CodeTypeTransitionList(std::initializer_list<CodeTypeTransition> transitions)
{
    for (const CodeTypeTransition& transition : transitions)
        Add(transition);
}

void CodeTypeScanner::Step(unsigned char byte)
{
    if (stopped_)
        return;
    const CodeTypeTransitionList& list = Transitions()[static_cast<std::size_t>(state_)];
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        const CodeTypeTransition& transition = list[i];
        if (byte < transition.lowest || byte > transition.highest)
            continue;
        // A result also stops the scanner. A move uses the byte up; the new state first looks at
        // the next one.
        if (transition.kind == 1)
            SetResult(transition.result);
        else
            state_ = transition.nextState;
        return;
    }
    stopped_ = true;
}

void CodeTypeScanner::SetResult(int result) noexcept
{
    result_ = result;
    // Stopping here keeps later bytes from overruling a result, including one set from outside.
    stopped_ = true;
}

} // namespace client
