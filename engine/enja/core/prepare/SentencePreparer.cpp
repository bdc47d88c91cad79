#include "engine/enja/core/prepare/SentencePreparer.h"

#include "engine/enja/dict/WordLists.h"
#include "engine/enja/front/EnglishSentenceEndFinder.h"
#include "engine/enja/front/HeadingPeriodSet.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenPredicates.h"
#include "engine/framework/TokenTextTable.h"
#include "platform/text/Conversion.h"

namespace enja {
namespace {

using framework::TokenCode;
using framework::TypeOf;

constexpr UINT kShiftJIS = 932;

bool IsBlankKind(std::uint32_t kind)
{
    return kind == framework::kTokenNewline || kind == framework::kTokenSpace || kind == framework::kTokenTab;
}

// Whether every character of the text is ASCII, which code page 932 writes as the same byte.
bool IsAscii(std::u16string_view text)
{
    for (const char16_t c : text)
        if (c >= 0x80)
            return false;
    return true;
}

// The text in code page 932: an ASCII text (most tokens) byte by byte, other texts through
// the conversion.
std::string NarrowText(std::u16string_view text)
{
    if (!IsAscii(text))
        return text::FromUtf16(text, kShiftJIS);
    std::string narrow(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        narrow[i] = static_cast<char>(text[i]);
    return narrow;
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

constexpr std::string_view kBreak = "zxjCR";
constexpr std::string_view kTab = "zxjTAB";

} // namespace

SentencePreparer::SentencePreparer(framework::TokenIdGenerator& generator) : generator_(generator) {}

void SentencePreparer::SetDictionary(const Dictionary_EX& dictionary)
{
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

void SentencePreparer::Prepare(Words& words, std::vector<WordSpanMark>& spans, std::vector<WordInsertNote>& notes,
                               const Tokens& tokens)
{
    tokens_ = tokens;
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
    MarkHyphenCompounds(words, tokens_);
    NoteColonsWithoutSpace(notes, words);
}

std::u16string_view SentencePreparer::TextOf(TokenCode code) const
{
    return texts_ ? texts_->TextOf(code).value_or(std::u16string_view()) : std::u16string_view();
}

bool SentencePreparer::HasText(TokenCode code) const { return !TextOf(code).empty(); }

std::size_t SentencePreparer::NarrowLength(TokenCode code) const
{
    const std::u16string_view text = TextOf(code);
    if (IsAscii(text))
        return text.size();
    return text::FromUtf16(text, kShiftJIS).size();
}

bool SentencePreparer::IsWhiteSpace(TokenCode code) const
{
    const std::uint32_t kind = TypeOf(code);
    if (IsBlankKind(kind))
        return true;
    if (kind != framework::kTokenWord)
        return false;
    const std::u16string_view text = TextOf(code);
    return !text.empty() && framework::IsWhiteSpaceToken(code, texts_);
}

bool SentencePreparer::IsHeadingPeriod(TokenCode code) const
{
    return headingPeriods_ && headingPeriods_->Contains(framework::SerialOf(code));
}

std::size_t SentencePreparer::NextSignificantToken(std::size_t i) const
{
    for (std::size_t j = i + 1; j < tokens_.size(); ++j)
        if (IsWordKind(TypeOf(tokens_[j])))
            return j;
    return tokens_.size();
}

void SentencePreparer::BuildWords(Words& words)
{
    // A token makes at most one word; the final break may come after them.
    words.reserve(words.size() + tokens_.size() + 1);
    std::size_t pos = 0;
    std::size_t i = 0;
    while (i < tokens_.size()) {
        const TokenCode token = tokens_[i];
        const std::uint32_t kind = TypeOf(token);
        if (kind == framework::kTokenPeriod) {
            const std::size_t next = NextSignificantToken(i);
            if (next < tokens_.size() && TypeOf(tokens_[next]) == framework::kTokenPeriod) {
                i = AddPeriodRun(words, i, next, pos);
                continue;
            }
        }
        if (IsWordKind(kind)) {
            const std::u16string_view text = TextOf(token);
            if (!text.empty()) {
                SentenceWord word;
                word.token = token;
                word.text = NarrowText(text);
                word.start = static_cast<WORD>(pos);
                pos += word.text.size();
                word.end = static_cast<WORD>(pos);
                word.spaceAfter = i + 1 < tokens_.size() && IsWhiteSpace(tokens_[i + 1]);
                words.push_back(std::move(word));
            }
        } else {
            AddBlankWord(words, i, pos);
            pos += NarrowLength(token);
        }
        if (pos > kMaxSentenceTextBytes)
            throw SentenceTextTooLong();
        ++i;
    }
}

std::size_t SentencePreparer::AddPeriodRun(Words& words, std::size_t i, std::size_t next, std::size_t& pos) const
{
    std::size_t last = next;
    for (std::size_t after = NextSignificantToken(last);
         after < tokens_.size() && TypeOf(tokens_[after]) == framework::kTokenPeriod;
         after = NextSignificantToken(last))
        last = after;
    SentenceWord word;
    word.token = framework::Retyped(tokens_[i], framework::kTokenUnnamed32);
    word.text = "zxjDOTDOT";
    word.start = static_cast<WORD>(pos);
    for (std::size_t j = i; j < last; ++j)
        pos += NarrowLength(tokens_[j]);
    if (pos > kMaxSentenceTextBytes)
        throw SentenceTextTooLong();
    word.end = static_cast<WORD>(pos);
    words.push_back(std::move(word));
    return last;
}

void SentencePreparer::AddBlankWord(Words& words, std::size_t i, std::size_t pos) const
{
    const TokenCode token = tokens_[i];
    const std::uint32_t kind = TypeOf(token);
    if (words.empty() || i == 0)
        return;
    const TokenCode before = tokens_[i - 1];
    SentenceWord word;
    word.token = token;
    word.start = static_cast<WORD>(pos);
    if (kind == framework::kTokenTab) {
        const std::uint32_t beforeKind = TypeOf(before);
        const bool mayFollow = beforeKind != framework::kTokenNewline && beforeKind != framework::kTokenPeriod &&
                               beforeKind != framework::kTokenColon &&
                               !(beforeKind == framework::kTokenWord && TextOf(before) == u",");
        if (!mayFollow || i + 1 >= tokens_.size() || TypeOf(tokens_[i + 1]) == framework::kTokenNewline)
            return;
        word.text = kTab;
        word.end = static_cast<WORD>(std::min(pos + NarrowLength(token), kMaxSentenceTextBytes));
        words.push_back(std::move(word));
    } else if (kind == framework::kTokenNewline && i + 2 == tokens_.size()) {
        const bool quotedEnd = i >= 2 && TypeOf(before) == framework::kTokenCloseQuote &&
                               IsTerminalKind(TypeOf(tokens_[i - 2]));
        if (quotedEnd)
            return;
        word.text = kBreak;
        word.end = word.start;
        words.push_back(std::move(word));
    }
}

void SentencePreparer::AppendFinalBreak(Words& words)
{
    if (words.empty() || IsTerminalMarkEnd(tokens_))
        return;
    SentenceWord word;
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
    if (word.text.size() >= 2)
        if (const char* mark = CanonicalMarkOf(kind))
            word.text = mark;
}

void SentencePreparer::TrimTrailingTabs(Words& words)
{
    std::size_t end = words.size();
    if (end > 0 && words.back().text == kBreak)
        --end;
    while (end > 0 && words[end - 1].text == kTab) {
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(end - 1));
        --end;
    }
}

} // namespace enja
