// Morphological analysis of Japanese text with MeCab and its IPA dictionary: the words of
// a text with their parts of speech, conjugation, base forms and readings. Blanks that a
// writer put between Japanese words are not shown to MeCab; each run stays with the
// morpheme after it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace MeCab {
class Model;
class Tagger;
class Lattice;
} // namespace MeCab

namespace jaenlib {

inline constexpr int kNoOtherReading = 1 << 20;

struct Morpheme {
    std::string surface;
    std::string pos;       // 名詞, 動詞, 助詞, ...
    std::string pos1;      // first subdivision (自立, 格助詞, サ変接続, ...)
    std::string pos2;
    std::string conjType;  // 五段・カ行促音便, ...
    std::string conjForm;  // 連用形, 基本形, ...
    std::string base;      // dictionary form
    std::string reading;   // katakana; empty for unknown words
    bool unknown = false;
    // How much more MeCab's dictionary costs the cheapest other reading of the same
    // surface and part of speech; kNoOtherReading when there is none. A small margin
    // means the reading is a guess.
    int readingMargin = 0;
    std::string leading;   // the blanks before it in the text, which analysis passed over
};

class Analyzer {
public:
    // Loads the MeCab dictionary in `dictionaryFolder`; throws LibraryError(kDataMissing).
    explicit Analyzer(const std::filesystem::path& dictionaryFolder);
    ~Analyzer();
    Analyzer(const Analyzer&) = delete;
    Analyzer& operator=(const Analyzer&) = delete;

    // Not for two threads at once: the tagger and lattice are kept from one analysis to
    // the next, so that a sentence allocates no lattice of its own.
    std::vector<Morpheme> Analyse(std::string_view utf8) const;

private:
    std::unique_ptr<MeCab::Model> model_;
    std::unique_ptr<MeCab::Tagger> tagger_;
    std::unique_ptr<MeCab::Lattice> lattice_;
};

} // namespace jaenlib
