// The handles through which the English-to-Japanese engine reaches every dictionary: a
// dictionary, an entry (one headword), a FinePOS (one sense of an entry, with its part of
// speech) and a paraphrase (one translation of a FinePOS). Each forwards to the
// representation operations of its dictionary kind; results that are handles come back
// counted. A FinePOS or a paraphrase counts its dictionary as well as its entry, so that it
// stays usable after every other handle on the dictionary has gone.
#pragma once

#include "engine/enja/dict/FeatureSet.h"
#include "engine/enja/dict/Iterators.h"
#include "engine/enja/dict/SharedHandle.h"
#include "platform/base/Types.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

class DictionaryRep_EX;
class EntryRep_EX;
class Entry_EX;
class FinePOS_EX;
class Paraphrase_EX;
class DictionaryInterface_;
class DictionaryLearningInterface_;
class AlmightyIdiomInterface_;

// The word-list interfaces, one type per list (WordLists.h).
template <class List>
class WordListInterface;
struct CannotBeginSentList;
struct CannotEndSentList;
struct CannotBeginAndEndSentList;
struct CanUseUpPeriodList;
struct SingleWordsWithPeriodsList;
struct LowerCaseWordsList;
struct GrammaticalFormWordsList;
using CannotBeginSentInterface_ = WordListInterface<CannotBeginSentList>;
using CannotEndSentInterface_ = WordListInterface<CannotEndSentList>;
using CannotBeginAndEndSentInterface_ = WordListInterface<CannotBeginAndEndSentList>;
using CanUseUpPeriodInterface_ = WordListInterface<CanUseUpPeriodList>;
using SingleWordsWithPeriodsInterface_ = WordListInterface<SingleWordsWithPeriodsList>;
using LowerCaseWordsInterface_ = WordListInterface<LowerCaseWordsList>;
using GrammaticalFormWordsInterface_ = WordListInterface<GrammaticalFormWordsList>;

// What only the entry representation interprets: the place of a FinePOS or a paraphrase
// (a record's address, an offset into a mapped file or an index).
using Locator = std::uintptr_t;

// Texts longer than this are found in no dictionary.
inline constexpr std::size_t kMaxLookupBytes = 255;

// 96 attribute bits of a dictionary or a paraphrase.
struct AttributeBits {
    std::array<DWORD, 3> words{};
    bool IsZero() const { return words[0] == 0 && words[1] == 0 && words[2] == 0; }
    friend bool operator==(const AttributeBits&, const AttributeBits&) = default;
};

// One item of a FinePOS: for the engine's core a domain (1 to 80) and its score.
struct FinePOSItem {
    DWORD value = 0;
    WORD score = 0;
    friend bool operator==(const FinePOSItem&, const FinePOSItem&) = default;
};
using FinePOSItems = std::vector<FinePOSItem>;

// The 80 domains of the engine, bit d - 1 for domain d.
using DomainBits = std::bitset<80>;

// The three source sub-part-of-speech texts of a FinePOS, each of up to 100 bytes.
struct SourceSubPOS {
    static constexpr std::size_t kMaxBytes = 100;
    std::array<std::array<char, kMaxBytes + 1>, 3> texts{};

    // The texts, each cut to 100 bytes.
    static SourceSubPOS From(std::string_view first, std::string_view second = {}, std::string_view third = {});
    std::string_view Text(int index) const;
    void SetText(int index, std::string_view text);
    friend bool operator==(const SourceSubPOS&, const SourceSubPOS&) = default;
};

// The three sub-POS texts as views, each cut as SourceSubPOS cuts it.
using SourceSubPOSViews = std::array<std::string_view, 3>;

// Told by a look-up that entries longer than the looked-up text may begin with it.
class MaybeAnyLongerCallback {
public:
    virtual ~MaybeAnyLongerCallback() = default;
    virtual void MaybeAnyLonger() = 0;
};

class Dictionary_EX : public DESharedHandle<DictionaryRep_EX> {
public:
    explicit Dictionary_EX(DictionaryRep_EX* rep);

    // A new, empty temporary dictionary (id 30001).
    static Dictionary_EX NewTemporaryDictionary();

    WORD GetId() const;
    void SetId(WORD id) const;
    AttributeBits GetAttributeBits() const;
    void SetAttributeBits(const AttributeBits& bits) const;
    // The entries for a text; a text of more than 255 bytes finds nothing without asking
    // the dictionary.
    ForwardIterator<Entry_EX> LookupByText(std::string_view text, MaybeAnyLongerCallback* callback = nullptr) const;
    ForwardIterator<Entry_EX> LookupByText(const char* text, MaybeAnyLongerCallback* callback = nullptr) const;
    // Appends the entries LookupByText gives to entries.
    void CollectByText(std::string_view text, MaybeAnyLongerCallback* callback, std::vector<Entry_EX>& entries) const;
    ForwardIterator<Entry_EX> LookupByPrefix(std::string_view text) const;
    DictionaryInterface_* GetInterface(const char* name) const;
    bool IsWritable() const;
    BidirectionalIterator<Entry_EX> Begin() const;
    BidirectionalIterator<Entry_EX> End() const;
    BidirectionalIterator<Entry_EX> Find(const Entry_EX& entry) const;
    Entry_EX AddEntry(std::string_view headword) const;
    void RemoveEntry(const Entry_EX& entry) const;

    // The learning interface; null when the dictionary has none, or when requireActive is
    // set and learning is not active.
    DictionaryLearningInterface_* GetLearningInterface(bool requireActive) const;
    AlmightyIdiomInterface_* GetAlmightyIdiomInterface() const;
    CannotBeginSentInterface_* GetCannotBeginSentInterface() const;
    CannotEndSentInterface_* GetCannotEndSentInterface() const;
    CannotBeginAndEndSentInterface_* GetCannotBeginAndEndSentInterface() const;
    CanUseUpPeriodInterface_* GetCanUseUpPeriodInterface() const;
    SingleWordsWithPeriodsInterface_* GetSingleWordsWithPeriodsInterface() const;
    LowerCaseWordsInterface_* GetLowerCaseWordsInterface() const;
    GrammaticalFormWordsInterface_* GetGrammaticalFormWordsInterface() const;
};

class Entry_EX : public DESharedHandle<EntryRep_EX> {
public:
    explicit Entry_EX(EntryRep_EX* rep);

    Dictionary_EX GetDictionary() const;
    // GetDictionary().GetLearningInterface(requireActive), without making the handle.
    DictionaryLearningInterface_* GetLearningInterface(bool requireActive) const;
    int GetHeadwordLength() const;
    void CopyHeadword(char* buffer, std::size_t size) const;
    const char* GetHeadwordText() const;
    // The headword as text: the kept text, or a copy cut to 255 bytes.
    std::string GetHeadword() const;
    bool IsSameEntry(const Entry_EX& other) const;
    ForwardIterator<FinePOS_EX> GetFinePOSes() const;
    // Whether the entry's FinePOSes and their paraphrases are listed newest first.
    bool ListsNewestFirst() const;
    FinePOS_EX AddFinePOS() const;
    void RemoveFinePOS(const FinePOS_EX& finePOS) const;
};

class FinePOS_EX {
public:
    // Counts the entry's dictionary, which must still be there.
    FinePOS_EX(Entry_EX entry, Locator locator, BYTE tag = 0);
    // The same, for a representation that holds the entry's dictionary: it is counted
    // without asking the entry.
    FinePOS_EX(DictionaryRep_EX& dictionary, Entry_EX entry, Locator locator, BYTE tag = 0);

    const Entry_EX& GetEntry() const { return entry_; }
    // The entry's dictionary, the one counted, without asking the entry again.
    const Dictionary_EX& GetDictionary() const { return dictionary_; }
    Locator GetLocator() const { return locator_; }
    BYTE GetTag() const { return tag_; }
    // The same FinePOS: the same entry and place.
    bool IsSame(const FinePOS_EX& other) const;

    ForwardIterator<Paraphrase_EX> GetParaphrases() const;
    // The semantic slots of the first paraphrase; none without paraphrases.
    std::optional<SemanticSlots> GetFirstParaphraseSlots() const;
    Paraphrase_EX AddParaphrase() const;
    void RemoveParaphrase(const Paraphrase_EX& paraphrase) const;
    FinePOS_EX GetCFLeader() const;
    void JoinCF(const FinePOS_EX& leader) const;
    ForwardIterator<FinePOS_EX> GetCFMembers() const;

    WORD GetSourcePOS() const;
    void SetSourcePOS(WORD pos) const;
    bool GetFinePOSFlagA() const;
    void SetFinePOSFlagA(bool value) const;
    bool GetFinePOSFlagB() const;
    void SetFinePOSFlagB(bool value) const;
    bool GetFinePOSFlagC() const;
    void SetFinePOSFlagC(bool value) const;
    bool GetFinePOSFlagD() const;
    void SetFinePOSFlagD(bool value) const;
    bool GetFinePOSFlagE() const;
    void SetFinePOSFlagE(bool value) const;
    bool GetFinePOSFlagF() const;
    void SetFinePOSFlagF(bool value) const;
    bool GetFinePOSFlagG() const;
    void SetFinePOSFlagG(bool value) const;
    int GetFinePOSClass() const;
    void SetFinePOSClass(int value) const;
    SHORT GetFinePOSWeight() const;
    void SetFinePOSWeight(SHORT weight) const;
    SourceSubPOS GetSourceSubPOS() const;
    void SetSourceSubPOS(const SourceSubPOS& texts) const;
    const SourceSubPOS* GetSourceSubPOSText() const;
    // The texts GetSourceSubPOSText keeps, without copying them where the dictionary
    // keeps them in memory; nothing where it keeps none.
    std::optional<SourceSubPOSViews> GetSourceSubPOSViews() const;
    int GetFinePOSItemCount() const;
    FinePOSItems GetFinePOSItems() const;
    void SetFinePOSItems(const FinePOSItems& items) const;
    int GetReadingGrade() const;

    // The translation core's names for the same.
    WORD GetCategory() const { return GetSourcePOS(); }
    int GetReadingClass() const { return GetFinePOSClass(); }
    bool GetMarkBit() const { return GetFinePOSFlagA(); }
    bool GetSkipBit() const { return GetFinePOSFlagB(); }
    bool IsDomainSpecific() const { return GetFinePOSFlagD(); }
    SHORT GetWeight() const { return GetFinePOSWeight(); }
    void SetWeight(SHORT weight) const { SetFinePOSWeight(weight); }
    // The domains are the items of the FinePOS's CF leader.
    FinePOSItems GetDomains() const;
    int GetDomainCount() const;
    DomainBits GetDomainBits() const;
    SourceSubPOS GetConstructionKeys() const { return GetSourceSubPOS(); }
    void SetConstructionKeys(const SourceSubPOS& keys) const { SetSourceSubPOS(keys); }
    // Construction key i (0 to 2); empty when the dictionary keeps no texts in memory.
    std::string GetConstructionKey(int index) const;

private:
    // Declared before the entry, so that the entry goes first.
    Dictionary_EX dictionary_;
    Entry_EX entry_;
    Locator locator_;
    BYTE tag_;
};

class Paraphrase_EX {
public:
    // Counts the entry's dictionary, which must still be there.
    Paraphrase_EX(Entry_EX entry, Locator locator);
    // The same, for a representation that holds the entry's dictionary: it is counted
    // without asking the entry.
    Paraphrase_EX(DictionaryRep_EX& dictionary, Entry_EX entry, Locator locator);

    const Entry_EX& GetEntry() const { return entry_; }
    // The entry's dictionary, the one counted, without asking the entry again.
    const Dictionary_EX& GetDictionary() const { return dictionary_; }
    Locator GetLocator() const { return locator_; }
    bool IsSame(const Paraphrase_EX& other) const;

    FinePOS_EX GetFinePOS() const;
    std::string GetTranslation() const;
    void SetTranslation(std::string_view text) const;
    std::string GetTranslationInflection() const;
    void SetTranslationInflection(std::string_view text) const;
    int GetTranslationInflectionPattern() const;
    void SetTranslationInflectionPattern(int pattern) const;
    DWORD GetParaphraseWord() const;
    void SetParaphraseWord(DWORD word) const;
    SemanticSlots GetSemanticSlots() const;
    void SetSemanticSlots(const SemanticSlots& slots) const;
    const SemanticSlots* GetSemanticSlotsPointer() const;
    AttributeBits GetParaphraseAttributeBits() const;
    void SetParaphraseAttributeBits(const AttributeBits& bits) const;
    const AttributeBits* GetParaphraseAttributeBitsPointer() const;
    std::string GetParaphraseNote() const;
    void SetParaphraseNote(std::string_view text) const;
    int GetParaphraseClass() const;
    void SetParaphraseClass(int value) const;
    bool GetParaphraseFlagA() const;
    void SetParaphraseFlagA(bool value) const;
    SHORT GetParaphraseWeight() const;
    void SetParaphraseWeight(SHORT weight) const;

    // The translation core's names for the same.
    std::string GetStoredText() const { return GetTranslation(); }
    int GetCategory() const { return GetTranslationInflectionPattern(); }
    std::string GetSecondText() const { return GetParaphraseNote(); }
    DWORD GetKey() const { return GetParaphraseWord(); }
    bool GetMarkBit() const { return GetParaphraseFlagA(); }
    SHORT GetWeight() const { return GetParaphraseWeight(); }

private:
    Dictionary_EX dictionary_;
    Entry_EX entry_;
    Locator locator_;
};

// Whether no two of the paraphrases are the same (IsSame), told in one pass: true where
// they are all of one entry in strictly rising order of locator. False says only that the
// one pass cannot tell, as for a list with a paraphrase twice or out of order.
bool DistinctInRisingOrder(std::span<const Paraphrase_EX> paraphrases);

// Refusals of a dictionary, thrown by value.
// The dictionary does not offer the operation at all.
class NotSupportedOnDictionary {
public:
    explicit NotSupportedOnDictionary(Dictionary_EX dictionary) : dictionary_(std::move(dictionary)) {}
    const Dictionary_EX& GetDictionary() const { return dictionary_; }

private:
    Dictionary_EX dictionary_;
};

// The operation would change a dictionary that cannot be changed.
class NotSupportedOnReadOnlyDictionary {
public:
    explicit NotSupportedOnReadOnlyDictionary(Dictionary_EX dictionary) : dictionary_(std::move(dictionary)) {}
    const Dictionary_EX& GetDictionary() const { return dictionary_; }

private:
    Dictionary_EX dictionary_;
};

// An operation reserved for the leader of a CF group was applied to another member.
class CannotSetThatOnCF {};

} // namespace enja
