#include "engine/framework/HTMLRefSubstituter.h"

#include "engine/framework/CompoundTokenDatabase.h"
#include "engine/framework/MarkupTags.h"
#include "engine/framework/TokenTextTable.h"

#include <unicode/uchar.h>

#include <optional>
#include <vector>

namespace framework {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The value of a numeric reference's digits: hexadecimal after "x" or "X", else decimal.
// Nothing when there are no digits or another character; the replacement character when
// the value does not fit 32 bits.
std::optional<char32_t> NumberOf(std::u16string_view digits)
{
    unsigned base = 10;
    if (digits.starts_with(u'x') || digits.starts_with(u'X')) {
        base = 16;
        digits.remove_prefix(1);
    }
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    bool overflow = false;
    for (char16_t c : digits) {
        unsigned digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        value = value * base + digit;
        overflow = overflow || value > 0xFFFFFFFFu;
        if (overflow)
            value = 0;
    }
    return overflow ? kReplacementCharacter : static_cast<char32_t>(value);
}

struct Substitute {
    std::u16string text;
    std::uint32_t type;
};

// The character of a number and its token type: the quotes and dashes of code page 1252
// written as numbers become typographic marks; values that are no character become the
// replacement character.
Substitute SubstituteFor(char32_t number)
{
    switch (number) {
    case 145:
        return {u"\u2018", kTokenSingleOpenQuote};
    case 146:
        return {u"\u2019", kTokenSingleCloseQuote};
    case 147:
        return {u"\u201c", kTokenOpenQuote};
    case 148:
        return {u"\u201d", kTokenCloseQuote};
    case 149:
    case 183:
        return {u"\u2022", kTokenDash};
    case 150:
        return {u"\u2013", kTokenDash};
    case 151:
        return {u"\u2014", kTokenDash};
    default:
        break;
    }
    if (number == 0 || (number >= 0xD800 && number <= 0xDFFF) || number > 0x10FFFF)
        number = kReplacementCharacter;
    std::u16string text;
    if (number >= 0x10000) {
        text += static_cast<char16_t>(0xD800 + ((number - 0x10000) >> 10));
        text += static_cast<char16_t>(0xDC00 + ((number - 0x10000) & 0x3FF));
    } else {
        text += static_cast<char16_t>(number);
    }
    return {text, kTokenWord};
}

} // namespace

HTMLRefSubstituter::HTMLRefSubstituter(Producer* upstream, const MarkupTags* tags, TokenIdGenerator* generator,
                                       TokenTextTable* textTable, CompoundTokenDatabase* substitutions,
                                       bool substituteNames)
    : tags_(tags), substitutions_(substitutions), substituteNames_(substituteNames)
{
    SetProducer(upstream);
    SetTokenIdGenerator(generator);
    SetTokenTextTable(textTable);
}

TokenCode HTMLRefSubstituter::NextToken()
{
    while (queue_.empty())
        Process(Pull());
    const TokenCode token = queue_.front();
    queue_.pop_front();
    return token;
}

void HTMLRefSubstituter::Process(TokenCode token)
{
    const auto text = TextOf(token);
    const auto parsed = text ? tags_->ParseMarkup(*text) : std::nullopt;
    if (!tags_->IsMarkupType(TypeOf(token)) || !parsed || parsed->kind != MarkupKind::Reference) {
        queue_.push_back(token);
        return;
    }
    const std::u16string reference(*text);
    if ((substituteNames_ && SubstituteName(token, reference)) || SubstituteNumber(token, reference))
        return;
    if (reference.starts_with(u'&') && reference.ends_with(u';')) {
        queue_.push_back(token);
        return;
    }
    for (char16_t c : reference)
        queue_.push_back(MakeToken(kTokenWord, std::u16string_view(&c, 1)));
}

// A reference the scheme keeps (a no-break space) becomes a blank that still holds its
// own character, so that the text is cut into words there and the reference is written
// back once, by the character-set filter; any other becomes its character.
bool HTMLRefSubstituter::SubstituteName(TokenCode reference, std::u16string_view text)
{
    const auto value = tags_->ReferenceValue(text);
    if (!value)
        return false;
    const char16_t character = *value == 0xA0 && !tags_->IsPreservedReference(text) ? u' ' : *value;
    const std::uint32_t type = u_isUWhiteSpace(character) ? kTokenSpace : kTokenWord;
    Queue(MakeToken(type, std::u16string_view(&character, 1)), reference);
    return true;
}

bool HTMLRefSubstituter::SubstituteNumber(TokenCode reference, std::u16string_view text)
{
    text.remove_prefix(1);
    if (text.starts_with(u'#'))
        text.remove_prefix(1);
    if (text.ends_with(u';'))
        text.remove_suffix(1);
    const auto number = NumberOf(text);
    if (!number)
        return false;
    const Substitute substitute = SubstituteFor(*number);
    Queue(MakeToken(substitute.type, substitute.text), reference);
    return true;
}

void HTMLRefSubstituter::Queue(TokenCode made, TokenCode reference)
{
    if (substitutions_ != nullptr)
        substitutions_->StoreParts(made, {reference});
    queue_.push_back(made);
}

HTMLCharSetFilter::HTMLCharSetFilter(Producer* upstream, const MarkupTags* tags, TokenIdGenerator* generator,
                                     TokenTextTable* textTable)
    : tags_(tags)
{
    SetProducer(upstream);
    SetTokenIdGenerator(generator);
    SetTokenTextTable(textTable);
}

TokenCode HTMLCharSetFilter::NextToken()
{
    return WriteWithReferences(*tags_, *TextTable(), Pull());
}

TokenCode WriteWithReferences(const MarkupTags& tags, TokenTextTable& table, TokenCode token)
{
    const auto text = table.TextOf(token);
    if (!text || (tags.IsMarkupType(TypeOf(token)) && tags.ParseMarkup(*text)))
        return token;
    std::u16string written;
    bool replaced = false;
    for (char16_t c : *text) {
        if (const auto name = tags.ReferenceName(c)) {
            written += u'&';
            written += *name;
            written += u';';
        } else if (c == u'<') {
            written += u"&#60;";
        } else if (c == u'&') {
            written += u"&#38;";
        } else {
            written += c;
            continue;
        }
        replaced = true;
    }
    if (!replaced)
        return token;
    // A tag-typed token whose text is no markup is text, and stays text once written.
    const TokenCode rewritten = tags.IsMarkupType(TypeOf(token)) ? Retyped(token, kTokenWord) : token;
    table.Add(rewritten, written);
    return rewritten;
}

} // namespace framework
