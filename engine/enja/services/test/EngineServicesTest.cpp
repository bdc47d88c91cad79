#include "engine/enja/services/DeferredErrorReports.h"
#include "engine/enja/services/EngineFeatures.h"
#include "engine/enja/services/MarkupContext.h"
#include "engine/enja/services/ScanClock.h"
#include "engine/enja/services/TokenInformation.h"

#include "engine/enja/core/TranslationCore.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/framework/StringProducer.h"
#include "engine/framework/TokenCode.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

TEST(EngineFeatures, TheFeatureTable)
{
    struct Case {
        std::u16string name;
        LONG supported;
        std::optional<std::u16string_view> answeredAs;
    };
    const Case cases[] = {
        {u"TMAs", 1, std::nullopt},
        {u"uds", 1, std::nullopt},
        {u"UDS", 1, std::nullopt},
        {u"AddWordToUDCommand", 1, std::nullopt},
        {u"addsentencestotma", 0, u"TMAs"},
        {u"DisableSpecificWordFromAlternateWord", 1, std::nullopt},
        {u"InflectOtherWordFromAlternateWord", 1, std::nullopt},
        {u"LookupEntryCommand", 1, std::nullopt},
        {u"LearningWeightCommand", 1, std::nullopt},
        {u"UDs ", 0, std::nullopt},
        {u"", 0, std::nullopt},
        {u"TMA", 0, std::nullopt},
        {u"\uFF35\uFF24\uFF53", 0, std::nullopt}, // full-width letters are not ASCII
        {u"UDs\U0001F600", 0, std::nullopt},      // outside code page 932
    };
    for (const Case& c : cases) {
        const FeatureAnswer answer = LookUpFeature(c.name);
        EXPECT_EQ(answer.supported, c.supported);
        EXPECT_EQ(answer.answeredAs, c.answeredAs);
    }
}

struct TokenCase {
    std::u16string text;
    std::vector<std::u16string> texts; // the token texts expected, in order
};

TEST(TokenInformation, SimpleTokensCoverTheTextUpToItsFirstNul)
{
    const TokenCase cases[] = {
        {u"", {}},
        {u"Hello, world.", {u"Hello", u",", u" ", u"world", u"."}},
        {std::u16string(u"ab cd\0ef", 8), {u"ab", u" ", u"cd"}},
    };
    for (const TokenCase& c : cases) {
        const TokenList tokens = SimpleTokens(c.text);
        EXPECT_EQ(tokens.texts, c.texts);
        EXPECT_EQ(tokens.kinds.size(), tokens.texts.size());
        for (const LONG kind : tokens.kinds)
            EXPECT_NE(kind, static_cast<LONG>(framework::kTokenEOF));
    }
}

TEST(TokenInformation, SimpleTokensOfLargeAndUnusualTexts)
{
    for (const std::u16string& text : {std::u16string(1 << 20, u'a'), std::u16string(u"a\xD800 b\xDC00"),
                                       std::u16string(u"\u3053\u308C\u306F\u3002\u672C")}) {
        const TokenList tokens = SimpleTokens(text);
        std::u16string joined;
        for (const std::u16string& piece : tokens.texts)
            joined += piece;
        EXPECT_EQ(joined, text);
    }
}

// A scanner that reports the end of the text, or gives a token without text, before its
// tokens cover the text ends the list there; the end token is not in it.
TEST(TokenInformation, AScannerThatEndsEarlyEndsTheList)
{
    using framework::ScannedLexeme;
    struct Case {
        const char* name;
        std::vector<ScannedLexeme> scanned; // then end tokens for ever
        std::vector<std::u16string> texts;
    };
    const Case cases[] = {
        {"the end after one token", {{framework::kTokenWord, u"ab"}}, {u"ab"}},
        {"the end at once", {}, {}},
        {"a token without text",
         {{framework::kTokenWord, u"ab"}, {framework::kTokenSpace, u""}, {framework::kTokenWord, u"cd"}},
         {u"ab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t at = 0;
        const TokenList tokens = ScannedTokens(10, [&] {
            return at < c.scanned.size() ? c.scanned[at++] : ScannedLexeme{framework::kTokenEOF, u""};
        });
        EXPECT_EQ(tokens.texts, c.texts);
        EXPECT_EQ(tokens.kinds, std::vector<LONG>(c.texts.size(), static_cast<LONG>(framework::kTokenWord)));
        EXPECT_LE(at, c.scanned.size() + 1);
    }
}

TEST(TokenInformation, EngineTokensOfEverySentence)
{
    InitializeTranslationCore(BuiltInGrammarTables());
    using namespace framework;
    framework::StringProducer source(u"We like tea. They left.");
    const TokenList tokens = EngineTokens(source, {});
    EXPECT_EQ(tokens.texts, (std::vector<std::u16string>{u"We", u" ", u"like", u" ", u"tea", u".", u"", u" ", u"They",
                                                          u" ", u"left", u".", u""}));
    EXPECT_EQ(tokens.kinds, (std::vector<LONG>{kTokenWord, kTokenSpace, kTokenWord, kTokenSpace, kTokenWord,
                                               kTokenPeriod, kTokenEndOfSentence, kTokenSpace, kTokenWord, kTokenSpace,
                                               kTokenWord, kTokenPeriod, kTokenEndOfSentence}));
    framework::StringProducer empty(u"");
    EXPECT_TRUE(EngineTokens(empty, {}).texts.empty());
}

TEST(TokenInformation, ListsAsVariantArrays)
{
    const TokenList tokens{{5, 7}, {u"ab", std::u16string(u"c\0d", 3)}};
    com::Variant kinds;
    com::Variant texts;
    PutTokenList(tokens, kinds.ReleaseAndGetAddressOf(), texts.ReleaseAndGetAddressOf());
    EXPECT_EQ(kinds.Get()->vt, VT_ARRAY | VT_I4);
    EXPECT_EQ(texts.Get()->vt, VT_ARRAY | VT_VARIANT);
    std::vector<LONG> readKinds;
    std::vector<std::u16string> readTexts;
    EXPECT_EQ(com::ReadVariantArray(*kinds.Get(), &readKinds), S_OK);
    EXPECT_EQ(com::ReadVariantArray(*texts.Get(), &readTexts), S_OK);
    EXPECT_EQ(readKinds, tokens.kinds);
    EXPECT_EQ(readTexts, tokens.texts);
}

class StringArrayContext final : public com::ComObject<StringArrayContext, IStringArrayTranslationContext> {
public:
    StringArrayContext(UINT count, std::vector<std::u16string> strings, HRESULT countResult = S_OK)
        : count_(count), strings_(std::move(strings)), countResult_(countResult)
    {
    }
    HRESULT GetStringCount(UINT* count) override
    {
        *count = count_;
        return countResult_;
    }
    HRESULT GetString(UINT index, BSTR* value) override
    {
        return index < strings_.size() ? com::Bstr(strings_[index]).CopyTo(value) : E_UNEXPECTED;
    }

private:
    UINT count_;
    std::vector<std::u16string> strings_;
    HRESULT countResult_;
};

TEST(MarkupContext, InitialStringsOfAClientsContext)
{
    EXPECT_EQ(InitialContextStrings(nullptr), std::vector<std::u16string>{});
    auto context = StringArrayContext::Create(2, std::vector<std::u16string>{u"<html>", u""});
    EXPECT_EQ(InitialContextStrings(context.Get()), (std::vector<std::u16string>{u"<html>", u""}));
    // An object that is no string array gives none.
    auto notAContext = server::testing::RecordingTranslationError::Create();
    EXPECT_EQ(InitialContextStrings(static_cast<ITranslationError*>(notAContext.Get())),
              std::vector<std::u16string>{});
    struct Failing {
        com::ComPtr<StringArrayContext> context;
        HRESULT result;
    };
    const Failing failing[] = {
        {StringArrayContext::Create(0xFFFFFFFF, std::vector<std::u16string>{u"<p>"}), E_UNEXPECTED},
        {StringArrayContext::Create(1, std::vector<std::u16string>{}, E_ACCESSDENIED), E_ACCESSDENIED},
    };
    for (const Failing& f : failing) {
        try {
            InitialContextStrings(f.context.Get());
            ADD_FAILURE() << "no failure";
        } catch (HRESULT hr) {
            EXPECT_EQ(hr, f.result);
        }
    }
}

TEST(MarkupContext, TheMarkupOpenAtTheEndOfMarkedUpText)
{
    DocumentReading html;
    html.html = true;
    framework::StringProducer page(u"<b>Bold");
    EXPECT_EQ(MarkupContextStrings(page, html, nullptr, {u"<html>", u"<body>", u"<p>"}),
              (std::vector<std::u16string>{u"<html>", u"<body>", u"<p>", u"<b>", u""}));
    framework::StringProducer plain(u"<b>Bold");
    EXPECT_EQ(MarkupContextStrings(plain, {}, nullptr, {u"<html>"}), std::vector<std::u16string>{});
}

TEST(DeferredErrorReports, ReportsReachTheErrorObjectInOrderWhenDelivered)
{
    auto errors = server::testing::RecordingTranslationError::Create();
    DeferredErrorReports reports;
    reports.LogError(3, 27, u"scheme.scm");
    reports.LogError(2, 7, u"");
    EXPECT_TRUE(errors->Reports().empty());
    reports.Deliver(static_cast<ITranslationError*>(errors.Get()));
    ASSERT_EQ(errors->Reports().size(), 2u);
    EXPECT_EQ(errors->Reports()[0].severity, 3);
    EXPECT_EQ(errors->Reports()[0].code, 27);
    EXPECT_EQ(errors->Reports()[1].code, 7);
    // Delivered once; an object that is no error object, or none, takes nothing and fails nothing.
    reports.Deliver(static_cast<ITranslationError*>(errors.Get()));
    EXPECT_EQ(errors->Reports().size(), 2u);
    auto notAnErrorObject = StringArrayContext::Create(0, std::vector<std::u16string>{});
    reports.LogError(3, 27, u"x");
    reports.Deliver(static_cast<IStringArrayTranslationContext*>(notAnErrorObject.Get()));
    reports.LogError(3, 27, u"x");
    reports.Deliver(nullptr);
}

TEST(ScanClock, AnInstalledClockIsReadUntilRemoved)
{
    InstallScanClock([] { return 42u; });
    EXPECT_EQ(EngineScanClock()(), 42u);
    InstallScanClock(nullptr);
    EXPECT_TRUE(static_cast<bool>(EngineScanClock()));
}

} // namespace
} // namespace enja
