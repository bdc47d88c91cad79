#include "engine/framework/MarkupState.h"

#include "engine/framework/MarkupTags.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"

#include <algorithm>
#include <set>

namespace framework {

MarkupState::MarkupState(const MarkupTags* tags, TokenTextTable* textTable, TokenIdGenerator* generator)
    : tags_(tags), textTable_(textTable), generator_(generator)
{
}

std::u16string MarkupState::TextOf(TokenCode token) const
{
    const auto text = textTable_->TextOf(token);
    return text ? std::u16string(*text) : std::u16string();
}

bool MarkupState::IsWhiteSpace(TokenCode token) const
{
    const std::uint32_t type = TypeOf(token);
    if (type == kTokenNewline || type == kTokenSpace || type == kTokenTab)
        return true;
    if (type != kTokenWord)
        return false;
    const auto text = textTable_->TextOf(token);
    return text && std::all_of(text->begin(), text->end(), [](char16_t c) {
               return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v' || c == 0xA0;
           });
}

bool MarkupState::IsOpeningTag(TokenCode token) const
{
    const auto text = textTable_->TextOf(token);
    if (!tags_->IsMarkupType(TypeOf(token)) || !text)
        return false;
    const auto parsed = tags_->ParseMarkup(*text);
    return parsed && parsed->kind == MarkupKind::StartTag && !tags_->IsEmptyTag(*text);
}

bool MarkupState::IsEmptyMarkup(TokenCode token) const
{
    if (TypeOf(token) == kTokenBad || TypeOf(token) == kTokenCharacterReference)
        return true;
    const auto text = textTable_->TextOf(token);
    return tags_->IsMarkupType(TypeOf(token)) && text && tags_->IsEmptyTag(*text);
}

bool MarkupState::IsEndTag(TokenCode token) const
{
    const auto text = textTable_->TextOf(token);
    if (!tags_->IsMarkupType(TypeOf(token)) || !text)
        return false;
    const auto parsed = tags_->ParseMarkup(*text);
    return parsed && parsed->kind == MarkupKind::EndTag;
}

std::size_t MarkupState::Append(TokenCode token, bool markup)
{
    entries_.push_back({token, current_, markup});
    entryBySerial_[SerialOf(token)] = entries_.size() - 1;
    return entries_.size() - 1;
}

void MarkupState::AddToken(TokenCode token)
{
    LinkToPrecedingMarkup(token);
    if (pending_ != kNoToken && !IsWhiteSpace(token))
        pending_ = kNoToken;
    if (IsOpeningTag(token)) {
        CloseImplicitly(token);
        current_ = Append(token);
        pending_ = token;
    } else if (IsEmptyMarkup(token)) {
        CloseImplicitly(token);
        Append(token);
    } else if (IsEndTag(token)) {
        Close(token);
    } else {
        MarkEnclosing(Append(token, false));
    }
}

namespace {

bool IsSentenceEnd(std::uint32_t type)
{
    return type == kTokenEOF || type == kTokenEndOfSentence || type == kTokenUserCancel || type == kTokenSkippedSent;
}

// The elements whose end tag HTML lets a start tag imply: a start tag of `opener` closes
// the open elements named in `closes` found within the innermost element named in
// `within`. Paragraphs have a rule of their own (below).
struct ImpliedEnd {
    std::u16string_view opener;
    std::initializer_list<std::u16string_view> closes;
    std::initializer_list<std::u16string_view> within;
};

constexpr std::initializer_list<std::u16string_view> kCells = {u"TD", u"TH"};
constexpr std::initializer_list<std::u16string_view> kRowsAndCells = {u"TR", u"TD", u"TH"};
constexpr std::initializer_list<std::u16string_view> kTableParts = {u"TR",    u"TD",    u"TH",
                                                                     u"TBODY", u"THEAD", u"TFOOT"};
constexpr std::initializer_list<std::u16string_view> kParagraph = {u"P"};

const ImpliedEnd kImpliedEnds[] = {
    {u"LI", {u"LI"}, {u"UL", u"OL", u"MENU", u"DIR"}},
    {u"DT", {u"DT", u"DD"}, {u"DL"}},
    {u"DD", {u"DT", u"DD"}, {u"DL"}},
    {u"OPTION", {u"OPTION"}, {u"SELECT", u"OPTGROUP", u"DATALIST"}},
    {u"OPTGROUP", {u"OPTION", u"OPTGROUP"}, {u"SELECT"}},
    {u"TD", kCells, {u"TR", u"TABLE"}},
    {u"TH", kCells, {u"TR", u"TABLE"}},
    {u"TR", kRowsAndCells, {u"TABLE", u"TBODY", u"THEAD", u"TFOOT"}},
    {u"TBODY", kTableParts, {u"TABLE"}},
    {u"THEAD", kTableParts, {u"TABLE"}},
    {u"TFOOT", kTableParts, {u"TABLE"}},
};

// Start tags that close an open paragraph reached through elements that break no sentence.
constexpr std::u16string_view kParagraphClosers[] = {
    u"ADDRESS", u"ARTICLE", u"ASIDE",  u"BLOCKQUOTE", u"CENTER", u"DD",     u"DETAILS", u"DIR",     u"DIV",
    u"DL",      u"DT",      u"FIELDSET", u"FIGCAPTION", u"FIGURE", u"FOOTER", u"FORM",  u"H1",      u"H2",
    u"H3",      u"H4",      u"H5",     u"H6",         u"HEADER", u"HR",     u"LI",      u"MAIN",    u"MENU",
    u"NAV",     u"OL",      u"P",      u"PRE",        u"SECTION", u"TABLE", u"UL"};

bool NameIn(std::u16string_view name, std::initializer_list<std::u16string_view> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

std::u16string MarkupState::UpperNameOf(TokenCode token) const
{
    const std::u16string text = TextOf(token);
    const auto parsed = tags_->ParseMarkup(text);
    return parsed && parsed->kind == MarkupKind::StartTag ? UpperCaseName(parsed->name) : std::u16string();
}

// A start tag that implies the end of open elements (a list item ends the list item before
// it, a row the row and cells before it, a block the paragraph it stands in) moves the
// current point out of them; their end tags stay missing, as in the source.
void MarkupState::CloseImplicitly(TokenCode startTag)
{
    const std::u16string name = UpperNameOf(startTag);
    if (name.empty())
        return;
    std::size_t outermost = kTop;
    for (const ImpliedEnd& rule : kImpliedEnds) {
        if (rule.opener != name)
            continue;
        for (std::size_t at = current_; at != kTop; at = entries_[at].parent) {
            const std::u16string open = UpperNameOf(entries_[at].token);
            if (NameIn(open, rule.within))
                break;
            if (NameIn(open, rule.closes))
                outermost = at;
        }
    }
    if (std::find(std::begin(kParagraphClosers), std::end(kParagraphClosers), name) != std::end(kParagraphClosers)) {
        for (std::size_t at = current_; at != kTop; at = entries_[at].parent) {
            const std::u16string open = UpperNameOf(entries_[at].token);
            if (NameIn(open, kParagraph)) {
                outermost = outermost == kTop ? at : std::min(outermost, at);
                break;
            }
            if (tags_->IsBreaking(TextOf(entries_[at].token)))
                break;
        }
    }
    if (outermost != kTop)
        current_ = entries_[outermost].parent;
}

// The elements above a recorded piece of content enclose content; marking stops at the
// first element already marked, since everything above it was marked with it.
void MarkupState::MarkEnclosing(std::size_t entry)
{
    for (std::size_t at = entries_[entry].parent; at != kTop && !enclosing_.contains(SerialOf(entries_[at].token));
         at = entries_[at].parent)
        enclosing_.insert(SerialOf(entries_[at].token));
}

bool MarkupState::EnclosesContent(TokenCode startTag) const
{
    return enclosing_.contains(SerialOf(startTag));
}

void MarkupState::LinkToPrecedingMarkup(TokenCode token)
{
    if (TypeOf(token) == kTokenEndOfSentence) {
        lastMarkup_ = kNoToken;
        return;
    }
    if (IsWhiteSpace(token))
        return;
    const auto text = textTable_->TextOf(token);
    const bool markup = tags_->IsMarkupType(TypeOf(token)) && text && tags_->ParseMarkup(*text);
    if (lastMarkup_ != kNoToken)
        context_[SerialOf(token)] = lastMarkup_;
    lastMarkup_ = markup ? token : kNoToken;
}

// The end tag closes the innermost open element it matches, and with it every element
// opened inside that one; the current point moves to the element around it. An end tag
// that matches no open element (within the element its own element requires) is kept
// as it stands and changes nothing.
void MarkupState::Close(TokenCode endTag)
{
    const std::u16string endText = TextOf(endTag);
    for (std::size_t at = current_; at != kTop; at = entries_[at].parent) {
        const TokenCode start = entries_[at].token;
        const std::u16string startText = TextOf(start);
        if (tags_->EndTagMatches(startText, endText)) {
            pairs_.emplace(SerialOf(start), endTag);
            if (enclosing_.contains(SerialOf(start)))
                enclosing_.insert(SerialOf(endTag));
            Append(endTag);
            current_ = entries_[at].parent;
            pending_ = current_ != kTop ? entries_[current_].token : kNoToken;
            return;
        }
        if (tags_->IsRequiredContainer(startText, endText))
            break;
    }
    Append(endTag);
}

void MarkupState::LoadTagNames(const std::vector<std::u16string>& texts)
{
    entries_.clear();
    entryBySerial_.clear();
    pairs_.clear();
    context_.clear();
    enclosing_.clear();
    pending_ = kNoToken;
    current_ = kTop;
    lastMarkup_ = kNoToken;
    std::map<std::u16string, std::vector<TokenCode>> unpairedStarts;
    for (const std::u16string& text : texts) {
        const auto parsed = tags_->ParseMarkup(text);
        std::uint32_t type;
        if (text.empty())
            type = kTokenWord;
        else if (parsed && (parsed->kind == MarkupKind::StartTag || tags_->IsEmptyTag(text)))
            type = kTokenStartTag;
        else if (parsed && parsed->kind == MarkupKind::EndTag)
            type = kTokenEndTag;
        else if (parsed)
            type = kTokenCharacterReference;
        else
            continue;
        const TokenCode token = generator_->NewId(type);
        textTable_->Add(token, text);
        AddToken(token);
        if (!parsed)
            continue;
        std::vector<TokenCode>& starts = unpairedStarts[UpperCaseName(parsed->name)];
        if (parsed->kind == MarkupKind::StartTag) {
            starts.push_back(token);
        } else if (parsed->kind == MarkupKind::EndTag) {
            for (TokenCode start : starts)
                pairs_.emplace(SerialOf(start), token);
            starts.clear();
        }
    }
    AddToken(generator_->NewId(kTokenEndOfSentence));
}

std::vector<TokenCode> MarkupState::OpenTags()
{
    std::vector<TokenCode> open;
    for (std::size_t at = current_; at != kTop; at = entries_[at].parent)
        open.push_back(entries_[at].token);
    std::reverse(open.begin(), open.end());
    if (pending_ == kNoToken) {
        const TokenCode word = generator_->NewId(kTokenWord);
        textTable_->Add(word, u"");
        open.push_back(word);
    }
    return open;
}

std::vector<std::u16string> MarkupState::OpenTagTexts()
{
    std::vector<std::u16string> texts;
    for (TokenCode token : OpenTags())
        texts.push_back(TextOf(token));
    return texts;
}

bool MarkupState::FindEndTag(TokenCode startTag, TokenCode& endTag) const
{
    const auto found = pairs_.find(SerialOf(startTag));
    if (found == pairs_.end())
        return false;
    endTag = found->second;
    return true;
}

bool MarkupState::FindContextTag(TokenCode token, TokenCode& tag) const
{
    const auto found = context_.find(SerialOf(token));
    if (found == context_.end())
        return false;
    tag = found->second;
    return true;
}

bool MarkupState::CollectContext(TokenCode token, std::vector<TokenCode>& tags) const
{
    std::vector<TokenCode> chain;
    for (TokenCode tag; FindContextTag(token, tag); token = tag)
        chain.push_back(tag);
    tags.insert(tags.end(), chain.rbegin(), chain.rend());
    return !chain.empty();
}

bool MarkupState::AncestorsOf(TokenCode token, std::vector<TokenCode>& ancestors) const
{
    const auto found = entryBySerial_.find(SerialOf(token));
    if (found == entryBySerial_.end())
        return false;
    ancestors.clear();
    for (std::size_t at = entries_[found->second].parent; at != kTop; at = entries_[at].parent)
        ancestors.push_back(entries_[at].token);
    std::reverse(ancestors.begin(), ancestors.end());
    return true;
}

std::vector<TokenCode> MarkupState::TokensAfter(TokenCode token) const
{
    std::vector<TokenCode> after;
    const auto found = entryBySerial_.find(SerialOf(token));
    if (found == entryBySerial_.end())
        return after;
    for (std::size_t at = found->second + 1; at < entries_.size(); ++at) {
        if (TypeOf(entries_[at].token) == kTokenEndOfSentence)
            break;
        after.push_back(entries_[at].token);
    }
    std::reverse(after.begin(), after.end());
    return after;
}

std::optional<bool> MarkupState::RecordedAsMarkup(TokenCode token) const
{
    const auto found = entryBySerial_.find(SerialOf(token));
    return found == entryBySerial_.end() ? std::nullopt : std::optional<bool>(entries_[found->second].markup);
}

std::vector<TokenCode> MarkupState::SentenceUpTo(TokenCode end, const std::function<bool(TokenCode)>& ownEnd) const
{
    std::vector<TokenCode> sentence;
    const auto found = entryBySerial_.find(SerialOf(end));
    if (found == entryBySerial_.end())
        return sentence;
    for (std::size_t at = found->second + 1; at-- > 0;) {
        const TokenCode token = entries_[at].token;
        if (at != found->second && IsSentenceEnd(TypeOf(token)) && !ownEnd(token))
            break;
        sentence.push_back(token);
    }
    std::reverse(sentence.begin(), sentence.end());
    return sentence;
}

void MarkupState::RemoveClosedPairs(std::vector<TokenCode>& tokens) const
{
    std::set<std::uint32_t> present;
    for (TokenCode token : tokens)
        present.insert(SerialOf(token));
    std::set<std::uint32_t> removed;
    for (TokenCode token : tokens) {
        const auto end = pairs_.find(SerialOf(token));
        if (end != pairs_.end() && present.contains(SerialOf(end->second))) {
            removed.insert(SerialOf(token));
            removed.insert(SerialOf(end->second));
        }
    }
    std::erase_if(tokens, [&](TokenCode token) { return removed.contains(SerialOf(token)); });
}

} // namespace framework
