// Small dictionaries compiled in memory from dictc source text, for the tests of the
// build's checks, with the grammar's symbol map the build uses.
#pragma once

#include "engine/enja/dict/DictionaryFiles.h"
#include "tools/dictc/DictionaryWriter.h"
#include "tools/dictc/GrammarSymbols.h"
#include "tools/dictc/SourceParser.h"

#include <sys/mman.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace lexicon::test {

inline const dictc::GrammarSymbols& Symbols()
{
    static const auto symbols = dictc::GrammarSymbols::Load(LEXICON_GRAMMAR_SYMBOLS);
    return symbols;
}

inline enja::Dictionary_EX Compile(const std::string& source)
{
    const std::string bytes =
        dictc::CompileDictionary(dictc::ParseSource(source, "test.dsrc", &Symbols()), enja::compiled::kLayout50);
    const int descriptor = ::memfd_create("dictionary", MFD_CLOEXEC);
    if (descriptor < 0 || ::write(descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("cannot make a memory file");
    return enja::OpenCompiledDictionary(descriptor);
}

} // namespace lexicon::test
