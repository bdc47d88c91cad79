/*
 * Keeps a fixed list of English words in a hash set, filled at construction, so that each query
 * costs one look-up rather than a walk through the list.
 */
#include "termextract/TermStopWords.h"

#include <array>

namespace termextract {

namespace {

// Nothing folds case, so each spelling needs its own entry: "him" is listed, but "Him" is not and
// does not match. The array length has to grow with the list, as more entries than it allows do
// not compile.
constexpr std::array<std::u16string_view, 111> kStopWords = {
    u"I", u"My", u"my", u"me", u"mine", u"You", u"Your", u"you", u"your", u"yours", u"He", u"His", u"he", u"his",
    u"him", u"She", u"Her", u"she", u"her", u"hers", u"It", u"Its", u"it", u"its", u"We", u"Our", u"we", u"our",
    u"ours", u"They", u"Their", u"they", u"their", u"them", u"theirs", u"This", u"this", u"That", u"that", u"I'm",
    u"I'd", u"I'll", u"I've", u"You'd", u"you'd", u"You'll", u"you'll", u"You're", u"you're", u"He'd", u"he'd",
    u"He'll", u"he'll", u"He's", u"he's", u"She'd", u"she'd", u"She'll", u"she'll", u"She's", u"she's", u"It'd",
    u"it'd", u"It'll", u"it'll", u"It's", u"it's", u"We'd", u"we'd", u"We'll", u"we'll", u"We're", u"we're",
    u"We've", u"we've", u"They'd", u"they'd", u"They'll", u"they'll", u"They're", u"they're", u"They've",
    u"they've", u"Am", u"am", u"Are", u"are", u"Is", u"is", u"Don't", u"don't", u"Doesn't", u"doesn't", u"Didn't",
    u"didn't", u"can't", u"Can't", u"Cannot", u"cannot", u"Haven't", u"haven't", u"Hasn't", u"hasn't", u"Mustn't",
    u"mustn't", u"Mayn't", u"mayn't", u"May've", u"may've", u"Shouldn't", u"shouldn't",
};

} // namespace

// The set holds views, not copies of the texts; the literals they point to live as long as the
// program.
TermStopWords::TermStopWords() : words_(kStopWords.begin(), kStopWords.end()) {}

bool TermStopWords::Contains(std::u16string_view word) const
{
    return words_.contains(word);
}

} // namespace termextract
