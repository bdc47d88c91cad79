// The engine object's word alternatives over the scripted library: the alternatives object's
// fields, a chosen alternative put into a translated sentence, matching and learning.
#include "engine/jaen/server/AlternateWordsInfoObject.h"
#include "engine/jaen/server/TranslationEngine.h"

#include "common/services/DictSourceArrays.h"
#include "engine/jaen/TranslationResultReader.h"
#include "engine/jaen/test/SessionFixture.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/text/Conversion.h"

#include <array>

namespace jaen {
namespace {

using server::testing::RecordingTranslationError;
using Entries = std::vector<client::DictSourceEntry>;

// Checks the engine object's word alternatives against a library whose replies are scripted before
// the engine call that uses them. The fixture scripts one translated sentence and two candidates
// for its first word, and hands the resulting alternatives object to the tests. These read its
// fields, put a choice into a sentence together with the arrays that describe its words, compare
// words with it and have choices learned. Library text is in code page 932 while the COM side uses
// UTF-16, hence this conversion. Error reports go to a recorder that the engine is given at
// construction.
std::string Sjis(std::u16string_view text) { return text::FromUtf16(text, 932); }

// 猫が鳴く translated "The cat cries".
ScriptedSentence CatSentence()
{
    ScriptedSentence sentence;
    sentence.source = Sjis(u"猫が鳴く");
    sentence.translation = "The cat cries";
    sentence.sourceWords = {{1, Sjis(u"猫"), Sjis(u"名"), 11}, {2, Sjis(u"が"), Sjis(u"助"), 12},
                            {3, Sjis(u"鳴く"), Sjis(u"動"), 13}};
    // Each target word carries the number of its source word: "The cat" belongs to 1 (猫) and "
    // cries" to 3 (鳴く), while 2 (が) has no counterpart. The space is part of the second word, so
    // the pieces join to exactly "The cat cries".
    sentence.targetWords = {{1, "The cat", std::nullopt, 21, 22}, {3, " cries", std::nullopt, 31, 32}};
    return sentence;
}

// The ten arrays of a sentence's entries, held for a call.
struct Arrays {
    explicit Arrays(const Entries& entries) { client::DictSourceEntriesToArrays(entries, View()); }
    // The pointers lead into `values`, so they are good only as long as this object lives, and
    // what a callee writes through them is seen by Read(). The fields are filled by position, so
    // the order here has to match that of DictSourceArrays.
    client::DictSourceArrays View()
    {
        return {values[0].Get(), values[1].Get(), values[2].Get(), values[3].Get(), values[4].Get(),
                values[5].Get(), values[6].Get(), values[7].Get(), values[8].Get(), values[9].Get()};
    }
    Entries Read()
    {
        Entries entries;
        client::DictSourceEntriesFromArrays(entries, View());
        return entries;
    }
    std::array<com::Variant, 10> values;
};

class EngineAlternativesTest : public SessionFixture {
protected:
    // Both members are already built when this body runs, so every test starts with the recorder
    // in place.
    EngineAlternativesTest() { engine_->put_ErrorInterface(errors_.Get()); }

    void Use(const Values& values) { engine_->put_Preferences(Preferences(values).Get()); }

    // The alternatives of 猫 in the library's first translation: "The cat", then the candidates.
    com::ComPtr<IAlternateWordsInfo2> CatAlternatives()
    {
        // Making the alternatives takes two library replies, the sentence and then the candidates
        // of the word, so both are scripted before the engine is called.
        library_.Reply("mt_exc_trans_mx", ScriptedReply::Sentences({CatSentence()}));
        library_.Reply("mt_get_twcand_mx", ScriptedReply::Candidates({{"kitty", 41, 42, std::nullopt},
                                                                      {"feline creature", 51, 52, std::nullopt}}));
        com::ComPtr<IDispatch> made;
        EXPECT_EQ(engine_->GenerateAlternateWords(com::Bstr(u"猫が鳴く").Get(), 0, 1, 0, com::Bstr(u"The cat").Get(), 0,
                                                  0, made.ReleaseAndGetAddressOf()),
                  S_OK);
        com::ComPtr<IAlternateWordsInfo2> alternatives;
        // When the engine makes no object the result stays null, which callers check before they
        // use it.
        if (made)
            made.As(&alternatives);
        return alternatives;
    }

    std::pair<HRESULT, std::u16string> Choose(IAlternateWordsInfo2& alternatives, INT start, INT idx, Arrays& arrays,
                                              const std::u16string& translation)
    {
        // The sentence is passed by address, so the call can put another string, or null, in its
        // place. Whatever is there afterwards is freed here.
        BSTR sentence = SysAllocString(translation.c_str());
        // The view points into the caller's `arrays`, so the changed entries can be read from
        // there after the call.
        const auto view = arrays.View();
        const HRESULT hr = alternatives.FancyGenerateChosenInflection(
            com::Bstr(u"猫が鳴く").Get(), start, start + 1, view.sharedDictId, view.sharedDictWordLen, view.srcStart,
            view.srcLength, view.srcPartOfSpeech, view.srcWhichSharedWordEntry, idx, &sentence, view.trgStart,
            view.trgLength, view.trgPartOfSpeech, view.trgWhichSharedWordEntry);
        // Null gets a text of its own, so that a missing sentence is not taken for an empty one.
        const std::u16string result = sentence ? std::u16string(sentence, SysStringLen(sentence)) : u"<null>";
        SysFreeString(sentence);
        return {hr, result};
    }

    com::ComPtr<RecordingTranslationError> errors_ = RecordingTranslationError::Create();
    com::ComPtr<TranslationEngine> engine_ = TranslationEngine::Create();
};

TEST_F(EngineAlternativesTest, TheAlternativesOfAWordAndTheirFields)
{
    const com::ComPtr<IAlternateWordsInfo2> alternatives = CatAlternatives();
    ASSERT_NE(alternatives, nullptr);
    UINT count = 0;
    alternatives->get_count(&count);
    ASSERT_EQ(count, 3u);
    const char16_t* targets[] = {u"The cat", u"kitty", u"feline creature"};
    for (INT i = 0; i < 3; ++i) {
        com::Bstr source, target;
        // The start values differ from the expected ones (7 against 0 for the word length, 0
        // against 99999 for the dictionary), so a method that returns S_OK without writing its
        // result is caught.
        UINT pos = 0, dictId = 0, wordLength = 7;
        LONG enabled = 0;
        EXPECT_EQ(alternatives->GetSrcText(i, source.ReleaseAndGetAddressOf()), S_OK);
        EXPECT_EQ(alternatives->GetTrgText(i, target.ReleaseAndGetAddressOf()), S_OK);
        EXPECT_EQ(alternatives->GetSrcPOS(i, &pos), S_OK);
        EXPECT_EQ(alternatives->GetDictID(i, &dictId), S_OK);
        EXPECT_EQ(alternatives->GetDictWordLen(i, &wordLength), S_OK);
        EXPECT_EQ(alternatives->GetEnabled(i, &enabled), S_OK);
        EXPECT_EQ(source.String(), u"猫");
        EXPECT_EQ(target.String(), targets[i]);
        EXPECT_EQ(pos, PartOfSpeechCode(Sjis(u"名")));
        EXPECT_EQ(dictId, 99999u);
        EXPECT_EQ(wordLength, 0u);
        EXPECT_EQ(enabled, 1);
    }
    com::Bstr text;
    UINT value = 0;
    // The nearest indexes outside the valid range 0 to 2.
    for (const INT idx : {-1, 3}) {
        EXPECT_EQ(alternatives->GetSrcText(idx, text.ReleaseAndGetAddressOf()), E_INVALIDARG);
        EXPECT_EQ(alternatives->GetTrgPOS(idx, &value), E_INVALIDARG);
    }
    EXPECT_EQ(alternatives->EnableAlternate(1, 0), E_NOTIMPL);

    com::ComPtr<IDispatch> none;
    EXPECT_EQ(engine_->GenerateAlternateWords(com::Bstr(u"").Get(), 0, 1, 0, nullptr, 0, 0, none.ReleaseAndGetAddressOf()),
              E_INVALIDARG);
    // A word that belongs to no translation of the library's.
    ASSERT_EQ(engine_->GenerateAlternateWords(com::Bstr(u"猫").Get(), 0, 1, 0, nullptr, 0, 0xFFFFFFFF,
                                              none.ReleaseAndGetAddressOf()),
              S_OK);
    com::ComPtr<IAlternateWordsInfo2> empty;
    none.As(&empty);
    empty->get_count(&count);
    EXPECT_EQ(count, 0u);
    // Starts at 1, so the 0 expected below must have been written by the call.
    LONG matches = 1;
    EXPECT_EQ(empty->CheckWordMatches(com::Bstr(u"猫").Get(), 0, nullptr, 0, 0, 1, 0, &matches), S_OK);
    EXPECT_EQ(matches, 0);
    EXPECT_TRUE(errors_->Reports().empty());
}

TEST_F(EngineAlternativesTest, AChosenAlternativeTakesItsPlaceAndTheLaterRangesMove)
{
    const com::ComPtr<IAlternateWordsInfo2> alternatives = CatAlternatives();
    ASSERT_NE(alternatives, nullptr);
    // "The cat cries": 猫 -> "The cat" [0,7), が -> nothing, 鳴く -> " cries" [7,13) and a range
    // over "cat cries" [4,13) that the longer choice overlaps.
    const Entries entries = {client::DictSourceEntry({0, 1}, {0, 7}, 5, 0, 1, 2),
                             client::DictSourceEntry({2, 2}, {7, 6}, 6, 0, 3, 4),
                             client::DictSourceEntry({1, 1}, {4, 9}, 7, 0, 5, 6)};
    Arrays arrays(entries);
    // Index 2 is "feline creature", 15 characters in place of the 7 of "The cat", so what follows
    // moves by 8.
    const auto [hr, translation] = Choose(*alternatives, 0, 2, arrays, u"The cat cries");
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(translation, u"feline creature cries");
    const Entries changed = arrays.Read();
    ASSERT_EQ(changed.size(), 3u);
    // The chosen word takes [0,15) along with the dictionary number and part of speech of the
    // alternative; its old dictionary number was 5.
    EXPECT_EQ(changed[0].TargetRanges(), (std::vector<client::TextRange>{{0, 15}}));
    EXPECT_EQ(changed[0].GetDictID(), 99999u);
    EXPECT_EQ(changed[0].GetSrcPOS(), PartOfSpeechCode(Sjis(u"名")));
    // The start moves from 7 to 7 + 8 = 15, and the length of " cries" stays 6.
    EXPECT_EQ(changed[1].TargetRanges(), (std::vector<client::TextRange>{{15, 6}}));
    // The range [4,13) shares [4,7) with the replaced text, so it cannot simply be moved and is
    // dropped. The entry itself stays in the list.
    EXPECT_EQ(changed[2].TargetRanges(), std::vector<client::TextRange>{}) << "overlapped by the choice";
    EXPECT_EQ(changed[1].GetDictID(), 6u);

    // A start outside every source range, or an index past the list, changes nothing and
    // leaves no sentence.
    for (const auto& [start, idx] : {std::pair{9, 1}, std::pair{0, 3}}) {
        // New arrays for each case, because a call writes into those it is given.
        Arrays again(entries);
        EXPECT_EQ(Choose(*alternatives, start, idx, again, u"The cat cries"),
                  std::make_pair(HRESULT(E_INVALIDARG), std::u16string(u"<null>")));
        // After a refusal the first array is empty and the sentence null, so a caller that still
        // needs the old values has to keep its own copy.
        EXPECT_EQ(again.values[0].Get()->vt, VT_EMPTY);
    }
}

TEST_F(EngineAlternativesTest, MatchingComparesWithTheCurrentTranslation)
{
    const com::ComPtr<IAlternateWordsInfo2> alternatives = CatAlternatives();
    ASSERT_NE(alternatives, nullptr);
    const UINT noun = PartOfSpeechCode(Sjis(u"名"));
    // The second case fails on letter case alone. With `any` set the target is ignored, so "x"
    // matches, but the source word must still agree, so 犬 does not. A different part of speech is
    // enough to prevent a match.
    const struct {
        const char16_t *source, *target;
        UINT pos;
        LONG any, expected;
    } cases[] = {{u"猫", u"The cat", noun, 0, 1}, {u"猫", u"the cat", noun, 0, 0}, {u"猫", u"x", noun, 1, 1},
                 {u"猫", u"The cat", noun + 1, 0, 0}, {u"犬", u"The cat", noun, 1, 0}};
    for (const auto& c : cases) {
        // Starts at -1, which is neither answer, so a result left unwritten fails the check.
        LONG result = -1;
        EXPECT_EQ(alternatives->CheckWordMatches(com::Bstr(c.source).Get(), c.pos, com::Bstr(c.target).Get(), 0, 0,
                                                 c.any, 1, &result),
                  S_OK);
        EXPECT_EQ(result, c.expected);
    }
}

TEST_F(EngineAlternativesTest, LearningFollowsThePreferencesTheAlternativesWereMadeWith)
{
    // Only the last case learns: learning is on, DontLearnChoice is off, and the index is valid
    // and not 0, the translation already in place. Index 5 is refused when learning is on but
    // accepted when it is off, so the preference decides before the index matters.
    const struct {
        const char16_t *useLearning, *dontLearn;
        INT idx;
        HRESULT result;
        std::size_t learned;
    } cases[] = {{u"0", u"0", 1, S_OK, 0},        {u"1", u"1", 1, S_OK, 0}, {u"1", u"0", 0, S_OK, 0},
                 {u"1", u"0", 5, E_INVALIDARG, 0}, {u"0", u"0", 5, S_OK, 0}, {u"1", u"0", 2, S_OK, 1}};
    for (const auto& c : cases) {
        // Set before the alternatives are made, because they go by the preferences of that moment.
        Use({{u"UseLearning", c.useLearning}, {u"DontLearnChoice", c.dontLearn}});
        const com::ComPtr<IAlternateWordsInfo2> alternatives = CatAlternatives();
        ASSERT_NE(alternatives, nullptr);
        // Leaves the calls that made the alternatives out of the count below.
        Forget();
        // Learning asks the library for the sentence and its candidates again, so both are
        // scripted a second time.
        library_.Reply("mt_exc_trans_mx", ScriptedReply::Sentences({CatSentence()}));
        library_.Reply("mt_get_twcand_mx", ScriptedReply::Candidates({{"kitty", 41, 42, std::nullopt},
                                                                      {"feline", 51, 52, std::nullopt}}));
        EXPECT_EQ(alternatives->LearnChoice(c.idx), c.result);
        std::size_t learned = 0;
        for (const auto& call : CallsSinceForget())
            learned += call.entryPoint == "mt_memorize_tw_preference";
        EXPECT_EQ(learned, c.learned) << c.idx;
    }
    // The last learning call comes from the final case, index 2. Index 0 is the current
    // translation and 1 is "kitty" (41), so 2 is "feline", whose first number is 51.
    EXPECT_EQ(library_.CallsTo("mt_memorize_tw_preference").back().arguments.at(6), "51");
}

// A learning the library refuses is reported once, after the engine session has ended,
// through the error object the engine had when the alternatives were made; the engine's
// error object of the moment hears nothing.
TEST_F(EngineAlternativesTest, AFailedLearningIsReportedThroughTheErrorObjectOfItsAlternatives)
{
    Use({{u"UseLearning", u"1"}});
    const com::ComPtr<IAlternateWordsInfo2> alternatives = CatAlternatives();
    ASSERT_NE(alternatives, nullptr);
    const auto later = RecordingTranslationError::Create();
    // Replaced only after the alternatives exist, so the two recorders show which error object a
    // later failure reaches.
    engine_->put_ErrorInterface(later.Get());
    library_.Reply("mt_exc_trans_mx", ScriptedReply::Sentences({CatSentence()}));
    library_.Reply("mt_get_twcand_mx", ScriptedReply::Candidates({{"kitty", 41, 42, std::nullopt}}));
    // The sentence and the candidates are answered normally, so the failure comes at the last
    // step, the storing of the choice.
    library_.Reply("mt_memorize_tw_preference", ScriptedReply::Failing(301));
    EXPECT_EQ(alternatives->LearnChoice(1), E_FAIL);
    const std::vector<server::testing::ReceivedReport> reports = errors_->Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].severity, 3);
    EXPECT_EQ(reports[0].code, 23);
    EXPECT_EQ(reports[0].firstType, VT_I4);
    EXPECT_EQ(reports[0].firstText, "0x12d"); // 301
    EXPECT_TRUE(later->Reports().empty());
    // No reply is left over, so the learning did get as far as the refused call.
    EXPECT_EQ(library_.UnusedReplies(), 0u);

    // Without a session (the library cannot be set up), the failure is reported likewise.
    std::filesystem::remove_all(Program() / "DLLs");
    // The folder is removed first, so that after the shutdown the next call has to set the library
    // up again and cannot.
    ShutdownRerurivEngine();
    EXPECT_EQ(alternatives->LearnChoice(1), E_FAIL);
    // The recorder still holds the first report, so this failure added exactly one. Its code is
    // 22, where the refused call gave 23.
    ASSERT_EQ(errors_->Reports().size(), 2u);
    EXPECT_EQ(errors_->Reports()[1].code, 22);
}

} // namespace
} // namespace jaen
