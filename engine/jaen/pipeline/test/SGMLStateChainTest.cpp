/*
 * Checks which elements are still open after a text has been read, starting from those open before
 * it. The state is a list of start tags, outermost first, and in the HTML cases it closes with an
 * empty string. Each text goes through a StringProducer into the state function for its kind of
 * markup.
 */
#include "engine/jaen/pipeline/SGMLStateChain.h"

#include "engine/framework/StringProducer.h"

#include <gtest/gtest.h>

namespace jaen {
namespace {

using State = std::vector<std::u16string>;

State AfterHTML(const std::u16string& text, const State& initial)
{
    framework::StringProducer source(text);
    return MarkupStateAfterHTML(source, nullptr, initial);
}

TEST(SGMLStateChainTest, HTMLStateFollowsTheMarkupFromTheInitialState)
{
    // The initial state may come with or without its closing empty string. With <table>, <tr> and
    // <td> open, "</td></tr>" takes off the inner two and leaves <table> and the empty string.
    const struct {
        const char* what;
        std::u16string text;
        State initial;
        State state;
    } cases[] = {
        {"empty text keeps the initial state", u"", {u"<table>", u"<tr>", u""}, {u"<table>", u"<tr>", u""}},
        {"empty text from nothing", u"", {}, {u""}},
        {"an element left open", u"<table><tr><td>表", {}, {u"<table>", u"<tr>", u"<td>", u""}},
        {"every initial element closed", u"</td></tr></table>", {u"<table>", u"<tr>", u"<td>"}, {u""}},
        {"some initial elements closed", u"</td></tr>", {u"<table>", u"<tr>", u"<td>"}, {u"<table>", u""}},
        {"closed elements leave nothing", u"<b>あ</b>。", {}, {u""}},
        {"references are replaced before recording", u"<i>&amp;&#x3042;", {}, {u"<i>", u""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AfterHTML(c.text, c.initial), c.state) << c.what;
}

TEST(SGMLStateChainTest, SGMLWithoutASchemeRecordsItsElements)
{
    framework::StringProducer source(u"<doc><sec>あ");
    // The empty second argument stands for no scheme. Only the outermost element is compared,
    // after a check that there is one, since front() needs a non-empty list.
    const State state = MarkupStateAfterSGML(source, u"", nullptr, {});
    ASSERT_FALSE(state.empty());
    EXPECT_EQ(state.front(), u"<doc>");
}

} // namespace
} // namespace jaen
