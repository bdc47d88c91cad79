// What the document's commands learn of the word at the selection: which kind of word the
// selection holds, the names of that word its caller asks for, and the dictionary facts
// that the word properties window shows.
#pragma once

#include <cstdint>
#include <string>

namespace editor {

enum SelectedWordKind : std::int32_t {
    // The selection is usable but holds no text and no word lies at the caret.
    eSelectedWordNone = 0,
    // A dictionary-source entry of the sentence covers the selection start.
    eSelectedWordFromDictionary = 1,
    // The selection is not in one sentence, or on neither the source nor the translation.
    eSelectedWordBadSelection = 2,
    // No entry covers the selection start, but the selection (or the word at the caret)
    // holds text.
    eSelectedWordPlainText = 3,
};

// The caller points at the strings it wants filled; the others stay null and a string is
// left as it was when nothing is found for it.
struct SelectedWordInfo {
    // The word's source-language form.
    std::u16string* word = nullptr;
    // The dictionary form of the word's translation.
    std::u16string* translation = nullptr;
    std::u16string* dictionaryName = nullptr;
    std::u16string* posName = nullptr;
    std::u16string* subPOSName = nullptr;
};

// Narrow strings are in the ANSI code page.
struct SelectedWordDictionaryInfo {
    std::u16string sourceWord;
    std::u16string translation;
    std::string posName;
    // The dictionary's display name, or the unknown-dictionary text.
    std::u16string dictionaryName;
    std::string sourceLanguage;
    std::string targetLanguage;
    // The dictionary is in the current preferences' list or is a TRADOS memory.
    bool dictionaryInUse = true;
    // For a whole-sentence translation-memory match: 65001, 65002 or 65103 to 65106.
    std::int32_t matchKind = 0;
    // With matchKind 65002: the source part-of-speech code minus 65002.
    std::int32_t matchPercent = 0;
    // Bits 0 (pre-edited) and 1 (post-edited) of a target part-of-speech code above 65000.
    bool translationMark0 = false;
    bool translationMark1 = false;

    bool operator==(const SelectedWordDictionaryInfo&) const = default;
};

} // namespace editor
