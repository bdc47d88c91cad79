// The one-shot undefined-word search: the engine reads the text with CR LF line ends and
// without characters of code 0, its offsets land on the word of the caller's LF text, and
// an engine that fails, answers past the text or lacks the scan leaves the search without
// success.
#include "editor/commands/ScanForUndefinedWordsThread.h"
#include "editor/commands/test/ScriptedEngine.h"
#include "editor/commands/test/UndefinedWordsFixture.h"

#include "common/services/LineEnds.h"

namespace editor::testing {
namespace {

using Word = ScanForUndefinedWordsThread::Word;

TEST(MapOffset, CountsOnlyCharactersOtherThanZeroAndMapsCRLFToLF)
{
    struct Case {
        std::u16string lf;
        std::uint32_t offset;
        std::size_t expected;
    };
    // Offsets count the CR LF text without its zero characters; expected values index the LF text.
    // In "a\nb\ncd" offset 6 is the c of "a\r\nb\r\ncd", which is index 4 once both CRs are
    // dropped. A zero before the counted character is stepped over even at offset 0, and an offset
    // past the end (9 in "abc") gives the text's length.
    const Case cases[] = {
        {u"abc", 0, 0},
        {u"abc", 2, 2},
        {u"abc", 3, 3},
        {u"abc", 9, 3},
        {std::u16string(u"a\0\0bc", 5), 1, 3},
        {std::u16string(u"\0ab", 3), 0, 1},
        {u"a\nbc", 3, 2},
        {u"a\nb\ncd", 6, 4},
        {u"a\nb\ncd", 8, 6},
    };
    for (const Case& c : cases) {
        client::TextOffsetAdjuster none;
        const std::u16string crlf = client::ConvertLineEndsToCRLF(c.lf, none);
        EXPECT_EQ(ScanForUndefinedWordsThread::MapOffset(crlf, c.lf.size(), c.offset), c.expected)
            << "offset " << c.offset << " in a text of " << c.lf.size();
    }
}

class OneShotSearch : public UndefinedWordsTest {};

TEST_F(OneShotSearch, ZeroCharactersAreNotHandedOutAndTheWordStillLands)
{
    // The length is given because a plain literal would end at the first zero. The engine finds
    // the word at 4 to 8 of what it reads; the two zeros move it to 6 to 10, start and end rather
    // than start and length.
    const std::u16string text(u"one \0\0zqxw two", 14);
    const auto result = ScanForUndefinedWordsThread::Search(engineProxy.Get(), text);
    ASSERT_TRUE(result.success);
    EXPECT_EQ(result.word, (Word{6, 10}));
    EXPECT_EQ(engine->Reads(), (std::vector<std::u16string>{u"one zqxw two"}));
}

TEST_F(OneShotSearch, LineEndsGoOutAsCRLFAndOffsetsComeBackInTheLFText)
{
    const auto result = ScanForUndefinedWordsThread::Search(engineProxy.Get(), u"one\ntwo\nzqxw");
    ASSERT_TRUE(result.success);
    // In the engine's text the word spans 10 to 14; the two CRs before it come off.
    EXPECT_EQ(result.word, (Word{8, 12}));
    EXPECT_EQ(engine->Reads(), (std::vector<std::u16string>{u"one\r\ntwo\r\nzqxw"}));
}

TEST_F(OneShotSearch, ALongTextIsReadInPiecesOfAtMost1023)
{
    const std::u16string text = std::u16string(3000, u'a') + u" zqxw";
    const auto result = ScanForUndefinedWordsThread::Search(engineProxy.Get(), text);
    ASSERT_TRUE(result.success);
    // The word lies beyond the first two pieces, so its offsets must count from the start of the
    // whole text, not of a piece.
    EXPECT_EQ(result.word, (Word{3001, 3005}));
    EXPECT_EQ(engine->LongestPiece(), ScanForUndefinedWordsThread::kReadCharacters);
}

TEST_F(OneShotSearch, NoWordIsASuccessWithoutAWord)
{
    const auto result = ScanForUndefinedWordsThread::Search(engineProxy.Get(), u"all known here");
    EXPECT_TRUE(result.success);
    // Success alone does not promise a word, so a caller has to test both.
    EXPECT_FALSE(result.word.has_value());
}

TEST_F(OneShotSearch, AFailingOrUnsoundAnswerIsNoSuccess)
{
    struct Case {
        HRESULT hr;
        UINT offset, length;
    };
    // The failing code comes with a range that would fit, so only the code can reject it. An empty
    // range at 3, the text's end, is sound; at 4 it is not.
    const Case cases[] = {{E_FAIL, 0, 3}, {S_OK, 2, 2}, {S_OK, 4, 0}, {S_OK, 0xFFFFFFFF, 2}, {S_OK, 3, 0}};
    for (const Case& c : cases) {
        engine->answer = [c](const std::u16string&, int, UINT& offset, UINT& length) {
            offset = c.offset;
            length = c.length;
            return c.hr;
        };
        const auto result = ScanForUndefinedWordsThread::Search(engineProxy.Get(), u"abc");
        // Added in 64 bits, since 0xFFFFFFFF + 2 would wrap to 1 in 32 bits and pass as within the
        // text.
        const bool sound = SUCCEEDED(c.hr) && std::uint64_t{c.offset} + c.length <= 3;
        EXPECT_EQ(result.success, sound) << c.offset << "+" << c.length;
        // This holds for the sound case too, because its length is 0.
        EXPECT_FALSE(result.word.has_value());
    }
}

TEST_F(OneShotSearch, AnEngineWithoutTheScanOrNoEngineIsNoSuccess)
{
    // An engine of another kind, served from its own apartment as an engine program is.
    const com::ComPtr<ScriptedEngine> other = ScriptedEngine::Create();
    client::testing::ServingApartment otherServed(IID_ITranslationEngine3,
                                                  com::ComPtr<IUnknown>(static_cast<ITranslationEngine3*>(other.Get())));
    com::ComPtr<IDispatch> otherProxy;
    ASSERT_EQ(otherServed.Proxy()->QueryInterface(IID_IDispatch, otherProxy.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_FALSE(ScanForUndefinedWordsThread::Search(otherProxy.Get(), u"zqxw").success);
    EXPECT_FALSE(ScanForUndefinedWordsThread::Search(nullptr, u"zqxw").success);
}

TEST_F(OneShotSearch, AGoneEngineIsThrownAsTheMarshallingFailure)
{
    serving->End();
    try {
        ScanForUndefinedWordsThread::Search(engineProxy.Get(), u"zqxw");
        ADD_FAILURE() << "no failure";
    } catch (HRESULT hr) {
        // A lost connection arrives as a thrown HRESULT, unlike the engine's own failing answer,
        // which only clears success; any failure code is accepted.
        EXPECT_TRUE(FAILED(hr));
    }
}

} // namespace
} // namespace editor::testing
