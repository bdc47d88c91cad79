#include "engine/enja/front/EnglishSentenceEndFinder.h"

#include "engine/enja/dict/AnalysisRules.h"
#include "engine/enja/dict/CompositeDictionary.h"
#include "engine/enja/dict/CompositeDictionaryPool.h"
#include "engine/enja/dict/WideStrings.h"
#include "engine/enja/front/EnglishWordLists.h"
#include "engine/enja/front/ListLabels.h"
#include "engine/framework/TokenPredicates.h"
#include "platform/text/CaseFold.h"
#include "platform/text/Conversion.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace enja {

using framework::TokenCode;
using framework::TypeOf;
namespace kind = framework;

namespace {

// Whether the list holds the text, given in the narrow code page; false without a list.
template <class List>
bool Holds(WordListInterface<List>* list, std::u16string_view text)
{
    return list != nullptr && list->Contains(text::FromUtf16(text).c_str());
}

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAsciiCapital(char16_t c) { return c >= u'A' && c <= u'Z'; }

bool AllAsciiCapitals(std::u16string_view text) { return std::all_of(text.begin(), text.end(), IsAsciiCapital); }

// One ASCII letter, or single ASCII letters joined by single periods (U.S, e.g).
bool IsInitialsText(std::u16string_view text)
{
    if (text.empty() || text.size() % 2 == 0)
        return false;
    for (std::size_t k = 0; k < text.size(); ++k)
        if (k % 2 == 0 ? !IsAsciiLetter(text[k]) : text[k] != u'.')
            return false;
    return true;
}

// Punctuation as the wide-character classes have it: every ASCII mark and symbol, and
// Unicode's punctuation and symbols above.
bool IsPunctuationCharacter(char16_t c)
{
    if (c < 0x80)
        return c > u' ' && c < 0x7F && !((c >= u'0' && c <= u'9') || IsAsciiLetter(c));
    return u_ispunct(c) || (U_GET_GC_MASK(c) & U_GC_S_MASK) != 0;
}

bool HasDigit(std::u16string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return u_isdigit(c) != 0; });
}

bool IsClosingMarkKind(std::uint32_t k)
{
    return k == kind::kTokenCloseQuote || k == kind::kTokenCloseParen || k == kind::kTokenCloseBracket;
}

// Marks that do not stop a sentence from ending before them.
bool IsQuoteOrBracketKind(std::uint32_t k)
{
    return k == kind::kTokenOpenQuote || k == kind::kTokenOpenParen || k == kind::kTokenCloseParen ||
           k == kind::kTokenOpenBracket || k == kind::kTokenCloseBracket;
}

bool IsSentenceMarkKind(std::uint32_t k)
{
    return k == kind::kTokenPeriod || k == kind::kTokenQuestionMark || k == kind::kTokenExclamationMark;
}

std::uint32_t OpeningKindOf(std::uint32_t closing)
{
    switch (closing) {
    case kind::kTokenCloseQuote: return kind::kTokenOpenQuote;
    case kind::kTokenCloseParen: return kind::kTokenOpenParen;
    default: return kind::kTokenOpenBracket;
    }
}

// Typographic quotes, dashes and full-width marks as the idiom list writes them.
char16_t FoldIdiomCharacter(char16_t c)
{
    switch (c) {
    case 0x0060: case 0x02BC: case 0x2018: case 0x2019: case 0xFF07: case 0xFF40: return u'\'';
    case 0x00B7: case 0x2022: case 0x2023: case 0xFF0D: return u'-';
    case 0x201C: case 0x201D: case 0xFF02: return u'"';
    case 0xFF01: return u'!';
    case 0xFF09: return u')';
    case 0xFF0E: return u'.';
    case 0xFF1F: return u'?';
    case 0xFF3D: return u']';
    default: return c >= 0x2010 && c <= 0x2015 ? u'-' : c;
    }
}

// A text character against an idiom's byte.
bool SameCharacter(char16_t c, char byte) { return c == static_cast<unsigned char>(byte); }

} // namespace

Dictionary_EX MakeCompositeDictionary(const std::vector<Dictionary_EX>& dictionaries)
{
    return NewRewritingComposite(dictionaries);
}

const void* CompositeRulesOf(const std::vector<Dictionary_EX>& dictionaries)
{
    return dictionaries.empty() ? nullptr : &InstalledAnalysisRules();
}

bool IsTerminalMarkEnd(const std::vector<TokenCode>& codes)
{
    std::size_t n = codes.size();
    while (n > 0) {
        const std::uint32_t k = TypeOf(codes[n - 1]);
        if (k != kind::kTokenEOF && k != kind::kTokenEndOfSentence && k != kind::kTokenSkippedSent)
            break;
        --n;
    }
    if (n == 0)
        return false;
    const std::uint32_t last = TypeOf(codes[n - 1]);
    if (last == kind::kTokenNewline || IsSentenceMarkKind(last))
        return true;
    return IsClosingMarkKind(last) && n > 1 && IsSentenceMarkKind(TypeOf(codes[n - 2]));
}

EnglishSentenceEndFinder::~EnglishSentenceEndFinder() { GiveBackComposite(); }

void EnglishSentenceEndFinder::SetDictionaries(const std::vector<Dictionary_EX>& dictionaries)
{
    GiveBackComposite();
    dictionaries_ = dictionaries;
    RefreshLookups();
}

void EnglishSentenceEndFinder::GiveBackComposite()
{
    lookups_ = {};
    if (composite_)
        CompositeDictionaryPool::Shared().Give(dictionaries_, CompositeRulesOf(dictionaries_), std::move(*composite_));
    composite_.reset();
}

void EnglishSentenceEndFinder::RefreshLookups()
{
    GiveBackComposite();
    const void* rules = CompositeRulesOf(dictionaries_);
    std::optional<Dictionary_EX> kept = CompositeDictionaryPool::Shared().Take(dictionaries_, rules);
    if (kept && NeedsRenewal(*kept))
        kept.reset();
    Dictionary_EX composite = kept ? std::move(*kept) : MakeCompositeDictionary(dictionaries_);
    lookups_ = {composite.GetAlmightyIdiomInterface(),
                composite.GetCannotBeginSentInterface(),
                composite.GetCannotEndSentInterface(),
                composite.GetCannotBeginAndEndSentInterface(),
                composite.GetCanUseUpPeriodInterface(),
                composite.GetSingleWordsWithPeriodsInterface(),
                composite.GetLowerCaseWordsInterface()};
    composite_ = std::move(composite);
    sentencesSinceRefresh_ = 0;
}

void EnglishSentenceEndFinder::FindNextSentence()
{
    EnglishSentenceEnder::FindNextSentence();
    if (++sentencesSinceRefresh_ >= kSentencesBetweenRefreshes && composite_)
        RefreshLookups();
}

void EnglishSentenceEndFinder::EmitSentence(std::size_t e)
{
    const bool endedByToken = KindAt(e) == kind::kTokenEndOfSentence || KindAt(e) == kind::kTokenEOF;
    EnglishSentenceEnder::EmitSentence(e);
    if (!endedByToken)
        AppendEndOfSentence();
}

void EnglishSentenceEndFinder::NoteSentenceEnd(std::size_t& e)
{
    EnglishSentenceEnder::NoteSentenceEnd(e);
    while (IsKind(e + 1, kind::kTokenEndOfSentence)) {
        if (KindAt(e) == kind::kTokenEndOfSentence)
            Retype(e, kind::kTokenIgnoredEndOfSentence);
        ++e;
    }
}

bool EnglishSentenceEndFinder::IsSentenceEnd(std::size_t b, std::size_t& end)
{
    if (!EnsureToken(b))
        return false;
    bool ended = false;
    switch (KindAt(b)) {
    case kind::kTokenSeparator: ended = EndsAtSeparator(b, end); break;
    case kind::kTokenNewline: ended = newlineEndsSentence_ && EndsAtNewline(b, end); break;
    case kind::kTokenDash: ended = EndsAtDash(b, end); break;
    case kind::kTokenQuestionMark:
    case kind::kTokenExclamationMark:
        ended = EndsAtQuestionOrExclamation(b);
        end = b;
        break;
    case kind::kTokenCloseQuote:
    case kind::kTokenCloseParen:
    case kind::kTokenCloseBracket:
        ended = EndsAtClosingMark(b);
        end = b;
        break;
    case kind::kTokenPeriod:
        ended = EndsAtPeriod(b);
        end = b;
        break;
    case kind::kTokenWord: break;
    default: ended = EnglishSentenceEnder::IsSentenceEnd(b, end); break;
    }
    return ended && !ContinueSentenceFollows(end);
}

bool EnglishSentenceEndFinder::ContinueSentenceFollows(std::size_t x)
{
    const std::size_t limit = NextContent(x).value_or(WindowSize());
    for (std::size_t j = x + 1; j < limit; ++j)
        if (KindAt(j) == kind::kTokenContinueSentence)
            return true;
    return false;
}

bool EnglishSentenceEndFinder::EndsAtSeparator(std::size_t b, std::size_t& end)
{
    if (b == 0 || !HasContentUpTo(b - 1)) {
        end = b;
        return true;
    }
    // The sentence before a separator ends with a line break; one that is there already
    // serves, so that a search that goes on past a refused end adds no second one.
    if (KindAt(b - 1) != kind::kTokenNewline)
        InsertToken(b++, NewToken(kind::kTokenNewline));
    end = b - 1;
    return true;
}

bool EnglishSentenceEndFinder::EndsAtNewline(std::size_t b, std::size_t& end)
{
    if (b == 0 || !HasContentUpTo(b - 1)) {
        // Only blanks before it: no sentence ends here, though a piece cut for want of an
        // end may end at a line end after a line break. Answered at once, so that a long
        // run of empty lines costs no look at every line before it.
        if (b > 0 && AfterLineBreak())
            NoteCutIndex(b - 1);
        return false;
    }
    const auto p1 = PrevNonBlank(b);
    const bool afterContinue = p1 && KindAt(*p1) == kind::kTokenContinueSentence;
    if (b > 1 && NewlineBefore(b) && HasContentUpTo(b - 2) && !afterContinue) {
        end = b - 2;
        return true;
    }
    if (p1 && KindAt(*p1) == kind::kTokenSemicolon) {
        // A clause ending in a semicolon is a sentence of its own only in a text of
        // "Whereas" clauses.
        const auto first = FirstContent();
        if (!first || text::AsciiCompareNoCase(TextOrEmpty(*first), u"whereas") != 0)
            return false;
        end = b - 1;
        return true;
    }
    if (!afterContinue && AfterLineBreak() && (IsShortLine(b) || IsLabelLine(b))) {
        end = b - 1;
        return true;
    }
    if (b > 0 && HasContentUpTo(b - 1) && IsListNumber(b + 1)) {
        end = b - 1;
        return true;
    }
    return false;
}

bool EnglishSentenceEndFinder::EndsAtDash(std::size_t b, std::size_t& end)
{
    if (b == 0 || !HasContentUpTo(b - 1) || !CanEndHere(b))
        return false;
    const std::u16string_view text = TextOrEmpty(b);
    const bool bulletCharacter = text == u"\u00B7" || text == u"\u2022";
    if (bulletCharacter || (!IsInsideIdiom(b) && NewlineBefore(b))) {
        end = b - 1;
        return true;
    }
    return false;
}

bool EnglishSentenceEndFinder::EndsAtQuestionOrExclamation(std::size_t b)
{
    if (!CanEndHere(b) || IsInsideIdiom(b))
        return false;
    // A closing mark after it decides instead.
    const auto n1 = NextContent(b);
    return !(n1 && IsClosingMarkKind(KindAt(*n1)));
}

bool EnglishSentenceEndFinder::EndsAtClosingMark(std::size_t b)
{
    if (const auto n1 = NextContent(b); n1 && !NewlineAfter(b)) {
        if (StartsLower(*n1))
            return false;
        if (IsPunctuationStart(*n1) && !IsQuoteOrBracketKind(KindAt(*n1)) && KindAt(*n1) != kind::kTokenBullet)
            return false;
    }
    if (IsInsideIdiom(b))
        return false;
    const auto p1 = PrevNonBlank(b);
    if (!p1 || !IsSentenceMarkKind(KindAt(*p1)))
        return false;
    return !(KindAt(*p1) == kind::kTokenPeriod && BracketUsesUpPeriod(b));
}

bool EnglishSentenceEndFinder::BracketUsesUpPeriod(std::size_t b)
{
    const std::uint32_t opening = OpeningKindOf(KindAt(b));
    for (std::size_t j = b; j-- > 0;) {
        if (KindAt(j) != opening)
            continue;
        return lookups_.canUseUpPeriod == nullptr || Holds(lookups_.canUseUpPeriod, JoinedText(j + 1, b));
    }
    return false;
}

bool EnglishSentenceEndFinder::EndsAtPeriod(std::size_t i)
{
    const auto n1 = NextContent(i);
    if (!n1 || EmptyLineAfter(i))
        return true;
    if (IsInsideIdiom(i))
        return false;
    const auto p1 = PrevNonBlank(i);
    if (NewlineAfter(i) && p1 && !DoubleSpaceAfter(*p1) && !CanUseUpPeriod(*p1))
        return true;
    if (RecordHeadingPeriod(i) || !CanEndHere(i) || FirstContent() == i)
        return false;
    if (IsInitials(i) && !DoubleSpaceAfter(i) && (!IsCommonWordToken(*n1) || IsSingleCapital(*n1)))
        return false;
    if (p1 && !PeriodRuleAfterWord(i, *p1, *n1))
        return false;
    // A word right against the period ends the sentence only when it could begin one.
    if (*n1 == i + 1 && (!StartsUpper(*n1) || NewlineAfter(*n1) || !NextContent(*n1)))
        return false;
    return true;
}

// The rules that look at the word before the period (P1) and the words after it (N1,
// N2); false when one of them keeps the sentence going.
bool EnglishSentenceEndFinder::PeriodRuleAfterWord(std::size_t i, std::size_t p1, std::size_t n1)
{
    const std::u16string_view before = TextOrEmpty(p1);
    const std::u16string_view after = TextOrEmpty(n1);
    const auto n2 = NextContent(n1);
    if ((before.starts_with(u"U.S") || before.starts_with(u"U.N")) && !DoubleSpaceAfter(i) && !IsCommonWordToken(n1))
        return false;
    if (before.starts_with(u"a.m") || before.starts_with(u"p.m")) {
        const bool zone = KindAt(n1) == kind::kTokenWord && after.size() >= 3 &&
                          (after.substr(1, 2) == u"ST" || after.substr(1, 2) == u"DT");
        if (framework::StartsWithDayOrMonthName(text::FromUtf16(after)) || IsWordWithText(n1, u"GMT") || zone)
            return false;
        if (n2 && IsWordWithText(*n2, u"time"))
            return false;
    }
    if (IsNumberAbbreviation(before) && StartsDigit(n1))
        return false;
    if (IsWordWithText(p1, u"Inc") && IsWordWithText(n1, u"All") && n2 &&
        text::AsciiCompareNoCase(TextOrEmpty(*n2), u"rights") == 0)
        return true;
    if (IsCannotEndWord(p1) && !DoubleSpaceAfter(i) &&
        (IsPersonTitle(before) || !IsCommonWordToken(n1) || !StartsUpper(n1)))
        return false;
    if (CanUseUpPeriod(p1)) {
        const std::uint32_t next = KindAt(n1);
        if ((next == kind::kTokenOpenParen || next == kind::kTokenOpenBracket || next == kind::kTokenOpenBrace) && n2 &&
            IsCapsWord(*n2))
            return false;
        if (!StartsUpper(n1) && !StartsDigit(n1) && !IsOpeningMark(n1) && !OpensLetterLabel(n1))
            return false;
    }
    if (IsDottedWord(p1) && IsLowerCaseWord(n1) && (!n2 || StartsAsciiCapital(*n2)))
        return false;
    return !(IsCompanyWord(before) && IsCompanyTitleWord(after));
}

bool EnglishSentenceEndFinder::RecordHeadingPeriod(std::size_t i)
{
    const auto before = PrevNonBlank(i);
    if (!before || NewlineAfter(i))
        return false;
    // P1, P2 and P3 are the last three non-blank tokens before the period, F the first
    // content token of the window; kNone stands for a token that is not there.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    const std::size_t p1 = *before;
    const std::size_t p2 = PrevNonBlank(p1).value_or(kNone);
    const std::size_t p3 = p2 == kNone ? kNone : PrevNonBlank(p2).value_or(kNone);
    const std::size_t first = FirstContent().value_or(kNone - 1);
    const bool numberP1 = KindAt(p1) == kind::kTokenNumber;
    std::size_t hyphen = kNone;
    bool heading = false;
    if ((numberP1 || HasDigit(TextOrEmpty(p1))) && p1 == first) {
        heading = true; // 1.
    } else if (numberP1 && p2 == first && IsDivisionWordToken(p2)) {
        heading = true; // Chapter 5.
    } else if (IsDivisionWordToken(p1) && p1 == first) {
        heading = true; // Sec.
    } else if (numberP1 && p3 == first && KindAt(p2) == kind::kTokenPeriod && IsDivisionWordToken(p3)) {
        heading = true; // Sec. 5.
    } else if (p3 == first && ShortOrHasDigit(p1) &&
               (KindAt(p2) == kind::kTokenWord || KindAt(p2) == kind::kTokenNonClosingHyphen) &&
               TextOrEmpty(p2) == u"-" && ShortOrHasDigit(p3)) {
        heading = true;
        hyphen = p2;
    } else if (p1 == first && IsLetterLabel(p1, i)) {
        heading = true; // b. iv.
    }
    if (heading && HeadingPeriods() != nullptr) {
        HeadingPeriods()->Add(framework::SerialOf(At(i)));
        if (hyphen != kNone)
            HeadingPeriods()->Add(framework::SerialOf(At(hyphen)));
    }
    return heading;
}

// A letter label opens a list item: the word is a list label's letter, and a capital
// begins the item after the period. A single capital before a word that is no common word
// is an initial ("A. Smith"), no label.
bool EnglishSentenceEndFinder::IsLetterLabel(std::size_t p1, std::size_t period)
{
    const std::u16string_view label = TextOrEmpty(p1);
    const auto n1 = NextContent(period);
    if (KindAt(p1) != kind::kTokenWord || !IsListLabelLetter(label) || !n1 || !StartsUpper(*n1))
        return false;
    return !(label.size() == 1 && IsAsciiCapital(label.front())) || IsCommonWord(TextOrEmpty(*n1));
}

// A list label begins at token j: a label's letter right before ")", or before a period
// and a capital, or "(" with a label's letter and ")". A sentence may end before it though
// its letter is small.
bool EnglishSentenceEndFinder::OpensLetterLabel(std::size_t j)
{
    const std::size_t letter = IsKind(j, kind::kTokenOpenParen) ? j + 1 : j;
    if (!IsKind(letter, kind::kTokenWord) || !IsListLabelLetter(TextOrEmpty(letter)))
        return false;
    if (IsKind(letter + 1, kind::kTokenCloseParen))
        return true;
    if (letter != j || !IsKind(letter + 1, kind::kTokenPeriod))
        return false;
    const auto n1 = NextContent(letter + 1);
    return n1 && StartsUpper(*n1);
}

bool EnglishSentenceEndFinder::CanEndHere(std::size_t i)
{
    if (EmptyLineAfter(i))
        return true;
    if (const auto n1 = NextContent(i)) {
        const std::uint32_t next = KindAt(*n1);
        bool verdict;
        if (StartsLower(*n1) && !OpensLetterLabel(*n1) && !LowerCaseClauseAfterWordPeriod(i, *n1))
            verdict = false;
        else if (!IsPunctuationStart(*n1) || IsQuoteOrBracketKind(next))
            verdict = true;
        else
            verdict = next == kind::kTokenOpenBrace || next == kind::kTokenBullet ||
                      (next == kind::kTokenWord && TextOrEmpty(*n1).starts_with(u'$'));
        if (IsOpeningMark(*n1) && !OpensLetterLabel(*n1))
            if (const auto n2 = NextContent(*n1); n2 && StartsLower(*n2))
                verdict = false;
        if (!verdict || !CanBeginSentence(*n1))
            return false;
    }
    return lookups_.cannotBeginAndEnd == nullptr || !Holds(lookups_.cannotBeginAndEnd, JoinedText(0, i + 1));
}

// A period after a word the dictionaries know, the word with its period being no
// abbreviation, ends the sentence before a word in small letters set apart by a blank: the
// next clause begins with a program's name or is written without its capital ("the
// command. dpkg stays", "lunch. then").
bool EnglishSentenceEndFinder::LowerCaseClauseAfterWordPeriod(std::size_t i, std::size_t n1)
{
    const std::u16string_view next = TextOrEmpty(n1);
    if (KindAt(i) != kind::kTokenPeriod || i == 0 || n1 == i + 1 || KindAt(n1) != kind::kTokenWord || next.empty() ||
        !IsAsciiLetter(next.front()))
        return false;
    const std::size_t p1 = i - 1;
    const std::u16string_view word = TextOrEmpty(p1);
    if (KindAt(p1) != kind::kTokenWord || word.size() < 2 || !std::all_of(word.begin(), word.end(), IsAsciiLetter))
        return false;
    if (IsDivisionWord(word) || IsNumberAbbreviation(word) || IsPersonTitle(word) || IsCompanyWord(word) ||
        IsCannotEndWord(p1) || CanUseUpPeriod(p1) || Holds(lookups_.singleWordsWithPeriods, std::u16string(word) + u"."))
        return false;
    return !KnowsWord(std::u16string(word) + u".") && KnowsWord(word);
}

// The dictionaries have an entry for the text as written or with its first letter small.
bool EnglishSentenceEndFinder::KnowsWord(std::u16string_view text)
{
    if (!composite_)
        return false;
    std::string narrow = text::FromUtf16(text);
    if (!composite_->LookupByText(narrow).AtEnd())
        return true;
    const char first = narrow.front();
    narrow.front() = static_cast<char>(first >= 'A' && first <= 'Z' ? first - 'A' + 'a' : first);
    return narrow.front() != first && !composite_->LookupByText(narrow).AtEnd();
}

// An empty line follows: a line break among the blanks after i, and another among the
// blanks after that one. (Testing from the token after i instead would take a blank
// before a single line break for an empty line.)
bool EnglishSentenceEndFinder::EmptyLineAfter(std::size_t i)
{
    std::size_t j = i + 1;
    while (EnsureToken(j) && KindAt(j) != kind::kTokenNewline) {
        if (!IsBlank(j))
            return false;
        ++j;
    }
    return EnsureToken(j) && NewlineAfter(j);
}

// The previous sentence ended at a line break, or the window begins with one before its
// first content.
bool EnglishSentenceEndFinder::AfterLineBreak()
{
    if (LineBreakFlag())
        return true;
    for (std::size_t j = 0; EnsureToken(j); ++j) {
        switch (Detector().Classify(At(j), TextTable())) {
        case NewlineLikeTokenDetector::kLineBreak: return true;
        case NewlineLikeTokenDetector::kContent: return false;
        case NewlineLikeTokenDetector::kNeutral: break;
        }
    }
    return false;
}

bool EnglishSentenceEndFinder::IsShortLine(std::size_t b)
{
    constexpr std::size_t kMaxCharacters = 40;
    constexpr std::size_t kMaxWords = 10;
    if (b == 0 || !CanEndHere(b))
        return false;
    const auto first = FirstContent();
    if (!first || *first >= b)
        return false;
    std::size_t characters = 0;
    for (std::size_t j = 0; j < b; ++j) {
        const std::u16string_view text = TextOrEmpty(j);
        characters += static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char16_t c) { return u_isalnum(c) != 0; }));
    }
    if (characters >= kMaxCharacters)
        return false;
    std::size_t words = 0;
    std::optional<std::size_t> lineBreak;
    for (std::size_t j = *first; j <= b; ++j) {
        const std::u16string_view text = TextOrEmpty(j);
        if (std::any_of(text.begin(), text.end(), [](char16_t c) { return u_isalnum(c) != 0; }))
            ++words;
        if (j < b && !lineBreak && KindAt(j) == kind::kTokenNewline)
            lineBreak = j;
    }
    if (words >= kMaxWords)
        return false;
    // A line broken before b is short only when nothing but white space follows the break.
    for (std::size_t j = lineBreak.value_or(b); j < b; ++j)
        if (!IsWhiteSpace(j))
            return false;
    return true;
}

bool EnglishSentenceEndFinder::IsLabelLine(std::size_t b)
{
    if (b == 0)
        return false;
    NoteCutIndex(b - 1);
    const auto isContent = [this](std::size_t j) { return framework::IsContentTokenType(KindAt(j)); };
    // (1) The line starts right after a line break.
    std::size_t newlines = 0;
    std::optional<std::size_t> start;
    for (std::size_t j = 0; j < b && !start; ++j) {
        if (!isContent(j))
            continue;
        if (KindAt(j) == kind::kTokenNewline)
            ++newlines;
        else
            start = j;
    }
    if (!start || newlines > (LineBreakFlag() ? 0u : 1u) || IsWhiteSpace(*start) ||
        KindAt(*start) == kind::kTokenColon)
        return false;
    // (2, 3) One unbroken run up to b, or up to a colon.
    std::optional<std::size_t> colon;
    for (std::size_t j = *start; j < b && !colon; ++j) {
        if (!isContent(j))
            continue;
        if (KindAt(j) == kind::kTokenColon)
            colon = j;
        else if (IsWhiteSpace(j))
            return false;
    }
    // (4) After a colon, further lines are indented or empty.
    if (colon) {
        for (std::size_t j = *colon + 1; j < b; ++j) {
            if (!isContent(j) || KindAt(j) != kind::kTokenNewline)
                continue;
            std::size_t next = j + 1;
            while (EnsureToken(next) && !isContent(next))
                ++next;
            if (!EnsureToken(next) || !IsWhiteSpace(next))
                return false;
        }
    }
    // (5) The line after b is no indented continuation.
    std::size_t next = b + 1;
    while (EnsureToken(next) && !isContent(next))
        ++next;
    if (!EnsureToken(next))
        return true;
    const std::uint32_t k = KindAt(next);
    if (k == kind::kTokenSpace || k == kind::kTokenTab)
        return false;
    return !(k == kind::kTokenWord && (IsWhiteSpace(next) || TextOrEmpty(next).empty()));
}

bool EnglishSentenceEndFinder::IsInsideIdiom(std::size_t i)
{
    if (lookups_.idioms == nullptr || !HasText(i))
        return false;
    std::u16string word(TextOrEmpty(i));
    std::transform(word.begin(), word.end(), word.begin(), FoldIdiomCharacter);
    const std::vector<IdiomItem>* idioms = lookups_.idioms->GetIdiomItemsForPunctuation(word);
    if (idioms == nullptr)
        return false;
    return std::any_of(idioms->begin(), idioms->end(),
                       [&](const IdiomItem& idiom) { return MatchesIdiomAround(i, word, idiom); });
}

// The idiom's text holds the word at its offset, the following tokens' texts after it up
// to the idiom's end, and the preceding tokens' texts before it, back to its start.
bool EnglishSentenceEndFinder::MatchesIdiomAround(std::size_t i, std::u16string_view word, const IdiomItem& idiom)
{
    const std::string& entry = idiom.text;
    if (idiom.value < 0 || static_cast<std::size_t>(idiom.value) + word.size() > entry.size())
        return false;
    const auto offset = static_cast<std::size_t>(idiom.value);
    for (std::size_t k = 1; k < word.size(); ++k)
        if (!SameCharacter(word[k], entry[offset + k]))
            return false;
    // A missing or white-space token stands for one blank.
    const auto textFor = [this](std::size_t j) -> std::u16string_view {
        if (!EnsureToken(j) || IsWhiteSpace(j))
            return u" ";
        return TextOrEmpty(j);
    };
    const auto matches = [&entry](std::u16string_view text, std::size_t at) {
        for (std::size_t k = 0; k < text.size(); ++k)
            if (!SameCharacter(text[k], entry[at + k]))
                return false;
        return true;
    };
    std::size_t after = offset + word.size();
    for (std::size_t j = i + 1; after < entry.size(); ++j) {
        const std::u16string_view text = textFor(j);
        if (after + text.size() > entry.size() || !matches(text, after))
            return false;
        after += text.size();
    }
    // The idiom begins where a token begins: a token longer than the idiom's text left
    // before the word would put its start inside a longer word ("lunch." is no "ch.").
    std::size_t before = offset;
    for (std::size_t j = i; before > 0;) {
        if (j == 0)
            return false;
        const std::u16string_view text = textFor(--j);
        if (text.size() > before || !matches(text, before - text.size()))
            return false;
        before -= text.size();
    }
    return true;
}

bool EnglishSentenceEndFinder::HasText(std::size_t i) { return TextOf(i).has_value(); }

std::u16string_view EnglishSentenceEndFinder::TextOrEmpty(std::size_t i) { return TextOf(i).value_or(std::u16string_view()); }

bool EnglishSentenceEndFinder::IsWhiteSpace(std::size_t i) { return framework::IsWhiteSpaceToken(At(i), TextTable()); }

bool EnglishSentenceEndFinder::IsWordWithText(std::size_t i, std::u16string_view text)
{
    return KindAt(i) == kind::kTokenWord && TextOf(i) == text;
}

bool EnglishSentenceEndFinder::DoubleSpaceAfter(std::size_t i)
{
    return IsKind(i + 1, kind::kTokenSpace) && TextOrEmpty(i + 1).size() >= 2;
}

bool EnglishSentenceEndFinder::StartsLower(std::size_t i)
{
    const std::u16string_view text = TextOrEmpty(i);
    return !text.empty() && u_islower(text.front());
}

bool EnglishSentenceEndFinder::StartsUpper(std::size_t i)
{
    const std::u16string_view text = TextOrEmpty(i);
    return !text.empty() && u_isupper(text.front());
}

bool EnglishSentenceEndFinder::StartsDigit(std::size_t i)
{
    const std::u16string_view text = TextOrEmpty(i);
    return !text.empty() && u_isdigit(text.front());
}

bool EnglishSentenceEndFinder::IsOpeningMark(std::size_t i)
{
    const std::uint32_t k = KindAt(i);
    return k == kind::kTokenOpenQuote || k == kind::kTokenOpenParen || k == kind::kTokenOpenBracket;
}

bool EnglishSentenceEndFinder::IsPunctuationStart(std::size_t i)
{
    if (framework::IsPunctuationToken(At(i), TextTable()))
        return true;
    const std::u16string_view text = TextOrEmpty(i);
    return KindAt(i) == kind::kTokenWord && !text.empty() && IsPunctuationCharacter(text.front());
}

bool EnglishSentenceEndFinder::IsCommonWordToken(std::size_t i)
{
    const std::u16string_view text = TextOrEmpty(i);
    if (!HasText(i) || (text.size() == 1 && u_isupper(text.front()) && IsKind(i + 1, kind::kTokenPeriod)))
        return false;
    return IsCommonWord(text);
}

bool EnglishSentenceEndFinder::IsInitials(std::size_t i)
{
    if (i == 0 || KindAt(i - 1) != kind::kTokenWord)
        return false;
    const std::u16string_view text = TextOrEmpty(i - 1);
    return IsInitialsText(text) && (text.size() == 1 || !Holds(lookups_.singleWordsWithPeriods, text));
}

bool EnglishSentenceEndFinder::IsSingleCapital(std::size_t i)
{
    const std::u16string_view text = TextOrEmpty(i);
    return KindAt(i) == kind::kTokenWord && text.size() == 1 && IsAsciiCapital(text.front());
}

// For the word before a period: it is in the cannot-end list, unless it is an acronym in
// capitals and the word after the period shows that a new sentence begins there.
bool EnglishSentenceEndFinder::IsCannotEndWord(std::size_t i)
{
    if (!HasText(i))
        return false;
    const std::u16string_view text = TextOrEmpty(i);
    const bool listed = Holds(lookups_.cannotEnd, text) ||
                        (IsKind(i + 1, kind::kTokenPeriod) && Holds(lookups_.cannotEnd, std::u16string(text) + u"."));
    if (!listed || IsLowerCaseWord(i) || !AllAsciiCapitals(text))
        return listed;
    const auto period = NextContent(i);
    if (!period || KindAt(*period) != kind::kTokenPeriod)
        return true;
    const auto next = NextContent(*period);
    if (!next || !HasText(*next))
        return true;
    const std::u16string_view after = TextOrEmpty(*next);
    if (after.size() == 1)
        return !(after == u"A" || after == u"I");
    return AllAsciiCapitals(after);
}

bool EnglishSentenceEndFinder::CanUseUpPeriod(std::size_t i)
{
    if (!HasText(i))
        return false;
    return lookups_.canUseUpPeriod == nullptr || Holds(lookups_.canUseUpPeriod, std::u16string(TextOrEmpty(i)) + u".");
}

bool EnglishSentenceEndFinder::IsLowerCaseWord(std::size_t i)
{
    return !HasText(i) || Holds(lookups_.lowerCaseWords, TextOrEmpty(i));
}

bool EnglishSentenceEndFinder::IsDottedWord(std::size_t i)
{
    const std::u16string_view text = TextOrEmpty(i);
    return KindAt(i) == kind::kTokenWord && text.size() >= 2 && text.find(u'.') != std::u16string_view::npos;
}

bool EnglishSentenceEndFinder::IsCapsWord(std::size_t i)
{
    const std::u16string_view text = TextOrEmpty(i);
    return KindAt(i) == kind::kTokenWord && text.size() >= 2 &&
           std::all_of(text.begin(), text.end(), [](char16_t c) { return IsAsciiCapital(c) || (c >= u'0' && c <= u'9'); });
}

bool EnglishSentenceEndFinder::StartsAsciiCapital(std::size_t i)
{
    const std::u16string_view text = TextOrEmpty(i);
    return KindAt(i) == kind::kTokenWord && !text.empty() && IsAsciiCapital(text.front());
}

bool EnglishSentenceEndFinder::CanBeginSentence(std::size_t i)
{
    if (!HasText(i) || lookups_.cannotBegin == nullptr)
        return true;
    const std::u16string_view text = TextOrEmpty(i);
    if (Holds(lookups_.cannotBegin, text))
        return false;
    return !(IsKind(i + 1, kind::kTokenPeriod) && Holds(lookups_.cannotBegin, std::u16string(text) + u"."));
}

bool EnglishSentenceEndFinder::IsListNumber(std::size_t i)
{
    while (IsKind(i, kind::kTokenSpace) || IsKind(i, kind::kTokenTab))
        ++i;
    if (!IsKind(i, kind::kTokenWord) && !IsKind(i, kind::kTokenNumber))
        return false;
    const std::u16string_view text = TextOrEmpty(i);
    return !text.empty() && text.size() <= 2 &&
           std::all_of(text.begin(), text.end(), [](char16_t c) { return u_isdigit(c) != 0; }) &&
           IsKind(i + 1, kind::kTokenPeriod);
}

bool EnglishSentenceEndFinder::ShortOrHasDigit(std::size_t i)
{
    const auto text = TextOf(i);
    return text && (text->size() < 3 || HasDigit(*text));
}

bool EnglishSentenceEndFinder::IsDivisionWordToken(std::size_t i)
{
    return KindAt(i) == kind::kTokenWord && IsDivisionWord(TextOrEmpty(i));
}

std::u16string EnglishSentenceEndFinder::JoinedText(std::size_t from, std::size_t to)
{
    std::u16string joined;
    for (std::size_t j = from; j < to; ++j)
        joined += IsWhiteSpace(j) ? std::u16string_view(u" ") : TextOrEmpty(j);
    return TrimTrailingSpaceW(TrimLeadingSpaceW(CollapseSpaceW(joined)));
}

} // namespace enja
