// The line-end conversions and the flattening of the text export over any UTF-16 text
// (zeros, lone CRs and LFs, CR LF pairs, tabs and unpaired surrogates): the LF form holds
// no CR, the CR LF form only pairs, either form of the other gives the same text, and a
// flattened text holds neither LF nor TAB and is the text's start up to its last line feeds.
#include "editor/commands/FlattenForExport.h"
#include "editor/commands/NormalizeLineEnds.h"

#include "platform/base/test/FuzzInput.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace editor;

namespace {

std::u16string Text(FuzzInput& input)
{
    const std::size_t length = input.Byte() | (input.Byte() % 4) << 8;
    std::u16string text;
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t kind = input.Byte();
        text += kind < 48   ? u'\n'
                : kind < 96 ? u'\r'
                : kind < 112 ? u'\t'
                             : static_cast<char16_t>(input.Byte() | (input.Byte() << 8));
    }
    return text;
}

bool OnlyPairs(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))
            return false;
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzInput input(bytes, size);
    const std::u16string text = Text(input);
    const std::u16string lf = NormalizeLineEndsToLF(text);
    const std::u16string crlf = NormalizeLineEndsToCRLF(text);
    FuzzCheck(lf.find(u'\r') == std::u16string::npos && lf.size() <= text.size());
    FuzzCheck(OnlyPairs(crlf) && crlf.size() >= text.size());
    FuzzCheck(NormalizeLineEndsToLF(crlf) == lf);
    FuzzCheck(NormalizeLineEndsToCRLF(lf) == crlf);
    FuzzCheck(std::count(lf.begin(), lf.end(), u'\n') == static_cast<std::ptrdiff_t>(crlf.size() - lf.size()));

    const std::u16string flat = FlattenForExport(text);
    FuzzCheck(flat.find_first_of(u"\n\t") == std::u16string::npos);
    const std::size_t kept = text.find_last_not_of(u'\n') == std::u16string::npos ? 0 : text.find_last_not_of(u'\n') + 1;
    FuzzCheck(flat.size() == kept);
    for (std::size_t i = 0; i < kept; ++i)
        FuzzCheck(flat[i] == (text[i] == u'\n' || text[i] == u'\t' ? u' ' : text[i]));
    return 0;
}
