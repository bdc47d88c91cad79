/*
 * Settles the type of quotes, hyphens, periods, bullets and plus signs from the token before and
 * one token of lookahead. NextToken hands each token to its handler, which ends in Emit; Emit
 * keeps the newest token in held_, where Previous finds it, and releases the one before to queue_.
 * The open-quote flags, boundary_ and afterPeriod_ carry the state between tokens, and SetContext
 * can preset them from earlier tokens. PairSentenceQuotes works apart from this stream state, on a
 * sentence already collected.
 */
#include "engine/framework/EnglishQuoteCloser.h"

#include "engine/framework/MarkupTags.h"
#include "engine/framework/TokenPredicates.h"
#include "engine/framework/TokenTextTable.h"
#include "platform/text/CaseFold.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>

namespace framework {

namespace {

// Words that an apostrophe after a sentence-ending mark joins: 've, 't, 's, 're, 'm, 'll, 'd.
constexpr std::array<std::u16string_view, 7> kContractionEndings = {u"ve", u"t", u"s", u"re", u"m", u"ll", u"d"};

bool IsAsciiAlnum(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool StartsWithAsciiAlnum(std::u16string_view text) { return !text.empty() && IsAsciiAlnum(text.front()); }
bool StartsWithLetter(std::u16string_view text) { return !text.empty() && u_isalpha(text.front()) != 0; }
bool StartsWithAlnum(std::u16string_view text) { return !text.empty() && u_isalnum(text.front()) != 0; }
bool IsAlnum(char16_t c) { return u_isalnum(c) != 0; }

bool IsContractionEnding(std::u16string_view text)
{
    // The whole text must match, in either case: "LL" joins, "tea" does not.
    const std::u16string lower = text::AsciiToLower(text);
    return std::find(kContractionEndings.begin(), kContractionEndings.end(), lower) != kContractionEndings.end();
}

// HandleSingleQuote gives single quotes these same two types, so after it only the text tells
// single from double.
bool IsQuote(TokenCode code) { return TypeOf(code) == kTokenOpenQuote || TypeOf(code) == kTokenCloseQuote; }

// A straight double quote, U+201C, U+201D, or two characters each an apostrophe or a grave
// accent.
bool IsDoubleQuoteText(std::u16string_view text)
{
    if (text == u"\"" || text == u"\u201C" || text == u"\u201D")
        return true;
    return text.size() == 2 &&
           std::all_of(text.begin(), text.end(), [](char16_t c) { return c == u'\'' || c == u'`'; });
}

} // namespace

TokenCode EnglishQuoteCloser::PeekToken()
{
    if (!lookahead_)
        lookahead_ = Pull();
    return *lookahead_;
}

TokenCode EnglishQuoteCloser::TakeToken()
{
    // Goes through PeekToken so that a token already looked at comes out before a new one is
    // pulled.
    const TokenCode code = PeekToken();
    lookahead_.reset();
    return code;
}

TokenCode EnglishQuoteCloser::NextToken()
{
    // One Emit may release nothing, as with the first token, which is merely held, so the loop
    // runs until something is queued. The end token is held too and leaves when the token after it
    // has been taken.
    while (queue_.empty()) {
        const TokenCode code = TakeToken();
        switch (TypeOf(code)) {
        case kTokenEOF:
            Emit(code);
            // Set after Emit, which would otherwise overwrite boundary_ and afterPeriod_. The next
            // document then starts as if after white space, with no quote open.
            boundary_ = true;
            afterPeriod_ = doubleQuoteOpen_ = singleQuoteOpen_ = false;
            break;
        case kTokenOpenQuote:
        case kTokenCloseQuote: HandleDoubleQuote(code); break;
        case kTokenSingleOpenQuote:
        case kTokenSingleCloseQuote: HandleSingleQuote(code); break;
        case kTokenDash:
            if (TextOrEmpty(code) == u"-")
                HandleDash(code);
            else
                Emit(code);
            break;
        case kTokenPeriod: HandlePeriod(code); break;
        case kTokenBullet:
        case kTokenPlus: HandleBulletOrPlus(code); break;
        default: Emit(code); break;
        }
    }
    const TokenCode code = queue_.front();
    queue_.pop_front();
    return code;
}

std::optional<TokenCode> EnglishQuoteCloser::Previous() const
{
    // The end of the previous document is no token before the next one's first.
    if (held_.empty() || TypeOf(held_.front()) == kTokenEOF)
        return std::nullopt;
    // The front is the last token that is no tag; anything behind it in held_ is markup that
    // followed it.
    return held_.front();
}

bool EnglishQuoteCloser::PreviousIs(std::initializer_list<std::uint32_t> types) const
{
    const auto previous = Previous();
    return previous && std::find(types.begin(), types.end(), TypeOf(*previous)) != types.end();
}

bool EnglishQuoteCloser::PreviousIsLoneComma() const
{
    const auto previous = Previous();
    return previous && TextOrEmpty(*previous) == u",";
}

bool EnglishQuoteCloser::PreviousClosesQuotes() const
{
    return PreviousIs({kTokenQuestionMark, kTokenExclamationMark, kTokenPeriod, kTokenCloseQuote}) ||
           PreviousIsLoneComma();
}

bool EnglishQuoteCloser::PreviousIsWhiteSpaceOrNone() const
{
    const auto previous = Previous();
    return !previous || IsWhiteSpace(*previous);
}

void EnglishQuoteCloser::HandleDoubleQuote(TokenCode quote)
{
    bool open = true;
    // After white space or at the start a quote opens, unless white space also follows while a
    // double quote is open.
    if (boundary_) {
        const TokenCode next = PeekToken();
        if (TypeOf(next) == kTokenWord && !IsWhiteSpace(next))
            open = true;
        else if (IsWhiteSpace(next) && doubleQuoteOpen_)
            open = false;
    } else if (PreviousClosesQuotes()) {
        open = false;
    } else {
        // Inside running text a quote opens only before an ASCII letter or digit and with none
        // open: in ("a" the first opens, and the second closes because the flag is set.
        open = StartsWithAsciiAlnum(TextOrEmpty(PeekToken())) && !doubleQuoteOpen_;
    }
    doubleQuoteOpen_ = open;
    Emit(Retyped(quote, open ? kTokenOpenQuote : kTokenCloseQuote));
}

void EnglishQuoteCloser::HandleSingleQuote(TokenCode quote)
{
    const auto previous = Previous();
    // With nothing before it in the document, the quote opens whatever follows.
    if (!previous) {
        Emit(Retyped(quote, kTokenOpenQuote));
        return;
    }
    const TokenCode next = PeekToken();
    const std::u16string_view nextText = TextOrEmpty(next);
    bool open = false;
    if (IsContentTokenType(TypeOf(*previous)) && !IsWhiteSpace(*previous) &&
        !IsPunctuationToken(*previous, TextTable())) {
        // The quote touches a word on its left. In don't the "t" follows, so this is an
        // apostrophe; a number of up to two characters counts as well, as in summer'09. These
        // paths return early and leave singleQuoteOpen_ as it was.
        if (StartsWithLetter(nextText) || (TypeOf(next) == kTokenNumber && nextText.size() <= 2)) {
            // An apostrophe inside a word.
            const std::u16string_view quoteText = TextOrEmpty(quote);
            // A curly mark stays a token of its own, typed as a word, and the following token
            // remains in the lookahead.
            if (quoteText.starts_with(u'\u2018') || quoteText.ends_with(u'\u2019')) {
                Emit(Retyped(quote, kTokenWord));
            } else {
                // The following token becomes part of the new word, so it must leave the lookahead
                // or its text would come out twice: "don", "'", "t" become "don", "'t".
                TakeToken();
                Emit(MakeApostropheWord(quote, next));
            }
            return;
        }
        open = false;
    } else if (StartsWithAlnum(nextText)) {
        if (PreviousIs({kTokenQuestionMark, kTokenExclamationMark, kTokenPeriod})) {
            // After a sentence mark an ending still joins, so the "s" in U.S.'s gives the word
            // "'s"; other text there makes the quote a closing one.
            if (IsContractionEnding(nextText)) {
                TakeToken();
                Emit(MakeApostropheWord(quote, next));
                return;
            }
            open = false;
        } else {
            // Typically after white space or an opening bracket, where the quote opens; right
            // after a closing quote or a comma it closes.
            open = !(PreviousIs({kTokenCloseQuote}) || PreviousIsLoneComma());
        }
    } else {
        // No letter or digit follows, so the quote opens only if no single quote is open and the
        // token before is not one that closes quotes.
        open = !singleQuoteOpen_ && !PreviousClosesQuotes();
    }
    singleQuoteOpen_ = open;
    Emit(Retyped(quote, open ? kTokenOpenQuote : kTokenCloseQuote));
}

void EnglishQuoteCloser::HandleDash(TokenCode dash)
{
    const TokenCode next = PeekToken();
    // A hyphen stays a word part unless a case below applies: "well-known" keeps kTokenWord, "pre-
    // and" gives kTokenNonClosingHyphen, a lone " - " gives kTokenDash, and "-5" or "-.5" after a
    // space gives kTokenMinus. A hyphen right before a newline also stays a word.
    std::uint32_t type = kTokenWord;
    if (!PreviousIsWhiteSpaceOrNone()) {
        if (TypeOf(next) != kTokenNewline && IsWhiteSpace(next))
            type = kTokenNonClosingHyphen;
    } else if (IsWhiteSpace(next)) {
        type = kTokenDash;
    } else if (TypeOf(next) == kTokenNumber || TypeOf(next) == kTokenPeriod) {
        type = kTokenMinus;
    }
    Emit(Retyped(dash, type));
}

void EnglishQuoteCloser::HandlePeriod(TokenCode period)
{
    const TokenCode next = PeekToken();
    // A period directly before a word is joined to it, so ".net" becomes one word. afterPeriod_
    // stops two joins in a row: "a.b.c" gives "a", ".b", ".", "c", and the last dot of an ellipsis
    // stays apart from the word after it.
    if (TypeOf(next) == kTokenWord && StartsWithAsciiAlnum(TextOrEmpty(next)) && !afterPeriod_) {
        TakeToken();
        std::u16string joined(TextOrEmpty(period));
        joined += TextOrEmpty(next);
        // The joined text is stored under the period's code, which then goes out retyped; no new
        // token is made.
        TextTable()->Add(period, joined);
        Emit(Retyped(period, kTokenWord), true);
        return;
    }
    Emit(period, true);
}

void EnglishQuoteCloser::HandleBulletOrPlus(TokenCode token)
{
    std::uint32_t type = kTokenWord;
    // Attached to preceding text, either sign is a word part, as in "C+". After white space or at
    // the start a bullet stays a bullet, while a plus needs a number or period next: "+5" gives
    // kTokenPlus, "+x" a word.
    if (PreviousIsWhiteSpaceOrNone()) {
        if (TypeOf(token) == kTokenBullet)
            type = kTokenBullet;
        else if (TypeOf(PeekToken()) == kTokenNumber || TypeOf(PeekToken()) == kTokenPeriod)
            type = kTokenPlus;
    }
    Emit(Retyped(token, type));
}

void EnglishQuoteCloser::Emit(TokenCode code, bool period)
{
    // Tags queue up behind the held token to keep the order, and the early return leaves boundary_
    // and afterPeriod_ alone, so a quote is judged by the text before a tag and not by the tag.
    if (IsMarkupTag(code)) {
        if (held_.empty())
            queue_.push_back(code);
        else
            held_.push_back(code);
        return;
    }
    // One at a time: a deque's range insert costs more than the one or two tokens held.
    for (const TokenCode heldCode : held_)
        queue_.push_back(heldCode);
    held_.clear();
    // Held back rather than queued, so that the handler of the next token can look at it through
    // Previous.
    held_.push_back(code);
    boundary_ = IsWhiteSpace(code);
    afterPeriod_ = period;
}

void EnglishQuoteCloser::SetContext(const std::vector<TokenCode>& before)
{
    // Each later quote overwrites the flag of its kind, so the last one in the context decides.
    // held_ is not touched: Previous does not see the context tokens.
    doubleQuoteOpen_ = singleQuoteOpen_ = false;
    for (TokenCode code : before) {
        if (!IsQuote(code))
            continue;
        const auto text = TextOf(code);
        if (!text)
            continue;
        const bool straightDouble = *text == u"\"";
        const bool opens = TypeOf(code) == kTokenOpenQuote;
        (straightDouble ? doubleQuoteOpen_ : singleQuoteOpen_) = opens;
    }
    // With an empty context, boundary_ and afterPeriod_ keep their values, although the quote
    // flags have been cleared.
    if (!before.empty()) {
        boundary_ = IsWhiteSpace(before.back());
        afterPeriod_ = TypeOf(before.back()) == kTokenPeriod;
    }
}

TokenCode EnglishQuoteCloser::MakeApostropheWord(TokenCode, std::optional<TokenCode> following)
{
    std::u16string text = u"'";
    if (following && !IsWhiteSpace(*following))
        text += TextOrEmpty(*following);
    return MakeToken(kTokenWord, text);
}

// Resolves quotes in passes from strict to loose; each pass removes what it settles from the open
// list, and later ones see only the rest. Tokens are replaced in place and the sentence keeps its
// length, so the stored positions stay valid.
void EnglishQuoteCloser::PairSentenceQuotes(std::vector<TokenCode>& sentence, std::size_t lastIndex)
{
    // lastIndex itself is included, and the sentence's size caps the range.
    const std::size_t end = std::min(lastIndex + 1, sentence.size());
    std::vector<std::size_t> open; // unresolved quote positions, in order
    for (std::size_t i = 0; i < end; ++i)
        if (IsQuote(sentence[i]))
            open.push_back(i);
    const auto isDouble = [&](std::size_t at) { return IsDoubleQuoteText(TextOrEmpty(sentence[at])); };
    const auto typeAt = [&](std::size_t at) { return TypeOf(sentence[at]); };
    const auto retype = [&](std::size_t at, std::uint32_t type) { sentence[at] = Retyped(sentence[at], type); };

    // Pairs each unresolved quote that `first` accepts with the next later one that
    // `second` accepts for it, and takes both out of the list.
    const auto pairUp = [&](auto first, auto second, auto onPair) {
        for (std::size_t i = 0; i < open.size(); ++i) {
            if (!first(open[i]))
                continue;
            for (std::size_t j = i + 1; j < open.size(); ++j) {
                if (!second(open[i], open[j]))
                    continue;
                onPair(open[i], open[j]);
                // The later position goes first, as erasing i would shift j.
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(j));
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
                // Steps back so the loop's increment lands on the element that moved into slot i.
                // At i = 0 the unsigned value wraps and the increment brings it back to 0. With
                // {2, 5, 9} and 2 paired to 5, the scan resumes at 9.
                --i;
                break;
            }
        }
    };
    const auto sameKind = [&](std::size_t a, std::size_t b) { return isDouble(a) == isDouble(b); };
    const auto isOpen = [&](std::size_t at) { return typeAt(at) == kTokenOpenQuote; };
    const auto keep = [](std::size_t, std::size_t) {};
    // Forces the types by position: two leftover quotes that both came in as closing become an
    // opening and a closing one.
    const auto makePair = [&](std::size_t a, std::size_t b) {
        retype(a, kTokenOpenQuote);
        retype(b, kTokenCloseQuote);
    };

    // 1. Opening and closing quotes of the same kind that already pair.
    pairUp(isOpen, [&](std::size_t a, std::size_t b) { return typeAt(b) == kTokenCloseQuote && sameKind(a, b); },
           keep);

    // 2. Inch marks, foot marks and apostrophes.
    std::erase_if(open, [&](std::size_t at) {
        const bool afterNumber = at > 0 && typeAt(at - 1) == kTokenNumber;
        // A double mark after a number, as in 5", leaves the list with its type unchanged; other
        // double quotes stay for the later passes.
        if (isDouble(at))
            return afterNumber;
        // A two-character number after the mark, as in '90, takes it out untouched. This is tested
        // before the foot mark, so in 6'10 the mark is not retyped, whereas in 6' alone it becomes
        // a word.
        if (at + 1 < sentence.size() && typeAt(at + 1) == kTokenNumber && TextOrEmpty(sentence[at + 1]).size() == 2)
            return true;
        if (afterNumber) {
            retype(at, kTokenWord);
            return true;
        }
        // Nothing precedes the first token, and at - 1 would wrap.
        if (at == 0)
            return false;
        const std::u16string_view before = TextOrEmpty(sentence[at - 1]);
        // One or two letters or digits before the mark, or a final s, x or z as in dogs', make it
        // an apostrophe. A longer word such as "said" leaves the quote to the later passes.
        const bool shortWord = (before.size() == 1 || before.size() == 2) && std::all_of(before.begin(), before.end(), IsAlnum);
        const bool plural = !before.empty() && std::u16string_view(u"sxzSXZ").find(before.back()) != std::u16string_view::npos;
        if (!shortWord && !plural)
            return false;
        sentence[at] = MakeToken(kTokenWord, u"'");
        return true;
    });

    // 3. Two quotes of the same kind.
    pairUp([](std::size_t) { return true; }, sameKind, makePair);
    // 4. An opening quote followed by a closing quote of either kind.
    pairUp(isOpen, [&](std::size_t, std::size_t b) { return typeAt(b) == kTokenCloseQuote; }, keep);
    // 5. Any two quotes.
    pairUp([](std::size_t) { return true; }, [](std::size_t, std::size_t) { return true; }, makePair);
}

std::u16string_view EnglishQuoteCloser::TextOrEmpty(TokenCode code) const
{
    // Missing text reads as empty, which fails the text tests here instead of needing a check at
    // each call.
    return TextOf(code).value_or(std::u16string_view());
}

bool EnglishQuoteCloser::IsWhiteSpace(TokenCode code) const { return IsWhiteSpaceToken(code, TextTable()); }

// A tag of the chain's markup: a token of a markup type, or a text that parses as a start
// or end tag.
bool EnglishQuoteCloser::IsMarkupTag(TokenCode code) const
{
    // Without a tag table no token counts as markup.
    if (tags_ == nullptr)
        return false;
    if (tags_->IsMarkupType(TypeOf(code)))
        return true;
    const auto text = TextOf(code);
    const auto parsed = text ? tags_->ParseMarkup(*text) : std::nullopt;
    // A reference stands for text, so Emit treats it as an ordinary token that the next one can
    // look back at.
    return parsed && parsed->kind != MarkupKind::Reference;
}

} // namespace framework
