// A node of a parsed or built XML document: an element, a text, a comment or another
// kind, with what the system's XML readers ask of a DOM node (name and type, children in
// document order, descendant elements by name, attributes, text, serialised markup) and
// the building of elements, attributes and texts. A Node is a handle into its Document
// and is valid while the Document lives; a null Node answers empty values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace xml {

// Node types with the values of the DOM's node-type numbers.
enum class NodeType {
    Null = 0,
    Element = 1,
    Text = 3,
    CData = 4,
    ProcessingInstruction = 7,
    Comment = 8,
    Document = 9,
};

class Node {
public:
    Node() = default;
    explicit Node(pugi::xml_node_struct* node) : node_(node) {}

    explicit operator bool() const { return node_ != nullptr; }
    bool operator==(const Node& other) const = default;

    NodeType Type() const;
    // The qualified name of an element or the target of a processing instruction (an XML
    // declaration is one, named "xml"); "#text", "#cdata-section", "#comment" or
    // "#document" for the others.
    std::u16string Name() const;

    // Every child in document order: elements, texts, comments and processing
    // instructions. Text made only of white space between elements is no node.
    std::vector<Node> ChildNodes() const;
    // The elements below this node named `name`, in document order, this node excluded.
    std::vector<Node> ElementsByTagName(std::u16string_view name) const;

    // The value of the attribute `name`; nothing when the element has no such attribute.
    std::optional<std::u16string> Attribute(std::u16string_view name) const;

    // All text below the node in document order (texts and CDATA sections); the value of
    // a text, CDATA section, comment or processing instruction itself.
    std::u16string Text() const;

    // The node as markup, raw: no indentation and no line ends added.
    std::u16string Xml() const;

    // Building: a new last child element or text, and an attribute set or added.
    Node AppendElement(std::u16string_view name);
    Node AppendText(std::u16string_view text);
    void SetAttribute(std::u16string_view name, std::u16string_view value);

private:
    pugi::xml_node_struct* node_ = nullptr;
};

} // namespace xml
