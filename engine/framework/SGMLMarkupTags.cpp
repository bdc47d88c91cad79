/*
 * Finds the kind and name of a piece of markup by scanning its first characters, and builds the
 * tag conversions and the declaration test on that parse. Containment goes through CanContain,
 * which lets declarations stand in any parent and leaves the rest to the base class. The token
 * variants look up type and text first, and differ in what a missing text means.
 */
#include "engine/framework/SGMLMarkupTags.h"

namespace framework {

namespace {

bool IsNameCharacter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
           c == u'-' || c >= 0x80;
}

// The length of the name run from `start`, the first `taken` characters counted whatever
// they are.
std::size_t NameLength(std::u16string_view text, std::size_t start, std::size_t taken)
{
    // The clamp matters for "&#" at the very end of a text, where one character is to be taken but
    // none is left; the length is then 0.
    std::size_t end = std::min(start + taken, text.size());
    while (end < text.size() && IsNameCharacter(text[end]))
        ++end;
    return end - start;
}

} // namespace

// The returned name is a view into the caller's text and lives no longer than that text.
// "<!DOCTYPE html>" gives the name "!DOCTYPE", "</b>" gives "b" and "&#65;" gives "65".
std::optional<ParsedMarkup> SGMLMarkupTags::ParseMarkup(std::u16string_view text) const
{
    std::size_t at = text.find_first_not_of(u" \t\n");
    if (at == std::u16string_view::npos)
        return std::nullopt;
    MarkupKind kind;
    std::size_t taken = 0;
    if (text[at] == u'&') {
        kind = MarkupKind::Reference;
        ++at;
        if (at < text.size() && text[at] == u'#') {
            ++at;
            taken = 1;
        }
    } else if (text[at] == u'<') {
        ++at;
        kind = MarkupKind::StartTag;
        if (at < text.size() && (text[at] == u'!' || text[at] == u'?')) {
            taken = 1;
        } else if (at < text.size() && text[at] == u'/') {
            kind = MarkupKind::EndTag;
            ++at;
        }
    } else {
        return std::nullopt;
    }
    const std::size_t length = NameLength(text, at, taken);
    // Keeps the name in a result from being empty, which lets IsDeclaration read name[0] without a
    // check.
    if (length == 0)
        return std::nullopt;
    return ParsedMarkup{text.substr(at, length), kind};
}

// Attributes are dropped and the name keeps its case: "<A href=x>" becomes "</A>". Anything but a
// start tag gives an empty string.
std::u16string SGMLMarkupTags::MakeEndTag(std::u16string_view startTag) const
{
    const auto parsed = ParseMarkup(startTag);
    if (!parsed || parsed->kind != MarkupKind::StartTag)
        return {};
    return u"</" + std::u16string(parsed->name) + u">";
}

std::u16string SGMLMarkupTags::MakeStartTag(std::u16string_view endTag) const
{
    const auto parsed = ParseMarkup(endTag);
    if (!parsed || parsed->kind != MarkupKind::EndTag)
        return {};
    return u"<" + std::u16string(parsed->name) + u">";
}

std::unique_ptr<MarkupTags> SGMLMarkupTags::Clone() const
{
    auto copy = std::make_unique<SGMLMarkupTags>();
    copy->CopyTablesFrom(*this);
    return copy;
}

bool SGMLMarkupTags::IsDeclaration(std::u16string_view text) const
{
    const auto parsed = ParseMarkup(text);
    return parsed && parsed->kind == MarkupKind::StartTag && (parsed->name[0] == u'!' || parsed->name[0] == u'?');
}

// A start tag written self-closing ("<x/>") has no content whatever its element.
bool SGMLMarkupTags::IsEmptyTag(std::u16string_view text) const
{
    return IsDeclaration(text) || MarkupTags::IsEmptyTag(text) || IsSelfClosing(text);
}

bool SGMLMarkupTags::IsSelfClosing(std::u16string_view text) const
{
    // White space after the tag, carriage returns included, does not hide the "/>"; last > 0
    // guards the look at the character before it.
    const auto last = text.find_last_not_of(u" \t\r\n");
    const auto parsed = ParseMarkup(text);
    return parsed && parsed->kind == MarkupKind::StartTag && last != std::u16string_view::npos && last > 0 &&
           text[last] == u'>' && text[last - 1] == u'/';
}

bool SGMLMarkupTags::CanContain(std::u16string_view parent, std::u16string_view child) const
{
    return IsDeclaration(child) || MarkupTags::CanContain(parent, child);
}

bool SGMLMarkupTags::ChildAllowed(std::u16string_view parent, TokenCode child) const
{
    // A markup token without text passes here, whereas TokensNest refuses it.
    const auto text = TextOf(child);
    return !IsMarkupType(TypeOf(child)) || !text || CanContain(parent, *text);
}

bool SGMLMarkupTags::ParentAllows(TokenCode parent, std::u16string_view child) const
{
    const auto text = TextOf(parent);
    return !IsMarkupType(TypeOf(parent)) || !text || CanContain(*text, child);
}

bool SGMLMarkupTags::TokensNest(TokenCode parent, TokenCode child) const
{
    if (!IsMarkupType(TypeOf(parent)) || !IsMarkupType(TypeOf(child)))
        return true;
    const auto parentText = TextOf(parent);
    const auto childText = TextOf(child);
    return parentText && childText && CanContain(*parentText, *childText);
}

} // namespace framework
