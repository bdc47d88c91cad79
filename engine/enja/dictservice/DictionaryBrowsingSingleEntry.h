// One result of a dictionary look-up: one translation (paraphrase) of one sense (FinePOS)
// of one entry of one of the dictionaries a client's preferences select. It shows the
// entry as a browser does (dictionary name, parts of speech, English forms, Japanese
// conjugations, semantic slots) and reads and changes what the engine learned about
// choosing the translation. The handles keep the entry's data alive and the shared table
// of dictionary names keeps the look-up's configuration alive, so a result stays readable
// after its look-up and manager have gone.
#pragma once

#include "common/services/DictionaryIDTable.h"
#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "engine/enja/dict/Handles.h"
#include "platform/com/ComObject.h"

#include <memory>

namespace enja {

class DictionaryLearningInterface_;

class DictionaryBrowsingSingleEntry final
    : public com::ComObject<DictionaryBrowsingSingleEntry, IDictionaryLookupResultEntry,
                            IDictionaryLookupResultEntry_LearningData> {
public:
    DictionaryBrowsingSingleEntry(std::shared_ptr<const client::DictionaryIDTable> dictionarySet, FinePOS_EX finePOS,
                                  Paraphrase_EX paraphrase, WORD dictionaryId);

    IDictionaryLookupResultEntry_METHODS
    IDictionaryLookupResultEntry_LearningData_METHODS

private:
    // The form a learning count of the inflection is about: the base's first form of it,
    // else the result's own FinePOS.
    FinePOS_EX FormForInflection(BSTR inflection) const;
    float DefaultCount(const FinePOS_EX& form) const;
    void AnnounceLearningChange();

    std::shared_ptr<const client::DictionaryIDTable> dictionarySet_;
    FinePOS_EX finePOS_;
    Paraphrase_EX paraphrase_;
    WORD dictionaryId_;
};

// The learning interface of the dictionary that holds the form's entry, when it keeps
// statistics; null otherwise.
DictionaryLearningInterface_* LearningInterfaceOf(const FinePOS_EX& form);

} // namespace enja
