// The tag table of SGML and HTML documents: parses markup texts ("<name ...>", "</name>",
// "<!...>", "<?...>", "&name;", "&#number;"), makes end tags from start tags and back, and
// answers the containment questions of the markup stages for tokens.
#pragma once

#include "engine/framework/MarkupTags.h"

namespace framework {

class SGMLMarkupTags : public MarkupTags {
public:
    // Leading spaces, tabs and line feeds are skipped. A name runs over ASCII letters,
    // digits, "." and "-" and characters from 0x80 up; after "&#" its first character is
    // taken whatever it is, and "<!" and "<?" begin the name. No name, no markup.
    std::optional<ParsedMarkup> ParseMarkup(std::u16string_view text) const override;
    std::u16string MakeEndTag(std::u16string_view startTag) const override;
    std::u16string MakeStartTag(std::u16string_view endTag) const override;
    bool IsMarkupType(std::uint32_t type) const override { return IsMarkupTagTokenType(type); }
    std::unique_ptr<MarkupTags> Clone() const override;
    bool IsDeclaration(std::u16string_view text) const override;
    bool IsEmptyTag(std::u16string_view text) const override;
    bool CanContain(std::u16string_view parent, std::u16string_view child) const override;

    // False only when the markup token has a text that the parent may not contain.
    bool ChildAllowed(std::u16string_view parent, TokenCode child) const;
    // False only when the parent markup token has a text that may not contain the child.
    bool ParentAllows(TokenCode parent, std::u16string_view child) const;
    // True when either token is not markup; otherwise CanContain of both texts, false
    // when one is missing.
    bool TokensNest(TokenCode parent, TokenCode child) const;

private:
    bool IsSelfClosing(std::u16string_view text) const;
};

} // namespace framework
