// Keeping stored (start, length) ranges on the same characters while a text is rewritten:
// a rewriter reports every character it inserts or removes to an adjuster, which moves the
// ranges it refers to. A plain TextOffsetAdjuster keeps no ranges and ignores the reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace client {

class DictSourceEntry;

// Characters start to start + length - 1 of a UTF-16 text; length 0 is an insertion point.
struct TextRange {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// One part-of-speech setting of a text: the range it covers and the part of speech's name.
struct POSSettingEntry {
    TextRange range;
    std::u16string name;
    friend bool operator==(const POSSettingEntry&, const POSSettingEntry&) = default;
};

// Moves one range for `count` characters inserted at `offset` (count -1, all bits set,
// reports one removed character). With growAtStart a range starting at the offset takes in
// the inserted characters; otherwise it moves behind them. Sums are taken modulo 2^32.
void AdjustRangeForInsertion(TextRange& range, std::uint32_t offset, std::uint32_t count, bool growAtStart);

class TextOffsetAdjuster {
public:
    virtual ~TextOffsetAdjuster() = default;
    // Told of `count` characters inserted at `offset` (or one removed, for count -1).
    virtual void AdjustForInsertion(std::uint32_t offset, std::uint32_t count, bool growAtStart);
};

// Moves every element of a caller's array of ranges.
class TextOffsetAdjuster_TextRange : public TextOffsetAdjuster {
public:
    TextOffsetAdjuster_TextRange(TextRange* first, std::size_t count) : first_(first), count_(count) {}
    void AdjustForInsertion(std::uint32_t offset, std::uint32_t count, bool growAtStart) override;

private:
    TextRange* first_;
    std::size_t count_;
};

// Moves the range of every setting of a caller's list.
class TextOffsetAdjuster_PosSetting : public TextOffsetAdjuster {
public:
    explicit TextOffsetAdjuster_PosSetting(std::vector<POSSettingEntry>& settings) : settings_(settings) {}
    void AdjustForInsertion(std::uint32_t offset, std::uint32_t count, bool growAtStart) override;

private:
    std::vector<POSSettingEntry>& settings_;
};

// Moves the source ranges (sourceSide) or the target ranges of every entry of a list.
class TextOffsetAdjuster_DictSourceInfo : public TextOffsetAdjuster {
public:
    TextOffsetAdjuster_DictSourceInfo(std::vector<DictSourceEntry>& entries, bool sourceSide)
        : entries_(entries), sourceSide_(sourceSide)
    {
    }
    void AdjustForInsertion(std::uint32_t offset, std::uint32_t count, bool growAtStart) override;

private:
    std::vector<DictSourceEntry>& entries_;
    bool sourceSide_;
};

} // namespace client
