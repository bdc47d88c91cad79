// One entry of a temporary dictionary: its headword and its FinePOS records, each with
// its fields, its place in a CF group and (on a group's leader) the group's items and
// paraphrases. Every setter of an entry is supported.
#pragma once

#include "engine/enja/dict/RecycledBlocks.h"
#include "engine/enja/dict/Representations.h"

#include <memory>
#include <optional>
#include <string>

namespace enja {

class DictionaryRep_EX_Temporary;
class EntryRep_EX_Temporary;
struct TemporaryFinePOS;

// A paraphrase's translation: short ones, as the guesser's are, take recycled blocks.
using TemporaryText = std::basic_string<char, std::char_traits<char>, RecycledAllocator<char, 32>>;

// One translation of a FinePOS record. Records are made and let go a few for every
// guessed word: their memory is recycled.
struct TemporaryParaphrase : RecycledMemory<TemporaryParaphrase> {
    TemporaryFinePOS* finePOS = nullptr; // the record that owns it
    TemporaryParaphrase* next = nullptr;
    std::optional<TemporaryText> translation;
    DWORD word = 0;
    SemanticSlots slots{};
    std::unique_ptr<AttributeBits> attributes; // none for an all-zero set
    SHORT weight = 0;
    std::optional<std::string> note;
    int pattern = 0; // signed 10 bits
    int paraphraseClass = 0; // signed 3 bits
    bool flagA = false;
};

// One FinePOS record. A CF group is a leader and the members chained from it; items and
// paraphrases of the group live in the leader. Its memory is recycled, as a paraphrase's.
struct TemporaryFinePOS : RecycledMemory<TemporaryFinePOS> {
    explicit TemporaryFinePOS(EntryRep_EX_Temporary* owner) : entry(owner) {}
    TemporaryFinePOS(const TemporaryFinePOS&) = delete;
    TemporaryFinePOS& operator=(const TemporaryFinePOS&) = delete;
    ~TemporaryFinePOS();

    EntryRep_EX_Temporary* entry;
    TemporaryFinePOS* leader = this;
    TemporaryFinePOS* nextMember = nullptr;
    TemporaryFinePOS* next = nullptr; // next record of the entry
    SHORT weight = 0;
    SourceSubPOS subPOS;
    WORD sourcePOS = 0;
    bool flagA = false;
    bool flagB = false;
    int finePOSClass = 0; // signed 4 bits
    bool flagC = false;
    bool flagD = false;
    bool flagE = false;
    bool flagF = false;
    bool flagG = false;
    FinePOSItems items;
    TemporaryParaphrase* paraphrases = nullptr; // newest first

    bool IsLeader() const { return leader == this; }
    // Leaves the CF group: a group it led keeps its other members, led by the first of them.
    void LeaveGroup();
    // Joins the group of the given leader, right after it.
    void JoinGroup(TemporaryFinePOS* newLeader);
};

// Entries, like their records, are made for every word guessed: their memory is recycled.
class EntryRep_EX_Temporary : public EntryRep_EX, public RecycledMemory<EntryRep_EX_Temporary> {
public:
    EntryRep_EX_Temporary(DictionaryRep_EX_Temporary* dictionary, std::string_view headword);
    ~EntryRep_EX_Temporary() override;

    ENTRYREP_EX_OPERATIONS
    DictionaryLearningInterface_* GetDictionaryLearning() const override;
    // A new FinePOS or paraphrase goes first.
    bool ListsNewestFirst() const override { return true; }

    bool GetFinePOSFlagG(Locator f) const override;
    void SetFinePOSFlagG(Locator f, bool value) override;

    // The handles of a record and of a paraphrase, on the entry that owns each.
    static FinePOS_EX HandleOf(TemporaryFinePOS* record);
    static Paraphrase_EX HandleOf(TemporaryParaphrase* paraphrase);

private:
    // The record or paraphrase at a locator, about to be changed: the change is counted.
    TemporaryFinePOS* ChangedRecord(Locator f) const;
    TemporaryParaphrase* ChangedParaphrase(Locator p) const;

    DictionaryRep_EX_Temporary* dictionary_;
    std::shared_ptr<std::uint64_t> changes_; // the dictionary's count of changes
    std::string headword_;
    TemporaryFinePOS* finePOSes_ = nullptr; // owned; most recently added first
};

} // namespace enja
