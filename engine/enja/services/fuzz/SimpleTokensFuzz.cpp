// Cuts any UTF-16 text (two bytes a character) into the string scanner's tokens: the
// tokens' texts, in order, are the text up to its first NUL or a prefix of it, and none is
// empty or the scanner's end.
#include "engine/enja/services/TokenInformation.h"

#include "engine/framework/TokenCode.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::u16string text(size / 2, u'\0');
    if (!text.empty())
        std::memcpy(text.data(), data, text.size() * 2);
    const enja::TokenList tokens = enja::SimpleTokens(text);
    if (tokens.kinds.size() != tokens.texts.size())
        std::abort();
    const std::u16string_view readable = std::u16string_view(text).substr(0, text.find(u'\0'));
    std::size_t covered = 0;
    for (std::size_t i = 0; i < tokens.texts.size(); ++i) {
        const std::u16string& piece = tokens.texts[i];
        if (piece.empty() || tokens.kinds[i] == static_cast<LONG>(framework::kTokenEOF))
            std::abort();
        if (readable.substr(covered, piece.size()) != piece)
            std::abort();
        covered += piece.size();
    }
    return 0;
}
