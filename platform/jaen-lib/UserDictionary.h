// A user (or technical) dictionary: its entries, kept in a record log of additions and
// deletions in "<base>.jud" ("<base>.jtd" for technical dictionaries). Every change is on
// disk before it returns; changes another process made are read before each change and
// before each look-up.
#pragma once

#include "platform/jaen-lib/DictEntry.h"
#include "platform/jaen-lib/RecordLog.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace jaenlib {

class UserDictionary {
public:
    static constexpr std::string_view kMagic = "JAEN-UDIC 1\n";

    // Opens an existing dictionary file; throws LibraryError (kDictionaryDamaged, kFileError).
    explicit UserDictionary(const std::filesystem::path& file);

    // Creates "<base>.jud" with its companions ".pri" and ".tem" in `folder`; throws
    // LibraryError(kDictionaryExists) when the dictionary file is there already.
    static void Create(const std::filesystem::path& folder, const std::string& baseFileName);

    // Adds an entry, replacing the same entry (SameEntry); throws kEntryRefused for one that
    // could not be listed back.
    void Add(const DictEntry& entry);
    // Adds many entries with one write.
    void AddAll(const std::vector<DictEntry>& entries);
    // Throws LibraryError(kEntryMissing) when the dictionary has no such entry.
    void Delete(const DictEntry& entry);

    // Reads what other processes changed.
    void Refresh();

    const std::vector<DictEntry>& Entries() const { return entries_; }
    std::vector<const DictEntry*> FindHeadword(std::string_view headword) const;
    // The longest headword in the dictionary, in bytes (for longest-match look-ups).
    std::size_t LongestHeadword() const { return longest_; }

private:
    enum Kind : std::uint8_t { kAdd = 1, kDelete = 2 };

    void Apply(const LogRecord& record);
    void ApplyAdd(const DictEntry& entry);
    bool ApplyDelete(const DictEntry& entry);
    RecordLog::Sink Applier();

    RecordLog log_;
    std::vector<DictEntry> entries_;
    std::size_t longest_ = 0;
};

} // namespace jaenlib
