// What a finder answers for a text, from the input: a document text of any UTF-16 units
// (zeros, lone CRs, CR LF pairs and unpaired surrogates included) in the LF form the
// document keeps, how much of its CR LF form was handed out, any list of ends and whether
// the finder read to the end. The ends pass the scanner's check, its move to the LF text
// and its lengths. Whatever the input, sound ends map to rising boundaries inside the LF
// text, each where the CR LF text's end falls, and the lengths cut the text into sentences
// that tile it, the remainder being the last.
#include "editor/commands/ScannedSentenceEnds.h"

#include "common/services/LineEnds.h"
#include "platform/base/test/FuzzInput.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

using namespace editor;

namespace {

std::u16string Text(FuzzInput& input)
{
    const std::size_t length = input.Byte() | (input.Byte() % 8) << 8;
    std::u16string text;
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t kind = input.Byte();
        text += kind < 64 ? u'\n' : kind < 96 ? u'\r' : static_cast<char16_t>(input.Byte() | (input.Byte() << 8));
    }
    return text;
}

// Ends that mostly rise, with some that do not.
std::vector<std::uint32_t> Ends(FuzzInput& input, std::size_t limit)
{
    const std::size_t count = input.Byte() % 24;
    std::vector<std::uint32_t> ends;
    std::uint32_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t kind = input.Byte();
        if (kind < 8)
            ends.push_back(input.Number());
        else if (kind < 16)
            ends.push_back(at);
        else
            ends.push_back(at += 1 + input.Byte() % std::max<std::size_t>(1, limit / 4 + 1));
    }
    return ends;
}

// Where an end of the CR LF text lies in the LF text: a cut just behind a pair's CR lies
// before its LF.
std::size_t LFOffsetOf(std::u16string_view crlf, std::size_t end)
{
    client::TextOffsetAdjuster none;
    std::size_t offset = client::ConvertLineEndsToLF(crlf.substr(0, end), none).size();
    if (end > 0 && end < crlf.size() && crlf[end - 1] == u'\r' && crlf[end] == u'\n')
        --offset;
    return offset;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzInput input(bytes, size);
    client::TextOffsetAdjuster none;
    const std::u16string text = client::ConvertLineEndsToLF(Text(input), none);
    const std::u16string crlf = client::ConvertLineEndsToCRLF(text, none);
    FuzzCheck(client::ConvertLineEndsToLF(crlf, none) == text);
    const std::size_t handedOut = input.Byte() % 4 == 0 ? crlf.size() : input.Number() % (crlf.size() + 1);
    const std::vector<std::uint32_t> ends = Ends(input, handedOut);
    bool reachedEnd = input.Byte() % 2 == 0;
    const bool sound = SentenceEndsAreSound(ends, handedOut);
    FuzzCheck(sound == (std::adjacent_find(ends.begin(), ends.end(), std::greater_equal<>()) == ends.end() &&
                        (ends.empty() || (ends.front() > 0 && ends.back() <= handedOut))));
    if (!sound)
        return 0;

    const std::vector<std::uint32_t> mapped = MapSentenceEndsToLF(crlf, ends);
    std::vector<std::uint32_t> expected;
    for (std::uint32_t end : ends) {
        const std::size_t offset = LFOffsetOf(crlf, end);
        if (offset > (expected.empty() ? 0 : expected.back()))
            expected.push_back(static_cast<std::uint32_t>(offset));
    }
    FuzzCheck(mapped == expected);
    for (std::uint32_t end : mapped)
        FuzzCheck(end > 0 && end <= text.size());

    const bool reachedBefore = reachedEnd;
    const std::vector<std::uint32_t> lengths = SentenceLengthsFromEnds(mapped, reachedEnd);
    FuzzCheck(!lengths.empty());
    FuzzCheck(reachedEnd == (reachedBefore && mapped.size() <= 1));
    if (mapped.empty()) {
        FuzzCheck(lengths == std::vector<std::uint32_t>{0});
        return 0;
    }
    FuzzCheck(lengths.size() == (reachedBefore && mapped.size() > 1 ? mapped.size() - 1 : mapped.size()));
    // The sentences cut off, then the rest, give back the text.
    std::u16string tiled;
    std::size_t at = 0;
    for (std::size_t k = 0; k < lengths.size(); ++k) {
        FuzzCheck(lengths[k] > 0 && at + lengths[k] <= text.size());
        tiled += text.substr(at, lengths[k]);
        at += lengths[k];
        FuzzCheck(at == mapped[k]);
    }
    tiled += text.substr(at);
    FuzzCheck(tiled == text);
    return 0;
}
