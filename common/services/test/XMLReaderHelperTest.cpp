/*
 * Checks the reader that parses a text and passes its document element to a virtual handler,
 * together with the name tests that such handlers use. A recording subclass notes what arrives, so
 * the tests can tell a null element from no call at all.
 */
#include "common/services/XMLReaderHelper.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace client;

namespace {

// Records the name of each document element it is handed, or nothing for a null one.
class RecordingReader : public XMLReaderHelper {
public:
    // A null element is stored as an empty optional, so the length of handled counts the calls and
    // its entries tell what came with them. Names are copied out at once, and no node is kept
    // after the call.
    void HandleDocumentElement(xml::Node element) override
    {
        handled.push_back(element ? std::optional<std::u16string>(element.Name()) : std::nullopt);
        if (element)
            childNames = Names(element.ChildNodes());
    }

    std::vector<std::optional<std::u16string>> handled;
    std::vector<std::u16string> childNames;

private:
    static std::vector<std::u16string> Names(const std::vector<xml::Node>& nodes)
    {
        std::vector<std::u16string> names;
        for (const xml::Node& node : nodes)
            names.push_back(node.Name());
        return names;
    }
};

} // namespace

// Covers empty text, text without an element, crossed tags, a missing end tag and a second root. A
// handler must be ready for a null element, as that is the one sign it gets of a failed parse.
TEST(XMLReaderHelper, TextThatDoesNotParseHandsOnANullElementAndRaisesNothing)
{
    for (std::u16string_view text : {u"", u"just text", u"<a><b></a>", u"<a>", u"<a></a><b/>"}) {
        RecordingReader reader;
        EXPECT_NO_THROW(reader.ReadXMLText(text));
        ASSERT_EQ(reader.handled.size(), 1u);
        EXPECT_FALSE(reader.handled[0].has_value());
    }
}

// Line breaks and tabs between elements do not become child nodes, but comments do. Code that
// walks the children therefore has to expect a node named #comment.
TEST(XMLReaderHelper, HandsOnTheDocumentElementWithoutIndentationNodes)
{
    RecordingReader reader;
    reader.ReadXMLText(u"<?xml version=\"1.0\"?>\r\n<!DOCTYPE tmx SYSTEM \"tmx11.dtd\">\r\n"
                       u"<辞書>\r\n\t<語>かな</語>\r\n\t<!-- note -->\r\n\t<語/>\r\n</辞書>\r\n");
    ASSERT_EQ(reader.handled.size(), 1u);
    EXPECT_EQ(reader.handled[0], u"辞書");
    EXPECT_EQ(reader.childNames, (std::vector<std::u16string>{u"語", u"#comment", u"語"}));
}

// A name matches either as a whole or by what follows its first colon. So x:y:tu matches y:tu but
// not tu, and tu: does not match tu, as nothing follows the colon. Case counts.
TEST(XMLReaderHelper, LocalNameIsDropsOnlyThePrefixUpToTheFirstColon)
{
    struct Case {
        std::u16string_view nodeName;
        std::u16string_view wanted;
        bool is;
    };
    const Case cases[] = {
        {u"tmx:tu", u"tu", true},  {u"tu", u"tu", true},    {u"x:y:tu", u"tu", false}, {u"x:y:tu", u"y:tu", true},
        {u":tu", u"tu", true},     {u"tu:", u"tu", false},  {u"TU", u"tu", false},     {u"tuv", u"tu", false},
        {u"t", u"tu", false},      {u"訳:単位", u"単位", true}, {u"", u"", true},
    };
    RecordingReader reader;
    for (const Case& c : cases) {
        EXPECT_EQ(reader.LocalNameIs(c.nodeName, c.wanted), c.is);
        EXPECT_EQ(reader.NodeNameMatches(c.nodeName, c.wanted), c.is);
    }
}

// Overriding LocalNameIs must be enough to change both tests. The replacement compares lengths
// only, so ab and XY match, which no comparison of the text would allow.
TEST(XMLReaderHelper, NodeNameMatchesForwardsToTheDerivedNameTest)
{
    class SameLengthReader : public RecordingReader {
    public:
        bool LocalNameIs(std::u16string_view nodeName, std::u16string_view wanted) const override
        {
            return nodeName.size() == wanted.size();
        }
    };
    SameLengthReader reader;
    EXPECT_TRUE(reader.NodeNameMatches(u"ab", u"XY"));
    EXPECT_FALSE(reader.NodeNameMatches(u"ab", u"ab:c"));
}
