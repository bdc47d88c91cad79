// Dictionaries for the alternative-list tests: compiled fixture dictionaries of senses of
// English words, each with its translations, a system dictionary and a user dictionary
// (id 10001) with a learning store.
#pragma once

#include "engine/enja/core/alternates/AlternateTranslationSet.h"
#include "engine/enja/core/alternates/BaseFormDerivation.h"
#include "engine/enja/core/transfer/SurfaceLength.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/FeatureCodes.h"
#include "engine/enja/dict/LearningInterface.h"
#include "engine/enja/dict/test/DictTestSupport.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"
#include "platform/base/test/TempFolder.h"
#include "tools/dictc/DictionaryWriter.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace enja::test {

// One translation: the stored text (romanised stem with "-") and its conjugation class.
struct FixtureTranslation {
    std::string stored;
    int conjugationClass = 0;
    SHORT weight = 0;
    bool marked = false;
};

struct FixtureSense {
    std::string headword;
    std::string category; // the English category name
    std::array<std::string, 3> keys;
    std::vector<FixtureTranslation> translations;
    SHORT weight = 0;
    std::string label{}; // names the sense as the leader of a CF group
    std::string leader{}; // the label of the group's leader, for a member
};

// Verb construction keys of subtype 0, and of subtype 3 (second letter "1", third not "I").
inline constexpr const char* kPlainVerbKey = "P1I0__0000______________";
inline constexpr const char* kTransitiveVerbKey = "P1T0__0000______________";

inline int CategoryNamed(std::string_view name) { return *GrammarTables().CategoryCode(name); }

// A compiled dictionary of the senses, in the folder, with a learning store when asked.
inline Dictionary_EX CompileFixture(const std::filesystem::path& folder, const std::string& file, WORD id,
                                    const std::vector<FixtureSense>& senses, bool learning)
{
    dictc::DictionarySource source;
    source.file = file;
    source.id = id;
    int translationKey = 0;
    for (const FixtureSense& sense : senses) {
        if (source.entries.empty() || source.entries.back().headword != sense.headword) {
            source.entries.emplace_back();
            source.entries.back().headword = sense.headword;
        }
        dictc::FinePOSSource finePOS;
        finePOS.sourcePOS = static_cast<WORD>(CategoryNamed(sense.category));
        finePOS.subPOS = sense.keys;
        finePOS.weight = sense.weight;
        finePOS.label = sense.label;
        finePOS.leaderLabel = sense.leader;
        for (const FixtureTranslation& translation : sense.translations) {
            dictc::ParaphraseSource paraphrase;
            paraphrase.translation = translation.stored;
            paraphrase.pattern = JapaneseCodeOfClass(translation.conjugationClass);
            paraphrase.weight = translation.weight;
            paraphrase.flagA = translation.marked;
            paraphrase.word = static_cast<DWORD>(++translationKey); // names the translation in learning stores
            finePOS.paraphrases.push_back(paraphrase);
        }
        source.entries.back().finePOSes.push_back(finePOS);
    }
    const std::filesystem::path path = folder / (file + ".SDEJ");
    dictc::WriteDictionaryFile(source, compiled::kLayout50, path);
    const Dictionary_EX dictionary = OpenCompiledDictionaryFile(path);
    if (learning) {
        const std::filesystem::path store = folder / (file + ".learn");
        dictionary.GetLearningInterface(false)->SetLearningStore(&store);
    }
    return dictionary;
}

// The word information of a word of the sentence translated from a stored translation.
inline WordInfoRecord RecordOf(std::string_view stored, int conjugationClass, std::string_view sourceCategory)
{
    WordInfoRecord record;
    record.targetPOS = static_cast<WORD>(conjugationClass);
    record.romanisedLength = TranslationSurfaceLength(stored, "", 0);
    record.sourcePOS = DictionaryCodeOfFeature(CategoryNamed(sourceCategory));
    record.dictionaryId = 1;
    return record;
}

// What a list reported, in order, and the set; the set is destroyed with it.
struct BuiltList {
    std::vector<ReportedAlternative> reported;
    AlternateTranslationSet* set = nullptr;

    BuiltList(std::string_view source, std::string_view target, const WordInfoRecord& record,
              std::vector<Dictionary_EX> dictionaries, int widthPreference = 2)
    {
        static const bool installed = (InstallFrontEndRules(), true); // once, whichever thread comes first
        (void)installed;
        set = CreateAlternateTranslationSet(source, target, record, {std::move(dictionaries), widthPreference},
                                            [this](ReportedAlternative r) { reported.push_back(std::move(r)); });
    }
    ~BuiltList() { DestroyAlternateTranslationSet(set); }
    BuiltList(const BuiltList&) = delete;
    BuiltList& operator=(const BuiltList&) = delete;

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const ReportedAlternative& r : reported)
            texts.push_back(r.japaneseText);
        return texts;
    }
    const ReportedAlternative& Named(std::string_view text) const
    {
        for (const ReportedAlternative& r : reported) {
            if (r.japaneseText == text)
                return r;
        }
        throw std::logic_error("no such alternative");
    }
};

} // namespace enja::test
