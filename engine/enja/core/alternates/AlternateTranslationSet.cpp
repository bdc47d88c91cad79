#include "engine/enja/core/alternates/AlternateTranslationSet.h"

#include "engine/enja/core/alternates/BaseFormDerivation.h"
#include "engine/enja/core/alternates/CandidateSelection.h"
#include "engine/enja/core/alternates/ChoiceLearning.h"
#include "engine/enja/core/shared/FeatureClasses.h"
#include "engine/enja/dict/CompositeDictionary.h"
#include "engine/enja/dict/FeatureCodes.h"
#include "engine/enja/dict/JapaneseAnalysis.h"
#include "engine/enja/dict/NarrowStrings.h"
#include "engine/enja/dict/TranslationInflection.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"
#include "engine/framework/DictionaryPriorities.h"

#include <algorithm>
#include <new>

namespace enja {

namespace {

// The Japanese POS id of the class that hides a word from alternatives.
constexpr int kSuppressedPOSId = 2;

int WidthModeOfPreference(int preference)
{
    switch (preference) {
    case 0:
        return 2;
    case 1:
        return 1;
    default:
        return 0;
    }
}

char KeyCharacter(std::string_view key, std::size_t index) { return index < key.size() ? key[index] : '\0'; }

int VerbSubtype(std::string_view key)
{
    if (key.size() < 3 || key[2] == 'I')
        return 0;
    if (key[2] == 'G')
        return 4;
    if (key[1] == '1')
        return 3;
    if (KeyCharacter(key, 3) != 'D' || key[1] == '2')
        return 1;
    return 2;
}

int KindOfReadingClass(int readingClass)
{
    if (readingClass == 2)
        return 1;
    if (readingClass == 5)
        return 2;
    return 0;
}

bool StartsWithLowerAscii(std::string_view text) { return !text.empty() && text.front() >= 'a' && text.front() <= 'z'; }

// The headword followed by the particle words of the second and third construction keys.
void EnglishPhrase(const std::string& headword, const SourceSubPOS& keys, std::string& phrase, std::size_t& offset)
{
    for (int k = 1; k <= 2; ++k) {
        const std::string_view key = keys.Text(k);
        if (!StartsWithLowerAscii(key))
            continue;
        if (phrase.empty()) {
            phrase = headword;
            offset = headword.size() + 1;
        }
        std::string words(key);
        std::replace(words.begin(), words.end(), '_', ' ');
        phrase += " " + words;
    }
}

void AddCandidates(AlternateTranslationSet& set, const FinePOS_EX& finePOS)
{
    const int category = finePOS.GetCategory();
    const bool sameGross = set.sourceGross != -1 && GrossPOSFromFeatureCode(category) == set.sourceGross;
    if (finePOS.GetSkipBit() || !sameGross)
        return;
    const SourceSubPOS keys = finePOS.GetConstructionKeys();
    std::string phrase;
    std::size_t particleOffset = 0;
    EnglishPhrase(finePOS.GetEntry().GetHeadword(), keys, phrase, particleOffset);
    const SourcePOSDescriptor descriptor = DescribeSourcePOS(category, keys);
    const int kind = KindOfReadingClass(finePOS.GetReadingClass());
    for (auto it = finePOS.GetParaphrases(); !it.AtEnd(); it.Advance()) {
        const Paraphrase_EX paraphrase = it.Current();
        const std::string display = paraphrase.GetTranslationInflection();
        if (CleanTranslation(paraphrase.GetStoredText()).empty() || display.empty())
            continue;
        AlternateCandidate candidate(TranslationChoice{finePOS, 0, paraphrase});
        candidate.sourceCategory = category;
        candidate.englishPhrase = phrase;
        candidate.particleOffset = particleOffset;
        candidate.descriptor = descriptor;
        candidate.kind = kind;
        const LearnedState learned = ReadLearnedState(set, candidate.choice);
        candidate.enabled = learned.enabled;
        candidate.weight = learned.weight;
        candidate.japaneseText = ApplyWidthMode(set.widthMode, display);
        const int japaneseCategory = paraphrase.GetCategory();
        const char* japaneseName = JapaneseCategoryName(japaneseCategory);
        candidate.japanesePOSNumber = ClientJapanesePOSNumber(japaneseName ? japaneseName : "");
        candidate.japaneseFamily = JapaneseCategoryClass(japaneseCategory);
        set.candidates.push_back(std::move(candidate));
    }
}

void LookUpCandidates(AlternateTranslationSet& set)
{
    EnableEntryCache(set.composite);
    for (auto entry = set.composite.LookupByText(set.sourceWord); !entry.AtEnd(); entry.Advance()) {
        for (auto finePOS = entry.Current().GetFinePOSes(); !finePOS.AtEnd(); finePOS.Advance())
            AddCandidates(set, finePOS.Current());
    }
}

void Report(const AlternateCandidate& candidate, const AlternateReport& report)
{
    ReportedAlternative reported;
    reported.dictionaryId = candidate.choice.paraphrase.GetEntry().GetDictionary().GetId();
    reported.userDictionary = framework::IsHighDictionaryId(reported.dictionaryId);
    reported.japaneseText = candidate.japaneseText;
    reported.englishPhrase = candidate.englishPhrase;
    reported.japanesePOSNumber = candidate.japanesePOSNumber;
    reported.descriptor = candidate.descriptor;
    reported.kind = candidate.kind;
    reported.enabled = candidate.enabled;
    reported.weight = candidate.weight;
    reported.choice = std::make_unique<TranslationChoice>(candidate.choice);
    report(std::move(reported));
}

void Build(AlternateTranslationSet& set, std::string_view sourceWord, std::string_view targetWord,
           const WordInfoRecord& record, const AlternateSettings& settings, const AlternateReport& report)
{
    set.widthMode = WidthModeOfPreference(settings.widthPreference);
    set.sourceWord = CollapseSpaceA(sourceWord);
    set.headwordForms.push_back(set.sourceWord);
    const int posId = record.targetPOS & 0xFF;
    set.targetFamily = FamilyOfPOSId(posId);
    set.targetFamilyOrNone = posId != 0 ? set.targetFamily : -1;
    const int feature = FeatureIndexFromCode(record.sourcePOS);
    set.sourceGross = feature != 0 ? GrossPOSFromFeatureCode(feature) : -1;

    DerivedBaseForm derived = DeriveBaseForm(targetWord, {record.targetPOS, record.romanisedLength}, set.targetFamily);
    set.baseForm = derived.base;
    set.rest = derived.rest;
    set.formIndex = derived.form;
    set.inflectionMemory.push_back({std::string(targetWord), std::move(derived.rest), derived.form, record.targetPOS,
                                    record.romanisedLength, derived.copulaPair});
    if (posId != kSuppressedPOSId)
        LookUpCandidates(set);

    FoldDuplicates(set.candidates);
    const std::optional<std::size_t> current = ChooseCurrentCandidate(set.candidates, set.baseForm, record.sourcePOS);
    set.groups = BuildPhraseGroups(set.candidates, current);
    CollectHeadwordForms(set);
    DropUnmatchedPhrasal(set.candidates, set.groups);
    ResolveSameTranslations(set.candidates, set.groups, set.sourceWord);
    if (current && !set.candidates[*current].japaneseText.empty()) {
        Report(set.candidates[*current], report);
        set.candidates[*current].japaneseText.clear();
    }
    std::stable_sort(set.candidates.begin(), set.candidates.end(), CandidateOrder(set.groups));
    for (const AlternateCandidate& candidate : set.candidates) {
        if (!candidate.japaneseText.empty())
            Report(candidate, report);
    }
}

} // namespace

SourcePOSDescriptor DescribeSourcePOS(int category, const SourceSubPOS& keys)
{
    const std::string_view k0 = keys.Text(0);
    const std::string_view k1 = keys.Text(1);
    SourcePOSDescriptor descriptor;
    switch (GrossPOSFromFeatureCode(category)) {
    case 27:
        descriptor.grossClass = 3;
        descriptor.verbSubtype = k0.starts_with("P") ? 1 : 0;
        break;
    case 28: {
        descriptor.grossClass = 4;
        descriptor.verbSubtype = VerbSubtype(k0);
        const char* name = CategoryName(category);
        descriptor.verbPattern = GrammarTables().VerbPattern(name ? name : "");
        break;
    }
    case 29:
        descriptor.grossClass = 1;
        descriptor.adjectiveSubtype = 1;
        break;
    case 31:
        descriptor.grossClass = 7;
        break;
    case 32:
        descriptor.grossClass = 2;
        break;
    case 33:
        if (KeyCharacter(k1, 3) == '1' || KeyCharacter(k1, 4) == '1') {
            descriptor.grossClass = 6;
            descriptor.prepositionSubtype = KeyCharacter(k1, 3) == '1' ? 1 : 2;
        }
        break;
    case 34:
        descriptor.grossClass = 5;
        break;
    default:
        break;
    }
    return descriptor;
}

AlternateTranslationSet* CreateAlternateTranslationSet(std::string_view sourceWord, std::string_view targetWord,
                                                       const WordInfoRecord& record, const AlternateSettings& settings,
                                                       const AlternateReport& report)
{
    try {
        auto set = std::make_unique<AlternateTranslationSet>(NewRewritingComposite(settings.dictionaries));
        Build(*set, sourceWord, targetWord, record, settings, report);
        return set.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void DestroyAlternateTranslationSet(AlternateTranslationSet* set) { delete set; }

TranslationChoice CanonicalChoice(const AlternateTranslationSet& set, const TranslationChoice& choice)
{
    const Entry_EX& entry = choice.finePOS.GetEntry();
    const Entry_EX copy = CompositeCopyOfEntry(set.composite, entry);
    if (copy.IsSameEntry(entry))
        return choice;
    const DWORD key = choice.paraphrase.GetKey();
    for (auto finePOS = copy.GetFinePOSes(); !finePOS.AtEnd(); finePOS.Advance()) {
        for (auto paraphrase = finePOS.Current().GetParaphrases(); !paraphrase.AtEnd(); paraphrase.Advance()) {
            if (paraphrase.Current().GetKey() == key)
                return {finePOS.Current(), choice.flag, paraphrase.Current()};
        }
    }
    return choice;
}

} // namespace enja
