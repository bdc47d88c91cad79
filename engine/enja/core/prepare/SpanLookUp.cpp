// The look-up of every span of the sentence's words in the dictionaries, keyed as the
// dictionaries write their headwords, with the case each headword gives its words.
#include "engine/enja/core/prepare/LexicalAnalyzer.h"

#include "engine/enja/core/prepare/SentencePreparer.h"
#include "engine/enja/dict/NarrowStrings.h"
#include "engine/enja/front/MorphologyRewriter.h"

#include <algorithm>

namespace enja {
namespace {

constexpr std::string_view kPlaceholderPrefix = "zxj";
constexpr std::string_view kMovedPeriod = "zxjPRDor0";
// The longest word of small letters that is looked up in capitals too (tv, usa, nato).
constexpr std::size_t kLongestCapitalsWord = 4;

// Told by a dictionary that the key was found or begins a longer headword.
struct ReasonForFurtherLookupsHelper : MaybeAnyLongerCallback {
    void MaybeAnyLonger() override { found = true; }
    bool found = false;
};

bool IsPlaceholder(std::string_view text) { return text.size() > 2 && text.starts_with(kPlaceholderPrefix); }

bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Flag bit 0 for a capital, bit 1 for a small letter.
void MarkCaseOf(char c, SentenceWord& word)
{
    if (c >= 'A' && c <= 'Z')
        word.flags |= SentenceWord::kFoundCapitalised;
    else if (c >= 'a' && c <= 'z')
        word.flags |= SentenceWord::kFoundLowerCase;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether the key is a closed key with a period glued on whose last word, letters and the
// period, has no spelling variant: the rewritings then look up only texts that the closed
// key's rewritings looked up, each with the period after it, which no headword can equal
// or begin with either.
bool PeriodKeepsClosed(std::string_view key, std::size_t closedAt)
{
    if (key.size() != closedAt + 1 || key.back() != '.')
        return false;
    const std::string_view word = key.substr(key.rfind(' ') + 1);
    return word.size() > 1 && std::all_of(word.begin(), word.end() - 1, IsAsciiLetter) &&
           E_Source_Morphology_Rewriter::HeldVariants(word).empty();
}

} // namespace

int LexicalAnalyzer::LookUpSpans(const Dictionary_EX& lookupDictionary, const Dictionary_EX& tokenDictionary,
                                 const Dictionary_EX& guessDictionary)
{
    const std::optional<std::size_t> opening = OpeningWordOf(Words());
    std::string key;
    key.reserve(kMaxLookupBytes + 1);
    for (std::size_t t = 0; t < Words().size(); ++t)
        LookUpSpansFrom(lookupDictionary, t, opening, key);
    LookUpInsertionNotes(lookupDictionary);
    FilterConstructionKeys();
    FilterParaphrases();
    ChooseFixedReadings();
    AddAllCapsReadings(tokenDictionary);
    const int undefined = AddSpecialTokenReadings(tokenDictionary, guessDictionary);
    MergeUserReadings();
    return undefined;
}

// The spans from the first word on, shorter ones first. A dictionary tells when the key
// is found or a longer text that begins with it may be: the rewritings of a text keep its
// words apart (none of them reaches across a space or changes the first word of a text of
// several words by what follows it), so when a key of several words finds nothing and
// tells nothing, no longer key that goes on from it after a space can find anything, and
// the spans after it are not looked up. The same holds for a period glued to its last
// word when the spelling variants make nothing new of that word with the period.
void LexicalAnalyzer::LookUpSpansFrom(const Dictionary_EX& lookupDictionary, std::size_t t,
                                      const std::optional<std::size_t>& opening, std::string& key)
{
    const std::size_t n = Words().size();
    // Whether the key holds the first attempt's key of the span before, and its comma flag.
    bool extendable = false;
    bool commaBefore = false;
    // The length of the first attempt's key of the span before when that key closed the
    // way on after a space.
    std::optional<std::size_t> closedAt;
    for (std::size_t p = t; p < n; ++p) {
        bool comma = extendable && commaBefore;
        for (bool firstAttempt = true;; firstAttempt = false) {
            const bool built =
                firstAttempt && extendable ? ExtendKey(t, p, key, comma) : BuildKey(t, p, firstAttempt, key, comma);
            // Keys of longer spans from the same first word can only be longer.
            if (!built)
                return;
            if (firstAttempt && closedAt) {
                if (key[*closedAt] == ' ' || PeriodKeepsClosed(key, *closedAt))
                    return;
                closedAt.reset();
            }
            extendable = firstAttempt;
            if (firstAttempt)
                commaBefore = comma;
            ReasonForFurtherLookupsHelper helper;
            bool found = false;
            for (auto it = lookupDictionary.LookupByText(key, &helper); !it.AtEnd(); it.Advance()) {
                AddFoundEntry(it.Current(), t, p, key);
                found = true;
            }
            if (!found && t == p && t == opening)
                LookUpFirstWordInLowerCase(lookupDictionary, t, key);
            if (!found && t == p)
                LookUpWordInCapitals(lookupDictionary, t, key);
            if (firstAttempt && !found && !helper.found && key.find(' ') != std::string::npos)
                closedAt = key.size();
            if (!(helper.found && comma && firstAttempt))
                break;
        }
    }
}

// A sentence's first word is capitalised whatever it is. The dictionaries find a
// capitalised text under a lower-case headword, but a word derived from a lower-case stem
// (Students from student) is found only when the text is written in lower case too, so a
// sentence's opening word found in no other way is looked up so.
void LexicalAnalyzer::LookUpFirstWordInLowerCase(const Dictionary_EX& lookupDictionary, std::size_t word,
                                                 const std::string& key)
{
    if (key.empty() || key.front() < 'A' || key.front() > 'Z')
        return;
    std::string lower = key;
    lower.front() = static_cast<char>(lower.front() - 'A' + 'a');
    for (auto it = lookupDictionary.LookupByText(lower); !it.AtEnd(); it.Advance())
        AddFoundEntry(it.Current(), word, word, lower);
}

// Text written all in lower case writes names so too (english, london, tv): a word of
// small letters the dictionaries do not know is looked up capitalised, and a short one
// failing that in capitals.
void LexicalAnalyzer::LookUpWordInCapitals(const Dictionary_EX& lookupDictionary, std::size_t word,
                                           const std::string& key)
{
    if (key.empty() || !std::all_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        return;
    std::string written = key;
    written.front() = static_cast<char>(written.front() - 'a' + 'A');
    bool found = false;
    for (auto it = lookupDictionary.LookupByText(written); !it.AtEnd(); it.Advance()) {
        AddFoundEntry(it.Current(), word, word, written);
        found = true;
    }
    if (found || key.size() > kLongestCapitalsWord)
        return;
    std::transform(key.begin(), key.end(), written.begin(), [](char c) { return static_cast<char>(c - 'a' + 'A'); });
    for (auto it = lookupDictionary.LookupByText(written); !it.AtEnd(); it.Advance())
        AddFoundEntry(it.Current(), word, word, written);
}

bool LexicalAnalyzer::BuildKey(std::size_t first, std::size_t last, bool firstAttempt, std::string& key,
                               bool& comma) const
{
    key.clear();
    const bool span = last > first;
    for (std::size_t w = first; w <= last; ++w) {
        AppendKeyWord(context_.words[w], span, key);
        if (w != last)
            AppendKeySeparator(context_.words[w], firstAttempt, key, comma);
        if (key.size() > kMaxLookupBytes)
            return false;
    }
    return true;
}

// The key only grows word by word, so the span's key is the key before it, with the
// separator after its last word, and the new last word; only a moved period that starts
// the span reads otherwise once the span has two words.
bool LexicalAnalyzer::ExtendKey(std::size_t first, std::size_t last, std::string& key, bool& comma) const
{
    if (last == first + 1 && context_.words[first].text == kMovedPeriod)
        return BuildKey(first, last, true, key, comma);
    AppendKeySeparator(context_.words[last - 1], true, key, comma);
    AppendKeyWord(context_.words[last], true, key);
    return key.size() <= kMaxLookupBytes;
}

// Inline, as the separator below: every span's key appends one word and one separator.
inline void LexicalAnalyzer::AppendKeyWord(const SentenceWord& word, bool span, std::string& key)
{
    if (span && word.text == kMovedPeriod) {
        key += '.';
        return;
    }
    if (IsPlaceholder(word.text) && !key.empty() && key.back() != ' ')
        key += ' ';
    key += word.text;
}

inline void LexicalAnalyzer::AppendKeySeparator(const SentenceWord& word, bool firstAttempt, std::string& key,
                                                 bool& comma)
{
    if (word.spaceAfter || IsPlaceholder(word.text))
        key += ' ';
    if (firstAttempt && !key.empty() && key.back() == ',' && !word.spaceAfter) {
        key += ' ';
        comma = true;
    }
}

void LexicalAnalyzer::AddFoundEntry(const Entry_EX& entry, std::size_t first, std::size_t last, std::string_view key)
{
    MarkHeadwordCase(first, last + 1, entry.GetHeadword(), key);
    const std::size_t extra = last - first;
    const std::string& lastText = Words()[last].text;
    if (extra > 0 && (lastText == "." || lastText == kMovedPeriod)) {
        if (last + 1 != Words().size())
            AddUsableFinePOSes(entry, first, extra);
        AddUsableFinePOSes(entry, first, extra - 1);
    } else {
        AddUsableFinePOSes(entry, first, extra);
    }
}

void LexicalAnalyzer::AddUsableFinePOSes(const Entry_EX& entry, std::size_t first, std::size_t extra)
{
    for (auto it = entry.GetFinePOSes(); !it.AtEnd(); it.Advance()) {
        const FinePOS_EX finePOS = it.Current();
        if (IsUsableFinePOS(finePOS))
            AddReading(finePOS, first, extra, false);
    }
}

void LexicalAnalyzer::LookUpInsertionNotes(const Dictionary_EX& lookupDictionary)
{
    const std::size_t n = Words().size();
    for (const WordInsertNote& note : context_.insertNotes) {
        if (note.firstWord > note.lastWord || note.lastWord >= n)
            continue;
        for (auto it = lookupDictionary.LookupByText(note.text); !it.AtEnd(); it.Advance())
            AddUsableFinePOSes(it.Current(), note.firstWord, note.lastWord - note.firstWord);
    }
}

void LexicalAnalyzer::MarkHeadwordCase(std::size_t firstWord, std::size_t endWord, std::string_view headword,
                                       std::string_view key)
{
    std::vector<SentenceWord>& words = Words();
    if (EqualsIgnoringAsciiCase(headword, key)) {
        std::size_t position = 0;
        for (std::size_t w = firstWord; w < endWord; ++w) {
            if (position < headword.size())
                MarkCaseOf(headword[position], words[w]);
            if (w != firstWord && words[w].text == kMovedPeriod) {
                ++position;
                continue;
            }
            position += words[w].text.size();
            while (position < headword.size() && IsAsciiSpace(headword[position]))
                ++position;
        }
        return;
    }
    const std::string text(headword);
    const char* cursor = text.c_str();
    for (std::size_t w = firstWord; w < endWord;) {
        const std::string piece = NextWordA(cursor);
        if (piece.empty())
            break;
        MarkCaseOf(piece.front(), words[w]);
        for (; w < endWord && !words[w].spaceAfter; ++w)
            words[w].flags |= SentenceWord::kFoundLowerCase;
        ++w;
    }
}

} // namespace enja
