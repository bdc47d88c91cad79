// The word records of a sentence's dictionary sources, the engine's alternatives for such a
// word as the alternative-word commands list them, and menu texts.
#include "DatabaseFixture.h"

#include "editor/document/AlternateWordEntries.h"

#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"

namespace editor::testing {
namespace {

// Alternatives served through IAlternateWordsInfo2 only: each has its entry and the text it
// inflects to for the sentence's word; an inflection of an index in `failing` fails.
class ScriptedAlternatives final : public com::ComObject<ScriptedAlternatives, IAlternateWordsInfo2> {
public:
    HRESULT get_count(UINT* count) override
    {
        *count = static_cast<UINT>(entries.size());
        return S_OK;
    }
    // The getters index without a bounds check, so a caller must stay within 0 to get_count - 1.
    HRESULT GetSrcText(INT i, BSTR* text) override { return Text(entries[Index(i)].srcText, text); }
    HRESULT GetTrgText(INT i, BSTR* text) override { return Text(entries[Index(i)].trgText, text); }
    HRESULT GetSrcPOS(INT i, UINT* value) override { return Number(entries[Index(i)].srcPOS, value); }
    HRESULT GetTrgPOS(INT i, UINT* value) override { return Number(entries[Index(i)].trgPOS, value); }
    HRESULT GetDictID(INT i, UINT* value) override { return Number(entries[Index(i)].dictID, value); }
    HRESULT GetDictWordLen(INT i, UINT* value) override { return Number(entries[Index(i)].dictWordLen, value); }
    // True is given as -1, the automation convention, and not as 1.
    HRESULT GetEnabled(INT i, LONG* enabled) override
    {
        *enabled = entries[Index(i)].enabled ? -1 : 0;
        return S_OK;
    }
    // Notes the question before it looks at `failing`, so a refused alternative still counts as
    // asked. On failure no output is written. The dictionary id is 40 + i, which no entry carries,
    // so a test can tell that the id came from the inflection and not from GetDictID.
    HRESULT SimpleGenerateChosenInflection(BSTR srcWord, UINT, BSTR trgWord, UINT, UINT, INT i, BSTR* result,
                                           UINT* srcPOS, UINT* trgPOS, UINT* dictWordLen, UINT* dictID) override
    {
        asked.push_back(std::u16string(com::Bstr(srcWord).View()) + u"/" + std::u16string(com::Bstr(trgWord).View()));
        if (std::find(failing.begin(), failing.end(), i) != failing.end())
            return E_FAIL;
        *result = com::Bstr(inflections[Index(i)]).Detach();
        *srcPOS = 1;
        *trgPOS = 2;
        *dictWordLen = 3;
        *dictID = 40 + static_cast<UINT>(i);
        return S_OK;
    }
    HRESULT FancyGenerateChosenInflection(BSTR, INT, INT, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
                                          INT, BSTR*, VARIANT*, VARIANT*, VARIANT*, VARIANT*) override
    {
        return E_NOTIMPL;
    }
    HRESULT CheckWordMatches(BSTR, UINT, BSTR, UINT, UINT, LONG, LONG, LONG*) override { return E_NOTIMPL; }
    // Counted so that a test can show that listing alternatives does not teach the engine a
    // choice.
    HRESULT LearnChoice(INT) override
    {
        ++learned;
        return S_OK;
    }
    HRESULT EnableAlternate(INT, LONG) override { return E_NOTIMPL; }

    // `entries` and `inflections` run in parallel: each entry needs an inflection at its own
    // index, because SimpleGenerateChosenInflection reads it unchecked.
    std::vector<client::AlternateWordEntry> entries;
    std::vector<std::u16string> inflections;
    std::vector<INT> failing;
    std::vector<std::u16string> asked;
    int learned = 0;

private:
    static std::size_t Index(INT i) { return static_cast<std::size_t>(i); }
    static HRESULT Text(const std::u16string& value, BSTR* text)
    {
        *text = com::Bstr(value).Detach();
        return S_OK;
    }
    static HRESULT Number(std::uint32_t value, UINT* out)
    {
        *out = value;
        return S_OK;
    }
};

// Leaves the parts of speech, word length and dictionary id at their defaults; a test that
// compares them sets them itself.
client::AlternateWordEntry Alternative(std::u16string source, std::u16string target, bool enabled)
{
    client::AlternateWordEntry entry;
    entry.srcText = std::move(source);
    entry.trgText = std::move(target);
    entry.enabled = enabled;
    return entry;
}

TEST_F(DatabaseTest, AWordRecordTakesItsTextsFromTheSentence)
{
    // The word lies in the second sentence, so the ranges must count from that sentence's start
    // and not from the document's: {4, 3} of "big dog" is "dog", {8, 4} of "GROSSER HUND" is
    // "HUND".
    Fill({{u"AB.", u"ab"}, {u"big dog", u"GROSSER HUND"}});
    const client::DictSourceEntry entry(client::TextRange{4, 3}, client::TextRange{8, 4}, 7, 2, 11, 12);
    const client::AlternateWordEntry word = MakeAlternateWordEntry(entry, database.GetSentence(1));
    client::AlternateWordEntry expected = Alternative(u"dog", u"HUND", true);
    expected.srcPOS = 11;
    expected.trgPOS = 12;
    expected.dictWordLen = 2;
    expected.dictID = 7;
    EXPECT_EQ(word, expected);
}

TEST_F(DatabaseTest, AWordRecordWithoutTargetRangesIsEmpty)
{
    Fill({{u"big dog", u"GROSSER HUND"}});
    // The source range alone would give "dog", yet the expected record has neither text: without a
    // target range nothing is taken from the sentence.
    const client::DictSourceEntry entry(std::vector<client::TextRange>{{4, 3}}, {}, 7, 2, 11, 12);
    EXPECT_EQ(MakeAlternateWordEntry(entry, database.GetSentence(0)), Alternative(u"", u"", true));
}

// One run of CollectAlternateWords. `inflections` and `enabled` describe the engine's alternatives
// by index, `failing` names the indices whose inflection is refused, and `texts` and `indices` are
// the two lists expected back, again in parallel.
struct CollectCase {
    const char* name;
    std::vector<std::u16string> inflections;
    std::vector<bool> enabled;
    std::vector<INT> failing;
    bool dropRepeats;
    std::vector<std::u16string> texts;
    std::vector<std::int32_t> indices;
};

// Found by GoogleTest through argument-dependent lookup, so a failure shows the case's name
// instead of the bytes of the struct.
void PrintTo(const CollectCase& c, std::ostream* out)
{
    *out << c.name;
}

class Collecting : public ::testing::TestWithParam<CollectCase> {};

TEST_P(Collecting, ListsTheInflectedAlternatives)
{
    const CollectCase& c = GetParam();
    auto alternatives = ScriptedAlternatives::Create();
    // Source texts "ran0", "ran1" and so on make each alternative distinct, so the checks below
    // can tell which one a listed entry came from. The single digit allows for ten alternatives.
    for (std::size_t i = 0; i < c.inflections.size(); ++i)
        alternatives->entries.push_back(Alternative(u"ran" + std::u16string(1, char16_t(u'0' + i)), u"x", c.enabled[i]));
    alternatives->inflections = c.inflections;
    alternatives->failing = c.failing;
    const client::IAlternateWordsInfoHelper helper(static_cast<IAlternateWordsInfo2*>(alternatives.Get()));
    // Both lists start with stale content, which must be gone afterwards: the call replaces the
    // lists and does not append to them.
    std::vector<client::AlternateWordEntry> entries{Alternative(u"stale", u"stale", true)};
    std::vector<std::int32_t> indices{99};
    CollectAlternateWords(entries, indices, helper, Alternative(u"runs", u"RUNS", true), c.dropRepeats);
    std::vector<std::u16string> texts;
    for (const client::AlternateWordEntry& entry : entries)
        texts.push_back(entry.trgText);
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(indices, c.indices);
    // An index is the alternative's position in the engine and not in the list. With alternative 1
    // failing, the list's second entry has index 2, and so source text "ran2" and dictionary id
    // 42.
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const std::size_t i = static_cast<std::size_t>(indices[k]);
        EXPECT_EQ(entries[k].srcText, alternatives->entries[i].srcText);
        EXPECT_EQ(entries[k].enabled, alternatives->entries[i].enabled);
        EXPECT_EQ(entries[k].dictID, 40 + i);
    }
    // Each alternative is asked for once with the sentence's own word, including those that fail,
    // come back empty or are dropped as repeats.
    EXPECT_EQ(alternatives->asked, std::vector<std::u16string>(c.inflections.size(), u"runs/RUNS"));
    EXPECT_EQ(alternatives->learned, 0);
}

// A repeat is judged by its inflected text and enabled flag: in the first case alternatives 0 and
// 2 both give "run" and the later one goes, although their source texts and dictionary ids differ.
// Empty inflections are left out even where repeats are kept.
const CollectCase kCollect[] = {
    {"RepeatsDropped", {u"run", u"runs", u"run"}, {true, true, true}, {}, true, {u"run", u"runs"}, {0, 1}},
    {"RepeatsKept", {u"run", u"runs", u"run"}, {true, true, true}, {}, false, {u"run", u"runs", u"run"}, {0, 1, 2}},
    {"ARepeatWithAnotherEnabledFlagStays", {u"run", u"run"}, {true, false}, {}, true, {u"run", u"run"}, {0, 1}},
    {"EmptyInflectionsNeverListed", {u"", u"runs", u""}, {true, true, true}, {}, false, {u"runs"}, {1}},
    {"AFailingAlternativeIsSkipped", {u"run", u"runs", u"ran"}, {true, true, true}, {1}, true, {u"run", u"ran"}, {0, 2}},
    {"NoAlternatives", {}, {}, {}, true, {}, {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, Collecting, ::testing::ValuesIn(kCollect),
                         [](const ::testing::TestParamInfo<CollectCase>& info) { return std::string(info.param.name); });

TEST(CollectingWithoutAnObject, GivesTwoEmptyLists)
{
    // A helper around no object is a valid argument; the stale content must still be cleared.
    const client::IAlternateWordsInfoHelper none(nullptr);
    std::vector<client::AlternateWordEntry> entries{Alternative(u"stale", u"stale", true)};
    std::vector<std::int32_t> indices{5};
    CollectAlternateWords(entries, indices, none, Alternative(u"runs", u"RUNS", true), true);
    EXPECT_TRUE(entries.empty());
    EXPECT_TRUE(indices.empty());
}

TEST(MenuTexts, DoubleEveryAmpersand)
{
    EXPECT_EQ(EscapeMenuAmpersands(u"Q&A"), u"Q&&A");
    // An existing pair is not taken as already escaped: the three ampersands become six, so that a
    // menu shows the text exactly as it was.
    EXPECT_EQ(EscapeMenuAmpersands(u"&&x&"), u"&&&&x&&");
    EXPECT_EQ(EscapeMenuAmpersands(u"plain"), u"plain");
}

} // namespace
} // namespace editor::testing
