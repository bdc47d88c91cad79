// What the archive tests share: entries made from texts, archives made in a temporary
// folder with the library, and an independent reader of an archive's bytes that checks
// the indexes and free lists the way the format lays them out.
#pragma once

#include "engine/enja/tma/TBEEntry.h"
#include "engine/enja/tma/TBE_File.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace enja::test {

TBEEntry MakeEntry(const std::string& source, const std::string& first, const std::string& second = "",
                   const std::string& third = "");

// Opens (creating when missing) an archive for reading and writing.
void OpenArchive(TBE_File& file, const std::filesystem::path& path);

std::uint32_t U32At(const std::string& bytes, std::size_t offset);
std::uint16_t U16At(const std::string& bytes, std::size_t offset);
void PutU32(std::string& bytes, std::size_t offset, std::uint32_t value);
void PutU16(std::string& bytes, std::size_t offset, std::uint16_t value);

// The archive's bytes read afresh, and what they hold.
class RawArchive {
public:
    explicit RawArchive(const std::filesystem::path& path);

    // Problems found in the structure; empty when every check passes: the nodes reachable
    // from each root by downward links, their number against the entry count, each stored
    // key found by a search of both indexes, the forward index's keys in ascending order,
    // and both free lists in the table or file, ordered and free of loops.
    std::vector<std::string> Problems() const;
    // The stored entries in forward-index order: normalised key -> record texts.
    std::vector<std::pair<std::string, TBEEntry>> EntriesInOrder() const;
    std::uint32_t EntryCount() const { return U32At(bytes_, 44); }
    const std::string& Bytes() const { return bytes_; }

private:
    struct Node {
        std::uint32_t entry, parent, left, right, bit;
    };
    bool IsNode(std::uint32_t offset) const;
    Node NodeAt(std::uint32_t offset) const;
    TBEEntry EntryAt(std::uint32_t block) const;
    std::uint32_t Search(const std::string& key, bool forward) const;
    void InOrder(std::uint32_t node, std::vector<std::uint32_t>& leaves, std::size_t& budget) const;

    std::string bytes_;
};

} // namespace enja::test
