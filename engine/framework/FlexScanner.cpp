#include "engine/framework/FlexScanner.h"

#include "engine/framework/ThreadSpareCharacters.h"
#include "engine/framework/TokenCode.h"

#include <algorithm>
#include <memory>
#include <span>
#include <utility>

namespace framework {

namespace {

// Characters already scanned are dropped from the buffer once there are this many.
constexpr std::size_t kCompactAt = 4 * FlexScanner::kReadSize;
// Room for the characters kept before compacting, the longest match and one after it,
// and one read.
constexpr std::size_t kBufferSize = kCompactAt + FlexScanner::kMaxMatch + 1 + FlexScanner::kReadSize;

// The characters a scanner has room for at first: two reads, more than most texts need.
constexpr std::size_t kFirstBufferSize = 2 * FlexScanner::kReadSize;

// The states a scanner has room for at first: lexemes are seldom longer.
constexpr std::size_t kFirstStates = 256;

// The first-size buffer of the scanner a thread let go last, kept for its next scanner.
using SpareBuffer = ThreadSpareCharacters<FlexScanner, kFirstBufferSize>;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

std::span<const std::uint8_t> ListOf(const std::uint16_t* begin, const std::uint8_t* items, std::uint16_t state)
{
    return {items + begin[state], items + begin[state + 1]};
}

} // namespace

FlexScanner::FlexScanner(const ScannerTables& tables)
    : tables_(tables),
      buffer_(SpareBuffer::Take()),
      capacity_(kFirstBufferSize),
      states_(kFirstStates)
{
}

FlexScanner::~FlexScanner()
{
    if (capacity_ == kFirstBufferSize)
        SpareBuffer::Give(std::move(buffer_));
}

ScannedLexeme FlexScanner::Scan()
{
    if (start_ == held_ && !Refill())
        return {kTokenEOF, {}};
    const bool capped = Match();
    for (std::size_t length = stateCount_ - 1; length > 0; --length) {
        for (const std::uint8_t number : ListOf(tables_.acceptBegin, tables_.accepts, states_[length])) {
            std::size_t tokenLength = TokenLength(tables_.rules[number], number, length);
            if (tokenLength == 0)
                continue;
            // A cut run never parts the two halves of a character above U+FFFF.
            if (capped && tokenLength > 1 && start_ + tokenLength < held_ &&
                IsHighSurrogate(buffer_[start_ + tokenLength - 1]) && IsLowSurrogate(buffer_[start_ + tokenLength]))
                --tokenLength;
            const std::u16string_view text(buffer_.get() + start_, tokenLength);
            start_ += tokenLength;
            return {KindOf(tables_.rules[number], text), text};
        }
    }
    throw ScannerError("fatal flex scanner internal error--no action found");
}

bool FlexScanner::Match()
{
    std::uint16_t state = 1;
    states_[0] = state;
    stateCount_ = 1;
    while (stateCount_ <= kMaxMatch) {
        // Offsets from start_, as a refill may move the characters.
        if (start_ + stateCount_ - 1 == held_ && !Refill())
            return false;
        const char16_t unit = buffer_[start_ + stateCount_ - 1];
        state = tables_.next[static_cast<std::size_t>(state) * tables_.classCount + tables_.classes[unit]];
        if (state == 0)
            return false;
        if (stateCount_ == states_.size())
            states_.resize(std::min(2 * states_.size(), kMaxMatch + 1));
        states_[stateCount_++] = state;
    }
    return true;
}

std::size_t FlexScanner::TokenLength(const ScannerRule& rule, int ruleNumber, std::size_t length)
{
    if ((rule.flags & ScannerRule::kAtEndOnly) && !(start_ + length == held_ && InputEndsAtHeld()))
        return 0;
    std::size_t tokenLength = length;
    if (rule.flags & ScannerRule::kTrailingContext) {
        tokenLength = 0;
        for (std::size_t head = length - 1; head > 0 && tokenLength == 0; --head) {
            const auto heads = ListOf(tables_.headBegin, tables_.heads, states_[head]);
            if (std::find(heads.begin(), heads.end(), ruleNumber) != heads.end())
                tokenLength = head;
        }
        if (tokenLength == 0)
            return 0;
    }
    if (rule.keep != 0)
        tokenLength = std::min<std::size_t>(tokenLength, rule.keep);
    return tokenLength > rule.drop ? tokenLength - rule.drop : 0;
}

std::uint32_t FlexScanner::KindOf(const ScannerRule& rule, std::u16string_view text) const
{
    if (!(rule.flags & ScannerRule::kSpaceOrTab))
        return rule.kind;
    const bool tab = text.size() >= 3 || text.find(u'\t') != std::u16string_view::npos;
    return tab ? kTokenTab : kTokenSpace;
}

bool FlexScanner::Refill()
{
    if (inputEnded_)
        return false;
    if (start_ >= kCompactAt) {
        std::copy(buffer_.get() + start_, buffer_.get() + held_, buffer_.get());
        held_ -= start_;
        start_ = 0;
    }
    // A match never needs more than kMaxMatch characters and one after them.
    const std::size_t room = std::min({kReadSize, kMaxMatch + 1 - (held_ - start_), kBufferSize - held_});
    Reserve(held_ + room);
    const std::size_t got = std::min(room, LexerInput(buffer_.get() + held_, room));
    held_ += got;
    if (got == 0)
        inputEnded_ = true;
    return got != 0;
}

void FlexScanner::Reserve(std::size_t size)
{
    if (size <= capacity_)
        return;
    const std::size_t capacity = std::max(size, std::min(2 * capacity_, kBufferSize));
    auto grown = std::make_unique_for_overwrite<char16_t[]>(capacity);
    std::copy(buffer_.get(), buffer_.get() + held_, grown.get());
    buffer_ = std::move(grown);
    capacity_ = capacity;
}

bool FlexScanner::InputEndsAtHeld() { return inputEnded_ || (!Refill() && inputEnded_); }

} // namespace framework
