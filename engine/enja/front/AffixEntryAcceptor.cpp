/*
 * Decides whether a stem's dictionary entry can serve for an affixed word and builds the word's
 * entry from it. Accept turns away unsuitable stems, then gives each FinePOS to Derive, which adds
 * a changed copy to the word's entry in the temporary dictionary. Derive makes all its checks
 * before it adds anything, so a refused FinePOS leaves no trace. The caller's entry is replaced
 * only if at least one FinePOS was derived.
 */
#include "engine/enja/front/AffixEntryAcceptor.h"

#include "engine/enja/dict/EntryFeatures.h"
#include "engine/enja/dict/SubPOSEncoder.h"
#include "engine/enja/front/DerivedEntries.h"
#include "engine/framework/DictionaryPriorities.h"

#include <array>

namespace enja {

namespace {

constexpr std::size_t kShortestStem = 3;

bool StartsUpperCase(std::string_view text) { return !text.empty() && text.front() >= 'A' && text.front() <= 'Z'; }

} // namespace

bool AffixEntryAcceptorRep::Accept(Entry_EX& entry, const Dictionary_EX& temporary)
{
    if (framework::IsHighDictionaryId(entry.GetDictionary()) || entry.GetHeadword().size() < kShortestStem)
        return false;
    const Entry_EX derived = FindEntryItemByName(temporary, word_);
    bool any = false;
    for (auto it = entry.GetFinePOSes(); !it.AtEnd(); it.Advance())
        any = Derive(entry, it.Current(), derived) || any;
    if (any)
        entry = derived;
    return any;
}

bool AffixEntryAcceptorRep::Derive(const Entry_EX& stem, const FinePOS_EX& stemFinePOS, const Entry_EX& derived) const
{
    const int category = stemFinePOS.GetSourcePOS();
    const std::string stemHeadword = stem.GetHeadword();
    if (StemCategoryIndex(template_) != category)
        return false;
    // A capitalised word needs a capitalised stem: "Unhappy" is refused the headword "happy". A
    // word in lower case may use either.
    if (StartsUpperCase(word_) && !StartsUpperCase(stemHeadword))
        return false;
    const SourceSubPOS stemTexts = stemFinePOS.GetSourceSubPOS();
    std::array<std::string, 3> outputs;
    for (int k = 0; k < 3; ++k) {
        const std::string filled = ExpandSubPOSWildcards(stemTexts.Text(k), k, category);
        if (!FeatureConditionHolds(template_.conditions[k], filled))
            return false;
        outputs[k] = FeatureOutput(template_.outputs[k], filled);
    }

    // The derived entry changes from here on, so a check that can refuse has to come before this
    // line.
    const FinePOS_EX finePOS = derived.AddFinePOS();
    CopyFinePOSAttributes(stemFinePOS, finePOS);
    finePOS.SetSourcePOS(static_cast<WORD>(DerivedCategoryIndex(template_)));
    if (DerivedCategoryMarked(template_))
        finePOS.SetFinePOSFlagA(true);
    finePOS.SetSourceSubPOS(SourceSubPOS::From(outputs[0], outputs[1], outputs[2]));
    finePOS.SetFinePOSWeight(TemplatePreference(template_, stemFinePOS.GetFinePOSWeight()));

    for (auto it = stemFinePOS.GetParaphrases(); !it.AtEnd(); it.Advance()) {
        const Paraphrase_EX stemParaphrase = it.Current();
        SemanticSlots slots = stemParaphrase.GetSemanticSlots();
        TemplateSemanticSlots(template_, slots);
        const std::string second = RenderSecondText(template_.secondText, stemParaphrase.GetParaphraseNote());
        const Paraphrase_EX paraphrase = finePOS.AddParaphrase();
        // The copy comes first so that the translation, pattern and slots set below replace the
        // stem's. An empty second text sets no note.
        CopyParaphraseAttributes(stemParaphrase, paraphrase);
        CopyLearnedValue(stemFinePOS, stemParaphrase, finePOS, paraphrase);
        paraphrase.SetTranslation(
            RenderJapanese(template_.japanese, stemParaphrase.GetTranslation(), word_, stemHeadword));
        if (!second.empty())
            paraphrase.SetParaphraseNote(second);
        paraphrase.SetTranslationInflectionPattern(
            TemplateCode(template_, stemParaphrase.GetTranslationInflectionPattern()));
        paraphrase.SetSemanticSlots(slots);
    }
    return true;
}

} // namespace enja
