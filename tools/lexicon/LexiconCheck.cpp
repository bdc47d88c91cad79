// lexicon-check: the build's last step over the system dictionary.
//   lexicon-check DICTIONARY FORMS SYMBOLS
// Opens the compiled dictionary through the engine's reader and checks that every listed
// stored text conjugates back to its dictionary form; lists the entries that do not and
// fails.
#include "engine/enja/dict/DictionaryFiles.h"
#include "tools/lexicon/BaseFormCheck.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: lexicon-check DICTIONARY FORMS SYMBOLS\n";
        return 2;
    }
    try {
        std::ifstream in(argv[2], std::ios::binary);
        if (!in)
            throw std::runtime_error(std::string("cannot read ") + argv[2]);
        std::ostringstream text;
        text << in.rdbuf();
        const auto failures = lexicon::CheckBaseForms(enja::OpenCompiledDictionaryFile(argv[1]),
                                                      lexicon::ReadExpectedForms(text.str(),
                                                                                 dictc::GrammarSymbols::Load(argv[3])));
        for (const auto& failure : failures)
            std::cerr << "lexicon-check: " << failure << "\n";
        if (!failures.empty()) {
            std::cerr << "lexicon-check: " << failures.size() << " stored texts do not give their dictionary form\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "lexicon-check: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
