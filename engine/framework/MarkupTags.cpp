/*
 * Answers questions about markup texts from the tables of one scheme. A text is first split by the
 * virtual ParseMarkup into a kind and a name, and the upper-cased element name is then looked up
 * through FindTag, on which the yes-or-no questions about elements rest. Text that does not parse,
 * or an element that has no entry, gives a default answer instead of an error. The token overloads
 * add a step in front: they fetch the text from the text table, so without one they answer as for
 * a token that has no text. Lookups read the shared tables directly, while the Add methods go
 * through OwnTables, which separates this object from the others first.
 */
#include "engine/framework/MarkupTags.h"

#include "engine/framework/TokenTextTable.h"

#include <unicode/uchar.h>

namespace framework {

// Maps unit by unit, so the result is as long as the input; a letter whose capital form is two
// letters, such as the German sharp s, stays as it is.
std::u16string UpperCaseName(std::u16string_view name)
{
    std::u16string upper(name);
    for (char16_t& c : upper) {
        // A mapping that does not fit into one unit is dropped, since the cast would cut it to a
        // different character.
        const UChar32 mapped = u_toupper(c);
        if (mapped <= 0xFFFF)
            c = static_cast<char16_t>(mapped);
    }
    return upper;
}

namespace {

// Unequal lengths settle the answer before two strings are built, which is sound because
// upper-casing keeps the length.
bool NamesEqual(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && UpperCaseName(a) == UpperCaseName(b);
}

} // namespace

std::optional<std::u16string_view> MarkupTags::TextOf(TokenCode token) const
{
    return textTable_ != nullptr ? textTable_->TextOf(token) : std::nullopt;
}

std::u16string MarkupTags::EndTagOf(TokenCode token) const
{
    const auto text = TextOf(token);
    if (!IsMarkupType(TypeOf(token)) || !text)
        return {};
    const auto parsed = ParseMarkup(*text);
    // Empty elements have no end tag to make, and the empty string tells the caller so.
    if (!parsed || parsed->kind != MarkupKind::StartTag || IsEmptyTag(*text))
        return {};
    return MakeEndTag(*text);
}

std::u16string MarkupTags::StartTagOf(TokenCode token) const
{
    const auto text = TextOf(token);
    if (!IsMarkupType(TypeOf(token)) || !text)
        return {};
    const auto parsed = ParseMarkup(*text);
    if (!parsed || parsed->kind != MarkupKind::EndTag)
        return {};
    return MakeStartTag(*text);
}

bool MarkupTags::IsDeclarationToken(TokenCode token) const
{
    const auto text = TextOf(token);
    return IsMarkupType(TypeOf(token)) && text && IsDeclaration(*text);
}

bool MarkupTags::IsEmptyTag(std::u16string_view text) const
{
    const auto parsed = ParseMarkup(text);
    if (!parsed)
        return false;
    switch (parsed->kind) {
    case MarkupKind::Reference:
        return true;
    case MarkupKind::EndTag:
        return false;
    case MarkupKind::StartTag:
        break;
    }
    // Only a start tag gets here; an element without an entry counts as not empty, so an end tag
    // is expected for it.
    const TagInfo* info = FindTag(text);
    return info != nullptr && info->empty;
}

// Lenient by design of its defaults: an end tag as parent, a child that is text or a reference,
// and an unknown parent or child are all accepted. If P lists only B, then B and an unknown X pass
// inside P, while a known TABLE is refused.
bool MarkupTags::CanContain(std::u16string_view parent, std::u16string_view child) const
{
    const auto parentMarkup = ParseMarkup(parent);
    if (parentMarkup && parentMarkup->kind == MarkupKind::EndTag)
        return true;
    const auto childMarkup = ParseMarkup(child);
    if (!childMarkup || childMarkup->kind == MarkupKind::Reference)
        return true;
    const TagInfo* parentInfo = FindTag(parent);
    if (parentInfo == nullptr)
        return true;
    const std::u16string childName = UpperCaseName(childMarkup->name);
    return parentInfo->canContain.contains(childName) || !tables_->tags.contains(childName);
}

// The result points into the tables, so it must not outlive them. A reference gets null even when
// its name equals that of an element.
const TagInfo* MarkupTags::FindTag(std::u16string_view text) const
{
    const auto parsed = ParseMarkup(text);
    if (!parsed || parsed->kind == MarkupKind::Reference)
        return nullptr;
    const auto found = tables_->tags.find(UpperCaseName(parsed->name));
    return found != tables_->tags.end() ? &found->second : nullptr;
}

bool MarkupTags::EndTagMatches(std::u16string_view startTag, std::u16string_view endTag) const
{
    const auto start = ParseMarkup(startTag);
    const auto end = ParseMarkup(endTag);
    return start && end && start->kind == MarkupKind::StartTag && end->kind == MarkupKind::EndTag &&
           NamesEqual(start->name, end->name);
}

// The kind counts as well as the name, so a start tag and an end tag of one element differ;
// attributes play no part.
bool MarkupTags::SameTag(std::u16string_view a, std::u16string_view b) const
{
    const auto first = ParseMarkup(a);
    const auto second = ParseMarkup(b);
    return first && second && first->kind == second->kind && NamesEqual(first->name, second->name);
}

// False also when the element names no required containers, so false alone does not mean that the
// container is wrong.
bool MarkupTags::IsRequiredContainer(std::u16string_view container, std::u16string_view element) const
{
    const TagInfo* info = FindTag(element);
    const auto containerMarkup = ParseMarkup(container);
    return info != nullptr && !info->requiredContainers.empty() && containerMarkup &&
           info->requiredContainers.contains(UpperCaseName(containerMarkup->name));
}

bool MarkupTags::IsBreaking(std::u16string_view text) const
{
    const TagInfo* info = FindTag(text);
    return info != nullptr && info->breaking;
}

bool MarkupTags::IsDontCopy(std::u16string_view text) const
{
    const TagInfo* info = FindTag(text);
    return info != nullptr && info->dontCopy;
}

bool MarkupTags::IsDontTranslate(std::u16string_view text) const
{
    const TagInfo* info = FindTag(text);
    return info != nullptr && info->dontTranslate;
}

bool MarkupTags::TagNameIs(std::u16string_view text, std::u16string_view name) const
{
    const auto parsed = ParseMarkup(text);
    return parsed && NamesEqual(parsed->name, name);
}

// The leading ampersand may be missing but the semicolon may not: "&amp;" and "amp;" both give
// "amp", "&amp" gives nothing. The result is a view into the caller's text.
std::optional<std::u16string_view> MarkupTags::ReferenceNameIn(std::u16string_view text)
{
    if (text.starts_with(u'&'))
        text.remove_prefix(1);
    if (!text.ends_with(u';'))
        return std::nullopt;
    text.remove_suffix(1);
    return text;
}

std::optional<char16_t> MarkupTags::ReferenceValue(std::u16string_view text) const
{
    const auto name = ReferenceNameIn(text);
    if (!name)
        return std::nullopt;
    const auto found = tables_->characterByName.find(*name);
    if (found == tables_->characterByName.end())
        return std::nullopt;
    return found->second;
}

std::optional<std::u16string_view> MarkupTags::ReferenceName(char16_t character) const
{
    const auto found = tables_->references.find(character);
    if (found == tables_->references.end())
        return std::nullopt;
    return std::u16string_view(found->second);
}

bool MarkupTags::IsPreservedReference(std::u16string_view text) const
{
    const auto name = ReferenceNameIn(text);
    return name && tables_->preserved.contains(*name);
}

void MarkupTags::AddTag(std::u16string_view name, TagInfo info)
{
    OwnTables().tags.emplace(UpperCaseName(name), std::move(info));
}

void MarkupTags::AddReference(char16_t character, std::u16string_view name, bool preserved)
{
    Tables& tables = OwnTables();
    // Done before the duplicate check, so a name is marked as preserved even when its character
    // already has another name.
    if (preserved)
        tables.preserved.emplace(name);
    if (!tables.references.emplace(character, std::u16string(name)).second)
        return;
    // Several characters may share a name, and the lowest one wins whatever the order of the
    // calls: after "x" for U+0041 and then for U+0030, the name yields U+0030, while both
    // characters still yield "x".
    const auto [entry, added] = tables.characterByName.emplace(std::u16string(name), character);
    if (!added && entry->second > character)
        entry->second = character;
}

void MarkupTags::AddGlobalTranslateAttribute(std::u16string_view name)
{
    OwnTables().globalTranslateAttributes.insert(UpperCaseName(name));
}

void MarkupTags::CopyTablesFrom(const MarkupTags& other) { tables_ = other.tables_; }

MarkupTags::Tables& MarkupTags::OwnTables()
{
    // Another owner still reads these tables, so the change goes into a copy. Pointers that
    // FindTag gave earlier keep pointing at the old tables and do not see the change.
    if (tables_.use_count() != 1)
        tables_ = std::make_shared<Tables>(*tables_);
    return *tables_;
}

} // namespace framework
