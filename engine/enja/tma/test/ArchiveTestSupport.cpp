/*
 * Makes small archives and checks their raw bytes without the library's index code. Numbers are
 * stored big-endian, and offsets count from the start of the file. Both indexes are trees of
 * 20-byte nodes: a link to a node with a larger bit number goes down, and another non-zero link
 * ends the path at an entry's node. The search, the in-order walk and the structure check rest on
 * that one rule.
 */
#include "engine/enja/tma/test/ArchiveTestSupport.h"

#include "engine/enja/tma/ArchiveText.h"
#include "platform/base/test/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace enja::test {

TBEEntry MakeEntry(const std::string& source, const std::string& first, const std::string& second,
                   const std::string& third)
{
    TBEEntry entry;
    entry.source = source;
    entry.targets = {first, second, third};
    return entry;
}

void OpenArchive(TBE_File& file, const std::filesystem::path& path)
{
    if (!std::filesystem::exists(path))
        WriteWholeFile(path, "");
    file.Open(path, true, 0);
}

// The bytes 00 00 01 2C give 300. The cast to unsigned char keeps a byte above 127 from spreading
// its sign over the higher bits, and at() throws when the offset runs past the end.
std::uint32_t U32At(const std::string& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
}

std::uint16_t U16At(const std::string& bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.at(offset)) << 8 |
                                      static_cast<unsigned char>(bytes.at(offset + 1)));
}

void PutU32(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes.at(offset + i) = static_cast<char>(value >> (24 - 8 * i));
}

void PutU16(std::string& bytes, std::size_t offset, std::uint16_t value)
{
    bytes.at(offset) = static_cast<char>(value >> 8);
    bytes.at(offset + 1) = static_cast<char>(value & 0xFF);
}

RawArchive::RawArchive(const std::filesystem::path& path) : bytes_(ReadWholeFile(path)) {}

// A node must lie on the 20-byte grid of the table, whose start and end are stored at 12 and 16.
// In a table from 100 to 160, the offsets 100, 120 and 140 pass, while 110 and 160 fail.
bool RawArchive::IsNode(std::uint32_t offset) const
{
    const std::uint32_t start = U32At(bytes_, 12);
    const std::uint32_t end = U32At(bytes_, 16);
    return offset >= start && offset + 20 <= end && (offset - start) % 20 == 0;
}

RawArchive::Node RawArchive::NodeAt(std::uint32_t offset) const
{
    return {U32At(bytes_, offset), U32At(bytes_, offset + 4), U32At(bytes_, offset + 8), U32At(bytes_, offset + 12),
            U32At(bytes_, offset + 16)};
}

TBEEntry RawArchive::EntryAt(std::uint32_t block) const
{
    TBEEntry entry;
    entry.forwardNode = U32At(bytes_, block + 4);
    entry.reverseNode = U32At(bytes_, block + 8);
    // Four zero-terminated texts follow one another from +24, so a source of 2 bytes puts the
    // first target at +27.
    std::size_t at = block + 24;
    std::string* texts[] = {&entry.source, &entry.targets[0], &entry.targets[1], &entry.targets[2]};
    for (std::string* text : texts) {
        *text = std::string(bytes_.c_str() + at);
        at += text->size() + 1;
    }
    return entry;
}

namespace {

// Forward counts from the top bit of the first byte, reverse from the lowest bit of the last byte.
// For the one-byte key "A" (0x41) forward bits 1 and 7 are 1, and so are reverse bits 0 and 6.
// Bits past the key's end read as 0.
int Bit(const std::string& key, std::uint32_t i, bool forward)
{
    const std::size_t byte = i / 8;
    if (byte >= key.size())
        return 0;
    const auto value = static_cast<unsigned char>(forward ? key[byte] : key[key.size() - 1 - byte]);
    return forward ? (value >> (7 - i % 8)) & 1 : (value >> (i % 8)) & 1;
}

} // namespace

// Returns the node where the path ends without comparing the key, so the caller must check that it
// is the right one. A result of 0 means that the path broke off.
std::uint32_t RawArchive::Search(const std::string& key, bool forward) const
{
    std::uint32_t node = U32At(bytes_, forward ? 20 : 24);
    std::uint32_t previousBit = 0;
    bool first = true;
    for (std::size_t steps = 0; node != 0 && IsNode(node) && steps < 100000; ++steps) {
        const Node current = NodeAt(node);
        // A root that tests bit 0 is not larger than the starting value 0, so without the first
        // flag the search would end there at once.
        if (!first && current.bit <= previousBit)
            return node;
        first = false;
        previousBit = current.bit;
        // The number 0xFFFF tests no bit, so whichever link is set is followed.
        node = current.bit == 0xFFFF ? (current.left != 0 ? current.left : current.right)
                                     : (Bit(key, current.bit, forward) ? current.right : current.left);
    }
    return 0;
}

void RawArchive::InOrder(std::uint32_t node, std::vector<std::uint32_t>& leaves, std::size_t& budget) const
{
    if (budget-- == 0 || !IsNode(node))
        return;
    const Node current = NodeAt(node);
    // Left before right gives ascending keys, because a 0 bit sorts before a 1 bit. A link that
    // does not go down, even one to the node itself, stands for an entry.
    for (std::uint32_t link : {current.left, current.right}) {
        if (link == 0)
            continue;
        if (link != node && IsNode(link) && NodeAt(link).bit > current.bit)
            InOrder(link, leaves, budget);
        else
            leaves.push_back(link);
    }
}

std::vector<std::pair<std::string, TBEEntry>> RawArchive::EntriesInOrder() const
{
    std::vector<std::uint32_t> leaves;
    std::size_t budget = (U32At(bytes_, 16) - U32At(bytes_, 12)) / 20 + 1;
    if (U32At(bytes_, 20) != 0)
        InOrder(U32At(bytes_, 20), leaves, budget);
    std::vector<std::pair<std::string, TBEEntry>> entries;
    for (std::uint32_t leaf : leaves) {
        TBEEntry entry = EntryAt(NodeAt(leaf).entry);
        // The std::move is only a cast here, so the key is still made from an intact source before
        // the pair takes the entry over.
        entries.emplace_back(NormalisedText(entry.source, true), std::move(entry));
    }
    return entries;
}

std::vector<std::string> RawArchive::Problems() const
{
    std::vector<std::string> problems;
    const std::uint32_t count = EntryCount();
    for (bool forward : {true, false}) {
        std::set<std::uint32_t> seen;
        std::vector<std::uint32_t> pending;
        if (U32At(bytes_, forward ? 20 : 24) != 0)
            pending.push_back(U32At(bytes_, forward ? 20 : 24));
        while (!pending.empty() && seen.size() <= count) {
            const std::uint32_t node = pending.back();
            pending.pop_back();
            if (!IsNode(node) || !seen.insert(node).second) {
                problems.push_back("a node is outside the table or reached twice");
                break;
            }
            const Node current = NodeAt(node);
            if (current.parent != 0 && !IsNode(current.parent))
                problems.push_back("a parent is outside the table");
            for (std::uint32_t link : {current.left, current.right})
                if (link != 0 && link != node && IsNode(link) && NodeAt(link).bit > current.bit) {
                    if (NodeAt(link).parent != node)
                        problems.push_back("a child does not name its parent");
                    pending.push_back(link);
                }
        }
        if (seen.size() != count)
            problems.push_back(std::string(forward ? "forward" : "reverse") + " index holds " +
                               std::to_string(seen.size()) + " nodes for " + std::to_string(count) + " entries");
    }
    const auto entries = EntriesInOrder();
    if (entries.size() != count)
        problems.push_back("the in-order walk finds " + std::to_string(entries.size()) + " entries");
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (!(entries[i - 1].first < entries[i].first))
            problems.push_back("keys out of order: " + entries[i - 1].first + " / " + entries[i].first);
    for (const auto& [key, entry] : entries)
        for (bool forward : {true, false}) {
            const std::uint32_t found = Search(key, forward);
            // Zero is tested apart, since a block that names node 0 would otherwise agree with a
            // failed search.
            if (found == 0 || found != entry.Node(forward))
                problems.push_back("search misses " + key);
        }
    std::set<std::uint32_t> spare;
    // Spare nodes are chained through their parent field, from the head stored at 32.
    for (std::uint32_t node = U32At(bytes_, 32); node != 0; node = NodeAt(node).parent)
        if (!IsNode(node) || !spare.insert(node).second) {
            problems.push_back("the free-node list leaves the table or loops");
            break;
        }
    std::set<std::uint32_t> free;
    std::uint16_t previousSize = 0;
    for (std::uint32_t block = U32At(bytes_, 36); block != 0; block = U32At(bytes_, block + 4)) {
        if (block < U32At(bytes_, 16) || block + 8 > bytes_.size() || !free.insert(block).second) {
            problems.push_back("the free-block list leaves the data or loops");
            break;
        }
        // Free blocks run from small to large, equal sizes allowed, and hold 0 at +2. The bounds
        // test comes first because the size, this mark and the next offset lie in the block's
        // first 8 bytes.
        if (U16At(bytes_, block + 2) != 0 || U16At(bytes_, block) < previousSize)
            problems.push_back("the free-block list is out of order or holds a used block");
        previousSize = U16At(bytes_, block);
    }
    if (U32At(bytes_, 40) != bytes_.size())
        problems.push_back("the file end is not the file's length");
    return problems;
}

} // namespace enja::test
