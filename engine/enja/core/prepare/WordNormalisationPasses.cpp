// The passes of the sentence preparer that run after the words are built: time
// suffixes, abbreviation periods, final marks inside quotes, capitals, acronyms, capital
// runs, a list label opening the sentence, hyphen compounds and colons without spaces.
#include "engine/enja/core/prepare/SentencePreparer.h"

#include "engine/enja/dict/NarrowStrings.h"
#include "engine/enja/dict/WordLists.h"
#include "engine/enja/front/EnglishWordLists.h"
#include "engine/enja/front/HeadingPeriodSet.h"
#include "engine/enja/front/ListLabels.h"
#include "engine/framework/TokenPredicates.h"
#include "engine/framework/TokenTextTable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace enja {
namespace {

using framework::TokenCode;
using framework::TypeOf;

struct TimeSuffix {
    std::string_view suffix;
    std::string_view normalised;
};

constexpr std::array<TimeSuffix, 8> kTimeSuffixes{{
    {"am", "a.m"},
    {"AM", "a.m"},
    {"a.m", "a.m"},
    {"A.M", "a.m"},
    {"pm", "p.m"},
    {"PM", "p.m"},
    {"p.m", "p.m"},
    {"P.M", "p.m"},
}};

// The highest hour a time's number part may have.
constexpr unsigned kLastHour = 24;

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiCapital(char c) { return c >= 'A' && c <= 'Z'; }

bool StartsWithCapital(std::string_view text) { return !text.empty() && IsAsciiCapital(text.front()); }

// The value of the text's leading digits is at most `limit`; a run of digits too long for
// an integer is above any limit.
bool LeadingValueAtMost(std::string_view text, unsigned limit)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value <= limit : error != std::errc::result_out_of_range;
}

// The word is of one of the kinds; written out as comparisons, since the capitals pass
// asks this of every word.
template <class... Kinds>
bool IsKind(const SentenceWord& word, Kinds... kinds)
{
    const std::uint32_t kind = word.Kind();
    return ((kind == kinds) || ...);
}

bool IsOpening(const SentenceWord& word)
{
    return IsKind(word, framework::kTokenOpenParen, framework::kTokenOpenQuote);
}

bool IsClosing(const SentenceWord& word)
{
    return IsKind(word, framework::kTokenCloseParen, framework::kTokenCloseQuote);
}

// The texts given to a final mark inside quotes and to the word added after the quote.
struct MovedMark {
    std::uint32_t kind;
    const char* markText;
    const char* addedText;
};

constexpr std::array<MovedMark, 3> kMovedMarks{{
    {framework::kTokenQuestionMark, "zxjQMARKor0", "zxjQMARKorPRD"},
    {framework::kTokenExclamationMark, "zxjEXMRKor0", "zxjEXMRKorPRD"},
    {framework::kTokenPeriod, "zxjPRDor0", "."},
}};

constexpr std::string_view kPlaceholderPrefix = "zxj";

bool IsHyphenWord(const std::vector<SentenceWord>& words, std::size_t i)
{
    return words[i].Kind() == framework::kTokenNonClosingHyphen ||
           (words[i].Kind() == framework::kTokenWord && words[i].text == "-");
}

bool IsWordOrNumber(const SentenceWord& word) { return IsKind(word, framework::kTokenWord, framework::kTokenNumber); }

// Nesting levels of parentheses and quotes in the capitals pass.
class NestingLevel {
public:
    void Raise() { level_ = std::min(level_ + 1, kTop); }
    void Lower() { level_ = std::max(level_ - 1, 0); }
    int Value() const { return level_; }

private:
    static constexpr int kTop = 19;
    int level_ = 10;
};

} // namespace

std::optional<TimeSuffixSplit> SplitTimeSuffix(std::string_view text)
{
    for (const TimeSuffix& row : kTimeSuffixes) {
        if (text.size() <= row.suffix.size())
            continue;
        // The digit before the suffix is tested first: a byte test that turns away almost
        // every word before the character-aware suffix test walks it.
        const std::size_t numberEnd = text.size() - row.suffix.size();
        if (IsAsciiDigit(text[numberEnd - 1]) && EndsWithSjis(text, row.suffix))
            return TimeSuffixSplit{std::string(text.substr(0, numberEnd)), row.normalised};
    }
    return std::nullopt;
}

void SentencePreparer::SplitTimeSuffixes(Words& words)
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::optional<TimeSuffixSplit> split = SplitTimeSuffix(words[i].text);
        if (!split)
            continue;
        SentenceWord& word = words[i];
        word.text = split->number;
        word.marks |= SentenceWord::kTimeNumber;
        if (LeadingValueAtMost(word.text, kLastHour))
            word.marks |= SentenceWord::kHourNumber;
        SentenceWord suffix;
        suffix.token = word.token;
        suffix.text = split->suffix;
        suffix.start = suffix.end = word.end;
        words.insert(words.begin() + static_cast<std::ptrdiff_t>(i + 1), std::move(suffix));
        ++i;
    }
}

bool NextSignificantWord(const std::vector<SentenceWord>& words, std::size_t i, std::size_t& next)
{
    for (std::size_t j = i + 1; j < words.size(); ++j) {
        const std::uint32_t kind = words[j].Kind();
        if (kind == framework::kTokenEndOfSentence)
            return false;
        if (kind != framework::kTokenNewline && kind != framework::kTokenSpace && kind != framework::kTokenTab) {
            next = j;
            return true;
        }
    }
    return false;
}

void SentencePreparer::MergeAbbreviationPeriods(Words& words)
{
    for (std::size_t i = 0; i < words.size(); ++i)
        MergePeriodIntoPreviousWord(words, i);
    std::erase_if(words, [](const SentenceWord& word) { return word.Kind() == 0; });
}

void SentencePreparer::MergePeriodIntoPreviousWord(Words& words, std::size_t i)
{
    if (i == 0 || words[i].Kind() != framework::kTokenPeriod || words[i - 1].spaceAfter)
        return;
    std::size_t next = 0;
    if (!NextSignificantWord(words, i, next) || IsHeadingPeriod(words[i].token))
        return;
    if (IsKind(words[next], framework::kTokenOpenQuote, framework::kTokenCloseQuote, framework::kTokenOpenParen,
               framework::kTokenCloseParen, framework::kTokenOpenBracket, framework::kTokenCloseBracket))
        return;
    // An angle bracket closes what it holds as a parenthesis does (<what it does.>).
    if (words[next].text == ">")
        return;
    SentenceWord& previous = words[i - 1];
    const bool dotRun = previous.Kind() == framework::kTokenUnnamed32;
    if (previous.end != words[i].start && !dotRun)
        return;
    if (previous.text.starts_with(kPlaceholderPrefix) && previous.text != "zxjDOTDOT")
        return;
    if (IsOrdinaryWordBeforePeriod(previous.text))
        return;
    previous.text += '.';
    previous.end = words[i].end;
    previous.spaceAfter = words[i].spaceAfter;
    words[i].token = framework::Retyped(words[i].token, 0);
}

// A word of two letters or more that the dictionary knows, while it knows the word with a
// period neither as an entry nor in its abbreviation lists, and the front end's lists have
// no abbreviation of it: its period is a mark of its own, and the word is looked up as
// itself ("lunch. then"). Without a dictionary every period joins its word.
bool SentencePreparer::IsOrdinaryWordBeforePeriod(std::string_view text) const
{
    const bool letters = text.size() >= 2 && std::all_of(text.begin(), text.end(), [](char c) {
                             return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                         });
    if (!dictionary_ || !letters)
        return false;
    const std::u16string wide(text.begin(), text.end());
    if (IsDivisionWord(wide) || IsNumberAbbreviation(wide) || IsPersonTitle(wide) || IsCompanyWord(wide))
        return false;
    const std::string withPeriod = std::string(text) + '.';
    if (KnowsEitherCase(withPeriod) || InAbbreviationLists(withPeriod))
        return false;
    return KnowsEitherCase(text);
}

// The dictionary has an entry for the text as written or with its first letter small.
bool SentencePreparer::KnowsEitherCase(std::string_view text) const
{
    if (!dictionary_->LookupByText(text).AtEnd())
        return true;
    std::string lower(text);
    lower.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(lower.front())));
    return lower != text && !dictionary_->LookupByText(lower).AtEnd();
}

bool SentencePreparer::InAbbreviationLists(const std::string& withPeriod) const
{
    const auto holds = [&withPeriod](auto* list) { return list != nullptr && list->Contains(withPeriod.c_str()); };
    return holds(dictionary_->GetCanUseUpPeriodInterface()) || holds(dictionary_->GetCannotEndSentInterface()) ||
           holds(dictionary_->GetSingleWordsWithPeriodsInterface());
}

void SentencePreparer::MoveFinalMarkOutOfQuotes(Words& words)
{
    const std::size_t n = words.size();
    if (n >= 2 && words[n - 1].Kind() == framework::kTokenCloseQuote) {
        const auto row = std::find_if(kMovedMarks.begin(), kMovedMarks.end(),
                                      [&](const MovedMark& m) { return m.kind == words[n - 2].Kind(); });
        if (row != kMovedMarks.end()) {
            words[n - 2].text = row->markText;
            words[n - 2].marks = SentenceWord::kMovedFinalMark;
            words[n - 2].spaceAfter = false;
            SentenceWord added;
            added.text = row->addedText;
            added.marks = SentenceWord::kMovedFinalMark;
            added.start = added.end = words[n - 1].end;
            words.push_back(std::move(added));
        }
    }
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        const bool comma = words[i].Kind() == framework::kTokenWord && TextOf(words[i].token) == u",";
        if (!comma || words[i + 1].Kind() != framework::kTokenCloseQuote)
            continue;
        SentenceWord& first = words[i];
        SentenceWord& second = words[i + 1];
        std::swap(first, second);
        std::swap(first.start, second.start);
        std::swap(first.end, second.end);
        std::swap(first.spaceAfter, second.spaceAfter);
    }
}

bool IsLowerCaseLead(std::string_view text)
{
    return !text.empty() && text.front() >= 'a' && text.front() <= 'z' && !text.starts_with(kPlaceholderPrefix);
}

void SentencePreparer::MarkCapitalsInLowerCaseContext(Words& words)
{
    std::array<bool, 20> marked{};
    NestingLevel level;
    for (const SentenceWord& word : words) {
        if (IsOpening(word))
            level.Raise();
        if (!marked[level.Value()] && IsLowerCaseLead(word.text) && !IsGrammaticalFormWord(word.text))
            marked[level.Value()] = true;
        if (IsClosing(word))
            level.Lower();
    }
    level = NestingLevel();
    // The sentence's opening word is capitalised for the sentence, after a label too.
    const std::optional<std::size_t> opening = OpeningWordOf(words);
    bool firstOfContext = true;
    for (std::size_t w = 0; w < words.size(); ++w) {
        SentenceWord& word = words[w];
        if (IsOpening(word)) {
            level.Raise();
            firstOfContext = true;
            continue;
        }
        if (StartsWithCapital(word.text) && marked[level.Value()] && !firstOfContext && w != opening)
            word.flags |= SentenceWord::kCapitalInLowerCase;
        firstOfContext = word.Kind() == framework::kTokenColon;
        if (IsClosing(word))
            level.Lower();
    }
}

void SentencePreparer::MarkAcronyms(Words& words)
{
    for (SentenceWord& word : words)
        if (word.text.size() >= 2 && framework::IsAllUpperCaseAscii(word.text))
            word.flags |= SentenceWord::kAcronym;
}

bool SentencePreparer::IsNameRunConnector(TokenCode code) const
{
    if (TypeOf(code) == framework::kTokenNonClosingHyphen)
        return true;
    if (TypeOf(code) != framework::kTokenWord)
        return false;
    const std::u16string_view text = TextOf(code);
    return text == u"for" || text == u"of" || text == u"on" || text == u"the" || text == u"to" || text == u"-";
}

namespace {

// Whether the word is the letter of a list label: "a" before ")" or ".", or "a." itself.
bool IsLabelWord(const std::vector<SentenceWord>& words, std::size_t w)
{
    const std::string_view text = words[w].text;
    const bool markFollows =
        w + 1 < words.size() && (IsKind(words[w + 1], framework::kTokenPeriod, framework::kTokenCloseParen) ||
                                 words[w + 1].text == "." || words[w + 1].text == ")");
    return (markFollows && IsListLabelLetter(text)) ||
           (text.ends_with('.') && IsListLabelLetter(text.substr(0, text.size() - 1)));
}

} // namespace

std::optional<std::size_t> OpeningWordOf(const std::vector<SentenceWord>& words)
{
    for (std::size_t w = 0; w < words.size(); ++w) {
        const std::string& text = words[w].text;
        const bool letter = !text.empty() && ((text.front() >= 'A' && text.front() <= 'Z') ||
                                              (text.front() >= 'a' && text.front() <= 'z'));
        if (letter && !text.starts_with(kPlaceholderPrefix) && !IsLabelWord(words, w))
            return w;
    }
    return std::nullopt;
}

void SentencePreparer::MarkCapitalRuns(Words& words, std::vector<WordSpanMark>& spans)
{
    // The sentence's capital says nothing of a name: its opening word begins a run only
    // when the dictionary does not write it in lower case, in any form.
    const std::optional<std::size_t> opening = OpeningWordOf(words);
    std::size_t n = 0;
    // Closes the run whose last word is the one before `end`, leaving trailing connectors out.
    const auto close = [&](std::size_t end) {
        while (n > 0 && end > 0 && IsNameRunConnector(words[end - 1].token)) {
            --n;
            --end;
        }
        if (n >= 2)
            spans.push_back({3, {}, static_cast<WORD>(end - n), static_cast<WORD>(end - 1)});
        n = 0;
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        const SentenceWord& word = words[i];
        if (StartsWithCapital(word.text)) {
            if (framework::StartsWithDayOrMonthName(word.text))
                close(i);
            else if ((word.flags & SentenceWord::kCapitalInLowerCase) ||
                     !(i == opening ? IsKnownInLowerCase(word.text) : IsLowerCaseWord(word.text)))
                ++n;
            else
                close(i);
        } else if (n > 0) {
            if (IsNameRunConnector(word.token)) {
                if (IsNameRunConnector(words[i - 1].token))
                    close(i);
                else
                    ++n;
            } else if (word.text == "&") {
                ++n;
            } else if (word.Kind() == framework::kTokenPeriod && words[i - 1].text.size() == 1 &&
                       IsAsciiCapital(words[i - 1].text.front())) {
                ++n;
            } else {
                close(i);
            }
        }
    }
    close(words.size());
}

void SentencePreparer::MarkListLabel(const Words& words, std::vector<WordSpanMark>& spans) const
{
    const auto isLabel = [&](std::size_t i) { return i < words.size() && IsListLabelLetter(words[i].text); };
    const auto isKind = [&](std::size_t i, std::uint32_t kind) { return i < words.size() && words[i].Kind() == kind; };
    const auto mark = [&](std::size_t letter) {
        spans.push_back({kListLabelSpan, {}, static_cast<WORD>(letter), static_cast<WORD>(letter)});
    };
    if (isLabel(0) && isKind(1, framework::kTokenCloseParen))
        mark(0); // a)
    else if (isLabel(0) && isKind(1, framework::kTokenPeriod) && IsHeadingPeriod(words[1].token))
        mark(0); // a.
    // A label in brackets, (a) or (iv), is one wherever it stands.
    for (std::size_t i = 1; i < words.size(); ++i)
        if (isKind(i - 1, framework::kTokenOpenParen) && isLabel(i) && isKind(i + 1, framework::kTokenCloseParen))
            mark(i);
}

void SentencePreparer::MarkHyphenCompounds(Words& words, const Tokens& tokens)
{
    bool inside = false;
    for (std::size_t d = 0; d < words.size(); ++d) {
        if (!inside) {
            if (d + 2 >= words.size() || !IsWordOrNumber(words[d]) || words[d + 1].Kind() != framework::kTokenWord ||
                words[d + 1].text != "-" || IsHeadingPeriod(words[d + 1].token) || !IsWordOrNumber(words[d + 2]))
                continue;
            const auto hyphen = std::find(tokens.begin() + std::min<std::size_t>(1, tokens.size()), tokens.end(),
                                          words[d + 1].token);
            if (hyphen == tokens.end() || IsWhiteSpace(*(hyphen - 1)) || hyphen + 1 == tokens.end())
                continue;
            const TokenCode after = *(hyphen + 1);
            if (IsWhiteSpace(after) && TypeOf(after) != framework::kTokenNewline)
                continue;
            ++words[d].hyphenStarts;
            inside = true;
        } else if (!IsHyphenWord(words, d) && words[d].Kind() != framework::kTokenNewline) {
            const bool goesOn = d + 3 < words.size() && IsHyphenWord(words, d + 1) &&
                                (words[d + 2].Kind() == framework::kTokenWord ||
                                 words[d + 3].Kind() == framework::kTokenWord);
            if (!goesOn) {
                ++words[d].hyphenEnds;
                inside = false;
            }
        }
    }
}

void NoteColonsWithoutSpace(std::vector<WordInsertNote>& notes, const std::vector<SentenceWord>& words)
{
    for (std::size_t i = 1; i < words.size(); ++i)
        if (words[i].text == ":" && !words[i - 1].spaceAfter && !words[i].spaceAfter)
            notes.push_back({"zxjCOLON_NOSPACE", static_cast<WORD>(i), static_cast<WORD>(i)});
}

} // namespace enja
