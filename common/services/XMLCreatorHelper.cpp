/*
 * Assembles XML fragments as new strings. The tag methods pass names through MakeValidName and
 * attribute values through EscapeAttributeValue, and Element puts escaped text between a start tag
 * and an end tag made by Tag. These steps are virtual calls, so a derived writer that overrides
 * one of them also changes the tags composed here. No state is kept between calls.
 */
#include "common/services/XMLCreatorHelper.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace client {

namespace {

std::u16string Escape(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    // One pass over the source text, so an entity already in it is escaped again: "&lt;" becomes
    // "&amp;lt;".
    for (char16_t c : text) {
        switch (c) {
        case u'"': out += u"&quot;"; break;
        case u'&': out += u"&amp;"; break;
        case u'\'': out += u"&apos;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

} // namespace

std::u16string XMLCreatorHelper::MakeValidName(std::u16string_view text) const
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    if (!text.empty() && text.front() == u'/') {
        out.push_back(u'/');
        i = 1;
    }
    // The first-character rule counts from here, after any slash: "/1a" gives "/Xa", while "a1"
    // stays as it is. Empty text gives an empty name.
    const std::size_t nameStart = i;
    // Whole code points are judged, so a letter outside the basic plane stays whole; a
    // lone surrogate is no letter.
    while (i < text.size()) {
        const std::size_t start = i;
        UChar32 c = 0;
        // Moves i past one or two UTF-16 units, so start to i spans the whole code point.
        U16_NEXT(text.data(), i, text.size(), c);
        const bool first = start == nameStart;
        if (u_isalpha(c) || (!first && u_isdigit(c)))
            out.append(text.substr(start, i - start));
        else
            out.push_back(first ? u'X' : u'-');
    }
    return out;
}

std::u16string XMLCreatorHelper::EscapeAttributeValue(std::u16string_view text) const
{
    return Escape(text);
}

std::u16string XMLCreatorHelper::EscapeText(std::u16string_view text) const
{
    return Escape(text);
}

std::u16string XMLCreatorHelper::Indent(int count) const
{
    // The test comes before the cast because a negative count would turn into a huge size.
    return std::u16string(count > 0 ? static_cast<std::size_t>(count) : 0, u'\t');
}

std::u16string XMLCreatorHelper::StartTagWithAttributes(std::u16string_view name, const Attributes& attributes) const
{
    std::u16string out = u"<" + MakeValidName(name);
    for (const auto& [attribute, value] : attributes)
        out += u" " + MakeValidName(attribute) + u"=\"" + EscapeAttributeValue(value) + u"\"";
    return out + u">";
}

std::u16string XMLCreatorHelper::StartTagWithAttribute(std::u16string_view name, std::u16string_view attribute,
                                                       std::u16string_view value) const
{
    return u"<" + MakeValidName(name) + u" " + MakeValidName(attribute) + u"=\"" + EscapeAttributeValue(value) +
           u"\">";
}

std::u16string XMLCreatorHelper::Tag(std::u16string_view name) const
{
    return u"<" + MakeValidName(name) + u">";
}

std::u16string XMLCreatorHelper::Element(std::u16string_view name, std::u16string_view text) const
{
    // The slash goes before the raw name, so MakeValidName keeps it and cleans the rest as in the
    // start tag.
    return Tag(name) + EscapeText(text) + Tag(u"/" + std::u16string(name));
}

} // namespace client
