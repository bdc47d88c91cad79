// The entry iterators that the file object hands out: over one of the file's indexes in
// both directions, over the entries of a look-up in one direction, and over an array of
// entries. File iterators keep their file object alive and move under its shared access;
// any iterator tells another of the same process by its address.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/enja/dict/Iterators.h"
#include "engine/enja/dictservice/InternalComObject.h"
#include "engine/enja/dictservice/UDFile.h"
#include "engine/enja/userdict/UDFileInterfaces.h"
#include "engine/enja/userdict/RandomAccessIterator.h"

#include <mutex>
#include <optional>
#include <vector>

namespace enja {

// What the two file iterators share: the file object they keep alive, their position in
// one of its indexes, and the reads that use that position under the file's shared access.
template <class Position>
class UDFilePosition {
protected:
    UDFilePosition(com::ComPtr<UDFile> file, Position position) : file_(std::move(file)), position_(std::move(position))
    {
    }
    ~UDFilePosition();

    // Runs an operation on the position under the file's shared access and lock.
    template <class Operation>
    HRESULT Move(Operation&& operation);

    HRESULT CurrentEntry(IUDEntryGroup** entry);
    HRESULT AtEnd(VARIANT_BOOL* atEnd);
    // S_OK when the other iterator is this one or stands at the same place in the same file.
    HRESULT EqualTo(const UDFilePosition* peer);

private:
    com::ComPtr<UDFile> file_;
    std::optional<Position> position_;
};

class UDEntryBiDirIteratorFromIterator final
    : public InternalComObject<UDEntryBiDirIteratorFromIterator, IUDEntryBidirectionalIterator,
                               IInternalObjectIdentification>,
      private UDFilePosition<RandomAccessIterator<UDEntryInOSS_EX>> {
public:
    IUDEntryIterator_METHODS
    IUDEntryBidirectionalIterator_METHODS
    IInternalObjectIdentification_METHODS

private:
    friend class com::ComObject<UDEntryBiDirIteratorFromIterator, IUDEntryBidirectionalIterator,
                                IInternalObjectIdentification>;
    UDEntryBiDirIteratorFromIterator(com::ComPtr<UDFile> file, RandomAccessIterator<UDEntryInOSS_EX> position)
        : UDFilePosition(std::move(file), std::move(position))
    {
    }
};

class UDEntryForwardIteratorFromIterator final
    : public InternalComObject<UDEntryForwardIteratorFromIterator, IUDEntryIterator, IInternalObjectIdentification>,
      private UDFilePosition<ForwardIterator<UDEntryInOSS_EX>> {
public:
    IUDEntryIterator_METHODS
    IInternalObjectIdentification_METHODS

private:
    friend class com::ComObject<UDEntryForwardIteratorFromIterator, IUDEntryIterator, IInternalObjectIdentification>;
    UDEntryForwardIteratorFromIterator(com::ComPtr<UDFile> file, ForwardIterator<UDEntryInOSS_EX> position)
        : UDFilePosition(std::move(file), std::move(position))
    {
    }
};

class UDEntryIteratorFromArray final
    : public InternalComObject<UDEntryIteratorFromArray, IUDEntryIterator, IInternalObjectIdentification> {
public:
    IUDEntryIterator_METHODS
    IInternalObjectIdentification_METHODS

private:
    friend class com::ComObject<UDEntryIteratorFromArray, IUDEntryIterator, IInternalObjectIdentification>;
    explicit UDEntryIteratorFromArray(std::vector<com::ComPtr<IUDEntryGroup>> entries) : entries_(std::move(entries)) {}

    std::mutex lock_;
    std::vector<com::ComPtr<IUDEntryGroup>> entries_;
    std::size_t cursor_ = 0;
};

com::ComPtr<IUDEntryBidirectionalIterator> MakeBidirectionalIterator(com::ComPtr<UDFile> file,
                                                                     RandomAccessIterator<UDEntryInOSS_EX> position);
com::ComPtr<IUDEntryIterator> MakeForwardIterator(com::ComPtr<UDFile> file, ForwardIterator<UDEntryInOSS_EX> position);
com::ComPtr<IUDEntryIterator> MakeArrayIterator(std::vector<com::ComPtr<IUDEntryGroup>> entries);

} // namespace enja
