/*
 * Builds a new menu document from the source menu, leaving out what belongs to absent companions.
 * TrimDocumentMenu walks the top-level menus and their direct entries, deciding on each one, and
 * CopyElement then copies an accepted entry with its whole subtree. Some entries are recognised by
 * command number and others by position, so the order of the menu resource matters.
 */
#include "editor/frame/DocumentMenuTrim.h"

#include <string>
#include <vector>

namespace editor {
namespace {

// Positions count from 0 among the elements of the source menu, so inserting a menu or an entry
// before one of these requires a change here.
constexpr std::size_t kViewMenu = 2;
constexpr std::size_t kTradosToolbarEntry = 2;
constexpr std::size_t kDictionariesMenu = 5;

// Only these attributes reach the copy; any other attribute of the source is dropped.
const char16_t* const kMenuAttributes[] = {u"id", u"text", u"grayed", u"checked"};

std::vector<xml::Node> Elements(const xml::Node& node)
{
    // Text and comment nodes are skipped so that white space in the XML does not shift the
    // positions.
    std::vector<xml::Node> elements;
    for (const xml::Node& child : node.ChildNodes()) {
        if (child.Type() == xml::NodeType::Element)
            elements.push_back(child);
    }
    return elements;
}

std::u16string Number(unsigned id)
{
    const std::string digits = std::to_string(id);
    return std::u16string(digits.begin(), digits.end());
}

bool IsCommand(const xml::Node& node, unsigned id)
{
    // The identifiers are compared as text, so "033400" would not match 33400, and a node without
    // an identifier matches nothing.
    return node.Name() == u"item" && node.Attribute(u"id") == Number(id);
}

bool IsTradosMenu(const xml::Node& node)
{
    // The menu is known by its first element: with a separator or another command in front, it
    // would no longer be recognised.
    const std::vector<xml::Node> entries = Elements(node);
    return node.Name() == u"popup" && !entries.empty() && IsCommand(entries.front(), ID_TRADOS_OPEN);
}

// A new element of the source's name and menu attributes at the end of `parent`.
xml::Node AppendCopy(const xml::Node& source, xml::Node parent)
{
    xml::Node copy = parent.AppendElement(source.Name());
    for (const char16_t* name : kMenuAttributes) {
        if (const std::optional<std::u16string> value = source.Attribute(name))
            copy.SetAttribute(name, *value);
    }
    return copy;
}

// Copies the element and everything below it into `parent`.
void CopyElement(const xml::Node& source, xml::Node parent)
{
    // The recursion applies no trimming, so a look-up command inside a submenu is kept.
    xml::Node copy = AppendCopy(source, parent);
    for (const xml::Node& child : Elements(source))
        CopyElement(child, copy);
}

// Whether the top-level menu's entry at `index` is left out.
bool LeavesOutEntry(std::size_t menu, std::size_t index, const xml::Node& entry, bool hasLightViewer, bool hasTrados)
{
    // The look-up goes wherever it stands directly in its menu, but the toolbar entry goes by
    // position alone, whatever it holds.
    if (menu == kDictionariesMenu && !hasLightViewer && IsCommand(entry, ID_LOOKUP_LIGHT_DICTIONARY))
        return true;
    return menu == kViewMenu && !hasTrados && index == kTradosToolbarEntry;
}

} // namespace

std::unique_ptr<xml::Document> TrimDocumentMenu(const xml::Node& menu, bool hasLightViewer, bool hasTrados)
{
    auto trimmed = std::make_unique<xml::Document>();
    xml::Node root = trimmed->Root().AppendElement(u"menu");
    if (const std::optional<std::u16string> id = menu.Attribute(u"id"))
        root.SetAttribute(u"id", *id);
    const std::vector<xml::Node> menus = Elements(menu);
    for (std::size_t menuIndex = 0; menuIndex < menus.size(); ++menuIndex) {
        const xml::Node& popup = menus[menuIndex];
        // Skipping a menu does not renumber the later ones: if index 4 is left out, the
        // dictionaries menu is still tested as index 5.
        if (!hasTrados && IsTradosMenu(popup))
            continue;
        xml::Node copy = AppendCopy(popup, root);
        const std::vector<xml::Node> entries = Elements(popup);
        for (std::size_t index = 0; index < entries.size(); ++index) {
            if (!LeavesOutEntry(menuIndex, index, entries[index], hasLightViewer, hasTrados))
                CopyElement(entries[index], copy);
        }
    }
    return trimmed;
}

} // namespace editor
