// Lexical transfer: the English of a Japanese word from the dictionaries the options
// select, in their order (user dictionaries, then technical ones), then the core lexicon,
// then the system dictionary. Each answer carries the tag of the dictionary it came from.
#pragma once

#include "platform/jaen-lib/LanguageData.h"
#include "platform/jaen-lib/SystemDictionary.h"
#include "platform/jaen-lib/SystemGlossCache.h"
#include "platform/jaen-lib/UserDictionary.h"
#include "platform/jaen-lib/Words.h"

#include <memory>
#include <string>
#include <vector>

namespace jaenlib {

// A user or technical dictionary in the order of its option, with its tag key ("u1", "t1").
struct SelectedDictionary {
    std::string key;
    std::string baseName;
    const UserDictionary* dictionary;
};

inline constexpr std::string_view kSystemTagKey = "c1";
inline constexpr std::string_view kSystemDictionaryName = "JESYS";

class Lexicon {
public:
    Lexicon(const SystemDictionary& system, const LanguageData& data) : system_(system), data_(data) {}

    // With `mergeAll`, a word's candidates come from every dictionary that knows it, the
    // selected ones first; otherwise from the first that knows it.
    void Select(std::vector<SelectedDictionary> dictionaries, bool mergeAll = true)
    {
        selected_ = std::move(dictionaries);
        mergeAll_ = mergeAll;
    }
    const std::vector<SelectedDictionary>& Selected() const { return selected_; }

    // The first selected dictionary's entries for a headword, with that dictionary's tag.
    std::vector<const DictEntry*> FindSelected(std::string_view headword, std::string& tag) const;
    // Whether the system dictionary knows a headword (for joining compounds).
    bool SystemKnows(std::string_view headword) const;

    // Fills the word's English, tag, class refinements and candidates.
    void Choose(SourceWord& word) const;

    const LanguageData& Data() const { return data_; }

private:
    std::vector<const DictEntry*> Entries(const UserDictionary& dictionary, const SourceWord& word) const;
    bool ChooseFromSelected(SourceWord& word) const;
    bool ChooseFromCore(SourceWord& word) const;
    void ChooseFromSystem(SourceWord& word) const;
    bool ChoosePotential(SourceWord& word) const;
    // The system dictionary's glosses of a key for a class; with a preferred reading, the
    // entries of that reading first.
    std::shared_ptr<const SystemGlosses> GlossesOf(const std::string& key, WordClass cls,
                                                   const std::string& preferredReading) const;
    void AddSystemCandidates(SourceWord& word, const std::string& key, const std::string& preferredReading) const;

    const SystemDictionary& system_;
    const LanguageData& data_;
    std::vector<SelectedDictionary> selected_;
    bool mergeAll_ = true;
    std::shared_ptr<SystemGlossCache> glossCache_ = std::make_shared<SystemGlossCache>();
};

// "(key)" of a tag key.
std::string TagOf(std::string_view key);

// The word class a user dictionary's part-of-speech name stands for.
WordClass ClassOfUserPartOfSpeech(std::string_view partOfSpeech);

} // namespace jaenlib
