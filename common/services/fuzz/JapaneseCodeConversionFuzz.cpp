// Runs any bytes through the Japanese encoding guess, the code-type scanner and the streaming
// Shift_JIS mapper, cut into pieces that the first byte chooses, and checks that the mapper
// gives the same bytes as when the text is written whole.
#include "common/services/CharsetMapper2SJIS.h"
#include "common/services/CodeTypeScanner.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string Drain(client::CharsetMapper2SJIS& mapper)
{
    std::string out;
    char buffer[7];
    while (std::size_t count = mapper.Read(buffer, sizeof buffer))
        out.append(buffer, count);
    return out;
}

std::string MapInPieces(std::string_view text, std::size_t piece)
{
    client::CharsetMapper2SJIS mapper;
    std::string out;
    for (std::size_t at = 0; at < text.size(); at += piece) {
        mapper.Write(text.substr(at, piece));
        out += Drain(mapper);
    }
    mapper.EndInput();
    out += Drain(mapper);
    if (!mapper.IsDrained())
        std::abort();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t piece = data[0] % 16 + 1;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const int guess = client::GuessJapaneseCodeType(text);
    if (guess < 1 || guess > 6 || guess == 5)
        std::abort();
    client::CodeTypeScanner scanner;
    for (const char c : text)
        scanner.Step(static_cast<unsigned char>(c));

    const std::string whole = MapInPieces(text, text.size() + 1);
    if (MapInPieces(text, piece) != whole)
        std::abort();
    if (whole.size() > 2 * text.size())
        std::abort();
    for (const int codePage : {51932, 50220}) {
        client::CharsetMapper2SJIS mapper;
        mapper.WriteInCodePage(text, codePage);
        if (Drain(mapper).size() > text.size())
            std::abort();
    }
    return 0;
}
