/*
 * Cuts a character stream into SGML tokens: tags, references, comment openers and closers, and
 * single characters for the rest. Each Scan yields one token, through ScanRaw inside an atomic
 * element and ScanOrdinary elsewhere. The matchers look ahead with At, which fetches input on
 * demand, and return a length, 0 for no match; only then does Scan move the position on. The dead
 * ends and remembered searches are positions in the same buffer and have to shift with it.
 */
#include "engine/framework/SGMLFlexLexer.h"

#include "engine/framework/MarkupTags.h"

namespace framework {

namespace {

constexpr std::size_t kNone = std::u16string::npos;
// Consumed characters are dropped from the buffer once there are this many.
constexpr std::size_t kDropThreshold = 0x10000;

bool IsReferenceNameCharacter(std::int32_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
           c == u'-';
}

} // namespace

// Gives -1 only when the input has ended. Any call may append to the buffer and so move it, which
// is why the callers take a view of a tag only after its matching is done.
std::int32_t SGMLFlexLexer::At(std::size_t at)
{
    while (at >= buffer_.size() && !inputEnded_) {
        const std::size_t delivered = input_(chunk_.data(), chunk_.size());
        buffer_.append(chunk_.data(), delivered);
        // Keeps one flag for every buffered character, the new ones starting as false.
        deadEnds_.resize(buffer_.size());
        inputEnded_ = delivered == 0;
    }
    return at < buffer_.size() ? buffer_[at] : -1;
}

std::size_t SGMLFlexLexer::Find(char16_t c, std::size_t from)
{
    for (Search& search : searches_) {
        if (search.c != c)
            continue;
        // The last search for a character answers later ones: if it began at 10 and found 50, any
        // start from 10 to 50 gives 50. If it found nothing, any start from 10 on gives nothing,
        // since the input had ended by then.
        if (search.valid && from >= search.from && (search.found == kNone || from <= search.found))
            return search.found;
        std::size_t at = from;
        while (At(at) >= 0 && buffer_[at] != c)
            ++at;
        search = {c, from, At(at) >= 0 ? at : kNone, true};
        return search.found;
    }
    return kNone;
}

bool SGMLFlexLexer::StartsWith(std::size_t at, std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (At(at + i) != text[i])
            return false;
    }
    return true;
}

void SGMLFlexLexer::DropConsumed()
{
    // Erasing moves all the remaining characters, so it waits for 65536 consumed ones instead of
    // running at each token.
    if (position_ < kDropThreshold)
        return;
    buffer_.erase(0, position_);
    deadEnds_.erase(deadEnds_.begin(), deadEnds_.begin() + static_cast<std::ptrdiff_t>(position_));
    for (Search& search : searches_) {
        // A search begun in the dropped part is forgotten; the others shift. With 70000 characters
        // dropped, a search from 70010 that found 70050 becomes one from 10 that found 50.
        search.valid = search.valid && search.from >= position_;
        if (search.valid) {
            search.from -= position_;
            if (search.found != kNone)
                search.found -= position_;
        }
    }
    position_ = 0;
}

bool SGMLFlexLexer::Scan(std::uint32_t& type)
{
    // Done between tokens, when no matcher holds a position. It ends the life of the previous
    // match, which is a view into this buffer.
    DropConsumed();
    if (At(position_) < 0) {
        match_ = {};
        return false;
    }
    std::size_t length = 0;
    type = condition_ == Condition::Raw ? ScanRaw(length) : ScanOrdinary(length);
    // Taken after the scan, whose lookahead may have moved the buffer; it holds until the next
    // Scan.
    match_ = std::u16string_view(buffer_).substr(position_, length);
    position_ += length;
    return true;
}

std::uint32_t SGMLFlexLexer::ScanOrdinary(std::size_t& length)
{
    // The rules for "<" and "&" apply inside comments too; only the closing mark depends on the
    // condition.
    const std::int32_t c = At(position_);
    if (c == u'<') {
        std::uint32_t type = 0;
        length = MatchLessThan(type);
        if (length > 0)
            return type;
    } else if (c == u'&') {
        length = MatchReference();
        if (length > 0)
            return kTokenCharacterReference;
    } else if (c == u'-' && condition_ == Condition::InComment && StartsWith(position_, u"-->")) {
        length = 3;
        condition_ = Condition::Ordinary;
        return kMarkupCommentEnd;
    }
    // A character that begins no match is text by itself, so every Scan moves on by at least one.
    length = 1;
    return kTokenWord;
}

// The rules that begin with "<", longest match first, the earlier rule on a tie: a start
// tag, "<>", an end tag, "<!--" (a comment opener, or a whole empty comment when only "-"
// and ">" follow), else the "<" alone.
std::size_t SGMLFlexLexer::MatchLessThan(std::uint32_t& type)
{
    // A comment opener never matches here, because a tag body refuses two hyphens in a row.
    const std::size_t startTag = MatchStartTag();
    const std::size_t emptyTag = StartsWith(position_, u"<>") ? (At(position_ + 2) == u'\n' ? 3 : 2) : 0;
    const std::size_t endTag = MatchEndTag();
    std::size_t comment = 0;
    std::size_t emptyComment = 0;
    // With two more hyphens and a ">" the length is 4 + 2 + 1 = 7, which beats the opener's 4, so
    // the lexer does not enter a comment.
    if (StartsWith(position_, u"<!--")) {
        comment = 4;
        std::size_t at = position_ + 4;
        while (At(at) == u'-')
            ++at;
        if (At(at) == u'>')
            emptyComment = at + 1 - position_;
    }
    const std::size_t longest = std::max({startTag, emptyTag, endTag, comment, emptyComment});
    if (longest == 0)
        return 0;
    if (longest == startTag) {
        // Called only once the start tag has won, since it can switch the condition to raw.
        type = StartTagAction(std::u16string_view(buffer_).substr(position_, startTag));
    } else if (longest == emptyTag) {
        type = kTokenStartTag;
    } else if (longest == endTag) {
        type = kTokenEndTag;
    } else if (longest == comment) {
        type = kMarkupCommentStart;
        condition_ = Condition::InComment;
    } else {
        type = kTokenStartTag;
    }
    return longest;
}

// "&", an optional "#", name characters or "-", then ";" or a line feed (both kept), or a
// following space (not kept).
std::size_t SGMLFlexLexer::MatchReference()
{
    std::size_t at = position_ + 1;
    if (At(at) == u'#')
        ++at;
    const std::size_t nameStart = at;
    while (IsReferenceNameCharacter(At(at)))
        ++at;
    // At least one name character is needed, so "&;" and "&#;" are plain text.
    if (at == nameStart)
        return 0;
    const std::int32_t next = At(at);
    if (next == u';' || next == u'\n')
        return at + 1 - position_;
    // "&lt;" gives 4; "&lt" before a space gives 3 and leaves the space for the next token; "&lt,"
    // gives 0, so its "&" becomes text.
    return next == u' ' ? at - position_ : 0;
}

std::size_t SGMLFlexLexer::MatchStartTag()
{
    const std::int32_t first = At(position_ + 1);
    // Tested apart, as the body match starts one character later. A space is not refused, so "<"
    // followed by a space can still open a tag.
    if (first < 0 || first == u'"' || first == u'-' || first == u'/' || first == u'[' || first == u']' || first == u'>')
        return 0;
    const std::size_t end = MatchTagBody(position_ + 2);
    if (end == 0)
        return 0;
    // A line feed right behind a start tag belongs to the tag; MatchEndTag leaves it in the text.
    return (At(end) == u'\n' ? end + 1 : end) - position_;
}

std::size_t SGMLFlexLexer::MatchEndTag()
{
    if (!StartsWith(position_, u"</"))
        return 0;
    const std::size_t end = MatchTagBody(position_ + 2);
    return end == 0 ? 0 : end - position_;
}

// The tag body: ordinary characters; double-quoted strings without a line feed;
// single-quoted strings (a "'" without a closing partner is an ordinary character);
// bracketed sections; a "-" followed by a character other than "-" and ">". The match
// from a position outside quotes and brackets depends on that position alone, so every
// such position of a failed match is a dead end for later matches too.
std::size_t SGMLFlexLexer::MatchTagBody(std::size_t at)
{
    std::vector<std::size_t> visited;
    const auto fail = [&] {
        for (std::size_t position : visited)
            deadEnds_[position] = true;
        return std::size_t{0};
    };
    for (;;) {
        const std::int32_t c = At(at);
        // Saves rescanning: without it, every one of many unclosed "<" would be followed to the
        // end of the input again.
        if (c >= 0 && deadEnds_[at])
            return fail();
        // Positions inside strings and brackets are not noted, because there the same characters
        // would be read differently.
        if (c >= 0)
            visited.push_back(at);
        switch (c) {
        case -1:
        case u']':
            return fail();
        case u'>':
            return at + 1;
        case u'"':
            do
                ++at;
            while (At(at) >= 0 && buffer_[at] != u'"' && buffer_[at] != u'\n');
            if (At(at) != u'"')
                return fail();
            ++at;
            break;
        case u'\'': {
            // The search crosses line feeds, so unlike a double-quoted string this one may span
            // lines.
            const std::size_t close = Find(u'\'', at + 1);
            at = close == kNone ? at + 1 : close + 1;
            break;
        }
        case u'[': {
            // Brackets do not nest: the first "]" closes the section, and a second one outside it
            // makes the match fail.
            const std::size_t close = Find(u']', at + 1);
            if (close == kNone)
                return fail();
            at = close + 1;
            break;
        }
        case u'-': {
            // The character after the hyphen is passed over together with it, so a quote in that
            // place opens no string.
            const std::int32_t next = At(at + 1);
            if (next < 0 || next == u'-' || next == u'>')
                return fail();
            at += 2;
            break;
        }
        default:
            ++at;
            break;
        }
    }
}

std::uint32_t SGMLFlexLexer::StartTagAction(std::u16string_view tag)
{
    if (atomicNesting_ != 0 && NameOf(tag) == atomicName_) {
        ++atomicNesting_;
        condition_ = Condition::Raw;
    } else if (IsAtomic(tag)) {
        atomicName_ = NameOf(tag);
        atomicNesting_ = 1;
        // An atomic element may begin inside a comment; its end then has to lead back there and
        // not to ordinary text.
        beforeRaw_ = condition_;
        condition_ = Condition::Raw;
    }
    return kTokenStartTag;
}

// Inside an atomic element only its own end tag is markup; every other character,
// those of other tags included, is text.
std::uint32_t SGMLFlexLexer::ScanRaw(std::size_t& length)
{
    length = 1;
    if (At(position_) != u'<')
        return kTokenWord;
    if (const std::size_t startTag = MatchStartTag(); startTag > 0) {
        // The tag is only counted. Its "<" goes out as text and the rest follows one character per
        // Scan.
        CountNestedAtomic(std::u16string_view(buffer_).substr(position_, startTag));
        return kTokenWord;
    }
    const std::size_t endTag = MatchEndTag();
    if (endTag > 0 && ClosesAtomic(std::u16string_view(buffer_).substr(position_, endTag))) {
        length = endTag;
        return kTokenEndTag;
    }
    return kTokenWord;
}

void SGMLFlexLexer::CountNestedAtomic(std::u16string_view tag)
{
    if (atomicNesting_ != 0 && NameOf(tag) == atomicName_) {
        ++atomicNesting_;
    } else if (IsAtomic(tag)) {
        atomicName_ = NameOf(tag);
        atomicNesting_ = 1;
    }
}

// For two start tags and two end tags of one name the count runs 1, 2, 1, 0, so the first end tag
// stays text and only the second is returned as a tag.
bool SGMLFlexLexer::ClosesAtomic(std::u16string_view endTag)
{
    if (NameOf(endTag) != atomicName_)
        return false;
    if (atomicNesting_ > 0)
        --atomicNesting_;
    if (atomicNesting_ != 0)
        return false;
    atomicName_.clear();
    condition_ = beforeRaw_;
    return true;
}

bool SGMLFlexLexer::IsAtomic(std::u16string_view tag) const
{
    // Raw scanning ends only at a matching end tag, so a tag that counts as empty must not start
    // it.
    if (tags_ == nullptr || tags_->IsEmptyTag(tag))
        return false;
    const TagInfo* info = tags_->FindTag(tag);
    return info != nullptr && info->treatAsEmpty;
}

std::u16string SGMLFlexLexer::NameOf(std::u16string_view tag) const
{
    if (tags_ == nullptr)
        return {};
    const auto parsed = tags_->ParseMarkup(tag);
    // Upper-cased so that a start tag and its end tag match whatever their case; a tag that cannot
    // be parsed gives an empty name.
    return parsed ? UpperCaseName(parsed->name) : std::u16string();
}

} // namespace framework
