#include "bench/lexicon/ReferenceEvidence.h"

#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

namespace bench {
namespace {

std::string Sjis(std::string_view utf8) { return text::FromUtf16(text::FromUtf8(utf8), CP_SHIFT_JIS); }

TEST(ReferenceEvidence, StemIsTheTextBeforeItsFirstAsciiCharacter)
{
    const struct {
        const char* stored;
        const char* stem;
    } cases[] = {
        {"食べ-", "食べ"}, {"走r-", "走"}, {"学校", "学校"}, {"静か-ni", "静か"}, {"su-", ""}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoredStem(Sjis(c.stored)), Sjis(c.stem)) << c.stored;
}

TEST(ReferenceEvidence, ALoneKanaStemNeedsItsDictionaryForm)
{
    const struct {
        const char* stem;
        const char* form;
        const char* evidence;
    } cases[] = {
        {"走", "走る", "走"},         // one kanji is specific enough
        {"食べ", "食べる", "食べ"},   // so are two characters, kana or not
        {"あげ", "あげる", "あげ"},
        {"カメラ", "カメラ", "カメラ"},
        {"な", "なる", "なる"},       // a lone kana only with its ending
        {"い", "いる", "いる"},
        {"ね", "ね", ""},             // a one-kana word shows nothing
        {"ア", "ア", ""},
        {"", "する", ""},             // no stem, no evidence
    };
    for (const auto& c : cases)
        EXPECT_EQ(Evidence(Sjis(c.stem), Sjis(c.form)), Sjis(c.evidence)) << c.stem;
}

TEST(ReferenceEvidence, OccursOnlyAtCharacterBoundaries)
{
    const struct {
        const char* reference;
        const char* text;
        bool occurs;
    } cases[] = {
        {"私は毎朝走る。", "走", true},
        {"私は毎朝走る。", "走る。", true},
        {"私は毎朝走る。", "歩", false},
        {"雨がふる", "ふる", true},   // at the end
        {"ふる雨", "ふる", true},     // at the start
        {"雨", "雨が", false},        // longer than the reference
        {"雨", "", false},            // an empty text occurs nowhere
        {"abcア", "ア", true},        // after single-byte characters
    };
    for (const auto& c : cases)
        EXPECT_EQ(OccursInReference(Sjis(c.reference), Sjis(c.text)), c.occurs) << c.reference << " / " << c.text;
}

// Shift-JIS 「ア」 is 0x83 0x41 and 「あ」 0x82 0xA0: the bytes 0x41 0x82 0xA0 of アあ hold
// the single-byte A and あ, which only a match inside ア's second byte would find.
TEST(ReferenceEvidence, DoesNotMatchAcrossTheSecondByteOfACharacter)
{
    const std::string reference = Sjis("アあ");
    ASSERT_EQ(reference, "\x83\x41\x82\xA0");
    EXPECT_FALSE(OccursInReference(reference, "A"));
    EXPECT_FALSE(OccursInReference(reference, "\x41\x82\xA0"));
    EXPECT_TRUE(OccursInReference(reference, Sjis("あ")));
    EXPECT_TRUE(OccursInReference(Sjis("Aあ"), "\x41\x82\xA0"));
}

} // namespace
} // namespace bench
