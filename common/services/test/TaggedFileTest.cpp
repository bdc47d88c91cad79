/*
 * Tests a writer and a reader for files of nested, tagged items stored as big-endian 32-bit words.
 * A container is a tag, a size and a count followed by its items; the children of a list leave out
 * the tag. The writer begins and ends containers in strict nesting, while the reader enters one
 * with an ordered list of expected tags, seeks forward in it and leaves it again. The fixture
 * holds one sample both as writer calls and as hand-built bytes, so each side is checked against
 * the layout and not just against the other.
 */
#include "common/services/TaggedFile.h"

#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace client {
namespace {

// In these tests, tags with the high bit set are followed by a byte length, and the others by a
// single 32-bit value. This is what lets a reader step over a tag it does not know.
constexpr std::uint32_t kOuter = 0x80000001;  // a container
constexpr std::uint32_t kValue = 0x00000002;
constexpr std::uint32_t kText = 0x80000003;   // length-prefixed
constexpr std::uint32_t kList = 0x80000004;   // a list container
constexpr std::uint32_t kInner = 0x00000005;  // a value inside the list's children
constexpr std::uint32_t kEmpty = 0x80000006;  // an empty container
constexpr std::uint32_t kUnknown = 0x00000007;

using Bytes = std::vector<unsigned char>;

// Big-endian words and raw bytes, as the layout is written down.
Bytes Words(std::initializer_list<std::uint32_t> words)
{
    Bytes bytes;
    for (std::uint32_t word : words)
        for (int shift : {24, 16, 8, 0})
            bytes.push_back(static_cast<unsigned char>(word >> shift));
    return bytes;
}

// Takes the left side by value, so a chain of + keeps appending to one buffer instead of changing
// a named operand.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class TaggedFileTest : public ::testing::Test {
protected:
    // Binary mode keeps bytes such as 0x0A and 0x0D as they are. A writer on the same path must be
    // closed first, or its last bytes may not be in the file yet.
    Bytes Contents() const
    {
        std::ifstream file(path, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    void Store(const Bytes& bytes) const
    {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a test opens it again. Earlier contents are replaced.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
    }

    // The sample structure: a value, a text, a list of two children, an empty container.
    void WriteSample()
    {
        FileStream file(path, "w+b");
        // Declared after the stream, so it is destroyed before the stream it works on.
        TaggedFilePtr writer = TaggedFileCreateWriter(file, path);
        TaggedFileBeginContainer(writer.get(), kOuter);
        TaggedFileWriteValue(writer.get(), kValue, 7);
        TaggedFileWriteBytes(writer.get(), kText, 3, "xyz");
        TaggedFileBeginList(writer.get(), kList);
        for (std::uint32_t n : {10u, 20u}) {
            TaggedFileBeginAnonymous(writer.get());
            TaggedFileWriteValue(writer.get(), kInner, n);
            EXPECT_EQ(TaggedFileEndContainer(writer.get()), 16u) << "size, count and one value";
        }
        // EndContainer returns the whole length of the container, header included: tag and size
        // take 8 bytes, the count 4 and the two children 16 each, 44 in all.
        EXPECT_EQ(TaggedFileEndContainer(writer.get()), 8u + 4 + 32);
        TaggedFileBeginContainer(writer.get(), kEmpty);
        EXPECT_EQ(TaggedFileEndContainer(writer.get()), 12u);
        TaggedFileEndContainer(writer.get());
        TaggedFileCloseWriter(writer.get());
    }

    static Bytes SampleBytes()
    {
        // A stored size leaves out the tag and the size word itself but includes the count: 4 for
        // the count and 8 for one value give 12.
        const Bytes child1 = Words({12, 1, kInner, 10});
        const Bytes child2 = Words({12, 1, kInner, 20});
        const Bytes list = Words({kList, 4 + 32, 2}) + child1 + child2;
        const Bytes body = Words({kValue, 7}) + Words({kText, 3}) + Bytes{'x', 'y', 'z'} + list + Words({kEmpty, 4, 0});
        // The body is 8 + 11 + 44 + 12 = 75 bytes, so the stored size is 79 and the file is 87
        // bytes long. The text is not padded, so the list after it starts at an odd offset.
        return Words({kOuter, static_cast<std::uint32_t>(4 + body.size()), 4}) + body;
    }

    // Reads the sample back whole, throwing what the reader throws.
    static void ReadSample(FileStream& file, const std::filesystem::path& name)
    {
        // The tags end with 0 and stand in the order in which they are sought, because that order
        // decides where FindTag stops.
        static const std::uint32_t expected[] = {kValue, kText, kList, kEmpty, 0};
        TaggedFilePtr reader = TaggedFileOpenReader(file, name);
        // A mismatch throws the same CorruptFile as the reader does, so a caller sees one kind of
        // failure whichever of them noticed it.
        if (TaggedFileCurrentTag(reader.get()) != kOuter)
            throw CorruptFile(name);
        TaggedFileEnterContainer(reader.get(), expected);
        if (!TaggedFileFindTag(reader.get(), kValue) || TaggedFileReadValue(reader.get()) != 7)
            throw CorruptFile(name);
        if (!TaggedFileFindTag(reader.get(), kText) || TaggedFileReadLength(reader.get()) != 3)
            throw CorruptFile(name);
        // The length has been checked to be 3 by now; ReadBytes takes no size of its own and would
        // otherwise overrun this buffer.
        char text[3];
        TaggedFileReadBytes(reader.get(), text);
        if (std::string(text, 3) != "xyz" || !TaggedFileFindTag(reader.get(), kList))
            throw CorruptFile(name);
        // Children of a list have no tags to seek, so the list is opened without expected tags and
        // its children are entered one after another.
        TaggedFileOpenList(reader.get());
        static const std::uint32_t inner[] = {kInner, 0};
        for (std::uint32_t n : {10u, 20u}) {
            if (TaggedFileItemsLeft(reader.get()) == 0)
                throw CorruptFile(name);
            TaggedFileEnterContainer(reader.get(), inner);
            if (!TaggedFileFindTag(reader.get(), kInner) || TaggedFileReadValue(reader.get()) != n)
                throw CorruptFile(name);
            TaggedFileLeaveContainer(reader.get());
        }
        TaggedFileLeaveContainer(reader.get());
        if (!TaggedFileFindTag(reader.get(), kEmpty))
            throw CorruptFile(name);
        // An empty container can be entered, but it has no current tag and no search in it
        // succeeds.
        TaggedFileEnterContainer(reader.get(), nullptr);
        if (TaggedFileItemsLeft(reader.get()) != 0 || TaggedFileCurrentTag(reader.get()) != 0 ||
            TaggedFileFindTag(reader.get(), kValue))
            throw CorruptFile(name);
        TaggedFileLeaveContainer(reader.get());
        TaggedFileLeaveContainer(reader.get());
        // Once the outermost container is left, a current tag of 0 means the end of the file.
        if (TaggedFileCurrentTag(reader.get()) != 0)
            throw CorruptFile(name);
    }

    // Must stay above path, which is built from it; members are initialised in the order of their
    // declaration.
    TempFolder folder;
    std::filesystem::path path = folder / "file.tagged";
};

TEST_F(TaggedFileTest, TheWriterLaysOutEveryItemBigEndianAndTheReaderReadsItBack)
{
    WriteSample();
    EXPECT_EQ(Contents(), SampleBytes());
    FileStream file(path, "rb");
    EXPECT_NO_THROW(ReadSample(file, path));
}

TEST_F(TaggedFileTest, AValueIsPatchedInPlace)
{
    {
        FileStream file(path, "w+b");
        TaggedFilePtr writer = TaggedFileCreateWriter(file, path);
        TaggedFileBeginContainer(writer.get(), kOuter);
        // The position is asked for just before the value is written. It stays valid while later
        // items are added, so a value can be filled in once it is known.
        const std::uint64_t at = TaggedFileValuePosition(writer.get());
        TaggedFileWriteValue(writer.get(), kValue, 0);
        TaggedFileWriteValue(writer.get(), kInner, 5);
        TaggedFilePatchValue(writer.get(), at, 0xDEADBEEF);
        // Written after the patch to show that writing goes on at the end of the file and not
        // behind the patched word.
        TaggedFileWriteValue(writer.get(), kUnknown, 6);
        TaggedFileEndContainer(writer.get());
        TaggedFileCloseWriter(writer.get());
    }
    // The size is 4 + 3 * 8 = 28 and the count 3, so patching adds no item.
    EXPECT_EQ(Contents(), Words({kOuter, 28, 3, kValue, 0xDEADBEEF, kInner, 5, kUnknown, 6}));
}

TEST_F(TaggedFileTest, UnlistedTagsAreSkippedAndTagsAreSoughtOnlyForward)
{
    // The four items take 8 + 12 + 8 + 8 = 36 bytes. The second has an unlisted tag with the high
    // bit set, so its size of 4 tells how far to skip.
    Store(Words({kOuter, 4 + 36, 4, kUnknown, 1, 0x80000009, 4, 0, kValue, 2, kInner, 3}));
    FileStream file(path, "rb");
    TaggedFilePtr reader = TaggedFileOpenReader(file, path);
    static const std::uint32_t expected[] = {kValue, kInner, 0};
    TaggedFileEnterContainer(reader.get(), expected);
    ASSERT_TRUE(TaggedFileFindTag(reader.get(), kInner)) << "the unlisted items and the value before it are skipped";
    // A failed search leaves the reader where it was, so the value of kInner can still be read
    // next.
    EXPECT_FALSE(TaggedFileFindTag(reader.get(), kValue)) << "no seeking back";
    EXPECT_EQ(TaggedFileReadValue(reader.get()), 3u);
    EXPECT_EQ(TaggedFileItemsLeft(reader.get()), 0u);
    EXPECT_FALSE(TaggedFileFindTag(reader.get(), kInner));
}

TEST_F(TaggedFileTest, SeekingATagStopsAtOneListedAfterIt)
{
    Store(Words({kOuter, 4 + 16, 2, kInner, 3, kValue, 2}));
    FileStream file(path, "rb");
    TaggedFilePtr reader = TaggedFileOpenReader(file, path);
    static const std::uint32_t expected[] = {kValue, kInner, 0};
    TaggedFileEnterContainer(reader.get(), expected);
    // The search stops without consuming kInner. Going on to the kValue behind it would lose an
    // item that the caller means to ask for next.
    EXPECT_FALSE(TaggedFileFindTag(reader.get(), kValue)) << "kInner, listed after kValue, came first";
    EXPECT_TRUE(TaggedFileFindTag(reader.get(), kInner));
    EXPECT_EQ(TaggedFileReadValue(reader.get()), 3u);
    EXPECT_TRUE(TaggedFileFindTag(reader.get(), kValue)) << "the tag at hand is found, whatever its place";
    EXPECT_EQ(TaggedFileReadValue(reader.get()), 2u);
}

TEST_F(TaggedFileTest, AValueInAListIsSkippedAsIfItHadALength)
{
    // The list's child reads as "length 12" followed by 12 bytes.
    Store(Words({kOuter, 4 + 44, 2, kList, 4 + 24, 2, 12, 0, 0, 0, 4, 0, kValue, 9}));
    // The second child is a length of 4 and four bytes, so the children take 16 + 8 = 24 bytes.
    FileStream file(path, "rb");
    TaggedFilePtr reader = TaggedFileOpenReader(file, path);
    static const std::uint32_t expected[] = {kList, kValue, 0};
    TaggedFileEnterContainer(reader.get(), expected);
    ASSERT_TRUE(TaggedFileFindTag(reader.get(), kList));
    TaggedFileOpenList(reader.get());
    // Inside a list the first word of an item is taken as its length, since there is no tag to
    // tell a value from a container.
    TaggedFileSkipItem(reader.get());
    EXPECT_EQ(TaggedFileItemsLeft(reader.get()), 1u);
    TaggedFileSkipItem(reader.get());
    EXPECT_EQ(TaggedFileItemsLeft(reader.get()), 0u);
    TaggedFileLeaveContainer(reader.get());
    ASSERT_TRUE(TaggedFileFindTag(reader.get(), kValue));
    EXPECT_EQ(TaggedFileReadValue(reader.get()), 9u);
}

TEST_F(TaggedFileTest, UntaggedBytesInAListAreWrittenAsLengthAndBytesAndReadBack)
{
    {
        FileStream file(path, "w+b");
        TaggedFilePtr writer = TaggedFileCreateWriter(file, path);
        TaggedFileBeginContainer(writer.get(), kOuter);
        TaggedFileBeginList(writer.get(), kList);
        // Untagged bytes get a length word but no tag and no padding, so these two items take 4 +
        // 3 = 7 and 4 + 5 = 9 bytes.
        TaggedFileWriteUntaggedBytes(writer.get(), 3, "abc");
        TaggedFileWriteUntaggedBytes(writer.get(), 5, "defgh");
        EXPECT_EQ(TaggedFileEndContainer(writer.get()), 8u + 4 + 7 + 9);
        TaggedFileWriteValue(writer.get(), kValue, 9);
        TaggedFileEndContainer(writer.get());
        TaggedFileCloseWriter(writer.get());
    }
    const Bytes list = Words({kList, 4 + 16, 2, 3}) + Bytes{'a', 'b', 'c'} + Words({5}) + Bytes{'d', 'e', 'f', 'g', 'h'};
    const Bytes body = list + Words({kValue, 9});
    EXPECT_EQ(Contents(), Words({kOuter, static_cast<std::uint32_t>(4 + body.size()), 2}) + body);

    FileStream file(path, "rb");
    TaggedFilePtr reader = TaggedFileOpenReader(file, path);
    static const std::uint32_t expected[] = {kList, kValue, 0};
    TaggedFileEnterContainer(reader.get(), expected);
    ASSERT_TRUE(TaggedFileFindTag(reader.get(), kList));
    TaggedFileOpenList(reader.get());
    std::vector<std::string> read;
    while (TaggedFileItemsLeft(reader.get()) > 0) {
        // ReadLength has to come first: it sizes the buffer, and ReadBytes then fills in that many
        // bytes.
        std::string bytes(TaggedFileReadLength(reader.get()), '\0');
        TaggedFileReadBytes(reader.get(), bytes.data());
        read.push_back(bytes);
    }
    EXPECT_EQ(read, (std::vector<std::string>{"abc", "defgh"}));
    TaggedFileLeaveContainer(reader.get());
    ASSERT_TRUE(TaggedFileFindTag(reader.get(), kValue));
    EXPECT_EQ(TaggedFileReadValue(reader.get()), 9u);
}

TEST_F(TaggedFileTest, BrokenFilesAreCorrupt)
{
    // Each row breaks one rule of the layout. A size counts its own 4-byte count and so cannot be
    // below 4. In the last row the file does hold the 40 bytes announced, but the container of 16
    // does not.
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"three bytes", Bytes{0x80, 0, 0}},
        {"a first tag of 0", Words({0, 4, 0})},
        {"a size below 4", Words({kOuter, 3, 0})},
        {"a size past the file", Words({kOuter, 100, 1, kValue, 1})},
        {"a count the size cannot hold", Words({kOuter, 12, 0xFFFFFFFF, kValue, 1})},
        {"a child tag of 0", Words({kOuter, 12, 1, 0, 1})},
        {"a child container larger than its parent", Words({kOuter, 20, 1, kList, 100, 1, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"a length past the container", Words({kOuter, 16, 1, kText, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
    };
    for (const auto& c : cases) {
        Store(c.bytes);
        FileStream file(path, "rb");
        EXPECT_THROW(ReadSample(file, path), CorruptFile) << c.what;
    }
}

TEST_F(TaggedFileTest, AFileCutAtAnyByteIsCorruptOrShort)
{
    const Bytes whole = SampleBytes();
    // Tries every proper prefix, from the empty file to one byte short of the whole. The base
    // class FileException is expected because the damage may show as a corrupt structure or as a
    // short read.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        Store(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
        FileStream file(path, "rb");
        EXPECT_THROW(ReadSample(file, path), FileException) << "cut at " << length;
    }
}

TEST_F(TaggedFileTest, SixtyFiveNestedContainersAreRefusedBothWays)
{
    {
        FileStream file(path, "w+b");
        TaggedFilePtr writer = TaggedFileCreateWriter(file, path);
        for (std::size_t depth = 0; depth < kTaggedMaxDepth; ++depth)
            TaggedFileBeginContainer(writer.get(), kOuter);
        // A refused begin must not change the depth: the loop below ends exactly kTaggedMaxDepth
        // containers. Containers without a tag count towards the same limit.
        EXPECT_THROW(TaggedFileBeginContainer(writer.get(), kOuter), FileWriteError);
        EXPECT_THROW(TaggedFileBeginAnonymous(writer.get()), FileWriteError);
        for (std::size_t depth = 0; depth < kTaggedMaxDepth; ++depth)
            TaggedFileEndContainer(writer.get());
        TaggedFileCloseWriter(writer.get());
    }
    // 64 levels read; a 65th, written by hand, does not.
    const auto nested = [](std::size_t depth) {
        // Builds from the inside out. The value is 8 bytes, the first container around it has size
        // 12 and takes 20 bytes, and the next has size 24; each level adds 12 bytes.
        Bytes bytes = Words({kValue, 1});
        for (std::size_t level = 0; level < depth; ++level)
            bytes = Words({kOuter, static_cast<std::uint32_t>(4 + bytes.size()), 1}) + bytes;
        return bytes;
    };
    for (std::size_t depth : {kTaggedMaxDepth, kTaggedMaxDepth + 1}) {
        Store(nested(depth));
        FileStream file(path, "rb");
        TaggedFilePtr reader = TaggedFileOpenReader(file, path);
        const auto enterAll = [&] {
            for (std::size_t level = 0; level < depth; ++level)
                TaggedFileEnterContainer(reader.get(), nullptr);
        };
        if (depth == kTaggedMaxDepth) {
            EXPECT_NO_THROW(enterAll());
            // With all levels entered, the reader stands on the innermost value.
            EXPECT_EQ(TaggedFileCurrentTag(reader.get()), kValue);
        } else {
            // Opening the file succeeds even with a level too many; the error comes from entering
            // it.
            EXPECT_THROW(enterAll(), CorruptFile);
        }
    }
}

} // namespace
} // namespace client
