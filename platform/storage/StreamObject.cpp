/*
 * Answers the IStream calls on a byte vector that belongs to the element, while the seek position
 * and the mode belong to the object. Objects opened or cloned on one element therefore see each
 * other's writes at once but move separately. Bodies run inside Call, check the mode first and
 * then touch the bytes. Writing and resizing go through GrowTo, which holds the size limit, and
 * report the change with MarkChanged.
 */
#include "platform/storage/StreamObject.h"

#include "platform/storage/CallGuard.h"
#include "platform/storage/Statistics.h"
#include "platform/storage/StorageMode.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace storage {

template <class Body>
HRESULT StreamObject::Call(Body&& body)
{
    return GuardedCall(*file_, *element_, std::forward<Body>(body));
}

void StreamObject::RequireRead() const
{
    if (!CanRead(mode_))
        throw StorageError(STG_E_ACCESSDENIED, "the stream is open for writing only");
}

void StreamObject::RequireWrite() const
{
    if (!CanWrite(mode_))
        throw StorageError(STG_E_ACCESSDENIED, "the stream is open for reading only");
}

// Never shrinks. The limit is tested before the resize, so a refused size leaves the bytes as they
// were, and Write has not yet moved the position.
void StreamObject::GrowTo(ULONGLONG size)
{
    if (size > kMaxStreamSize)
        throw StorageError(STG_E_MEDIUMFULL, "a stream cannot grow past 4 GB");
    std::vector<BYTE>& bytes = element_->Bytes();
    if (size > bytes.size())
        bytes.resize(static_cast<std::size_t>(size));
}

HRESULT StreamObject::Read(void* buffer, ULONG cb, ULONG* read)
{
    // Zeroed before any check, so a refused call reports 0 bytes rather than what the caller's
    // variable held.
    if (read != nullptr)
        *read = 0;
    if (buffer == nullptr && cb != 0)
        return STG_E_INVALIDPOINTER;
    return Call([&] {
        RequireRead();
        const std::vector<BYTE>& bytes = element_->Bytes();
        // Seek may leave the position past the end; without this test the unsigned subtraction
        // would wrap to a huge count.
        const ULONGLONG available = position_ < bytes.size() ? bytes.size() - position_ : 0;
        // With 100 bytes, the position at 90 and cb 50, available is 10 and so is count. The next
        // read moves 0 bytes and still returns S_OK.
        const auto count = static_cast<ULONG>(std::min<ULONGLONG>(cb, available));
        // Buffer may be null when cb is 0, and memcpy must not get a null pointer even for no
        // bytes.
        if (count != 0)
            std::memcpy(buffer, bytes.data() + position_, count);
        position_ += count;
        if (read != nullptr)
            *read = count;
        return S_OK;
    });
}

HRESULT StreamObject::Write(const void* buffer, ULONG cb, ULONG* written)
{
    if (written != nullptr)
        *written = 0;
    if (buffer == nullptr && cb != 0)
        return STG_E_INVALIDPOINTER;
    return Call([&] {
        RequireWrite();
        // Placed after the access check and before GrowTo: an empty write fails on a read-only
        // stream, and past the end it does not lengthen the stream.
        if (cb == 0)
            return S_OK;
        // With 10 bytes and the position at 20, writing 2 bytes grows the stream to 22 and leaves
        // bytes 10 to 19 zero. The data pointer is fetched after this call, as the resize may move
        // the vector's storage.
        GrowTo(position_ + cb);
        std::memcpy(element_->Bytes().data() + position_, buffer, cb);
        position_ += cb;
        file_->MarkChanged();
        if (written != nullptr)
            *written = cb;
        return S_OK;
    });
}

HRESULT StreamObject::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition)
{
    return Call([&] {
        LONGLONG base = 0;
        if (origin == STREAM_SEEK_CUR)
            base = static_cast<LONGLONG>(position_);
        else if (origin == STREAM_SEEK_END)
            base = static_cast<LONGLONG>(element_->Bytes().size());
        else if (origin != STREAM_SEEK_SET)
            throw StorageError(STG_E_INVALIDFUNCTION, "unknown seek origin");
        // Base is never negative, so negating it cannot overflow. In a stream of 100 bytes, -10
        // from the end gives 90, while -101 is below -100 and is refused.
        if (move.QuadPart < -base)
            throw StorageError(STG_E_INVALIDFUNCTION, "seek before the start of the stream");
        // Compares against the room left instead of adding first, as signed overflow is undefined.
        if (move.QuadPart > std::numeric_limits<LONGLONG>::max() - base)
            throw StorageError(STG_E_INVALIDFUNCTION, "seek past the largest position");
        position_ = static_cast<ULONGLONG>(base + move.QuadPart);
        if (newPosition != nullptr)
            newPosition->QuadPart = position_;
        return S_OK;
    });
}

HRESULT StreamObject::SetSize(ULARGE_INTEGER newSize)
{
    return Call([&] {
        RequireWrite();
        if (newSize.QuadPart != element_->Bytes().size()) {
            // Applies the size limit and does any growing; the resize after it is what shortens
            // the stream.
            GrowTo(newSize.QuadPart);
            element_->Bytes().resize(static_cast<std::size_t>(newSize.QuadPart));
            file_->MarkChanged();
        }
        return S_OK;
    });
}

HRESULT StreamObject::CopyTo(IStream* target, ULARGE_INTEGER cb, ULARGE_INTEGER* read, ULARGE_INTEGER* written)
{
    if (read != nullptr)
        read->QuadPart = 0;
    if (written != nullptr)
        written->QuadPart = 0;
    if (target == nullptr)
        return STG_E_INVALIDPOINTER;
    std::vector<BYTE> chunk;
    // The bytes are taken out under this file's lock and written after it is released,
    // as the target may be a stream of the same file.
    const HRESULT taken = Call([&] {
        RequireRead();
        const std::vector<BYTE>& bytes = element_->Bytes();
        const ULONGLONG available = position_ < bytes.size() ? bytes.size() - position_ : 0;
        // The last bound keeps the count within a ULONG, so the cast of the chunk's size for Write
        // loses nothing. A longer copy stops there and reports the smaller count.
        const ULONGLONG count = std::min({cb.QuadPart, available, ULONGLONG{0xFFFFFFFF}});
        chunk.assign(bytes.begin() + static_cast<std::ptrdiff_t>(position_),
                     bytes.begin() + static_cast<std::ptrdiff_t>(position_ + count));
        position_ += count;
        return S_OK;
    });
    if (FAILED(taken))
        return taken;
    ULONG done = 0;
    // Called for an empty chunk too, so the target can still refuse the write.
    const HRESULT hr = target->Write(chunk.data(), static_cast<ULONG>(chunk.size()), &done);
    if (read != nullptr)
        read->QuadPart = chunk.size();
    if (written != nullptr)
        written->QuadPart = done;
    return hr;
}

HRESULT StreamObject::Commit(DWORD)
{
    // The empty body still passes the guard, so a stream whose element was reverted reports that
    // here. Saving is left to the storage.
    return Call([] { return S_OK; });
}

HRESULT StreamObject::Revert()
{
    return Call([] { return S_OK; });
}

HRESULT StreamObject::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT StreamObject::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT StreamObject::Stat(STATSTG* statstg, DWORD statFlag)
{
    if (statstg == nullptr)
        return STG_E_INVALIDPOINTER;
    return Call([&] {
        *statstg = StatisticsOf(RecordOf(*element_), mode_, statFlag);
        return S_OK;
    });
}

HRESULT StreamObject::Clone(IStream** stream)
{
    if (stream == nullptr)
        return STG_E_INVALIDPOINTER;
    *stream = nullptr;
    // The clone starts at this object's present position and with its mode; later seeks on one do
    // not move the other.
    return Call([&] {
        *stream = StreamObject::Create(file_, element_, mode_, position_).Detach();
        return S_OK;
    });
}

} // namespace storage
