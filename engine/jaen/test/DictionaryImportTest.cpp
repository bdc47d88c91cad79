// Batch imports of user-dictionary entries over the scripted library: the lines of each
// batch, the hand-over past the batch size, refused lines handed back, and imports at once.
#include "engine/jaen/UserDictionaryImport.h"

#include "engine/jaen/test/SessionFixture.h"
#include "platform/text/Conversion.h"

namespace jaen {
namespace {

DictionaryLookupResult Noun(std::u16string headword, std::u16string translation)
{
    DictionaryLookupResult entry;
    entry.dictionaryName = u"file:///MINE.WQUJE";
    entry.headword = std::move(headword);
    entry.partOfSpeech = u"名詞";
    entry.translations.push_back({std::move(translation), {}});
    return entry;
}

std::string Line(const DictionaryLookupResult& entry)
{
    WideTextWriter out;
    entry.Write(out);
    return text::FromUtf16(out.Text(), 932) + "\r\n";
}

class DictionaryImportTest : public SessionFixture {
protected:
    // Per batch: the dictionary's base name and the lines of the work file.
    std::vector<std::pair<std::string, std::string>> Batches() const
    {
        std::vector<std::pair<std::string, std::string>> batches;
        for (const auto& call : library_.CallsTo("mt_udic_batch_file_init"))
            batches.emplace_back(call.arguments.at(3), call.arguments.at(6));
        return batches;
    }

    com::ComPtr<ITranslationPreferences2> preferences_ = Preferences();
};

TEST_F(DictionaryImportTest, ThreeEntriesGoInOneBatchAtTheEndAndTheDictionaryIsCounted)
{
    const DictionaryLookupResult entries[] = {Noun(u"猫", u"cat"), Noun(u"犬", u"dog"), Noun(u"鳥", u"bird (small)")};
    UserDictionaryImport import(preferences_.Get(), u"file:///MINE.WQUJE");
    for (const auto& entry : entries)
        import.AddEntry(entry);
    EXPECT_TRUE(library_.CallsTo("mt_udic_batch_file_init").empty());
    library_.Reply("mt_dump_transdic_ex", ScriptedReply::Number(3));
    const UserDictionaryImport::Result result = import.End();
    EXPECT_EQ(result.count, 3);
    EXPECT_TRUE(result.refused.empty());
    ASSERT_EQ(Batches().size(), 1u);
    EXPECT_EQ(Batches()[0], std::make_pair(std::string("MINE"), Line(entries[0]) + Line(entries[1]) + Line(entries[2])));
    const auto init = library_.CallsTo("mt_udic_batch_file_init")[0].arguments;
    EXPECT_EQ(std::filesystem::path(init[2]).parent_path(), Data("JETranslation/TEMP"));
    EXPECT_EQ(library_.CallsTo("mt_udic_batch_file_process_data")[0].arguments, (std::vector<std::string>{"1", "-1"}));
    EXPECT_EQ(library_.CallsTo("mt_udic_batch_file_close").size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(Data("JETranslation/TEMP"))) << "work and log files are deleted";
}

TEST_F(DictionaryImportTest, TheEntryThatPassesTheBatchSizeGoesWithTheLinesBeforeIt)
{
    UserDictionaryImport import(preferences_.Get(), u"MINE");
    const std::u16string translation(200, u'x');
    std::string first;
    std::size_t added = 0;
    while (first.size() <= UserDictionaryImport::kBatchBytes) {
        const DictionaryLookupResult entry = Noun(u"語" + text::FromUtf8(std::to_string(added++)), translation);
        first += Line(entry);
        import.AddEntry(entry);
    }
    ASSERT_EQ(Batches().size(), 1u);
    EXPECT_EQ(Batches()[0].second, first);
    import.AddEntry(Noun(u"最後", u"last"));
    import.End();
    ASSERT_EQ(Batches().size(), 2u);
    EXPECT_EQ(Batches()[1].second, Line(Noun(u"最後", u"last")));
}

TEST_F(DictionaryImportTest, LinesTheLibraryRefusesAreHandedBackAndRefusedEntriesAddNothing)
{
    UserDictionaryImport import(preferences_.Get(), u"MINE");
    const DictionaryLookupResult kept = Noun(u"猫", u"cat"), refusedByLibrary = Noun(u"犬", u"dog");
    import.AddEntry(kept);
    import.AddEntry(refusedByLibrary);
    EXPECT_THROW(import.AddEntry(Noun(u"\U0001F408", u"cat")), RerurivEngineWrapper::EntryRefused);
    EXPECT_THROW(import.AddEntry(Noun(u"猫;犬", u"x")), RerurivEngineWrapper::EntryRefused);
    library_.Reply("mt_udic_batch_file_init", ScriptedReply::Text("line 2: the entry is refused\n"));
    const UserDictionaryImport::Result result = import.End();
    EXPECT_EQ(result.refused, std::vector<DictionaryLookupResult>{refusedByLibrary});
    EXPECT_EQ(Batches().at(0).second, Line(kept) + Line(refusedByLibrary));
}

TEST_F(DictionaryImportTest, TwoImportsAtOnceKeepTheirOwnLines)
{
    UserDictionaryImport first(preferences_.Get(), u"FIRST"), second(preferences_.Get(), u"SECOND");
    first.AddEntry(Noun(u"猫", u"cat"));
    second.AddEntry(Noun(u"犬", u"dog"));
    first.AddEntry(Noun(u"鳥", u"bird"));
    library_.Reply("mt_dump_transdic_ex", ScriptedReply::Number(1));
    second.End();
    first.End();
    EXPECT_EQ(Batches(), (std::vector<std::pair<std::string, std::string>>{
                             {"SECOND", Line(Noun(u"犬", u"dog"))},
                             {"FIRST", Line(Noun(u"猫", u"cat")) + Line(Noun(u"鳥", u"bird"))}}));
}

TEST_F(DictionaryImportTest, AFailedBatchStaysForTheNextHandOver)
{
    UserDictionaryImport import(preferences_.Get(), u"MINE");
    import.AddEntry(Noun(u"猫", u"cat"));
    library_.Reply("mt_udic_batch_file_process_data", ScriptedReply::Failing(-1, 115));
    EXPECT_THROW(import.End(), RerurivEngineWrapper::RerurivError);
    EXPECT_EQ(library_.CallsTo("mt_udic_batch_file_close").size(), 1u);
    import.End();
    ASSERT_EQ(Batches().size(), 2u);
    EXPECT_EQ(Batches()[1].second, Line(Noun(u"猫", u"cat")));
    EXPECT_TRUE(std::filesystem::is_empty(Data("JETranslation/TEMP")));
}

} // namespace
} // namespace jaen
