// What the chain fuzz targets that translate with the first grammar share: its fixture
// dictionary, opened once with the grammar and the front-end rules installed; the text they
// translate, where each byte from 0xE0 on stands for one of the target's pieces (words the
// grammar knows, pieces of markup), so that the fuzzer reaches whole sentences, and the other
// bytes are characters of their own (0x80 to 0xDF as Latin-1); and the check that ends the
// run when a property fails.
#pragma once

#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/tables/GrammarTables.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace enja::fuzz {

inline constexpr std::size_t kMaxCharacters = 2000;

inline const Dictionary_EX& FirstGrammarDictionary()
{
    static const Dictionary_EX dictionary = [] {
        InstallGrammarTables(BuiltInGrammarTables());
        InstallFrontEndRules();
        return OpenCompiledDictionaryFile(FIRST_GRAMMAR_DICTIONARY);
    }();
    return dictionary;
}

inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}

inline std::u16string PiecedText(const std::uint8_t* data, std::size_t size, std::span<const char16_t* const> pieces)
{
    std::u16string text;
    for (std::size_t i = 0; i < size && text.size() < kMaxCharacters; ++i) {
        if (data[i] >= 0xE0)
            text += pieces[(data[i] - 0xE0) % pieces.size()];
        else
            text += static_cast<char16_t>(data[i]);
    }
    return text;
}

} // namespace enja::fuzz
