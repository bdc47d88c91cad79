/*
 * Judges one dictionary reading with one translation against the sentence's domains, its grade
 * option and the learned weights, and changes nothing. The tests run independently, so a caller
 * sees each reason that applies.
 */
#include "engine/enja/core/prepare/LeafSkipTest.h"

#include "engine/enja/dict/LearningInterface.h"

namespace enja {

bool HasLearnedParaphrase(const Reading& reading)
{
    DictionaryLearningInterface_* learning = reading.GetEntry().GetLearningInterface(true);
    if (!learning)
        return false;
    for (auto it = reading.GetParaphrases(); !it.AtEnd(); it.Advance())
        if (learning->HasLearnedValue(reading, it.Current()))
            return true;
    return false;
}

bool IsOutsideDomains(const SentenceContext& context, const Reading& reading)
{
    // The translations are walked last, only for a domain-specific reading that fits no domain.
    return reading.IsDomainSpecific() && !context.domains.FitsReading(reading.GetDomains()) &&
           !HasLearnedParaphrase(reading);
}

LeafSkipReasons LeafSkipTest(const SentenceContext& context, const Reading& reading, const Paraphrase_EX& paraphrase)
{
    LeafSkipReasons reasons;
    reasons.outsideDomains = IsOutsideDomains(context, reading);
    const int grade = reading.GetReadingGrade();
    // Grade 0 is never refused.
    reasons.refusedGrade = grade != 0 && !context.readingGrade.Allows(grade);
    if (DictionaryLearningInterface_* learning = reading.GetEntry().GetLearningInterface(true)) {
        float weight = 0;
        // Only a learned weight of exactly -1 switches a translation off.
        reasons.switchedOff = learning->GetLearnedValue(reading, paraphrase, &weight) && weight == -1.0f;
    }
    return reasons;
}

} // namespace enja
