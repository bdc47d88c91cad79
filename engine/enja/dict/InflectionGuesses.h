// What the user-dictionary entry editor asks of the engine about an English word: its
// inflected forms, looked for first among the irregular forms the dictionaries join to a
// word's FinePOS as members of its CF group and made by the regular spelling rules when
// the dictionaries give nothing usable; and a guess of its part of speech and base form
// from its ending alone.
#pragma once

#include "engine/enja/dict/Handles.h"

#include <optional>
#include <string>
#include <string_view>

namespace enja {

// The inflected form for an inflection code (2 singular, 3 plural, 4 infinitive, 5 past,
// 6 third person, 7 present participle, 8 past participle, 23 comparative, 24
// superlative...); empty when none can be made.
std::string CreateInflectedForm(std::string_view word, int code, const Dictionary_EX& dictionary);
// The form the dictionary's CF groups give, from the best-weighted FinePOS of the word's
// class; empty when they give nothing.
std::string InflectFromDictionary(std::string_view word, int code, const Dictionary_EX& dictionary);
// The form the CF group of one FinePOS gives; empty when it gives nothing.
std::string InflectFromFinePOS(const FinePOS_EX& finePOS, int code, std::string_view word);

// Whether the text begins with every byte of the prefix.
bool StartsWithA(std::string_view text, std::string_view prefix);
// Whether two handles name the same FinePOS of the same entry.
bool SameFinePOS(const FinePOS_EX& a, const FinePOS_EX& b);

// Part-of-speech bits of a guess.
inline constexpr WORD kGuessAdjective = 1;
inline constexpr WORD kGuessAdverb = 2;
inline constexpr WORD kGuessNoun = 4;
inline constexpr WORD kGuessVerb = 8;

struct POSGuess {
    WORD mask = 0; // 0 when no rule applies
    std::optional<std::string> baseForm; // only when it differs from the word
};

POSGuess GuessPOSForWord(std::string_view word);

} // namespace enja
