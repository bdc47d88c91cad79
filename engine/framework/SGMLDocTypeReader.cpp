/*
 * Searches markup tokens for a document type declaration and takes the first quoted literal out of
 * it. ReadDocTypeId pulls from the tokenizer and passes candidates to ExtractDocTypeId, which
 * walks the token's text with a single cursor. The reader joins source, tokenizer and consumer
 * around one text table, so the consumer can look up what the others stored.
 */
#include "engine/framework/SGMLDocTypeReader.h"

#include "platform/text/CaseFold.h"

namespace framework {

namespace {

bool IsDeclarationSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}

bool IsTypeNameCharacter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
           c == u'.';
}

std::size_t FindNoCase(std::u16string_view text, std::u16string_view word)
{
    // Written as a sum because text.size() - word.size() would wrap round for a text shorter than
    // the word.
    for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
        if (text::AsciiCompareNoCase(text.substr(at, word.size()), word) == 0)
            return at;
    }
    return std::u16string_view::npos;
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view word)
{
    return text.size() >= word.size() && text::AsciiCompareNoCase(text.substr(0, word.size()), word) == 0;
}

} // namespace

SGMLDocTypeConsumer::SGMLDocTypeConsumer(Producer* producer, MarkupTags* tags, TokenTextTable* textTable)
    : tags_(tags), textTable_(textTable)
{
    SetProducer(producer);
    tags_->SetTextTable(textTable);
}

std::u16string SGMLDocTypeConsumer::ReadDocTypeId()
{
    // Once found, the identifier is kept, and later calls return it without pulling.
    while (!found_) {
        const TokenCode token = Pull();
        if (TypeOf(token) == kTokenEOF)
            break;
        const auto text = textTable_->TextOf(token);
        if (!tags_->IsMarkupType(TypeOf(token)) || !text)
            continue;
        // A declaration proper ends the search even without a usable literal, leaving the
        // identifier empty; a comment ends it only when a literal was extracted.
        if (tags_->TagNameIs(*text, u"!DOCTYPE")) {
            ExtractDocTypeId(token, identifier_);
            found_ = true;
        } else if (std::u16string inComment; tags_->TagNameIs(*text, u"!--") && ExtractDocTypeId(token, inComment)) {
            identifier_ = std::move(inComment);
            found_ = true;
        }
    }
    return identifier_;
}

bool SGMLDocTypeConsumer::ExtractDocTypeId(TokenCode token, std::u16string& identifier) const
{
    const auto found = textTable_->TextOf(token);
    if (!found)
        return false;
    const std::u16string_view text = *found;
    // Searched for rather than expected at the front, because in a comment it stands behind the
    // opener.
    std::size_t at = FindNoCase(text, u"<!DOCTYPE");
    if (at == std::u16string_view::npos)
        return false;
    at += 9;
    // False when the text has run out, so after a true result the character at the cursor can be
    // read.
    const auto skip = [&](auto&& condition) {
        while (at < text.size() && condition(text[at]))
            ++at;
        return at < text.size();
    };
    // With single spaces, the name html and PUBLIC "x", the cursor goes from 9 to 10, 14 and 15;
    // the keyword and its space then bring it to the quote at 22.
    if (!skip(IsDeclarationSpace) || !skip(IsTypeNameCharacter) || !skip(IsDeclarationSpace))
        return false;
    const std::u16string_view rest = text.substr(at);
    if (!StartsWithNoCase(rest, u"PUBLIC") && !StartsWithNoCase(rest, u"SYSTEM"))
        return false;
    // Both keywords have six letters, so one step serves either.
    at += 6;
    if (!skip(IsDeclarationSpace))
        return false;
    // The literal must close with the character that opened it, so a double-quoted one may contain
    // an apostrophe.
    const char16_t delimiter = text[at];
    const std::size_t close = text.find(delimiter, at + 1);
    if (close == std::u16string_view::npos)
        return false;
    identifier = text.substr(at + 1, close - at - 1);
    return true;
}

// The tokenizer and consumer are given the addresses of the tags and the table, which the class
// declares first so that they are constructed earlier and destroyed later.
SGMLDocTypeReader::SGMLDocTypeReader(Producer* source, TokenIdGenerator* generator)
    : generator_(generator),
      tokenizer_(source, &tags_, generator, &textTable_),
      consumer_(&tokenizer_, &tags_, &textTable_)
{
    source->SetTokenIdGenerator(generator_);
    source->SetTokenTextTable(&textTable_);
}

std::u16string ReadSGMLDocTypeId(Producer* source, TokenIdGenerator* generator)
{
    SGMLDocTypeReader reader(source, generator);
    return reader.GetDocTypeId();
}

} // namespace framework
