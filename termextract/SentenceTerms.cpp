/*
 * Cuts a sentence into words and counts the runs of consecutive words that start at each of them.
 * SplitWords walks the code units once and feeds the kept ones to a WordCollector, which closes a
 * word at each separator and appends its text and offset to two parallel lists. CountSentenceTerms
 * then joins neighbouring words with single blanks and hands each run to the counts with its
 * position in the whole text.
 */
#include "termextract/SentenceTerms.h"

#include <algorithm>

namespace termextract {

namespace {

bool IsSeparator(char16_t c)
{
    switch (c) {
    case u'\t': case u'\n': case u'\r': case u' ': case u'!': case u'(': case u')': case u',': case u':': case u';':
    case u'?':
        return true;
    default:
        return false;
    }
}

bool IsControl(char16_t c)
{
    return c < 0x20 || c == 0x7F;
}

// Collects one word at a time and hands it to the result when it ends.
class WordCollector {
public:
    explicit WordCollector(SentenceWords& result) : result_(result) {}

    void Add(char16_t c, int offset)
    {
        // Only the first kept unit sets the offset, so a skipped opening quote does not count as
        // the word's start.
        if (word_.empty())
            offset_ = offset;
        word_.push_back(c);
    }

    void End()
    {
        if (word_.empty())
            return;
        result_.words.push_back(std::move(word_));
        result_.offsets.push_back(offset_);
        word_.clear();
    }

private:
    SentenceWords& result_;
    std::u16string word_;
    int offset_ = 0;
};

bool EndsWordAsFullStop(std::u16string_view sentence, std::size_t i)
{
    if (i + 1 == sentence.size())
        return true;
    const char16_t next = sentence[i + 1];
    return next == u' ' || next == u'\r' || next == u'\n';
}

} // namespace

SentenceWords SplitWords(std::u16string_view sentence)
{
    SentenceWords result;
    WordCollector word(result);
    for (std::size_t i = 0; i < sentence.size(); ++i) {
        const char16_t c = sentence[i];
        const int offset = static_cast<int>(i);
        // In "U.S. law" the first stop is followed by S and stays, while the second is followed by
        // a blank and ends the word as "U.S".
        if (IsSeparator(c) || (c == u'.' && EndsWordAsFullStop(sentence, i)))
            word.End();
        else if (c == u'"' || IsControl(c))
            continue;
        else if (c < 0x80)
            word.Add(c, offset);
        else if (c == 0x2019)
            word.Add(u'\'', offset);
    }
    word.End();
    return result;
}

void CountSentenceTerms(TermCounts& counts, int wordCount, int sentenceStart, std::u16string_view sentence)
{
    // A negative count would turn into a huge length in the cast below.
    if (wordCount <= 0)
        return;
    const std::size_t longest = static_cast<std::size_t>(std::min(wordCount, kMaxTermWords));
    const SentenceWords split = SplitWords(sentence);
    const std::size_t n = split.words.size();
    // The run's text grows by a word at a time.
    std::u16string key;
    for (std::size_t i = 0; i < n; ++i) {
        const int start = sentenceStart + split.offsets[i];
        key.clear();
        // With the words a, b, c and a longest run of 2, this counts "a", "a b", "b", "b c" and
        // "c".
        for (std::size_t length = 1; length <= longest && i + length <= n; ++length) {
            if (length > 1)
                key.push_back(u' ');
            key += split.words[i + length - 1];
            counts.Count(static_cast<int>(length), key, start);
        }
    }
}

} // namespace termextract
