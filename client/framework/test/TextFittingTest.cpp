#include "client/framework/TextFitting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace client {
namespace {

// Every character is 10 pixels wide, except '.', which is 3, so "..." is 9 pixels; a
// surrogate pair is one 10-pixel character.
int FakeWidth(std::u16string_view text)
{
    int width = 0;
    for (char16_t c : text) {
        if (c >= 0xDC00 && c <= 0xDFFF)
            continue;
        width += c == u'.' ? 3 : 10;
    }
    return width;
}

std::string Narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

struct FitCase {
    std::u16string text;
    int maxWidth;
    std::u16string expected;
};

TEST(FitTextToWindowWidthTest, TextsThatFitAreKeptAndOthersEndDefined)
{
    const FitCase cases[] = {
        {u"short", 50, u"short"}, // exactly as wide as the maximum
        {u"short", 60, u"short"},
        {u"abcdef", 39, u"abc..."}, // one piece: the ellipsis follows it, it loses its end
        // Narrower than "...": what of it fits is left, not the empty text. The steps take
        // the ellipsis apart one dot at a time and stop at the first text that fits, so the
        // empty text comes only below one dot's width (next case), and the dots still tell
        // that a text stands there.
        {u"abcdef", 8, u".."},
        {u"abcdef", 2, u""},        // narrower than "."
        {u"abcdef", 0, u""},
        {u"abcdef", -5, u""},
        {u"", 0, u""},
        {u"", -1, u""},
        {u"\\\\//", 2, u""}, // separators only
        {u"ab\U0001F600\U0001F600", 39, u"ab\U0001F600..."},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(Narrow(FitTextToWindowWidth(FakeWidth, c.text, c.maxWidth)), Narrow(c.expected))
            << Narrow(c.text) << " in " << c.maxWidth;
}

TEST(FitTextToWindowWidthTest, TheOrderInWhichAFourPiecePathLosesCharacters)
{
    // The pieces are "C:\" "Pr\" "Qu\" "f.txt". The ellipsis goes after the third piece,
    // which loses its end; then the second does; then the first; then the last piece loses
    // its beginning, and the ellipsis goes last. Each entry is what the path becomes in a
    // width one pixel narrower than the entry before it.
    const std::u16string steps[] = {
        u"C:\\Pr\\Qu\\f.txt", u"C:\\Pr\\Qu...f.txt", u"C:\\Pr\\Q...f.txt", u"C:\\Pr\\...f.txt",
        u"C:\\Pr...f.txt", u"C:\\P...f.txt", u"C:\\...f.txt", u"C:...f.txt", u"C...f.txt", u"...f.txt",
        u"....txt", u"...txt", u"...xt", u"...t", u"...", u"..", u".", u"",
    };
    const std::u16string& path = steps[0];
    EXPECT_EQ(Narrow(FitTextToWindowWidth(FakeWidth, path, FakeWidth(path))), Narrow(path));
    for (std::size_t i = 1; i < std::size(steps); ++i)
        EXPECT_EQ(Narrow(FitTextToWindowWidth(FakeWidth, path, FakeWidth(steps[i - 1]) - 1)), Narrow(steps[i]))
            << "step " << i;
}

TEST(FitTextToWindowWidthTest, ALongPathIsMeasuredAFewDozenTimesAndLosesItsMiddleFirst)
{
    // The ellipsis goes after "Quill\", which goes; then the pieces after the ellipsis go
    // from the front until five pieces are left.
    std::u16string path = u"C:\\Program Files\\Quill\\";
    for (int folder = 0; folder < 1250; ++folder)
        path += u"dir\\";
    path += u"file.txt";
    int measured = 0;
    const TextMeasure counting = [&measured](std::u16string_view text) {
        ++measured;
        return FakeWidth(text);
    };
    const std::u16string expected = u"C:\\Program Files\\...dir\\file.txt";
    EXPECT_EQ(Narrow(FitTextToWindowWidth(counting, path, FakeWidth(expected))), Narrow(expected));
    EXPECT_LE(measured, 24) << "a text of " << path.size() << " characters";
}

// Whether every surrogate of the text stands in a pair.
bool SurrogatesPaired(const std::u16string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF;
        const bool low = text[i] >= 0xDC00 && text[i] <= 0xDFFF;
        const bool lowFollows = i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (low || (high && !lowFollows))
            return false;
        if (high)
            ++i;
    }
    return true;
}

TEST(FitTextToWindowWidthTest, ASurrogatePairIsRemovedWhole)
{
    const std::u16string texts[] = {u"\U0001F600\U0001F600\U0001F600", u"\U0001F600/\U0001F600/\U0001F600/x\U0001F600"};
    for (const std::u16string& text : texts)
        for (int width = -1; width <= FakeWidth(text); ++width)
            EXPECT_TRUE(SurrogatesPaired(FitTextToWindowWidth(FakeWidth, text, width))) << width;
}

TEST(FitTextToWindowWidthTest, EveryWidthGivesATextThatFitsOrIsEmpty)
{
    const std::u16string texts[] = {u"C:\\Program Files\\Quill\\file.txt", u"/usr/share/quill/dictionaries/main.dic",
                                    u"a/b/c/d/e/f/g/h", u"\\\\server\\share\\x", u"a//b", u"/", u"x"};
    for (const std::u16string& text : texts)
        for (int width = -1; width <= FakeWidth(text) + 1; ++width) {
            const std::u16string fitted = FitTextToWindowWidth(FakeWidth, text, width);
            EXPECT_TRUE(fitted.empty() || FakeWidth(fitted) <= width) << Narrow(text) << " in " << width;
        }
}

TEST(CompactPathToWidthTest, MiddleComponentsGiveWayToAnEllipsis)
{
    const std::u16string path = u"C:\\a\\b\\c\\file.txt";
    const FitCase cases[] = {
        // fits C:...\c\file.txt but not C:...\b\c\file.txt
        {path, FakeWidth(u"C:...\\c\\file.txt") + 5, u"C:...\\c\\file.txt"},
        // the whole path fits
        {path, FakeWidth(path) + 1, path},
        // candidates exactly as wide as the maximum are too wide
        {path, FakeWidth(path), u"C:...\\b\\c\\file.txt"},
        {path, FakeWidth(u"C:...\\c\\file.txt"), u"C:...\\file.txt"},
        // the first candidate is too wide: first + "..." + last, which fits
        {path, FakeWidth(u"C:...\\file.txt"), u"C:...\\file.txt"},
        // first + "..." + last is too wide
        {path, FakeWidth(u"C:...\\file.txt") - 1, u"...\\file.txt"},
        // not even "..." + last fits, or it is exactly as wide
        {path, FakeWidth(u"...\\file.txt"), u"\\file.txt"},
        {path, 0, u"\\file.txt"},
        {path, -3, u"\\file.txt"},
        // no separator: unchanged
        {u"file.txt", 5, u"file.txt"},
        {u"", 5, u""},
        // a path of this platform uses '/'
        {u"/home/user/docs/file.txt", FakeWidth(u".../docs/file.txt") + 1, u".../docs/file.txt"},
        {u"/home/user/docs/file.txt", FakeWidth(u"/home/user/docs/file.txt") + 1, u"/home/user/docs/file.txt"},
        {u"/home/user/docs/file.txt", FakeWidth(u"/file.txt...") + 1, u".../file.txt"},
        // a two-component path that fits beside the ellipsis is returned whole
        {u"C:\\file.txt", FakeWidth(u"C:...\\file.txt"), u"C:\\file.txt"},
        // other texts split at "//"
        {u"http://host/x", 1000, u"http://host/x"},
        {u"a//b//c", FakeWidth(u"a...//c"), u"a...//c"},
        // separators only
        {u"\\\\\\", 1, u"\\"},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(Narrow(CompactPathToWidth(FakeWidth, c.text, c.maxWidth)), Narrow(c.expected))
            << Narrow(c.text) << " in " << c.maxWidth;
}

} // namespace
} // namespace client
