// lexicon-check: the build's last step over the system dictionary.
//   lexicon-check DICTIONARY FORMS FRAMES SYMBOLS
// Opens the compiled dictionary through the engine's reader and checks that every listed
// stored text conjugates back to its dictionary form and that every case frame gives the
// particle the builder listed for it; lists the entries that do not and fails.
#include "engine/enja/dict/DictionaryFiles.h"
#include "tools/lexicon/BaseFormCheck.h"
#include "tools/lexicon/FrameCheck.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

std::string ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(std::string("cannot read ") + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Prints the failures; whether there were none.
bool Report(const std::vector<std::string>& failures, const std::string& summary)
{
    for (const auto& failure : failures)
        std::cerr << "lexicon-check: " << failure << "\n";
    if (!failures.empty())
        std::cerr << "lexicon-check: " << failures.size() << " " << summary << "\n";
    return failures.empty();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: lexicon-check DICTIONARY FORMS FRAMES SYMBOLS\n";
        return 2;
    }
    try {
        const auto dictionary = enja::OpenCompiledDictionaryFile(argv[1]);
        const auto forms = lexicon::ReadExpectedForms(ReadFile(argv[2]), dictc::GrammarSymbols::Load(argv[4]));
        const auto particles = lexicon::ReadExpectedParticles(ReadFile(argv[3]));
        const bool formsHold = Report(lexicon::CheckBaseForms(dictionary, forms),
                                      "stored texts do not give their dictionary form");
        const bool framesHold = Report(lexicon::CheckFrames(dictionary, particles),
                                       "case frames do not give their particle");
        return formsHold && framesHold ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "lexicon-check: " << error.what() << "\n";
        return 1;
    }
}
