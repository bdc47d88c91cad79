/*
 * Stores byte streams as chains of 64-byte blocks, each with a 3-byte link word and 61 payload
 * bytes. Selecting a stream copies its whole chain into memory for reading; a stream being written
 * gathers its bytes in memory, and closing it takes the blocks, writes them and syncs in commit
 * order. Selecting or beginning another stream first closes the one being written, so at most one
 * is pending. The free-list head and the file length are mirrored in memory. Writes, truncations
 * and syncs go through three helpers that call the hook and translate file errors.
 */
#include "engine/enja/userdict/MultiStreamFile.h"

#include "engine/enja/userdict/Utf8Text.h"
#include "platform/base/FileError.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace enja {

namespace {

// Block kinds, held in the low two bits of a link word. Only a stream start can be selected, so
// continuation blocks that no chain reaches stay invisible to readers.
constexpr unsigned kStreamStart = 0;
constexpr unsigned kContinuation = 1;
constexpr unsigned kFree = 2;

constexpr bool IsExistsError(DWORD code) { return code == 80 /* ERROR_FILE_EXISTS */ || code == 183; }

std::string BlockText(DWORD block) { return "block " + std::to_string(block); }

} // namespace

CorruptContainer::CorruptContainer(std::filesystem::path path, std::string damage)
    : client::CorruptFile(path), damage_(std::move(damage))
{
    // Built from damage_, because the parameter has already been moved from.
    message_ = "damaged user dictionary " + path.string() + ": " + damage_;
}

MultiStreamFile::MultiStreamFile(DWORD signature, std::filesystem::path path, OpenMode mode, DiskWriteHook hook)
    : path_(std::move(path)), hook_(std::move(hook))
{
    using base::FileAccess;
    if (mode == OpenMode::OpenExisting) {
        std::error_code error;
        // A directory is reported as not found before any open is tried; the error_code overload
        // keeps the test itself from throwing.
        if (std::filesystem::is_directory(path_, error))
            throw FileNotFoundException(path_);
        try {
            file_ = std::make_unique<base::File>(path_, FileAccess::ReadWrite, base::FileShareReadWrite,
                                                 base::FileDisposition::OpenExisting);
        } catch (const base::FileError&) {
            // A file that cannot be opened for writing is tried again for reading only; when that
            // fails too, the caller sees "not found" whatever the cause was.
            try {
                file_ = std::make_unique<base::File>(path_, FileAccess::Read, base::FileShareReadWrite,
                                                     base::FileDisposition::OpenExisting);
                readOnly_ = true;
            } catch (const base::FileError&) {
                throw FileNotFoundException(path_);
            }
        }
    } else {
        try {
            file_ = std::make_unique<base::File>(path_, FileAccess::ReadWrite, base::FileShareReadWrite,
                                                 base::FileDisposition::CreateNew);
        } catch (const base::FileError& error) {
            if (IsExistsError(error.Win32Code()))
                throw FileAlreadyExistsException(path_);
            throw client::FileException(path_, 0, error.Win32Code());
        }
        // Narrowing the access to the owner is best effort: a failure here does not stop the
        // creation.
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     ignored);
    }
    length_ = file_->Size();
    if (length_ != 0)
        OpenContainer(signature);
    else if (mode == OpenMode::OpenExisting)
        Damaged("the file is empty");
    else
        CreateContainer(signature);
}

MultiStreamFile::~MultiStreamFile()
{
    // Blocks read while the last stream is committed come from the file, not from the memory copy.
    // The exception is swallowed below because a destructor must not throw; callers that need to
    // know about a failure close the stream themselves.
    cacheActive_ = false;
    try {
        CloseStream();
    } catch (...) {
        // The stream is gone again; nothing earlier is lost.
    }
}

void MultiStreamFile::Damaged(const std::string& damage) const { throw CorruptContainer(path_, damage); }

void MultiStreamFile::OpenContainer(DWORD signature)
{
    unsigned char header[8] = {};
    if (file_->ReadAt(0, header, sizeof header) != sizeof header)
        Damaged("the file header is cut off");
    // Little-endian. The top byte is widened to DWORD first, so that its shift cannot run into the
    // sign bit of an int.
    DWORD stored = header[0] | header[1] << 8 | header[2] << 16 | static_cast<DWORD>(header[3]) << 24;
    if (stored != signature)
        Damaged("the signature is wrong");
    freeHead_ = header[4] | header[5] << 8 | header[6] << 16 | static_cast<DWORD>(header[7]) << 24;
    // Head 0 means an empty list. Blocks 0 and 1 are never free, since they hold the file header
    // and the start of stream 1.
    if (freeHead_ != 0 && (freeHead_ < 2 || freeHead_ >= BlockCount()))
        Damaged("the free list begins at " + BlockText(freeHead_) + ", outside the file");
    SelectStream(1);
}

void MultiStreamFile::CreateContainer(DWORD signature)
{
    // The zeroed rest of the block also sets the free-list head to 0, an empty list.
    unsigned char header[kBlockSize] = {};
    for (int i = 0; i < 4; ++i)
        header[i] = static_cast<unsigned char>(signature >> (8 * i));
    WriteRaw(0, header, sizeof header);
    RewriteHeaderStream();
}

void MultiStreamFile::RewriteHeaderStream()
{
    // Block 1 becomes an empty, complete stream on the disk at once. In a new file this writes 3
    // bytes at offset 64, so length_ is 67 and BlockCount() stays 1 until the commit writes the
    // full block. The length recorded below already includes these bytes, so undoing a failed
    // commit keeps them.
    WriteLinkAt(1, {kStreamStart, true, 0});
    pending_ = std::make_unique<PendingStream>();
    pending_->first = 1;
    pending_->isHeader = true;
    pending_->appendNext = 2;
    pending_->freeHeadBefore = freeHead_;
    pending_->lengthBefore = length_;
    current_ = 1;
    writing_ = true;
}

MultiStreamFile::Link MultiStreamFile::DecodeLink(const unsigned char* bytes)
{
    // Bits 0-1 are the kind, bit 2 marks the last block, and the 21 bits above hold the next block
    // or, in a last block, the used byte count. For example, bytes 3D 01 00 give 0x13D = 317: kind
    // 1, last, value 317 >> 3 = 39.
    DWORD word = bytes[0] | bytes[1] << 8 | bytes[2] << 16;
    return {word & 3u, (word & 4u) != 0, word >> 3};
}

MultiStreamFile::Link MultiStreamFile::ReadLink(DWORD block) const
{
    unsigned char bytes[kBlockSize];
    ReadBlock(block, bytes);
    return DecodeLink(bytes);
}

void MultiStreamFile::ReadBlock(DWORD block, unsigned char* bytes) const
{
    std::uint64_t offset = std::uint64_t(block) * kBlockSize;
    // A block beyond the end of the copy is read from the file instead.
    if (cacheActive_ && offset + kBlockSize <= wholeFile_.size()) {
        std::memcpy(bytes, wholeFile_.data() + offset, kBlockSize);
        return;
    }
    if (file_->ReadAt(offset, bytes, kBlockSize) != kBlockSize)
        Damaged(BlockText(block) + " is cut off");
}

bool MultiStreamFile::IsStreamStart(DWORD block) const
{
    return block != 0 && block < BlockCount() && ReadLink(block).kind == kStreamStart;
}

std::vector<DWORD> MultiStreamFile::ChainOf(DWORD stream) const
{
    if (!IsStreamStart(stream))
        throw BadStreamIDException();
    std::vector<DWORD> blocks{stream};
    Link link = ReadLink(stream);
    while (!link.last) {
        DWORD next = link.value;
        // Blocks 0 and 1 can never continue a stream, so a valid link is at least 2.
        if (next < 2 || next >= BlockCount())
            Damaged("stream " + std::to_string(stream) + " links to " + BlockText(next) + ", outside the file");
        // A chain without repeats cannot have more blocks than the file, so reaching that number
        // proves a loop and bounds the walk.
        if (blocks.size() >= BlockCount())
            Damaged("the chain of stream " + std::to_string(stream) + " loops");
        link = ReadLink(next);
        if (link.kind != kContinuation)
            Damaged("stream " + std::to_string(stream) + " links to " + BlockText(next) +
                    ", which is no continuation block");
        blocks.push_back(next);
    }
    if (link.value > kPayloadSize)
        Damaged("the last block of stream " + std::to_string(stream) + " claims " + std::to_string(link.value) +
                " bytes");
    return blocks;
}

void MultiStreamFile::CheckContainer()
{
    // One flag per block, shared by the free list and the chains, so a block in both or in two
    // chains is caught. Blocks left unclaimed are accepted, because an interrupted write can leave
    // them behind.
    std::vector<bool> claimed(BlockCount(), false);
    for (DWORD block = freeHead_; block != 0;) {
        if (block < 2 || block >= BlockCount())
            Damaged("the free list links to " + BlockText(block) + ", outside the file");
        if (claimed[block])
            Damaged("the free list visits " + BlockText(block) + " twice");
        claimed[block] = true;
        Link link = ReadLink(block);
        if (link.kind != kFree || link.last)
            Damaged("the free list links to " + BlockText(block) + ", which is not free");
        block = link.value;
    }
    for (DWORD start = 1; start < BlockCount(); ++start) {
        if (ReadLink(start).kind != kStreamStart)
            continue;
        for (DWORD block : ChainOf(start)) {
            if (claimed[block])
                Damaged(BlockText(block) + " belongs to two chains");
            claimed[block] = true;
        }
    }
}

void MultiStreamFile::SelectStream(DWORD stream)
{
    // Commits a stream still being written. If that throws, or if the chain below is refused, no
    // stream is current.
    CloseStream();
    std::vector<DWORD> blocks = ChainOf(stream);
    readBytes_.clear();
    unsigned char bytes[kBlockSize];
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        ReadBlock(blocks[i], bytes);
        Link link = DecodeLink(bytes);
        std::size_t used = link.last ? link.value : kPayloadSize;
        readBytes_.insert(readBytes_.end(), bytes + 3, bytes + 3 + used);
    }
    readPosition_ = 0;
    current_ = stream;
}

void MultiStreamFile::NextStream()
{
    // The order is that of block numbers, not of creation, since a new stream may start in a
    // reused low block. With no current stream, current_ is 0 and the scan begins at block 1.
    for (DWORD block = current_ + 1; block < BlockCount(); ++block) {
        if (ReadLink(block).kind == kStreamStart) {
            SelectStream(block);
            return;
        }
    }
    SelectStream(1);
}

DWORD MultiStreamFile::NewStream()
{
    // Must come before the snapshot below: committing the previous stream can change both the
    // free-list head and the length.
    CloseStream();
    auto pending = std::make_unique<PendingStream>();
    pending->freeHeadBefore = freeHead_;
    pending->lengthBefore = length_;
    // Only memory changes here. The disk still lists a reused block as free until the commit, so
    // the stream can be dropped without any write.
    pending->first = TakeBlock(*pending);
    current_ = pending->first;
    pending_ = std::move(pending);
    writing_ = true;
    return current_;
}

std::size_t MultiStreamFile::Read(void* buffer, std::size_t size)
{
    // Pending bytes cannot be read back before the stream is closed and selected.
    if (writing_)
        return 0;
    std::size_t count = std::min(size, readBytes_.size() - readPosition_);
    if (count > 0)
        std::memcpy(buffer, readBytes_.data() + readPosition_, count);
    readPosition_ += count;
    return count;
}

std::size_t MultiStreamFile::Write(const void* bytes, std::size_t size)
{
    if (!writing_)
        throw std::logic_error("no stream is being written");
    auto begin = static_cast<const unsigned char*>(bytes);
    // Bytes only collect in memory, so a full disk shows up when the stream is closed, not here.
    pending_->bytes.insert(pending_->bytes.end(), begin, begin + size);
    return size;
}

void MultiStreamFile::CloseStream()
{
    if (writing_) {
        try {
            CommitPending();
        } catch (...) {
            // The pending stream is dropped before rethrowing, so a later close, such as the
            // destructor's, does not try the same commit again.
            ClearCurrent();
            throw;
        }
    }
    ClearCurrent();
}

void MultiStreamFile::ClearCurrent()
{
    pending_.reset();
    writing_ = false;
    current_ = 0;
    readBytes_.clear();
    readPosition_ = 0;
}

DWORD MultiStreamFile::TakeBlock(PendingStream& pending)
{
    // Reused blocks come first. The head's own link is checked before the head moves, so a refusal
    // leaves the list in memory as it was.
    if (freeHead_ != 0) {
        DWORD block = freeHead_;
        if (block < 2 || block >= BlockCount())
            Damaged("the free list links to " + BlockText(block) + ", outside the file");
        Link link = ReadLink(block);
        if (link.kind != kFree || link.last)
            Damaged("the free list links to " + BlockText(block) + ", which is not free");
        if (link.value != 0 && (link.value < 2 || link.value >= BlockCount()))
            Damaged(BlockText(block) + " of the free list links to " + BlockText(link.value) + ", outside the file");
        // A link back to a block this stream has already taken would hand out the same block
        // twice. The end mark 0 never matches, as block 0 is never taken.
        if (std::find(pending.takenFree.begin(), pending.takenFree.end(), link.value) != pending.takenFree.end())
            Damaged("the free list loops");
        pending.takenFree.push_back(block);
        freeHead_ = link.value;
        return block;
    }
    // Rounded up, so that a partly written block counts as used: a length of 67 gives 2. Blocks
    // taken past the end do not lengthen the file until they are written, so appendNext keeps
    // successive calls apart: first 2, then 3.
    std::uint64_t end = (length_ + kBlockSize - 1) / kBlockSize;
    std::uint64_t block = std::max<std::uint64_t>(end, pending.appendNext);
    // A link word has 21 bits for a block number, and a higher one could not be linked to.
    if (block > kMaxBlock)
        throw FileLimitExceededException(path_);
    pending.appendNext = static_cast<DWORD>(block + 1);
    return static_cast<DWORD>(block);
}

void MultiStreamFile::CommitPending()
{
    PendingStream& pending = *pending_;
    // Rounded up, with at least one block: 0 to 61 bytes need 1 block and 62 need 2. The first
    // block was already taken when the stream was begun.
    std::size_t count = std::max<std::size_t>(1, (pending.bytes.size() + kPayloadSize - 1) / kPayloadSize);
    try {
        std::vector<DWORD> blocks{pending.first};
        while (blocks.size() < count)
            blocks.push_back(TakeBlock(pending));
        if (!pending.takenFree.empty()) {
            // The taken blocks leave the free list before they are written, so that the
            // list never names a block that holds data.
            WriteFreeListHead(freeHead_);
            Sync();
        }
        WriteBlocks(pending, blocks);
        Sync();
        // The sync above must finish before this mark, or a crash could leave a stream start whose
        // blocks never reached the disk. The header stream skips the step, as its first block is
        // written as a stream start.
        if (!pending.isHeader) {
            WriteLinkAt(pending.first, {kStreamStart, count == 1,
                                        count == 1 ? static_cast<DWORD>(pending.bytes.size()) : blocks[1]});
            Sync();
        }
    } catch (...) {
        // Undoes both the taken blocks and any growth of the file, also when the failure was a
        // damaged free list and not a write.
        RestoreAfterFailedCommit(pending);
        throw;
    }
}

void MultiStreamFile::WriteBlocks(const PendingStream& pending, const std::vector<DWORD>& blocks)
{
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Zeroed and written at full size, so the unused tail is zero and the file grows by whole
        // blocks.
        unsigned char bytes[kBlockSize] = {};
        bool last = i + 1 == blocks.size();
        std::size_t from = i * kPayloadSize;
        // 100 bytes fill two blocks with 61 and 39 bytes; an empty stream writes one block with a
        // count of 0.
        std::size_t used = std::min<std::size_t>(kPayloadSize, pending.bytes.size() - from);
        // The first block of a new record stays a continuation block until the whole
        // record is on the disk; then marking it as a stream start commits the record.
        unsigned kind = i == 0 && pending.isHeader ? kStreamStart : kContinuation;
        DWORD value = last ? static_cast<DWORD>(used) : blocks[i + 1];
        DWORD word = value << 3 | (last ? 4u : 0u) | kind;
        bytes[0] = static_cast<unsigned char>(word);
        bytes[1] = static_cast<unsigned char>(word >> 8);
        bytes[2] = static_cast<unsigned char>(word >> 16);
        if (used > 0)
            std::memcpy(bytes + 3, pending.bytes.data() + from, used);
        WriteRaw(std::uint64_t(blocks[i]) * kBlockSize, bytes, sizeof bytes);
    }
}

void MultiStreamFile::RestoreAfterFailedCommit(const PendingStream& pending) noexcept
{
    // The part of the free list that was not taken. The head in memory is reset before any write,
    // so it is right even if the disk cannot be repaired.
    DWORD rest = freeHead_;
    freeHead_ = pending.freeHeadBefore;
    try {
        // Relinks backwards, so each block points at the one taken after it. With a list 5, 9, 12
        // of which 5 and 9 were taken, 9 is linked to 12 and then 5 to 9; only then is the head
        // set back to 5.
        for (std::size_t i = pending.takenFree.size(); i-- > 0;) {
            WriteLinkAt(pending.takenFree[i], {kFree, false, rest});
            rest = pending.takenFree[i];
        }
        WriteFreeListHead(pending.freeHeadBefore);
        if (length_ > pending.lengthBefore)
            TruncateTo(pending.lengthBefore);
        Sync();
    } catch (...) {
        // What could not be put back is left as blocks that belong to nothing.
    }
}

void MultiStreamFile::DeleteStream(DWORD stream)
{
    // A stream not yet committed has nothing on the disk, so giving back the old free-list head is
    // enough.
    if (pending_ && pending_->first == stream && !pending_->isHeader) {
        freeHead_ = pending_->freeHeadBefore;
        ClearCurrent();
        return;
    }
    std::vector<DWORD> chain = ChainOf(stream);
    if (stream == current_)
        ClearCurrent();
    // Block 1 is kept when stream 1 is deleted, because the header stream must always start there.
    std::vector<DWORD> freed(chain.begin() + (stream == 1 ? 1 : 0), chain.end());

    // Plan the free list and the cut as the blocks are visited: a block that is the last
    // of the file is cut off, any other is pushed on the free list.
    DWORD last = BlockCount() - 1;
    DWORD head = freeHead_;
    std::vector<std::pair<DWORD, DWORD>> freeLinks; // block and the block it will link to
    for (DWORD block : freed) {
        // Blocks are visited once, in chain order, so only those met while they are the last are
        // cut. In a file of 10 blocks the chain 9, 8 is cut entirely, to 512 bytes; for the chain
        // 8, 9 only block 9 is cut and 8 joins the free list.
        if (block == last) {
            --last;
        } else {
            freeLinks.emplace_back(block, head);
            head = block;
        }
    }
    std::uint64_t newLength = std::min<std::uint64_t>(length_, std::uint64_t(last + 1) * kBlockSize);

    if (stream != 1) {
        // Freeing the first block deletes the record; the rest only tidies up.
        auto own = std::find_if(freeLinks.begin(), freeLinks.end(), [&](auto& link) { return link.first == stream; });
        Link original = ReadLink(stream);
        // The link is the one planned above, or 0 when the block is about to be cut off. Even then
        // it is marked free, so the record is gone before the file shrinks.
        WriteLinkAt(stream, {kFree, false, own == freeLinks.end() ? 0 : own->second});
        try {
            Sync();
        } catch (...) {
            // Without the sync the deletion is not certain, so the stream start is put back and
            // the caller gets the failure.
            try {
                WriteLinkAt(stream, original);
                Sync();
            } catch (...) {
                // The record may be gone from the disk; a later opening will tell.
            }
            throw;
        }
    }
    try {
        // Links are written before the head that leads to them, and the file is cut last. Stopping
        // in between loses track of some blocks but never lists one that is not yet linked.
        for (auto [block, next] : freeLinks)
            if (block != stream)
                WriteLinkAt(block, {kFree, false, next});
        WriteFreeListHead(head);
        if (newLength < length_)
            TruncateTo(newLength);
        Sync();
    } catch (...) {
        if (stream == 1)
            throw;
        // The record is deleted; blocks not yet tidied belong to nothing.
    }
    // Leaves stream 1 empty and open for writing, ready for its new contents.
    if (stream == 1)
        RewriteHeaderStream();
}

void MultiStreamFile::WriteRaw(std::uint64_t offset, const void* bytes, std::size_t size)
{
    // Called outside the try block, so an exception from the hook reaches the caller unchanged.
    if (hook_)
        hook_();
    try {
        file_->WriteAt(offset, bytes, size);
    } catch (const base::FileError&) {
        // Every failed write is reported as lack of space, whatever its real cause.
        throw NotEnoughSpaceException();
    }
    // The memory copy no longer matches the file, so reads go back to the disk for the rest of the
    // cache object's life.
    cacheActive_ = false;
    length_ = std::max<std::uint64_t>(length_, offset + size);
}

void MultiStreamFile::WriteLinkAt(DWORD block, Link link)
{
    if (link.value > kMaxBlock)
        throw FileLimitExceededException(path_);
    DWORD word = link.value << 3 | (link.last ? 4u : 0u) | link.kind;
    // Three bytes only: the payload behind the link stays as it is, which lets a block be marked
    // or freed without rewriting it.
    unsigned char bytes[3] = {static_cast<unsigned char>(word), static_cast<unsigned char>(word >> 8),
                              static_cast<unsigned char>(word >> 16)};
    WriteRaw(std::uint64_t(block) * kBlockSize, bytes, sizeof bytes);
}

void MultiStreamFile::WriteFreeListHead(DWORD head)
{
    unsigned char bytes[4] = {static_cast<unsigned char>(head), static_cast<unsigned char>(head >> 8),
                              static_cast<unsigned char>(head >> 16), static_cast<unsigned char>(head >> 24)};
    // The head lies behind the 4-byte signature. The member follows only after the write
    // succeeded, so a failure leaves the old value in memory.
    WriteRaw(4, bytes, sizeof bytes);
    freeHead_ = head;
}

void MultiStreamFile::TruncateTo(std::uint64_t length)
{
    if (hook_)
        hook_();
    try {
        file_->Truncate(length);
    } catch (const base::FileError& error) {
        throw client::FileException(path_, 0, error.Win32Code());
    }
    cacheActive_ = false;
    length_ = length;
}

void MultiStreamFile::Sync()
{
    if (hook_)
        hook_();
    try {
        file_->Commit();
    } catch (const base::FileError&) {
        throw NotEnoughSpaceException();
    }
}

MultiStreamFile::WholeFileCache::WholeFileCache(MultiStreamFile& file) : file_(file)
{
    // A copy that is already active is shared. Destroying either cache object ends the caching for
    // both.
    if (file_.cacheActive_)
        return;
    try {
        file_.wholeFile_.resize(file_.length_);
        // Only a complete read turns the cache on; a short read or a lack of memory just leaves it
        // off.
        if (file_.file_->ReadAt(0, file_.wholeFile_.data(), file_.wholeFile_.size()) == file_.wholeFile_.size())
            file_.cacheActive_ = true;
    } catch (...) {
        // Reads go to the file as before.
    }
    if (!file_.cacheActive_)
        std::vector<unsigned char>().swap(file_.wholeFile_);
}

MultiStreamFile::WholeFileCache::~WholeFileCache()
{
    file_.cacheActive_ = false;
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<unsigned char>().swap(file_.wholeFile_);
}

std::u16string MultiStreamFile::ReadUtf8Text()
{
    auto begin = readBytes_.begin() + static_cast<std::ptrdiff_t>(readPosition_);
    auto nul = std::find(begin, readBytes_.end(), 0);
    // Without a NUL the text is cut off. The read position has not moved yet, and it is advanced
    // only after the conversion below.
    if (nul == readBytes_.end())
        throw UDEntryBadFormatException();
    std::u16string text = Utf8ToWide(std::string_view(reinterpret_cast<const char*>(&*begin), nul - begin));
    readPosition_ = static_cast<std::size_t>(nul - readBytes_.begin()) + 1;
    return text;
}

void MultiStreamFile::WriteUtf8Text(std::u16string_view text)
{
    std::string bytes = WideToUtf8(text);
    // The extra byte is the NUL that c_str() guarantees and that readers search for, so a NUL
    // inside the text would end it early.
    Write(bytes.c_str(), bytes.size() + 1);
}

std::string MultiStreamFile::ReadNarrowString()
{
    auto begin = readBytes_.begin() + static_cast<std::ptrdiff_t>(readPosition_);
    auto nul = std::find(begin, readBytes_.end(), 0);
    if (nul == readBytes_.end())
        throw UDEntryBadFormatException();
    // The bytes are returned as stored, without conversion; an immediate NUL gives an empty string
    // and moves on by one byte.
    std::string text(begin, nul);
    readPosition_ = static_cast<std::size_t>(nul - readBytes_.begin()) + 1;
    return text;
}

} // namespace enja
