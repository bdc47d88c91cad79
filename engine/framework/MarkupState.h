// The element structure of the markup seen so far in one document: which elements are
// open, which end tag closed which start tag, and which markup each piece of text follows.
// The markup chain records every token that passes its state recorder; the annotator asks
// which tags enclose a sentence's words. The list of tags open at the end of a request
// (OpenTagTexts) is carried to the next request of the same document (LoadTagNames).
#pragma once

#include "engine/framework/TokenCode.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace framework {

class MarkupTags;
class TokenIdGenerator;
class TokenTextTable;

class MarkupState {
public:
    MarkupState(const MarkupTags* tags, TokenTextTable* textTable, TokenIdGenerator* generator);

    void AddToken(TokenCode token);
    // Starts again from a list of tag texts (as OpenTagTexts gives): the start tags, empty
    // tags, references and end tags among them; other text is skipped, and an empty
    // string stands for text begun inside the innermost element.
    void LoadTagNames(const std::vector<std::u16string>& texts);

    // The open elements' tokens, outermost first, and a new empty "Word" at the end when
    // text has begun inside the innermost element since a tag closed.
    std::vector<TokenCode> OpenTags();
    std::vector<std::u16string> OpenTagTexts();

    bool FindEndTag(TokenCode startTag, TokenCode& endTag) const;
    // The markup token that a token directly follows (white space skipped), within its
    // sentence.
    bool FindContextTag(TokenCode token, TokenCode& tag) const;
    // Appends the chain of markup tokens that lead up to the token, outermost first; false
    // when the token follows none.
    bool CollectContext(TokenCode token, std::vector<TokenCode>& tags) const;
    // The elements above the token, outermost first; false when the token was not recorded.
    bool AncestorsOf(TokenCode token, std::vector<TokenCode>& ancestors) const;
    // The tokens recorded after the token up to the next "EndOfSentence", last first.
    std::vector<TokenCode> TokensAfter(TokenCode token) const;
    // Removes every end tag and the start tag that it closed, keeping the order of the rest.
    void RemoveClosedPairs(std::vector<TokenCode>& tokens) const;
    // True when a token that is no markup (text, a sentence end) was recorded inside the
    // start tag's element, or inside the element that the end tag closed: the annotator
    // opens such elements around their content and places the others at their place
    // among the words.
    bool EnclosesContent(TokenCode startTag) const;
    // The tokens recorded up to and including a sentence's end token, in order, back to
    // the sentence end before them that `ownEnd` does not accept (the ends of sentences
    // that are handled together with this one are accepted). Empty when the end token
    // was not recorded.
    // Whether the token was recorded as markup (tags and references) or as content;
    // nothing when it was not recorded. Later stages may rewrite a token's text, so this
    // tells how the source had it.
    std::optional<bool> RecordedAsMarkup(TokenCode token) const;
    std::vector<TokenCode> SentenceUpTo(TokenCode end, const std::function<bool(TokenCode)>& ownEnd) const;

private:
    static constexpr std::size_t kTop = static_cast<std::size_t>(-1);

    struct Entry {
        TokenCode token;
        std::size_t parent;
        bool markup;
    };

    std::size_t Append(TokenCode token, bool markup = true);
    void Close(TokenCode endTag);
    bool IsWhiteSpace(TokenCode token) const;
    bool IsOpeningTag(TokenCode token) const;
    bool IsEmptyMarkup(TokenCode token) const;
    bool IsEndTag(TokenCode token) const;
    std::u16string TextOf(TokenCode token) const;
    void LinkToPrecedingMarkup(TokenCode token);
    void CloseImplicitly(TokenCode startTag);
    void MarkEnclosing(std::size_t entry);
    // The upper-case element name of a start tag; empty for any other token.
    std::u16string UpperNameOf(TokenCode token) const;

    const MarkupTags* tags_;
    TokenTextTable* textTable_;
    TokenIdGenerator* generator_;
    std::vector<Entry> entries_;
    std::map<std::uint32_t, std::size_t> entryBySerial_;
    std::map<std::uint32_t, TokenCode> pairs_;
    std::map<std::uint32_t, TokenCode> context_;
    std::set<std::uint32_t> enclosing_;
    TokenCode pending_ = kNoToken;
    std::size_t current_ = kTop;
    // The last markup token of the current sentence that no text has followed yet.
    TokenCode lastMarkup_ = kNoToken;
};

} // namespace framework
