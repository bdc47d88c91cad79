/*
 * Small stateless helpers that turn parsed Japanese pieces and English glosses into English
 * wording. Number text goes through NumberValue, which tries KanjiNumber first and then folds
 * full-width characters to ASCII before parsing. The rest work on words: ordinals, capitals,
 * prepositions, gerunds and the particles of a chunk. Failure is reported by value, as nullopt or
 * an empty string, so callers must check for it.
 */
#include "platform/jaen-lib/EnglishText.h"

#include "platform/jaen-lib/EnglishWordLists.h"
#include "platform/text/Conversion.h"

#include <algorithm>
#include <charconv>

namespace jaenlib::english {

bool IsMonth(std::string_view english) { return std::find(kMonths.begin(), kMonths.end(), english) != kMonths.end(); }

std::string Ordinal(long long value)
{
    static const std::array<const char*, 10> kWords = {"first", "second", "third",   "fourth", "fifth",
                                                       "sixth", "seventh", "eighth", "ninth",  "tenth"};
    if (value >= 1 && value <= 10)
        return kWords[static_cast<std::size_t>(value - 1)];
    // The last two digits are tested before the last one because 11 to 13 take "th": 112 gives
    // "112th", while 22 gives "22nd".
    const long long lastTwo = value % 100;
    const long long last = value % 10;
    const char* suffix = lastTwo >= 11 && lastTwo <= 13 ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
    return std::to_string(value) + suffix;
}

bool IsWeekday(std::string_view english)
{
    static const std::array<std::string_view, 7> kDays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                          "Friday", "Saturday", "Sunday"};
    return std::find(kDays.begin(), kDays.end(), english) != kDays.end();
}

std::string FullWidthToAscii(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // U+FF01..U+FF5E are EF BC 81..EF BD 9E
        if (c == 0xEF && i + 2 < s.size()) {
            auto b1 = static_cast<unsigned char>(s[i + 1]), b2 = static_cast<unsigned char>(s[i + 2]);
            // Rebuilds the code point from the three UTF-8 bytes. EF BC 95 gives 0xFF15, which the
            // shift below maps to 0x35, '5'.
            unsigned code = ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu) | 0xF000u;
            if (code >= 0xFF01 && code <= 0xFF5E) {
                out += static_cast<char>(code - 0xFF01 + 0x21);
                i += 3;
                continue;
            }
        }
        // compare clamps the length at the end of the string, so a cut-off sequence simply fails
        // to match.
        if (s.compare(i, 3, "\xE3\x80\x80") == 0) { // U+3000
            out += ' ';
            i += 3;
            continue;
        }
        // Other text is copied byte by byte, which leaves its multi-byte characters intact.
        out += s[i++];
    }
    return out;
}

bool EndsInPreposition(std::string_view verb)
{
    static const std::set<std::string, std::less<>> kPrepositions = {"at", "to", "in", "on", "into", "onto", "for",
                                                                      "with", "from", "about", "of", "over"};
    std::size_t space = verb.rfind(' ');
    // A verb without a space is rejected, so "look at" matches but a bare "to" does not.
    return space != std::string_view::npos && kPrepositions.count(verb.substr(space + 1)) > 0;
}

std::optional<long long> KanjiNumber(const std::u16string& text)
{
    static const std::u16string kDigits = u"〇一二三四五六七八九";
    static const std::map<char16_t, long long> kUnits = {{u'十', 10}, {u'百', 100}, {u'千', 1000}};
    // Without any unit character the digits are read positionally, so 二〇二四 is 2024; one unit
    // switches the whole text to multiplicative reading.
    bool units = false;
    for (char16_t c : text) {
        if (kDigits.find(c) == std::u16string::npos && !kUnits.count(c) && c != u'万')
            return std::nullopt;
        units = units || kDigits.find(c) == std::u16string::npos;
    }
    long long total = 0, section = 0, digit = 0;
    for (char16_t c : text) {
        std::size_t d = kDigits.find(c);
        if (d != std::u16string::npos) {
            digit = units ? static_cast<long long>(d) : digit * 10 + static_cast<long long>(d);
        } else if (c == u'万') {
            // 万 scales everything gathered since the start or the previous 万. 二万三千 puts 20000 in
            // total, then 3000 in section, giving 23000.
            total += (section + digit) * 10000;
            section = digit = 0;
        } else {
            // A unit with no digit before it counts once, so 十五 is 10 + 5.
            section += (digit ? digit : 1) * kUnits.at(c);
            digit = 0;
        }
    }
    return text.empty() ? std::nullopt : std::optional<long long>(total + section + digit);
}

std::optional<long long> NumberValue(const std::string& text)
{
    if (std::optional<long long> kanji = KanjiNumber(text::FromUtf8(text)))
        return kanji;
    const std::string ascii = FullWidthToAscii(text);
    long long value = 0;
    auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // The whole string must be consumed, so "12a" is rejected, as is a value too large for long
    // long.
    if (ascii.empty() || error != std::errc() || end != ascii.data() + ascii.size())
        return std::nullopt;
    return value;
}

std::string VerbOfGerund(const std::string& gloss)
{
    const std::size_t space = gloss.find(' ');
    const std::string first = gloss.substr(0, space);
    // The length check also leaves at least four letters in the stem, which keeps the n - 2 index
    // below in range.
    if (first.size() <= 6 || !first.ends_with("ing"))
        return "";
    std::string verb = first.substr(0, first.size() - 3);
    const std::size_t n = verb.size();
    // Undoes consonant doubling: "running late" becomes "runn", then "run late". Double l and s
    // stay, so "calling" gives "call".
    if (verb[n - 1] == verb[n - 2] && std::string_view("aeiouls").find(verb[n - 1]) == std::string_view::npos)
        verb.pop_back();
    return verb + (space == std::string::npos ? "" : gloss.substr(space));
}

std::string Capitalised(std::string s)
{
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z')
        s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

std::string CaseParticle(const Chunk& c)
{
    static const std::set<std::string, std::less<>> kFocus = {"の", "など", "だけ", "ばかり", "ほど",
                                                             "くらい", "ぐらい", "さえ", "こそ"};
    std::vector<std::string> particles;
    for (const std::string& p : c.particles) {
        if (!kFocus.count(p))
            particles.push_back(p);
    }
    // A final は or も is dropped only when another particle remains: に + は gives に, but は alone is
    // kept. Focus particles are already gone, so だけ + は also gives は.
    if (particles.size() > 1 && (particles.back() == "は" || particles.back() == "も"))
        particles.pop_back();
    std::string joined;
    for (const std::string& p : particles)
        joined += p;
    return joined;
}

} // namespace jaenlib::english
