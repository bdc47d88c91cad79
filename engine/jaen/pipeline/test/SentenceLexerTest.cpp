/*
 * Checks how a SentenceLexer takes sentences off a client's source with the help of the
 * translation library, which is scripted here. The lexer reads a stretch of text, hands it to the
 * library in code page 932 and gets back the sentence found at its start; what follows that
 * sentence is offered again on the next call. Tests queue the library's replies before they ask
 * for sentences, then compare both the sentences and the texts the library was given. The last
 * test does the same with tokens in place of a character stream.
 */
#include "engine/jaen/pipeline/SentenceLexer.h"
#include "engine/jaen/pipeline/test/TokenList.h"

#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"
#include "engine/framework/test/TestSources.h"
#include "engine/jaen/test/SessionFixture.h"
#include "platform/text/Conversion.h"

namespace jaen {
namespace {

using framework::testing::TextSource;
using framework::TokenCode;
using testing::TokenList;
using testing::TokenTexts;

// The scripted library takes and gives its texts in code page 932, so expected texts are converted
// before they are compared.
std::string Sjis(std::u16string_view text) { return text::FromUtf16(text, 932); }

class SentenceLexerTest : public SessionFixture {
protected:
    // preferences_ is declared before lexer_ and so is ready when the lexer is built from it.
    SentenceLexerTest() : preferences_(Preferences()), lexer_(preferences_.Get(), nullptr) {}

    // The library cuts its next text after the sentence given (or finds none).
    void LibraryCuts(std::optional<std::u16string> sentence)
    {
        // With no sentence given, the record keeps its default source, which the lexer takes as no
        // cut: the whole text becomes the sentence.
        ScriptedSentence record;
        if (sentence)
            record.source = Sjis(*sentence);
        library_.Reply("mt_get_src_sent", ScriptedReply::Sentences({record}));
    }
    std::unique_ptr<SentenceLexer::InputCharStream> Open(std::vector<std::u16string> chunks)
    {
        // Held in the fixture so that the source lives on while the test reads from the returned
        // stream.
        source_ = TextSource::Create(std::move(chunks));
        return lexer_.OpenSource(static_cast<ITranslationSource*>(source_.Get()), 0);
    }

    com::ComPtr<ITranslationPreferences2> preferences_;
    SentenceLexer lexer_;
    com::ComPtr<TextSource> source_;
};

TEST_F(SentenceLexerTest, AnEmptyFirstReadEndsTheSource)
{
    auto stream = Open({});
    EXPECT_THROW(lexer_.NextSentence(*stream), SentenceLexer::EOFException);
}

TEST_F(SentenceLexerTest, SentencesFollowEachOtherHoweverFarTheLibraryLookedAhead)
{
    // The sentence "次だ。" is split over two chunks. The library is first given all 6 characters,
    // cuts after 3, and is then given the remaining 3 again, although they had been read already.
    auto stream = Open({u"本だ。次", u"だ。"});
    { EngineSession started(preferences_.Get(), 0, false); }
    // Replies are used in the order they are queued: a cut for the first text, none for the
    // second.
    LibraryCuts(u"本だ。");
    LibraryCuts(std::nullopt);
    // Clears what was recorded so far, so that SourcesSet below holds the texts of these sentences
    // alone.
    Forget();
    EXPECT_EQ(lexer_.NextSentence(*stream), u"本だ。");
    EXPECT_EQ(lexer_.NextSentence(*stream), u"次だ。");
    EXPECT_THROW(lexer_.NextSentence(*stream), SentenceLexer::EOFException);
    EXPECT_EQ(SourcesSet(), (std::vector<std::string>{Sjis(u"本だ。次だ。"), Sjis(u"次だ。")}));
    EXPECT_EQ(lexer_.CharactersConsumed(), 6u);
}

TEST_F(SentenceLexerTest, APlainReadStopsAtABlankLineOrAfter4096Characters)
{
    const std::u16string lfLines = [] {
        std::u16string text;
        while (text.size() < 5000)
            text += u"行です。\n";
        return text;
    }();
    // In the first case the read stops behind the blank line, which stays with the text before it.
    // In the next two the CRs and LFs form no unbroken CR LF CR LF, so the read runs on to the
    // end.
    const struct {
        std::u16string source;
        std::u16string libraryGets;
    } cases[] = {
        {u"段落一。\r\n\r\n段落二。", u"段落一。\r\n\r\n"},
        {u"一。\r\r\n\r\n二。", u"一。\r\r\n\r\n二。"}, // a CR that breaks the match starts none
        {u"一。\r\n\r二。", u"一。\r\n\r二。"},
        {lfLines, lfLines.substr(0, 4096)},
    };
    { EngineSession started(preferences_.Get(), 0, false); }
    for (const auto& c : cases) {
        auto stream = Open({c.source});
        LibraryCuts(std::nullopt);
        Forget();
        // The library finds no sentence, so what it was given is also what the lexer returns.
        EXPECT_EQ(lexer_.NextSentence(*stream), c.libraryGets);
        EXPECT_EQ(SourcesSet(), (std::vector<std::string>{Sjis(c.libraryGets)}));
    }
}

TEST_F(SentenceLexerTest, ASentenceSourceIsReadWholeAndItsSettingsAreIgnored)
{
    // The source carries a setting for its first character, yet the sentence must come out as bare
    // text.
    auto source = framework::testing::SentenceSource::Create(
        std::vector<framework::testing::Sentence>{{u"猫だ。", {{0, 1, u"Noun"}}}});
    auto stream = lexer_.OpenSource(static_cast<IPOSSettingTranslationSource*>(source.Get()), 0);
    EXPECT_EQ(lexer_.NextSentence(*stream), u"猫だ。");
    EXPECT_THROW(lexer_.NextSentence(*stream), SentenceLexer::EOFException);
}

TEST_F(SentenceLexerTest, AFailingSourceIsThrownAndANullOneRefused)
{
    // The source has no text and fails its read with this code. Opening it succeeds; the error
    // appears at the first sentence.
    source_ = TextSource::Create(std::vector<std::u16string>{}, E_ACCESSDENIED);
    auto stream = lexer_.OpenSource(static_cast<ITranslationSource*>(source_.Get()), 0);
    try {
        lexer_.NextSentence(*stream);
        FAIL() << "read";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_ACCESSDENIED);
    }
    // A null source is refused when it is opened, before anything is read.
    EXPECT_THROW(lexer_.OpenSource(nullptr, 0), HRESULT);
}

// Marked-up sentences keep their tags, so that each moves the stream on by the source
// characters it took: after any number of tags the next sentence starts where the last one
// ended, and the sentences together are the source. The library cuts "猫だ。" off each text.
TEST_F(SentenceLexerTest, MarkedUpSentencesFollowEachOtherAcrossTags)
{
    const struct {
        const char16_t* kind;
        std::u16string source;
        std::vector<std::u16string> sentences;
    } cases[] = {
        {u"HTML",
         u"<p>猫だ。</p><p><code>x&amp;</code>猫だ。<b>猫</b>だ。</p>\r\n",
         {u"<p>", u"猫だ。", u"</p>", u"<p>", u"<code>x&amp;</code>", u"猫だ。", u"<b>猫</b>だ。", u"</p>", u"\r\n"}},
        {u"SGML",
         u"<p>猫だ。</p><q>猫だ。<b>猫</b>だ。</q>",
         {u"<p>猫だ。", u"</p><q>猫だ。", u"<b>猫</b>だ。", u"</q>"}},
    };
    { EngineSession started(preferences_.Get(), 0, false); }
    ScriptedSentence cut;
    cut.source = Sjis(u"猫だ。");
    // A standing reply answers every call, since the number of library calls differs between the
    // two kinds of markup.
    library_.SetStandingReply("mt_get_src_sent", ScriptedReply::Sentences({cut}));
    for (const auto& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.kind));
        // The name of the case is also the preference that switches the lexer to that markup, so
        // each case needs a lexer of its own.
        const auto preferences = Preferences({{c.kind, u"1"}});
        SentenceLexer lexer(preferences.Get(), nullptr);
        source_ = TextSource::Create(std::vector<std::u16string>{c.source});
        auto stream = lexer.OpenSource(static_cast<ITranslationSource*>(source_.Get()), 0);
        std::size_t end = 0;
        // end adds up the lengths of the sentences and must match the lexer's count after each
        // one. In the HTML case it goes 3 after "<p>", 6 after "猫だ。" and 10 after "</p>".
        for (const std::u16string& expected : c.sentences) {
            EXPECT_EQ(lexer.NextSentence(*stream), expected);
            end += expected.size();
            EXPECT_EQ(lexer.CharactersConsumed(), end);
        }
        EXPECT_THROW(lexer.NextSentence(*stream), SentenceLexer::EOFException);
        // The sum of all sentences equals the source, so no tag, reference or line end was dropped
        // on the way.
        EXPECT_EQ(end, c.source.size());
    }
}

TEST_F(SentenceLexerTest, SentenceTokensSkipLeadingEndsAndLeaveWhatFollowsPending)
{
    framework::TokenIdGenerator generator;
    framework::TokenTextTable table;
    TokenList producer(u"||本だ。次<b>|", generator, table);
    const auto texts = [&](const std::vector<TokenCode>& tokens) { return TokenTexts(tokens, table); };
    { EngineSession started(preferences_.Get(), 0, false); }
    LibraryCuts(u"本だ。");
    std::vector<TokenCode> pending;
    // The two ends at the front are skipped, the library cuts after three words, and the tokens
    // read beyond the cut go into pending. The same pending must be passed to the next call, which
    // takes its tokens from there first.
    EXPECT_EQ(texts(lexer_.TakeSentenceTokens(producer, table, pending)), u"本だ。");
    EXPECT_EQ(texts(pending), u"次<b>|");
    LibraryCuts(std::nullopt);
    // The library finds no cut in "次", so the tag ends the run of words and stays pending.
    EXPECT_EQ(texts(lexer_.TakeSentenceTokens(producer, table, pending)), u"次");
    EXPECT_EQ(texts(pending), u"<b>|");
    // No reply is queued for this call: the tag forms a sentence with the end behind it. After
    // that only the EOF is left.
    EXPECT_EQ(texts(lexer_.TakeSentenceTokens(producer, table, pending)), u"<b>|");
    EXPECT_EQ(texts(lexer_.TakeSentenceTokens(producer, table, pending)), u"$");
}

} // namespace
} // namespace jaen
