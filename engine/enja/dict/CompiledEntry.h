// One entry of a compiled dictionary: a view of its record in the mapped file, made anew
// for every entry a look-up or iterator yields. Its FinePOSes and paraphrases are the
// locators of their records; a CF member reads its paraphrases, their count and its items
// from its leader, everything else from its own record. Every setter is refused.
#pragma once

#include "engine/enja/dict/CompiledDictionary.h"

namespace enja {

class EntryRep_EX_Compiled : public EntryRep_EX {
public:
    // IsSameEntry: the same class, dictionary and record. GetSourceSubPOSText: the decoded
    // texts in fields of the calling thread, valid until its next call.
    ENTRYREP_EX_OPERATIONS
    DictionaryLearningInterface_* GetDictionaryLearning() const override;
    bool GetFinePOSFlagG(Locator f) const override;
    void SetFinePOSFlagG(Locator f, bool value) override;
    // Bits 21-22 of the FinePOS's word at offset 12.
    int GetReadingGrade(Locator f) const override;
    // The items of the leader's leader, as GetCFLeader().GetFinePOSItems() reads them,
    // without making the leader's entry.
    FinePOSItems GetLeaderItems(Locator f) const override;
    // Views of the texts in the mapped file, valid as long as the dictionary.
    std::optional<SourceSubPOSViews> GetSourceSubPOSViews(Locator f) const override;
    // Read from the leader's paraphrase list without making an iterator.
    std::optional<SemanticSlots> GetFirstParaphraseSlots(Locator f) const override;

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
