/*
 * Converts kana to romanised text by table lookup, and romanised text back to kana with a small
 * state machine. Romanise serves both kana directions and records where each output character came
 * from. In RomajiToKana, Convert sorts the input by character, letters gather in pending_ until
 * Flush looks them up as a syllable, and output goes through Emit, whose spacing rules depend on
 * what was emitted before. That state lives in the object, so a text may be converted in pieces,
 * and a syllable may even begin in one call and end in the next.
 */
#include "engine/enja/dict/KanaRomaji.h"

#include "engine/enja/dict/DictionaryData.h"
#include "engine/enja/dict/KanaTableIndex.h"
#include "engine/enja/dict/NarrowStrings.h"
#include "platform/text/ShiftJis.h"

#include <algorithm>
#include <span>

namespace enja {

namespace {

using data::KanaPair;

std::span<const KanaPair> HiraganaSingles() { return {data::kHiraganaSingles, data::kHiraganaSinglesCount}; }
std::span<const KanaPair> KatakanaSingles() { return {data::kKatakanaSingles, data::kKatakanaSinglesCount}; }
std::span<const KanaPair> HiraganaSyllables() { return {data::kHiraganaSyllables, data::kHiraganaSyllablesCount}; }

// The tables indexed once: they never change.
const KanaTableIndex& HiraganaSyllableRomaji()
{
    static const KanaTableIndex index(HiraganaSyllables(), KanaTableIndex::Side::Kana);
    return index;
}

const KanaTableIndex& HiraganaSingleRomaji()
{
    static const KanaTableIndex index(HiraganaSingles(), KanaTableIndex::Side::Kana);
    return index;
}

const KanaTableIndex& KatakanaSingleRomaji()
{
    static const KanaTableIndex index(KatakanaSingles(), KanaTableIndex::Side::Kana);
    return index;
}

const char* KanaOf(std::string_view romaji)
{
    static const KanaTableIndex index(HiraganaSyllables(), KanaTableIndex::Side::Romaji);
    return index.Find(romaji);
}

bool IsLead(char c) { return text::IsSjisLeadByte(static_cast<BYTE>(c)); }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiPunctuation(char c)
{
    // Blank and 0x7F are left out. Bytes from 0x80 up fail whether char is signed or not, so a
    // lead byte never counts as punctuation.
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
}
bool IsLetterDigitOrPunctuation(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || IsAsciiPunctuation(c); }

// Bytes of the character at offset: 2 for a lead byte with a byte after it, else 1.
std::size_t CharLength(std::string_view text, std::size_t offset)
{
    // A lead byte that ends the text counts as one byte, which keeps callers from stepping or
    // reading past the end. The offset itself must lie inside the text.
    return IsLead(text[offset]) && offset + 1 < text.size() ? 2 : 1;
}

std::string_view SkipSpaces(std::string_view text)
{
    while (!text.empty() && IsSpaceA(text.front()))
        text.remove_prefix(1);
    return text;
}

// Whether a byte may begin a bracket of the lists below: an ASCII bracket, or the lead
// byte of a full-width one.
bool MayBeginBracket(char c)
{
    // Only a quick filter: many characters that are no brackets share the lead byte 0x81, and the
    // lists decide.
    return c == '(' || c == ')' || c == '[' || c == ']' || c == '<' || c == '>' || c == '\x81';
}

// Whether the text begins with one of the brackets, each a character of one or two bytes.
bool StartsWithBracket(std::string_view text, std::initializer_list<std::string_view> brackets)
{
    if (text.empty() || !MayBeginBracket(text.front()))
        return false;
    for (const auto bracket : brackets) {
        if (text.front() == bracket.front() && text.size() >= bracket.size() &&
            std::equal(bracket.begin() + 1, bracket.end(), text.begin() + 1))
            return true;
    }
    return false;
}

// A bracket added to these lists needs its first byte in MayBeginBracket, and an opening one in
// IsPlain as well, or the quick tests will pass it by.
const std::initializer_list<std::string_view> kOpeningBrackets = {"(", "[", "<", "\x81\x69", "\x81\x6F", "\x81\x75"};
const std::initializer_list<std::string_view> kClosingBrackets = {")", "]", ">", "\x81\x6A", "\x81\x70", "\x81\x76"};
constexpr std::string_view kParallelMark = "\x81\x61";

// Whether a letter begins a syllable of several letters, so that it waits for the next.
bool WaitsForMore(char letter)
{
    // Vowels and the capitals, among them "N" and "Q", are not listed and so end a syllable at
    // once.
    switch (letter) {
    case 'k': case 'g': case 's': case 'z': case 't': case 'd': case 'n':
    case 'h': case 'b': case 'p': case 'm': case 'r': case 'w': case 'y':
        return true;
    default:
        return false;
    }
}

// Whether no output rule touches the text: it begins with no blank, no bracket and no
// "z" (of a placeholder), and none of its bytes may begin an opening bracket, so that it
// neither ends with one nor is the parallel mark.
bool IsPlain(std::string_view text)
{
    if (text.empty() || IsSpaceA(text.front()) || MayBeginBracket(text.front()) || text.front() == 'z')
        return false;
    // Looks at every byte, so the second byte of a two-byte character may match by chance. That
    // only sends the text through the full rules of Emit, with the same result.
    return std::none_of(text.begin(), text.end(), [](char c) { return c == '(' || c == '[' || c == '<' || c == '\x81'; });
}

// The romanised text of kana with the input offset of each character at the first output
// byte it gives, or at every output byte it gives.
RomanisedText Romanise(std::string_view kana, bool twoCharacterSyllables, bool offsetAtEveryByte)
{
    RomanisedText result;
    for (std::size_t offset = 0; offset < kana.size();) {
        const std::size_t length = CharLength(kana, offset);
        std::size_t consumed = length;
        const char* romaji = nullptr;
        // A pair is tried before the single character; otherwise きゃ would always be split into two
        // syllables. When the pair is not in the table, only its first character is consumed.
        if (twoCharacterSyllables && offset + length < kana.size()) {
            const std::size_t pairLength = length + CharLength(kana, offset + length);
            romaji = HiraganaSyllableRomaji().Find(kana.substr(offset, pairLength));
            if (romaji)
                consumed = pairLength;
        }
        const std::string_view character = kana.substr(offset, length);
        const auto lead = static_cast<BYTE>(kana[offset]);
        // The lead byte picks the table: 0x81 and 0x83 the katakana one, 0x82 the hiragana one.
        // Whatever is not found is copied unchanged.
        if (!romaji && length == 2 && (lead == 0x81 || lead == 0x83))
            romaji = KatakanaSingleRomaji().Find(character);
        else if (!romaji && length == 2 && lead == 0x82)
            romaji = HiraganaSingleRomaji().Find(character);
        const std::string_view converted = romaji ? std::string_view(romaji) : character;
        const auto first = result.text.size();
        result.map.resize(first + converted.size(), 0);
        // With syllable pairs, かきゃ gives "kakya" and the map 0, 0, 2, 0, 0; marking every byte
        // without pairs, かき gives "kaki" and 0, 0, 2, 2. Offsets are stored as WORD, so the input
        // has to stay below 65536 bytes.
        const auto marked = offsetAtEveryByte ? converted.size() : std::min<std::size_t>(converted.size(), 1);
        std::fill_n(result.map.begin() + first, marked, static_cast<WORD>(offset));
        result.text += converted;
        offset += consumed;
    }
    return result;
}

} // namespace

RomanisedText KanaToRomaji(std::string_view kana, bool twoCharacterSyllables)
{
    return Romanise(kana, twoCharacterSyllables, false);
}

RomanisedText KanaToRomajiOffsets(std::string_view kana) { return Romanise(kana, false, true); }

std::size_t RomajiToKana::Emit(std::string_view text)
{
    // Shortcut for ordinary text. It must still clear both flags, or the next text would be
    // treated as if it followed a bracket or a parallel mark.
    if (IsPlain(text)) {
        lastWasParallelMark_ = false;
        lastEndsWithOpeningBracket_ = false;
        output_ += text;
        return output_.size();
    }
    if (output_.empty() && trimLeadingSpace_)
        text = SkipSpaces(text);
    // Blanks after an opening bracket go, unless a closing bracket follows them: "(" and then " a"
    // gives "(a", while "(" and then " )" gives "( )".
    if (lastEndsWithOpeningBracket_ && !StartsWithBracket(SkipSpaces(text), kClosingBrackets))
        text = SkipSpaces(text);
    // Removes blanks that are already in the output: "a " followed by ")" becomes "a)".
    if (StartsWithBracket(text, kClosingBrackets)) {
        while (!output_.empty() && output_.back() == ' ')
            output_.pop_back();
    }
    // Returns before the flags change, so a placeholder between two parallel marks does not hide
    // that the second one is a repeat.
    if (text.empty() || SkipSpaces(text).substr(0, 3) == "zxj")
        return output_.size();
    const bool parallel = text == kParallelMark;
    if (parallel && lastWasParallelMark_)
        return output_.size();
    lastWasParallelMark_ = parallel;
    std::size_t last = 0;
    // Walks from the front to find the last character, since the second byte of a two-byte
    // character can equal "[" and would pass for a bracket if only the final byte were read.
    for (std::size_t offset = 0; offset < text.size(); offset += CharLength(text, offset))
        last = offset;
    lastEndsWithOpeningBracket_ = StartsWithBracket(text.substr(last), kOpeningBrackets);
    output_ += text;
    return output_.size();
}

void RomajiToKana::Flush()
{
    if (pending_.empty())
        return;
    // A hyphen inside the syllable drops the w: in "w-o" the w is pending when the hyphen comes,
    // so "wo" is looked up as "o". In "-wo" nothing is pending at the hyphen and "wo" stays.
    if (pending_ == "wo" && afterHyphen_)
        pending_ = "o";
    const char* kana = KanaOf(pending_);
    // Letters that form no known syllable are emitted as they are.
    Emit(kana ? std::string_view(kana) : std::string_view(pending_)); // the output rules never read pending_
    pending_.clear();
}

void RomajiToKana::ConvertLetter(char letter)
{
    pending_ += letter;
    // For "kya", k and y wait and a completes the syllable. A third letter flushes whatever it is,
    // so at most two letters are ever left pending.
    if (WaitsForMore(letter) && pending_.size() < 3)
        return;
    Flush();
    afterHyphen_ = false;
}

// Emits the characters of the brace group opening at open, up to its "}"; returns where
// conversion goes on, or the text's size when the text ends inside the group.
std::size_t RomajiToKana::ConvertBraceGroup(std::string_view text, std::size_t open)
{
    std::size_t offset = open + 1;
    const bool placeholder = SkipSpaces(text.substr(offset)).substr(0, 3) == "zxj";
    // Steps by whole characters because "}" can also be the second byte of a two-byte character,
    // which must not close the group.
    while (offset < text.size() && text[offset] != '}') {
        std::size_t length = CharLength(text, offset);
        // A blank travels with the character after it, so that Emit can see whether a closing
        // bracket follows. A blank just before "}" is emitted alone.
        if (text[offset] == ' ' && offset + 1 < text.size() && text[offset + 1] != '}')
            length += CharLength(text, offset + 1);
        if (!placeholder)
            Emit(text.substr(offset, length));
        offset += length;
    }
    return offset < text.size() ? offset + 1 : text.size();
}

std::size_t RomajiToKana::Convert(std::string_view text)
{
    for (std::size_t offset = 0; offset < text.size();) {
        const char c = text[offset];
        if (static_cast<BYTE>(c) >= 0x80) {
            const std::size_t length = CharLength(text, offset);
            Flush();
            Emit(text.substr(offset, length));
            afterHyphen_ = false;
            offset += length;
        } else if (c == ' ') {
            // Blanks and hyphens outside braces are dropped without a flush, so "k a" and "k-a"
            // both still form "ka".
            ++offset;
        } else if (c == '-') {
            if (!pending_.empty())
                afterHyphen_ = true;
            ++offset;
        } else if (c == '{' && text.find('}', offset + 1) != std::string_view::npos) {
            offset = ConvertBraceGroup(text, offset);
        } else if (!IsAsciiLetter(c)) {
            // Also takes a "{" that has no "}" after it, which is then output as an ordinary
            // character.
            Flush();
            Emit(text.substr(offset, 1));
            afterHyphen_ = false;
            ++offset;
        } else {
            ConvertLetter(c);
            ++offset;
        }
    }
    // Pending letters are not flushed here; they wait for the next call or for the caller to read
    // Pending().
    return output_.size();
}

std::string RomajiToKanaText(std::string_view romaji, bool keepTrailingLetter)
{
    RomajiToKana converter;
    converter.Convert(romaji);
    std::string result = converter.Output();
    // "kak" gives か and then "k" when the letter is kept. Two pending letters, as in "kaky", are
    // left out either way.
    if (keepTrailingLetter && converter.Pending().size() == 1)
        result += converter.Pending();
    return result;
}

bool IsBraceLiteral(std::string_view text)
{
    if (text.size() < 2 || text.front() != '{')
        return false;
    const std::string_view rest = text.substr(1);
    if (SkipSpaces(rest).substr(0, 3) == "zxj" || rest.find('}') == std::string_view::npos)
        return false;
    // The notation "{書}k-" is no literal by this test, as its first character is not ASCII; nor is
    // a group that begins with a blank.
    return rest.front() != '}' && IsLetterDigitOrPunctuation(rest.front());
}

bool EndsWithBraceLiteral(std::string_view text)
{
    if (text.size() < 3 || text.back() != '}' || !IsLetterDigitOrPunctuation(text[text.size() - 2]))
        return false;
    const auto open = text.rfind('{', text.size() - 2);
    if (open == std::string_view::npos)
        return false;
    // The byte before "}" may be the second half of a two-byte character, so the group is walked
    // from its "{" to find where the last character starts. In "a{}" the walk finds nothing, last
    // stays at open, and the answer is false.
    std::size_t last = open;
    for (std::size_t offset = open + 1; offset < text.size() - 1; offset += CharLength(text, offset))
        last = offset;
    return last > open && CharLength(text, last) == 1 && IsLetterDigitOrPunctuation(text[last]);
}

const char* PreviousCharacterStart(const char* start, const char* position) { return text::SjisPrev(start, position); }

std::string ToFullWidthDigits(std::string_view text)
{
    // The long text is cut without converting its digits or hyphens, and exactly 100 bytes already
    // count as long.
    if (text.size() >= 100)
        return std::string(text.substr(0, 100)) + "...";
    std::string result;
    // Going byte by byte is enough: the second byte of a Shift-JIS character is at least 0x40,
    // above the digits and "-".
    for (const char c : text) {
        if (IsAsciiDigit(c)) {
            result += '\x82';
            // The full-width digits are 0x82 0x4F to 0x82 0x58, so "0" (0x30) becomes 0x4F and "7"
            // (0x37) becomes 0x56.
            result += static_cast<char>(c + 0x1F);
        } else if (c == '-') {
            // RomajiToKana drops a bare hyphen but emits the content of a brace group, so the
            // braces let the hyphen survive conversion.
            result += "{-}";
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace enja
