/*
 * Builds each benchmark text once per process and hands it out in tokens. Both text functions fill
 * a static on their first call by passing a per-line conversion to the shared corpus reader, and
 * return a reference that stays valid until exit. PieceSource walks such a reference by position
 * without copying it, so the text must outlive the source.
 */
#include "bench/enja-front/BenchText.h"

#include "platform/text/Conversion.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bench {

namespace {

constexpr std::size_t kTextCharacters = 1 << 20;

std::filesystem::path SharedDataFolder()
{
    const char* folder = std::getenv("SUITE_SHARED_DATA");
    return folder && *folder ? folder : SUITE_SHARED_DATA_DEFAULT;
}

// The corpus line as prose: "i can 't swim ." becomes "I can't swim."
std::string AsProse(const std::string& line)
{
    std::string prose;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        const bool joins = word.find_first_of(".,?!;:'") == 0;
        if (!prose.empty() && !joins)
            prose += ' ';
        prose += word == "i" ? "I" : word;
    }
    if (!prose.empty() && prose.front() >= 'a' && prose.front() <= 'z')
        prose.front() = static_cast<char>(prose.front() - 'a' + 'A');
    return prose;
}

// The corpus lines, each turned by `written`, repeated to about 1 MB.
template <class Written>
std::u16string RepeatedCorpus(Written written)
{
    std::u16string corpus;
    std::ifstream file(SharedDataFolder() / "tanaka-dev" / "dev.en", std::ios::binary);
    for (std::string line; std::getline(file, line);)
        corpus += text::FromUtf8(written(line)) + u"\r\n";
    // Without this sample a missing corpus would leave the loop below appending nothing forever.
    // It is already prose, so it skips the conversion.
    if (corpus.empty())
        corpus = u"He said \"it's 5kg\" and left at 10:30 a.m. on 2024-01-15.\r\nMail bob@example.com now!\r\n";
    std::u16string out;
    while (out.size() < kTextCharacters)
        out += corpus;
    return out;
}

} // namespace

const std::u16string& BenchText()
{
    static const std::u16string text = RepeatedCorpus([](const std::string& line) { return line; });
    return text;
}

const std::u16string& ProseBenchText()
{
    static const std::u16string text = RepeatedCorpus(AsProse);
    return text;
}

framework::TokenCode PieceSource::NextToken()
{
    if (next_ == text_.size())
        return MakeToken(framework::kTokenEOF);
    std::size_t length = piece_;
    // Above 1 the piece size only selects line mode, its value being otherwise ignored: "ab\ncd"
    // yields "ab\n" and then "cd".
    if (piece_ > 1) {
        const std::size_t lineEnd = text_.find(u'\n', next_);
        length = lineEnd == std::u16string::npos ? text_.size() - next_ : lineEnd + 1 - next_;
    }
    const auto token = std::u16string_view(text_).substr(next_, length);
    next_ += token.size();
    return MakeToken(framework::kTokenWord, token);
}

} // namespace bench
