#include "client/framework/TextFitting.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace client {
namespace {

constexpr std::u16string_view kEllipsis = u"...";

bool IsPathSeparator(char16_t c)
{
    return c == u'/' || c == u'\\';
}

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The number of code units of the first and the last character of a non-empty text.
std::size_t FirstCharacterSize(std::u16string_view text)
{
    return text.size() >= 2 && IsHighSurrogate(text[0]) && IsLowSurrogate(text[1]) ? 2 : 1;
}

std::size_t LastCharacterSize(std::u16string_view text)
{
    const std::size_t n = text.size();
    return n >= 2 && IsLowSurrogate(text[n - 1]) && IsHighSurrogate(text[n - 2]) ? 2 : 1;
}

bool IsOneCharacter(std::u16string_view text)
{
    return !text.empty() && FirstCharacterSize(text) == text.size();
}

// The pieces of a text being shortened, the piece that loses characters next (the cursor)
// and where the ellipsis piece stands. Both indexes equal the piece count when unset. Each
// piece is a view of the text or of the ellipsis, and pieces are taken away only near the
// front (the ellipsis stands after at most three), so that a step costs the same however
// long the text is.
class FittingPieces {
public:
    explicit FittingPieces(std::u16string_view text)
    {
        Split(text);
        cursor_ = pieces_.size();
        ellipsis_ = pieces_.size();
    }

    bool Empty() const { return pieces_.empty(); }

    std::u16string Joined() const
    {
        std::u16string joined;
        for (std::u16string_view piece : pieces_)
            joined += piece;
        return joined;
    }

    // Takes one character away, first putting the ellipsis in or choosing the piece to
    // shorten when that is due.
    void Shorten()
    {
        const std::size_t n = pieces_.size();
        if (n == 0)
            return;
        if (cursor_ < n && cursor_ < ellipsis_)
            ShortenBeforeEllipsis();
        else if (cursor_ < n)
            ShortenAfterEllipsis();
        else if (ellipsis_ >= n)
            InsertEllipsis();
        else
            ChooseNextPiece();
    }

private:
    void Split(std::u16string_view text)
    {
        std::size_t start = 0;
        bool seenOther = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char16_t c = text[i];
            if (!IsPathSeparator(c) && seenOther && i > 0 && IsPathSeparator(text[i - 1])) {
                pieces_.push_back(text.substr(start, i - start));
                start = i;
            }
            if (!IsPathSeparator(c))
                seenOther = true;
        }
        if (start < text.size())
            pieces_.push_back(text.substr(start));
    }

    void RemovePiece(std::size_t index) { pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(index)); }

    static void RemoveLastCharacter(std::u16string_view& piece) { piece.remove_suffix(LastCharacterSize(piece)); }

    void ShortenBeforeEllipsis()
    {
        std::u16string_view& piece = pieces_[cursor_];
        if (IsOneCharacter(piece)) {
            RemovePiece(cursor_);
            --ellipsis_;
            cursor_ = pieces_.size();
        } else {
            RemoveLastCharacter(piece);
        }
    }

    void ShortenAfterEllipsis()
    {
        std::u16string_view& piece = pieces_[cursor_];
        if (IsOneCharacter(piece)) {
            RemovePiece(cursor_);
            cursor_ = pieces_.size();
        } else {
            piece.remove_prefix(FirstCharacterSize(piece));
        }
    }

    void InsertEllipsis()
    {
        const std::size_t after = pieces_.size() >= 3 ? 3 : 1;
        pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(after), kEllipsis);
        ellipsis_ = after;
        cursor_ = after - 1;
        Shorten();
    }

    void ChooseNextPiece()
    {
        const std::size_t n = pieces_.size();
        const std::size_t m = ellipsis_;
        switch (n) {
        case 1: {
            std::u16string_view& piece = pieces_[m];
            if (IsOneCharacter(piece))
                RemovePiece(m);
            else
                RemoveLastCharacter(piece);
            return;
        }
        case 2: cursor_ = m == 0 ? 1 : 0; break;
        case 3: cursor_ = 0; break;
        case 4: cursor_ = m == 1 ? 2 : 1; break;
        case 5: cursor_ = m - 1; break;
        default: cursor_ = m + 1; break;
        }
        Shorten();
    }

    // A deque takes pieces away near its front without moving the rest.
    std::deque<std::u16string_view> pieces_;
    std::size_t cursor_ = 0;
    std::size_t ellipsis_ = 0;
};

// The text after `steps` shortening steps.
std::u16string ShortenedText(std::u16string_view text, std::size_t steps)
{
    FittingPieces pieces(text);
    for (std::size_t step = 0; step < steps; ++step)
        pieces.Shorten();
    return pieces.Joined();
}

// The number of steps that leave nothing of the text.
std::size_t StepsToEmpty(std::u16string_view text)
{
    FittingPieces pieces(text);
    std::size_t steps = 0;
    for (; !pieces.Empty(); ++steps)
        pieces.Shorten();
    return steps;
}

std::u16string_view PathSeparator(std::u16string_view path)
{
    if (!path.empty() && path.front() == u'/')
        return u"/";
    return path.find(u'\\') != std::u16string_view::npos ? u"\\" : u"//";
}

// The components between separators (empty where two meet), and the text after the last
// separator when it is not empty.
std::vector<std::u16string> PathComponents(std::u16string_view path, std::u16string_view separator)
{
    std::vector<std::u16string> components;
    std::size_t start = 0;
    for (std::size_t at = path.find(separator); at != std::u16string_view::npos; at = path.find(separator, start)) {
        components.emplace_back(path.substr(start, at - start));
        start = at + separator.size();
    }
    if (start < path.size())
        components.emplace_back(path.substr(start));
    return components;
}

} // namespace

std::u16string FitTextToWindowWidth(const TextMeasure& measure, std::u16string_view text, int maxWidth)
{
    if (measure(text) <= maxWidth)
        return std::u16string(text);
    // Every step after the first takes one character away, so once one of those texts fits,
    // the later ones fit too (with widths that do not grow when a character goes): the first
    // that fits is found by halving the steps between one that is too wide and the empty
    // text. `wide` is always a step whose text is too wide; `fits` one whose text fits or is
    // empty.
    std::size_t wide = 0;
    std::size_t fits = StepsToEmpty(text);
    while (fits - wide > 1) {
        const std::size_t middle = wide + (fits - wide) / 2;
        const std::u16string shortened = ShortenedText(text, middle);
        if (measure(shortened) <= maxWidth)
            fits = middle;
        else
            wide = middle;
    }
    return ShortenedText(text, fits);
}

std::u16string CompactPathToWidth(const TextMeasure& measure, std::u16string_view path, int maxWidth)
{
    const std::u16string_view separator = PathSeparator(path);
    const std::vector<std::u16string> components = PathComponents(path, separator);
    if (components.size() <= 1)
        return std::u16string(path);

    const std::u16string& first = components.front();
    const std::u16string last = std::u16string(separator) + components.back();
    if (measure(kEllipsis) + measure(last) >= maxWidth)
        return last;
    const std::u16string firstAndLast = first + std::u16string(kEllipsis) + last;
    if (measure(firstAndLast) > maxWidth)
        return std::u16string(kEllipsis) + last;

    // Without candidates the whole path (first + last) is the answer; when the first
    // candidate is already too wide, first + "..." + last, which was measured above and fits.
    std::u16string result = components.size() == 2 ? first + last : firstAndLast;
    std::u16string tail = last;
    for (std::size_t i = components.size() - 2; i >= 1; --i) {
        tail = std::u16string(separator) + components[i] + tail;
        std::u16string candidate = i == 1 ? first + tail : first + std::u16string(kEllipsis) + tail;
        if (measure(candidate) >= maxWidth)
            return result;
        result = std::move(candidate);
    }
    return result;
}

} // namespace client
