// Compiles a dictionary source into a compiled dictionary of format 5.0 or 4.0: lays out
// the header, the tables, the records and their blocks and texts, sorts the index and the
// grammatical-form words by the dictionary collation, and refuses what the format cannot
// hold with the source line that asked for it. The same source always gives the same bytes.
#pragma once

#include "engine/enja/dict/CompiledFormat.h"
#include "tools/dictc/DictionarySource.h"

#include <filesystem>
#include <string>

namespace dictc {

// The file's bytes; throws SourceError.
std::string CompileDictionary(const DictionarySource& source, const enja::compiled::Layout& layout);

// Writes them to a new file that replaces path when it is complete, so that a program that
// has the old file mapped keeps reading it.
void WriteDictionaryFile(const DictionarySource& source, const enja::compiled::Layout& layout,
                         const std::filesystem::path& path);

} // namespace dictc
