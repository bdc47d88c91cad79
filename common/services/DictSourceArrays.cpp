/*
 * Carries dictionary sources between entry lists and parallel arrays, in which the elements at one
 * index describe one record. On the way out the list is flattened and each field is written to its
 * own new array by WriteArray. On the way in AccessedArray checks each array and keeps its data
 * accessed, RequireSameBytes makes sure that one index fits a whole group, and the records read
 * are rebuilt into entries. The dictionary entries are replaced last, after the checks and reads
 * have succeeded.
 */
#include "common/services/DictSourceArrays.h"
#include "common/services/ThrowIfFailed.h"

#include "platform/com/SafeArray.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <span>

namespace client {

namespace {

// One array of a VARIANT, checked and with its elements accessed for the reader's scope.
class AccessedArray {
public:
    // Throws unless the VARIANT has a one-dimensional array, held directly or by reference. Once
    // constructed, the object keeps the data accessed until its destructor runs.
    explicit AccessedArray(const VARIANT* value)
    {
        if (value == nullptr || (value->vt & VT_ARRAY) == 0)
            throw E_INVALIDARG;
        // With VT_BYREF the VARIANT points to the caller's array pointer, which may itself be
        // null.
        array_ = (value->vt & VT_BYREF) != 0 ? (value->pparray != nullptr ? *value->pparray : nullptr)
                                             : value->parray;
        if (array_ == nullptr || SafeArrayGetDim(array_) != 1)
            throw E_INVALIDARG;
        LONG lower = 0;
        LONG upper = 0;
        ThrowIfFailed(SafeArrayGetLBound(array_, 1, &lower));
        ThrowIfFailed(SafeArrayGetUBound(array_, 1, &upper));
        // Computed in 64 bits because the span of two LONG bounds can exceed 32 bits. Bounds 0 and
        // 2 give 3 elements, or 12 bytes at 4 bytes each; bounds 0 and -1 give none.
        const std::int64_t elements = std::int64_t{upper} - std::int64_t{lower} + 1;
        bytes_ = elements > 0 ? static_cast<std::size_t>(elements) * SafeArrayGetElemsize(array_) : 0;
        ThrowIfFailed(SafeArrayAccessData(array_, &data_));
        VARTYPE type = VT_EMPTY;
        const HRESULT hr = SafeArrayGetVartype(array_, &type);
        if (FAILED(hr)) {
            // The destructor does not run for an object whose constructor throws, so the access is
            // ended by hand.
            SafeArrayUnaccessData(array_);
            throw hr;
        }
    }
    ~AccessedArray() { SafeArrayUnaccessData(array_); }
    // A copy would end the same access twice.
    AccessedArray(const AccessedArray&) = delete;
    AccessedArray& operator=(const AccessedArray&) = delete;

    std::size_t Bytes() const { return bytes_; }
    std::size_t Count() const { return bytes_ / sizeof(std::uint32_t); }
    // Does no range check: `i` must be below Count().
    std::uint32_t At(std::size_t i) const
    {
        std::uint32_t value = 0;
        std::memcpy(&value, static_cast<const char*>(data_) + i * sizeof(value), sizeof(value));
        return value;
    }

private:
    SAFEARRAY* array_ = nullptr;
    void* data_ = nullptr;
    std::size_t bytes_ = 0;
};

// Lets a caller loop up to the first array's Count() and use the same index in the others. The
// others come as pointers because an AccessedArray cannot be copied.
void RequireSameBytes(const AccessedArray& first, std::span<const AccessedArray* const> others)
{
    for (const AccessedArray* other : others)
        if (other->Bytes() != first.Bytes())
            throw E_INVALIDARG;
}

// A new VT_ARRAY | VT_UI4 holding the values, stored in an empty VARIANT.
template <class Value>
void WriteArray(VARIANT* out, const std::vector<Value>& items, std::uint32_t (*field)(const Value&))
{
    SAFEARRAYBOUND bound{static_cast<ULONG>(items.size()), 0};
    SAFEARRAY* array = SafeArrayCreate(VT_UI4, 1, &bound);
    void* data = nullptr;
    ThrowIfFailed(SafeArrayAccessData(array, &data));
    auto* values = static_cast<std::uint32_t*>(data);
    for (std::size_t i = 0; i < items.size(); ++i)
        values[i] = field(items[i]);
    SafeArrayUnaccessData(array);
    // The VARIANT is touched only after the array is filled, so a throw above leaves it as it was.
    VariantInit(out);
    out->vt = VT_ARRAY | VT_UI4;
    out->parray = array;
}

} // namespace

void WriteWordArrays(const std::vector<DictSourceWord>& words, const WordArrays& out)
{
    // The element type is written out because it cannot be deduced from a lambda passed for a
    // function pointer. An empty list still yields an array, with no elements.
    WriteArray<DictSourceWord>(out.start, words, [](const DictSourceWord& w) { return w.start; });
    WriteArray<DictSourceWord>(out.length, words, [](const DictSourceWord& w) { return w.length; });
    WriteArray<DictSourceWord>(out.partOfSpeech, words, [](const DictSourceWord& w) { return w.partOfSpeech; });
    WriteArray<DictSourceWord>(out.whichSharedWordEntry, words,
                               [](const DictSourceWord& w) { return w.whichSharedWordEntry; });
}

void DictSourceEntriesToArrays(const std::vector<DictSourceEntry>& entries, const DictSourceArrays& out)
{
    const FlatDictSources flat = FlattenDictSourceEntries(entries);
    WriteArray<SharedWordEntry>(out.sharedDictId, flat.shared, [](const SharedWordEntry& e) { return e.dictId; });
    WriteArray<SharedWordEntry>(out.sharedDictWordLen, flat.shared,
                                [](const SharedWordEntry& e) { return e.dictWordLen; });
    // The braces follow the member order of WordArrays; as all four are plain VARIANT pointers, a
    // swap would compile unnoticed.
    WriteWordArrays(flat.sourceWords,
                    {out.srcStart, out.srcLength, out.srcPartOfSpeech, out.srcWhichSharedWordEntry});
    WriteWordArrays(flat.targetWords,
                    {out.trgStart, out.trgLength, out.trgPartOfSpeech, out.trgWhichSharedWordEntry});
}

std::vector<DictSourceWord> ReadWordArrays(const WordArrays& in)
{
    // The four arrays stay accessed together until the words are copied out; leaving the function,
    // also by a throw, ends each access.
    const AccessedArray start(in.start);
    const AccessedArray length(in.length);
    const AccessedArray partOfSpeech(in.partOfSpeech);
    const AccessedArray which(in.whichSharedWordEntry);
    const std::array<const AccessedArray*, 3> others{&length, &partOfSpeech, &which};
    RequireSameBytes(start, others);
    std::vector<DictSourceWord> words(start.Count());
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = {start.At(i), length.At(i), partOfSpeech.At(i), which.At(i)};
    return words;
}

void DictSourceEntriesFromArrays(std::vector<DictSourceEntry>& entries, const DictSourceArrays& in)
{
    // Declared outside the block so that the values outlast the access to the two shared arrays,
    // which ends before the word arrays are read.
    std::vector<SharedWordEntry> shared;
    {
        const AccessedArray dictIds(in.sharedDictId);
        const AccessedArray wordLengths(in.sharedDictWordLen);
        const std::array<const AccessedArray*, 1> others{&wordLengths};
        RequireSameBytes(dictIds, others);
        shared.resize(dictIds.Count());
        for (std::size_t i = 0; i < shared.size(); ++i)
            shared[i] = {dictIds.At(i), wordLengths.At(i)};
    }
    const auto sources = ReadWordArrays({in.srcStart, in.srcLength, in.srcPartOfSpeech, in.srcWhichSharedWordEntry});
    const auto targets = ReadWordArrays({in.trgStart, in.trgLength, in.trgPartOfSpeech, in.trgWhichSharedWordEntry});
    // Assigned only here, so a failure in an earlier step leaves the caller's list unchanged.
    entries = BuildDictSourceEntries(shared, sources, targets);
}

} // namespace client
