/*
 * Parses short literals, or builds a tree by hand, and checks what nodes answer about children,
 * names, attributes, text, markup and tag searches. Parsed supplies the document, and Children
 * flattens a node's child list into name and type pairs that can be compared in one step. The
 * parsing tests keep the document in a local variable while they use its nodes. Expected values
 * are written out in full, so a test fixes order and count as well as content.
 */
#include "platform/xml/Document.h"

#include <gtest/gtest.h>

namespace {

using xml::Document;
using xml::Node;
using xml::NodeType;

Document Parsed(std::u16string_view text)
{
    // EXPECT_TRUE records a failed parse and lets the function go on to return the document; an
    // ASSERT macro would not compile here, since it needs a function returning void.
    Document document;
    EXPECT_TRUE(document.Parse(text));
    return document;
}

struct Child {
    std::u16string name;
    NodeType type;
    // EXPECT_EQ on two vectors of Child compares them element by element and needs this operator.
    bool operator==(const Child&) const = default;
};

// Comparing the whole list at once catches a missing, extra or misplaced child, which checks on
// single indexes could miss.
std::vector<Child> Children(Node node)
{
    std::vector<Child> children;
    for (Node child : node.ChildNodes())
        children.push_back({child.Name(), child.Type()});
    return children;
}

TEST(NodeTest, ChildNodesInDocumentOrderWithNamesAndTypes)
{
    const Document document = Parsed(u"<?xml version=\"1.0\"?><!--top--><r>a<!--c--><b/><?pi x?><![CDATA[d]]>e</r>");
    // The XML declaration counts as a processing instruction named "xml", so the document node has
    // three children here and not two.
    EXPECT_EQ(Children(document.Root()), (std::vector<Child>{{u"xml", NodeType::ProcessingInstruction},
                                                            {u"#comment", NodeType::Comment},
                                                            {u"r", NodeType::Element}}));
    // The CDATA section "d" and the text "e" touch in the source but stay two nodes, so the
    // element has six children.
    EXPECT_EQ(Children(document.DocumentElement()), (std::vector<Child>{{u"#text", NodeType::Text},
                                                                       {u"#comment", NodeType::Comment},
                                                                       {u"b", NodeType::Element},
                                                                       {u"pi", NodeType::ProcessingInstruction},
                                                                       {u"#cdata-section", NodeType::CData},
                                                                       {u"#text", NodeType::Text}}));
    EXPECT_EQ(document.Root().Type(), NodeType::Document);
    EXPECT_EQ(document.Root().Name(), u"#document");
}

TEST(NodeTest, WhiteSpaceBetweenElementsIsNoNode)
{
    // Indented as the exchange files are written: TABs and CR LF between the elements.
    const Document document = Parsed(u"<DictEntryExportData version=\"1.0\">\r\n\t<Entry>\r\n\t\t<POS> </POS>\r\n"
                                     u"\t\t<SubPOS>  a b  </SubPOS>\r\n\t</Entry>\r\n</DictEntryExportData>\r\n");
    const Node root = document.DocumentElement();
    // If the line breaks and TABs became text nodes, the list would be text, Entry, text, and the
    // at(0) below would return white space instead of the entry.
    EXPECT_EQ(Children(root), (std::vector<Child>{{u"Entry", NodeType::Element}}));
    const Node entry = root.ChildNodes().at(0);
    EXPECT_EQ(Children(entry), (std::vector<Child>{{u"POS", NodeType::Element}, {u"SubPOS", NodeType::Element}}));
    // White space that is an element's whole content stays, as does white space in text.
    EXPECT_EQ(entry.ChildNodes().at(0).Text(), u" ");
    // The spaces at both ends and between the letters are all kept; nothing is trimmed or
    // collapsed.
    EXPECT_EQ(entry.ChildNodes().at(1).Text(), u"  a b  ");
}

TEST(NodeTest, AMissingAttributeIsToldFromAnEmptyOne)
{
    const Document document = Parsed(u"<Language Name=\"\" Other=\"x &amp; y\"/>");
    const Node language = document.DocumentElement();
    // The answer is an optional: an attribute written as "" holds an empty string, while an absent
    // one gives nullopt.
    EXPECT_EQ(language.Attribute(u"Name"), std::u16string());
    EXPECT_EQ(language.Attribute(u"Other"), u"x & y");
    // Attribute names match by letter case, so "name" does not find "Name".
    EXPECT_EQ(language.Attribute(u"name"), std::nullopt);
    EXPECT_EQ(language.Attribute(u"Missing"), std::nullopt);
}

TEST(NodeTest, TextIsAllTheTextBelowAnElement)
{
    const Document document = Parsed(u"<seg>one <b>two <i>three</i></b><!--no--><![CDATA[ <four>]]></seg>");
    const Node seg = document.DocumentElement();
    // The pieces join in document order without separators: "one " + "two " + "three" + " <four>".
    // The comment's "no" is left out, although the comment node itself returns it below.
    EXPECT_EQ(seg.Text(), u"one two three <four>");
    EXPECT_EQ(seg.ChildNodes().at(0).Text(), u"one ");
    // Index 2 is the comment, after the text at 0 and the b element at 1.
    EXPECT_EQ(seg.ChildNodes().at(2).Text(), u"no");
    EXPECT_EQ(Document().Root().Text(), u"");
}

TEST(NodeTest, XmlIsTheRawMarkupOfANode)
{
    const Document document = Parsed(u"<Entry>\r\n\t<POS a=\"1\">noun &amp; &lt;verb&gt;</POS>\r\n\t<Empty></Empty>\r\n</Entry>");
    const Node entry = document.DocumentElement();
    // The markup is written from the tree, not copied from the source: the indentation is gone,
    // the pair <Empty></Empty> comes out as <Empty/>, and the escapes stay escaped.
    EXPECT_EQ(entry.Xml(), u"<Entry><POS a=\"1\">noun &amp; &lt;verb&gt;</POS><Empty/></Entry>");
    EXPECT_EQ(entry.ChildNodes().at(0).ChildNodes().at(0).Xml(), u"noun &amp; &lt;verb&gt;");
}

TEST(NodeTest, ElementsByTagNameFindsDescendantsInDocumentOrder)
{
    const Document document =
        Parsed(u"<tu><tuv n=\"1\"><tuv n=\"2\"/></tuv><x><tuv n=\"3\"/></x><tmx:tuv n=\"4\"/></tu>");
    const Node root = document.DocumentElement();
    std::vector<std::u16string> found;
    // The nested element "2" comes right after its parent "1" and before "3", as its start tag
    // does in the source. Reading the attribute without a check relies on each tuv in the literal
    // having an "n".
    for (Node tuv : root.ElementsByTagName(u"tuv"))
        found.push_back(*tuv.Attribute(u"n"));
    EXPECT_EQ(found, (std::vector<std::u16string>{u"1", u"2", u"3"}));
    // The prefix is part of the name: "tuv" does not match tmx:tuv, which has to be asked for in
    // full.
    EXPECT_EQ(root.ElementsByTagName(u"tmx:tuv").size(), 1u);
    // A search covers what lies below the node and not the node itself, so the tu element does not
    // find itself but the document node does.
    EXPECT_TRUE(root.ElementsByTagName(u"tu").empty());
    EXPECT_EQ(document.Root().ElementsByTagName(u"tu").size(), 1u);
}

TEST(NodeTest, ANullNodeAnswersEmptyValues)
{
    // A default-constructed node refers to nothing and tests false, yet these queries give empty
    // results, so a caller may ask without testing first.
    const Node none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Type(), NodeType::Null);
    EXPECT_TRUE(none.ChildNodes().empty());
    EXPECT_EQ(none.Attribute(u"a"), std::nullopt);
    EXPECT_EQ(none.Text(), u"");
}

TEST(NodeTest, BuildingElementsAttributesAndTexts)
{
    Document document;
    Node root = document.Root().AppendElement(u"DictEntryExportData");
    root.SetAttribute(u"version", u"0.9");
    // Setting an attribute again replaces its value: the expected markup has one version
    // attribute, with "1.0".
    root.SetAttribute(u"version", u"1.0");
    Node entry = root.AppendElement(u"Entry");
    // AppendElement returns the new element, so the text goes into POS and not into the entry.
    entry.AppendElement(u"POS").AppendText(u"名詞");
    // Text is passed in plain form; the "<" becomes &lt; only when the markup is written.
    entry.AppendText(u"a<b");
    EXPECT_EQ(document.DocumentElement(), root);
    EXPECT_EQ(document.Xml(), u"<DictEntryExportData version=\"1.0\"><Entry><POS>名詞</POS>a&lt;b</Entry></DictEntryExportData>");
}

} // namespace
