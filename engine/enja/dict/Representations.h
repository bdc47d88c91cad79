// The two interfaces that every kind of dictionary implements: a dictionary, and one
// entry (a headword with its FinePOSes and their paraphrases). The handles forward to them;
// F is the locator of a FinePOS, P that of a paraphrase. Unless a kind says otherwise, a
// read-only dictionary refuses every change with NotSupportedOnReadOnlyDictionary.
#pragma once

#include "engine/enja/dict/Handles.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace enja {

// A named optional interface of a dictionary; it belongs to the dictionary and lives as
// long as it.
class DictionaryInterface_ {
public:
    virtual ~DictionaryInterface_() = default;
};

class DictionaryRep_EX : public DESharedRep {
public:
    virtual WORD GetId() const = 0;
    virtual void SetId(WORD id) = 0;
    virtual AttributeBits GetAttributeBits() const = 0;
    virtual void SetAttributeBits(const AttributeBits& bits) = 0;
    // The entries whose headword matches the text (length bytes); when longer entries may
    // begin with it, the callback is told.
    virtual ForwardIterator<Entry_EX> LookupByText(const char* text, std::size_t length,
                                                   MaybeAnyLongerCallback* callback) = 0;
    // Appends to entries what LookupByText gives, in its order and telling the callback
    // alike, for a caller that keeps its results in a list it reuses. This default walks
    // LookupByText.
    virtual void CollectByText(const char* text, std::size_t length, MaybeAnyLongerCallback* callback,
                               std::vector<Entry_EX>& entries);
    virtual ForwardIterator<Entry_EX> LookupByPrefix(std::string_view text) = 0;
    // An interface known by name; null when the dictionary has none of that name.
    virtual DictionaryInterface_* GetInterface(const char* name) = 0;
    // The idiom interface and the word lists, each what GetInterface gives for its name,
    // as its own type. These defaults ask GetInterface and cast; the kinds that make the
    // lists themselves answer without a name or a cast, as sentence ends ask for them at
    // the start of every chain.
    virtual AlmightyIdiomInterface_* GetAlmightyIdiomInterface();
    virtual CannotBeginSentInterface_* GetCannotBeginSentInterface();
    virtual CannotEndSentInterface_* GetCannotEndSentInterface();
    virtual CannotBeginAndEndSentInterface_* GetCannotBeginAndEndSentInterface();
    virtual CanUseUpPeriodInterface_* GetCanUseUpPeriodInterface();
    virtual SingleWordsWithPeriodsInterface_* GetSingleWordsWithPeriodsInterface();
    virtual LowerCaseWordsInterface_* GetLowerCaseWordsInterface();
    virtual GrammaticalFormWordsInterface_* GetGrammaticalFormWordsInterface();
    virtual bool IsWritable() const = 0;
    virtual BidirectionalIterator<Entry_EX> Begin() = 0;
    virtual BidirectionalIterator<Entry_EX> End() = 0;
    virtual BidirectionalIterator<Entry_EX> Find(const Entry_EX& entry) = 0;
    virtual Entry_EX AddEntry(std::string_view headword) = 0;
    virtual void RemoveEntry(const Entry_EX& entry) = 0;
    // A number that moves whenever what a look-up by text finds may have changed: an
    // entry, a FinePOS, a translation or a learned value. Nothing when the dictionary
    // cannot tell, which this default answers.
    virtual std::optional<std::uint64_t> ChangeSerial() const { return std::nullopt; }

    // The interface GetInterface gives for "DictionaryLearningInterface", as a learning
    // interface. Interfaces live as long as their dictionary, so the first one found is
    // kept and every later call answers without asking; a dictionary without one is asked
    // each time.
    DictionaryLearningInterface_* LearningInterface();

private:
    std::atomic<DictionaryLearningInterface_*> foundLearning_{nullptr};
};

class EntryRep_EX : public DESharedRep {
public:
    // The dictionary that holds the entry, as a new handle.
    virtual Dictionary_EX GetDictionary() const = 0;
    // The learning interface of that dictionary (its LearningInterface()); a kind that
    // holds its dictionary answers without making a handle.
    virtual DictionaryLearningInterface_* GetDictionaryLearning() const;
    virtual int GetHeadwordLength() const = 0;
    // Copies at most size bytes, filling the rest of the buffer with NUL bytes.
    virtual void CopyHeadword(char* buffer, std::size_t size) const = 0;
    // The NUL-terminated headword, or null where the entry keeps no text in memory.
    virtual const char* GetHeadwordText() const = 0;
    // The same entry of the same dictionary.
    virtual bool IsSameEntry(const EntryRep_EX& other) const = 0;

    virtual ForwardIterator<FinePOS_EX> GetFinePOSes() const = 0;
    // Whether the entry lists each FinePOS and paraphrase it is given before those it had,
    // so that a copy made in its source's order lists it reversed; false by default.
    virtual bool ListsNewestFirst() const;
    virtual FinePOS_EX AddFinePOS() = 0;
    virtual void RemoveFinePOS(const FinePOS_EX& finePOS) = 0;
    virtual FinePOS_EX GetCFLeader(Locator f) const = 0;
    virtual void JoinCF(Locator f, const FinePOS_EX& leader) = 0;
    virtual ForwardIterator<FinePOS_EX> GetCFMembers(Locator f) const = 0;
    virtual WORD GetSourcePOS(Locator f) const = 0;
    virtual void SetSourcePOS(Locator f, WORD pos) = 0;
    virtual bool GetFinePOSFlagA(Locator f) const = 0;
    virtual void SetFinePOSFlagA(Locator f, bool value) = 0;
    virtual bool GetFinePOSFlagB(Locator f) const = 0;
    virtual void SetFinePOSFlagB(Locator f, bool value) = 0;
    virtual int GetFinePOSClass(Locator f) const = 0;
    virtual void SetFinePOSClass(Locator f, int value) = 0;
    virtual bool GetParaphraseFlagA(Locator p) const = 0;
    virtual bool GetFinePOSFlagC(Locator f) const = 0;
    virtual void SetParaphraseFlagA(Locator p, bool value) = 0;
    virtual void SetFinePOSFlagC(Locator f, bool value) = 0;
    virtual bool GetFinePOSFlagD(Locator f) const = 0;
    virtual void SetFinePOSFlagD(Locator f, bool value) = 0;
    virtual bool GetFinePOSFlagE(Locator f) const = 0;
    virtual void SetFinePOSFlagE(Locator f, bool value) = 0;
    virtual bool GetFinePOSFlagF(Locator f) const = 0;
    virtual void SetFinePOSFlagF(Locator f, bool value) = 0;
    // Flag G has a default: false, and its setter refuses even on a writable dictionary.
    virtual bool GetFinePOSFlagG(Locator f) const;
    virtual void SetFinePOSFlagG(Locator f, bool value);
    virtual SHORT GetParaphraseWeight(Locator p) const = 0;
    virtual SHORT GetFinePOSWeight(Locator f) const = 0;
    virtual void SetParaphraseWeight(Locator p, SHORT weight) = 0;
    virtual void SetFinePOSWeight(Locator f, SHORT weight) = 0;
    virtual SourceSubPOS GetSourceSubPOS(Locator f) const = 0;
    virtual void SetSourceSubPOS(Locator f, const SourceSubPOS& texts) = 0;
    // A view of the texts; null where the entry keeps none in memory.
    virtual const SourceSubPOS* GetSourceSubPOSText(Locator f) const = 0;
    // The same texts as views, valid as long as what GetSourceSubPOSText points to; by
    // default read from it.
    virtual std::optional<SourceSubPOSViews> GetSourceSubPOSViews(Locator f) const;
    virtual int GetFinePOSItemCount(Locator f) const = 0;
    virtual FinePOSItems GetFinePOSItems(Locator f) const = 0;
    // The items of the FinePOS's CF leader, its domains; by default read from the leader
    // GetCFLeader gives.
    virtual FinePOSItems GetLeaderItems(Locator f) const;
    // Only on the leader of a CF group; otherwise CannotSetThatOnCF.
    virtual void SetFinePOSItems(Locator f, const FinePOSItems& items) = 0;
    virtual ForwardIterator<Paraphrase_EX> GetParaphrases(Locator f) const = 0;
    // The semantic slots of the first paraphrase GetParaphrases gives; none when it gives
    // none. By default read through the iterator.
    virtual std::optional<SemanticSlots> GetFirstParaphraseSlots(Locator f) const;
    virtual Paraphrase_EX AddParaphrase(Locator f) = 0;
    virtual void RemoveParaphrase(Locator f, const Paraphrase_EX& paraphrase) = 0;
    virtual FinePOS_EX GetParaphraseFinePOS(Locator p) const = 0;
    virtual std::string GetTranslationInflection(Locator p) const = 0;
    virtual void SetTranslationInflection(Locator p, std::string_view text) = 0;
    virtual std::string GetTranslation(Locator p) const = 0;
    virtual void SetTranslation(Locator p, std::string_view text) = 0;
    virtual int GetTranslationInflectionPattern(Locator p) const = 0;
    virtual void SetTranslationInflectionPattern(Locator p, int pattern) = 0;
    virtual DWORD GetParaphraseWord(Locator p) const = 0;
    virtual void SetParaphraseWord(Locator p, DWORD word) = 0;
    virtual SemanticSlots GetSemanticSlots(Locator p) const = 0;
    virtual void SetSemanticSlots(Locator p, const SemanticSlots& slots) = 0;
    virtual const SemanticSlots* GetSemanticSlotsPointer(Locator p) const = 0;
    virtual AttributeBits GetParaphraseAttributeBits(Locator p) const = 0;
    // Storing three zero words removes the set.
    virtual void SetParaphraseAttributeBits(Locator p, const AttributeBits& bits) = 0;
    virtual const AttributeBits* GetParaphraseAttributeBitsPointer(Locator p) const = 0;
    virtual std::string GetParaphraseNote(Locator p) const = 0;
    // Storing an empty text removes the note.
    virtual void SetParaphraseNote(Locator p, std::string_view text) = 0;
    virtual int GetParaphraseClass(Locator p) const = 0;
    virtual void SetParaphraseClass(Locator p, int value) = 0;
    // The reading grade (0 to 3) of a FinePOS: 0 unless the dictionary kind records one.
    virtual int GetReadingGrade(Locator f) const;
};

// Declares, in a class derived from EntryRep_EX, the overrides of every operation that each
// kind of entry implements; flag G and the reading grade, which have defaults, are
// declared beside it by the kinds that override them.
#define ENTRYREP_EX_OPERATIONS \
    Dictionary_EX GetDictionary() const override; \
    int GetHeadwordLength() const override; \
    void CopyHeadword(char* buffer, std::size_t size) const override; \
    const char* GetHeadwordText() const override; \
    bool IsSameEntry(const EntryRep_EX& other) const override; \
    ForwardIterator<FinePOS_EX> GetFinePOSes() const override; \
    FinePOS_EX AddFinePOS() override; \
    void RemoveFinePOS(const FinePOS_EX& finePOS) override; \
    FinePOS_EX GetCFLeader(Locator f) const override; \
    void JoinCF(Locator f, const FinePOS_EX& leader) override; \
    ForwardIterator<FinePOS_EX> GetCFMembers(Locator f) const override; \
    WORD GetSourcePOS(Locator f) const override; \
    void SetSourcePOS(Locator f, WORD pos) override; \
    bool GetFinePOSFlagA(Locator f) const override; \
    void SetFinePOSFlagA(Locator f, bool value) override; \
    bool GetFinePOSFlagB(Locator f) const override; \
    void SetFinePOSFlagB(Locator f, bool value) override; \
    int GetFinePOSClass(Locator f) const override; \
    void SetFinePOSClass(Locator f, int value) override; \
    bool GetParaphraseFlagA(Locator p) const override; \
    bool GetFinePOSFlagC(Locator f) const override; \
    void SetParaphraseFlagA(Locator p, bool value) override; \
    void SetFinePOSFlagC(Locator f, bool value) override; \
    bool GetFinePOSFlagD(Locator f) const override; \
    void SetFinePOSFlagD(Locator f, bool value) override; \
    bool GetFinePOSFlagE(Locator f) const override; \
    void SetFinePOSFlagE(Locator f, bool value) override; \
    bool GetFinePOSFlagF(Locator f) const override; \
    void SetFinePOSFlagF(Locator f, bool value) override; \
    SHORT GetParaphraseWeight(Locator p) const override; \
    SHORT GetFinePOSWeight(Locator f) const override; \
    void SetParaphraseWeight(Locator p, SHORT weight) override; \
    void SetFinePOSWeight(Locator f, SHORT weight) override; \
    SourceSubPOS GetSourceSubPOS(Locator f) const override; \
    void SetSourceSubPOS(Locator f, const SourceSubPOS& texts) override; \
    const SourceSubPOS* GetSourceSubPOSText(Locator f) const override; \
    int GetFinePOSItemCount(Locator f) const override; \
    FinePOSItems GetFinePOSItems(Locator f) const override; \
    void SetFinePOSItems(Locator f, const FinePOSItems& items) override; \
    ForwardIterator<Paraphrase_EX> GetParaphrases(Locator f) const override; \
    Paraphrase_EX AddParaphrase(Locator f) override; \
    void RemoveParaphrase(Locator f, const Paraphrase_EX& paraphrase) override; \
    FinePOS_EX GetParaphraseFinePOS(Locator p) const override; \
    std::string GetTranslationInflection(Locator p) const override; \
    void SetTranslationInflection(Locator p, std::string_view text) override; \
    std::string GetTranslation(Locator p) const override; \
    void SetTranslation(Locator p, std::string_view text) override; \
    int GetTranslationInflectionPattern(Locator p) const override; \
    void SetTranslationInflectionPattern(Locator p, int pattern) override; \
    DWORD GetParaphraseWord(Locator p) const override; \
    void SetParaphraseWord(Locator p, DWORD word) override; \
    SemanticSlots GetSemanticSlots(Locator p) const override; \
    void SetSemanticSlots(Locator p, const SemanticSlots& slots) override; \
    const SemanticSlots* GetSemanticSlotsPointer(Locator p) const override; \
    AttributeBits GetParaphraseAttributeBits(Locator p) const override; \
    void SetParaphraseAttributeBits(Locator p, const AttributeBits& bits) override; \
    const AttributeBits* GetParaphraseAttributeBitsPointer(Locator p) const override; \
    std::string GetParaphraseNote(Locator p) const override; \
    void SetParaphraseNote(Locator p, std::string_view text) override; \
    int GetParaphraseClass(Locator p) const override; \
    void SetParaphraseClass(Locator p, int value) override;


} // namespace enja
