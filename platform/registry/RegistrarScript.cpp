/*
 * Turns script text into a tree of roots and items in three passes. Substitute replaces the
 * variables and notes a source line for each character, Tokenise cuts the result into words that
 * keep their line, and Parser reads them by recursive descent, encoding the values into registry
 * bytes on the way. Errors in any pass are thrown as Failure and caught only in ParseScript, which
 * hands the line and message to the caller. Nothing here touches the registry, so a bad script is
 * found before a change is made.
 */
#include "platform/registry/RegistrarScript.h"

#include "platform/registry/Names.h"
#include "platform/text/Conversion.h"

#include <charconv>

namespace registry {

namespace {

struct Failure {
    int line;
    std::string message;
};

std::string Quoted(std::u16string_view text) { return "\"" + text::ToUtf8(text) + "\""; }

// The text with its variables replaced, and the source line of each of its characters.
struct Expanded {
    std::u16string text;
    // Runs parallel to text: both have the same length, so an index into text finds its line here.
    std::vector<int> lines;
};

// Works in a single pass from left to right: an inserted value is not scanned again, so a % inside
// it stays a plain character. Apostrophes mean nothing yet, and variables are replaced inside and
// outside them alike.
Expanded Substitute(std::u16string_view source, const Replacements& replacements)
{
    Expanded out;
    int line = 1;
    auto emit = [&](char16_t c) {
        out.text.push_back(c);
        out.lines.push_back(line);
    };
    for (std::size_t i = 0; i < source.size();) {
        const char16_t c = source[i];
        if (c != u'%') {
            emit(c);
            // Counted after emit, so a line feed belongs to the line it ends.
            if (c == u'\n')
                ++line;
            ++i;
            continue;
        }
        // Tested before the search for a variable, so 50%% gives 50% and an empty variable name
        // never comes up.
        if (i + 1 < source.size() && source[i + 1] == u'%') {
            emit(u'%');
            i += 2;
            continue;
        }
        const std::size_t close = source.find(u'%', i + 1);
        const std::size_t lineEnd = source.find(u'\n', i + 1);
        // The closing % must be on the same line. On the last line lineEnd is npos, the largest
        // value, so a close that was found passes.
        if (close == std::u16string_view::npos || close > lineEnd)
            throw Failure{line, "a % without the % that closes its variable name (write %% for one %)"};
        const std::u16string_view name = source.substr(i + 1, close - i - 1);
        const std::u16string wanted = UpcaseName(name);
        const std::u16string* value = nullptr;
        for (const auto& [key, replacement] : replacements)
            if (UpcaseName(key) == wanted)
                value = &replacement;
        if (value == nullptr)
            throw Failure{line, "unknown variable %" + text::ToUtf8(name) + "%"};
        // Every character of the value gets the line of the variable; a line feed in the value
        // does not move the count, which follows the source alone.
        for (char16_t v : *value)
            emit(v);
        i = close + 1;
    }
    return out;
}

// One word of the script. The quoted flag lets the parser tell a key named '{' or 'Delete' from
// the punctuation or keyword.
struct Token {
    std::u16string text;
    bool quoted = false;
    int line = 0;
};

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v'; }

std::vector<Token> Tokenise(const Expanded& source)
{
    std::vector<Token> tokens;
    const std::u16string& s = source.text;
    std::size_t i = 0;
    while (i < s.size()) {
        if (IsSpace(s[i])) {
            ++i;
            continue;
        }
        Token token;
        token.line = source.lines[i];
        if (s[i] == u'\'') {
            token.quoted = true;
            ++i;
            for (;;) {
                if (i >= s.size())
                    throw Failure{token.line, "a text in apostrophes is not closed"};
                if (s[i] == u'\'') {
                    // Two apostrophes stand for one, so 'It''s' reads as It's; a single one closes
                    // the text.
                    if (i + 1 < s.size() && s[i + 1] == u'\'') {
                        token.text.push_back(u'\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                token.text.push_back(s[i++]);
            }
        } else {
            // An unquoted word runs up to white space and nothing else: Key{ is one word, so a
            // brace after an unquoted name needs a space before it.
            while (i < s.size() && !IsSpace(s[i]))
                token.text.push_back(s[i++]);
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

bool SameWord(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = b[i];
        // Only ASCII letters are folded: a is 97 and becomes 65. Keywords need no more, and other
        // characters must match exactly.
        if (x >= u'a' && x <= u'z')
            x = static_cast<char16_t>(x - 32);
        if (y >= u'a' && y <= u'z')
            y = static_cast<char16_t>(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

// Reads the tokens from left to right with at_ as the next unread one. Script takes root blocks,
// Body takes items up to the closing brace, and Item calls Body again for a nested block.
// References returned by Next and Name stay valid because tokens_ is not changed after
// construction.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    std::vector<ScriptRoot> Script()
    {
        std::vector<ScriptRoot> roots;
        while (at_ < tokens_.size()) {
            const Token& word = Next("a root key");
            ScriptRoot root;
            root.line = word.line;
            root.root = RootOf(word);
            Expect(u"{", "{ after the root key");
            root.items = Body();
            roots.push_back(std::move(root));
        }
        return roots;
    }

private:
    HKEY RootOf(const Token& word)
    {
        if (!word.quoted) {
            if (SameWord(word.text, u"HKCR") || SameWord(word.text, u"HKEY_CLASSES_ROOT"))
                return HKEY_CLASSES_ROOT;
            if (SameWord(word.text, u"HKCU") || SameWord(word.text, u"HKEY_CURRENT_USER"))
                return HKEY_CURRENT_USER;
            if (SameWord(word.text, u"HKLM") || SameWord(word.text, u"HKEY_LOCAL_MACHINE"))
                return HKEY_LOCAL_MACHINE;
        }
        throw Failure{word.line, "unknown root key " + Quoted(word.text) + " (HKCR, HKCU or HKLM)"};
    }

    bool AtWord(std::u16string_view word) const
    {
        return at_ < tokens_.size() && !tokens_[at_].quoted && SameWord(tokens_[at_].text, word);
    }

    int LastLine() const { return tokens_.empty() ? 1 : tokens_.back().line; }

    const Token& Next(const char* wanted)
    {
        if (at_ >= tokens_.size())
            throw Failure{LastLine(), std::string("the script ends where ") + wanted + " is expected"};
        return tokens_[at_++];
    }

    void Expect(std::u16string_view word, const char* wanted)
    {
        const Token& token = Next(wanted);
        if (token.quoted || token.text != word)
            throw Failure{token.line, std::string("expected ") + wanted + ", found " + Quoted(token.text)};
    }

    // A name: any quoted word, or an unquoted one that is not punctuation.
    const Token& Name(const char* wanted)
    {
        const Token& token = Next(wanted);
        if (!token.quoted && (token.text == u"{" || token.text == u"}" || token.text == u"="))
            throw Failure{token.line, std::string("expected ") + wanted + ", found " + Quoted(token.text)};
        return token;
    }

    std::vector<ScriptItem> Body()
    {
        std::vector<ScriptItem> items;
        for (;;) {
            if (at_ >= tokens_.size())
                throw Failure{LastLine(), "a } is missing at the end of the script"};
            if (!tokens_[at_].quoted && tokens_[at_].text == u"}") {
                ++at_;
                return items;
            }
            items.push_back(Item());
        }
    }

    ScriptItem Item()
    {
        ScriptItem item;
        item.line = tokens_[at_].line;
        // A mode word counts only unquoted, so a key really called Delete must be written
        // 'Delete'.
        if (AtWord(u"ForceRemove")) {
            item.mode = ScriptItem::Mode::ForceRemove;
            ++at_;
        } else if (AtWord(u"NoRemove")) {
            item.mode = ScriptItem::Mode::NoRemove;
            ++at_;
        } else if (AtWord(u"Delete")) {
            item.mode = ScriptItem::Mode::Delete;
            ++at_;
        }
        if (AtWord(u"val")) {
            ++at_;
            if (item.mode == ScriptItem::Mode::ForceRemove || item.mode == ScriptItem::Mode::Delete)
                throw Failure{item.line, "ForceRemove and Delete apply to keys, not to a value"};
            const Token& name = Name("a value name");
            if (CheckValueName(name.text) != ERROR_SUCCESS)
                throw Failure{name.line, "the value name " + Quoted(name.text) + " is too long"};
            item.isValue = true;
            item.name = name.text;
            Expect(u"=", "= after the value name");
            item.value = Value();
            return item;
        }
        const Token& name = Name("a key name");
        std::vector<std::u16string_view> segments;
        // An empty name passes SplitKeyPath with no segments, so the count is needed to refuse it.
        if (name.text.find(u'\\') != std::u16string::npos || SplitKeyPath(name.text, segments) != ERROR_SUCCESS
            || segments.size() != 1)
            throw Failure{name.line, "the key name " + Quoted(name.text) + " is not one key's name"};
        item.name = name.text;
        // An = here gives the key's default value; it comes before the block of children, so both
        // can be present.
        if (at_ < tokens_.size() && !tokens_[at_].quoted && tokens_[at_].text == u"=") {
            ++at_;
            item.value = Value();
        }
        if (at_ < tokens_.size() && !tokens_[at_].quoted && tokens_[at_].text == u"{") {
            ++at_;
            item.children = Body();
        }
        return item;
    }

    ScriptValue Value()
    {
        const Token& type = Next("a value type (s, d, b or m)");
        // Name refuses bare punctuation, so a forgotten value before } is reported here; a text of
        // '}' is accepted in apostrophes.
        const Token& data = Name("the value");
        ScriptValue value;
        if (type.quoted || type.text.size() != 1)
            throw Failure{type.line, "unknown value type " + Quoted(type.text) + " (s, d, b or m)"};
        switch (type.text[0]) {
        case u's':
        case u'S': {
            value.type = REG_SZ;
            value.bytes = Utf16Bytes(data.text + u'\0');
            break;
        }
        case u'd':
        case u'D':
            value.type = REG_DWORD;
            value.bytes = DwordBytes(data);
            break;
        case u'b':
        case u'B':
            value.type = REG_BINARY;
            value.bytes = BinaryBytes(data);
            break;
        case u'm':
        case u'M': {
            // Strings separated by the two characters \0; the list ends with two zeros.
            std::u16string joined;
            std::u16string_view rest = data.text;
            while (!rest.empty()) {
                // For a\0\0b the parts are a, an empty one and b. The empty one is dropped, since
                // it would end the list early, and the result is a, 0, b, 0 plus the final 0.
                const std::size_t split = rest.find(u"\\0");
                const std::u16string_view part = rest.substr(0, split);
                if (!part.empty()) {
                    joined += part;
                    joined.push_back(u'\0');
                }
                rest = split == std::u16string_view::npos ? std::u16string_view() : rest.substr(split + 2);
            }
            joined.push_back(u'\0');
            value.type = REG_MULTI_SZ;
            value.bytes = Utf16Bytes(joined);
            break;
        }
        default:
            throw Failure{type.line, "unknown value type " + Quoted(type.text) + " (s, d, b or m)"};
        }
        return value;
    }

    static std::string Utf16Bytes(std::u16string_view text)
    {
        std::string bytes;
        for (char16_t c : text) {
            // Low byte first, as Windows stores UTF-16: A (0x0041) becomes 41 00.
            bytes.push_back(static_cast<char>(c & 0xFF));
            bytes.push_back(static_cast<char>(c >> 8));
        }
        return bytes;
    }

    static std::string DwordBytes(const Token& data)
    {
        const std::string digits = text::ToUtf8(data.text);
        std::uint32_t number = 0;
        const char* first = digits.data();
        const char* last = digits.data() + digits.size();
        std::from_chars_result result{};
        // A bare 0x is too short for this branch and fails as decimal, because reading stops at
        // the x and leaves ptr short of last.
        if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
            result = std::from_chars(first + 2, last, number, 16);
        } else if (!digits.empty() && digits[0] == '-') {
            std::int32_t negative = 0;
            // Negative numbers are read as signed and kept as the same 32 bits: -1 becomes
            // 0xFFFFFFFF. The range is thus -2147483648 to 4294967295.
            result = std::from_chars(first, last, negative, 10);
            number = static_cast<std::uint32_t>(negative);
        } else {
            result = std::from_chars(first, last, number, 10);
        }
        if (digits.empty() || result.ec != std::errc() || result.ptr != last)
            throw Failure{data.line, "the number " + Quoted(data.text) + " is not a 32-bit number"};
        // Shifts write the low byte first whatever the host's order: 0x12345678 gives 78 56 34 12.
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[static_cast<std::size_t>(i)] = static_cast<char>((number >> (8 * i)) & 0xFF);
        return bytes;
    }

    static std::string BinaryBytes(const Token& data)
    {
        auto digit = [&](char16_t c) -> int {
            if (c >= u'0' && c <= u'9')
                return c - u'0';
            if (c >= u'a' && c <= u'f')
                return c - u'a' + 10;
            if (c >= u'A' && c <= u'F')
                return c - u'A' + 10;
            throw Failure{data.line, "the binary value " + Quoted(data.text) + " holds a character that is no hex digit"};
        };
        // Checked before the loop, which reads two characters at a time; an empty text passes and
        // gives an empty value.
        if (data.text.size() % 2 != 0)
            throw Failure{data.line, "the binary value " + Quoted(data.text) + " has an odd number of hex digits"};
        std::string bytes;
        for (std::size_t i = 0; i < data.text.size(); i += 2)
            bytes.push_back(static_cast<char>(digit(data.text[i]) * 16 + digit(data.text[i + 1])));
        return bytes;
    }

    std::vector<Token> tokens_;
    std::size_t at_ = 0;
};

} // namespace

bool ParseScript(std::u16string_view text, const Replacements& replacements, std::vector<ScriptRoot>& roots,
                 ScriptError& error)
{
    try {
        // A byte order mark is not white space to Tokenise and would otherwise stick to the first
        // root key's name.
        if (!text.empty() && text.front() == u'\xFEFF')
            text.remove_prefix(1);
        Parser parser(Tokenise(Substitute(text, replacements)));
        // Assigned only once the whole script has parsed; after an error roots keeps what it held.
        roots = parser.Script();
        return true;
    } catch (const Failure& failure) {
        error.line = failure.line;
        error.message = failure.message;
        return false;
    }
}

} // namespace registry
