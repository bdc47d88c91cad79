/*
 * Keeps the in-memory tree and the naming rules its lookups depend on. Children sit in a map
 * ordered by NameOrder, so finding, replacing and renaming ignore case. Elements are shared, so
 * one taken out of the tree can live on in other hands; Revert marks it and its descendants to
 * tell those holders.
 */
#include "platform/storage/Element.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace storage {

namespace {

// Maps one unit to one unit, so lengths never change. Surrogates, and letters whose upper case
// lies beyond 0xFFFF, stay as they are.
char16_t UpperCase(char16_t unit)
{
    if (unit >= 0xD800 && unit <= 0xDFFF)
        return unit;
    const UChar32 upper = u_toupper(unit);
    return upper <= 0xFFFF ? static_cast<char16_t>(upper) : unit;
}

bool IsWellFormed(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A low surrogate met here has no high one before it, since a valid pair is skipped whole
        // below.
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return false;
            ++i;
        }
    }
    return true;
}

} // namespace

bool NameOrder::operator()(std::u16string_view a, std::u16string_view b) const
{
    // Length decides before spelling: "b" comes before "aa", while "Abc" and "aBC" are equal.
    if (a.size() != b.size())
        return a.size() < b.size();
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char16_t x, char16_t y) { return UpperCase(x) < UpperCase(y); });
}

bool IsValidElementName(std::u16string_view name)
{
    // A directory entry holds 32 units including the closing zero, which leaves 31; a surrogate
    // pair uses two.
    if (name.empty() || name.size() > 31 || !IsWellFormed(name))
        return false;
    return name.find_first_of(u"/\\:!") == std::u16string_view::npos;
}

std::shared_ptr<Element> Element::NewStorage(std::u16string name)
{
    return std::shared_ptr<Element>(new Element(std::move(name), true));
}

std::shared_ptr<Element> Element::NewStream(std::u16string name, std::vector<BYTE> bytes)
{
    std::shared_ptr<Element> stream(new Element(std::move(name), false));
    stream->bytes_ = std::move(bytes);
    return stream;
}

std::shared_ptr<Element> Element::Find(std::u16string_view name) const
{
    const auto found = children_.find(name);
    return found == children_.end() ? nullptr : found->second;
}

void Element::Put(std::shared_ptr<Element> element)
{
    Remove(element->Name());
    std::u16string key = element->Name();
    children_.emplace(std::move(key), std::move(element));
}

bool Element::Remove(std::u16string_view name)
{
    const auto found = children_.find(name);
    if (found == children_.end())
        return false;
    found->second->Revert();
    children_.erase(found);
    return true;
}

bool Element::Rename(std::u16string_view from, std::u16string_view to)
{
    const auto found = children_.find(from);
    if (found == children_.end())
        return false;
    std::shared_ptr<Element> element = found->second;
    // The old entry goes first, because a change of case only, such as "Data" to "DATA", would
    // collide with itself. The local pointer keeps the element alive meanwhile.
    children_.erase(found);
    element->name_ = std::u16string(to);
    children_.emplace(element->name_, std::move(element));
    return true;
}

void Element::ReplaceContents(Element& other)
{
    for (auto& [name, child] : children_)
        child->Revert();
    // The children move over without being reverted, so objects holding them stay usable.
    children_ = std::move(other.children_);
    other.children_.clear();
    class_ = other.class_;
}

void Element::Revert()
{
    reverted_ = true;
    for (auto& [name, child] : children_)
        child->Revert();
}

} // namespace storage
