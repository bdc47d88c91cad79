/*
 * Pulls a token and, for the number and word types, rewrites its text in the shared text table
 * under the same code, so the code itself goes down the chain unchanged.
 */
#include "engine/framework/DigitConverter.h"

#include "engine/framework/TokenTextTable.h"

namespace framework {

namespace {

// One distance serves digits and both letter cases: U+FF10 - U+0030 is 0xFEE0, and 'A' (U+0041) +
// 0xFEE0 is U+FF21.
constexpr char16_t kWideOffset = u'\xFF10' - u'0';

bool IsAsciiAlnum(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool IsWideAlnum(char16_t c)
{
    return (c >= u'\xFF10' && c <= u'\xFF19') || (c >= u'\xFF21' && c <= u'\xFF3A') || (c >= u'\xFF41' && c <= u'\xFF5A');
}

bool ConvertsText(std::uint32_t type)
{
    return type == kTokenNumber || type == kTokenWord || type == kTokenNumberSequence || type == kTokenPhoneNumber;
}

} // namespace

bool ToHalfWidthAlnum(std::u16string& text)
{
    bool changed = false;
    for (char16_t& c : text) {
        if (IsWideAlnum(c)) {
            c = static_cast<char16_t>(c - kWideOffset);
            changed = true;
        }
    }
    return changed;
}

bool ToFullWidthAlnum(std::u16string& text)
{
    bool changed = false;
    for (char16_t& c : text) {
        if (IsAsciiAlnum(c)) {
            c = static_cast<char16_t>(c + kWideOffset);
            changed = true;
        }
    }
    return changed;
}

TokenCode DigitConverter::NextToken()
{
    const TokenCode code = Pull();
    if (mode_ == kUnchanged || !ConvertsText(TypeOf(code)))
        return code;
    const auto stored = TextOf(code);
    if (!stored)
        return code;
    std::u16string text(*stored);
    // A mode other than kUnchanged and kHalfWidth widens.
    const bool changed = mode_ == kHalfWidth ? ToHalfWidthAlnum(text) : ToFullWidthAlnum(text);
    // The table is written only when a character changed; text already in the wanted width costs
    // no Add.
    if (changed)
        TextTable()->Add(code, text);
    return code;
}

} // namespace framework
