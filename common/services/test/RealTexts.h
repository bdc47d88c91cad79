// Real English that no one in the project wrote, for tests of whole translations: texts that
// Debian installs (licences, READMEs, NEWS), read where they lie at test time, and the checks
// that a translation of them must pass, with the figures that describe it.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace realtext {

// An installed text: a short name for test names, and its file (gzip-compressed when its
// name ends in ".gz").
struct InstalledText {
    const char* name;
    const char* path;
};

// Shows the text by its name in test messages.
inline void PrintTo(const InstalledText& text, std::ostream* out) { *out << text.name; }

// The texts the real-text tests translate.
const std::vector<InstalledText>& InstalledTexts();

// The file's text as UTF-16 with LF line ends; nothing when it is missing or unreadable.
std::optional<std::u16string> ReadInstalledText(const InstalledText& text);

// The text's first paragraph (lines between blank lines) of at least `minimumWords` words,
// its line ends and runs of blanks made single spaces; empty when it has none.
std::u16string ParagraphAsOneLine(std::u16string_view text, std::size_t minimumWords = 40);

// One sentence as the engine consumed and wrote it, and whether the engine reported it too
// long to translate.
struct TranslatedSentence {
    std::u16string source;
    std::u16string output;
    bool tooLong = false;
};

// What a translation of a text holds, and each check it failed (one line a fault).
struct Figures {
    std::size_t sentences = 0; // sentences with a word of two letters or more
    std::size_t translated = 0;
    std::size_t tooLong = 0;
    // The start of each sentence too long to translate.
    std::vector<std::string> tooLongSentences;
    // Latin words of more than three letters in the output, with their counts.
    std::map<std::u16string, std::size_t> passedThrough;
    std::vector<std::string> faults;
};

// Checks every sentence: it comes back holding Japanese unless it was too long; a Latin
// word of more than three letters comes back only as a name (capitalised in its source
// sentence past its first word) or as a word the dictionary lacks (its `translation` standing
// alone still holds the word, whatever particle the chain writes beside it); every number and every list label ("a)", "(b)") of the source is
// in the output; no "?" appears that the source lacks. Addresses and file names are left out
// of the word checks: they pass through as they stand.
Figures CheckTranslation(const std::vector<TranslatedSentence>& sentences,
                         const std::function<std::u16string(std::u16string_view)>& translation);

// The figures on a few lines: counts, the sentences too long, then the words passed through,
// most frequent first.
std::string FiguresText(const Figures& figures);

// Whether the text holds kana or ideographs.
bool HoldsJapanese(std::u16string_view text);

} // namespace realtext
