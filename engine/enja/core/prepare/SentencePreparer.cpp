/*
 * Cuts one sentence's tokens into words whose extents are running byte offsets in its narrow text,
 * and gives marks the spelling the dictionaries use. Prepare stores the source, on which the token
 * helpers depend, then runs the passes over one shared list: BuildWords fills it, AppendFinalBreak
 * may close it, and later passes rework it in place. A word's text and extent are separate: a mark
 * that gets another text, line breaks aside, keeps the extent of what stood in the sentence.
 * Without a dictionary or heading periods, set beforehand, the tests that use them answer false.
 */
#include "engine/enja/core/prepare/SentencePreparer.h"

#include "engine/enja/dict/WordLists.h"
#include "engine/enja/front/EnglishSentenceEndFinder.h"
#include "engine/enja/front/HeadingPeriodSet.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenPredicates.h"
#include "engine/framework/TokenTextTable.h"

namespace enja {
namespace {

using framework::TokenCode;
using framework::TypeOf;

bool IsBlankKind(std::uint32_t kind)
{
    return kind == framework::kTokenNewline || kind == framework::kTokenSpace || kind == framework::kTokenTab;
}

// A content token that becomes a word of its own.
bool IsWordKind(std::uint32_t kind) { return framework::IsContentTokenType(kind) && !IsBlankKind(kind); }

bool IsTerminalKind(std::uint32_t kind)
{
    return kind == framework::kTokenPeriod || kind == framework::kTokenExclamationMark ||
           kind == framework::kTokenQuestionMark;
}

// The placeholder name of a mark the dictionaries know by name; null for other kinds.
const char* PlaceholderOf(std::uint32_t kind)
{
    switch (kind) {
    case framework::kTokenNewline: return "zxjCR";
    case framework::kTokenDash: return "zxjDASH";
    // The zxq prefix keeps this name out of the span look-up's zxj test, which puts spaces around
    // placeholders: between "well" and "known" it gives the key "wellzxqHYPHENknown", where a dash
    // gives "well zxjDASH known".
    case framework::kTokenNonClosingHyphen: return "zxqHYPHEN";
    case framework::kTokenOpenQuote: return "zxjOPENQ";
    case framework::kTokenCloseQuote: return "zxjCLOSEQ";
    case framework::kTokenBullet: return "zxjBULLET";
    case framework::kTokenTab: return "zxjTAB";
    case framework::kTokenMinus: return "zxjMINUS";
    case framework::kTokenPlus: return "zxjPLUS";
    default: return nullptr;
    }
}

// The one ASCII character of a mark written full-width or repeated; null for other kinds.
const char* CanonicalMarkOf(std::uint32_t kind)
{
    switch (kind) {
    case framework::kTokenSemicolon: return ";";
    case framework::kTokenQuestionMark: return "?";
    case framework::kTokenExclamationMark: return "!";
    case framework::kTokenOpenParen: return "(";
    case framework::kTokenCloseParen: return ")";
    case framework::kTokenOpenBracket: return "[";
    case framework::kTokenCloseBracket: return "]";
    case framework::kTokenOpenBrace: return "{";
    case framework::kTokenCloseBrace: return "}";
    case framework::kTokenPeriod: return ".";
    case framework::kTokenColon: return ":";
    default: return nullptr;
    }
}

// Must equal the newline and tab names in PlaceholderOf, since TrimTrailingTabs recognises these
// words by text, not by kind.
constexpr std::string_view kBreak = "zxjCR";
constexpr std::string_view kTab = "zxjTAB";

} // namespace

SentencePreparer::SentencePreparer(framework::TokenIdGenerator& generator) : generator_(generator) {}

void SentencePreparer::SetDictionary(const Dictionary_EX& dictionary)
{
    // The two word lists are raw pointers obtained from the handle kept here, so all three members
    // must change together.
    dictionary_ = dictionary;
    grammaticalForms_ = dictionary_->GetGrammaticalFormWordsInterface();
    lowerCaseWords_ = dictionary_->GetLowerCaseWordsInterface();
}

bool SentencePreparer::IsGrammaticalFormWord(std::string_view text) const
{
    return grammaticalForms_ && grammaticalForms_->Contains(std::string(text).c_str());
}

bool SentencePreparer::IsLowerCaseWord(std::string_view text) const
{
    return lowerCaseWords_ && lowerCaseWords_->Contains(std::string(text).c_str());
}

bool SentencePreparer::IsKnownInLowerCase(std::string_view text) const
{
    if (IsLowerCaseWord(text))
        return true;
    // Past the word list, only a text with an ASCII capital in front goes on: "Achieving" is
    // looked up as "achieving" and counts as known because the headword "achieve" starts with a
    // small letter. A capitalised headword does not count.
    if (!dictionary_ || text.empty() || text.front() < 'A' || text.front() > 'Z')
        return false;
    std::string lower(text);
    lower.front() = static_cast<char>(lower.front() - 'A' + 'a');
    for (auto it = dictionary_->LookupByText(lower); !it.AtEnd(); it.Advance()) {
        const std::string headword = it.Current().GetHeadword();
        if (!headword.empty() && headword.front() >= 'a' && headword.front() <= 'z')
            return true;
    }
    return false;
}

void SentencePreparer::Prepare(Words& words, std::vector<WordSpanMark>& spans, std::vector<WordInsertNote>& notes,
                               const SentenceSource& source)
{
    // The pointer stays set after the return, so the source must outlive any later call that reads
    // tokens.
    source_ = &source;
    BuildWords(words);
    AppendFinalBreak(words);
    for (SentenceWord& word : words)
        SetPlaceholderText(word);
    TrimTrailingTabs(words);
    SplitTimeSuffixes(words);
    MergeAbbreviationPeriods(words);
    MoveFinalMarkOutOfQuotes(words);
    MarkCapitalsInLowerCaseContext(words);
    MarkAcronyms(words);
    MarkCapitalRuns(words, spans);
    MarkListLabel(words, spans);
    MarkHyphenCompounds(words, SourceTokens());
    NoteColonsWithoutSpace(notes, words);
}

std::u16string_view SentencePreparer::TextOf(TokenCode code) const
{
    const framework::TokenTextTable* texts = source_ ? source_->Texts() : nullptr;
    return texts ? texts->TextOf(code).value_or(std::u16string_view()) : std::u16string_view();
}

bool SentencePreparer::HasText(TokenCode code) const { return !TextOf(code).empty(); }

std::size_t SentencePreparer::NarrowLength(std::size_t i) const { return source_->NarrowText(i).size(); }

bool SentencePreparer::IsWhiteSpace(TokenCode code) const
{
    const std::uint32_t kind = TypeOf(code);
    if (IsBlankKind(kind))
        return true;
    if (kind != framework::kTokenWord)
        return false;
    const std::u16string_view text = TextOf(code);
    // A non-empty text also proves that the source and its text table exist, as TextOf answers
    // empty without them.
    return !text.empty() && framework::IsWhiteSpaceToken(code, source_->Texts());
}

bool SentencePreparer::IsHeadingPeriod(TokenCode code) const
{
    return headingPeriods_ && headingPeriods_->Contains(framework::SerialOf(code));
}

std::size_t SentencePreparer::NextSignificantToken(std::size_t i) const
{
    for (std::size_t j = i + 1; j < SourceTokens().size(); ++j)
        if (IsWordKind(TypeOf(SourceTokens()[j])))
            return j;
    return SourceTokens().size();
}

void SentencePreparer::BuildWords(Words& words)
{
    // A token makes at most one word; the final break may come after them.
    words.reserve(words.size() + SourceTokens().size() + 1);
    // Counts the narrow bytes of skipped blanks too, so extents stay true to the sentence: with
    // one-byte spaces, "It is." gives It 0-2, is 3-5 and the period 5-6.
    std::size_t pos = 0;
    std::size_t i = 0;
    while (i < SourceTokens().size()) {
        const TokenCode token = SourceTokens()[i];
        const std::uint32_t kind = TypeOf(token);
        if (kind == framework::kTokenPeriod) {
            const std::size_t next = NextSignificantToken(i);
            if (next < SourceTokens().size() && TypeOf(SourceTokens()[next]) == framework::kTokenPeriod) {
                // The index lands on the run's last period, not past it, so that period still
                // becomes a word of its own. Three one-byte periods give "zxjDOTDOT" at 0-2 and
                // "." at 2-3. Blanks between periods do not break a run.
                i = AddPeriodRun(words, i, next, pos);
                continue;
            }
        }
        if (IsWordKind(kind)) {
            // A token without text makes no word and leaves the offset where it was.
            if (HasText(token)) {
                SentenceWord word;
                word.token = token;
                word.text = source_->NarrowText(i);
                word.start = static_cast<WORD>(pos);
                pos += word.text.size();
                word.end = static_cast<WORD>(pos);
                word.spaceAfter = i + 1 < SourceTokens().size() && IsWhiteSpace(SourceTokens()[i + 1]);
                words.push_back(std::move(word));
            }
        } else {
            AddBlankWord(words, i, pos);
            pos += NarrowLength(i);
        }
        // Exactly 65,535 bytes still pass. The casts to WORD above can wrap before this test, so
        // after a throw the partly filled list must not be used.
        if (pos > kMaxSentenceTextBytes)
            throw SentenceTextTooLong();
        ++i;
    }
}

std::size_t SentencePreparer::AddPeriodRun(Words& words, std::size_t i, std::size_t next, std::size_t& pos) const
{
    std::size_t last = next;
    for (std::size_t after = NextSignificantToken(last);
         after < SourceTokens().size() && TypeOf(SourceTokens()[after]) == framework::kTokenPeriod;
         after = NextSignificantToken(last))
        last = after;
    SentenceWord word;
    // With the period kind kept, SetPlaceholderText would take the long text for a repeated period
    // and shorten it to ".".
    word.token = framework::Retyped(SourceTokens()[i], framework::kTokenUnnamed32);
    word.text = "zxjDOTDOT";
    word.start = static_cast<WORD>(pos);
    // Stops before the last period, whose bytes BuildWords counts when it makes that word.
    for (std::size_t j = i; j < last; ++j)
        pos += NarrowLength(j);
    if (pos > kMaxSentenceTextBytes)
        throw SentenceTextTooLong();
    word.end = static_cast<WORD>(pos);
    words.push_back(std::move(word));
    return last;
}

void SentencePreparer::AddBlankWord(Words& words, std::size_t i, std::size_t pos) const
{
    const TokenCode token = SourceTokens()[i];
    const std::uint32_t kind = TypeOf(token);
    // Blanks ahead of the first word make none, and the test for zero keeps the index of the token
    // before in range.
    if (words.empty() || i == 0)
        return;
    const TokenCode before = SourceTokens()[i - 1];
    SentenceWord word;
    word.token = token;
    word.start = static_cast<WORD>(pos);
    if (kind == framework::kTokenTab) {
        const std::uint32_t beforeKind = TypeOf(before);
        // A tab counts only inside a line: after a newline, period, colon or comma, or right
        // before a newline, it makes no word.
        const bool mayFollow = beforeKind != framework::kTokenNewline && beforeKind != framework::kTokenPeriod &&
                               beforeKind != framework::kTokenColon &&
                               !(beforeKind == framework::kTokenWord && TextOf(before) == u",");
        if (!mayFollow || i + 1 >= SourceTokens().size() || TypeOf(SourceTokens()[i + 1]) == framework::kTokenNewline)
            return;
        word.text = kTab;
        // BuildWords checks the length only after this call, so the end is capped here to keep it
        // from wrapping.
        word.end = static_cast<WORD>(std::min(pos + NarrowLength(i), kMaxSentenceTextBytes));
        words.push_back(std::move(word));
    } else if (kind == framework::kTokenNewline && i + 2 == SourceTokens().size()) {
        // Only a newline right before the closing end-of-sentence token gets here. After a
        // terminal mark and a closing quote, as in "Stop!" with its quotes, it adds no break.
        const bool quotedEnd = i >= 2 && TypeOf(before) == framework::kTokenCloseQuote &&
                               IsTerminalKind(TypeOf(SourceTokens()[i - 2]));
        if (quotedEnd)
            return;
        word.text = kBreak;
        word.end = word.start;
        words.push_back(std::move(word));
    }
}

void SentencePreparer::AppendFinalBreak(Words& words)
{
    if (words.empty() || IsTerminalMarkEnd(SourceTokens()))
        return;
    SentenceWord word;
    // No source token stands behind this break, so it needs a fresh id; its extent is empty, at
    // the end of the last word.
    word.token = generator_.NewId(framework::kTokenNewline);
    word.text = kBreak;
    word.start = word.end = words.back().end;
    words.push_back(std::move(word));
}

void SentencePreparer::SetPlaceholderText(SentenceWord& word)
{
    const std::uint32_t kind = word.Kind();
    if (const char* placeholder = PlaceholderOf(kind)) {
        word.text = placeholder;
        if (kind == framework::kTokenNewline)
            word.end = word.start;
    }
    // Shortens repeated or full-width marks, so "!!!" is looked up as "!" while its extent still
    // covers three bytes. Placeholder names are long enough to qualify too, but their kinds have
    // no canonical mark and stay as set.
    if (word.text.size() >= 2)
        if (const char* mark = CanonicalMarkOf(kind))
            word.text = mark;
}

void SentencePreparer::TrimTrailingTabs(Words& words)
{
    std::size_t end = words.size();
    // A closing break is stepped over and kept: "cat", tab, tab, break becomes "cat", break.
    if (end > 0 && words.back().text == kBreak)
        --end;
    while (end > 0 && words[end - 1].text == kTab) {
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(end - 1));
        --end;
    }
}

} // namespace enja
