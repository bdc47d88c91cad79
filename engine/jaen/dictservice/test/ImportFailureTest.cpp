// Imports that end early or meet a library refusal, driven through the scripted library:
// every entry accepted before the end is written in the import's batch, and the client
// hears of each entry the library refuses.
#include "engine/jaen/dictservice/DictionaryBrowsingManager.h"

#include "engine/jaen/dictservice/test/BrowsingTestSupport.h"
#include "engine/jaen/dictservice/test/ExchangeTestSupport.h"
#include "engine/jaen/test/SessionFixture.h"
#include "platform/text/Conversion.h"

#include <algorithm>

namespace jaen {
namespace {

using testing::Arg;

// The options sent to the library carry the bare name: the last-but-two test below expects
// "DICT_USER=MINE" for this address.
constexpr const char16_t* kMine = u"file:///MINE.WQUJE";
// The order matters, as the tests compare the written headwords with a prefix of this list.
const std::u16string kHeadwords[] = {u"あめ", u"いぬ", u"うし", u"えび", u"おに"};

// A noun of this engine's version "1.1", its translation after `padding` (nodes that
// count towards the translation's index).
std::u16string Entry(const std::u16string& headword, const std::u16string& padding = u"")
{
    // The padding goes inside the English Language element, ahead of its POS, so each padding node
    // moves that POS one index further on.
    return u"<Entry><Language Name=\"Japanese\"><POS Name=\"Noun\"><Inflections><Base-Form>" + headword +
           u"</Base-Form></Inflections></POS></Language><Language Name=\"English\">" + padding +
           u"<POS Name=\"noun\"><Inflections><Base-Form>thing</Base-Form></Inflections></POS></Language></Entry>";
}

std::u16string Document(const std::vector<std::u16string>& entries)
{
    std::u16string text = u"<DictEntryExportData version=\"1.1\">";
    for (const std::u16string& entry : entries)
        text += entry;
    return text + u"</DictEntryExportData>";
}

std::vector<std::u16string> FiveEntries()
{
    std::vector<std::u16string> entries;
    for (const std::u16string& headword : kHeadwords)
        entries.push_back(Entry(headword));
    return entries;
}

class ImportFailureTest : public SessionFixture {
protected:
    // Expectations here are EXPECT, not ASSERT: an ASSERT returns from its function and cannot be
    // used in a constructor.
    ImportFailureTest()
    {
        EXPECT_EQ(CreateDictionaryBrowsingManager(static_cast<IDispatch*>(preferences_.Get()),
                                                  manager_.ReleaseAndGetAddressOf()),
                  S_OK);
        EXPECT_EQ(manager_.As(&exchange_), S_OK);
        // Each mt_dic_show_ex call gets an empty record list, so the scripted library shows no
        // stored entries to the import.
        library_.SetStandingReply("mt_dic_show_ex", ScriptedReply::Records({}));
    }

    HRESULT Import(const std::u16string& text)
    {
        // The same progress_ and errors_ objects serve each call, so what they record adds up
        // within one test.
        return exchange_->Import(Arg(kMine), Arg(text), progress_.Get(), errors_.Get());
    }

    // The headwords of each batch handed to the library, in order.
    std::vector<std::vector<std::u16string>> BatchedHeadwords() const
    {
        std::vector<std::vector<std::u16string>> batches;
        // One inner vector is made per call, even for a call with no lines, so the result shows
        // how entries were divided as well as their order.
        for (const auto& call : library_.CallsTo("mt_udic_batch_file_init")) {
            const std::string& lines = call.arguments.at(6);
            batches.emplace_back();
            // Each line, the last included, has to end in "\r\n", because `end + 2` moves on from
            // a break that was found. The headword is the text before the first ';', held in code
            // page 932, and is turned into UTF-16 to compare with the literals.
            for (std::size_t at = 0; at < lines.size();) {
                const std::size_t end = lines.find("\r\n", at);
                const std::string line = lines.substr(at, end - at);
                batches.back().push_back(text::ToUtf16(line.substr(0, line.find(';')), 932));
                at = end + 2;
            }
        }
        return batches;
    }

    // The client's list names OTHER and not MINE, so a test can tell the dictionary being imported
    // into from those the client has chosen.
    com::ComPtr<ITranslationPreferences2> preferences_ = Preferences({{u"Dictionary_0", u"file:///OTHER.WQUJE"}});
    com::ComPtr<IDispatch> manager_;
    com::ComPtr<IDictionaryBrowsing_ExportImport> exchange_;
    com::ComPtr<testing::RecordingProgress> progress_ = testing::RecordingProgress::Create();
    com::ComPtr<testing::KeptReports> errors_ = testing::KeptReports::Create();
};

using Batches = std::vector<std::vector<std::u16string>>;

TEST_F(ImportFailureTest, ACancelAtTheThirdNotificationKeepsTheEntriesAcceptedBeforeIt)
{
    // Notifications 1 and 2 succeed and the third returns E_ABORT. The third entry is still
    // written, since an entry is accepted before its notification is sent; entries four and five
    // are never reached.
    progress_->failFrom = 3;
    progress_->failure = E_ABORT;
    EXPECT_EQ(Import(Document(FiveEntries())), S_OK);
    EXPECT_EQ(progress_->counts, (std::vector<int>{1, 2, 3}));
    // E_ABORT counts as a cancel: the import itself returns S_OK and the completion call carries 0
    // in place of 1.
    EXPECT_EQ(progress_->done, std::vector<LONG>{0});
    EXPECT_EQ(BatchedHeadwords(), (Batches{{u"あめ", u"いぬ", u"うし"}}));
    EXPECT_TRUE(errors_->Reports().empty());
}

TEST_F(ImportFailureTest, AProgressFailureEndsTheImportWithItAndKeepsTheAcceptedEntries)
{
    progress_->failFrom = 2;
    // A failure other than E_ABORT becomes the import's own result, and no completion call is
    // made. The two entries accepted up to the failing notification are written all the same.
    progress_->failure = E_UNEXPECTED;
    EXPECT_EQ(Import(Document(FiveEntries())), E_UNEXPECTED);
    EXPECT_TRUE(progress_->done.empty());
    EXPECT_EQ(BatchedHeadwords(), (Batches{{u"あめ", u"いぬ"}}));
}

TEST_F(ImportFailureTest, AnEntryThatCannotBeBuiltEndsTheImportAndKeepsTheEntriesBeforeIt)
{
    // Each "<!---->" is an empty comment node. A hundred of them take the indexes 0 to 99 and push
    // the POS to index 100, one past the last that is read.
    std::u16string hundredNodes;
    for (int i = 0; i < 100; ++i)
        hundredNodes += u"<!---->";
    std::vector<std::u16string> entries = FiveEntries();
    entries[2] = Entry(u"うし", hundredNodes);
    // The entry that cannot be built stops the whole import, so the two valid entries after it are
    // not written either.
    EXPECT_EQ(Import(Document(entries)), E_INVALIDARG);
    EXPECT_TRUE(progress_->done.empty());
    EXPECT_EQ(BatchedHeadwords(), (Batches{{u"あめ", u"いぬ"}}));
}

TEST_F(ImportFailureTest, ATranslationAtTheLastIndexIsReadAndTheEntryValidated)
{
    // Ninety-nine comments take the indexes 0 to 98, which leaves the POS at 99, the last index
    // that is read. One node more gives the failure of the test above.
    std::u16string nodes;
    for (int i = 0; i < 99; ++i)
        nodes += u"<!---->";
    EXPECT_EQ(Import(Document({Entry(u"うし", nodes), Entry(u"えび")})), S_OK);
    EXPECT_EQ(progress_->done, std::vector<LONG>{1});
    const auto reports = errors_->Reports();
    ASSERT_EQ(reports.size(), 1u) << "the empty translations before the last are refused";
    // Unlike an entry that cannot be built, one that fails validation costs a report and nothing
    // else: the next entry is still written and the import completes with 1.
    EXPECT_EQ(reports[0].code, 199);
    EXPECT_EQ(BatchedHeadwords(), (Batches{{u"えび"}}));
}

TEST_F(ImportFailureTest, TenMegabytesOfEntriesAreAllWrittenInBatchesOfTheLibrarysSize)
{
    static constexpr std::u16string_view kana = u"あいうえおかきくけこさしすせそたちつてと";
    std::vector<std::u16string> entries;
    std::vector<std::u16string> headwords;
    std::size_t characters = 0;
    // The limit is in bytes of UTF-16 text, two per character, and counts the entries without the
    // root element around them.
    for (std::size_t i = 0; characters * sizeof(char16_t) < 10'000'000; ++i) {
        std::u16string headword;
        // The index is written as five digits in base 20, lowest first, with a kana for each
        // digit. Index 21 gives the digits 1, 1, 0, 0, 0 and so いいあああ. Headwords stay distinct up
        // to 20^5 = 3,200,000 entries, so none can be refused as a duplicate.
        for (std::size_t rest = i, letters = 0; letters < 5; ++letters, rest /= kana.size())
            headword += kana[rest % kana.size()];
        headwords.push_back(headword);
        entries.push_back(Entry(headword));
        characters += entries.back().size();
    }
    EXPECT_EQ(Import(Document(entries)), S_OK);
    EXPECT_TRUE(errors_->Reports().empty());
    EXPECT_EQ(progress_->done, std::vector<LONG>{1});
    std::vector<std::u16string> written;
    const Batches batches = BatchedHeadwords();
    for (const auto& batch : batches)
        written.insert(written.end(), batch.begin(), batch.end());
    // Joining the batches must give back the full list in order, so an entry lost, repeated or
    // moved where one batch ends and the next begins fails here.
    EXPECT_EQ(written, headwords);
    EXPECT_GT(batches.size(), 1u);
}

TEST_F(ImportFailureTest, EveryLibraryCallOfTheImportRunsOnTheImportedDictionaryAlone)
{
    // Comes before the import so that the options examined below are those the import sends, not
    // those of the set-up.
    Forget();
    EXPECT_EQ(Import(Document({Entry(u"あめ"), Entry(u"いぬ")})), S_OK);
    const std::vector<std::string> options = OptionsSent();
    EXPECT_NE(std::find(options.begin(), options.end(), "DICT_USER=MINE"), options.end());
    EXPECT_EQ(std::find(options.begin(), options.end(), "DICT_USER=OTHER"), options.end())
        << "the client's own dictionary list is never set";
    EXPECT_EQ(BatchedHeadwords(), (Batches{{u"あめ", u"いぬ"}}));
}

TEST_F(ImportFailureTest, AnEntryWhoseCheckFailsInTheLibraryIsReportedAndTheImportGoesOn)
{
    // One failing reply is scripted, so the first entry's check uses it up and the second entry's
    // check succeeds.
    library_.Reply("mt_dic_get_sw_pos_cand", ScriptedReply::Failing(-1, 108));
    EXPECT_EQ(Import(Document({Entry(u"あめ"), Entry(u"いぬ")})), S_OK);
    EXPECT_EQ(errors_->Reports(), (std::vector<testing::KeptReports::Report>{{153, -1, u""}}));
    EXPECT_EQ(BatchedHeadwords(), (Batches{{u"いぬ"}}));
    EXPECT_EQ(progress_->done, std::vector<LONG>{1});
}

TEST_F(ImportFailureTest, EntriesTheLibraryRefusesAreReportedAsNotWritten)
{
    // The library answers the batch with a message that names one line. The client gets a single
    // report without that text, and the import still ends with S_OK and a completion of 1.
    library_.Reply("mt_udic_batch_file_init", ScriptedReply::Text("line 2: the entry is refused\n"));
    EXPECT_EQ(Import(Document({Entry(u"あめ"), Entry(u"いぬ")})), S_OK);
    EXPECT_EQ(errors_->Reports(), (std::vector<testing::KeptReports::Report>{{153, -1, u""}}));
    EXPECT_EQ(progress_->done, std::vector<LONG>{1});
}

} // namespace
} // namespace jaen
