// A compiled fixture dictionary of one entry, written to a file and opened: for tests of
// what depends on the order a compiled dictionary lists an entry's readings and
// translations in.
#pragma once

#include "engine/enja/dict/DictionaryFiles.h"
#include "tools/dictc/DictionaryWriter.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace enja::test {

// The dictionary (id 1) holding the headword with the readings given, in their order.
inline Dictionary_EX CompiledEntry(const std::filesystem::path& file, const std::string& headword,
                                   std::vector<dictc::FinePOSSource> readings)
{
    dictc::DictionarySource source;
    source.file = file.stem().string();
    source.id = 1;
    dictc::EntrySource entry;
    entry.headword = headword;
    entry.finePOSes = std::move(readings);
    source.entries.push_back(std::move(entry));
    dictc::WriteDictionaryFile(source, compiled::kLayout50, file);
    return OpenCompiledDictionaryFile(file);
}

} // namespace enja::test
