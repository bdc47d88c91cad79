// The wrapper's and the session's dictionary look-up and user-dictionary entries over the
// scripted library: look-ups by kind, complete user entries, the count entry, listings, the
// refused entries and the parts of speech of new headwords.
#include "engine/jaen/test/SessionFixture.h"

#include "platform/text/Conversion.h"

namespace jaen {
namespace {

using Entries = std::vector<DictionaryLookupResult>;
using Names = std::vector<std::u16string>;

// The scripted library takes and gives bytes in code page 932, so expected arguments and scripted
// replies both pass through this conversion.
std::string Sjis(std::u16string_view text) { return text::FromUtf16(text, 932); }

// Builds the plain record that most tests compare with: a noun whose translations have no
// attributes. The arguments are taken by value, so their strings can be moved into the record.
DictionaryLookupResult Entry(std::u16string dictionary, std::u16string headword, Names translations)
{
    DictionaryLookupResult entry;
    entry.dictionaryName = std::move(dictionary);
    entry.headword = std::move(headword);
    entry.partOfSpeech = u"名詞";
    for (std::u16string& text : translations)
        entry.translations.push_back({std::move(text), {}});
    return entry;
}

// Takes the count as text, because that is how the entry stores it. The attribute has to match the
// one in CountListing, or the forms sent for deleting the old count entry would differ.
DictionaryLookupResult CountEntry(std::u16string dictionary, std::u16string count)
{
    DictionaryLookupResult entry = Entry(std::move(dictionary), u"＊＊エントリ数管理＊＊", {std::move(count)});
    entry.translations[0].attributes.push_back({u"英品詞", u"noun"});
    return entry;
}

// The listing form of the count entry holding the number.
std::string CountListing(int count)
{
    // For a count of 1 the second line is a tab followed by "1((英品詞 noun))", and the lone
    // semicolon closes the entry.
    return Sjis(u"＊＊エントリ数管理＊＊;名詞;;\n\t" + text::FromUtf8(std::to_string(count)) + u"((英品詞 noun))\n;\n");
}

// Pairs each translation with the code that the library reports for it. The look-ups choose
// translations by this code: "c" for the system dictionary, "t" for a technical one, "u" for a
// user one.
ScriptedDicRecord Record(std::u16string headword, std::vector<std::pair<std::u16string, std::string>> translations)
{
    ScriptedDicRecord record{Sjis(headword), Sjis(u"名詞"), {}};
    for (auto& [text, code] : translations)
        record.translations.push_back({Sjis(text), code});
    return record;
}

// Runs a whole session over the scripted library, with one user, one system and one technical
// dictionary in its preferences. Tests queue replies, call the session or its wrapper, and then
// compare what was sent.
class DictionaryEntriesTest : public SessionFixture {
protected:
    DictionaryEntriesTest()
        : session_(Preferences({{u"Dictionary_0", u"file:///MINE.WQUJE"},
                                {u"Dictionary_1", u"builtin://JESYS.SDJE"},
                                {u"Dictionary_2", u"file:///TECH.WQTJE"}})
                       .Get(),
                   0, false)
    {
        // Drops the calls made while the session started, so that the tests see their own calls
        // and no others.
        Forget();
    }

    // Gives the second argument of each call to the entry point since the last Forget, in call
    // order. For the dictionary calls this is the headword or the written entry. A call with fewer
    // than two arguments would throw from at().
    std::vector<std::string> Sent(const char* entryPoint) const
    {
        std::vector<std::string> sent;
        for (const auto& call : CallsSinceForget())
            if (call.entryPoint == entryPoint)
                sent.push_back(call.arguments.at(1));
        return sent;
    }

    EngineSession session_;
    // Refers into session_ and so must be declared after it, since members are initialised in the
    // order of declaration.
    RerurivEngineWrapper& wrapper_ = session_.Wrapper();
};

TEST_F(DictionaryEntriesTest, TheSystemAndTechnicalDictionariesGiveAnEntryPerTranslationOfTheirCode)
{
    // The three translations of 猫 cover the cases: "c" belongs to the system dictionary, "t" to
    // the technical one, and an empty code is accepted by both. That is why "puss" appears in both
    // results.
    const auto records = ScriptedReply::Records({Record(u"猫", {{u"cat", "c"}, {u"feline", "t"}, {u"puss", ""}}),
                                                 Record(u"猫舌", {{u"cat's tongue", "c"}})});
    library_.Reply("mt_dic_show_ex", records);
    // A translation becomes an entry of its own, so 猫 gives two entries, "cat" and "puss", and
    // "feline" is left out because of its code. The inexact look-up also keeps the longer headword
    // 猫舌.
    EXPECT_EQ(wrapper_.LookupSystemDictionary(u"猫", false, u"builtin://JESYS.SDJE"),
              (Entries{Entry(u"builtin://JESYS.SDJE", u"猫", {u"cat"}), Entry(u"builtin://JESYS.SDJE", u"猫", {u"puss"}),
                       Entry(u"builtin://JESYS.SDJE", u"猫舌", {u"cat's tongue"})}));
    library_.Reply("mt_dic_show_ex", records);
    // 猫舌 has no translation with a technical or empty code, so it gives no entry here.
    EXPECT_EQ(wrapper_.LookupTechnicalDictionary(u"猫", true, u"file:///TECH.WQTJE"),
              (Entries{Entry(u"file:///TECH.WQTJE", u"猫", {u"feline"}), Entry(u"file:///TECH.WQTJE", u"猫", {u"puss"})}));
    // The library option takes the base name, without the scheme and the extension.
    EXPECT_EQ(Option("DICT_TECH"), "TECH");
    // No reply is queued for this look-up, and the result is an empty list, not an exception.
    EXPECT_EQ(wrapper_.LookupSystemDictionary(u"無い", true, u"builtin://JESYS.SDJE"), Entries{});
}

TEST_F(DictionaryEntriesTest, AUserLookupGivesTheCompleteEntriesOfEveryHeadwordFound)
{
    // Rough: both headwords the library reports, then the word's own.
    library_.Reply("mt_dic_show_ex", ScriptedReply::Records({Record(u"猫舌", {{u"a", "u"}, {u"b", "u"}}),
                                                             Record(u"子猫", {{u"c", "u"}, {u"d", "c"}}),
                                                             Record(u"猫背", {{u"e", "c"}})}));
    // Replies are used in the order they are queued, so these three must follow the order in which
    // the wrapper asks for the headwords.
    library_.Reply("mt_dic2_show", ScriptedReply::Text(Sjis(u"猫舌;名詞;;\n\tcat's tongue\n\tsensitive\n;\n")));
    library_.Reply("mt_dic2_show", ScriptedReply::Text(Sjis(u"子猫;名詞;;\n\tkitten\n;\n")));
    library_.Reply("mt_dic2_show", ScriptedReply::Text(Sjis(u"猫;名詞;;\n\tcat\n;\n")));
    EXPECT_EQ(wrapper_.LookupUserDictionary(u"猫", false, u"file:///MINE.WQUJE"),
              (Entries{Entry(u"file:///MINE.WQUJE", u"猫舌", {u"cat's tongue", u"sensitive"}),
                       Entry(u"file:///MINE.WQUJE", u"子猫", {u"kitten"}), Entry(u"file:///MINE.WQUJE", u"猫", {u"cat"})}));
    // 猫舌 is asked for once although two of its translations have the code "u", and 猫背 is not asked
    // for because its only code is "c". The word itself comes last, even though the library did
    // not report it.
    EXPECT_EQ(Sent("mt_dic2_show"), (std::vector<std::string>{Sjis(u"猫舌"), Sjis(u"子猫"), Sjis(u"猫")}));
    EXPECT_EQ(Option("DICT_USER"), "MINE");

    // Exact, of a word the library knows only in another form: the word's own entries.
    Forget();
    library_.Reply("mt_dic_show_ex", ScriptedReply::Records({Record(u"ねこ", {{u"cat", "u"}})}));
    library_.Reply("mt_dic2_show", ScriptedReply::Text(std::nullopt));
    // The library reports ねこ, which is not the word asked for, so an exact look-up does not ask
    // for its entries. The word's own listing is missing, which leaves the result empty.
    EXPECT_EQ(wrapper_.LookupUserDictionary(u"猫", true, u"file:///MINE.WQUJE"), Entries{});
    EXPECT_EQ(Sent("mt_dic2_show"), std::vector<std::string>{Sjis(u"猫")});
}

TEST_F(DictionaryEntriesTest, ASessionLooksUpItsListInOrderAndPassesOverAFailingDictionary)
{
    WriteWholeFile(Program() / "BuiltIn.xqinf", "");
    // The replies follow the order of the preference list. The user dictionary fails with 107, and
    // the entries of the two dictionaries after it still reach the caller.
    library_.Reply("mt_dic_show_ex", ScriptedReply::Failing(-1, 107));
    library_.Reply("mt_dic_show_ex", ScriptedReply::Records({Record(u"猫", {{u"cat", "c"}})}));
    library_.Reply("mt_dic_show_ex", ScriptedReply::Records({Record(u"猫", {{u"feline", "t"}})}));
    EXPECT_EQ(session_.Lookup(u"猫", u"ExactMatch"),
              (Entries{Entry(u"builtin://JESYS.SDJE", u"猫", {u"cat"}), Entry(u"file:///TECH.WQTJE", u"猫", {u"feline"})}));
    // The mode must match exactly, including its case. An unknown mode gives an empty result
    // without reaching the library, which is why the count of calls below stays at 3.
    for (const char16_t* mode : {u"StartsWith", u"exactmatch", u""})
        EXPECT_EQ(session_.Lookup(u"猫", mode), Entries{});
    EXPECT_EQ(library_.CallsTo("mt_dic_show_ex").size(), 3u);
}

TEST_F(DictionaryEntriesTest, TheCountEntryFollowsTheFirstAddAndTheLastDelete)
{
    const DictionaryLookupResult cat = Entry(u"file:///NEW.WQUJE", u"猫", {u"cat"});
    // A new dictionary: no count entry, so one is made from a fresh count of one.
    library_.Reply("mt_dic_show_ex", ScriptedReply::Records({}));
    library_.Reply("mt_dic2_show", ScriptedReply::Text(std::nullopt));
    // The dump runs after the new entry is in, so its 1 already includes that entry. The count
    // entry is written with 1 as it stands, without adding one more.
    library_.Reply("mt_dump_transdic_ex", ScriptedReply::Number(1));
    EXPECT_TRUE(session_.AddEntry(cat));
    std::string catForm;
    {
        WideTextWriter out;
        // The expected bytes come from the entry's own Write, so this test checks what is sent and
        // in which order. The form itself is checked in the tests of the entry forms.
        cat.Write(out);
        catForm = Sjis(out.Text());
    }
    std::string oneForm, zeroForm;
    {
        WideTextWriter one, zero;
        CountEntry(u"file:///NEW.WQUJE", u"1").Write(one);
        CountEntry(u"file:///NEW.WQUJE", u"0").Write(zero);
        oneForm = Sjis(one.Text());
        zeroForm = Sjis(zero.Text());
    }
    // The entry goes first and the count entry second, so the count is touched only after the
    // entry has been written.
    EXPECT_EQ(Sent("mt_dic2_add"), (std::vector<std::string>{catForm, oneForm}));
    EXPECT_EQ(Option("DICT_USER"), "NEW");

    // Its only entry deleted: the count entry of one becomes one of zero.
    Forget();
    const ScriptedDicRecord counted = Record(u"＊＊エントリ数管理＊＊", {{u"1", "u"}});
    // Two pairs of replies are queued, enough for the count entry to be read twice in the course
    // of one delete.
    for (int i = 0; i < 2; ++i) {
        library_.Reply("mt_dic_show_ex", ScriptedReply::Records({counted}));
        library_.Reply("mt_dic2_show", ScriptedReply::Text(CountListing(1)));
    }
    EXPECT_TRUE(session_.DeleteEntry(cat));
    // The number is part of the entry's text, so it can't be changed in place. The count entry
    // with 1 is deleted in full and one with 0 is added.
    EXPECT_EQ(Sent("mt_dic2_del"), (std::vector<std::string>{catForm, oneForm}));
    EXPECT_EQ(Sent("mt_dic2_add"), std::vector<std::string>{zeroForm});

    library_.Reply("mt_dic_show_ex", ScriptedReply::Records({counted}));
    library_.Reply("mt_dic2_show", ScriptedReply::Text(CountListing(7)));
    // The kind of a name is the preference object's answer (the stand-in's suffix ".user").
    EXPECT_EQ(session_.GetNumberOfEntries(u"file:///NEW.user"), 7);
    EXPECT_EQ(Option("DICT_USER"), "NEW");
    // Names that are not user dictionaries give 0, and no reply is queued for them.
    EXPECT_EQ(session_.GetNumberOfEntries(u"file:///NEW.sys"), 0);
    EXPECT_EQ(session_.GetNumberOfEntries(u"file:///MEM.tma"), 0);
}

TEST_F(DictionaryEntriesTest, ACountThatCannotBeKeptIsNoFailureOfTheEntryWritten)
{
    const DictionaryLookupResult cat = Entry(u"file:///NEW.WQUJE", u"猫", {u"cat"});
    std::string catForm;
    {
        WideTextWriter out;
        cat.Write(out);
        catForm = Sjis(out.Text());
    }
    // Each step breaks one of the two calls that keeping the count depends on: looking for the
    // count entry, or counting by a dump when none is found.
    const struct {
        const char* entryPoint;
        ScriptedReply failure;
    } steps[] = {
        {"mt_dic_show_ex", ScriptedReply::Failing(-1, 107)},
        {"mt_dump_transdic_ex", ScriptedReply::Failing(-1, 108)},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.entryPoint);
        library_.SetStandingReply("mt_dic_show_ex", ScriptedReply::Records({}));
        // In the first step this replaces the standing reply set just above, as both name the same
        // entry point. In the second step both hold: no count entry is found, and then the dump
        // fails.
        library_.SetStandingReply(step.entryPoint, step.failure);
        Forget();
        // False means that the entry was written but its count was not. The exception is kept for
        // an entry that could not be written.
        EXPECT_FALSE(session_.AddEntry(cat));
        EXPECT_FALSE(session_.DeleteEntry(cat));
        // One add and one delete, both of the entry itself, show that no count entry was written
        // from a number that could not be found out.
        EXPECT_EQ(Sent("mt_dic2_add"), std::vector<std::string>{catForm});
        EXPECT_EQ(Sent("mt_dic2_del"), std::vector<std::string>{catForm});
        // Puts the plain reply back, so that this step's failure does not carry over into the next
        // one.
        library_.SetStandingReply(step.entryPoint, ScriptedReply{});
    }
    // A failure to write the entry itself is still the caller's to know.
    library_.SetStandingReply("mt_dic2_add", ScriptedReply::Failing(-1, 110));
    EXPECT_THROW(session_.AddEntry(cat), RerurivEngineWrapper::RerurivError);
}

TEST_F(DictionaryEntriesTest, RefusedEntriesSendNothing)
{
    // Two refusals that lie outside the headword and the translation: a blank in an attribute name
    // and a closing brace in a case-frame value.
    DictionaryLookupResult attributeName = Entry(u"MINE", u"猫", {u"cat"});
    attributeName.attributes.push_back({u"two words", u"x"});
    DictionaryLookupResult kaku = Entry(u"MINE", u"猫", {u"cat"});
    kaku.kakuAttributes.push_back({u"が", u"人}"});
    // The remaining cases are a semicolon, a line break or nothing in the headword, a line break
    // in a translation, and characters that code page 932 lacks (é and U+1F408).
    const DictionaryLookupResult refused[] = {
        Entry(u"MINE", u"猫;犬", {u"cat"}),      Entry(u"MINE", u"猫\n犬", {u"cat"}), Entry(u"MINE", u"", {u"cat"}),
        Entry(u"MINE", u"猫", {u"cat\r\ndog"}), Entry(u"MINE", u"猫", {u"caf\u00e9"}), Entry(u"MINE", u"\U0001F408", {u"cat"}),
        attributeName,                          kaku,
    };
    for (const DictionaryLookupResult& entry : refused) {
        EXPECT_THROW(session_.AddEntry(entry), RerurivEngineWrapper::EntryRefused);
        EXPECT_THROW(session_.DeleteEntry(entry), RerurivEngineWrapper::EntryRefused);
    }
    // The check comes before the first library call, so a refused entry changes neither the
    // dictionary nor its count.
    EXPECT_TRUE(CallsSinceForget().empty());
    // Escaped characters are no reason to refuse.
    library_.SetStandingReply("mt_dic_show_ex", ScriptedReply::Records({}));
    library_.Reply("mt_dump_transdic_ex", ScriptedReply::Number(1));
    EXPECT_TRUE(session_.AddEntry(Entry(u"MINE", u"猫", {u"cat (pet); a/b {c}"})));
    // One add is the entry and the other is the count entry made for a dictionary that had none.
    EXPECT_EQ(Sent("mt_dic2_add").size(), 2u);
}

TEST_F(DictionaryEntriesTest, AListingReadsItsOwnDumpWithoutTheCountEntryAndDeletesIt)
{
    const ScriptedDicRecord counted = Record(u"＊＊エントリ数管理＊＊", {{u"2", "u"}});
    // Opening a listing reads the count entry first, so that it can be taken out before the dump.
    // The dump then holds just the two words, matching the scripted number 2.
    library_.Reply("mt_dic_show_ex", ScriptedReply::Records({counted}));
    library_.Reply("mt_dic2_show", ScriptedReply::Text(CountListing(2)));
    library_.Reply("mt_dump_transdic_ex", ScriptedReply::Number(2, Sjis(u"犬;名詞;;\n\tdog\n;\n猫;名詞;;\n\tcat\n;\n")));
    std::unique_ptr<DictionaryListing> listing = session_.OpenDictionaryListing(u"file:///MINE.WQUJE");
    ASSERT_NE(listing, nullptr);
    const std::filesystem::path file = listing->File();
    EXPECT_EQ(file.parent_path(), Data("JETranslation/TEMP"));
    // The dump is asked for by base name and written to the same path that the listing reports.
    EXPECT_EQ(library_.CallsTo("mt_dump_transdic_ex").back().arguments,
              (std::vector<std::string>{"1", "MINE", "*", file.string()}));
    EXPECT_EQ(listing->ReadEntry(), Entry(u"file:///MINE.WQUJE", u"犬", {u"dog"}));
    EXPECT_EQ(listing->ReadEntry(), Entry(u"file:///MINE.WQUJE", u"猫", {u"cat"}));
    // The end of the listing is an entry with an empty dictionary name, so a reading loop has to
    // test that field.
    EXPECT_EQ(listing->ReadEntry().dictionaryName, u"");
    // The listing owns its temporary file: destroying the listing removes the file. The path was
    // copied beforehand because the listing can't be asked for it afterwards.
    listing.reset();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(Sent("mt_dic2_add").size(), 1u) << "the count entry is put back";

    // A dictionary holding only its count entry lists nothing and keeps no count entry.
    Forget();
    library_.Reply("mt_dic_show_ex", ScriptedReply::Records({counted}));
    library_.Reply("mt_dic2_show", ScriptedReply::Text(CountListing(0)));
    library_.Reply("mt_dump_transdic_ex", ScriptedReply::Number(0));
    // An empty dump gives a null pointer, which the caller must check before reading. The count
    // entry was deleted for the dump and is not added again, and the temporary folder is left
    // empty.
    EXPECT_EQ(session_.OpenDictionaryListing(u"file:///MINE.WQUJE"), nullptr);
    EXPECT_EQ(Sent("mt_dic2_del").size(), 1u);
    EXPECT_TRUE(Sent("mt_dic2_add").empty());
    EXPECT_TRUE(std::filesystem::is_empty(Data("JETranslation/TEMP")));
}

TEST_F(DictionaryEntriesTest, PartsOfSpeechOfANewHeadword)
{
    library_.Reply("mt_dic_get_sw_pos_cand", ScriptedReply::Texts(std::vector<std::string>{Sjis(u"形容動詞")}));
    // The library's one answer, 形容動詞, adds Nominal Adjective. The other five are offered whatever
    // the library says, as the missing reply further down shows.
    EXPECT_EQ(session_.GetValidSourcePOS(u"静か"),
              (Names{u"Noun", u"ProperNoun", u"SahenNoun", u"Nominal Adjective", u"Determiner", u"Counting Suffix"}));
    library_.Reply("mt_dic_get_sw_pos_cand",
                   ScriptedReply::Texts(std::vector<std::string>{Sjis(u"一段活用動詞"), Sjis(u"形容詞"), Sjis(u"副詞")}));
    // Each answer is put at its fixed place in the list: Verb comes before SahenNoun, and
    // Adjective and Adverb come after it.
    EXPECT_EQ(session_.GetValidSourcePOS(u"x"), (Names{u"Noun", u"ProperNoun", u"Verb", u"SahenNoun", u"Adjective",
                                                       u"Adverb", u"Determiner", u"Counting Suffix"}));
    library_.Reply("mt_dic_get_sw_pos_cand", ScriptedReply::Texts(std::nullopt));
    EXPECT_EQ(session_.GetValidSourcePOS(u"x"),
              (Names{u"Noun", u"ProperNoun", u"SahenNoun", u"Determiner", u"Counting Suffix"}));

    library_.Reply("mt_dic_get_sw_pos_cand",
                   ScriptedReply::Texts(std::vector<std::string>{Sjis(u"か行変格活用動詞"), Sjis(u"五段活用動詞")}));
    // The order is again fixed and not the library's: か行変格 was reported first but カ変 comes second.
    EXPECT_EQ(session_.GetValidSourceSubPOS(u"来る", u"Verb"), (Names{u"五段", u"カ変"}));
    // Of the parts of speech tried here, only Verb asks the library for its kinds. The count taken
    // now is compared at the end to show that the others are answered without a call.
    const std::size_t calls = library_.CallsTo("mt_dic_get_sw_pos_cand").size();
    EXPECT_EQ(session_.GetValidSourceSubPOS(u"x", u"Noun").size(), 13u);
    // The first kind is the empty string, so a SahenNoun can be left without a closer kind.
    EXPECT_EQ(session_.GetValidSourceSubPOS(u"x", u"SahenNoun").front(), u"");
    EXPECT_EQ(session_.GetValidSourceSubPOS(u"x", u"ProperNoun"), (Names{u"姓", u"名", u"地名", u"企業名", u"その他"}));
    EXPECT_EQ(session_.GetValidSourceSubPOS(u"x", u"Function"), (Names{u"名詞名詞", u"名詞動詞", u"動詞名詞", u"動詞動詞"}));
    EXPECT_EQ(session_.GetValidSourceSubPOS(u"x", u"Adverb"), Names{});
    EXPECT_EQ(session_.GetValidSourceSubPOS(u"x", u"Nominal Adjective"), Names{});
    EXPECT_EQ(library_.CallsTo("mt_dic_get_sw_pos_cand").size(), calls);
}

} // namespace
} // namespace jaen
