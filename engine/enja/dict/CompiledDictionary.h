// The representations of compiled system dictionaries, format 4.0 and format 5.0, over a
// file mapped read-only: exact and prefix look-ups through the sorted index (when the keys
// are in order, from the rows of the key's first bytes, most rows told apart by their
// first eight bytes noted at open, most keys that no row begins with refused before the
// search by a filter of those bytes; else with a resumable cache), the
// entry table walked both ways, and the named interfaces made on
// first request. The file never changes, so every change is refused. Entries and
// iterators do not keep the dictionary alive: it must outlive them (FinePOSes and
// paraphrases count it).
#pragma once

#include "engine/enja/dict/CompiledImage.h"
#include "engine/enja/dict/PrefixFilter.h"
#include "engine/enja/dict/Representations.h"
#include "engine/enja/dict/WordLists.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace enja {

class DictionaryRep_EX_Compiled : public DictionaryRep_EX {
public:
    // Look-up texts longer than this find nothing.
    static constexpr std::size_t kMaxKeyBytes = 1023;

    ~DictionaryRep_EX_Compiled() override;

    WORD GetId() const override { return image_.GetHeader().id; }
    void SetId(WORD id) override;
    AttributeBits GetAttributeBits() const override { return image_.GetHeader().attributes; }
    void SetAttributeBits(const AttributeBits& bits) override;
    ForwardIterator<Entry_EX> LookupByText(const char* text, std::size_t length,
                                           MaybeAnyLongerCallback* callback) override;
    void CollectByText(const char* text, std::size_t length, MaybeAnyLongerCallback* callback,
                       std::vector<Entry_EX>& entries) override;
    ForwardIterator<Entry_EX> LookupByPrefix(std::string_view text) override;
    DictionaryInterface_* GetInterface(const char* name) override;
    AlmightyIdiomInterface_* GetAlmightyIdiomInterface() override;
    CannotBeginSentInterface_* GetCannotBeginSentInterface() override;
    CannotEndSentInterface_* GetCannotEndSentInterface() override;
    CannotBeginAndEndSentInterface_* GetCannotBeginAndEndSentInterface() override;
    CanUseUpPeriodInterface_* GetCanUseUpPeriodInterface() override;
    SingleWordsWithPeriodsInterface_* GetSingleWordsWithPeriodsInterface() override;
    LowerCaseWordsInterface_* GetLowerCaseWordsInterface() override;
    GrammaticalFormWordsInterface_* GetGrammaticalFormWordsInterface() override;
    bool IsWritable() const override { return false; }
    BidirectionalIterator<Entry_EX> Begin() override;
    BidirectionalIterator<Entry_EX> End() override;
    BidirectionalIterator<Entry_EX> Find(const Entry_EX& entry) override;
    Entry_EX AddEntry(std::string_view headword) override;
    void RemoveEntry(const Entry_EX& entry) override;
    // The file never changes; learned values do (CompiledLearningChanges).
    std::optional<std::uint64_t> ChangeSerial() const override;

    const compiled::CompiledImage& Image() const { return image_; }
    // A new entry representation, of this dictionary's format, for an entry record.
    virtual Entry_EX MakeEntry(DWORD locator) = 0;
    // The semantic slots of a block, decoded once and kept as long as the dictionary.
    const SemanticSlots* KeptSlots(DWORD block);
    // Throws NotSupportedOnReadOnlyDictionary on this dictionary.
    [[noreturn]] void RefuseChange();

    // The text of an index row's key, and its entry.
    const char* RowKey(DWORD row) const;
    DWORD RowEntry(DWORD row) const;
    DWORD RowCount() const { return image_.GetHeader().indexRowCount; }

protected:
    // Takes ownership of the descriptor; throws CorruptDictionary or std::bad_alloc.
    DictionaryRep_EX_Compiled(int descriptor, const compiled::Layout& layout);

    // The interfaces that differ by format, made on first request.
    virtual std::unique_ptr<DictionaryInterface_> NewLearningInterface() = 0;
    virtual std::unique_ptr<DictionaryInterface_> NewInfoInterface() = 0;
    virtual std::unique_ptr<AlmightyIdiomInterface_> NewIdiomInterface() = 0;
    virtual std::unique_ptr<GrammaticalFormWordsInterface_> NewFormsInterface() = 0;

private:
    // The interface of the slot numbered as the names are compared.
    DictionaryInterface_* InterfaceAt(std::size_t slot);
    // What kept holds, made first by make when it holds nothing.
    template <class Interface, class Make>
    Interface* MadeOnce(std::unique_ptr<Interface>& kept, Make make);
    // Rows [first, last) of a search.
    struct SearchRange {
        DWORD first = 0;
        DWORD last = 0;
    };
    // The first bytes of a text as the search compares them: case folded except the
    // second byte of a two-byte character, the first byte highest, zeros after the text.
    struct CollationPrefix {
        std::uint64_t bytes = 0;
        std::size_t length = 0; // the text's bytes it holds, up to a NUL
        bool trail = false;     // whether byte `length` is the second of a character
    };
    static constexpr std::size_t kPrefixBytes = sizeof(std::uint64_t);
    static CollationPrefix PrefixOf(const char* text, std::size_t limit);
    // The prefix of a row's key, NUL-ended within the file: as PrefixOf reads it, a word
    // at a time when its first bytes are ASCII.
    static CollationPrefix RowPrefixOf(const char* key);
    // Whether a row's key does not come before the key of the row before it, given both
    // keys' prefixes.
    bool KeyFollows(DWORD row, const CollationPrefix& before, const CollationPrefix& prefix) const;
    // A key to search for, with its collation prefix, the mask that keeps as many bytes
    // of a row's prefix as the key's holds, and whether the key goes on past its prefix.
    struct SearchKey {
        std::string_view text;
        CollationPrefix prefix;
        std::uint64_t mask = 0;
        bool longer = false;
    };
    static SearchKey SearchKeyOf(std::string_view key);
    // The mask that keeps a prefix's first length bytes.
    static std::uint64_t LengthMask(std::size_t length);
    // The first index row whose key is not before the key under the counted collation
    // over the key's length; RowCount() when there is none.
    DWORD FindRow(const SearchKey& key);
    bool CanResume(const std::string& key) const;
    DWORD ScanFrom(DWORD row, const std::string& key) const;
    // The first row of [first, last) that is not before the key; last when there is none.
    DWORD LowerBound(const std::string& key, DWORD first, DWORD last) const;
    // For keys in order: whether the row's prefix agrees with the key's over its bytes.
    bool PrefixAgrees(DWORD row, const SearchKey& key) const;
    DWORD OrderedLowerBound(const SearchKey& key, const SearchRange& range) const;
    bool RowBefore(DWORD row, const std::string& key) const;
    // When the keys are in order, notes where the rows of each first byte start.
    void IndexFirstBytes();
    // A key's first byte as the search compares it; -1 for an empty key.
    static int FirstByteOf(const char* key);
    // For the first bytes with many rows, notes where the rows of each second byte start.
    void IndexSecondBytes();
    // A key's second byte as the search compares it after a first byte `first`: as it
    // stands after a lead byte, case folded otherwise; 0 at the key's end.
    static std::size_t SecondByteOf(int first, const char* key);
    // The rows among which a key with the first byte `first` has its place.
    SearchRange RowsOfFirstBytes(int first, std::string_view key) const;
    // When the keys are in order, fills the filter of the rows' prefixes, whose lengths
    // are given.
    void IndexRowPrefixes(const std::vector<std::uint8_t>& lengths);

    compiled::CompiledImage image_;

    // Set once at open: whether the keys are in order, and then the first row whose key's
    // first byte (case folded) is the index or more, an empty key counting before any byte.
    bool keysInOrder_ = false;
    std::array<DWORD, 257> firstByteRows_{};
    // For a first byte with an entry here, the first row of its own whose key's second byte
    // (as SecondByteOf reads it) is the index or more; the others have none.
    using SecondByteRows = std::array<DWORD, 257>;
    std::array<std::unique_ptr<SecondByteRows>, 256> secondByteRows_{};
    // For keys in order, each row's key's first bytes, as PrefixOf reads them: most
    // comparisons of a search are decided by these without reading the key.
    std::vector<std::uint64_t> rowPrefixes_;
    // For keys in order, the rows' prefixes at each of their lengths.
    PrefixFilter rowPrefixFilter_;

    std::mutex lookupLock_;
    std::string cachedText_;
    DWORD cachedRow_ = 0;

    // Made after the image, so destroyed before it; the learning interface saves its
    // weights as it goes.
    std::mutex interfaceLock_;
    std::unique_ptr<DictionaryInterface_> learning_;
    std::unique_ptr<DictionaryInterface_> info_;
    std::unique_ptr<AlmightyIdiomInterface_> idioms_;
    std::unique_ptr<GrammaticalFormWordsInterface_> forms_;
    std::unique_ptr<LowerCaseWordsInterface_Lookup> lowerCaseWords_;
    std::unique_ptr<CannotBeginSentInterface_Lookup> cannotBeginSent_;
    std::unique_ptr<CannotEndSentInterface_Lookup> cannotEndSent_;
    std::unique_ptr<CannotBeginAndEndSentInterface_Lookup> cannotBeginAndEndSent_;
    std::unique_ptr<CanUseUpPeriodInterface_Lookup> canUseUpPeriod_;
    std::unique_ptr<SingleWordsWithPeriodsInterface_Lookup> singleWordsWithPeriods_;

    std::mutex slotsLock_;
    std::unordered_map<DWORD, std::unique_ptr<SemanticSlots>> keptSlots_;
};

class DictionaryRep_EX_40Compiled final : public DictionaryRep_EX_Compiled {
public:
    explicit DictionaryRep_EX_40Compiled(int descriptor);
    Entry_EX MakeEntry(DWORD locator) override;

private:
    std::unique_ptr<DictionaryInterface_> NewLearningInterface() override;
    std::unique_ptr<DictionaryInterface_> NewInfoInterface() override;
    std::unique_ptr<AlmightyIdiomInterface_> NewIdiomInterface() override;
    std::unique_ptr<GrammaticalFormWordsInterface_> NewFormsInterface() override;
};

class DictionaryRep_EX_50Compiled final : public DictionaryRep_EX_Compiled {
public:
    explicit DictionaryRep_EX_50Compiled(int descriptor);
    Entry_EX MakeEntry(DWORD locator) override;

private:
    std::unique_ptr<DictionaryInterface_> NewLearningInterface() override;
    std::unique_ptr<DictionaryInterface_> NewInfoInterface() override;
    std::unique_ptr<AlmightyIdiomInterface_> NewIdiomInterface() override;
    std::unique_ptr<GrammaticalFormWordsInterface_> NewFormsInterface() override;
};

} // namespace enja
