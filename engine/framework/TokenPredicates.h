// Tests on tokens and words that several stages share: white space, separating
// punctuation, day and month names, and words in capitals.
#pragma once

#include "engine/framework/TokenCode.h"

#include <string_view>

namespace framework {

class TokenTextTable;

// "Newline", "Space" and "Tab", and a "Word" whose every character is white space (an
// empty text counts); a "Word" without a table or a stored text is not.
bool IsWhiteSpaceToken(TokenCode code, const TokenTextTable* table);

// The punctuation types (semicolon, dashes, question and exclamation marks, quotes,
// brackets, period, bullet, colon), and a "Word" whose text is a single comma.
bool IsPunctuationToken(TokenCode code, const TokenTextTable* table);

// The whole narrow text is an English weekday or month name written out, in exact case
// ("May", not "may", "Mondays" or "Mon").
bool StartsWithDayOrMonthName(std::string_view text);

// Every byte is an ASCII capital A to Z; true for the empty text.
bool IsAllUpperCaseAscii(std::string_view text);

} // namespace framework
