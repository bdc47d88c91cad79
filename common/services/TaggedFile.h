// Files of nested tagged records, as the previous version's workspaces are written: value
// items (tag, value), length-prefixed items (tag, length, bytes), containers (tag, size,
// count, children) and list containers whose children are untagged containers. Every
// number is a 32-bit unsigned big-endian integer; bit 31 of a tag marks an item with a
// length. The reader checks every read against the bytes left in its container and in the
// file and throws CorruptFile for a file that breaks the format.
#pragma once

#include "common/services/FileStream.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace client {

// The bit of a tag whose item carries a length: length-prefixed items and containers.
inline constexpr std::uint32_t kTaggedLengthBit = 0x80000000u;
// The most containers open at once, in a reader or a writer.
inline constexpr std::size_t kTaggedMaxDepth = 64;

struct TaggedFile;
struct TaggedFileFreer {
    void operator()(TaggedFile* file) const;
};
using TaggedFilePtr = std::unique_ptr<TaggedFile, TaggedFileFreer>;

// The writer. Containers are ended in the reverse order they were begun; the stream must
// allow seeking back, since each container's size and count are written when it ends.
TaggedFilePtr TaggedFileCreateWriter(FileStream& file, const std::filesystem::path& name = {});
void TaggedFileWriteValue(TaggedFile* writer, std::uint32_t tag, std::uint32_t value);
void TaggedFileWriteBytes(TaggedFile* writer, std::uint32_t tag, std::uint32_t length, const void* data);
// A length-prefixed child of a list: its length and bytes, without a tag.
void TaggedFileWriteUntaggedBytes(TaggedFile* writer, std::uint32_t length, const void* data);
// A 65th open container throws FileWriteError.
void TaggedFileBeginContainer(TaggedFile* writer, std::uint32_t tag);
void TaggedFileBeginList(TaggedFile* writer, std::uint32_t tag);
void TaggedFileBeginAnonymous(TaggedFile* writer);
// The bytes the container takes in its parent.
std::uint32_t TaggedFileEndContainer(TaggedFile* writer);
// Where the value of the value item written next will stand, for TaggedFilePatchValue.
std::uint64_t TaggedFileValuePosition(TaggedFile* writer);
void TaggedFilePatchValue(TaggedFile* writer, std::uint64_t position, std::uint32_t value);
// Flushes and commits the stream; FileNoSpaceError or FileFlushError when that fails.
void TaggedFileCloseWriter(TaggedFile* writer);

// The reader, with the outermost item's tag at hand.
TaggedFilePtr TaggedFileOpenReader(FileStream& file, const std::filesystem::path& name = {});
// The tag at hand; 0 at the end of a container.
std::uint32_t TaggedFileCurrentTag(TaggedFile* reader);
// Opens the container at hand whose children come in the order of `expected` (ended by 0;
// tags not in it may stand anywhere), with its first child's tag at hand.
void TaggedFileEnterContainer(TaggedFile* reader, const std::uint32_t* expected);
// Opens the container at hand as a list of untagged containers.
void TaggedFileOpenList(TaggedFile* reader);
void TaggedFileNextTag(TaggedFile* reader);
// Skips ahead to the wanted tag, sought in the order of the expected tags; false when it
// is not there.
bool TaggedFileFindTag(TaggedFile* reader, std::uint32_t tag);
std::uint32_t TaggedFileReadValue(TaggedFile* reader);
// The length of the length-prefixed item at hand; TaggedFileReadBytes then reads its bytes.
std::uint32_t TaggedFileReadLength(TaggedFile* reader);
// Reads the pending bytes into `buffer`, or skips them when it is null.
void TaggedFileReadBytes(TaggedFile* reader, void* buffer);
void TaggedFileSkipItem(TaggedFile* reader);
std::uint32_t TaggedFileItemsLeft(TaggedFile* reader);
void TaggedFileLeaveContainer(TaggedFile* reader);

void TaggedFileFree(TaggedFile* file);

} // namespace client
