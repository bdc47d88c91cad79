// One open user-dictionary file: opens or creates it and checks its header, rebuilds the
// two in-memory indexes (entries in content order by their first form, and every form's
// upper-cased key text) from the records, caches the entries it reads, and adds, deletes,
// replaces, looks up and walks entries. Each change is on the disk before the indexes and
// the cache take it. Not thread-safe: the caller serialises every call, iterators included.
#pragma once

#include "engine/enja/dict/Iterators.h"
#include "engine/enja/userdict/MultiStreamFile.h"
#include "engine/enja/userdict/RandomAccessIterator.h"
#include "engine/enja/userdict/SetWithSmartIterators.h"
#include "engine/enja/userdict/UDEntryInOSS_EX.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace enja {

class UDFile_EX_50 : public MultiStreamFile {
public:
    static constexpr DWORD kSignature = 0x2FAD0807;

    // A stored entry by record number, or an entry that is only a probe.
    struct GroupLeaderIndexKey {
        DWORD record = 0;
        const UDEntryInOSS_EX* entry = nullptr;
        struct Pred {
            UDFile_EX_50* file;
            bool operator()(const GroupLeaderIndexKey& a, const GroupLeaderIndexKey& b) const;
        };
    };
    struct InflectionIndexKey {
        std::u16string text;
        DWORD record = 0;
        BYTE form = 0;
        struct Pred {
            bool operator()(const InflectionIndexKey& a, const InflectionIndexKey& b) const;
        };
    };
    using GroupLeaderIndex = SetWithSmartIterators<GroupLeaderIndexKey, GroupLeaderIndexKey::Pred>;
    using InflectionIndex = SetWithSmartIterators<InflectionIndexKey, InflectionIndexKey::Pred>;
    using EntryIterator = RandomAccessIterator<UDEntryInOSS_EX>;

    // Creates a new file (which must not exist) with its header committed, or opens an
    // existing one.
    UDFile_EX_50(const std::filesystem::path& path, bool create, DiskWriteHook hook = {});
    ~UDFile_EX_50() override;

    // Stores the normalized entry; the iterator stands at it in content order.
    // InvalidEntry, NonUniqueEntry.
    EntryIterator AddEntry(const UDEntryInOSS_EX& entry);
    // Removes the stored entry of the same content; the iterator stands at the entry that
    // followed it. Throws the HRESULT E_INVALIDARG when there is none.
    EntryIterator DeleteEntry(const UDEntryInOSS_EX& entry);
    // Stores the new entry in place of the old one; the iterator stands at the new entry.
    EntryIterator ReplaceEntry(const UDEntryInOSS_EX& oldEntry, const UDEntryInOSS_EX& newEntry);
    bool ContainsEntry(const UDEntryInOSS_EX& entry);

    // The entries with a form whose key equals the text ignoring case, once per such form;
    // anyLonger tells whether a longer key begins with the text.
    std::vector<UDEntryInOSS_EX> Lookup(std::u16string_view text, bool* anyLonger = nullptr);
    // The entries with a form whose key equals the text ignoring case, each once.
    ForwardIterator<UDEntryInOSS_EX> LookupIterator(std::u16string_view text, bool* anyLonger = nullptr);
    // The inflection index from the first key not less than the upper-cased text.
    EntryIterator SeekInflection(std::u16string_view text, bool* anyLonger = nullptr);
    // The content order from the first entry not less than one whose only field is form 0.
    EntryIterator SeekGroupLeader(std::u16string_view text);

    DWORD EntryCount() const { return static_cast<DWORD>(groupLeaders_.Size()); }
    bool IsDirty() const { return IsWriting(); }
    void Flush() { CloseStream(); }

    // The stored entry of a record, checked: CorruptUDFile when it fails the entry checks.
    UDEntryInOSS_EX ValidEntryOf(DWORD record);

private:
    const UDEntryInOSS_EX& EntryOf(DWORD record);
    const UDEntryInOSS_EX& EntryOfKey(const GroupLeaderIndexKey& key);
    UDEntryInOSS_EX& LoadEntry(DWORD record);
    void GrowCacheFor(DWORD record);
    void ReadHeader();
    void BuildIndexes();
    DWORD WriteNewRecord(const UDEntryInOSS_EX& entry);
    void InsertInflectionKeys(DWORD record, const UDEntryInOSS_EX& entry);
    void RemoveInflectionKeys(DWORD record, const UDEntryInOSS_EX& entry);
    // Indexes a record that is on the disk; on failure the record is removed again.
    EntryIterator IndexNewRecord(DWORD record);
    void ForgetRecord(DWORD record) noexcept;
    EntryIterator ReplaceSameEntry(const UDEntryInOSS_EX& oldEntry, const UDEntryInOSS_EX& newEntry);
    InflectionIndex::SmartIterator InflectionLowerBound(std::u16string_view text);
    bool AnyLongerKey(InflectionIndex::SmartIterator position, std::u16string_view text);

    std::vector<std::unique_ptr<UDEntryInOSS_EX>> cache_;
    GroupLeaderIndex groupLeaders_;
    InflectionIndex inflections_;
};

// Orders entries by content: group leaders, part of speech, forms (each ignoring case and
// then exactly), translation, subtypes, semantic slots, inflection and postpositions.
int CompareEntries(const UDEntryInOSS_EX& x, const UDEntryInOSS_EX& y);

} // namespace enja
