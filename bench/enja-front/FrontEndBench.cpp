// Speed of the English analysis front end: the scanner's throughput over about 1 MB of
// English (the English side of the development corpus repeated), through the tokenizer
// fed one character per token as the chain's source feeds it and one line per token, and
// through the string scanner; and rewritten look-ups per second through a rewriting
// composite of three dictionaries.
#include "engine/enja/dict/CompositeDictionary.h"
#include "engine/enja/dict/EntryFeatures.h"
#include "engine/enja/dict/TemporaryDictionary.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/front/LexTokenizer.h"
#include "engine/enja/front/SentenceEndFromStringLexer.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"
#include "platform/text/Conversion.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kTextCharacters = 1 << 20;

std::filesystem::path SharedDataFolder()
{
    const char* folder = std::getenv("SUITE_SHARED_DATA");
    return folder && *folder ? folder : SUITE_SHARED_DATA_DEFAULT;
}

// About 1 MB of English: the corpus's lines, or a few made-up ones when it is not there.
const std::u16string& BenchText()
{
    static const std::u16string text = [] {
        std::u16string corpus;
        std::ifstream file(SharedDataFolder() / "tanaka-dev" / "dev.en", std::ios::binary);
        for (std::string line; std::getline(file, line);)
            corpus += text::FromUtf8(line) + u"\r\n";
        if (corpus.empty())
            corpus = u"He said \"it's 5kg\" and left at 10:30 a.m. on 2024-01-15.\r\nMail bob@example.com now!\r\n";
        std::u16string out;
        while (out.size() < kTextCharacters)
            out += corpus;
        return out;
    }();
    return text;
}

// Yields the text in "Word" tokens of at most the given length, then "EOF".
class PieceSource : public framework::Producer {
public:
    PieceSource(const std::u16string& text, std::size_t piece) : text_(text), piece_(piece) {}
    framework::TokenCode NextToken() override
    {
        if (next_ == text_.size())
            return MakeToken(framework::kTokenEOF);
        std::size_t length = piece_;
        if (piece_ > 1) {
            const std::size_t lineEnd = text_.find(u'\n', next_);
            length = lineEnd == std::u16string::npos ? text_.size() - next_ : lineEnd + 1 - next_;
        }
        const auto token = std::u16string_view(text_).substr(next_, length);
        next_ += token.size();
        return MakeToken(framework::kTokenWord, token);
    }

private:
    const std::u16string& text_;
    std::size_t piece_;
    std::size_t next_ = 0;
};

// The argument is 1 for one character per token, 0 for one line per token.
void Tokenizer(benchmark::State& state)
{
    const std::u16string& text = BenchText();
    for (auto _ : state) {
        framework::TokenIdGenerator generator;
        framework::TokenTextTable texts;
        PieceSource source(text, state.range(0) == 1 ? 1 : text.size());
        source.SetTokenIdGenerator(&generator);
        source.SetTokenTextTable(&texts);
        enja::LexTokenizer tokenizer;
        tokenizer.SetProducer(&source);
        tokenizer.SetTokenIdGenerator(&generator);
        tokenizer.SetTokenTextTable(&texts);
        std::size_t tokens = 0;
        while (framework::TypeOf(tokenizer.NextToken()) != framework::kTokenEOF)
            ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(Tokenizer)->ArgName("characterTokens")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void StringScanner(benchmark::State& state)
{
    const std::u16string& text = BenchText();
    for (auto _ : state) {
        enja::SentenceEndFromStringLexer lexer(text);
        std::size_t tokens = 0;
        while (lexer.NextToken().kind != framework::kTokenEOF)
            ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(StringScanner)->Unit(benchmark::kMillisecond);

enja::Dictionary_EX Dictionary(WORD id)
{
    enja::Dictionary_EX dictionary = enja::Dictionary_EX::NewTemporaryDictionary();
    dictionary.SetId(id);
    const enja::SourceSubPOS noun = enja::SourceSubPOS::From("SSSC1101110M0__", "000000000000000", "________________________");
    const enja::SourceSubPOS verb = enja::SourceSubPOS::From("P1I0__0000______________");
    for (const char* word : {"lady", "glass", "color", "king", "pilot", "test", "room", "center", "so", "travel"}) {
        const enja::FinePOS_EX finePOS = enja::FindEntryItemByName(dictionary, word).AddFinePOS();
        finePOS.SetSourcePOS(22);
        finePOS.SetSourceSubPOS(noun);
        finePOS.AddParaphrase().SetTranslation("x");
    }
    for (const char* word : {"play", "enter", "walk", "make"}) {
        const enja::FinePOS_EX finePOS = enja::FindEntryItemByName(dictionary, word).AddFinePOS();
        finePOS.SetSourcePOS(54);
        finePOS.SetSourceSubPOS(verb);
        finePOS.AddParaphrase().SetTranslation("y");
    }
    return dictionary;
}

void RewrittenLookUps(benchmark::State& state)
{
    enja::InstallFrontEndRules();
    const enja::Dictionary_EX composite =
        enja::NewRewritingComposite({Dictionary(5), Dictionary(100), Dictionary(10000)});
    const char* const words[] = {"ladies", "glasses", "replay", "colour", "kingdom", "autopilot", "re-enter",
                                 "sooooo", "Test", "walked", "centre", "travelling", "unknownword", "the", "rooms"};
    std::size_t found = 0;
    for (auto _ : state) {
        for (const char* word : words) {
            for (auto it = composite.LookupByText(word); !it.AtEnd(); it.Advance())
                ++found;
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * std::size(words)));
}
BENCHMARK(RewrittenLookUps)->Unit(benchmark::kMicrosecond);

} // namespace
