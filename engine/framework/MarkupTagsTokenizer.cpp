/*
 * Cuts the text of a scheme into comments, tags, runs of white space and words, one for each call
 * of NextToken. The position at_ is the only state that moves between calls. A tag is taken whole,
 * from its opening bracket to the next closing one, and then classified by its name against a
 * fixed keyword list; what is not on the list is reported as an unknown start or end tag.
 */
#include "engine/framework/MarkupTagsTokenizer.h"

#include "platform/text/CaseFold.h"

#include <array>
#include <utility>

namespace framework {

bool IsSchemeWhiteSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == u'\r' || c == u'\n';
}

namespace {

// The name is matched ignoring ASCII case; the two tokens are the results for the opening and the
// closing form.
struct Keyword {
    std::u16string_view name;
    SchemeToken open;
    SchemeToken close;
};

// The root tag and CHARREF have no closing form; theirs is an unknown end tag.
constexpr std::array kKeywords{
    Keyword{u"QUILLMARKSGML", SchemeToken::RootTag, SchemeToken::UnknownEndTag},
    Keyword{u"TAG", SchemeToken::TagOpen, SchemeToken::TagClose},
    Keyword{u"CHARREF", SchemeToken::CharRef, SchemeToken::UnknownEndTag},
    Keyword{u"CANCONTAIN", SchemeToken::CanContainOpen, SchemeToken::CanContainClose},
    Keyword{u"REQUIREDCONTAINERS", SchemeToken::RequiredContainersOpen, SchemeToken::RequiredContainersClose},
    Keyword{u"DONTCOPYATTRIBUTES", SchemeToken::DontCopyAttributesOpen, SchemeToken::DontCopyAttributesClose},
    Keyword{u"TRANSLATEATTRIBUTES", SchemeToken::TranslateAttributesOpen, SchemeToken::TranslateAttributesClose},
};

bool IsWordCharacter(char16_t c)
{
    return !IsSchemeWhiteSpace(c) && c != u'<' && c != u'>' && c != u'/';
}

} // namespace

SchemeToken MarkupTagsTokenizer::NextToken(std::u16string& text)
{
    text.clear();
    // Stray slashes and closing brackets separate words and are never returned: "a/b" gives the
    // words "a" and "b". Skipping them also guarantees that the run below takes at least one
    // character.
    while (at_ < text_.size() && (text_[at_] == u'/' || text_[at_] == u'>'))
        ++at_;
    if (at_ >= text_.size())
        return SchemeToken::End;
    if (text_[at_] == u'<')
        return ReadTag(text);
    const std::size_t start = at_;
    const bool space = IsSchemeWhiteSpace(text_[at_]);
    while (at_ < text_.size() && (space ? IsSchemeWhiteSpace(text_[at_]) : IsWordCharacter(text_[at_])))
        ++at_;
    text.assign(text_, start, at_ - start);
    return space ? SchemeToken::WhiteSpace : SchemeToken::Word;
}

SchemeToken MarkupTagsTokenizer::ReadTag(std::u16string& text)
{
    const std::size_t start = at_;
    const std::u16string_view rest = std::u16string_view(text_).substr(start);
    if (rest.starts_with(u"<!--")) {
        // The search starts behind the four opening characters, so their own dashes cannot end the
        // comment. Without an end, the comment takes the rest of the text.
        const std::size_t end = rest.find(u"-->", 4);
        at_ = end == std::u16string_view::npos ? text_.size() : start + end + 3;
        text.assign(text_, start, at_ - start);
        return SchemeToken::Comment;
    }
    const bool closing = rest.starts_with(u"</");
    // The first closing bracket ends the tag, even one inside a quoted attribute value.
    const std::size_t close = text_.find(u'>', start + 1);
    const bool ended = close != std::u16string::npos;
    at_ = ended ? close + 1 : text_.size();
    text.assign(text_, start, at_ - start);
    const SchemeToken unknown = closing ? SchemeToken::UnknownEndTag : SchemeToken::UnknownStartTag;
    // A tag cut off by the end of the text stays unknown, even if its name is a keyword.
    if (!ended)
        return unknown;
    return ClassifyTag(start + (closing ? 2 : 1), closing);
}

SchemeToken MarkupTagsTokenizer::ClassifyTag(std::size_t nameStart, bool closing) const
{
    for (const Keyword& keyword : kKeywords) {
        const std::size_t nameEnd = nameStart + keyword.name.size();
        // The character after the name is read below, so it must exist.
        if (nameEnd >= text_.size())
            continue;
        const std::u16string_view name = std::u16string_view(text_).substr(nameStart, keyword.name.size());
        const char16_t after = text_[nameEnd];
        // The name must end here, or a longer one would match by its beginning: "<TAG>" and "<tag
        // x>" are TAG, "<TAGS>" is unknown.
        if (text::AsciiCompareNoCase(name, keyword.name) == 0 && (after == u'>' || IsSchemeWhiteSpace(after)))
            return closing ? keyword.close : keyword.open;
    }
    return closing ? SchemeToken::UnknownEndTag : SchemeToken::UnknownStartTag;
}

} // namespace framework
