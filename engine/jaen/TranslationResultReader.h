// Reads one sentence result of the translation library in the engine's terms: the English
// text and, for each translated word, the span of the source it covers, the span of the
// English, its part-of-speech code and the index of the dictionary that supplied it.
#pragma once

#include "engine/jaen/DictSourceEntry.h"
#include "engine/jaen/RerurivEntryPoints.h"

#include <string>
#include <string_view>
#include <vector>

namespace jaen {

// Characters of `text` taken until every character of `sentence` has been matched in order.
int CountAlignedChars(std::u16string_view text, std::u16string_view sentence);

// The fine part-of-speech code (0 to 14) of a library part-of-speech name (code page 932).
std::uint32_t PartOfSpeechCode(std::string_view name);

// The run of tab, LF, CR, blank and U+3000 at the start, each U+3000 as a blank.
std::u16string LeadingBlanksW(std::u16string_view text);

// Code page 932 text with every single-byte character in its double-byte form.
std::string ToFullWidthSjis(std::string_view sjis);

class TranslationResultReader {
public:
    // `dictionaries`: the engine's dictionary list (file names with type suffixes).
    TranslationResultReader(const RerurivEntryPoints& library, std::vector<std::u16string> dictionaries)
        : library_(library), dictionaries_(std::move(dictionaries))
    {
    }

    std::uint32_t FindDictionaryIndex(std::string_view sjisName, std::u16string_view extension) const;
    std::uint32_t DictionaryIndexOfTag(const char* tag, const MtTag* table) const;

    // The English of the record; with `entries`, the word entries are appended to it.
    std::u16string ReadTranslationResult(std::u16string_view workText, std::string_view sjisText, int resultIndex,
                                         const MtSentenceResult& record, std::vector<DictSourceEntry>* entries) const;

private:
    std::u16string ReadMemoryHit(std::u16string_view workText, std::u16string_view comparison, std::u16string output,
                                 const MtSentenceResult& record, std::vector<DictSourceEntry>* entries) const;

    const RerurivEntryPoints& library_;
    std::vector<std::u16string> dictionaries_;
};

} // namespace jaen
