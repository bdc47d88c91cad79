/*
 * Builds a synthetic dictionary source in memory and has the dictionary writer compile it into a
 * fresh temporary folder. The first call to Generated() does this work, and later calls share the
 * result. The folder is removed when that static object is destroyed at program exit.
 */
#include "bench/enja-dict/GeneratedDictionary.h"

#include "engine/enja/dict/DictionaryFiles.h"
#include "tools/dictc/DictionaryWriter.h"

#include <stdlib.h>

#include <stdexcept>

namespace bench {
namespace {

dictc::DictionarySource GeneratedSource()
{
    dictc::DictionarySource source;
    source.file = "generated";
    source.id = 1;
    for (int i = 0; i < kGeneratedEntries; ++i) {
        dictc::EntrySource entry;
        entry.headword = GeneratedWord(i);
        // Entry 5 gets two parts of speech (22 and 54) with three paraphrases each.
        for (int f = 0; f < 1 + i % 2; ++f) {
            dictc::FinePOSSource finePOS;
            finePOS.sourcePOS = static_cast<WORD>(22 + 32 * f);
            finePOS.subPOS = {"cnt", "", ""};
            for (int p = 0; p < 1 + i % 3; ++p) {
                dictc::ParaphraseSource paraphrase;
                paraphrase.translation = "honyaku" + std::to_string(p);
                paraphrase.pattern = 134;
                // As p never exceeds 2, steps of four keep different entries' numbers apart: entry
                // 5 uses 20 to 22.
                paraphrase.word = static_cast<DWORD>(i * 4 + p);
                finePOS.paraphrases.push_back(paraphrase);
            }
            entry.finePOSes.push_back(finePOS);
        }
        source.entries.push_back(entry);
    }
    return source;
}

} // namespace

std::string GeneratedWord(int number)
{
    std::string word;
    unsigned value = static_cast<unsigned>(number) * 2654435761u % 1000003u + 1000003u * (number % 7);
    // Base-26 digits, lowest first, padded with 'a' to four letters: 0 gives "aaaa0", 1 gives
    // "mdgdd1".
    for (int letters = 0; letters < 4 || value != 0; ++letters) {
        word += static_cast<char>('a' + value % 26);
        value /= 26;
    }
    return word + std::to_string(number % 10);
}

GeneratedDictionary::GeneratedDictionary()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "enja-dict-bench-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so the pattern must be a writable string.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("no temporary folder");
    // Path() builds on folder_, so this must precede the write.
    folder_ = pattern;
    dictc::WriteDictionaryFile(GeneratedSource(), enja::compiled::kLayout50, Path());
}

GeneratedDictionary::~GeneratedDictionary() { std::filesystem::remove_all(folder_); }

const GeneratedDictionary& Generated()
{
    static const GeneratedDictionary dictionary;
    return dictionary;
}

} // namespace bench
