// Tests on tokens that several stages share: white space and separating punctuation.
#pragma once

#include "engine/framework/TokenCode.h"

namespace framework {

class TokenTextTable;

// "Newline", "Space" and "Tab", and a "Word" whose every character is white space (an
// empty text counts); a "Word" without a table or a stored text is not.
bool IsWhiteSpaceToken(TokenCode code, const TokenTextTable* table);

// The punctuation types (semicolon, dashes, question and exclamation marks, quotes,
// brackets, period, bullet, colon), and a "Word" whose text is a single comma.
bool IsPunctuationToken(TokenCode code, const TokenTextTable* table);

} // namespace framework
