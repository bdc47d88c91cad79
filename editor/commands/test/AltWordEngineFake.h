// An engine of alternative words for tests and benchmarks, served in this process: it serves
// IAlternateWord3, its feature answers and part-of-speech names, and answers (through
// IAlternateWordsInfo3 and IAlternateWordsInfo2) whose alternatives, inflections and word
// matches the caller scripts; and a document with that engine and preferences of its own.
#pragma once

#include "editor/document/TranslatorAssistantDoc.h"

#include "client/engine/AlternateWords.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/test/TestPreferences.h"
#include "platform/com/ComObject.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace editor::testing {

// One alternative of an answer: what the answer lists (the dictionary in the engine's
// numbering) and the text it inflects to for the word at the caret.
struct ScriptedAlternative {
    client::AlternateWordEntry listed;
    std::u16string inflected;
};

// The engine's answer for one source word. FancyGenerateChosenInflection puts the chosen
// alternative's inflection in place of the first target range of the entry whose source holds
// the word's start (the word's own translation for index -1), moves the later target ranges
// and gives that entry the alternative's dictionary. CheckWordMatches accepts the word (in any
// case) with its translation, or with any translation when asked. Every call is recorded.
class ScriptedAnswer final : public com::ComObject<ScriptedAnswer, IAlternateWordsInfo3, IAlternateWordsInfo2> {
public:
    HRESULT get_count(UINT* count) override;
    HRESULT GetSrcText(INT idx, BSTR* text) override;
    HRESULT GetTrgText(INT idx, BSTR* text) override;
    HRESULT GetSrcPOS(INT idx, UINT* pos) override;
    HRESULT GetTrgPOS(INT idx, UINT* pos) override;
    HRESULT GetDictID(INT idx, UINT* dictID) override;
    HRESULT GetDictWordLen(INT idx, UINT* dictWordLen) override;
    HRESULT GetEnabled(INT idx, LONG* enabled) override;
    HRESULT SimpleGenerateChosenInflection(BSTR srcWord, UINT srcPOS, BSTR trgWord, UINT trgPOS, UINT dictWordLen,
                                           INT idx, BSTR* resultTrgText, UINT* resultSrcPOS, UINT* resultTrgPOS,
                                           UINT* resultDictWordLen, UINT* resultDictID) override;
    HRESULT FancyGenerateChosenInflection(BSTR srcSentence, INT srcWordStart, INT srcWordEnd, VARIANT* dictId,
                                          VARIANT* dictWordLen, VARIANT* srcStart, VARIANT* srcLength,
                                          VARIANT* srcPOS, VARIANT* srcWhich, INT idx, BSTR* translation,
                                          VARIANT* trgStart, VARIANT* trgLength, VARIANT* trgPOS,
                                          VARIANT* trgWhich) override;
    HRESULT CheckWordMatches(BSTR srcWord, UINT srcPOS, BSTR trgWord, UINT trgPOS, UINT dictWordLen,
                             LONG matchAnyTranslation, LONG matchCaseExactly, LONG* result) override;
    HRESULT LearnChoice(INT idx) override;
    HRESULT EnableAlternate(INT idx, LONG enabled) override;
    HRESULT get_LearningAvailable(INT idx, LONG* available) override;
    HRESULT get_LearningWeight(INT idx, FLOAT* count) override;
    HRESULT put_LearningWeight(INT idx, FLOAT value) override;
    HRESULT ResetLearningWeight(INT idx) override;

    std::u16string word;
    std::u16string translation;
    std::vector<ScriptedAlternative> alternatives;
    LONG learningAvailable = 1;
    HRESULT fancyResult = S_OK;
    // "inflect 1", "fancy 4 7 1" (start, end, index), "learn 1", "match word/translation any",
    // "weight 1 -1", "reset 1".
    std::vector<std::string> calls;

private:
    const ScriptedAlternative* At(INT idx) const;
};

// An engine of alternative words: the answer for the word at [start, end) of the sentence is
// the one scripted for that text (an empty answer for any other); each question is recorded.
class AltWordEngine final
    : public com::ComObject<AltWordEngine, IAlternateWord3, IFeaturesSupported, IFinePOSInfo, IFinePOSInfo2> {
public:
    HRESULT GenerateAlternateWords(BSTR origSrcSentence, UINT srcWordStart, UINT srcWordEnd, UINT srcPOS, BSTR trgWord,
                                   UINT trgPOS, UINT dictWordLen, IDispatch** alternateWordsInfo) override;
    HRESULT FeatureSupported(BSTR featureName, LONG* supported) override;
    HRESULT GetHighLevelPOSName(UINT fineSrcPosID, BSTR* name) override;
    HRESULT GetPOSNameAndSubPOSName(UINT fineSrcPosID, BSTR* posName, BSTR* subPOSName) override;
    HRESULT GetJapaneseBaseForm(BSTR inflectJapanese, INT dictPOS, INT dictWordLen, BSTR* baseJapanese) override;

    // The answer for a word, made on first use with the word's own translation.
    ScriptedAnswer& Answer(const std::u16string& word, const std::u16string& translation);

    std::map<std::u16string, com::ComPtr<ScriptedAnswer>> answers;
    std::set<std::u16string> features{u"LookupEntryCommand", u"InflectOtherWordFromAlternateWord",
                                      u"LearningWeightCommand"};
    // Part-of-speech names and sub-names by fine code.
    std::map<UINT, std::pair<std::u16string, std::u16string>> posNames{{11, {u"Noun", u"Common"}}};
    HRESULT generateResult = S_OK;
    // "sentence|start|end|srcPOS|trgWord" of each question.
    std::vector<std::u16string> questions;
};

class AltWordDocument : public TranslatorAssistantDoc {
public:
    com::ComPtr<IDispatch> GetEngine() override;
    com::ComPtr<IDispatch> GetPreferences() override;

    com::ComPtr<AltWordEngine> engine = AltWordEngine::Create();
    com::ComPtr<client::testing::TestPreferences> preferences = client::testing::TestPreferences::Create();
};

// An alternative listed with the numbers the tests read back: source POS 11, target POS 2,
// dictionary word length 1.
ScriptedAlternative Alternative(std::u16string source, std::u16string target, std::uint32_t dictID,
                                std::u16string inflected, bool enabled = true, float weight = 0);

} // namespace editor::testing
