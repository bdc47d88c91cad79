// The tag table of a markup scheme: which elements are empty, atomic, breaking, not to be
// copied or not to be translated, which elements may contain which, which attributes carry
// translatable text, and which named character references stand for which characters. The
// markup stages of a chain ask it about the texts of their markup tokens. The parsing of
// markup texts belongs to the markup language (SGMLMarkupTags); the table holds the rest.
#pragma once

#include "engine/framework/TokenCode.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace framework {

class TokenTextTable;

// What a markup text is, by its first characters.
enum class MarkupKind { Reference = 0, StartTag = 1, EndTag = 2 };

struct ParsedMarkup {
    // A view into the parsed text: the element name as written (after "<" or "</"), or
    // the reference name (after "&", or after "&#").
    std::u16string_view name;
    MarkupKind kind;
};

using NameSet = std::set<std::u16string>;

// What the scheme says of one element. Names are upper-case.
struct TagInfo {
    bool empty = false;
    bool treatAsEmpty = false;
    bool breaking = false;
    bool dontCopy = false;
    bool dontTranslate = false;
    NameSet canContain;
    NameSet requiredContainers;
    NameSet dontCopyAttributes;
    NameSet translateAttributes;
};

// Element names are compared ignoring case: both sides are upper-cased character by
// character (Latin-1 and other letters above 0x7F included).
std::u16string UpperCaseName(std::u16string_view name);

class MarkupTags {
public:
    virtual ~MarkupTags() = default;

    virtual std::optional<ParsedMarkup> ParseMarkup(std::u16string_view text) const = 0;
    // The end tag of a start-tag token of a non-empty element; empty otherwise.
    std::u16string EndTagOf(TokenCode token) const;
    virtual std::u16string MakeEndTag(std::u16string_view startTag) const = 0;
    // The start tag of an end-tag token; empty otherwise.
    std::u16string StartTagOf(TokenCode token) const;
    virtual std::u16string MakeStartTag(std::u16string_view endTag) const = 0;
    virtual bool IsMarkupType(std::uint32_t type) const = 0;
    // The same tables, without a text table.
    virtual std::unique_ptr<MarkupTags> Clone() const = 0;
    virtual bool IsDeclaration(std::u16string_view text) const = 0;
    bool IsDeclarationToken(TokenCode token) const;
    // References and tags of EMPTY elements; end tags, unknown elements and text are not.
    virtual bool IsEmptyTag(std::u16string_view text) const;
    // Only a known element missing from a known parent's can-contain list is refused.
    virtual bool CanContain(std::u16string_view parent, std::u16string_view child) const;

    // The scheme's entry for the element of a start or end tag.
    const TagInfo* FindTag(std::u16string_view text) const;
    bool EndTagMatches(std::u16string_view startTag, std::u16string_view endTag) const;
    bool SameTag(std::u16string_view a, std::u16string_view b) const;
    bool IsRequiredContainer(std::u16string_view container, std::u16string_view element) const;
    bool IsBreaking(std::u16string_view text) const;
    bool IsDontCopy(std::u16string_view text) const;
    bool IsDontTranslate(std::u16string_view text) const;
    // Whether the markup's name equals `name`, ignoring case.
    bool TagNameIs(std::u16string_view text, std::u16string_view name) const;

    // The character of a named reference "&name;": the text between "&" and the final ";"
    // must equal a stored name exactly. A text without the final ";" names nothing.
    std::optional<char16_t> ReferenceValue(std::u16string_view text) const;
    std::optional<std::u16string_view> ReferenceName(char16_t character) const;
    bool IsPreservedReference(std::u16string_view text) const;

    // Filling the table. A second definition of an element, and a second name for a
    // character, are ignored.
    void AddTag(std::u16string_view name, TagInfo info);
    void AddReference(char16_t character, std::u16string_view name, bool preserved);
    void AddGlobalTranslateAttribute(std::u16string_view name);
    const NameSet& GlobalTranslateAttributes() const { return tables_->globalTranslateAttributes; }
    bool IsEmpty() const
    {
        return tables_->tags.empty() && tables_->references.empty() && tables_->globalTranslateAttributes.empty();
    }
    // Takes every map and set of `other`, shared until either side changes them (a scheme's
    // tables are the same for every chain that loads it); the text table stays.
    void CopyTablesFrom(const MarkupTags& other);

    void SetTextTable(TokenTextTable* table) { textTable_ = table; }
    TokenTextTable* TextTable() const { return textTable_; }
    // The stored text of a token, or nothing (also without a text table).
    std::optional<std::u16string_view> TextOf(TokenCode token) const;

private:
    static std::optional<std::u16string_view> ReferenceNameIn(std::u16string_view text);

    struct Tables {
        std::map<std::u16string, TagInfo> tags;
        std::map<char16_t, std::u16string> references;
        // The lowest character of each stored name.
        std::map<std::u16string, char16_t, std::less<>> characterByName;
        std::set<std::u16string, std::less<>> preserved;
        NameSet globalTranslateAttributes;
    };
    // The tables for changing: this object's own, copied first while they are shared.
    Tables& OwnTables();

    TokenTextTable* textTable_ = nullptr;
    // Never changed while another object shares them.
    std::shared_ptr<Tables> tables_ = std::make_shared<Tables>();
};

} // namespace framework
