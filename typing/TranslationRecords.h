// What the pop-up keeps of one translation: the engine's form of the typed text (LF line
// ends) handed out piece by piece, the sentences the engine wrote with their word
// alignment, and the whole translation in CR LF form. Word look-ups answer in positions of
// the LF form that the edit view shows, or of the CR LF form of the translation buffer.
#pragma once

#include "common/services/DictSourceEntry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace typing {

struct SentenceRecord {
    // The sentence's piece of the engine source text.
    std::u16string source;
    // Its translation, LF line ends.
    std::u16string output;
    std::vector<client::DictSourceEntry> words;
};

// A half-open range [start, end) of a text.
struct WordRange {
    std::size_t start = 0;
    std::size_t end = 0;
    friend bool operator==(const WordRange&, const WordRange&) = default;
};

// Where a word lies: the sentence record, the word record in it, and its range in the
// LF form of the whole translation.
struct WordLocation {
    std::size_t sentence = 0;
    std::size_t word = 0;
    WordRange range;
};

class TranslationRecords {
public:
    // Forgets everything and starts recording a translation of `engineSource`.
    void Start(std::u16string engineSource);
    // Forgets the records and the buffer; the source stays.
    void Clear();

    // The next `count` characters of the source from the consumed count on (-1 or past the
    // end: the rest), advancing the consumed count.
    std::u16string NextSourcePiece(int count);

    // One write of the engine: while recording and `consumed` is not 0 a sentence record is
    // kept, without the word records whose ranges leave the piece or the output; 0 stops
    // recording for the rest of the translation, and -1 (text without sentences) keeps no
    // record. The output is appended to the buffer in CR LF form in every case.
    void AppendTranslatedSentence(std::vector<client::DictSourceEntry> words, int consumed,
                                  std::u16string_view output);

    const std::u16string& Buffer() const { return buffer_; }
    void SetBuffer(std::u16string buffer) { buffer_ = std::move(buffer); }
    const std::vector<SentenceRecord>& Sentences() const { return sentences_; }
    bool HasWordRecords() const { return !sentences_.empty(); }
    bool Recording() const { return recording_; }

    // The word whose target range holds `position` of the LF translation (a sentence's
    // stretch holds both of its ends); none outside every word.
    std::optional<WordLocation> LocateWord(std::size_t position) const;
    std::optional<WordRange> GetWordRange(std::size_t position) const;
    // The same in positions of a CR LF text whose LF form is the translation.
    std::optional<WordRange> GetWordRangeCRLF(std::u16string_view crlfText, std::size_t position) const;
    // Where the sentence's output starts in the LF translation.
    std::size_t SentenceStart(std::size_t sentence) const;
    // Puts a rewritten output with its new word records in place of the sentence's.
    void ReplaceSentence(std::size_t sentence, std::u16string output, std::vector<client::DictSourceEntry> words);

    // The first word met walking from `position` forwards (or backwards) in a text of
    // `length` characters, as SelectWordNear does; none when the walk runs off the text.
    std::optional<WordRange> WordNear(std::size_t position, bool forward, std::size_t length) const;
    // The edit view's Left and Right in commit mode: the word before the selection start
    // (from start - 1, or 0 when the selection starts at 0 or 1) or after the selection end.
    std::optional<WordRange> PreviousWord(std::size_t selectionStart) const;
    std::optional<WordRange> NextWord(std::size_t selectionEnd, std::size_t length) const;

private:
    std::u16string source_;
    std::size_t consumed_ = 0;
    bool recording_ = false;
    std::vector<SentenceRecord> sentences_;
    std::u16string buffer_;
};

// A position of a CR LF text in its LF form (every CR before an LF dropped), and back.
std::size_t CRLFToLFPosition(std::u16string_view crlfText, std::size_t position);
std::size_t LFToCRLFPosition(std::u16string_view crlfText, std::size_t position);

} // namespace typing
