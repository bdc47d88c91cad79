// Rewrites the texts of start tags by the markup scheme: drops the attributes the scheme
// lists as not to be copied for the element, and passes the values of translatable
// attributes through TranslateAttributeValue, which a derived class may override. A tag
// whose text was touched is re-issued as a new token.
#pragma once

#include "engine/framework/PipelineStages.h"
#include "platform/com/ComPtr.h"

#include <optional>
#include <string>

namespace framework {

class MarkupTags;

class HTMLTagTranslator : public Filter {
public:
    HTMLTagTranslator(Producer* upstream, const MarkupTags* tags, TokenIdGenerator* generator,
                      TokenTextTable* textTable);
    TokenCode NextToken() override;

    // The text put in place of an attribute's value; here the value itself.
    virtual std::u16string TranslateAttributeValue(const std::u16string& value);

private:
    TokenCode Reissue(TokenCode token, const std::u16string& text);
    bool TranslateAttribute(std::u16string& tag, const std::u16string& name);

    const MarkupTags* tags_;
};

// The tag translator of the markup translation chain, which keeps two of the chain's
// automation objects alive for as long as it lives.
class HTMLTagTranslator_EX : public HTMLTagTranslator {
public:
    HTMLTagTranslator_EX(Producer* upstream, const MarkupTags* tags, TokenIdGenerator* generator,
                         TokenTextTable* textTable, IUnknown* first, IUnknown* second);

private:
    // Released in reverse order: the second, then the first.
    com::ComPtr<IUnknown> first_;
    com::ComPtr<IUnknown> second_;
};

// Where an attribute stands in a tag's text: from its name to the end of its value.
struct AttributeSpan {
    std::size_t start;
    std::size_t end;
};

// Finds the attribute by name, both compared in upper case. A name counts only at the
// start or after a space, tab or line feed, and before a space, tab, line feed, "=" or ">".
std::optional<AttributeSpan> FindAttribute(std::u16string_view upperTag, std::u16string_view upperName);
// Erases the first occurrence of the attribute with its value; false when there is none.
bool RemoveAttribute(std::u16string& tag, std::u16string_view upperName);

} // namespace framework
