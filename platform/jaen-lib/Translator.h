// Translates one Japanese sentence (UTF-8, full-width form, protected spans marked) into
// English: analysis, dictionary words, chunks, English generation, and the records of
// source words, target words and dictionary tags.
#pragma once

#include "platform/jaen-lib/Analyzer.h"
#include "platform/jaen-lib/EnglishMorphology.h"
#include "platform/jaen-lib/LanguageData.h"
#include "platform/jaen-lib/Lexicon.h"
#include "platform/jaen-lib/Options.h"
#include "platform/jaen-lib/SystemDictionary.h"
#include "platform/jaen-lib/Translation.h"
#include "platform/jaen-lib/Words.h"

#include <filesystem>
#include <string_view>

namespace jaenlib {

class Translator {
public:
    // Loads the data in the library's data folder; throws LibraryError(kDataMissing).
    explicit Translator(const std::filesystem::path& sysFolder);

    // The user and technical dictionaries that translation consults, in order, and whether
    // word candidates merge every dictionary's (MULTIDIC_SRCH_MODE).
    void Select(std::vector<SelectedDictionary> dictionaries, const Options& options)
    {
        lexicon_.Select(std::move(dictionaries), options.Effective("MULTIDIC_SRCH_MODE") != "First_Found");
    }

    // Variant 0 is the main translation; 1 to 3 are alternatives (other word choices,
    // definite articles, another way to fill a missing subject).
    Translation Translate(std::string_view sentence, const Options& options, int variant = 0) const;

    const Lexicon& Words() const { return lexicon_; }

private:
    std::vector<SourceWord> Analyse(std::string_view sentence) const;
    std::vector<SourceWord> AnalysePlain(std::string_view plain) const;

    Analyzer analyzer_;
    SystemDictionary system_;
    LanguageData data_;
    EnglishMorphology morphology_;
    Lexicon lexicon_;
};

// The library's part-of-speech name of a word class ("名", "動", "機能", ...).
std::string_view LibraryPartOfSpeech(const SourceWord& word);

} // namespace jaenlib
