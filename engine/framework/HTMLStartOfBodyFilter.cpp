#include "engine/framework/HTMLStartOfBodyFilter.h"

#include "engine/framework/MarkupTags.h"
#include "engine/framework/TokenTextTable.h"
#include "platform/text/CaseFold.h"

#include <optional>

namespace framework {

namespace {

constexpr std::u16string_view kHttp = u"http://";

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool IsAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// An address that begins with a scheme: a letter, then letters, digits, "+", "-" or ".",
// then "://". The scheme's length, or 0.
std::size_t SchemeLength(std::u16string_view address)
{
    if (address.empty() || !IsAsciiLetter(address[0]))
        return 0;
    std::size_t at = 1;
    while (at < address.size() && (IsAsciiLetter(address[at]) || (address[at] >= u'0' && address[at] <= u'9') ||
                                   address[at] == u'+' || address[at] == u'-' || address[at] == u'.'))
        ++at;
    return address.substr(at).starts_with(u"://") ? at : 0;
}

bool IsHttp(std::u16string_view address)
{
    return address.size() >= kHttp.size() && text::AsciiCompareNoCase(address.substr(0, kHttp.size()), kHttp) == 0;
}

// A value from the preferences as it may stand inside a quoted attribute value. "&" is
// left alone, so that an address is never escaped twice.
std::u16string Escaped(std::u16string_view value)
{
    std::u16string escaped;
    for (char16_t c : value) {
        switch (c) {
        case u'"':
            escaped += u"&quot;";
            break;
        case u'\'':
            escaped += u"&#39;";
            break;
        case u'<':
            escaped += u"&lt;";
            break;
        case u'>':
            escaped += u"&gt;";
            break;
        default:
            escaped += c;
            break;
        }
    }
    return escaped;
}

// Where an attribute's value stands in a tag's text.
struct AttributeValue {
    std::size_t start;
    std::size_t end;
    bool quoted;
};

// The value of the named attribute: attributes follow the first blank; a name runs up
// to "=", white space or ">"; a value follows "=" and optional white space, quoted with
// either quote or running up to white space or ">".
// Where the element name of a start tag ends: after "<" and the letters and digits that
// follow it.
std::size_t ElementNameEnd(std::u16string_view tag)
{
    std::size_t at = tag.starts_with(u'<') ? 1 : 0;
    while (at < tag.size() && (IsAsciiLetter(tag[at]) || (tag[at] >= u'0' && tag[at] <= u'9')))
        ++at;
    return at;
}

std::optional<AttributeValue> FindAttribute(std::u16string_view tag, std::u16string_view name)
{
    std::size_t at = 0;
    while (at < tag.size() && !IsBlank(tag[at]))
        ++at;
    while (at < tag.size()) {
        while (at < tag.size() && IsBlank(tag[at]))
            ++at;
        const std::size_t nameStart = at;
        while (at < tag.size() && tag[at] != u'=' && tag[at] != u'>' && !IsBlank(tag[at]))
            ++at;
        if (at == nameStart)
            return std::nullopt;
        const bool matches = text::AsciiCompareNoCase(tag.substr(nameStart, at - nameStart), name) == 0;
        std::size_t after = at;
        while (after < tag.size() && IsBlank(tag[after]))
            ++after;
        if (after >= tag.size() || tag[after] != u'=') {
            if (matches)
                return AttributeValue{at, at, false};
            continue;
        }
        at = after + 1;
        while (at < tag.size() && IsBlank(tag[at]))
            ++at;
        AttributeValue value{at, at, false};
        if (at < tag.size() && (tag[at] == u'"' || tag[at] == u'\'')) {
            const std::size_t close = tag.find(tag[at], at + 1);
            value = {at + 1, close == std::u16string_view::npos ? tag.size() : close, true};
            at = close == std::u16string_view::npos ? tag.size() : close + 1;
        } else {
            while (at < tag.size() && tag[at] != u'>' && !IsBlank(tag[at]))
                ++at;
            value.end = at;
        }
        if (matches)
            return value;
    }
    return std::nullopt;
}

// Replaces an attribute's value, putting double quotes around it when it had none.
void ReplaceValue(std::u16string& tag, const AttributeValue& value, std::u16string_view replacement)
{
    if (value.quoted)
        tag.replace(value.start, value.end - value.start, replacement);
    else
        tag.replace(value.start, value.end - value.start, u"\"" + std::u16string(replacement) + u"\"");
}

} // namespace

HTMLStartOfBodyFilter::HTMLStartOfBodyFilter(Producer* upstream, const MarkupTags* tags,
                                             TokenIdGenerator* generator, TokenTextTable* textTable)
    : tags_(tags)
{
    SetProducer(upstream);
    SetTokenIdGenerator(generator);
    SetTokenTextTable(textTable);
}

void HTMLStartOfBodyFilter::SetBaseAddress(std::u16string_view address)
{
    baseAddress_ = Escaped(address);
    if (!baseAddress_.empty() && SchemeLength(baseAddress_) == 0)
        baseAddress_.insert(0, kHttp);
}

void HTMLStartOfBodyFilter::SetPageAddress(std::u16string_view address)
{
    pageAddress_ = Escaped(address);
}

void HTMLStartOfBodyFilter::SetLinkPrefix(std::u16string_view first, std::u16string_view second)
{
    linkPrefix_ = Escaped(std::u16string(first) + std::u16string(second));
}

TokenCode HTMLStartOfBodyFilter::NextToken()
{
    while (queue_.empty()) {
        const TokenCode token = Pull();
        if (IsStartTagOf(token, u"FRAME") || IsStartTagOf(token, u"IFRAME"))
            RewriteFrame(token);
        if (IsStartTagOf(token, u"BASE")) {
            queue_.insert(queue_.end(), held_.begin(), held_.end());
            held_.clear();
            RewriteBase(token);
            bodyPassed_ = true;
        }
        if (IsStartOfBody(token) && !headInsertion_.empty()) {
            Insert(headInsertion_);
            headInsertion_.clear();
        }
        if (rewriteAnchors_ && IsStartTagOf(token, u"A"))
            RewriteFragmentLink(token);
        Place(token);
        if (!secondInsertion_.empty() && MayNotStandInHead(token)) {
            Insert(secondInsertion_);
            secondInsertion_.clear();
        }
    }
    const TokenCode token = queue_.front();
    queue_.pop_front();
    return token;
}

bool HTMLStartOfBodyFilter::IsMarkup(TokenCode token) const
{
    const auto text = TextOf(token);
    return tags_->IsMarkupType(TypeOf(token)) && text && tags_->ParseMarkup(*text);
}

bool HTMLStartOfBodyFilter::IsStartTagOf(TokenCode token, std::u16string_view name) const
{
    if (!IsMarkup(token))
        return false;
    const auto parsed = tags_->ParseMarkup(*TextOf(token));
    return parsed->kind == MarkupKind::StartTag && tags_->TagNameIs(*TextOf(token), name);
}

bool HTMLStartOfBodyFilter::MayNotStandInHead(TokenCode token) const
{
    if (!IsMarkup(token) || IsStartTagOf(token, u"HTML"))
        return false;
    const std::u16string_view text = *TextOf(token);
    return !tags_->TagNameIs(text, u"HEAD") && !tags_->CanContain(u"<HEAD>", text);
}

bool HTMLStartOfBodyFilter::IsStartOfBody(TokenCode token) const
{
    if (!IsMarkup(token))
        return false;
    const std::u16string_view text = *TextOf(token);
    const bool headEnd = tags_->ParseMarkup(text)->kind == MarkupKind::EndTag && tags_->TagNameIs(text, u"HEAD");
    return headEnd || IsStartTagOf(token, u"BODY") || MayNotStandInHead(token);
}

void HTMLStartOfBodyFilter::Insert(std::u16string_view markup)
{
    Place(MakeToken(kTokenNewline, u"\n"));
    Place(MakeToken(kTokenStartTag, markup));
    Place(MakeToken(kTokenNewline, u"\n"));
}

// Tokens after the leading HTML and HEAD tags are held until the start of the body, so
// that the BASE tag goes in before the head's content.
void HTMLStartOfBodyFilter::Place(TokenCode token)
{
    if (TypeOf(token) == kTokenEOF && !bodyPassed_) {
        queue_.insert(queue_.end(), held_.begin(), held_.end());
        held_.clear();
        PassStartOfBody();
        queue_.push_back(token);
        return;
    }
    if (inLeadingTags_) {
        const auto text = TextOf(token);
        if (!IsMarkup(token) || IsStartTagOf(token, u"HTML") || IsStartTagOf(token, u"HEAD") ||
            tags_->IsDeclaration(*text)) {
            queue_.push_back(token);
            return;
        }
        inLeadingTags_ = false;
    }
    if (!bodyPassed_ && !IsStartOfBody(token)) {
        held_.push_back(token);
        return;
    }
    if (!bodyPassed_)
        PassStartOfBody();
    queue_.insert(queue_.end(), held_.begin(), held_.end());
    held_.clear();
    queue_.push_back(token);
}

void HTMLStartOfBodyFilter::PassStartOfBody()
{
    bodyPassed_ = true;
    if (baseAddress_.empty())
        return;
    queue_.push_back(MakeToken(kTokenNewline, u"\n"));
    queue_.push_back(MakeToken(kTokenStartTag, u"<BASE href=\"" + baseAddress_ + u"\">"));
    queue_.push_back(MakeToken(kTokenNewline, u"\n"));
}

void HTMLStartOfBodyFilter::RewriteBase(TokenCode token)
{
    if (baseAddress_.empty())
        return;
    std::u16string tag(*TextOf(token));
    if (const auto href = FindAttribute(tag, u"HREF")) {
        baseAddress_ = tag.substr(href->start, href->end - href->start);
        return;
    }
    // The attribute goes right after the element name, so that a bare "<BASE>" or "<base/>"
    // keeps its closing ">" or "/>" after it.
    tag.insert(ElementNameEnd(tag), u" HREF=\"" + baseAddress_ + u"\"");
    TextTable()->Add(token, tag);
}

void HTMLStartOfBodyFilter::RewriteFrame(TokenCode token)
{
    std::u16string tag(*TextOf(token));
    const auto source = FindAttribute(tag, u"SRC");
    if (linkPrefix_.empty() || !source || source->start == source->end)
        return;
    const auto absolute = AbsoluteFrameAddress(std::u16string_view(tag).substr(source->start, source->end - source->start));
    if (!absolute)
        return;
    ReplaceValue(tag, *source, std::u16string(kHttp) + linkPrefix_ + absolute->substr(kHttp.size()));
    TextTable()->Add(token, tag);
}

// Only plain http frames go through the link prefix: a frame with another scheme, or a
// relative frame on a page of another scheme (which the BASE tag resolves), is left alone.
std::optional<std::u16string> HTMLStartOfBodyFilter::AbsoluteFrameAddress(std::u16string_view source) const
{
    std::u16string absolute;
    if (SchemeLength(source) > 0) {
        absolute = source;
    } else if (source.starts_with(u'/')) {
        if (splitter_ == nullptr || pageAddress_.empty())
            return std::nullopt;
        const std::u16string host = splitter_->HostPart(pageAddress_);
        if (host.empty())
            return std::nullopt;
        absolute = host + std::u16string(source);
    } else {
        const std::size_t schemeEnd = SchemeLength(baseAddress_) + 3;
        if (baseAddress_.size() < schemeEnd)
            return std::nullopt;
        std::u16string directory = baseAddress_.substr(schemeEnd);
        const std::size_t slash = directory.rfind(u'/');
        if (slash != std::u16string::npos)
            directory.resize(slash + 1);
        if (!directory.ends_with(u'/'))
            directory += u'/';
        absolute = baseAddress_.substr(0, schemeEnd) + directory + std::u16string(source);
    }
    if (!IsHttp(absolute))
        return std::nullopt;
    return absolute;
}

void HTMLStartOfBodyFilter::RewriteFragmentLink(TokenCode token)
{
    std::u16string tag(*TextOf(token));
    const auto href = FindAttribute(tag, u"HREF");
    if (pageAddress_.empty() || !href || href->start == href->end || tag[href->start] != u'#')
        return;
    ReplaceValue(tag, *href, pageAddress_ + tag.substr(href->start, href->end - href->start));
    TextTable()->Add(token, tag);
}

} // namespace framework
