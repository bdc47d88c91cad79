#include "termextract/TermCounts.h"

#include <algorithm>
#include <functional>

namespace termextract {

namespace {

constexpr std::size_t kFirstSlots = 1024;

} // namespace

std::size_t TermCounts::SlotOf(const Table& table, std::u16string_view text, std::size_t hash) const
{
    const std::size_t mask = table.slots.size() - 1;
    for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
        const std::size_t slot = table.slots[place];
        if (slot == 0)
            return place;
        const CountedRun& run = table.runs[slot - 1];
        if (run.hash == hash && TextOf(run) == text)
            return place;
    }
}

void TermCounts::Grow(Table& table)
{
    // The index stays at most half full, so that a search meets a free slot soon.
    const std::size_t size = std::max(kFirstSlots, 4 * table.runs.size());
    table.slots.assign(size, 0);
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < table.runs.size(); ++i) {
        std::size_t place = table.runs[i].hash & mask;
        while (table.slots[place] != 0)
            place = (place + 1) & mask;
        table.slots[place] = i + 1;
    }
}

void TermCounts::Count(int words, std::u16string_view text, int offset)
{
    Table& table = tables_[Index(words)];
    if (2 * (table.runs.size() + 1) > table.slots.size())
        Grow(table);
    const std::size_t hash = std::hash<std::u16string_view>{}(text);
    const std::size_t place = SlotOf(table, text, hash);
    if (const std::size_t slot = table.slots[place]; slot != 0) {
        AddOccurrence(table.runs[slot - 1], offset, false);
        return;
    }
    CountedRun run;
    run.textStart = texts_.size();
    run.textLength = text.size();
    run.hash = hash;
    texts_ += text;
    AddOccurrence(run, offset, true);
    table.runs.push_back(run);
    table.slots[place] = table.runs.size();
}

void TermCounts::AddOccurrence(CountedRun& run, int offset, bool first)
{
    const std::size_t added = occurrences_.size();
    occurrences_.push_back({offset, 0});
    if (first)
        run.firstOccurrence = added;
    else
        occurrences_[run.lastOccurrence].next = added;
    run.lastOccurrence = added;
    ++run.count;
}

void TermCounts::Clear()
{
    for (Table& table : tables_) {
        table.runs.clear();
        table.slots.clear();
    }
    texts_.clear();
    occurrences_.clear();
}

std::vector<const CountedRun*> TermCounts::Ordered(int words) const
{
    const Table& table = tables_[Index(words)];
    std::vector<const CountedRun*> ordered;
    ordered.reserve(table.runs.size());
    for (const CountedRun& run : table.runs)
        ordered.push_back(&run);
    std::sort(ordered.begin(), ordered.end(),
              [this](const CountedRun* a, const CountedRun* b) { return TextOf(*a) < TextOf(*b); });
    return ordered;
}

const CountedRun* TermCounts::Find(int words, std::u16string_view text) const
{
    const Table& table = tables_[Index(words)];
    if (table.slots.empty())
        return nullptr;
    const std::size_t slot = table.slots[SlotOf(table, text, std::hash<std::u16string_view>{}(text))];
    return slot == 0 ? nullptr : &table.runs[slot - 1];
}

std::vector<int> TermCounts::OffsetsOf(const CountedRun& run) const
{
    std::vector<int> offsets;
    offsets.reserve(static_cast<std::size_t>(run.count));
    std::size_t at = run.firstOccurrence;
    for (int i = 0; i < run.count; ++i) {
        offsets.push_back(occurrences_[at].offset);
        at = occurrences_[at].next;
    }
    return offsets;
}

TermRecord TermCounts::RecordOf(const CountedRun& run) const
{
    TermRecord record;
    record.count = run.count;
    record.startOffsets = OffsetsOf(run);
    // Words hold no blank, so the blanks of the text part them.
    const std::u16string_view text = TextOf(run);
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(u' ', start), text.size());
        record.words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return record;
}

} // namespace termextract
