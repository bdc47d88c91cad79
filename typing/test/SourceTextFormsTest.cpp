/*
 * Runs tables of texts through SourceTextForms::From and compares the two strings it yields, CR LF
 * line ends for storing and LF for the engine. A second table cuts one text at lengths around the
 * limit. It shows that TooLong measures the LF form, not what was typed.
 */
#include "typing/SourceTextForms.h"

#include <gtest/gtest.h>

namespace typing {
namespace {

struct FormsCase {
    std::u16string typed;
    std::u16string stored;
    std::u16string engine;
};

TEST(SourceTextForms, LineEndsOfEveryKindBecomeCRLFStoredAndLFForTheEngine)
{
    // Texts holding a NUL are built with an explicit length, as construction from a bare pointer
    // would stop there. A CR directly before CR LF ends a line by itself, and unpaired surrogates
    // pass through unchanged.
    const std::vector<FormsCase> cases = {
        {u"", u"", u""},
        {u"one", u"one", u"one"},
        {u"a\r\nb", u"a\r\nb", u"a\nb"},
        {u"a\nb", u"a\r\nb", u"a\nb"},
        {u"a\rb", u"a\r\nb", u"a\nb"},
        {u"a\r\r\nb\r", u"a\r\n\r\nb\r\n", u"a\n\nb\n"},
        {std::u16string(u"x\0y\x01", 4), std::u16string(u"x\0y\x01", 4), std::u16string(u"x\0y\x01", 4)},
        {u"\xD800z\xDC00", u"\xD800z\xDC00", u"\xD800z\xDC00"},
    };
    for (const FormsCase& c : cases) {
        const SourceTextForms forms = SourceTextForms::From(c.typed);
        EXPECT_EQ(forms.stored, c.stored);
        EXPECT_EQ(forms.engine, c.engine);
    }
}

struct LengthCase {
    std::u16string text;
    bool tooLong;
};

TEST(SourceTextForms, TheLimitCountsCharactersOfTheEngineForm)
{
    // A line is ten units stored but nine for the engine, so the 1138-unit prefix counts as 113 *
    // 9 + 8 = 1025, one over the limit.
    std::u16string crlfLines;
    while (crlfLines.size() < 1500)
        crlfLines += u"abcdefgh\r\n";
    const std::vector<LengthCase> cases = {
        {std::u16string(1024, u'a'), false},
        {std::u16string(1025, u'a'), true},
        // 1000 characters with CR LF line ends: 100 lines of nine characters and a line end.
        {crlfLines.substr(0, 1000), false},
        // 113 lines and eight letters: 1137 characters stored, 1024 in the engine's form.
        {crlfLines.substr(0, 1137), false},
        {crlfLines.substr(0, 1138), true},
    };
    for (const LengthCase& c : cases)
        EXPECT_EQ(SourceTextForms::From(c.text).TooLong(), c.tooLong) << c.text.size();
}

} // namespace
} // namespace typing
