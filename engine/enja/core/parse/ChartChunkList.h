// A list of records in fixed-size chunks taken from a block pool: the working store of the
// chart parse grows without an allocation per record, and the whole list goes with the
// pool when the cell is finished. Records must be trivially copyable.
#pragma once

#include "engine/enja/core/shared/CoreExceptions.h"
#include "engine/enja/core/sentence/ChartBlockPool.h"
#include "platform/base/Types.h"

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace enja {

template <class Record>
class ChartChunkList {
    static_assert(std::is_trivially_copyable_v<Record>);

public:
    static constexpr std::size_t kChunkSize = 20;
    // The count is 16-bit; a list this long takes no more records.
    static constexpr std::size_t kMaxCount = 0xFFFF;

    std::size_t Count() const { return count_; }

    Record& Append(ChartNodePool& pool, const Record& record);
    // Inserts at position i; the records from i on move up by one.
    void InsertAt(ChartNodePool& pool, std::size_t i, const Record& record);
    Record& At(std::size_t i);
    const Record& At(std::size_t i) const { return const_cast<ChartChunkList*>(this)->At(i); }

    template <class Visit>
    void ForEach(Visit visit);

private:
    // The records are made one by one as they are appended, in room left unfilled: a chunk
    // is never read past its count.
    struct Chunk {
        alignas(Record) std::byte room[sizeof(Record) * kChunkSize];
        std::size_t count;
        Chunk* next;

        Record* Records() { return std::launder(reinterpret_cast<Record*>(room)); }
    };

    Chunk* first_ = nullptr;
    Chunk* last_ = nullptr;
    WORD count_ = 0;
};

template <class Record>
Record& ChartChunkList<Record>::Append(ChartNodePool& pool, const Record& record)
{
    if (count_ >= kMaxCount)
        throw HitLimitException();
    if (last_ == nullptr || last_->count == kChunkSize) {
        auto* chunk = new (pool.AllocateUnfilled(sizeof(Chunk))) Chunk;
        chunk->count = 0;
        chunk->next = nullptr;
        (last_ != nullptr ? last_->next : first_) = chunk;
        last_ = chunk;
    }
    ++count_;
    return *new (last_->Records() + last_->count++) Record(record);
}

template <class Record>
void ChartChunkList<Record>::InsertAt(ChartNodePool& pool, std::size_t i, const Record& record)
{
    const std::size_t before = count_;
    Append(pool, record);
    // Appended at the end, the record is already in place.
    if (i >= before)
        return;
    Record carried = record;
    std::size_t at = 0;
    for (Chunk* chunk = first_; chunk != nullptr; chunk = chunk->next)
        for (std::size_t k = 0; k < chunk->count; ++k, ++at)
            if (at >= i)
                std::swap(carried, chunk->Records()[k]);
}

template <class Record>
Record& ChartChunkList<Record>::At(std::size_t i)
{
    Chunk* chunk = first_;
    while (i >= chunk->count) {
        i -= chunk->count;
        chunk = chunk->next;
    }
    return chunk->Records()[i];
}

template <class Record>
template <class Visit>
void ChartChunkList<Record>::ForEach(Visit visit)
{
    for (Chunk* chunk = first_; chunk != nullptr; chunk = chunk->next)
        for (std::size_t k = 0; k < chunk->count; ++k)
            visit(chunk->Records()[k]);
}

} // namespace enja
