/*
 * Pins down the archive's layout byte by byte: the header, the spare nodes, the entry record, the
 * keys and their bits, and the links of the first index nodes. Most tests let the library write a
 * file, close it and read fixed offsets from its bytes, so a change of layout fails here even when
 * the library can still read its own files. The soundness and creation tests go the other way:
 * they alter good bytes, write them out and open the result. Offsets used throughout are 8 for the
 * change flag, 12 and 16 for the bounds of the node table, 20 and 24 for the two roots, 32 and 36
 * for the free lists, 40 for the file end and 44 for the entry count.
 */
#include "engine/enja/tma/ArchiveFormat.h"
#include "engine/enja/tma/ArchiveText.h"
#include "engine/enja/tma/TBE_File.h"
#include "engine/enja/tma/test/ArchiveTestSupport.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace enja;
using namespace enja::test;

namespace {

// A sound archive of two entries, as bytes.
std::string SoundArchiveBytes(const TempFolder& folder)
{
    const auto path = folder / "sound.tma";
    TBE_File file;
    OpenArchive(file, path);
    TBEEntry first = MakeEntry("The cat sat.", "a");
    TBEEntry second = MakeEntry("A dog ran.", "b");
    file.AddEntry(first.source, first);
    file.AddEntry(second.source, second);
    // Closed before reading, so that the bytes are those of a finished archive.
    file.Close();
    return ReadWholeFile(path);
}

} // namespace

TEST(ArchiveFormat, ANewArchiveHasTheHeaderAndTwoThousandSpareNodes)
{
    TempFolder folder;
    const auto path = folder / "new.tma";
    TBE_File file;
    OpenArchive(file, path);
    file.Close();
    const std::string bytes = ReadWholeFile(path);
    // 48 bytes of header and 2000 nodes of 20 bytes; there are no text blocks yet.
    ASSERT_EQ(bytes.size(), 40048u);
    EXPECT_EQ(bytes.substr(0, 4), "0.4 ");
    EXPECT_EQ(U16At(bytes, 4), 4);
    EXPECT_EQ(U16At(bytes, 6), 2);
    EXPECT_EQ(U16At(bytes, 8), 0);
    EXPECT_EQ(U16At(bytes, 10), 0);
    EXPECT_EQ(U32At(bytes, 12), 48u);
    EXPECT_EQ(U32At(bytes, 16), 40048u);
    for (std::size_t field : {20, 24, 28, 36, 44})
        EXPECT_EQ(U32At(bytes, field), 0u) << field;
    EXPECT_EQ(U32At(bytes, 32), 48u);
    EXPECT_EQ(U32At(bytes, 40), 40048u);
    // The spare nodes form one chain in file order through the field at offset 4: node 0 at 48
    // links to 68, and the last one holds 0 to end the chain.
    for (std::uint32_t node = 0; node < 2000; ++node) {
        const std::size_t at = 48 + node * 20;
        ASSERT_EQ(U32At(bytes, at + 4), node + 1 < 2000 ? at + 20 : 0u) << node;
        // Joining the other four fields with OR tests in one step that they are all zero.
        ASSERT_EQ(U32At(bytes, at) | U32At(bytes, at + 8) | U32At(bytes, at + 12) | U32At(bytes, at + 16), 0u);
    }
}

TEST(ArchiveFormat, AnEntryRecordLaysItsTextsOutAfterTheOffsets)
{
    const TBEEntry entry = MakeEntry("Hello", "x", "", "y");
    // 24 bytes before the texts, then the texts each with a closing zero byte: 6 + 2 + 1 + 2 = 11,
    // and 35 in all.
    ASSERT_EQ(EntrySize(entry), 35u);
    const std::string record = EncodeEntry(entry, 35);
    EXPECT_EQ(U16At(record, 0), 35);
    EXPECT_EQ(U16At(record, 2), 1);
    // The four offsets count from the start of the record. "Hello" and its zero byte take 24 to
    // 29, so the first target starts at 30; the empty second target still takes the byte at 32.
    EXPECT_EQ(U16At(record, 16), 24);
    EXPECT_EQ(U16At(record, 18), 30);
    EXPECT_EQ(U16At(record, 20), 32);
    EXPECT_EQ(U16At(record, 22), 33);
    // The length is given because the literal holds zero bytes, at the first of which the string
    // would otherwise end.
    EXPECT_EQ(record.substr(24), std::string("Hello\0x\0\0y\0", 11));
    const auto decoded = DecodeEntry(record);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->source, "Hello");
    EXPECT_EQ(decoded->targets, (std::array<std::string, 3>{"x", "", "y"}));
}

TEST(ArchiveFormat, RecordsWhoseOffsetsOrTextsBreakTheRulesAreNotRead)
{
    const std::string record = EncodeEntry(MakeEntry("Hello", "x", "", "y"), 35);
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
    };
    // Each case breaks one rule. In "no source" the offset is moved along with the text: the first
    // target then reads "ello" from 25 and ends at 29, just before the next offset of 30, so the
    // empty source is the only thing wrong.
    const Case cases[] = {
        {"offset off by one", [](std::string& r) { PutU16(r, 18, 31); }},
        {"last text runs off", [](std::string& r) { r.back() = 'z'; }},
        {"no source", [](std::string& r) { r[24] = '\0'; PutU16(r, 18, 25); }},
        {"shorter than its fixed part", [](std::string& r) { r.resize(20); }},
    };
    for (const Case& c : cases) {
        std::string damaged = record;
        c.damage(damaged);
        EXPECT_FALSE(DecodeEntry(damaged)) << c.name;
    }
}

TEST(ArchiveFormat, KeysIgnoreLetterCaseAndSpacingButNotTwoByteCharacters)
{
    EXPECT_EQ(NormalisedText("  Hello   world \x81\x40", true), "HELLO WORLD");
    EXPECT_EQ(NormalisedText("hello\x81\x40 World", true), "HELLO WORLD");
    EXPECT_EQ(NormalisedText("a\tb", false), "a b");
    // The trail byte of a two-byte character is not raised.
    EXPECT_EQ(NormalisedText("\x82\x61x", true), "\x82\x61X");
    // -1 means that the two keys are equal.
    EXPECT_EQ(FirstDifferingBit("A", "A", true), -1);
    // Forward bits count from the top bit of the first byte. 'A' is 0100 0001 and 'C' is 0100
    // 0011, which first differ at bit 6.
    EXPECT_EQ(FirstDifferingBit("A", "C", true), 6);
    // A key that has ended reads as zero bits. The second byte 'B' is 0100 0010, so its first set
    // bit is 8 + 1 = 9.
    EXPECT_EQ(FirstDifferingBit("A", "AB", true), 9);
    // Reverse bits count from the low bit of the last byte. The shared 'A' covers bits 0 to 7, and
    // 'B' and 'C' differ in their low bit, which is bit 8.
    EXPECT_EQ(FirstDifferingBit("BA", "CA", false), 8);
    EXPECT_EQ(KeyBit("\x80", 0, true), 1);
    EXPECT_EQ(KeyBit(std::string_view("\x01\x02", 2), 0, false), 0);
    EXPECT_EQ(KeyBit(std::string_view("\x01\x02", 2), 1, false), 1);
    EXPECT_EQ(KeyBit("A", 20, true), 0);

    TempFolder folder;
    TBE_File file;
    OpenArchive(file, folder / "keys.tma");
    TBEEntry stored = MakeEntry("The  big cat ", "a");
    ASSERT_TRUE(file.AddEntry(stored.source, stored));
    // Differs from the stored sentence in letter case and spacing only, so it has the same key and
    // replaces both the source and the target.
    TBEEntry again = MakeEntry("the big CAT", "b");
    ASSERT_TRUE(file.AddEntry(again.source, again));
    EXPECT_EQ(file.ReadHeader().entryCount, 1u);
    std::string key = "THE BIG CAT";
    TBEEntry found;
    ASSERT_TRUE(file.FindEntry(key, found, false));
    EXPECT_EQ(found.source, "the big CAT");
    EXPECT_EQ(found.targets[0], "b");
}

TEST(ArchiveFormat, TheFirstEntryIsTheRootOfBothIndexesWithOneLinkToItself)
{
    TempFolder folder;
    const auto path = folder / "one.tma";
    TBE_File file;
    OpenArchive(file, path);
    TBEEntry entry = MakeEntry("Ab", "x");
    ASSERT_TRUE(file.AddEntry(entry.source, entry));
    file.Close();
    const std::string bytes = ReadWholeFile(path);
    const std::uint32_t forward = U32At(bytes, 20);
    const std::uint32_t reverse = U32At(bytes, 24);
    EXPECT_EQ(forward, 48u);
    EXPECT_EQ(reverse, 68u);
    // "AB": the forward bit 0 is the top bit of 'A' (0), the reverse bit 0 the low bit of 'B' (0).
    EXPECT_EQ(U32At(bytes, forward + 4), 0u);
    // Bit 0 is 0, so the link to itself is the one at offset 8, and the link at 12 stays empty.
    EXPECT_EQ(U32At(bytes, forward + 8), forward);
    EXPECT_EQ(U32At(bytes, forward + 12), 0u);
    EXPECT_EQ(U32At(bytes, forward + 16), 0xFFFFu);
    EXPECT_EQ(U32At(bytes, reverse + 8), reverse);
    EXPECT_EQ(U32At(bytes, 44), 1u);
    // The first two nodes, at 48 and 68, are taken, so the next spare one is at 88.
    EXPECT_EQ(U32At(bytes, 32), 88u);
    const std::uint32_t block = U32At(bytes, forward);
    EXPECT_EQ(block, 40048u);
    // Node and block refer to each other: the node's first field gives the block, and the block
    // gives its forward node at offset 4 and its reverse node at 8.
    EXPECT_EQ(U32At(bytes, block + 4), forward);
    EXPECT_EQ(U32At(bytes, block + 8), reverse);

    TBE_File reader;
    reader.Open(path, false, 0);
    for (const char* sentence : {"zz", "AB", "a"}) {
        std::string key = sentence;
        TBEEntry found;
        EXPECT_EQ(reader.FindEntry(key, found, true), std::string(sentence) == "AB") << sentence;
        // A failed lookup still fills in the entry at which the search ended, so a filled entry
        // does not mean success; only the returned value does.
        EXPECT_EQ(found.source, "Ab");
    }
}

TEST(ArchiveFormat, TheSoundnessCheckJudgesTheHeader)
{
    TempFolder folder;
    const std::string sound = SoundArchiveBytes(folder);
    // A case that is not acceptable must fail to open. The two middle flags are compared with the
    // verdict, and the last one expects an exception of its own.
    struct Case {
        const char* name;
        std::function<void(std::string&)> change;
        bool acceptable;
        bool needsRepair;
        bool needsConversion;
        bool wrongCharacterSet;
    };
    // A wrong file end or node table bound is refused, yet the same wrong file end with the change
    // flag set only asks for repair. Bad roots, list heads and counts also ask for repair. In
    // version 3 the nonsense sizes 7 and 9 do not matter, since such a file goes to conversion.
    const Case cases[] = {
        {"sound", [](std::string&) {}, true, false, false, false},
        {"48 bytes", [](std::string& b) { b.resize(48); PutU32(b, 40, 48); PutU32(b, 16, 48); }, false, false, false, false},
        {"file end one more", [](std::string& b) { PutU32(b, 40, U32At(b, 40) + 1); }, false, false, false, false},
        {"file end one less", [](std::string& b) { PutU32(b, 40, U32At(b, 40) - 1); }, false, false, false, false},
        {"node table start below the header", [](std::string& b) { PutU32(b, 12, 40); }, false, false, false, false},
        {"node table end past the file", [](std::string& b) { PutU32(b, 16, U32At(b, 40) + 20); }, false, false, false, false},
        {"node table end before its start", [](std::string& b) { PutU32(b, 16, 48); }, false, false, false, false},
        {"file end off while a change was under way", [](std::string& b) { PutU16(b, 8, 1); PutU32(b, 40, U32At(b, 40) + 1); }, true, true, false, false},
        {"reserved field set", [](std::string& b) { PutU32(b, 28, 1); }, true, true, false, false},
        {"forward root outside the table", [](std::string& b) { PutU32(b, 20, 40048); }, true, true, false, false},
        {"reverse root outside the table", [](std::string& b) { PutU32(b, 24, 20); }, true, true, false, false},
        {"free-node head outside the table", [](std::string& b) { PutU32(b, 32, 40060); }, true, true, false, false},
        {"free-block head inside the node table", [](std::string& b) { PutU32(b, 36, 100); }, true, true, false, false},
        {"entry count off", [](std::string& b) { PutU32(b, 44, 3); }, true, true, false, false},
        {"version 3 with character set 2", [](std::string& b) { PutU16(b, 4, 3); PutU32(b, 40, 7); PutU32(b, 16, 9); }, true, false, true, false},
        {"version 5", [](std::string& b) { PutU16(b, 4, 5); }, false, false, false, false},
        {"character set 1", [](std::string& b) { PutU16(b, 6, 1); }, true, false, false, true},
        {"foreign signature", [](std::string& b) { b.replace(0, 4, "ABCD"); }, true, false, false, false},
    };
    for (const Case& c : cases) {
        std::string bytes = sound;
        c.change(bytes);
        const auto path = folder / "judged.tma";
        WriteWholeFile(path, bytes);
        // Declared inside the loop, so the file is closed before the next case writes over the
        // same path.
        TBE_File file;
        if (!c.acceptable) {
            EXPECT_THROW(file.Open(path, false, 0), TBE_File::TBEBadFileErrorException) << c.name;
            EXPECT_FALSE(file.IsOpen()) << c.name;
            continue;
        }
        // The header passes as acceptable, but Open still throws, so there is no verdict to
        // compare.
        if (c.wrongCharacterSet) {
            EXPECT_THROW(file.Open(path, false, 0), TBE_File::TBEWrongCharacterSetErrorException) << c.name;
            continue;
        }
        file.Open(path, false, 0);
        const ArchiveVerdict verdict = file.CheckSoundness();
        EXPECT_TRUE(verdict.acceptable) << c.name;
        EXPECT_EQ(verdict.needsRepair, c.needsRepair) << c.name;
        EXPECT_EQ(verdict.needsConversion, c.needsConversion) << c.name;
    }
}

TEST(ArchiveFormat, ACreationStoppedPartWayIsLaidOutAgain)
{
    TempFolder folder;
    const auto fresh = folder / "fresh.tma";
    {
        TBE_File file;
        OpenArchive(file, fresh);
    }
    const std::string complete = ReadWholeFile(fresh);
    // A creation stopped right after its header: the change flag is set, and the table end, the
    // free-node head and the file end are still 0.
    std::string started = complete.substr(0, 48);
    PutU16(started, 8, 1);
    PutU32(started, 16, 0);
    PutU32(started, 32, 0);
    PutU32(started, 40, 0);
    // 20000 bytes are 1000 of the 2000 spare nodes. The free-node head is already set, while the
    // table end and the file end are not.
    std::string halfway = started + complete.substr(48, 20000);
    PutU32(halfway, 32, 48);
    for (const std::string& stopped : {started, halfway}) {
        const auto path = folder / "stopped.tma";
        WriteWholeFile(path, stopped);
        TBE_File file;
        // Opening for writing is enough to lay the archive out again; no repair is asked for.
        file.Open(path, true, 0);
        file.Close();
        EXPECT_TRUE(ReadWholeFile(path) == complete) << stopped.size();
    }
}
