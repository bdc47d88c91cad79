#include "engine/enja/core/transfer/InflectedFormText.h"

#include "engine/enja/core/shared/CoreDiagnostics.h"
#include "engine/framework/DigitConverter.h"
#include "platform/text/ShiftJis.h"

#include <vector>

namespace enja {

namespace {

// Byte offsets of the characters of a text, with the text's length appended. A lead byte
// with a non-NUL byte after it starts a two-byte character.
std::vector<std::size_t> CharacterOffsets(std::string_view text)
{
    std::vector<std::size_t> offsets;
    offsets.reserve(text.size() + 1);
    std::size_t offset = 0;
    while (offset < text.size()) {
        offsets.push_back(offset);
        const bool pair = text::IsSjisLeadByte(static_cast<unsigned char>(text[offset])) && offset + 1 < text.size()
                          && text[offset + 1] != '\0';
        offset += pair ? 2 : 1;
    }
    offsets.push_back(text.size());
    return offsets;
}

// The index of the last character whose first byte is 0x80 or above, or -1.
long LastNonAsciiCharacter(std::string_view text, const std::vector<std::size_t>& offsets)
{
    for (std::size_t i = offsets.size() - 1; i-- > 0;) {
        if (static_cast<unsigned char>(text[offsets[i]]) >= 0x80)
            return static_cast<long>(i);
    }
    return -1;
}

void LogMisplacedEnding(std::string_view word, std::string_view ending, std::string_view found)
{
    const std::string w(word), e(ending), f(found);
    RecordCoreDiagnostic({"In synthesis, word " + w + " should end with " + e + " but ends with " + f,
                          w + ", " + e + ", " + f});
}

} // namespace

BaseEnding LocateBaseEnding(std::string_view word, std::string_view ending)
{
    const std::vector<std::size_t> wordOffsets = CharacterOffsets(word);
    const long k = static_cast<long>(wordOffsets.size()) - 1;
    const long m = static_cast<long>(CharacterOffsets(ending).size()) - 1;
    if (k < m)
        return {word.size(), static_cast<short>(m)};
    const long a = LastNonAsciiCharacter(word, wordOffsets);
    if (static_cast<long>(ending.size()) == m && a >= 0 && k - a < m) {
        // The Japanese characters spell the start of the ending and the letters after
        // them its rest: the letters are replaced and the stem stays whole, however many
        // characters it has. Missing counts the ending's characters the letters lack.
        const long letters = k - a - 1;
        return {wordOffsets[a + 1], static_cast<short>(m - letters)};
    }
    const std::size_t candidate = wordOffsets[k - m];
    if (word.substr(candidate) == ending)
        return {candidate, 0};
    LogMisplacedEnding(word, ending, word.substr(candidate));
    return {word.size(), static_cast<short>(m)};
}

bool WidthConvert(int mode, std::u16string& text)
{
    if (mode == 1)
        return framework::ToHalfWidthAlnum(text);
    if (mode == 2)
        return framework::ToFullWidthAlnum(text);
    return false;
}

} // namespace enja
