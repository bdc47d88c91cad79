#include "platform/textkit/view/TextBreaks.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace textkit {

namespace {

// How far past a stretch's end its row breaks are looked for, so that the break at its end is
// judged with the characters that follow it, as in the whole text.
constexpr std::size_t kLookAhead = 32;

bool IsAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsIdeograph(char16_t c)
{
    return c >= 0x4E00 && c <= 0x9FFF;
}

// A letter or ideograph after a space, letter, ideograph, 、 or 。 starts a grapheme and is
// part of no sequence that a line rule reads back through.
bool MayStartStretch(std::u16string_view text, std::size_t position)
{
    const char16_t c = text[position];
    const char16_t before = text[position - 1];
    return (IsAsciiLetter(c) || IsIdeograph(c)) &&
           (before == u' ' || IsAsciiLetter(before) || IsIdeograph(before) || before == u'\u3001' ||
            before == u'\u3002');
}

} // namespace

TextBreaks::TextBreaks(std::u16string text, std::size_t stretch)
    : text_(std::move(text)), stretch_(std::max<std::size_t>(stretch, 1)), caretStops_(text_.size() + 1, true)
{
    if (text_.empty()) {
        opportunities_.push_back({0, true});
    }
}

void TextBreaks::FindThrough(std::size_t position)
{
    while (found_ < std::min(position, text_.size())) {
        const std::size_t to = StretchEnd(found_);
        FindStretch(found_, to);
        found_ = to;
    }
}

std::size_t TextBreaks::StretchEnd(std::size_t from) const
{
    std::size_t end = from + stretch_;
    while (end < text_.size() && !MayStartStretch(text_, end)) {
        ++end;
    }
    return std::min(end, text_.size());
}

void TextBreaks::FindStretch(std::size_t from, std::size_t to)
{
    const auto* chars = reinterpret_cast<const QChar*>(text_.data() + from);
    const std::size_t windowEnd = std::min(text_.size(), to + kLookAhead);
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, chars, static_cast<qsizetype>(windowEnd - from));
    for (qsizetype p = lines.toNextBoundary(); p != -1 && from + static_cast<std::size_t>(p) <= to;
         p = lines.toNextBoundary()) {
        if (p > 0) {
            const bool mandatory = lines.boundaryReasons().testFlag(QTextBoundaryFinder::MandatoryBreak);
            opportunities_.push_back({from + static_cast<std::size_t>(p), mandatory});
        }
    }
    if (to == text_.size() && (opportunities_.empty() || opportunities_.back().position != to)) {
        opportunities_.push_back({to, true});
    }
    std::fill(caretStops_.begin() + static_cast<std::ptrdiff_t>(from) + 1,
              caretStops_.begin() + static_cast<std::ptrdiff_t>(to), false);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, chars, static_cast<qsizetype>(to - from));
    for (qsizetype p = graphemes.toNextBoundary(); p != -1; p = graphemes.toNextBoundary()) {
        caretStops_[from + static_cast<std::size_t>(p)] = true;
    }
}

} // namespace textkit
