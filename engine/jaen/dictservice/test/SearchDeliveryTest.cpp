// Library searches over the scripted library: how many results a search delivers, in which
// order, and where a client's stop ends it.
#include "engine/jaen/dictservice/DictionaryBrowsingEntries.h"
#include "engine/jaen/dictservice/DictionaryLookup.h"
#include "engine/jaen/test/SessionFixture.h"
#include "platform/base/Event.h"
#include "platform/text/Conversion.h"

#include <mutex>

namespace jaen {
namespace {

// Records each entry's translation text and whether it is editable; answers S_FALSE from a
// given entry on; sets an event at the end.
class Recorder final : public com::ComObject<Recorder, IDictionaryBrowsingLookupResultCallback> {
public:
    HRESULT LookupResult(IDispatch* item) override
    {
        // A null item is the end of the search. It is counted before the event is set, so a test
        // that has waited on the event sees the count, and it never reaches the record access
        // below.
        if (item == nullptr) {
            ++endings;
            done.Set();
            return S_OK;
        }
        const std::lock_guard lock(lock_);
        translations.push_back(RecordOfLocalEntry(item)->translations.at(0).text);
        com::ComPtr<IDictionaryLookupResultEntry_UDEntry> editable;
        // The query's outcome adds 0 or 1, and the smart pointer gives the interface back on
        // return.
        editables += SUCCEEDED(
            item->QueryInterface(IID_IDictionaryLookupResultEntry_UDEntry, editable.ReleaseAndGetVoidAddress()));
        // The item is recorded before the size is compared, so the refused result is kept too:
        // with stopFrom 1 the first call stores one translation and answers S_FALSE. The default
        // SIZE_MAX lets the whole search through.
        return translations.size() >= stopFrom ? S_FALSE : S_OK;
    }

    std::vector<std::u16string> translations;
    int editables = 0;
    std::size_t stopFrom = SIZE_MAX;
    int endings = 0;
    // Manual reset keeps the event set, so a wait that begins after the end has arrived still
    // succeeds.
    base::Event done{base::Event::ResetMode::Manual};

private:
    std::mutex lock_;
};

class SearchDeliveryTest : public SessionFixture {
protected:
    // Scripts one system-dictionary record of "猫" with `count` translations, numbered.
    std::vector<std::u16string> ScriptTranslations(int count)
    {
        // The headword and part of speech are scripted as code page 932 bytes, while the
        // translations are plain ASCII ("cat0", "cat1" and so on), whose bytes are the same in
        // UTF-8.
        ScriptedDicRecord record{text::FromUtf16(u"猫", 932), text::FromUtf16(u"名詞", 932), {}};
        std::vector<std::u16string> texts;
        for (int i = 0; i < count; ++i) {
            texts.push_back(u"cat" + text::FromUtf8(std::to_string(i)));
            record.translations.push_back({text::ToUtf8(texts.back()), "c"});
        }
        library_.Reply("mt_dic_show_ex", ScriptedReply::Records({record}));
        return texts;
    }

    // Runs one search for the scripted headword and returns the recorder once the end has arrived.
    // Reply must have been scripted before, and the limit is set before the lookup starts because
    // results may be refused from the first one on.
    com::ComPtr<Recorder> Search(std::size_t stopFrom)
    {
        const auto preferences = Preferences({{u"Dictionary_0", u"builtin://JESYS.SDJE"}});
        auto recorder = Recorder::Create();
        recorder->stopFrom = stopFrom;
        StartDictionaryLookup(preferences.Get(), recorder.Get(), {u"猫", u"SourceText", u"ExactMatch", u"AnyPOS"});
        EXPECT_TRUE(recorder->done.Wait(60000));
        return recorder;
    }
};

TEST_F(SearchDeliveryTest, DeliversEveryAcceptedResultInOrderThenTheEnd)
{
    const std::vector<std::u16string> texts = ScriptTranslations(120);
    const auto recorder = Search(SIZE_MAX);
    EXPECT_EQ(recorder->translations, texts);
    EXPECT_EQ(recorder->editables, 0) << "system entries are read-only";
    EXPECT_EQ(recorder->endings, 1);
}

TEST_F(SearchDeliveryTest, AStopEndsTheDeliveryWhereverItComes)
{
    // The stops cover the first result, the last one and two neighbours in between. For 50 the
    // recorder must hold "cat0" to "cat49", the refused fiftieth included, and the end must still
    // come once.
    for (const std::size_t stopFrom : {std::size_t{1}, std::size_t{50}, std::size_t{51}, std::size_t{120}}) {
        const std::vector<std::u16string> texts = ScriptTranslations(120);
        const auto recorder = Search(stopFrom);
        EXPECT_EQ(recorder->translations, std::vector<std::u16string>(texts.begin(), texts.begin() + stopFrom));
        EXPECT_EQ(recorder->endings, 1);
    }
}

TEST_F(SearchDeliveryTest, AFailingSearchDeliversOnlyTheEnd)
{
    library_.Reply("mt_dic_show_ex", ScriptedReply::Failing(-1, 107));
    // The end has to arrive for a failed search as well, since Search waits for it.
    const auto recorder = Search(SIZE_MAX);
    EXPECT_TRUE(recorder->translations.empty());
    EXPECT_EQ(recorder->endings, 1);
}

} // namespace
} // namespace jaen
