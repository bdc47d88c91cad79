// Small text helpers of the English generator: numbers written in kanji or digits, gerunds
// and their verbs, capitals, and the case particle of a chunk.
#pragma once

#include "platform/jaen-lib/Words.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jaenlib::english {

// The English ordinal of a number: "first", "second", … "tenth", then "11th", "21st".
std::string Ordinal(long long value);

// Whether the English is the name of a month.
bool IsMonth(std::string_view english);

// Whether the English is the name of a day of the week.
bool IsWeekday(std::string_view english);

// Full-width ASCII letters, digits and signs and the ideographic space in ASCII.
std::string FullWidthToAscii(const std::string& s);

// Whether an English verb phrase ends in a preposition ("wait for").
bool EndsInPreposition(std::string_view verb);

// The value of kanji numerals ("三十五" 35, "二千" 2000, "一〇〇" 100); none for other text.
std::optional<long long> KanjiNumber(const std::u16string& text);

// The value of a number in kanji numerals or in ASCII or full-width digits; none for
// other text.
std::optional<long long> NumberValue(const std::string& text);

// The verb of a gerund or of a phrase that starts with one: "cooking", cook; "shopping",
// shop; "studying abroad", study abroad; "" for other words.
std::string VerbOfGerund(const std::string& gloss);

std::string Capitalised(std::string s);


// The case particle of a noun chunk: "には" is "に", "では" is "で", "にも" is "に"; a lone
// "は" or "も" stays the topic; the genitive "の" and focus particles ("だけ") are left out.
std::string CaseParticle(const Chunk& c);

} // namespace jaenlib::english
