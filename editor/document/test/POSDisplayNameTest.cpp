/*
 * Checks how an engine's part-of-speech name becomes the text shown to the user.
 * QueryHighLevelPOSName asks the engine for the name of a numeric code and throws an HRESULT when
 * it cannot get one; POSDisplayName gives the name in the interface language and answers with an
 * empty string in those same situations. The test engine holds a table from code to name that each
 * test fills, along with switches that make it fail or hide its names.
 */
#include "editor/document/POSDisplayName.h"

#include "client/engine/test/TestEngineObjects.h"
#include "client/framework/test/AlertCapture.h"
#include "common/services/StringConversion.h"

#include <gtest/gtest.h>

#include <string>

namespace editor {
namespace {

using client::testing::TestEngineServices;

// The HRESULT the call throws, S_OK when it throws nothing.
template <class Call>
HRESULT Thrown(Call call)
{
    // Catches HRESULT alone. An exception of another type passes through to the test framework,
    // which reports it as a failure of the test.
    try {
        call();
    } catch (HRESULT hr) {
        return hr;
    }
    return S_OK;
}

TEST(POSDisplayName, TheEnginesNameIsShownInTheInterfaceLanguage)
{
    struct Case {
        std::u16string engineName, english, japanese;
    };
    // Names are matched exactly: "noun" in lower case is not recognised and comes back as it is,
    // like "Interjection", which has no entry in either language. "MiscOther" is different, being
    // recognised and shown as nothing.
    const Case cases[] = {
        {u"Noun", u"Noun", u"名詞"},
        {u"ProperNoun", u"Proper Noun", u"固有名詞"},
        {u"SahenNoun", u"Sahen Noun", u"サ変名詞"},
        {u"Verb", u"Verb", u"動詞"},
        {u"Adjective", u"Adjective", u"形容詞"},
        {u"Nominal Adjective", u"NominalAdjective", u"形容動詞"},
        {u"Adverb", u"Adverb", u"副詞"},
        {u"Conjunction", u"Conjunction", u"接続詞"},
        {u"Prepositional Phrase", u"PrepositionalPhrase", u"前置詞句"},
        {u"Preposition", u"Preposition", u"前置詞"},
        {u"Determiner", u"Determiner", u"連体詞"},
        {u"Article", u"Article", u"冠詞"},
        {u"Prefix", u"Prefix", u"接頭辞"},
        {u"Suffix", u"Suffix", u"接尾辞"},
        {u"Counting Suffix", u"(Counting) Suffix", u"接尾辞（助数詞）"},
        {u"Function", u"Function", u"機能詞"},
        {u"MiscOther", u"", u""},
        {u"Interjection", u"Interjection", u"Interjection"},
        {u"noun", u"noun", u"noun"},
        {u"", u"", u""},
    };
    const auto engine = TestEngineServices::Create();
    // Leaves the high-level names as the ones this engine offers, so the table set in the loop
    // decides the result.
    engine->offersSubNames = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(client::WideToNarrowCodePage(c.engineName, 65001));
        engine->highLevelNames = {{40, c.engineName}};
        // Index 2 is tried as well: here it gets the Japanese names, so English is used for index
        // 0 and not as the fallback.
        for (const int language : {0, 1, 2}) {
            client::testing::LanguageScope scope(language);
            // The result is narrow text, so the expected wide text goes through WideToNarrow
            // before the comparison.
            EXPECT_EQ(POSDisplayName(static_cast<IFinePOSInfo*>(engine.Get()), 40),
                      client::WideToNarrow(language == 0 ? c.english : c.japanese))
                << "language " << language;
        }
    }
}

TEST(POSDisplayName, IsEmptyWithoutTheEnginesNames)
{
    const auto engine = TestEngineServices::Create();
    engine->highLevelNames = {{40, u"Noun"}};
    EXPECT_EQ(POSDisplayName(static_cast<IFinePOSInfo*>(engine.Get()), 41), "") << "a code the engine refuses";
    engine->result = E_FAIL;
    EXPECT_EQ(POSDisplayName(static_cast<IFinePOSInfo*>(engine.Get()), 40), "") << "a failing engine";
    // The failure is taken back before the names are hidden, so that each check has a single
    // reason for its empty result.
    engine->result = S_OK;
    engine->offersNames = false;
    EXPECT_EQ(POSDisplayName(static_cast<IFinePOSInfo*>(engine.Get()), 40), "") << "no part-of-speech names";
    EXPECT_EQ(POSDisplayName(nullptr, 40), "") << "no engine";
}

TEST(QueryHighLevelPOSName, GivesTheEnginesNameAndThrowsItsFailures)
{
    const auto engine = TestEngineServices::Create();
    engine->highLevelNames = {{7, u"Adverb"}};
    EXPECT_EQ(QueryHighLevelPOSName(engine.Get(), 7), u"Adverb");
    // The refusal that POSDisplayName turns into an empty string is thrown here. Callers of this
    // function must be ready for an HRESULT: E_INVALIDARG for an unknown code, E_NOINTERFACE for
    // no engine.
    EXPECT_EQ(Thrown([&] { QueryHighLevelPOSName(engine.Get(), 8); }), E_INVALIDARG);
    EXPECT_EQ(Thrown([] { QueryHighLevelPOSName(nullptr, 7); }), E_NOINTERFACE);
}

} // namespace
} // namespace editor
