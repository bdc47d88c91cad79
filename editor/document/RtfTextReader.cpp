/*
 * Extracts the body text of an RTF document as UTF-16 and leaves out formatting, binary data and
 * the destinations listed below. ReadRtfText checks the signature and hands the bytes to
 * RtfParser, which walks them once from front to back. Text bytes gather in pendingBytes and are
 * converted together, so the two halves of a double-byte character meet; they are flushed before a
 * finished character is added, the code page changes or a brace is crossed. A stack of GroupState
 * entries limits skipping and fallback lengths to their group.
 */
#include "editor/document/RtfTextReader.h"

#include "platform/text/Conversion.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace editor {

namespace {

constexpr UINT kWesternCodePage = 1252;

// The destinations whose text is no part of the body.
constexpr std::array<std::string_view, 30> kSkippedDestinations = {
    "fonttbl",  "colortbl", "stylesheet", "info",       "pict",        "header",          "headerl",   "headerr",
    "headerf",  "footer",   "footerl",    "footerr",    "footerf",     "object",          "listtable", "listoverridetable",
    "rsidtbl",  "generator", "xmlnstbl",  "themedata", "colorschememapping", "datastore", "latentstyles", "pgdsctbl",
    "filetbl",  "revtbl",   "fldinst",    "nonshppict", "footnote",    "private"};

// A new group starts as a copy of the one around it, so groups inside a skipped one are skipped
// too, and the closing brace restores the outer values.
struct GroupState {
    bool skipped = false;
    int fallbackLength = 1; // characters after \uN that stand in for it (\ucN)
};

struct ControlWord {
    std::string_view name;
    std::optional<std::int64_t> parameter;
};

class RtfParser {
public:
    explicit RtfParser(std::string_view bytes) : input(bytes) {}

    std::u16string Parse()
    {
        // This outermost entry is never popped, so Current() is valid even when the braces do not
        // balance.
        groups.push_back({});
        while (at < input.size()) {
            const char c = input[at++];
            if (c == '{')
                OpenGroup();
            else if (c == '}')
                CloseGroup();
            else if (c == '\\')
                ReadControl();
            else if (c != '\r' && c != '\n')
                AddText(static_cast<unsigned char>(c));
        }
        FlushBytes();
        return text;
    }

private:
    GroupState& Current() { return groups.back(); }

    // A character of the text itself, which also ends the start of its group.
    void AddText(unsigned char byte)
    {
        groupJustOpened = false;
        ignorableDestination = false;
        AddByte(byte);
    }

    void OpenGroup()
    {
        FlushBytes();
        fallbackLeft = 0;
        groups.push_back(groups.back());
        groupJustOpened = true;
        ignorableDestination = false;
    }

    void CloseGroup()
    {
        FlushBytes();
        fallbackLeft = 0;
        ignorableDestination = false;
        // A closing brace without its opening one leaves the outermost state.
        if (groups.size() > 1)
            groups.pop_back();
    }

    void ReadControl()
    {
        if (at >= input.size())
            return;
        const char c = input[at];
        // Only the first control after a brace can name a destination: in "{\fonttbl" this is
        // true, in "{\b\fonttbl" it is already false at the second word.
        const bool opensGroup = std::exchange(groupJustOpened, false);
        if (IsLetter(c)) {
            const ControlWord word = ReadWord();
            // "\*" asks to skip a destination that the reader does not know; a field's
            // result is known and kept.
            const bool ignorable = std::exchange(ignorableDestination, false);
            if ((opensGroup && IsSkippedDestination(word.name)) || (ignorable && word.name != "fldrslt"))
                Current().skipped = true;
            // Applied in skipped groups as well: \bin must still jump over its data, or braces
            // inside that data would be taken for groups.
            Apply(word);
            return;
        }
        ++at;
        switch (c) {
        case '\'':
            ReadHexByte();
            break;
        case '*':
            ignorableDestination = opensGroup;
            break;
        case '\\':
        case '{':
        case '}':
            AddByte(static_cast<unsigned char>(c));
            break;
        case '~':
            AddCharacter(u'\u00A0');
            break;
        case '_':
            AddCharacter(u'\u2011');
            break;
        case '\r':
        case '\n':
            // For a backslash before CR LF, only the CR is consumed here; Parse drops the LF, so
            // one line break results.
            AddCharacter(u'\n');
            break;
        default:
            // \- (an optional hyphen) and unknown symbols hold no text, but stand for one
            // fallback character.
            CountFallback();
            break;
        }
    }

    ControlWord ReadWord()
    {
        const std::size_t start = at;
        while (at < input.size() && IsLetter(input[at]))
            ++at;
        ControlWord word{input.substr(start, at - start), std::nullopt};
        // A minus sign counts only with digits behind it; otherwise it stays in the input and is
        // read as text.
        const bool negative = at < input.size() && input[at] == '-';
        const std::size_t digits = at + (negative ? 1 : 0);
        std::size_t end = digits;
        std::int64_t value = 0;
        while (end < input.size() && input[end] >= '0' && input[end] <= '9') {
            // Limiting the value at each digit keeps a long run of digits from overflowing.
            value = std::min<std::int64_t>(value * 10 + (input[end] - '0'), INT32_MAX);
            ++end;
        }
        if (end > digits) {
            word.parameter = negative ? -value : value;
            at = end;
        }
        // One space ends the control word and belongs to it; a second one is text.
        if (at < input.size() && input[at] == ' ')
            ++at;
        return word;
    }

    void Apply(const ControlWord& word)
    {
        const std::string_view name = word.name;
        if (name == "bin") {
            // Binary data of the given length follows; it is never text.
            FlushBytes();
            // A missing or negative length counts as 0, and the jump stops at the end of the
            // input.
            const std::int64_t length = std::max<std::int64_t>(word.parameter.value_or(0), 0);
            at = std::min<std::size_t>(input.size(), at + static_cast<std::size_t>(length));
        } else if (name == "ansicpg" && word.parameter) {
            // The bytes gathered so far belong to the previous code page and must be converted
            // with it.
            FlushBytes();
            codePage = SupportedCodePage(*word.parameter);
        } else if (name == "uc" && word.parameter) {
            Current().fallbackLength = static_cast<int>(std::clamp<std::int64_t>(*word.parameter, 0, 255));
        } else if (name == "u" && word.parameter) {
            AddUnicode(*word.parameter);
        } else if (name == "par" || name == "line" || name == "row") {
            AddCharacter(u'\n');
        } else if (name == "tab" || name == "cell") {
            AddCharacter(u'\t');
        } else {
            // An unknown control word adds no text but uses up one fallback character.
            CountFallback();
        }
    }

    void AddUnicode(std::int64_t value)
    {
        // \u takes a signed 16-bit number: negative values stand for the upper half.
        if (value < 0)
            value += 0x10000;
        AddCharacter(value >= 0 && value <= 0xFFFF ? static_cast<char16_t>(value) : u'\uFFFD');
        fallbackLeft = Current().fallbackLength;
    }

    void ReadHexByte()
    {
        // Without two hex digits nothing more is consumed, and what follows is read as ordinary
        // input.
        if (at + 2 > input.size() || !IsHex(input[at]) || !IsHex(input[at + 1])) {
            CountFallback();
            return;
        }
        const int value = HexValue(input[at]) * 16 + HexValue(input[at + 1]);
        at += 2;
        // Passed on as a byte, not a character: in code page 932, \'82\'a0 is one character made
        // of two bytes.
        AddByte(static_cast<unsigned char>(value));
    }

    void AddByte(unsigned char byte)
    {
        // CountFallback has to come first, as it lowers the count even in a skipped group.
        if (CountFallback() || Current().skipped)
            return;
        pendingBytes.push_back(static_cast<char>(byte));
    }

    void AddCharacter(char16_t character)
    {
        if (CountFallback() || Current().skipped)
            return;
        // Earlier bytes go into the text first, which keeps the reading order.
        FlushBytes();
        text.push_back(character);
    }

    // Whether this character is one of those that follow \uN in its place, and so is left out.
    bool CountFallback()
    {
        if (fallbackLeft == 0)
            return false;
        --fallbackLeft;
        return true;
    }

    void FlushBytes()
    {
        if (pendingBytes.empty())
            return;
        text += text::ToUtf16(pendingBytes, codePage);
        pendingBytes.clear();
    }

    // Code page 932 is kept; any other number, such as 1250, becomes 1252.
    static UINT SupportedCodePage(std::int64_t value) { return value == 932 ? 932 : kWesternCodePage; }
    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
    // Expects a digit that passed IsHex. Setting bit 0x20 turns capitals into small letters, so
    // 'B' gives 11.
    static int HexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }
    static bool IsSkippedDestination(std::string_view name)
    {
        return std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), name) != kSkippedDestinations.end();
    }

    std::string_view input;
    std::size_t at = 0;
    std::vector<GroupState> groups;
    bool groupJustOpened = false;
    // Set by \* at the start of a group, until the next control word uses it or text or a brace
    // clears it.
    bool ignorableDestination = false;
    int fallbackLeft = 0;
    UINT codePage = kWesternCodePage;
    std::string pendingBytes;
    std::u16string text;
};

} // namespace

bool LooksLikeRtf(std::string_view bytes)
{
    // Input shorter than five bytes gives a shorter piece and compares unequal.
    return bytes.substr(0, 5) == "{\\rtf";
}

std::optional<std::u16string> ReadRtfText(std::string_view bytes)
{
    // No value means that this is not RTF; RTF without body text gives an empty string instead.
    if (!LooksLikeRtf(bytes))
        return std::nullopt;
    return RtfParser(bytes).Parse();
}

} // namespace editor
