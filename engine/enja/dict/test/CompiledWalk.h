// Reads everything a compiled dictionary offers, through its public handles: every entry
// with its FinePOSes, paraphrases and CF groups, a look-up of every headword and of its
// prefixes, and the named interfaces. The damaged-file tests and the reader's fuzz target
// use it to show that whatever opens can be read whole without leaving the mapping.
#pragma once

#include "engine/enja/dict/LearningInterface.h"
#include "engine/enja/dict/WordLists.h"

#include <cstddef>

namespace enja::test {

// A sum over what was read, so that nothing is optimised away.
inline std::size_t ReadEverything(const Dictionary_EX& dictionary)
{
    std::size_t sum = dictionary.GetId() + dictionary.GetAttributeBits().words[2];
    for (auto entries = dictionary.Begin(); !entries.AtEnd(); entries.Next()) {
        const Entry_EX entry = entries.Current();
        const std::string headword = entry.GetHeadword();
        sum += headword.size();
        for (auto found = dictionary.LookupByText(headword); !found.AtEnd(); found.Advance())
            sum += found.Current().GetHeadwordLength();
        for (auto found = dictionary.LookupByPrefix(headword.substr(0, 2)); !found.AtEnd(); found.Advance())
            ++sum;
        for (auto finePOSes = entry.GetFinePOSes(); !finePOSes.AtEnd(); finePOSes.Advance()) {
            const FinePOS_EX finePOS = finePOSes.Current();
            sum += finePOS.GetSourcePOS() + finePOS.GetReadingGrade() + finePOS.GetFinePOSFlagG() +
                   finePOS.GetSourceSubPOSText()->Text(2).size() + finePOS.GetFinePOSItems().size();
            sum += finePOS.GetCFLeader().GetEntry().GetHeadwordLength();
            for (auto members = finePOS.GetCFMembers(); !members.AtEnd(); members.Advance())
                sum += members.Current().GetEntry().GetHeadwordLength();
            for (auto paraphrases = finePOS.GetParaphrases(); !paraphrases.AtEnd(); paraphrases.Advance()) {
                const Paraphrase_EX paraphrase = paraphrases.Current();
                sum += paraphrase.GetTranslation().size() + paraphrase.GetParaphraseNote().size() +
                       paraphrase.GetSemanticSlotsPointer()->at(2).CodeCount() +
                       paraphrase.GetParaphraseAttributeBits().words[1] + paraphrase.GetFinePOS().GetSourcePOS();
            }
        }
    }
    if (auto* idioms = dictionary.GetAlmightyIdiomInterface()) {
        for (int c = 0; c < 8; ++c)
            sum += idioms->GetIdiomItems(c)->size();
    }
    sum += dictionary.GetGrammaticalFormWordsInterface()->Contains("of");
    return sum;
}

} // namespace enja::test
