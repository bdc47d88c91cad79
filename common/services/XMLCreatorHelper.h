// The base of the system's XML writers: builds XML text piece by piece (names made valid,
// values escaped, indentation, tags and simple elements). Each writer derives from it and
// decides the document's structure, line ends and encoding; this class writes nothing
// itself and only returns new text.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace client {

class XMLCreatorHelper {
public:
    // Attribute names to values, written in ascending order of the name (UTF-16 units).
    using Attributes = std::map<std::u16string, std::u16string>;

    virtual ~XMLCreatorHelper() = default;

    // The text made usable as an element or attribute name: a leading "/" stays and the
    // name starts after it; the first character of the name stays when it is a letter and
    // becomes "X" otherwise; every later character stays when it is a letter or a digit
    // and becomes "-" otherwise. Letters and digits are Unicode's, so kana and kanji stay.
    virtual std::u16string MakeValidName(std::u16string_view text) const;
    // The text with & < > " ' replaced by their predefined entities.
    virtual std::u16string EscapeAttributeValue(std::u16string_view text) const;
    virtual std::u16string EscapeText(std::u16string_view text) const;
    // `count` TAB characters (none for a count below 1).
    virtual std::u16string Indent(int count) const;
    // <name a="1" b="2">, names made valid and values escaped.
    virtual std::u16string StartTagWithAttributes(std::u16string_view name, const Attributes& attributes) const;
    virtual std::u16string StartTagWithAttribute(std::u16string_view name, std::u16string_view attribute,
                                                 std::u16string_view value) const;
    // <name>; a name that starts with "/" gives an end tag.
    virtual std::u16string Tag(std::u16string_view name) const;
    // <name>text</name> on one line, the text escaped.
    virtual std::u16string Element(std::u16string_view name, std::u16string_view text) const;
};

} // namespace client
