/*
 * Runs EngineSession::TranslateSentence and GetFirstSentence against scripted library replies and
 * compares the target text, the dictionary entries and the source texts the library was given.
 * Translate queues one reply for each record and opens a session, which fills entries_; Flat turns
 * these into comparable rows. The scripted library doesn't look at the text it is sent, so a
 * record has to be written to suit the source that reaches it, and queued before the session call
 * that uses it.
 */
#include "engine/jaen/test/SessionFixture.h"

#include "common/services/test/RuleFileWriting.h"
#include "platform/text/Conversion.h"

namespace jaen {
namespace {

// The library's texts are in code page 932, where a kanji takes two bytes, while the entries below
// count UTF-16 units.
std::string Sjis(std::u16string_view text) { return text::FromUtf16(text, 932); }

struct Word {
    std::u16string source, partOfSpeech, target;
    std::optional<std::string> tag = std::nullopt;
};

// A sentence record whose target words follow its source words one for one (a word with
// an empty target has no counterpart); the translation is the target words joined.
ScriptedSentence Sentence(std::u16string_view source, const std::vector<Word>& words,
                          std::vector<std::pair<std::string, std::string>> tags = {})
{
    ScriptedSentence sentence;
    sentence.source = Sjis(source);
    // The id counts words without a target too, which keeps the others tied to their source: for
    // 猫, が, 鳴く the targets carry the ids 1 and 3.
    std::int32_t id = 1;
    for (const Word& word : words) {
        sentence.sourceWords.push_back({id, Sjis(word.source), Sjis(word.partOfSpeech), 0});
        if (!word.target.empty()) {
            sentence.targetWords.push_back({id, Sjis(word.target), word.tag, 0, 0});
            sentence.translation += Sjis(word.target);
        }
        ++id;
    }
    sentence.tags = std::move(tags);
    return sentence;
}

struct Entry {
    std::uint32_t sourceStart, sourceLength, targetStart, targetLength, dictId, dictWordLen, srcPOS, trgPOS;
    friend bool operator==(const Entry&, const Entry&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Entry& e)
    {
        return out << "{" << e.sourceStart << "," << e.sourceLength << "," << e.targetStart << "," << e.targetLength
                   << "," << e.dictId << "," << e.dictWordLen << "," << e.srcPOS << "," << e.trgPOS << "}";
    }
};

std::vector<Entry> Flat(const std::vector<client::DictSourceEntry>& entries)
{
    std::vector<Entry> flat;
    // Only the first range on each side is compared, and at(0) throws if an entry has none.
    for (const auto& e : entries)
        flat.push_back({e.SourceRanges().at(0).start, e.SourceRanges().at(0).length, e.TargetRanges().at(0).start,
                        e.TargetRanges().at(0).length, e.GetDictID(), e.GetDictWordLen(), e.GetSrcPOS(),
                        e.GetTrgPOS()});
    return flat;
}

class SentenceTranslationTest : public SessionFixture {
protected:
    // Translates in a session with the preferences, the library answering with the
    // records given, one per call, and then with nothing left to translate.
    std::u16string Translate(std::u16string_view source, std::vector<ScriptedSentence> records,
                             const Values& preferences = {}, const char* entryPoint = "mt_exc_trans")
    {
        EngineSession session(Preferences(preferences).Get(), 0, false);
        // Once these replies are used up, the script answers with a record whose source is null,
        // which ends the translation.
        for (ScriptedSentence& record : records)
            library_.Reply(entryPoint, ScriptedReply::Sentences({std::move(record)}));
        // Drops the calls made while the session was opened, so the tests see those of the
        // translation alone.
        Forget();
        std::u16string target;
        entries_.clear();
        session.TranslateSentence(source, target, entries_);
        return target;
    }
    void WriteRules(const char* folder, const char* file, std::u16string_view rules)
    {
        std::filesystem::create_directories(Data(std::string("JETranslation/") + folder));
        WriteRuleFile(Data(std::string("JETranslation/") + folder) / file, rules);
    }

    std::vector<client::DictSourceEntry> entries_;
};

// Builds one rule line of twelve tab-separated columns. The action and replacement of the first
// text stand at the very end, after those of the second, which the parameter order hides. Rule(猫,
// 0, 犬) gives 1, 1, 猫, 1, 0, an empty column, 1, 0, 4, an empty column, 0, 犬.
std::u16string Rule(std::u16string_view first, std::u16string_view action, std::u16string_view replacement,
                    std::u16string_view second = u"", std::u16string_view secondAction = u"4",
                    std::u16string_view secondReplacement = u"")
{
    std::u16string line = u"1";
    for (std::u16string_view field : {std::u16string_view(u"1"), first, std::u16string_view(u"1"),
                                      std::u16string_view(u"0"), second, std::u16string_view(u"1"),
                                      std::u16string_view(u"0"), secondAction, secondReplacement, action, replacement}) {
        line += u'\t';
        line += field;
    }
    return line + u"\r\n";
}

TEST_F(SentenceTranslationTest, AsciiAndEmptySourcesComeBackWithoutTheLibrary)
{
    for (std::u16string_view source : {u"", u"Version 2 of 10"}) {
        EXPECT_EQ(Translate(source, {}), source);
        EXPECT_TRUE(CallsSinceForget().empty());
        EXPECT_TRUE(entries_.empty());
    }
}

TEST_F(SentenceTranslationTest, WordEntriesAlignSourceAndTarget)
{
    const std::vector<Word> words = {{u"猫", u"名", u"cat ", "(u1)"}, {u"が", u"機能", u""}, {u"鳴く", u"動", u"cries", "(c)"}};
    const Values preferences = {{u"Dictionary_0", u"builtin://System.SDJE"}, {u"Dictionary_1", u"A.WQUJE"},
                                {u"Dictionary_2", u"B.WQTJE"}, {u"Dictionary_3", u"Mine.wquje"}};
    // "cat " covers 0 to 3 with its blank, so "cries" starts at 4. が has no target and gives no
    // entry, but 鳴く still starts at 2. The tag (u1) leads through "mine" to Mine.wquje, index 3,
    // and (c) to the SDJE dictionary, index 0. The codes 1 and 4 come from 名 and 動.
    EXPECT_EQ(Translate(u"猫が鳴く", {Sentence(u"猫が鳴く", words, {{"u1", "mine"}, {"c", "sys"}})}, preferences), u"cat cries");
    EXPECT_EQ(Flat(entries_), (std::vector<Entry>{{0, 1, 0, 4, 3, 0, 1, 0}, {2, 2, 4, 5, 0, 0, 4, 0}}));
}

TEST_F(SentenceTranslationTest, ASentenceCutInTwoGivesOneTargetWithEntriesOfTheFirstOnly)
{
    const std::u16string source = u"　猫だ。犬だ。";
    // The ideographic space in front becomes one plain blank, so the first word starts at 1 on
    // both sides. 犬 at position 4 gets no entry, since it belongs to the second record.
    EXPECT_EQ(Translate(source, {Sentence(u"猫だ。", {{u"猫", u"名", u"Cat."}}), Sentence(u"犬だ。", {{u"犬", u"名", u" Dog."}})}),
              u" Cat. Dog.");
    EXPECT_EQ(Flat(entries_), (std::vector<Entry>{{1, 1, 1, 4, client::kNoDictionaryId, 0, 1, 0}}));
}

TEST_F(SentenceTranslationTest, ASourceTheLibraryFindsNothingInGivesItsLeadingBlanks)
{
    // No reply is queued, so the record has no source. The tab stays, the ideographic space
    // becomes a blank, and the full stop isn't carried over.
    EXPECT_EQ(Translate(u"\t　。", {}), u"\t ");
    EXPECT_TRUE(entries_.empty());
}

TEST_F(SentenceTranslationTest, MemoryHitsGiveOneEntryOverTheSentence)
{
    ScriptedSentence exact = Sentence(u"猫だ。", {});
    exact.translation = "It is a cat.";
    exact.foundInMemory = 1;
    ScriptedSentence fuzzy = Sentence(u"猫だ。", {});
    fuzzy.fuzzyScore = 85;
    fuzzy.similarSource = Sjis(u"犬だ。");
    fuzzy.similarTarget = "It is a dog.";
    const Values preferences = {{u"Dictionary_0", u"Other.WQMJE"}, {u"Dictionary_1", u"Mem.WQMJE"},
                                {u"UseFuzzy", u"1"}, {u"FuzzyStrength", u"80"}};
    const struct {
        ScriptedSentence record;
        const char16_t* target;
        std::uint32_t srcPOS;
    } cases[] = {{exact, u"It is a cat.", 65001}, {fuzzy, u"It is a dog.", 65002 + 85}};
    // An exact hit has the code 65001, a fuzzy one 65002 plus its score, here 65087.
    // mt_tm_make_tgt has no scripted reply, so it gives a null target and the stored similarTarget
    // is used.
    for (const auto& c : cases) {
        // The name found here picks the dictionary: "Mem" is Dictionary_1, hence index 1 in the
        // entry.
        library_.Reply("mt_tm_find_str_ex", ScriptedReply::Hit({"Mem", 100, "", ""}));
        EXPECT_EQ(Translate(u"猫だ。", {c.record}, preferences, "mt_exc_trans_and_chktm"), c.target);
        EXPECT_EQ(Flat(entries_), (std::vector<Entry>{{0, 3, 0, 12, 1, 0xFFFFFFFFu, c.srcPOS, 0}}));
        EXPECT_EQ(library_.CallsTo("mt_exc_trans_and_chktm").back().arguments.at(2), "80");
    }
}

TEST_F(SentenceTranslationTest, RuleChangesGiveOneEntryMarkingWhichRulesChangedTheSentence)
{
    WriteRules("PRE", "pre.PREJE", Rule(u"猫", u"0", u"犬"));
    WriteRules("POST", "post.PSTJE", Rule(u"", u"4", u"", u"dog", u"0", u"hound"));
    const ScriptedSentence dog = Sentence(u"犬だ。", {{u"犬", u"名", u"It is a dog."}});
    const struct {
        Values preferences;
        const char16_t* target;
        std::uint32_t trgPOS;
    } cases[] = {
        {{{u"UsePreEdit", u"1"}, {u"PreEditFile_0", u"file:///pre.PREJE"}}, u" It is a dog.", 65001},
        {{{u"UsePostEdit", u"1"}, {u"PostEditFile_0", u"post.PSTJE"}}, u" It is a hound.", 65002},
        {{{u"UsePreEdit", u"1"}, {u"PreEditFile_0", u"pre.PREJE"}, {u"UsePostEdit", u"1"},
          {u"PostEditFile_0", u"post.PSTJE"}},
         u" It is a hound.", 65003},
    };
    // The target code is 65001 for a pre-edit change, 65002 for a post-edit change and 65003 for
    // both. The record's word entries give way to one entry over the sentence, which starts at 1,
    // behind the blank.
    for (const auto& c : cases) {
        EXPECT_EQ(Translate(u" 猫だ。", {dog}, c.preferences), c.target);
        // The leading blank isn't part of the entry: 12 units for "It is a dog.", 14 for "It is a
        // hound.".
        const std::uint32_t length = static_cast<std::uint32_t>(std::u16string_view(c.target).size()) - 1;
        EXPECT_EQ(Flat(entries_), (std::vector<Entry>{{1, 3, 1, length, client::kNoDictionaryId, 0xFFFFFFFFu, 0, c.trgPOS}}));
    }
}

TEST_F(SentenceTranslationTest, ARuleFileNamedWithFoldersIsReadFromTheRuleFolderOnly)
{
    WriteRules("PRE", "pre.PREJE", Rule(u"猫", u"0", u"犬"));
    // A decoy at the place ../../ leads to from JETranslation/PRE. Had that path been followed,
    // the library would have been given 鼠.
    WriteRuleFile(DataRoot() / "pre.PREJE", Rule(u"猫", u"0", u"鼠"));
    const Values preferences = {{u"UsePreEdit", u"1"}, {u"PreEditFile_0", u"file:///../../pre.PREJE"}};
    Translate(u"猫", {Sentence(u"犬", {{u"犬", u"名", u"dog"}})}, preferences);
    EXPECT_EQ(SourcesSet(), (std::vector<std::string>{Sjis(u"犬")}));
}

TEST_F(SentenceTranslationTest, ProtectedSpansReachTheLibraryAsItsOwnMarks)
{
    Translate(u"┣IBM社┫の猫", {});
    // The marks are written as raw bytes because they aren't the code page 932 encoding of ┣ and
    // ┫, which Sjis would give.
    EXPECT_EQ(SourcesSet(), (std::vector<std::string>{"\x81\xB2IBM" + Sjis(u"社") + "\x81\xB3" + Sjis(u"の猫")}));
}

TEST_F(SentenceTranslationTest, AFailingLibraryCallIsThrownWithItsCode)
{
    EngineSession session(Preferences().Get(), 0, false);
    // The call itself returns 1 while mt_get_last_error gives 42, so the test tells which of the
    // two ends up in the exception.
    library_.Reply("mt_exc_trans", ScriptedReply::Failing(1, 42));
    std::u16string target;
    try {
        session.TranslateSentence(u"猫", target, entries_);
        FAIL() << "translated";
    } catch (const RerurivEngineWrapper::RerurivError& error) {
        EXPECT_EQ(error.Code(), 42);
    }
}

// Each sentence the library gives takes text from where the last one ended; one that comes
// after the text is used up takes nothing and ends the translation with an error, however
// long the library would go on.
TEST_F(SentenceTranslationTest, ASentenceAfterTheTextIsUsedUpEndsTheTranslationWithAnError)
{
    const struct {
        const char* what;
        std::u16string source;
        std::vector<ScriptedSentence> queued;
        bool forEver;
    } cases[] = {
        {"one sentence too many", u"猫だ。", {Sentence(u"猫だ。", {}), Sentence(u"猫だ。", {})}, false},
        {"the same sentence for ever", u"猫だ。犬だ。", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EngineSession session(Preferences().Get(), 0, false);
        for (const ScriptedSentence& record : c.queued)
            library_.Reply("mt_exc_trans", ScriptedReply::Sentences({record}));
        // A standing reply is never used up, so this case ends only because the session notices
        // that no text is left.
        if (c.forEver)
            library_.SetStandingReply("mt_exc_trans", ScriptedReply::Sentences({Sentence(u"猫だ。", {})}));
        std::u16string target;
        EXPECT_THROW(session.TranslateSentence(c.source, target, entries_), RerurivEngineWrapper::RerurivStalled);
        // Shows that the surplus sentence was fetched before the throw; standing replies aren't
        // counted.
        EXPECT_EQ(library_.UnusedReplies(), 0u);
    }
}

TEST_F(SentenceTranslationTest, TheFirstSentenceIsCutFromTheCallersText)
{
    EngineSession session(Preferences().Get(), 0, false);
    // A line break after an end mark is sent as blanks, one each for \r and \n, which keeps the
    // length; the break between a and b is sent as it is. The result is cut from the caller's
    // text, so a plain a comes back although the library gave ａ, but a leading ideographic space
    // turns into a blank. With no library sentence the whole text is returned.
    const struct {
        std::u16string text;
        std::optional<std::u16string> librarySentence;
        std::u16string expected;
        std::string librarySees;
    } cases[] = {
        {u"本だ！\r\n次だ。", u"本だ！", u"本だ！", Sjis(u"本だ！  次だ。")},
        {u"　 本だ。次。", u"本だ。", u"  本だ。", Sjis(u"　 本だ。次。")},
        {u"本だ", std::nullopt, u"本だ", Sjis(u"本だ")},
        {u"a\nb？\nc", u"ａ\nｂ？", u"a\nb？", Sjis(u"a\nb？ c")},
    };
    for (const auto& c : cases) {
        ScriptedSentence sentence;
        if (c.librarySentence)
            sentence.source = Sjis(*c.librarySentence);
        library_.Reply("mt_get_src_sent", ScriptedReply::Sentences({sentence}));
        Forget();
        EXPECT_EQ(session.GetFirstSentence(c.text), c.expected);
        EXPECT_EQ(SourcesSet(), std::vector<std::string>{c.librarySees});
    }
}

} // namespace
} // namespace jaen
