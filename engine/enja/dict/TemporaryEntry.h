// One entry of a temporary dictionary: its headword and its FinePOS records, each with
// its fields, its place in a CF group and (on a group's leader) the group's items and
// paraphrases. Every setter of an entry is supported.
#pragma once

#include "engine/enja/dict/Representations.h"

#include <memory>
#include <optional>
#include <string>

namespace enja {

class DictionaryRep_EX_Temporary;
class EntryRep_EX_Temporary;
struct TemporaryFinePOS;

// One translation of a FinePOS record.
struct TemporaryParaphrase {
    TemporaryFinePOS* finePOS = nullptr; // the record that owns it
    TemporaryParaphrase* next = nullptr;
    std::optional<std::string> translation;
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
// paraphrases of the group live in the leader.
struct TemporaryFinePOS {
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

class EntryRep_EX_Temporary : public EntryRep_EX {
public:
    EntryRep_EX_Temporary(DictionaryRep_EX_Temporary* dictionary, std::string_view headword);
    ~EntryRep_EX_Temporary() override;

    Dictionary_EX GetDictionary() const override;
    int GetHeadwordLength() const override;
    void CopyHeadword(char* buffer, std::size_t size) const override;
    const char* GetHeadwordText() const override;
    bool IsSameEntry(const EntryRep_EX& other) const override;

    ForwardIterator<FinePOS_EX> GetFinePOSes() const override;
    FinePOS_EX AddFinePOS() override;
    void RemoveFinePOS(const FinePOS_EX& finePOS) override;
    FinePOS_EX GetCFLeader(Locator f) const override;
    void JoinCF(Locator f, const FinePOS_EX& leader) override;
    ForwardIterator<FinePOS_EX> GetCFMembers(Locator f) const override;
    WORD GetSourcePOS(Locator f) const override;
    void SetSourcePOS(Locator f, WORD pos) override;
    bool GetFinePOSFlagA(Locator f) const override;
    void SetFinePOSFlagA(Locator f, bool value) override;
    bool GetFinePOSFlagB(Locator f) const override;
    void SetFinePOSFlagB(Locator f, bool value) override;
    int GetFinePOSClass(Locator f) const override;
    void SetFinePOSClass(Locator f, int value) override;
    bool GetParaphraseFlagA(Locator p) const override;
    bool GetFinePOSFlagC(Locator f) const override;
    void SetParaphraseFlagA(Locator p, bool value) override;
    void SetFinePOSFlagC(Locator f, bool value) override;
    bool GetFinePOSFlagD(Locator f) const override;
    void SetFinePOSFlagD(Locator f, bool value) override;
    bool GetFinePOSFlagE(Locator f) const override;
    void SetFinePOSFlagE(Locator f, bool value) override;
    bool GetFinePOSFlagF(Locator f) const override;
    void SetFinePOSFlagF(Locator f, bool value) override;
    bool GetFinePOSFlagG(Locator f) const override;
    void SetFinePOSFlagG(Locator f, bool value) override;
    SHORT GetParaphraseWeight(Locator p) const override;
    SHORT GetFinePOSWeight(Locator f) const override;
    void SetParaphraseWeight(Locator p, SHORT weight) override;
    void SetFinePOSWeight(Locator f, SHORT weight) override;
    SourceSubPOS GetSourceSubPOS(Locator f) const override;
    void SetSourceSubPOS(Locator f, const SourceSubPOS& texts) override;
    const SourceSubPOS* GetSourceSubPOSText(Locator f) const override;
    int GetFinePOSItemCount(Locator f) const override;
    FinePOSItems GetFinePOSItems(Locator f) const override;
    void SetFinePOSItems(Locator f, const FinePOSItems& items) override;
    ForwardIterator<Paraphrase_EX> GetParaphrases(Locator f) const override;
    Paraphrase_EX AddParaphrase(Locator f) override;
    void RemoveParaphrase(Locator f, const Paraphrase_EX& paraphrase) override;
    FinePOS_EX GetParaphraseFinePOS(Locator p) const override;
    std::string GetTranslationInflection(Locator p) const override;
    void SetTranslationInflection(Locator p, std::string_view text) override;
    std::string GetTranslation(Locator p) const override;
    void SetTranslation(Locator p, std::string_view text) override;
    int GetTranslationInflectionPattern(Locator p) const override;
    void SetTranslationInflectionPattern(Locator p, int pattern) override;
    DWORD GetParaphraseWord(Locator p) const override;
    void SetParaphraseWord(Locator p, DWORD word) override;
    SemanticSlots GetSemanticSlots(Locator p) const override;
    void SetSemanticSlots(Locator p, const SemanticSlots& slots) override;
    const SemanticSlots* GetSemanticSlotsPointer(Locator p) const override;
    AttributeBits GetParaphraseAttributeBits(Locator p) const override;
    void SetParaphraseAttributeBits(Locator p, const AttributeBits& bits) override;
    const AttributeBits* GetParaphraseAttributeBitsPointer(Locator p) const override;
    std::string GetParaphraseNote(Locator p) const override;
    void SetParaphraseNote(Locator p, std::string_view text) override;
    int GetParaphraseClass(Locator p) const override;
    void SetParaphraseClass(Locator p, int value) override;

    // The handles of a record and of a paraphrase, on the entry that owns each.
    static FinePOS_EX HandleOf(TemporaryFinePOS* record);
    static Paraphrase_EX HandleOf(TemporaryParaphrase* paraphrase);

private:
    DictionaryRep_EX_Temporary* dictionary_;
    std::string headword_;
    TemporaryFinePOS* finePOSes_ = nullptr; // owned; most recently added first
};

} // namespace enja
