// Reads the readable source of a compiled dictionary. The source is UTF-8 text, one
// statement per line; a line whose first non-blank character is "#" is a comment, and
// indentation means nothing. A statement is a keyword and its values: numbers (decimal,
// with an optional "-", or hexadecimal after "0x"), bare labels, and texts in double
// quotes (with \" and \\ as the only escapes), which the file holds in Shift-JIS.
//
// Statements before the first entry describe the dictionary:
//   id 42                          the dictionary id, 0-65535
//   attributes 0 5 79              the attribute bits that are set (0-79; 0-57 in 4.0)
//   idiom 3 "--" 17                a punctuation idiom of class 0-7: text and 32-bit value
//   form "running"                 a grammatical-form word
// Then the entries, each with its FinePOSes, each with its paraphrases; a field applies
// to the innermost of them that is open:
//   entry "run"                    an entry and its headword
//   finepos run-v                  a FinePOS, with a label when others refer to it
//     pos 51                       source part of speech, 0-32767 (with a symbol map, or a
//                                  category name: pos VI01)
//     class 2                      FinePOS class, 0-7
//     flags A B D                  flags A-G that are set (B: skip, D: domain-specific)
//     grade 1                      reading grade, 0-3
//     weight -12                   signed 16-bit weight
//     subpos "abc" "" "x"          up to three sub-POS texts
//     item 5 100                   an item: 32-bit value (with a symbol map, or a domain
//                                  name: item technical 100), 16-bit score
//     cf run-n                     member of the CF group led by the FinePOS so labelled;
//                                  a member takes its paraphrases and items from it
//   paraphrase "走r-"              a paraphrase and its translation, in the mixed notation
//     pattern 12                   inflection pattern, 0-511 (with a symbol map, or a
//                                  Japanese category name: pattern Vsu)
//     weight 3                     signed 16-bit weight
//     class 1                      paraphrase class, 0-3
//     flags A                      flag A
//     word 1001                    the 32-bit paraphrase word
//     slot 1 flags 4 codes 12 -49 names "ab" "cd"
//                                  semantic slot 1-3: flag bits 0-7, up to ten non-zero
//                                  signed 16-bit codes, up to two names of 12 bytes
//     sets "N human"               semantic slots 1-3 from feature set text, each semantic
//                                  category name checked
//     note "(NP* :+wo:Acc)"        the note (case frame)
//     attributes 3 4               the paraphrase's attribute bits
// Fields left out are zero or empty. With a symbol map, every sub-POS text must be one that
// its category's feature types take.
#pragma once

#include "tools/dictc/DictionarySource.h"
#include "tools/dictc/GrammarSymbols.h"

#include <string_view>

namespace dictc {

// Throws SourceError, naming the file and line, for a statement it cannot read, whose
// value lies outside what the format holds, or (with a symbol map) that names what the
// grammar does not have.
DictionarySource ParseSource(std::string_view text, const std::string& file, const GrammarSymbols* symbols = nullptr);

} // namespace dictc
