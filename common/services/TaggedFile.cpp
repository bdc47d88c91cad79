/*
 * Writes and reads nested tagged records through a stream that the caller owns, with one state
 * object for either direction. The writer pushes a slot for each container it begins, adds the
 * items' bytes to the slot on top, and goes back to fill in the header when the container ends.
 * The reader keeps a like stack, but as budgets of items and bytes that are checked before data is
 * taken. It also reads one tag ahead: finishing an item in a tagged container loads the next tag,
 * so callers look at the tag at hand and then read, enter or skip the item.
 */
#include "common/services/TaggedFile.h"

#include "common/services/BigEndian.h"

#include <cerrno>
#include <optional>
#include <utility>

namespace client {

namespace {

// A container the writer has open; sizePosition is where its size field stands, with the count
// right behind it.
struct WriterSlot {
    std::uint64_t sizePosition = 0;
    std::uint32_t items = 0;
    std::uint32_t size = 0; // bytes after the size field
    bool list = false;
};

// A container the reader has open. bytesLeft covers the children not yet taken, without the size
// and count fields.
struct ReaderSlot {
    std::uint32_t size = 0;
    std::uint32_t count = 0;
    bool list = false;
    std::vector<std::uint32_t> expected;
    std::size_t listPosition = 0; // the entry after the last tag met; 0 before the first
    std::uint32_t itemsLeft = 0;
    std::uint32_t bytesLeft = 0;
};

} // namespace

struct TaggedFile {
    TaggedFile(FileStream& file, std::filesystem::path name, bool writing)
        : file(file), name(std::move(name)), writing(writing)
    {
    }

    // Only referred to, so the stream must outlive this object; freeing the object leaves it open.
    FileStream& file;
    std::filesystem::path name;
    bool writing;
    std::vector<WriterSlot> writerSlots;
    std::vector<ReaderSlot> readerSlots;
    std::uint32_t tag = 0;
    std::uint64_t fileSize = 0;
    std::uint32_t pendingLength = 0;
};

void TaggedFileFreer::operator()(TaggedFile* file) const
{
    TaggedFileFree(file);
}

void TaggedFileFree(TaggedFile* file)
{
    delete file;
}

namespace {

// ---- writing ----

void WriteUInt32(TaggedFile* writer, std::uint32_t value)
{
    unsigned char bytes[4];
    WriteUInt32BE(bytes, value);
    writer->file.Write(bytes, sizeof bytes);
}

// One item more, of `bytes` bytes, in the open container (none is kept at depth 0).
void CountItem(TaggedFile* writer, std::uint32_t bytes)
{
    if (writer->writerSlots.empty())
        return;
    WriterSlot& slot = writer->writerSlots.back();
    ++slot.items;
    slot.size += bytes;
}

// The tag's 4 bytes are counted in the parent now, the rest when the container ends. A container
// with one value item has size 4 + 8 = 12 and takes 4 + 4 + 12 = 20 bytes in its parent.
void BeginContainer(TaggedFile* writer, const std::uint32_t* tag, bool list)
{
    if (writer->writerSlots.size() == kTaggedMaxDepth)
        throw FileWriteError(writer->name);
    CountItem(writer, tag ? 4 : 0);
    if (tag)
        WriteUInt32(writer, *tag);
    WriterSlot slot;
    slot.sizePosition = writer->file.Tell();
    slot.size = 4;
    slot.list = list;
    WriteUInt32(writer, 0);
    WriteUInt32(writer, 0);
    writer->writerSlots.push_back(slot);
}

// ---- reading ----

[[noreturn]] void Corrupt(TaggedFile* reader)
{
    throw CorruptFile(reader->name);
}

std::uint64_t FileLeft(TaggedFile* reader)
{
    const std::uint64_t at = reader->file.Tell();
    return at < reader->fileSize ? reader->fileSize - at : 0;
}

ReaderSlot* CurrentSlot(TaggedFile* reader)
{
    return reader->readerSlots.empty() ? nullptr : &reader->readerSlots.back();
}

// Requires `bytes` more in the file and, inside a container, in the container.
void RequireLeft(TaggedFile* reader, std::uint64_t bytes)
{
    const ReaderSlot* slot = CurrentSlot(reader);
    if (FileLeft(reader) < bytes || (slot && slot->bytesLeft < bytes))
        Corrupt(reader);
}

std::uint32_t ReadUInt32(TaggedFile* reader)
{
    unsigned char bytes[4];
    // Cleared so that a short read without a system error does not report an older one.
    errno = 0;
    if (reader->file.Read(bytes, sizeof bytes) != sizeof bytes)
        throw FileException({}, errno);
    return ReadUInt32BE(bytes);
}

void SkipBytes(TaggedFile* reader, std::uint64_t bytes)
{
    reader->file.Seek(static_cast<std::int64_t>(bytes), FileStream::Origin::Current);
}

// Takes `bytes` from the current container's bytes left (checked before).
void Consume(TaggedFile* reader, std::uint32_t bytes)
{
    if (ReaderSlot* slot = CurrentSlot(reader))
        slot->bytesLeft -= bytes;
}

// A number of the item at hand, checked against the file and the container.
std::uint32_t ReadItemWord(TaggedFile* reader)
{
    RequireLeft(reader, 4);
    const std::uint32_t word = ReadUInt32(reader);
    Consume(reader, 4);
    return word;
}

void ItemDone(TaggedFile* reader)
{
    if (ReaderSlot* slot = CurrentSlot(reader))
        --slot->itemsLeft;
}

// The index in the expected list of a tag at or after `from`, or nothing.
std::optional<std::size_t> ListedAt(const ReaderSlot& slot, std::uint32_t tag, std::size_t from)
{
    for (std::size_t index = from; index < slot.expected.size(); ++index) {
        if (slot.expected[index] == tag)
            return index;
    }
    return std::nullopt;
}

} // namespace

TaggedFilePtr TaggedFileCreateWriter(FileStream& file, const std::filesystem::path& name)
{
    return TaggedFilePtr(new TaggedFile(file, name, true));
}

void TaggedFileWriteValue(TaggedFile* writer, std::uint32_t tag, std::uint32_t value)
{
    CountItem(writer, 8);
    WriteUInt32(writer, tag);
    WriteUInt32(writer, value);
}

void TaggedFileWriteBytes(TaggedFile* writer, std::uint32_t tag, std::uint32_t length, const void* data)
{
    CountItem(writer, 8 + length);
    WriteUInt32(writer, tag);
    WriteUInt32(writer, length);
    writer->file.Write(data, length);
}

void TaggedFileWriteUntaggedBytes(TaggedFile* writer, std::uint32_t length, const void* data)
{
    CountItem(writer, 4 + length);
    WriteUInt32(writer, length);
    writer->file.Write(data, length);
}

void TaggedFileBeginContainer(TaggedFile* writer, std::uint32_t tag)
{
    BeginContainer(writer, &tag, false);
}

void TaggedFileBeginList(TaggedFile* writer, std::uint32_t tag)
{
    BeginContainer(writer, &tag, true);
}

void TaggedFileBeginAnonymous(TaggedFile* writer)
{
    BeginContainer(writer, nullptr, false);
}

// Needs an open container, the one begun last.
std::uint32_t TaggedFileEndContainer(TaggedFile* writer)
{
    const WriterSlot slot = writer->writerSlots.back();
    writer->writerSlots.pop_back();
    const std::uint64_t end = writer->file.Tell();
    writer->file.Seek(static_cast<std::int64_t>(slot.sizePosition));
    WriteUInt32(writer, slot.size);
    WriteUInt32(writer, slot.items);
    // Back to the end, so that the next item is appended and does not overwrite the children.
    writer->file.Seek(static_cast<std::int64_t>(end));
    const bool parentIsList = !writer->writerSlots.empty() && writer->writerSlots.back().list;
    if (!writer->writerSlots.empty())
        writer->writerSlots.back().size += slot.size + 4;
    // The parent already counted the tag at the start, so it gains only the size field and what
    // follows. For size 12 it gains 16, and the result is 20, or 16 in a list, whose children have
    // no tag.
    return parentIsList ? slot.size + 4 : slot.size + 8;
}

std::uint64_t TaggedFileValuePosition(TaggedFile* writer)
{
    return writer->file.Tell() + 4;
}

void TaggedFilePatchValue(TaggedFile* writer, std::uint64_t position, std::uint32_t value)
{
    const std::uint64_t at = writer->file.Tell();
    writer->file.Seek(static_cast<std::int64_t>(position));
    WriteUInt32(writer, value);
    writer->file.Seek(static_cast<std::int64_t>(at));
}

// Leaves open containers as they are, so each must be ended before this or its header keeps the
// zeros.
void TaggedFileCloseWriter(TaggedFile* writer)
{
    try {
        writer->file.Flush();
        writer->file.Commit();
    } catch (const FileNoSpaceError&) {
        throw FileNoSpaceError(writer->name);
    } catch (const FileException&) {
        throw FileFlushError(writer->name);
    }
}

TaggedFilePtr TaggedFileOpenReader(FileStream& file, const std::filesystem::path& name)
{
    TaggedFilePtr reader(new TaggedFile(file, name, false));
    reader->fileSize = file.Size();
    if (FileLeft(reader.get()) < 4)
        Corrupt(reader.get());
    reader->tag = ReadUInt32(reader.get());
    // 0 stands for no tag at hand, so it cannot be a tag in the file.
    if (reader->tag == 0)
        Corrupt(reader.get());
    return reader;
}

std::uint32_t TaggedFileCurrentTag(TaggedFile* reader)
{
    return reader->tag;
}

void TaggedFileOpenList(TaggedFile* reader)
{
    if (reader->readerSlots.size() == kTaggedMaxDepth)
        Corrupt(reader);
    RequireLeft(reader, 8);
    // The parent's budget is not charged for these 8 bytes; TaggedFileLeaveContainer takes the
    // whole container from it at once.
    const std::uint32_t size = ReadUInt32(reader);
    const std::uint32_t count = ReadUInt32(reader);
    // The container must fit the file and its parent, and its count its size (no item is
    // shorter than 8 bytes).
    const ReaderSlot* parent = CurrentSlot(reader);
    // For size 12, 8 bytes of children remain, which allows a count of 1 but not 2. The lower
    // bound on size is tested first because size - 4 would wrap below it; the parent's sum is
    // taken in 64 bits so that it cannot wrap either.
    if (size < 4 || size - 4 > FileLeft(reader) || (parent && std::uint64_t(size) + 4 > parent->bytesLeft) ||
        count > (size - 4) / 8)
        Corrupt(reader);
    ReaderSlot slot;
    slot.size = size;
    slot.count = count;
    slot.list = true;
    slot.itemsLeft = count;
    slot.bytesLeft = size - 4;
    reader->readerSlots.push_back(std::move(slot));
    // Not 0, even for an empty list, but 0 once a first child has been entered and left, so a loop
    // over a list goes by TaggedFileItemsLeft.
    reader->tag = kTaggedLengthBit;
}

void TaggedFileEnterContainer(TaggedFile* reader, const std::uint32_t* expected)
{
    TaggedFileOpenList(reader);
    ReaderSlot& slot = reader->readerSlots.back();
    // Must come before TaggedFileNextTag, which reads no tags in a list.
    slot.list = false;
    for (const std::uint32_t* tag = expected; tag && *tag != 0; ++tag)
        slot.expected.push_back(*tag);
    slot.listPosition = 0;
    TaggedFileNextTag(reader);
}

void TaggedFileNextTag(TaggedFile* reader)
{
    ReaderSlot* slot = CurrentSlot(reader);
    if (!slot || slot->list || slot->itemsLeft == 0) {
        reader->tag = 0;
        return;
    }
    RequireLeft(reader, 8);
    reader->tag = ReadUInt32(reader);
    if (reader->tag == 0)
        Corrupt(reader);
    Consume(reader, 4);
    // A listed tag moves the position past itself; one not in the list, or listed earlier, leaves
    // it.
    if (const std::optional<std::size_t> at = ListedAt(*slot, reader->tag, slot->listPosition))
        slot->listPosition = *at + 1;
}

// With 10, 20, 30, 40 expected and 20 at hand, a search for 30 skips 20. If 40 comes next, 30 is
// taken as absent, so the answer is false and 40 stays at hand for a later search. A tag listed
// before the position is refused without skipping anything.
bool TaggedFileFindTag(TaggedFile* reader, std::uint32_t tag)
{
    if (reader->tag == tag)
        return true;
    ReaderSlot* slot = CurrentSlot(reader);
    if (!slot)
        return false;
    const std::optional<std::size_t> wanted = ListedAt(*slot, tag, slot->listPosition);
    if (!wanted)
        return false;
    slot->listPosition = *wanted + 1;
    while (reader->tag != 0 && slot->itemsLeft > 0) {
        if (reader->tag == tag)
            return true;
        if (ListedAt(*slot, reader->tag, *wanted + 1))
            return false;
        TaggedFileSkipItem(reader);
    }
    return false;
}

std::uint32_t TaggedFileReadValue(TaggedFile* reader)
{
    const std::uint32_t value = ReadItemWord(reader);
    ItemDone(reader);
    TaggedFileNextTag(reader);
    return value;
}

std::uint32_t TaggedFileReadLength(TaggedFile* reader)
{
    const std::uint32_t length = ReadItemWord(reader);
    RequireLeft(reader, length);
    ItemDone(reader);
    reader->pendingLength = length;
    // An empty item is finished here; calling TaggedFileReadBytes after it would take one more tag
    // from the file.
    if (length == 0)
        TaggedFileNextTag(reader);
    return length;
}

void TaggedFileReadBytes(TaggedFile* reader, void* buffer)
{
    const std::uint32_t length = std::exchange(reader->pendingLength, 0);
    RequireLeft(reader, length);
    if (buffer) {
        errno = 0;
        if (reader->file.Read(buffer, length) != length)
            throw FileException({}, errno);
    } else {
        SkipBytes(reader, length);
    }
    Consume(reader, length);
    TaggedFileNextTag(reader);
}

void TaggedFileSkipItem(TaggedFile* reader)
{
    const ReaderSlot* slot = CurrentSlot(reader);
    const bool list = slot && slot->list;
    RequireLeft(reader, 4);
    // A value item has 4 bytes after its tag. With the length bit, or in a list, a length or size
    // comes first and tells how much follows, so a whole container goes in one step.
    std::uint32_t skip = 4;
    if (list || (reader->tag & kTaggedLengthBit) != 0) {
        skip = ReadItemWord(reader);
        RequireLeft(reader, skip);
    }
    SkipBytes(reader, skip);
    Consume(reader, skip);
    ItemDone(reader);
    if (!list)
        TaggedFileNextTag(reader);
}

std::uint32_t TaggedFileItemsLeft(TaggedFile* reader)
{
    const ReaderSlot* slot = CurrentSlot(reader);
    return slot ? slot->itemsLeft : 0;
}

void TaggedFileLeaveContainer(TaggedFile* reader)
{
    if (reader->readerSlots.empty())
        Corrupt(reader);
    const ReaderSlot closing = reader->readerSlots.back();
    if (FileLeft(reader) < closing.bytesLeft)
        Corrupt(reader);
    // Children left unread are passed over, so a caller may leave early.
    SkipBytes(reader, closing.bytesLeft);
    reader->readerSlots.pop_back();
    ReaderSlot* parent = CurrentSlot(reader);
    if (!parent) {
        reader->tag = 0;
        return;
    }
    if (parent->bytesLeft < std::uint64_t(closing.size) + 4 || parent->itemsLeft == 0)
        Corrupt(reader);
    // The size field and what follows it; the tag was charged when it was read.
    parent->bytesLeft -= closing.size + 4;
    --parent->itemsLeft;
    TaggedFileNextTag(reader);
}

} // namespace client
