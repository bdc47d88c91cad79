/*
 * Builds two menus for a client that edits dictionary entries: the postpositions that go with a
 * part of speech, and the past forms among which an ambiguous Japanese word leaves a choice. Both
 * methods first turn the client's names into numeric codes by their place in fixed lists, then
 * query the rules with those codes. Results are built in local variants and handed over as the
 * last step, so an unknown name changes none of the caller's variables.
 */
#include "engine/enja/dictservice/browsing/DictionaryBrowsingManager.h"

#include "engine/enja/dict/JapaneseAnalysis.h"
#include "engine/enja/dictservice/GuardedCall.h"
#include "engine/enja/dictservice/ServiceStrings.h"
#include "engine/enja/userdict/UDGrammarNotation.h"

#include <string>
#include <string_view>
#include <vector>

namespace enja {

namespace {

// The code of a name in a list whose codes run from 0 (or from 1 for parts of speech);
// E_INVALIDARG for any other name.
int CodeOf(BSTR name, std::initializer_list<std::u16string_view> names, int first)
{
    // The code is the name's place in the list plus `first`, so the order of names in the lists
    // below matters: moving or inserting one shifts the codes after it. With `first` at 1, "Verb"
    // stands fourth and gives 4.
    int code = first;
    for (std::u16string_view known : names) {
        if (TextOf(name) == known)
            return code;
        ++code;
    }
    throw E_INVALIDARG;
}

int POSCode(BSTR pos)
{
    return CodeOf(pos, {u"Adjective", u"Adverb", u"Noun", u"Verb", u"Conjunction", u"Preposition",
                        u"Prepositional Phrase"},
                  kUDAdjective);
}

int VerbSubtypeCode(BSTR verbSubType)
{
    return CodeOf(verbSubType, {u"AdvancedVerbSubtype_NotApplicable", u"VT", u"VT_prep", u"VT_part",
                                u"VT_part_prep", u"VI", u"VI_prep", u"VI_part", u"VI_part_prep", u"VReporting"},
                  0);
}

int PrepositionTypeCode(BSTR prepositionType)
{
    return CodeOf(prepositionType, {u"PrepositionType_NotApplicable", u"Adjectivish", u"Adverbish"}, 0);
}

int AdjectiveSubtypeCode(BSTR adjSubtype)
{
    return CodeOf(adjSubtype, {u"Adj_NotApplicable", u"Adj_plain", u"Adj_prep"}, 0);
}

std::vector<std::u16string> WideTexts(const std::vector<std::string>& narrow)
{
    std::vector<std::u16string> texts;
    texts.reserve(narrow.size());
    for (const std::string& text : narrow)
        texts.push_back(WideFromNarrow(text));
    return texts;
}

} // namespace

HRESULT DictionaryBrowsingManager::GetKanaPostpositionMenuForPOS(BSTR pos, BSTR verbSubType, BSTR prepositionType,
                                                                  BSTR adjSubtype, VARIANT* menuItemName)
{
    if (menuItemName == nullptr)
        return E_POINTER;
    return GuardedCall([&] {
        UDPOSDescriptor key;
        key.grossPOS = POSCode(pos);
        // Only the subtype that belongs to the part of speech is decoded; the other names go
        // unchecked, and a noun uses none of the three.
        if (key.grossPOS == kUDVerb)
            key.verbSubtype = VerbSubtypeCode(verbSubType);
        else if (key.grossPOS == kUDPreposition)
            key.prepositionSubtype = PrepositionTypeCode(prepositionType);
        else if (key.grossPOS == kUDAdjective)
            key.adjectiveSubtype = AdjectiveSubtypeCode(adjSubtype);
        const std::vector<std::u16string> items = WideTexts(PostpositionMenuForPOS(key));
        VARIANT made{};
        StringsToVariantArray(items, &made);
        *menuItemName = made;
    });
}

HRESULT DictionaryBrowsingManager::GetJPOSMenu(BSTR pos, BSTR verbSubType, BSTR prepositionType, BSTR adjSubtype,
                                               BSTR japanese, JPOSChoices* jposChoice, VARIANT* choiceBuf)
{
    if (jposChoice == nullptr || choiceBuf == nullptr)
        return E_POINTER;
    return GuardedCall([&] {
        const std::string word = NarrowFromWide(TextOf(japanese));
        // Here all three subtype names are decoded whatever the part of speech, so each must be a
        // known one; for a noun the client can pass the NotApplicable names.
        const int adjectiveSubtype = AdjectiveSubtypeCode(adjSubtype);
        const int prepositionSubtype = PrepositionTypeCode(prepositionType);
        const int verbSubtype = VerbSubtypeCode(verbSubType);
        const int grossPOS = POSCode(pos);
        const int translationClass =
            TranslationClassForPOS(grossPOS, verbSubtype, prepositionSubtype, adjectiveSubtype);
        const JapaneseFormsResult forms = JapaneseForms(translationClass, word);
        VARIANT choices{};
        // This answer stands, with an empty variant, when the analysis succeeds and finds no
        // ambiguity.
        JPOSChoices choice = eJPOSChoices_NoQuery;
        // Tested ahead of the general failure so that a word no rule fits gets an answer of its
        // own.
        if (forms.status == kNoAnalysisRule) {
            choice = eJPOSChoices_BADENDING;
        } else if (forms.status != 0) {
            choice = eJPOSChoices_Other;
        } else if (forms.ambiguity != 0) {
            std::vector<std::string> candidates;
            for (const std::string& form : forms.pastForms) {
                // An empty form ends the list: of "a", "b", "", "c" only "a" and "b" are offered.
                if (form.empty())
                    break;
                candidates.push_back(form);
            }
            StringsToVariantArray(WideTexts(candidates), &choices);
            choice = eJPOSChoices_OK;
        }
        *jposChoice = choice;
        *choiceBuf = choices;
    });
}

} // namespace enja
