// The temporary dictionary: the one writable in-memory dictionary of the engine, whose
// entries, FinePOSes and paraphrases are made and changed through the ordinary setters and
// live as long as the dictionary. Entries are kept in headword order (CompareHeadwords),
// equal headwords in the order they were added. One thread uses a temporary dictionary.
#pragma once

#include "engine/enja/dict/Collation.h"
#include "engine/enja/dict/RecycledBlocks.h"
#include "engine/enja/dict/Representations.h"

#include <memory>
#include <set>

namespace enja {

class TempDict_EX_DictionaryLearningInterface;

class DictionaryRep_EX_Temporary : public DictionaryRep_EX {
public:
    // The id a temporary dictionary has when it is made.
    static constexpr WORD kNewId = 30001;
    // Look-up texts are cut to this many bytes.
    static constexpr std::size_t kMaxTextBytes = 1023;

    DictionaryRep_EX_Temporary();
    ~DictionaryRep_EX_Temporary() override;

    WORD GetId() const override { return id_; }
    void SetId(WORD id) override { id_ = id; }
    AttributeBits GetAttributeBits() const override { return attributes_; }
    void SetAttributeBits(const AttributeBits& bits) override { attributes_ = bits; }
    ForwardIterator<Entry_EX> LookupByText(const char* text, std::size_t length,
                                           MaybeAnyLongerCallback* callback) override;
    void CollectByText(const char* text, std::size_t length, MaybeAnyLongerCallback* callback,
                       std::vector<Entry_EX>& entries) override;
    ForwardIterator<Entry_EX> LookupByPrefix(std::string_view text) override;
    DictionaryInterface_* GetInterface(const char* name) override;
    bool IsWritable() const override { return true; }
    BidirectionalIterator<Entry_EX> Begin() override;
    BidirectionalIterator<Entry_EX> End() override;
    BidirectionalIterator<Entry_EX> Find(const Entry_EX& entry) override;
    Entry_EX AddEntry(std::string_view headword) override;
    void RemoveEntry(const Entry_EX& entry) override;
    // Counts every change of the entries, their fields and the learned values.
    std::optional<std::uint64_t> ChangeSerial() const override;
    void NoteChange() { ++*changes_; }
    // The count of changes, shared with the entries: an entry still held after its
    // dictionary went counts into it harmlessly.
    const std::shared_ptr<std::uint64_t>& ChangeCount() const { return changes_; }

    // The learning interface once it has been asked for; null before.
    TempDict_EX_DictionaryLearningInterface* Learning() const { return learning_.get(); }

    // Orders entries by headword; texts compare with entries too.
    struct HeadwordOrder {
        using is_transparent = void;
        bool operator()(const Entry_EX& a, const Entry_EX& b) const;
        bool operator()(const Entry_EX& a, const char* b) const;
        bool operator()(const char* a, const Entry_EX& b) const;
    };
    // The set's nodes (three links, a colour and a handle) take recycled blocks: a guess
    // adds an entry for each word, and the next sentence's guesses take the blocks back.
    static constexpr std::size_t kEntryNodeBytes = 48;
    using Entries = std::multiset<Entry_EX, HeadwordOrder, RecycledAllocator<Entry_EX, kEntryNodeBytes>>;

private:
    Entries::iterator InsertionPlace(const char* headword);

    WORD id_ = kNewId;
    AttributeBits attributes_;
    Entries entries_;
    Entries::iterator cursor_; // where the last look-up by text stopped
    std::unique_ptr<TempDict_EX_DictionaryLearningInterface> learning_;
    std::shared_ptr<std::uint64_t> changes_ = std::make_shared<std::uint64_t>(0);
};

} // namespace enja
