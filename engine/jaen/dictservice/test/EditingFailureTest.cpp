// Library failures while a user-dictionary entry is replaced, driven through the scripted
// library: what is reported, what is written and what the client is told.
#include "engine/jaen/dictservice/DictionaryBrowsingEntries.h"
#include "engine/jaen/dictservice/DictionaryBrowsingManager.h"
#include "engine/jaen/dictservice/test/BrowsingTestSupport.h"
#include "engine/jaen/dictservice/test/KeptErrors.h"
#include "engine/jaen/test/SessionFixture.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/text/Conversion.h"

namespace jaen {
namespace {

using testing::Arg;

constexpr const char16_t* kMine = u"file:///MINE.user";

DictionaryLookupResult Noun(const std::u16string& headword, const std::u16string& translation)
{
    DictionaryLookupResult entry;
    entry.dictionaryName = kMine;
    entry.headword = headword;
    entry.partOfSpeech = u"名詞";
    entry.translations = {{translation, {}}};
    return entry;
}

class EditingFailureTest : public SessionFixture {
protected:
    EditingFailureTest()
    {
        preferences_ = Preferences({{u"Dictionary_1", kMine}});
        EXPECT_EQ(CreateDictionaryBrowsingManager(static_cast<IDispatch*>(preferences_.Get()),
                                                  manager_.ReleaseAndGetAddressOf()),
                  S_OK);
        EXPECT_EQ(manager_.As(&editing_), S_OK);
        library_.SetStandingReply("mt_dic_show_ex", ScriptedReply::Records({}));
        Forget();
    }

    // Replaces the old entry by the new one (same headword and part of speech, so no
    // duplicate look-up runs).
    HRESULT Replace()
    {
        return editing_->UpdateEntry(Arg(kMine), static_cast<IDictionaryLookupResultEntry*>(old_.Get()),
                                     static_cast<IDictionaryLookupResultEntry*>(new_.Get()), errors_.Get());
    }

    // Whether each entry written or removed, in order, holds the translation.
    std::vector<bool> Holding(const char* entryPoint, const std::string& translation) const
    {
        std::vector<bool> holding;
        for (const auto& call : library_.CallsTo(entryPoint))
            if (call.arguments.at(1).find(text::FromUtf16(u"あめ", 932)) != std::string::npos)
                holding.push_back(call.arguments.at(1).find(translation) != std::string::npos);
        return holding;
    }

    std::vector<LONG> Codes() const
    {
        std::vector<LONG> codes;
        for (const auto& report : errors_->Reports())
            codes.push_back(report.code);
        return codes;
    }

    com::ComPtr<ITranslationPreferences2> preferences_;
    com::ComPtr<IDispatch> manager_;
    com::ComPtr<IDictionaryBrowsing_UDEditing> editing_;
    com::ComPtr<DictionaryBrowsingUDEntry> old_ = DictionaryBrowsingUDEntry::Create(Noun(u"あめ", u"candy"));
    com::ComPtr<DictionaryBrowsingUDEntry> new_ = DictionaryBrowsingUDEntry::Create(Noun(u"あめ", u"rain"));
    com::ComPtr<server::testing::RecordingTranslationError> errors_ =
        server::testing::RecordingTranslationError::Create();
};

TEST_F(EditingFailureTest, ARemovalFailingWithALibraryErrorStopsBeforeAnythingIsAdded)
{
    library_.Reply("mt_dic2_del", ScriptedReply::Failing(-1, 108));
    EXPECT_EQ(Replace(), E_FAIL);
    EXPECT_EQ(Codes(), std::vector<LONG>{153});
    EXPECT_EQ(Holding("mt_dic2_del", "candy"), std::vector<bool>{true});
    EXPECT_TRUE(Holding("mt_dic2_add", "rain").empty());
}

TEST_F(EditingFailureTest, AnOldEntryNoLongerThereIsNoHindrance)
{
    library_.Reply("mt_dic2_del", ScriptedReply::Failing(-1, 111));
    EXPECT_EQ(Replace(), S_OK);
    EXPECT_TRUE(errors_->Reports().empty());
    EXPECT_EQ(Holding("mt_dic2_add", "rain"), std::vector<bool>{true});
}

// A count step of the library that fails after the removal or after the addition.
struct CountFailure {
    const char* entryPoint;
    int callsBefore; // the removal's count makes two look-ups and one dump
};

class CountFailureTest : public EditingFailureTest, public ::testing::WithParamInterface<CountFailure> {};

// The count is bookkeeping: the entry removed stays removed, the one added stays added, and
// the replacement succeeds with nothing to report.
TEST_P(CountFailureTest, ACountThatCannotBeKeptLosesNoEntry)
{
    const CountFailure& failure = GetParam();
    const bool lookingUp = std::string_view(failure.entryPoint) == "mt_dic_show_ex";
    for (int i = 0; i < failure.callsBefore; ++i)
        library_.Reply(failure.entryPoint, lookingUp ? ScriptedReply::Records({}) : ScriptedReply{});
    library_.Reply(failure.entryPoint, ScriptedReply::Failing(-1, 108));
    EXPECT_EQ(Replace(), S_OK);
    EXPECT_TRUE(errors_->Reports().empty());
    EXPECT_EQ(Holding("mt_dic2_del", "candy"), std::vector<bool>{true});
    EXPECT_EQ(Holding("mt_dic2_add", "rain"), std::vector<bool>{true});
}

INSTANTIATE_TEST_SUITE_P(AfterEachChange, CountFailureTest,
                         ::testing::Values(CountFailure{"mt_dic_show_ex", 0}, CountFailure{"mt_dic_show_ex", 2},
                                           CountFailure{"mt_dump_transdic_ex", 0},
                                           CountFailure{"mt_dump_transdic_ex", 1}));

TEST_F(EditingFailureTest, AFailedAdditionIsReportedAndTheOldEntryPutBack)
{
    // The removal's count entry is written first.
    library_.Reply("mt_dic2_add", ScriptedReply{});
    library_.Reply("mt_dic2_add", ScriptedReply::Failing(-1, 110));
    EXPECT_EQ(Replace(), E_FAIL);
    EXPECT_EQ(Codes(), std::vector<LONG>{153});
    EXPECT_EQ(Holding("mt_dic2_del", "candy"), std::vector<bool>{true});
    EXPECT_EQ(Holding("mt_dic2_add", "rain"), (std::vector<bool>{true, false}));
    EXPECT_EQ(Holding("mt_dic2_add", "candy"), (std::vector<bool>{false, true}));
}

TEST_F(EditingFailureTest, AFailedRestoringIsReportedToo)
{
    library_.SetStandingReply("mt_dic2_add", ScriptedReply::Failing(-1, 109));
    EXPECT_EQ(Replace(), E_FAIL);
    EXPECT_EQ(Codes(), (std::vector<LONG>{153, 153}));
    EXPECT_EQ(Holding("mt_dic2_add", "candy"), (std::vector<bool>{false, true}));
}

// Each report names the entry that was not written: the new one, then the old one that
// could not be put back, or the old one whose removal failed.
TEST_F(EditingFailureTest, EachReportNamesTheEntryNotWritten)
{
    IDispatch* const oldEntry = static_cast<IDictionaryLookupResultEntry*>(old_.Get());
    IDispatch* const newEntry = static_cast<IDictionaryLookupResultEntry*>(new_.Get());
    const struct {
        const char* entryPoint;
        std::vector<IDispatch*> named;
    } cases[] = {
        {"mt_dic2_add", {newEntry, oldEntry}},
        {"mt_dic2_del", {oldEntry}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entryPoint);
        library_.SetStandingReply(c.entryPoint, ScriptedReply::Failing(-1, 109));
        auto kept = testing::KeptErrors::Create();
        EXPECT_EQ(editing_->UpdateEntry(Arg(kMine), oldEntry, newEntry, kept.Get()), E_FAIL);
        std::vector<IDispatch*> named;
        for (const auto& report : kept->reports) {
            EXPECT_EQ(report.code, 153);
            EXPECT_EQ(report.field, -1);
            named.push_back(report.entry.Get());
        }
        EXPECT_EQ(named, c.named);
        library_.SetStandingReply(c.entryPoint, ScriptedReply{});
    }
}

} // namespace
} // namespace jaen
