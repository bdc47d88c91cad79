/*
 * Copies a reading and its translations from an entry of one dictionary into an entry of another.
 * CopyFinePOSWithTranslations drives the work: it adds an empty FinePOS to the target, fills in
 * its attributes, then adds and fills one Paraphrase after another in the source's order. Each
 * pair's learned value is carried over last, once both target handles exist. No state is kept
 * between calls.
 */
#include "engine/enja/front/DerivedEntries.h"

#include "engine/enja/dict/LearningInterface.h"

namespace enja {

void CopyFinePOSAttributes(const FinePOS_EX& from, const FinePOS_EX& to)
{
    to.SetSourcePOS(from.GetSourcePOS());
    to.SetFinePOSFlagA(from.GetFinePOSFlagA());
    to.SetFinePOSFlagB(from.GetFinePOSFlagB());
    to.SetFinePOSFlagC(from.GetFinePOSFlagC());
    to.SetFinePOSFlagD(from.GetFinePOSFlagD());
    to.SetFinePOSFlagE(from.GetFinePOSFlagE());
    to.SetFinePOSFlagF(from.GetFinePOSFlagF());
    to.SetFinePOSFlagG(from.GetFinePOSFlagG());
    to.SetFinePOSWeight(from.GetFinePOSWeight());
    to.SetSourceSubPOS(from.GetSourceSubPOS());
    to.SetFinePOSItems(from.GetFinePOSItems());
    to.SetFinePOSClass(0);
}

void CopyParaphraseAttributes(const Paraphrase_EX& from, const Paraphrase_EX& to)
{
    to.SetTranslationInflectionPattern(from.GetTranslationInflectionPattern());
    to.SetTranslation(from.GetTranslation());
    to.SetTranslationInflection(from.GetTranslationInflection());
    to.SetParaphraseWord(from.GetParaphraseWord());
    to.SetSemanticSlots(from.GetSemanticSlots());
    to.SetParaphraseAttributeBits(from.GetParaphraseAttributeBits());
    to.SetParaphraseNote(from.GetParaphraseNote());
    to.SetParaphraseClass(from.GetParaphraseClass());
    to.SetParaphraseFlagA(from.GetParaphraseFlagA());
    to.SetParaphraseWeight(from.GetParaphraseWeight());
}

// The learned value is held by the dictionary's learning interface, apart from the weight that
// CopyParaphraseAttributes copies, so it needs this step of its own.
void CopyLearnedValue(const FinePOS_EX& fromFinePOS, const Paraphrase_EX& fromParaphrase, const FinePOS_EX& toFinePOS,
                      const Paraphrase_EX& toParaphrase)
{
    DictionaryLearningInterface_* from = fromFinePOS.GetEntry().GetDictionary().GetLearningInterface(false);
    DictionaryLearningInterface_* to = toFinePOS.GetEntry().GetDictionary().GetLearningInterface(false);
    float value = 0;
    // The null tests come first because either dictionary may have no learning interface. When the
    // source has no value for the pair, the target is left untouched; it is not given the initial
    // 0.
    if (from && to && from->GetLearnedValue(fromFinePOS, fromParaphrase, &value))
        to->SetLearnedValue(toFinePOS, toParaphrase, value);
}

FinePOS_EX CopyFinePOSWithTranslations(const FinePOS_EX& from, const Entry_EX& to)
{
    const FinePOS_EX copy = to.AddFinePOS();
    CopyFinePOSAttributes(from, copy);
    for (auto it = from.GetParaphrases(); !it.AtEnd(); it.Advance()) {
        const Paraphrase_EX paraphrase = it.Current();
        const Paraphrase_EX copied = copy.AddParaphrase();
        CopyParaphraseAttributes(paraphrase, copied);
        CopyLearnedValue(from, paraphrase, copy, copied);
    }
    return copy;
}

} // namespace enja
