/*
 * Answers DOM-style questions about a pugixml node and appends to it. Each method wraps the stored
 * raw pointer in a pugixml handle for the length of the call, and converts names and text between
 * UTF-16 outside and UTF-8 inside. Searches by name and the collecting of text share one walk over
 * the nodes below.
 */
#include "platform/xml/Node.h"

#include "platform/text/Conversion.h"
#include "platform/xml/Utf8Writer.h"

#include <pugixml.hpp>

#include <functional>

namespace xml {

namespace {

// A null pointer gives a null pugixml handle, whose calls answer empty values or do nothing, so
// the methods need no null checks of their own.
pugi::xml_node Wrap(pugi::xml_node_struct* node)
{
    return pugi::xml_node(node);
}

// Visits the nodes below one node in document order.
class Collector : public pugi::xml_tree_walker {
public:
    explicit Collector(std::function<void(pugi::xml_node)> visit) : visit_(std::move(visit)) {}
    bool for_each(pugi::xml_node& node) override
    {
        visit_(node);
        // Returning false would end the whole traversal.
        return true;
    }

private:
    std::function<void(pugi::xml_node)> visit_;
};

void Walk(pugi::xml_node node, std::function<void(pugi::xml_node)> visit)
{
    Collector collector(std::move(visit));
    // traverse does not visit the starting node itself, which is why an element is not among its
    // own search results.
    node.traverse(collector);
}

bool IsText(pugi::xml_node node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

} // namespace

NodeType Node::Type() const
{
    switch (Wrap(node_).type()) {
    case pugi::node_element: return NodeType::Element;
    case pugi::node_pcdata: return NodeType::Text;
    case pugi::node_cdata: return NodeType::CData;
    case pugi::node_comment: return NodeType::Comment;
    case pugi::node_pi:
    case pugi::node_declaration: return NodeType::ProcessingInstruction;
    case pugi::node_document: return NodeType::Document;
    // Other kinds, a null node among them, answer Null.
    default: return NodeType::Null;
    }
}

std::u16string Node::Name() const
{
    switch (Type()) {
    case NodeType::Text: return u"#text";
    case NodeType::CData: return u"#cdata-section";
    case NodeType::Comment: return u"#comment";
    case NodeType::Document: return u"#document";
    default: return text::FromUtf8(Wrap(node_).name());
    }
}

std::vector<Node> Node::ChildNodes() const
{
    std::vector<Node> children;
    for (pugi::xml_node child : Wrap(node_).children())
        children.emplace_back(child.internal_object());
    return children;
}

std::vector<Node> Node::ElementsByTagName(std::u16string_view name) const
{
    // Converted once and compared byte for byte, so the match respects case and includes any
    // prefix.
    const std::string wanted = text::ToUtf8(name);
    std::vector<Node> elements;
    Walk(Wrap(node_), [&](pugi::xml_node node) {
        if (node.type() == pugi::node_element && wanted == node.name())
            elements.emplace_back(node.internal_object());
    });
    return elements;
}

std::optional<std::u16string> Node::Attribute(std::u16string_view name) const
{
    const pugi::xml_attribute attribute = Wrap(node_).attribute(text::ToUtf8(name).c_str());
    // A missing attribute gives nullopt, while `a=""` gives an empty string.
    if (!attribute)
        return std::nullopt;
    return text::FromUtf8(attribute.value());
}

std::u16string Node::Text() const
{
    const pugi::xml_node node = Wrap(node_);
    // Nodes that hold a value themselves answer with it; elements and documents gather it from
    // below, so `<a>x<b>y</b>z</a>` gives "xyz".
    if (node.type() != pugi::node_element && node.type() != pugi::node_document)
        return text::FromUtf8(node.value());
    std::string all;
    Walk(node, [&](pugi::xml_node below) {
        if (IsText(below))
            all += below.value();
    });
    return text::FromUtf8(all);
}

std::u16string Node::Xml() const
{
    Utf8Writer writer;
    Wrap(node_).print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return text::FromUtf8(writer.Text());
}

Node Node::AppendElement(std::u16string_view name)
{
    // A node that cannot have children, such as a text or a null node, yields a null Node.
    return Node(Wrap(node_).append_child(text::ToUtf8(name).c_str()).internal_object());
}

Node Node::AppendText(std::u16string_view text)
{
    pugi::xml_node added = Wrap(node_).append_child(pugi::node_pcdata);
    // Stored unescaped; escaping happens when the node is printed. pugixml takes a C string here,
    // so a zero character would end the text.
    added.set_value(text::ToUtf8(text).c_str());
    return Node(added.internal_object());
}

void Node::SetAttribute(std::u16string_view name, std::u16string_view value)
{
    const std::string utf8Name = text::ToUtf8(name);
    pugi::xml_node node = Wrap(node_);
    pugi::xml_attribute attribute = node.attribute(utf8Name.c_str());
    // An attribute that exists is overwritten in its place, so setting a name twice does not
    // produce a duplicate.
    if (!attribute)
        attribute = node.append_attribute(utf8Name.c_str());
    attribute.set_value(text::ToUtf8(value).c_str());
}

} // namespace xml
