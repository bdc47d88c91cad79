// The finder's ends as the document applies them: the soundness check against the text
// handed out, the move from the CR LF text to the LF text, and the lengths with the last
// one dropped when the whole text was read.
#include "editor/commands/ScannedSentenceEnds.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

using Ends = std::vector<std::uint32_t>;

struct SoundCase {
    Ends ends;
    std::size_t handedOut;
    bool sound;
};

TEST(ScannedSentenceEnds, OnlyRisingEndsWithinTheTextHandedOutAreSound)
{
    const SoundCase cases[] = {
        {{}, 0, true},          {{3, 6, 8}, 8, true}, {{0}, 5, false},  {{3, 3}, 8, false},
        {{5, 3}, 8, false},     {{9}, 8, false},      {{8}, 8, true},   {{1}, 0, false},
        {{0xFFFFFFFF}, 8, false},
    };
    for (const SoundCase& c : cases)
        EXPECT_EQ(SentenceEndsAreSound(c.ends, c.handedOut), c.sound) << ::testing::PrintToString(c.ends);
}

struct MapCase {
    std::u16string crlf;
    Ends ends;
    Ends mapped;
};

TEST(ScannedSentenceEnds, EndsMoveBackByEveryCrLfPairBeforeThem)
{
    const MapCase cases[] = {
        {u"A. B.", {3, 5}, {3, 5}},
        {u"A.\r\nB.", {4, 6}, {3, 5}},
        {u"A.\r\n\r\nB.", {6, 8}, {4, 6}},
        // A cut between a CR and its LF falls before the LF; one that meets the end before
        // it, or the start, is left out.
        {u"A.\r\nB.", {3, 6}, {2, 5}},
        {u"A.\r\nB.", {2, 3, 6}, {2, 5}},
        {u"\r\nB.", {1, 4}, {3}},
        // A lone CR stays one character.
        {u"A.\rB.", {3, 5}, {3, 5}},
    };
    for (const MapCase& c : cases)
        EXPECT_EQ(MapSentenceEndsToLF(c.crlf, c.ends), c.mapped) << ::testing::PrintToString(c.ends);
}

struct LengthCase {
    Ends ends;
    bool reachedEnd;
    Ends lengths;
    bool reachedEndAfter;
};

TEST(ScannedSentenceEnds, LengthsDropTheTextsEndOnlyWhenSeveralAreLeft)
{
    const LengthCase cases[] = {
        {{3, 6, 8}, false, {3, 3, 2}, false},
        {{3, 6, 8}, true, {3, 3}, false},
        {{8}, true, {8}, true},
        {{8}, false, {8}, false},
        {{}, true, {0}, true},
        {{}, false, {0}, false},
    };
    for (const LengthCase& c : cases) {
        bool reachedEnd = c.reachedEnd;
        EXPECT_EQ(SentenceLengthsFromEnds(c.ends, reachedEnd), c.lengths) << ::testing::PrintToString(c.ends);
        EXPECT_EQ(reachedEnd, c.reachedEndAfter) << ::testing::PrintToString(c.ends);
    }
}

} // namespace
} // namespace editor
