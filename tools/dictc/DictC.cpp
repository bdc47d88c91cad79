// dictc: compiles the readable source of a compiled system dictionary into a dictionary
// file, and dumps a dictionary file back as source.
//   dictc compile [--format 4.0|5.0] [--symbols grammar.sym] SOURCE OUTPUT
//   dictc dump DICTIONARY
// With the grammar's symbol map, the source may name categories, Japanese categories and
// domains, and its sub-POS texts are checked against the grammar.
#include "engine/enja/dict/DictionaryFiles.h"
#include "tools/dictc/DictionaryDumper.h"
#include "tools/dictc/DictionaryWriter.h"
#include "tools/dictc/SourceParser.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

int Usage()
{
    std::cerr << "usage: dictc compile [--format 4.0|5.0] [--symbols grammar.sym] SOURCE OUTPUT\n"
                 "       dictc dump DICTIONARY\n";
    return 2;
}

std::string ReadSource(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Compile(std::vector<std::string> arguments)
{
    const enja::compiled::Layout* layout = &enja::compiled::kLayout50;
    std::optional<dictc::GrammarSymbols> symbols;
    while (arguments.size() > 2 && arguments[0].starts_with("--")) {
        if (arguments[0] == "--format" && arguments[1] == "4.0")
            layout = &enja::compiled::kLayout40;
        else if (arguments[0] == "--symbols")
            symbols = dictc::GrammarSymbols::Load(arguments[1]);
        else if (arguments[0] != "--format" || arguments[1] != "5.0")
            return Usage();
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    if (arguments.size() != 2)
        return Usage();
    const auto source = dictc::ParseSource(ReadSource(arguments[0]), arguments[0], symbols ? &*symbols : nullptr);
    dictc::WriteDictionaryFile(source, *layout, arguments[1]);
    return 0;
}

int Dump(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 1)
        return Usage();
    std::cout << dictc::DumpDictionary(enja::OpenCompiledDictionaryFile(arguments[0]));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::string command = argv[1];
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    try {
        if (command == "compile")
            return Compile(arguments);
        if (command == "dump")
            return Dump(arguments);
        return Usage();
    } catch (const dictc::SourceError& error) {
        std::cerr << error.what() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "dictc: " << error.what() << "\n";
    }
    return 1;
}
