/*
 * Hand-made pairs of source and output sentences go through CheckTranslation, with Dictionary
 * answering for single words, and the resulting faults, counts and printed figures are compared
 * with fixed values. Paragraph joining is tested on a literal text, so no installed file is read.
 */
#include "common/services/test/RealTexts.h"

#include <gtest/gtest.h>

namespace realtext {
namespace {

// A translation that knows two words standing alone.
std::u16string Dictionary(std::u16string_view word)
{
    if (word == u"book")
        return u"本";
    if (word == u"reads")
        return u"読む";
    // The answer still contains the word, so CheckTranslation counts it as lacking in spite of the
    // particle.
    if (word == u"zyzzly")
        return u"zyzzly に";
    // Other words come back unchanged and so count as lacking: "boy" left in an output is no
    // fault, while "book" or "reads" is.
    return std::u16string(word);
}

// Keeps what stands before the first colon, so "number lost: 12 of ..." becomes "number lost".
std::vector<std::string> FaultKinds(const Figures& figures)
{
    std::vector<std::string> kinds;
    for (const std::string& fault : figures.faults)
        kinds.push_back(fault.substr(0, fault.find(':')));
    return kinds;
}

TEST(RealTexts, EachCheckFindsItsFaultAndOnlyIt)
{
    struct Case {
        const char* name;
        TranslatedSentence sentence;
        std::vector<std::string> faults;
    };
    // Where numbers run together, the wide digits form the single run 202215, so 2022 and 15 are
    // both missing and give a fault each. In "book 2" the blank keeps "book" from being glued to
    // the digit, so it is reported, unlike "book2".
    const Case cases[] = {
        {"translated", {u"a) The boy reads (1) a book.", u"ａ）少年は（１）本を読む。"}, {}},
        {"untranslated", {u"The boy reads a book.", u"The boy reads a book."}, {"untranslated"}},
        {"too long", {u"The boy reads a book.", u"The boy reads a book.", true}, {}},
        {"a line of names and addresses", {u"Zed Quill <zq@example.org>", u"Zed Quill <zq@example.org>"}, {}},
        {"a known word passed through", {u"The boy reads a book.", u"少年は book を読む。"}, {"passed through"}},
        {"a word the dictionary lacks", {u"The boy reads a zyzzle.", u"少年は zyzzle を読む。"}, {}},
        {"a word the dictionary lacks, a particle beside it", {u"The boy reads zyzzly.", u"少年は zyzzly に読む。"}, {}},
        {"a name", {u"The boy reads Quillbrook.", u"少年は Quillbrook を読む。"}, {}},
        {"a file name", {u"The boy reads sources.list now.", u"少年は今 sources.list を読む。"}, {}},
        {"a word glued to a number", {u"The boy reads book2 now.", u"少年は今 book2 を読む。"}, {}},
        {"a known word beside a number", {u"The boy reads book 2 now.", u"少年は今 book ２を読む。"}, {"passed through"}},
        {"an address written apart", {u"Set Acquire::gzipIndexes now.", u"今 Acquire :: gzipIndexes を設定する。"}, {}},
        {"a word made up", {u"The boy reads a book.", u"少年は bookr を読む。"}, {"made up"}},
        {"a number lost", {u"The boy reads 12 books.", u"少年は本を読む。"}, {"number lost"}},
        {"two numbers run together", {u"In 2022 15 boys read.", u"２０２２１５少年が読んだ。"},
         {"number lost", "number lost"}},
        {"a label lost", {u"b) The boy reads a book.", u"）少年は本を読む。"}, {"label lost"}},
        {"a label kept wide", {u"(c) The boy reads a book.", u"（ｃ）少年は本を読む。"}, {}},
        {"a question mark made", {u"The boy reads a café book.", u"少年はカフ?本を読む。"}, {"\"?\" made"}},
        {"a question mark kept", {u"Does the boy read?", u"少年は読むか？"}, {}},
    };
    // Names are gathered over all sentences of a call, so each case goes alone; a name in one
    // would excuse the same word in another.
    for (const Case& c : cases) {
        const Figures figures = CheckTranslation({c.sentence}, Dictionary);
        EXPECT_EQ(FaultKinds(figures), c.faults) << c.name;
        EXPECT_EQ(figures.sentences, 1u) << c.name;
        EXPECT_EQ(figures.tooLong, c.sentence.tooLong ? 1u : 0u) << c.name;
    }
}

TEST(RealTexts, FiguresCountSentencesAndWordsPassedThroughMostFrequentFirst)
{
    // Quillbrook opens the first sentence but is a name through the second. "Zed" is too short to
    // be counted, and the third entry has no word, so it is no sentence.
    const Figures figures =
        CheckTranslation({{u"Quillbrook reads.", u"Quillbrook reads."},
                          {u"Zed reads a book by Quillbrook.", u"Zed が Quillbrook の本を読む。"},
                          {u"\n\n", u"\n\n"}},
                         Dictionary);
    EXPECT_EQ(figures.sentences, 2u);
    EXPECT_EQ(figures.translated, 1u);
    EXPECT_EQ(figures.passedThrough, (std::map<std::u16string, std::size_t>{{u"Quillbrook", 2}, {u"reads", 1}}));
    EXPECT_EQ(FiguresText(figures), "sentences 2, translated 1, too long 0, Latin words passed through 3 "
                                    "(2 different)\n  Quillbrook 2 reads 1\n");
}

TEST(RealTexts, AParagraphAsOneLineIsTheFirstOfEnoughWords)
{
    const std::u16string text = u"Title\n\n  one two three\n\n  The boy\n    reads a\tbook.\n\nMore words here.\n";
    // Each line end becomes a space, the last one too, hence the trailing blank. Exactly five
    // words satisfy a minimum of five.
    EXPECT_EQ(ParagraphAsOneLine(text, 5), u"The boy reads a book. ");
    EXPECT_EQ(ParagraphAsOneLine(text, 3), u"one two three ");
    EXPECT_EQ(ParagraphAsOneLine(text, 50), u"");
}

} // namespace
} // namespace realtext
