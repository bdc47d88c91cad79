#include "engine/framework/HTMLTagTranslator.h"

#include "engine/framework/MarkupTags.h"
#include "engine/framework/TokenTextTable.h"
#include "platform/text/CaseFold.h"

namespace framework {

namespace {

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }

// The end of an unquoted value: the next space, tab, line feed, "=" or ">".
std::size_t UnquotedValueEnd(std::u16string_view tag, std::size_t from)
{
    const std::size_t end = tag.find_first_of(u" \t\n=>", from);
    return end == std::u16string_view::npos ? tag.size() : end;
}

std::optional<std::size_t> FindName(std::u16string_view upperTag, std::u16string_view upperName)
{
    for (std::size_t at = upperTag.find(upperName); at != std::u16string_view::npos;
         at = upperTag.find(upperName, at + 1)) {
        const std::size_t after = at + upperName.size();
        const bool startsWell = at == 0 || IsSpace(upperTag[at - 1]);
        const bool endsWell = after < upperTag.size() && (IsSpace(upperTag[after]) || upperTag[after] == u'=' ||
                                                          upperTag[after] == u'>');
        if (startsWell && endsWell)
            return at;
    }
    return std::nullopt;
}

} // namespace

std::optional<AttributeSpan> FindAttribute(std::u16string_view upperTag, std::u16string_view upperName)
{
    if (upperName.empty())
        return std::nullopt;
    const auto start = FindName(upperTag, upperName);
    if (!start)
        return std::nullopt;
    const std::size_t nameEnd = *start + upperName.size();
    std::size_t at = nameEnd;
    while (at < upperTag.size() && IsSpace(upperTag[at]))
        ++at;
    if (at >= upperTag.size() || upperTag[at] != u'=')
        return AttributeSpan{*start, nameEnd};
    const std::size_t afterEquals = ++at;
    while (at < upperTag.size() && IsSpace(upperTag[at]))
        ++at;
    if (at >= upperTag.size())
        return AttributeSpan{*start, afterEquals};
    if (upperTag[at] == u'"' || upperTag[at] == u'\'') {
        const std::size_t close = upperTag.find(upperTag[at], at + 1);
        return AttributeSpan{*start, close == std::u16string_view::npos ? upperTag.size() : close + 1};
    }
    return AttributeSpan{*start, UnquotedValueEnd(upperTag, at)};
}

bool RemoveAttribute(std::u16string& tag, std::u16string_view upperName)
{
    const auto span = FindAttribute(UpperCaseName(tag), upperName);
    if (!span)
        return false;
    tag.erase(span->start, span->end - span->start);
    return true;
}

HTMLTagTranslator::HTMLTagTranslator(Producer* upstream, const MarkupTags* tags, TokenIdGenerator* generator,
                                     TokenTextTable* textTable)
    : tags_(tags)
{
    SetProducer(upstream);
    SetTokenIdGenerator(generator);
    SetTokenTextTable(textTable);
}

std::u16string HTMLTagTranslator::TranslateAttributeValue(const std::u16string& value)
{
    return value;
}

TokenCode HTMLTagTranslator::NextToken()
{
    TokenCode token = Pull();
    if (!tags_->IsMarkupType(TypeOf(token)))
        return token;
    auto text = TextOf(token);
    if (!text)
        return token;
    std::u16string tag(*text);
    const TagInfo* info = tags_->FindTag(tag);
    if (info != nullptr && !info->dontCopyAttributes.empty()) {
        bool removed = false;
        for (const std::u16string& name : info->dontCopyAttributes)
            removed = RemoveAttribute(tag, name) || removed;
        if (removed)
            token = Reissue(token, tag);
    }
    NameSet names = tags_->GlobalTranslateAttributes();
    if (info != nullptr)
        names.insert(info->translateAttributes.begin(), info->translateAttributes.end());
    bool changed = false;
    for (const std::u16string& name : names)
        changed = TranslateAttribute(tag, name) || changed;
    return changed ? Reissue(token, tag) : token;
}

TokenCode HTMLTagTranslator::Reissue(TokenCode token, const std::u16string& text)
{
    return MakeToken(TypeOf(token), text);
}

// Only a value written right after "=" is translated: quoted, up to the same quote, or
// unquoted, up to the next space, tab, line feed, "=" or ">"; a value that runs to the
// end of the text is not.
bool HTMLTagTranslator::TranslateAttribute(std::u16string& tag, const std::u16string& name)
{
    const auto found = FindAttribute(UpperCaseName(tag), name);
    if (!found)
        return false;
    const std::size_t equals = found->start + name.size();
    if (equals >= tag.size() || tag[equals] != u'=' || equals + 1 >= tag.size())
        return false;
    std::size_t start = equals + 1;
    std::size_t end;
    if (tag[start] == u'"' || tag[start] == u'\'') {
        end = tag.find(tag[start], start + 1);
        ++start;
    } else {
        end = tag.find_first_of(u" \t\n=>", start);
    }
    if (end == std::u16string::npos)
        return false;
    tag.replace(start, end - start, TranslateAttributeValue(tag.substr(start, end - start)));
    return true;
}

HTMLTagTranslator_EX::HTMLTagTranslator_EX(Producer* upstream, const MarkupTags* tags, TokenIdGenerator* generator,
                                           TokenTextTable* textTable, IUnknown* first, IUnknown* second)
    : HTMLTagTranslator(upstream, tags, generator, textTable), first_(first), second_(second)
{
}

} // namespace framework
