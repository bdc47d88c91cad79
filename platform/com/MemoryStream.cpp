/*
 * Implements the global memory calls on heap blocks of bytes, and an IStream that reads and writes
 * such a block. A stream and its clones share one block and one mutex, while each keeps its own
 * position; the mutex guards the bytes and those positions. CreateStreamOnHGlobal wraps a given
 * block or a new empty one, and GetHGlobalFromStream hands the block back for use with GlobalLock
 * and GlobalSize.
 */
#include "platform/com/MemoryStream.h"

#include "platform/com/ComObject.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

// An HGLOBAL points straight at one of these. The lock count only makes GlobalFree refuse the
// block; it does not stop a stream from resizing the bytes.
struct GlobalBlock {
    std::vector<BYTE> bytes;
    ULONG locks = 0;
};

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes)
{
    try {
        auto* block = new GlobalBlock;
        block->bytes.resize(bytes);
        return block;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    // A block still locked is not freed, and returning its handle signals the failure. Null means
    // success, also for a null block.
    if (block != nullptr && block->locks != 0)
        return block;
    delete block;
    return nullptr;
}

void* GlobalLock(HGLOBAL block)
{
    if (block == nullptr)
        return nullptr;
    ++block->locks;
    // The pointer goes into the vector, so it holds only until a Write or SetSize reallocates the
    // bytes. For an empty block it may be null.
    return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL block)
{
    if (block == nullptr || block->locks == 0)
        return FALSE;
    --block->locks;
    // FALSE has two meanings: the last lock was just given up, or there was none to give up.
    return block->locks != 0 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL block) { return block == nullptr ? 0 : block->bytes.size(); }

namespace {

// The block the stream and its clones share, freed with the last of them when asked.
struct SharedBlock {
    SharedBlock(HGLOBAL block, bool deleteOnRelease) : block(block), deleteOnRelease(deleteOnRelease) {}
    ~SharedBlock()
    {
        if (deleteOnRelease)
            GlobalFree(block);
    }
    std::mutex lock;
    HGLOBAL block;
    bool deleteOnRelease;
};

class MemoryStream final : public com::ComObject<MemoryStream, IStream> {
public:
    explicit MemoryStream(std::shared_ptr<SharedBlock> shared, ULONGLONG position = 0)
        : shared_(std::move(shared)), position_(position)
    {
    }

    HGLOBAL Block() const { return shared_->block; }

    HRESULT Read(void* buffer, ULONG cb, ULONG* read) override
    {
        if (buffer == nullptr && cb != 0)
            return STG_E_INVALIDPOINTER;
        std::lock_guard lock(shared_->lock);
        const std::vector<BYTE>& bytes = shared_->block->bytes;
        // The test keeps the unsigned subtraction from wrapping when a Seek or a shrinking SetSize
        // has left the position past the end.
        const ULONGLONG available = position_ < bytes.size() ? bytes.size() - position_ : 0;
        // A short read still succeeds: with 10 bytes, position 8 and cb 5, it copies 2 and moves
        // to 10. Callers must compare the count, as ReadFromStream in Marshal.cpp does.
        const auto count = static_cast<ULONG>(std::min<ULONGLONG>(cb, available));
        if (count != 0)
            std::memcpy(buffer, bytes.data() + position_, count);
        position_ += count;
        if (read != nullptr)
            *read = count;
        return S_OK;
    }

    HRESULT Write(const void* buffer, ULONG cb, ULONG* written) override
    {
        if (buffer == nullptr && cb != 0)
            return STG_E_INVALIDPOINTER;
        std::lock_guard lock(shared_->lock);
        std::vector<BYTE>& bytes = shared_->block->bytes;
        try {
            // Writing past the end fills the gap with zeros: 4 bytes, position 10 and cb 2 give a
            // size of 12, with bytes 4 to 9 zero. The block never shrinks here.
            if (position_ + cb > bytes.size())
                bytes.resize(position_ + cb);
        } catch (const std::exception&) {
            // The resize comes before any other change, so a failed write leaves the bytes and the
            // position as they were.
            return STG_E_MEDIUMFULL;
        }
        if (cb != 0)
            std::memcpy(bytes.data() + position_, buffer, cb);
        position_ += cb;
        if (written != nullptr)
            *written = cb;
        return S_OK;
    }

    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override
    {
        std::lock_guard lock(shared_->lock);
        LONGLONG base = 0;
        if (origin == STREAM_SEEK_CUR)
            base = static_cast<LONGLONG>(position_);
        else if (origin == STREAM_SEEK_END)
            base = static_cast<LONGLONG>(shared_->block->bytes.size());
        else if (origin != STREAM_SEEK_SET)
            return STG_E_INVALIDFUNCTION;
        // A target before the start is refused and the position kept. One past the end is accepted
        // without growing the block; only a later Write does that.
        const LONGLONG target = base + move.QuadPart;
        if (target < 0)
            return STG_E_INVALIDFUNCTION;
        position_ = static_cast<ULONGLONG>(target);
        if (newPosition != nullptr)
            newPosition->QuadPart = position_;
        return S_OK;
    }

    HRESULT SetSize(ULARGE_INTEGER newSize) override
    {
        std::lock_guard lock(shared_->lock);
        try {
            // Growing appends zeros and shrinking drops the tail for the clones too. No position
            // is adjusted, so one may end up past the end.
            shared_->block->bytes.resize(newSize.QuadPart);
        } catch (const std::exception&) {
            return STG_E_MEDIUMFULL;
        }
        return S_OK;
    }

    HRESULT CopyTo(IStream* target, ULARGE_INTEGER cb, ULARGE_INTEGER* read, ULARGE_INTEGER* written) override
    {
        if (target == nullptr)
            return STG_E_INVALIDPOINTER;
        // The bytes are copied out under the lock and written after it is released. The target may
        // be a clone sharing this mutex, and its Write would then deadlock.
        std::vector<BYTE> chunk;
        {
            std::lock_guard lock(shared_->lock);
            const std::vector<BYTE>& bytes = shared_->block->bytes;
            const ULONGLONG available = position_ < bytes.size() ? bytes.size() - position_ : 0;
            const ULONGLONG count = std::min<ULONGLONG>(cb.QuadPart, available);
            chunk.assign(bytes.begin() + static_cast<std::ptrdiff_t>(position_),
                         bytes.begin() + static_cast<std::ptrdiff_t>(position_ + count));
            position_ += count;
        }
        ULONG done = 0;
        const HRESULT hr = target->Write(chunk.data(), static_cast<ULONG>(chunk.size()), &done);
        // The two counts can differ: the first is what was taken from this stream, the second what
        // the target reported as written.
        if (read != nullptr)
            read->QuadPart = chunk.size();
        if (written != nullptr)
            written->QuadPart = done;
        return hr;
    }

    // Writes go straight to the block, so there is nothing to commit, and Revert undoes nothing.
    HRESULT Commit(DWORD) override { return S_OK; }
    HRESULT Revert() override { return S_OK; }
    HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

    HRESULT Stat(STATSTG* statstg, DWORD) override
    {
        if (statstg == nullptr)
            return STG_E_INVALIDPOINTER;
        std::lock_guard lock(shared_->lock);
        *statstg = STATSTG{};
        statstg->type = STGTY_STREAM;
        statstg->cbSize.QuadPart = shared_->block->bytes.size();
        statstg->grfMode = STGM_READWRITE;
        return S_OK;
    }

    HRESULT Clone(IStream** stream) override
    {
        if (stream == nullptr)
            return STG_E_INVALIDPOINTER;
        try {
            // Reading position_ needs the lock. The clone starts at this position and then moves
            // on its own, but sees the same bytes.
            std::lock_guard lock(shared_->lock);
            *stream = MemoryStream::Create(shared_, position_).Detach();
            return S_OK;
        } catch (const std::bad_alloc&) {
            *stream = nullptr;
            return E_OUTOFMEMORY;
        }
    }

private:
    std::shared_ptr<SharedBlock> shared_;
    ULONGLONG position_;
};

} // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream)
{
    if (stream == nullptr)
        return E_INVALIDARG;
    *stream = nullptr;
    // A given block keeps its contents and is read from position 0. Without deleteOnRelease the
    // block outlives the streams, and the caller frees it.
    const bool ownBlock = block == nullptr;
    if (ownBlock && (block = GlobalAlloc(GMEM_MOVEABLE, 0)) == nullptr)
        return E_OUTOFMEMORY;
    std::shared_ptr<SharedBlock> shared;
    try {
        shared = std::make_shared<SharedBlock>(block, deleteOnRelease != FALSE);
        *stream = MemoryStream::Create(std::move(shared)).Detach();
        return S_OK;
    } catch (const std::bad_alloc&) {
        if (ownBlock && shared == nullptr)
            GlobalFree(block);
        return E_OUTOFMEMORY;
    }
}

HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* block)
{
    if (stream == nullptr || block == nullptr)
        return E_INVALIDARG;
    *block = nullptr;
    // Only this file's own stream class is recognised; a wrapper such as MarshalStream gets
    // E_INVALIDARG even though it holds a memory stream inside.
    const auto* memoryStream = dynamic_cast<const MemoryStream*>(stream);
    if (memoryStream == nullptr)
        return E_INVALIDARG;
    *block = memoryStream->Block();
    return S_OK;
}
