// The eight extraction settings of a term-extractor object, with their defaults.
#pragma once

namespace termextract {

struct TermSettings {
    int wordCount = 4;
    int freqCount = 2;
    bool adj = true;
    bool ing = false;
    bool pp = false;
    bool learning = true;
    bool unknown = true;
    bool preposition = true;
};

} // namespace termextract
