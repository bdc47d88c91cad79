// One entry of a compiled dictionary: a view of its record in the mapped file, made anew
// for every entry a look-up or iterator yields. Its FinePOSes and paraphrases are the
// locators of their records; a CF member reads its paraphrases, their count and its items
// from its leader, everything else from its own record. Every setter is refused.
#pragma once

#include "engine/enja/dict/CompiledDictionary.h"

namespace enja {

class EntryRep_EX_Compiled : public EntryRep_EX {
public:
    Dictionary_EX GetDictionary() const override;
    int GetHeadwordLength() const override;
    void CopyHeadword(char* buffer, std::size_t size) const override;
    const char* GetHeadwordText() const override;
    // The same class, dictionary and record.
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
    // The decoded texts in fields of the calling thread, valid until its next call.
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
    // Bits 21-22 of the FinePOS's word at offset 12.
    int GetReadingGrade(Locator f) const override;

    DWORD GetLocator() const { return locator_; }

protected:
    EntryRep_EX_Compiled(DictionaryRep_EX_Compiled* dictionary, DWORD locator);

private:
    const compiled::CompiledImage& Image() const { return dictionary_->Image(); }
    DWORD FinePOSWord(Locator f, int index) const;
    DWORD ParaphraseWord(Locator p, int index) const;
    DWORD Leader(Locator f) const;

    DictionaryRep_EX_Compiled* dictionary_; // not counted: the dictionary outlives its entries
    DWORD locator_;
};

class EntryRep_EX_40Compiled final : public EntryRep_EX_Compiled {
public:
    EntryRep_EX_40Compiled(DictionaryRep_EX_Compiled* dictionary, DWORD locator)
        : EntryRep_EX_Compiled(dictionary, locator)
    {
    }
};

class EntryRep_EX_50Compiled final : public EntryRep_EX_Compiled {
public:
    EntryRep_EX_50Compiled(DictionaryRep_EX_Compiled* dictionary, DWORD locator)
        : EntryRep_EX_Compiled(dictionary, locator)
    {
    }
};

} // namespace enja
