#include "Word97File.h"

#include "platform/storage/CompoundFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace editor::testing {

namespace {

// Little-endian numbers written into a buffer at fixed offsets.
void Put16(std::string& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

void Put32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    Put16(bytes, at, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

void WriteStream(IStorage& root, const char16_t* name, const std::string& bytes)
{
    com::ComPtr<IStream> stream;
    ASSERT_EQ(root.CreateStream(name, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                stream.ReleaseAndGetAddressOf()),
              S_OK);
    ULONG written = 0;
    ASSERT_EQ(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written), S_OK);
    ASSERT_EQ(written, bytes.size());
}
} // namespace

// A Word 97 document of the smallest form: the file information block, the main text as
// one piece of UTF-16 text, and the table stream holding the piece table. Paragraphs end
// with CR, as Word writes them.
void WriteWord97(const std::filesystem::path& path, std::u16string_view text)
{
    constexpr std::size_t kTextAt = 0x400;
    std::string document(kTextAt, '\0');
    Put16(document, 0x00, 0xA5EC); // the identifier of a Word document
    Put16(document, 0x02, 0x00C1); // Word 97
    Put16(document, 0x06, 0x0409); // US English
    Put16(document, 0x0A, 0x1200); // the table stream "1Table", extended characters
    Put16(document, 0x0C, 0x00BF);
    Put32(document, 0x18, kTextAt); // where the text begins and ends
    Put32(document, 0x1C, static_cast<std::uint32_t>(kTextAt + 2 * text.size()));
    Put16(document, 0x20, 14);   // 14 shorts follow
    Put16(document, 0x3E, 22);   // 22 longs follow
    Put16(document, 0x98, 0x5D); // 93 offset and length pairs follow
    for (char16_t unit : text) {
        document += static_cast<char>(unit & 0xFF);
        document += static_cast<char>(unit >> 8);
    }
    // antiword refuses a stream this short as "too small to handle"; at 4 KB it reads it.
    document.resize(std::max<std::size_t>(document.size(), 0x1000), '\0');
    Put32(document, 0x40, static_cast<std::uint32_t>(document.size()));
    Put32(document, 0x4C, static_cast<std::uint32_t>(text.size())); // characters of the main text

    // The piece table: character positions 0 and the end, one piece of UTF-16 text at its
    // byte offset (bit 30 clear).
    std::string table(1 + 4 + 8 + 8, '\0');
    table[0] = 0x02;
    Put32(table, 1, 16);
    Put32(table, 5, 0);
    Put32(table, 9, static_cast<std::uint32_t>(text.size()));
    Put32(table, 15, kTextAt);
    Put32(document, 0x1A2, 0); // the piece table's place and size in the table stream
    Put32(document, 0x1A6, static_cast<std::uint32_t>(table.size()));
    // A style sheet of no styles after it: the size of its header, then the header.
    std::string styles(2 + 18, '\0');
    Put16(styles, 0, 18);
    Put16(styles, 4, 10); // the size of a style's base part
    Put32(document, 0xA2, static_cast<std::uint32_t>(table.size()));
    Put32(document, 0xA6, static_cast<std::uint32_t>(styles.size()));
    table += styles;

    com::ComPtr<IStorage> root =
        storage::CreateCompoundFile(path, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED);
    ASSERT_TRUE(root);
    WriteStream(*root, u"WordDocument", document);
    WriteStream(*root, u"1Table", table);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
}

} // namespace editor::testing
