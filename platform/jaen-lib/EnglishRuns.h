// English inside Japanese text: runs of Latin letters and digits, with the blanks and English
// punctuation between them, in the library's full-width form. A run with a letter stays one
// word whose English is the run as written; a text that is all English passes through.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace jaenlib {

struct TextRun {
    std::string text;    // the run without the blanks around it
    std::string written; // the run with the blanks before and after it
    bool english = false;
};

// The text cut into English runs and the Japanese between them, in order; the runs'
// written forms joined give the text back.
std::vector<TextRun> SplitEnglishRuns(std::string_view utf8);

// The text in ASCII when all of it is ASCII (in either width) with a letter in it; empty
// otherwise.
std::string AllEnglish(std::string_view utf8);

} // namespace jaenlib
