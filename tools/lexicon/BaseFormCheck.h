// The build's check of a compiled system dictionary: every paraphrase whose stored text the
// builder listed with its dictionary form must conjugate back to that form through the
// engine's own inflection, and must not clean to nothing. Texts the engine replaces itself
// (BE, {zxj}) are not listed.
#pragma once

#include "engine/enja/dict/Handles.h"
#include "tools/dictc/GrammarSymbols.h"

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace lexicon {

// The dictionary forms the builder expects: (headword, stored text, inflection pattern) ->
// form, texts in UTF-8, from lines of headword, category, Japanese category, stored text and
// form, tab-separated; the symbol map gives the patterns of the Japanese category names.
// Throws std::runtime_error naming the line of a row that does not have five fields or
// names a Japanese category the grammar lacks.
using ExpectedForms = std::map<std::tuple<std::string, std::string, int>, std::string>;
ExpectedForms ReadExpectedForms(std::string_view text, const dictc::GrammarSymbols& symbols);

// One failure per listed paraphrase whose rebuilt form differs from the expected one or
// whose stored text cleans to nothing: the headword, the stored text, what it gave and what was
// expected, in UTF-8.
std::vector<std::string> CheckBaseForms(const enja::Dictionary_EX& dictionary, const ExpectedForms& expected);

} // namespace lexicon
