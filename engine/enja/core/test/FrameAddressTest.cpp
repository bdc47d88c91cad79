#include "engine/enja/core/FrameAddress.h"

#include "engine/framework/HTMLStartOfBodyFilter.h"
#include "engine/framework/test/MarkupTestSupport.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <optional>

namespace enja {
namespace {

struct AddressCase {
    std::u16string address;
    std::optional<AddressParts> split; // nothing: the port is not a number
    std::u16string normalised;
    std::u16string hostPart;
};

AddressParts Parts(std::u16string scheme, std::int32_t port, bool explicitPort, std::u16string host,
                   std::u16string path)
{
    return {std::move(scheme), port, explicitPort, std::move(host), std::move(path)};
}

TEST(FrameAddress, SplitNormaliseAndHostPart)
{
    const AddressCase cases[] = {
        // A scheme, a host with "%7C" between two names, an explicit port, a path with a query.
        {u"http://a%7Cb.com:8080/x?y=1", Parts(u"http", 8080, true, u"a|b.com", u"/x?y=1"),
         u"http://b.com:8080/x?y=1", u"http://b.com:8080"},
        {u"http://b.com/x", Parts(u"http", 80, false, u"b.com", u"/x"), u"http://b.com/x", u"http://b.com"},
        // Lower-case "%7c" too; the host keeps the name after its last bar.
        {u"http://x%7cy%7Cz.com/", Parts(u"http", 80, false, u"x|y|z.com", u"/"), u"http://z.com/", u"http://z.com"},
        // No "://": no scheme, so no scheme in the host part either.
        {u"b.com/x", Parts(u"", 80, false, u"b.com", u"/x"), u"b.com/x", u"b.com"},
        // "?" before a "://" inside the query.
        {u"a.com/p?u=http://c.com/y", Parts(u"", 80, false, u"a.com", u"/p?u=http://c.com/y"),
         u"a.com/p?u=http://c.com/y", u"a.com"},
        // No "/" after the host: the host text is the path, and stands for the host.
        {u"http://b.com", Parts(u"http", 80, false, u"", u"b.com"), u"http://b.com", u"http://b.com"},
        {u"http://a%7Cb.com:81", Parts(u"http", 80, false, u"", u"a|b.com:81"), u"http://a|b.com:81",
         u"http://b.com:81"},
        {u"http://b.com:x", Parts(u"http", 80, false, u"", u"b.com:x"), u"http://b.com:x", u""},
        // Ports: empty, the largest that fits, not a number, over 32 bits.
        {u"http://a.com:/x", Parts(u"http", 80, true, u"a.com", u"/x"), u"http://a.com:80/x", u"http://a.com:80"},
        {u"http://a.com:2147483647/x", Parts(u"http", 2147483647, true, u"a.com", u"/x"),
         u"http://a.com:2147483647/x", u"http://a.com:2147483647"},
        {u"http://a%7Cb.com:8x/x", std::nullopt, u"http://a%7Cb.com:8x/x", u""},
        {u"http://a.com:-5/x", std::nullopt, u"http://a.com:-5/x", u""},
        {u"http://a.com:2147483648/x", std::nullopt, u"http://a.com:2147483648/x", u""},
        {u"http://a.com:99999999999999999999/x", std::nullopt, u"http://a.com:99999999999999999999/x", u""},
        // Empty, and an empty host before the path.
        {u"", Parts(u"", 80, false, u"", u""), u"", u""},
        {u"http:///x", Parts(u"http", 80, false, u"", u"/x"), u"http:///x", u"http://"},
    };
    const FrameAddressSplitter splitter;
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.address));
        const auto split = SplitAddress(c.address);
        ASSERT_EQ(split.has_value(), c.split.has_value());
        if (split) {
            EXPECT_EQ(split->scheme, c.split->scheme);
            EXPECT_EQ(split->port, c.split->port);
            EXPECT_EQ(split->explicitPort, c.split->explicitPort);
            EXPECT_EQ(split->host, c.split->host);
            EXPECT_EQ(split->path, c.split->path);
        }
        EXPECT_EQ(NormaliseFrameAddress(c.address), c.normalised);
        EXPECT_EQ(splitter.HostPart(c.address), c.hostPart);
    }
}

TEST(FrameAddress, SmallOperations)
{
    EXPECT_EQ(DecimalText(-5), u"-5");
    EXPECT_EQ(DecimalText(0), u"0");
    EXPECT_EQ(DecimalText(-2147483647 - 1), u"-2147483648");
    EXPECT_EQ(AfterLastBar(u"a|b|c"), u"c");
    EXPECT_EQ(AfterLastBar(u"abc"), u"abc");
    EXPECT_EQ(AfterLastBar(u"abc|"), u"");
    EXPECT_EQ(RebuildAddress(Parts(u"ftp", -5, true, u"h", u"/p")), u"ftp://h:-5/p");
    EXPECT_EQ(RebuildAddress(Parts(u"", 8080, false, u"h", u"/p")), u"h/p");
}

// A "/"-relative frame goes through the link prefix after the page's host part; a page
// whose host part is empty leaves it alone.
TEST(FrameAddress, SplitterPlacesRootRelativeFrames)
{
    using namespace framework::testing;
    struct Case {
        std::u16string page;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"http://a%7Cb.com:8080/dir/page.html", u"<frame src=\"http://proxy.example/fetch/b.com:8080/top.html\">"},
        {u"http://a.com:port/dir/page.html", u"<frame src=\"/top.html\">"},
        {u"a.com/dir/page.html", u"<frame src=\"/top.html\">"},
    };
    const FrameAddressSplitter splitter;
    for (const Case& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.page));
        MarkupRig<framework::HTMLStartOfBodyFilter> rig({Markup(u"<body>"), Markup(u"<frame src=\"/top.html\">")});
        auto& filter = rig.Make(&rig.context.generator, &rig.context.table);
        filter.SetAddressSplitter(&splitter);
        filter.SetBaseAddress(u"http://base.example/");
        filter.SetPageAddress(c.page);
        filter.SetLinkPrefix(u"proxy.example/", u"fetch/");
        const std::vector<Token> output = rig.Output();
        ASSERT_FALSE(output.empty());
        EXPECT_EQ(output.back(), Markup(c.expected));
    }
}

} // namespace
} // namespace enja
