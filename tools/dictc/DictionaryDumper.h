// Writes a compiled dictionary back in the readable source form that SourceParser.h
// describes, read through the dictionary's own interfaces, so that compiling the dump in
// the dictionary's format gives the same file again.
#pragma once

#include "engine/enja/dict/Handles.h"

#include <string>

namespace dictc {

// The source text (UTF-8); throws std::invalid_argument for a dictionary that is not a
// compiled one.
std::string DumpDictionary(const enja::Dictionary_EX& dictionary);

} // namespace dictc
