/*
 * Maps Japanese text between half-width and full-width forms. kFullKana is the one source for the
 * kana: widening indexes it directly, while narrowing uses kHalfForms, the inverse table built
 * from it at compile time with the voiced and semi-voiced kana added. ToFullWidth repeats
 * FullWidthAt, which takes two units when a sound mark composes; ToHalfWidth goes the other way
 * and may emit two units for one. Kana and ASCII are each converted only when the caller's
 * WidthClasses includes them.
 */
#include "platform/text/Width.h"

#include <array>

namespace text {

namespace {

constexpr char16_t kFirstHalfKana = u'\uFF61';
constexpr char16_t kLastHalfKana = u'\uFF9F';
constexpr char16_t kHalfVoicedMark = u'\uFF9E';
constexpr char16_t kHalfSemiVoicedMark = u'\uFF9F';

// Full-width forms of U+FF61–U+FF9F in order.
constexpr std::u16string_view kFullKana =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
// FullWidthKana indexes the string by the distance from U+FF61 with no check of its own, so its
// length has to match the range exactly.
static_assert(kFullKana.size() == kLastHalfKana - kFirstHalfKana + 1);

constexpr char16_t kFirstAsciiGraphic = u'!';
constexpr char16_t kLastAsciiGraphic = u'~';
// 0xFF01 - 0x21 = 0xFEE0. Both ranges are in the same order, so this one distance serves for every
// graphic character.
constexpr char16_t kFullWidthOffset = u'！' - u'!';
constexpr char16_t kIdeographicSpace = u'\u3000';

// Here Unicode runs in triples of plain, voiced and semi-voiced kana (ハバパヒビピ), so each third code
// point is a plain one.
constexpr bool IsHaRow(char16_t kana) { return kana >= u'ハ' && kana <= u'ホ' && (kana - u'ハ') % 3 == 0; }

// The voiced form of a full-width kana (カ → ガ, ウ → ヴ), or 0 when it has none.
constexpr char16_t VoicedForm(char16_t kana)
{
    // Plain and voiced kana alternate from カ to ヂ. The small ッ that follows shifts the pattern, so
    // ツ, テ and ト are tested by name.
    const bool kaToChi = kana >= u'カ' && kana <= u'チ' && (kana - u'カ') % 2 == 0;
    const bool tsuToTo = kana == u'ツ' || kana == u'テ' || kana == u'ト';
    if (kaToChi || tsuToTo || IsHaRow(kana))
        return static_cast<char16_t>(kana + 1);
    // ヴ does not follow ウ in Unicode, so adding one would give the wrong kana.
    return kana == u'ウ' ? u'ヴ' : u'\0';
}

// The semi-voiced form of a full-width kana (ハ → パ), or 0 when it has none.
constexpr char16_t SemiVoicedForm(char16_t kana) { return IsHaRow(kana) ? static_cast<char16_t>(kana + 2) : u'\0'; }

// Half-width form of a character of U+3000–U+30FF: base and, for voiced kana, a sound mark.
struct HalfForm {
    char16_t base = 0;
    char16_t mark = 0;
};
constexpr char16_t kFirstKanaBlock = u'\u3000';

// For カ the loop fills two entries: カ as ｶ without a mark, and ガ as ｶ with U+FF9E. Entries it
// never reaches keep base 0, which means no half-width form.
constexpr auto kHalfForms = [] {
    std::array<HalfForm, 0x100> forms{};
    for (char16_t half = kFirstHalfKana; half <= kLastHalfKana; ++half) {
        const char16_t full = kFullKana[half - kFirstHalfKana];
        forms[full - kFirstKanaBlock] = {half, 0};
        if (char16_t voiced = VoicedForm(full))
            forms[voiced - kFirstKanaBlock] = {half, kHalfVoicedMark};
        if (char16_t semiVoiced = SemiVoicedForm(full))
            forms[semiVoiced - kFirstKanaBlock] = {half, kHalfSemiVoicedMark};
    }
    return forms;
}();

bool IsHalfKana(char16_t c) { return c >= kFirstHalfKana && c <= kLastHalfKana; }

WidthStep FullWidthKana(std::u16string_view s, std::size_t index)
{
    const char16_t full = kFullKana[s[index] - kFirstHalfKana];
    const char16_t next = index + 1 < s.size() ? s[index + 1] : u'\0';
    // A mark that cannot compose gives 0 here: for ｱﾞ the result is ア with one unit taken, and the
    // mark is widened by the next step.
    const char16_t composed = next == kHalfVoicedMark       ? VoicedForm(full)
                              : next == kHalfSemiVoicedMark ? SemiVoicedForm(full)
                                                            : u'\0';
    return composed ? WidthStep{composed, 2} : WidthStep{full, 1};
}

char16_t FullWidthAscii(char16_t c)
{
    if (c >= kFirstAsciiGraphic && c <= kLastAsciiGraphic)
        return static_cast<char16_t>(c + kFullWidthOffset);
    return c == u' ' ? kIdeographicSpace : c;
}

char16_t HalfWidthAscii(char16_t c)
{
    if (c >= kFirstAsciiGraphic + kFullWidthOffset && c <= kLastAsciiGraphic + kFullWidthOffset)
        return static_cast<char16_t>(c - kFullWidthOffset);
    return c == kIdeographicSpace ? u' ' : c;
}

const HalfForm* HalfWidthKana(char16_t c)
{
    if (c < kFirstKanaBlock || c >= kFirstKanaBlock + kHalfForms.size())
        return nullptr;
    const HalfForm& form = kHalfForms[c - kFirstKanaBlock];
    // U+3000 lies within the table but has no base, so the null result lets ToHalfWidth turn it
    // into a space through HalfWidthAscii.
    return form.base ? &form : nullptr;
}

} // namespace

// The index must be less than s.size(), as the unit there is read unconditionally.
WidthStep FullWidthAt(std::u16string_view s, std::size_t index, WidthClasses which)
{
    const char16_t c = s[index];
    if (Includes(which, WidthClasses::Katakana) && IsHalfKana(c))
        return FullWidthKana(s, index);
    if (Includes(which, WidthClasses::Ascii))
        return {FullWidthAscii(c), 1};
    return {c, 1};
}

std::u16string ToFullWidth(std::u16string_view s, WidthClasses which)
{
    std::u16string result;
    result.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const WidthStep step = FullWidthAt(s, i, which);
        result.push_back(step.character);
        i += step.units;
    }
    return result;
}

std::u16string ToHalfWidth(std::u16string_view s, WidthClasses which)
{
    std::u16string result;
    // Only a starting size: a voiced kana becomes two units, so the result can outgrow it.
    result.reserve(s.size());
    for (char16_t c : s) {
        const HalfForm* kana = Includes(which, WidthClasses::Katakana) ? HalfWidthKana(c) : nullptr;
        if (kana) {
            result.push_back(kana->base);
            if (kana->mark)
                result.push_back(kana->mark);
        } else {
            result.push_back(Includes(which, WidthClasses::Ascii) ? HalfWidthAscii(c) : c);
        }
    }
    return result;
}

} // namespace text
