/*
 * Implements three entry iterators: two walk a position in a user-dictionary file, one walks an
 * array held in memory. The file iterators send each use of their position through
 * UDFilePosition::Move, which runs it inside the file's Read, and they throw HRESULTs from there
 * to report a bad place. The array iterator guards its cursor with its own mutex instead.
 * Comparison first establishes, by process id, class and address, that the other object is the
 * same kind of iterator in this process.
 */
#include "engine/enja/dictservice/UDEntryIterators.h"

#include "engine/enja/dictservice/COM_UDEntryGroup_EJ.h"
#include "engine/enja/dictservice/GuardedCall.h"

#include <unistd.h>

#include <cstdint>

namespace enja {

namespace {

// The null check sits here, so callers may pass their out pointer on untested.
HRESULT PutBool(bool value, VARIANT_BOOL* out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = value ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

// The interface carries 32 bits of the address; the class of the other object is told
// by its type, so the bits only confirm that it is the object that answered.
int AddressBits(const void* object) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(object)); }

// Callers pass `this` of their own final class. SameKindInProcess compares with a pointer of that
// same class, and a base subobject's pointer could have a different address.
HRESULT IdentifyAs(const void* object, int* processId, int* address)
{
    if (processId == nullptr || address == nullptr)
        return E_POINTER;
    *processId = static_cast<int>(::getpid());
    *address = AddressBits(object);
    return S_OK;
}

// The other iterator as an object of this process and of the given class, or null.
template <class Iterator>
Iterator* SameKindInProcess(IUnknown* other)
{
    com::ComPtr<IInternalObjectIdentification> identification;
    if (other == nullptr || FAILED(other->QueryInterface(IID_IInternalObjectIdentification,
                                                         identification.ReleaseAndGetVoidAddress())))
        return nullptr;
    int processId = 0;
    int address = 0;
    // A different process id ends the comparison before the cast, since an address from another
    // process means nothing here.
    if (FAILED(identification->GetInternalObjectID(&processId, &address)) || processId != static_cast<int>(::getpid()))
        return nullptr;
    // Another class may offer the same interface; the cast then gives null and the iterators count
    // as different.
    auto* peer = dynamic_cast<Iterator*>(other);
    return peer != nullptr && AddressBits(peer) == address ? peer : nullptr;
}

} // namespace

// GuardedCall makes an HRESULT of whatever the operation throws, which is why the operations below
// throw DISP_E_BADINDEX instead of returning it. Results leave an operation through captured
// variables.
template <class Position>
template <class Operation>
HRESULT UDFilePosition<Position>::Move(Operation&& operation)
{
    return GuardedCall([&] { file_->Read([&](UDFile_EX_50&) { operation(*position_); }); });
}

// file_ is still held while this body runs, so the lock is there to take. Resetting position_
// inside Move keeps its destruction from happening later, outside the lock, when the members are
// destroyed.
template <class Position>
UDFilePosition<Position>::~UDFilePosition()
{
    // The position unregisters from the file's index, which only the file's lock guards.
    Move([this](auto&) { position_.reset(); });
}

template <class Position>
HRESULT UDFilePosition<Position>::CurrentEntry(IUDEntryGroup** entry)
{
    if (entry == nullptr)
        return E_POINTER;
    *entry = nullptr;
    // The record is copied out inside Move, and the entry object is made from it only after Move
    // has returned.
    UDEntryInOSS_EX current;
    HRESULT hr = Move([&](auto& position) {
        if (position.AtEnd())
            throw DISP_E_BADINDEX;
        current = position.Current();
    });
    return SUCCEEDED(hr) ? MakeEntryGroup(current).CopyTo(entry) : hr;
}

template <class Position>
HRESULT UDFilePosition<Position>::AtEnd(VARIANT_BOOL* atEnd)
{
    bool end = false;
    HRESULT hr = Move([&](auto& position) { end = position.AtEnd(); });
    // A null atEnd is detected only here, after the position was read, so a failure of the read is
    // reported in preference to E_POINTER.
    return SUCCEEDED(hr) ? PutBool(end, atEnd) : hr;
}

template <class Position>
HRESULT UDFilePosition<Position>::EqualTo(const UDFilePosition* peer)
{
    // Comparing with itself succeeds without touching the file.
    if (peer == this)
        return S_OK;
    // A null peer means that the other object is no iterator of this kind. Requiring the same file
    // object also means that the one lock taken by Move covers both positions.
    if (peer == nullptr || peer->file_ != file_)
        return S_FALSE;
    bool equal = false;
    HRESULT hr = Move([&](auto& position) { equal = position.Equals(*peer->position_); });
    return FAILED(hr) ? hr : equal ? S_OK : S_FALSE;
}

// The member templates are defined in this source file, so they are instantiated here for both
// position types the iterator classes use. A further position type needs its own line.
template class UDFilePosition<RandomAccessIterator<UDEntryInOSS_EX>>;
template class UDFilePosition<ForwardIterator<UDEntryInOSS_EX>>;

HRESULT UDEntryBiDirIteratorFromIterator::get_Current(IUDEntryGroup** entry) { return CurrentEntry(entry); }
HRESULT UDEntryBiDirIteratorFromIterator::get_AtEnd(VARIANT_BOOL* atEnd) { return AtEnd(atEnd); }

HRESULT UDEntryBiDirIteratorFromIterator::Next()
{
    // Stepping from the last entry to the end succeeds; a step from the end itself is refused, and
    // the position stays where it was.
    return Move([](auto& position) {
        if (position.AtEnd())
            throw DISP_E_BADINDEX;
        position.Next();
    });
}

HRESULT UDEntryBiDirIteratorFromIterator::Previous()
{
    return Move([](auto& position) {
        // Mirrors Next: the first entry is the limit, while stepping back from the end is allowed.
        if (position.AtBegin())
            throw DISP_E_BADINDEX;
        position.Previous();
    });
}

HRESULT UDEntryBiDirIteratorFromIterator::get_Count(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    // The count is written inside the operation, so *count is left alone when the file cannot be
    // read.
    return Move([&](auto& position) { *count = static_cast<LONG>(position.Size()); });
}

HRESULT UDEntryBiDirIteratorFromIterator::get_Position(LONG* index)
{
    if (index == nullptr)
        return E_POINTER;
    return Move([&](auto& position) { *index = static_cast<LONG>(position.Offset()); });
}

HRESULT UDEntryBiDirIteratorFromIterator::put_Position(LONG index)
{
    return Move([&](auto& position) {
        // An index equal to the size is valid and means the end. With 3 entries, 0 to 3 are
        // accepted, and after 3 get_Current answers DISP_E_BADINDEX.
        if (index < 0 || static_cast<std::size_t>(index) > position.Size())
            throw DISP_E_BADINDEX;
        position.SeekFromBegin(static_cast<std::size_t>(index));
    });
}

HRESULT UDEntryBiDirIteratorFromIterator::IsEqual(IUnknown* other)
{
    return EqualTo(SameKindInProcess<UDEntryBiDirIteratorFromIterator>(other));
}

HRESULT UDEntryBiDirIteratorFromIterator::GetInternalObjectID(int* processId, int* address)
{
    return IdentifyAs(this, processId, address);
}

HRESULT UDEntryForwardIteratorFromIterator::get_Current(IUDEntryGroup** entry) { return CurrentEntry(entry); }
HRESULT UDEntryForwardIteratorFromIterator::get_AtEnd(VARIANT_BOOL* atEnd) { return AtEnd(atEnd); }

HRESULT UDEntryForwardIteratorFromIterator::Next()
{
    return Move([](auto& position) {
        if (position.AtEnd())
            throw DISP_E_BADINDEX;
        // This position type is moved with Advance; the bidirectional one has Next and Previous.
        position.Advance();
    });
}

// A look-up position offers no count or index here, so these three refuse without looking at their
// arguments.
HRESULT UDEntryForwardIteratorFromIterator::get_Count(LONG*) { return E_NOTIMPL; }
HRESULT UDEntryForwardIteratorFromIterator::get_Position(LONG*) { return E_NOTIMPL; }
HRESULT UDEntryForwardIteratorFromIterator::put_Position(LONG) { return E_NOTIMPL; }

HRESULT UDEntryForwardIteratorFromIterator::IsEqual(IUnknown* other)
{
    return EqualTo(SameKindInProcess<UDEntryForwardIteratorFromIterator>(other));
}

HRESULT UDEntryForwardIteratorFromIterator::GetInternalObjectID(int* processId, int* address)
{
    return IdentifyAs(this, processId, address);
}

// Hands out the object held in the array, whereas the file iterators make an entry group from the
// stored record on each call.
HRESULT UDEntryIteratorFromArray::get_Current(IUDEntryGroup** entry)
{
    if (entry == nullptr)
        return E_POINTER;
    std::lock_guard lock(lock_);
    // The cursor may equal the size, which is the end state, and an empty array starts in it.
    if (cursor_ >= entries_.size()) {
        *entry = nullptr;
        return DISP_E_BADINDEX;
    }
    return entries_[cursor_].CopyTo(entry);
}

HRESULT UDEntryIteratorFromArray::get_AtEnd(VARIANT_BOOL* atEnd)
{
    std::lock_guard lock(lock_);
    return PutBool(cursor_ >= entries_.size(), atEnd);
}

HRESULT UDEntryIteratorFromArray::Next()
{
    std::lock_guard lock(lock_);
    if (cursor_ >= entries_.size())
        return DISP_E_BADINDEX;
    ++cursor_;
    return S_OK;
}

HRESULT UDEntryIteratorFromArray::get_Count(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    std::lock_guard lock(lock_);
    *count = static_cast<LONG>(entries_.size());
    return S_OK;
}

HRESULT UDEntryIteratorFromArray::get_Position(LONG* index)
{
    if (index == nullptr)
        return E_POINTER;
    std::lock_guard lock(lock_);
    // The end has no position to report: with 3 entries, a cursor of 3 gives DISP_E_BADINDEX and
    // leaves *index unchanged.
    if (cursor_ >= entries_.size())
        return DISP_E_BADINDEX;
    *index = static_cast<LONG>(cursor_);
    return S_OK;
}

HRESULT UDEntryIteratorFromArray::put_Position(LONG index)
{
    std::lock_guard lock(lock_);
    // The size itself is accepted, so a client can move straight to the end.
    if (index < 0 || static_cast<std::size_t>(index) > entries_.size())
        return DISP_E_BADINDEX;
    cursor_ = static_cast<std::size_t>(index);
    return S_OK;
}

// Equality is identity: two array iterators over the same entries at the same cursor are still
// different. The cursor is not read, so no lock is needed.
HRESULT UDEntryIteratorFromArray::IsEqual(IUnknown* other)
{
    return SameKindInProcess<UDEntryIteratorFromArray>(other) == this ? S_OK : S_FALSE;
}

HRESULT UDEntryIteratorFromArray::GetInternalObjectID(int* processId, int* address)
{
    return IdentifyAs(this, processId, address);
}

// The position must belong to an index of this same file object, because the iterator locks only
// the file given here.
com::ComPtr<IUDEntryBidirectionalIterator> MakeBidirectionalIterator(com::ComPtr<UDFile> file,
                                                                     RandomAccessIterator<UDEntryInOSS_EX> position)
{
    return UDEntryBiDirIteratorFromIterator::Create(std::move(file), std::move(position));
}

com::ComPtr<IUDEntryIterator> MakeForwardIterator(com::ComPtr<UDFile> file, ForwardIterator<UDEntryInOSS_EX> position)
{
    return UDEntryForwardIteratorFromIterator::Create(std::move(file), std::move(position));
}

// The vector is taken over by the iterator, so later changes to the caller's list do not reach it.
com::ComPtr<IUDEntryIterator> MakeArrayIterator(std::vector<com::ComPtr<IUDEntryGroup>> entries)
{
    return UDEntryIteratorFromArray::Create(std::move(entries));
}

} // namespace enja
