// The token code that every stage of a translation chain passes on: a 32-bit number whose
// low 8 bits are the token's type and whose upper 24 bits are its serial within the chain.
// Per-token data is kept under the serial, so the type bits never matter for a look-up.
#pragma once

#include <cstdint>

namespace framework {

using TokenCode = std::uint32_t;

// What a stage that keeps a current token holds when it has none (serial 0xFFFFFF, "Bad").
inline constexpr TokenCode kNoToken = 0xFFFFFF00u;

constexpr std::uint32_t SerialOf(TokenCode code) { return code >> 8; }
constexpr std::uint32_t TypeOf(TokenCode code) { return code & 0xFFu; }
// The same token with another type.
constexpr TokenCode Retyped(TokenCode code, std::uint32_t type) { return (code & ~0xFFu) | (type & 0xFFu); }

// The token types, with the ids under which the type registry names them.
enum TokenTypeId : std::uint32_t {
    kTokenBad = 0,
    kTokenEOF = 1,
    kTokenEndOfSentence = 2,
    kTokenSeparator = 3,
    kTokenNewline = 4,
    kTokenSemicolon = 5,
    kTokenDash = 6,
    kTokenNonClosingHyphen = 7,
    kTokenQuestionMark = 8,
    kTokenExclamationMark = 9,
    kTokenOpenQuote = 10,
    kTokenCloseQuote = 11,
    kTokenOpenParen = 12,
    kTokenCloseParen = 13,
    kTokenOpenBracket = 14,
    kTokenCloseBracket = 15,
    kTokenOpenBrace = 16,
    kTokenCloseBrace = 17,
    kTokenPeriod = 18,
    kTokenNumber = 19,
    kTokenBullet = 20,
    kTokenSpace = 21,
    kTokenTab = 22,
    kTokenWord = 23,
    kTokenSingleOpenQuote = 24,
    kTokenSingleCloseQuote = 25,
    kTokenContinueSentence = 26,
    kTokenNumberSequence = 27,
    kTokenPhoneNumber = 28,
    kTokenInternetName = 29,
    kTokenColon = 30,
    kTokenIgnoredEndOfSentence = 31,
    kTokenUnnamed32 = 32,
    kTokenMinus = 33,
    kTokenPlus = 34,
    kTokenUserCancel = 35,
    kTokenStopTranslating = 36,
    kTokenStartTranslating = 37,
    kTokenNoTranslate = 38,
    kTokenSkippedSent = 39,
    kTokenTokenBreak = 40,
    kTokenStartSelectionRegion = 41,
    kTokenEndSelectionRegion = 42,
    // Part-of-speech brackets: each opening type is followed by its closing type.
    kTokenPOSNoun = 43,
    kTokenEndPOSAdverbPhrase = 68,
    // The markup tag tokens.
    kTokenFirstMarkupTag = 69,
    kTokenStartTag = 69,
    kTokenEndTag = 70,
    kTokenCharacterReference = 71,
    kTokenLastMarkupTag = 71,
};

// True for tokens that carry source text (words, numbers, punctuation, white space):
// ids 3 to 25, 27 to 30 and 32 to 34.
constexpr bool IsContentTokenType(std::uint32_t type)
{
    return (type >= 3 && type <= 25) || (type >= 27 && type <= 30) || (type >= 32 && type <= 34);
}

constexpr bool IsPOSTokenType(std::uint32_t type) { return type >= kTokenPOSNoun && type <= kTokenEndPOSAdverbPhrase; }

constexpr bool IsMarkupTagTokenType(std::uint32_t type)
{
    return type >= kTokenFirstMarkupTag && type <= kTokenLastMarkupTag;
}

} // namespace framework
