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

    ENTRYREP_EX_OPERATIONS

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
