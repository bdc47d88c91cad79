// One entry of a user dictionary as the engine sees it: one non-empty English form of a
// user entry record, with its headword, its grammar class and the translation, semantic
// slots and case frame derived from the record. It has one FinePOS and one paraphrase;
// the record's other forms are the other members of its group. Every change is refused:
// user entries change only through the shared file object.
#pragma once

#include "engine/enja/dict/Representations.h"
#include "engine/enja/userdict/UDFileRefs.h"
#include "engine/enja/userdict/UDGrammarNotation.h"

namespace enja {

class DictionaryRep_EX_50UserDict;

// The headword of a form: the form without the trailing particle or preposition words
// that its part of speech and subtype leave to the grammar.
std::string UDHeadwordFromForm(std::string_view form, const UDPOSDescriptor& descriptor);

class EntryRep_EX_50UserDict : public EntryRep_EX {
public:
    // The entry of the record's form; throws the HRESULT of a failing read.
    EntryRep_EX_50UserDict(DictionaryRep_EX_50UserDict* dictionary, const UDFileRefs& refs,
                           com::ComPtr<IUDEntryGroup> record, int formIndex);

    // A handle on a new entry of the record's form.
    static Entry_EX Make(DictionaryRep_EX_50UserDict* dictionary, const UDFileRefs& refs,
                         com::ComPtr<IUDEntryGroup> record, int formIndex);

    IUDEntryGroup* Record() const { return record_.Get(); }
    int FormIndex() const { return formIndex_; }

    Dictionary_EX GetDictionary() const override;
    int GetHeadwordLength() const override { return static_cast<int>(headword_.size()); }
    void CopyHeadword(char* buffer, std::size_t size) const override;
    const char* GetHeadwordText() const override { return nullptr; }
    bool IsSameEntry(const EntryRep_EX& other) const override;

    ForwardIterator<FinePOS_EX> GetFinePOSes() const override;
    FinePOS_EX AddFinePOS() override;
    void RemoveFinePOS(const FinePOS_EX& finePOS) override;
    FinePOS_EX GetCFLeader(Locator f) const override;
    void JoinCF(Locator f, const FinePOS_EX& leader) override;
    ForwardIterator<FinePOS_EX> GetCFMembers(Locator f) const override;
    WORD GetSourcePOS(Locator f) const override;
    void SetSourcePOS(Locator f, WORD pos) override;
    bool GetFinePOSFlagA(Locator) const override { return false; }
    void SetFinePOSFlagA(Locator f, bool value) override;
    bool GetFinePOSFlagB(Locator) const override { return false; }
    void SetFinePOSFlagB(Locator f, bool value) override;
    int GetFinePOSClass(Locator f) const override;
    void SetFinePOSClass(Locator f, int value) override;
    bool GetParaphraseFlagA(Locator) const override { return false; }
    bool GetFinePOSFlagC(Locator) const override { return false; }
    void SetParaphraseFlagA(Locator p, bool value) override;
    void SetFinePOSFlagC(Locator f, bool value) override;
    bool GetFinePOSFlagD(Locator) const override { return false; }
    void SetFinePOSFlagD(Locator f, bool value) override;
    bool GetFinePOSFlagE(Locator) const override { return false; }
    void SetFinePOSFlagE(Locator f, bool value) override;
    bool GetFinePOSFlagF(Locator) const override { return false; }
    void SetFinePOSFlagF(Locator f, bool value) override;
    SHORT GetParaphraseWeight(Locator) const override { return 0; }
    SHORT GetFinePOSWeight(Locator f) const override;
    void SetParaphraseWeight(Locator p, SHORT weight) override;
    void SetFinePOSWeight(Locator f, SHORT weight) override;
    SourceSubPOS GetSourceSubPOS(Locator f) const override;
    void SetSourceSubPOS(Locator f, const SourceSubPOS& texts) override;
    const SourceSubPOS* GetSourceSubPOSText(Locator) const override { return nullptr; }
    int GetFinePOSItemCount(Locator) const override { return 0; }
    FinePOSItems GetFinePOSItems(Locator) const override { return {}; }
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
    DWORD GetParaphraseWord(Locator) const override { return 0; }
    void SetParaphraseWord(Locator p, DWORD word) override;
    SemanticSlots GetSemanticSlots(Locator p) const override;
    void SetSemanticSlots(Locator p, const SemanticSlots& slots) override;
    const SemanticSlots* GetSemanticSlotsPointer(Locator) const override { return nullptr; }
    AttributeBits GetParaphraseAttributeBits(Locator) const override { return {}; }
    void SetParaphraseAttributeBits(Locator p, const AttributeBits& bits) override;
    const AttributeBits* GetParaphraseAttributeBitsPointer(Locator p) const override;
    std::string GetParaphraseNote(Locator p) const override;
    void SetParaphraseNote(Locator p, std::string_view text) override;
    int GetParaphraseClass(Locator) const override { return 0; }
    void SetParaphraseClass(Locator p, int value) override;

private:
    [[noreturn]] void Refuse() const;
    FinePOS_EX OwnFinePOS() const;
    // The FinePOS of the record's form: this entry's own, or one of a new entry.
    FinePOS_EX FinePOSOfForm(int formIndex) const;
    // The row's part of speech, sub-part-of-speech texts and weight.
    struct FeatureRow {
        int sourcePOS = 0;
        SourceSubPOS subPOS;
        SHORT weight = 0;
    };
    FeatureRow Row() const;
    int TranslationClass() const;

    DictionaryRep_EX_50UserDict* dictionary_;
    UDFileRefs refs_;
    com::ComPtr<IUDEntryGroup> record_;
    int formIndex_;
    int grammarRow_ = 0;
    UDPOSDescriptor descriptor_;
    std::string form_;
    std::string headword_;
};

} // namespace enja
