// Reading, tokenising and preparing the development corpus for the analysis benchmarks.
#include "bench/enja-core/DevelopmentCorpus.h"

#include "engine/enja/core/EtoJTranslator.h"
#include "engine/enja/core/prepare/SentencePreparer.h"
#include "engine/enja/front/LexTokenizer.h"
#include "engine/framework/StringProducer.h"
#include "platform/text/Conversion.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace bench {

using framework::TokenCode;

namespace {

std::filesystem::path SharedDataFolder()
{
    // An empty variable counts as unset, so the built-in default folder is used for it too.
    const char* folder = std::getenv("SUITE_SHARED_DATA");
    return folder && *folder ? folder : SUITE_SHARED_DATA_DEFAULT;
}

void Load(Corpus& corpus)
{
    // A file that cannot be opened yields no lines, which leaves the corpus without sentences
    // instead of failing.
    std::ifstream file(SharedDataFolder() / "tanaka-dev" / "dev.en", std::ios::binary);
    for (std::string line; std::getline(file, line);) {
        // Binary mode keeps the carriage return of CRLF line ends. It goes before the emptiness
        // test, so a line holding only "\r" adds no sentence.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            corpus.Add(text::FromUtf8(line));
    }
}

} // namespace

void Corpus::Add(const std::u16string& line)
{
    // Source and tokenizer are local, but the ids and texts they hand out belong to the corpus, so
    // the stored codes can still be resolved when PrepareAndLookUp passes corpus.texts.
    framework::StringProducer source(line);
    source.SetTokenIdGenerator(&generator);
    source.SetTokenTextTable(&texts);
    enja::LexTokenizer tokenizer;
    tokenizer.SetProducer(&source);
    tokenizer.SetTokenIdGenerator(&generator);
    tokenizer.SetTokenTextTable(&texts);
    std::vector<TokenCode> tokens;
    for (TokenCode code = tokenizer.NextToken(); framework::TypeOf(code) != framework::kTokenEOF;
         code = tokenizer.NextToken())
        tokens.push_back(code);
    // The loop stops before storing the end-of-file token; this one closes the list instead.
    tokens.push_back(generator.NewId(framework::kTokenEndOfSentence));
    sentences.push_back(std::move(tokens));
}

Corpus& DevelopmentCorpus()
{
    static Corpus corpus;
    // The comma expression makes Load run once, during the initialisation of this static, whatever
    // the number of calls.
    static const bool loaded = (Load(corpus), true);
    (void)loaded;
    return corpus;
}

int PrepareAndLookUp(Corpus& corpus, const std::vector<TokenCode>& tokens, const enja::Dictionary_EX& dictionary,
                     enja::SentenceContext& context)
{
    enja::SentencePreparer preparer(corpus.generator);
    preparer.SetDictionary(dictionary);
    const enja::SentenceSource source(tokens, &corpus.texts);
    std::vector<enja::SentenceWord> words;
    std::vector<enja::WordSpanMark> spans;
    std::vector<enja::WordInsertNote> notes;
    preparer.Prepare(words, spans, notes, source);
    // Tested before the context is touched: a sentence that is too long leaves it unfilled, while
    // exactly kMaxSentenceWords words still pass.
    if (words.size() > enja::kMaxSentenceWords)
        return kTooManyWords;
    context.source = source;
    context.Fill(words, spans, notes, false);
    enja::WordMessageList messages;
    return enja::RunSentenceLookUp(context, [](std::string_view, WORD, enja::WordMessageList&) {}, messages,
                                   dictionary);
}

} // namespace bench
