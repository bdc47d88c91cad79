// Where the library cuts its text into sentences, overlong sentences without an end included.
#include "platform/jaen-lib/SentenceCutter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using jaenlib::kMaxSentenceBytes;
using jaenlib::kProtectClose;
using jaenlib::kProtectOpen;
using jaenlib::NextSentence;

// Walks the text as a caller would: the next search starts at the end of the last span. A span may
// start later than that, which is how blanks and line breaks between sentences drop out of the
// result.
std::vector<std::string> Sentences(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    while (auto span = NextSentence(text, from)) {
        out.push_back(text.substr(span->start, span->end - span->start));
        from = span->end;
    }
    return out;
}

// Adds whole pieces only, so the result may exceed `bytes` by less than one piece. An empty piece
// with a bound above zero would loop for ever.
std::string Repeat(const std::string& piece, std::size_t bytes)
{
    std::string out;
    while (out.size() < bytes)
        out += piece;
    return out;
}

TEST(SentenceCutter, EndsMarksAndLineBreaksCutSentences)
{
    EXPECT_EQ(Sentences("犬が来た。猫も来た！"), (std::vector<std::string>{"犬が来た。", "猫も来た！"}));
    EXPECT_EQ(Sentences("「行こう。」と言った。"), (std::vector<std::string>{"「行こう。」と言った。"}));
    EXPECT_EQ(Sentences("一行目\n二行目"), (std::vector<std::string>{"一行目", "二行目"}));
    EXPECT_TRUE(Sentences("　 \n").empty());
}

TEST(SentenceCutter, AFullStopInsideLatinTextEndsNoSentence)
{
    struct Case {
        const char* text;
        std::vector<std::string> sentences;
    };
    // Title and initials hold a sentence together on one line only: "Ｍｒ．" before a line break is
    // cut, and "Ａ．" followed by Japanese ends its sentence.
    const Case cases[] = {
        {"Ｍｒ．　Ｇｒａｙは医者です。", {"Ｍｒ．　Ｇｒａｙは医者です。"}},
        {"ｍｒｓ． Ｌｅｅが来た。", {"ｍｒｓ． Ｌｅｅが来た。"}},
        {"Dr. Brownに会った。", {"Dr. Brownに会った。"}},
        {"Ｊ．　Ｋｉｍが書いた。", {"Ｊ．　Ｋｉｍが書いた。"}},
        {"Ｕ．Ｓ．Ａ．に行った。", {"Ｕ．Ｓ．Ａ．に行った。"}},
        {"ｗｗｗ．ｑｕｉｌｌ．ｎｅｔを見た。", {"ｗｗｗ．ｑｕｉｌｌ．ｎｅｔを見た。"}},
        // An English word that is no title ends its sentence as Japanese does.
        {"Ｉ　ｓａｗ　ｉｔ．　Ｙｏｕ　ｄｉｄ　ｔｏｏ．", {"Ｉ　ｓａｗ　ｉｔ．", "Ｙｏｕ　ｄｉｄ　ｔｏｏ．"}},
        {"私はＡ．彼はＢ．", {"私はＡ．", "彼はＢ．"}},
        {"Ｍｒ．\n次の行。", {"Ｍｒ．", "次の行。"}},
        {"これは本．あれはペン．", {"これは本．", "あれはペン．"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sentences(c.text), c.sentences) << c.text;
}

TEST(SentenceCutter, ARunWithoutAnEndIsCutAtItsLastCommaBeforeTheBound)
{
    const std::string clause = "長い道を歩いて、";
    const std::string text = Repeat(clause, 3 * kMaxSentenceBytes);
    std::vector<std::string> parts = Sentences(text);
    ASSERT_GT(parts.size(), 2u);
    std::string joined;
    for (const std::string& part : parts) {
        EXPECT_LE(part.size(), kMaxSentenceBytes);
        // The address comparison picks out the last part, which holds the rest of the text and
        // need not end in a comma.
        EXPECT_TRUE(part.ends_with("、") || &part == &parts.back()) << part.size();
        joined += part;
    }
    // Joining the parts must give back the text, so a forced cut drops no bytes.
    EXPECT_EQ(joined, text);
}

TEST(SentenceCutter, ARunWithoutCommasIsCutAtTheBoundOnACharacter)
{
    const std::string text = Repeat("猫の", 2 * kMaxSentenceBytes + 10);
    std::vector<std::string> parts = Sentences(text);
    ASSERT_EQ(parts.size(), 3u);
    // "猫の" is six bytes of UTF-8, three to a character, so an exact fit needs a bound divisible by
    // three. Two full parts then leave 10 to 15 bytes for the third.
    EXPECT_EQ(parts[0].size(), kMaxSentenceBytes);
    EXPECT_EQ(parts[0] + parts[1] + parts[2], text);
}

TEST(SentenceCutter, AProtectedSpanIsNeverCutButAnOverlongOneEndsItsSentence)
{
    // The span is full of commas and over twice the bound, yet the cut comes only after its
    // closing mark.
    const std::string span = std::string(kProtectOpen) + Repeat("ab, ", 2 * kMaxSentenceBytes) + std::string(kProtectClose);
    EXPECT_EQ(Sentences("前に" + span + "を置く。"), (std::vector<std::string>{"前に" + span, "を置く。"}));
}

} // namespace
