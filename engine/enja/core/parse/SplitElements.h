// The word tests of the long-sentence splitter: how a split pattern's element is compared
// with a sentence word, which words count as nouns, which name a day or a month, and the
// bracket class that pairs an opening bracket, quote or dash with its closing partner.
#pragma once

#include "engine/enja/core/sentence/SentenceWord.h"

#include <string_view>

namespace enja {

// The class of a bracket text: ")" for "(" and ")", "]" for "[" and "]", "}" for "{" and
// "}", "C" for the quote placeholders, "D" for the dash placeholder (placeholders are read
// from their fourth character). Any other text gives "a" as an opening and "b" as a
// closing, so that it never pairs.
char BracketClass(std::string_view text, bool opening);

// Whether a word satisfies an element: "NN" a noun element, "*" any word, "HASDIGIT" an
// ASCII digit, "*ING" six bytes or more ending in "ing" in any case, "MONTH" and
// "DAYOFWEEK" the names, any other element the same text in any ASCII case.
bool SplitElementMatches(const SentenceWord& word, std::string_view element);

// Whether a word is a noun element: its first reading with a one-word headword that is an
// article or a pronoun, or a noun when the word begins with a capital.
bool IsNounElement(const SentenceWord& word);

// Whether a text is a weekday or a month name, in any ASCII case.
bool IsDayName(std::string_view text);
bool IsMonthName(std::string_view text);

} // namespace enja
