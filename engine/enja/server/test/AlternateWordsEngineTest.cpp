// The engine's alternative words: the interface it answers, the word ranges it refuses, and
// across processes, the alternatives of a word of a real translation through the engine
// program, which keeps running while a client holds them.
#include "common/services/DictSourceArrays.h"
#include "engine/enja/server/TranslationEngine.h"
#include "engine/enja/server/test/EngineTestObjects.h"
#include "engine/server/MemoryTranslationObjects.h"
#include "engine/server/test/EngineProgramTesting.h"
#include "platform/com/Bstr.h"
#include "platform/com/test/ServerProcesses.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace enja {
namespace {

using testing::EngineTest;

// Each new interface through QueryInterface, and a method of each by name through the
// interface's IDispatch.
TEST_F(EngineTest, TheEngineAnswersItsSentenceServicesByInterfaceAndByName)
{
    const com::ComPtr<TranslationEngine> engine = TranslationEngine::Create(std::vector<std::u16string>{});
    struct Case {
        const IID& iid;
        std::u16string method;
        DISPID id;
    };
    const Case cases[] = {
        {IID_IAlternateWord3, u"GenerateAlternateWords", 101},
        {IID_IAlternateTranslation2, u"GenerateAlternates", 501},
        {IID_IScanForUndefinedWords, u"GetNextUndefinedWord", 601},
        {IID_IPOSSettingRegistry, u"AdjustPOSes", 702},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.method));
        com::ComPtr<IDispatch> face;
        ASSERT_EQ(engine->QueryInterface(c.iid, face.ReleaseAndGetVoidAddress()), S_OK);
        std::u16string name = c.method;
        OLECHAR* names[] = {name.data()};
        DISPID id = -1;
        ASSERT_EQ(face->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
        EXPECT_EQ(id, c.id);
    }
}

// A word range that is empty, reversed or outside the sentence builds nothing.
TEST_F(EngineTest, AlternateWordsRefuseRangesOutsideTheSentence)
{
    const com::ComPtr<TranslationEngine> engine = TranslationEngine::Create(std::vector<std::u16string>{});
    struct Case {
        const char* name;
        std::optional<std::u16string> sentence;
        UINT start, end;
    };
    const Case cases[] = {
        {"reversed", u"The boy reads a book.", 20, 16},
        {"empty", u"The boy reads a book.", 16, 16},
        {"a start at the end", u"The boy reads a book.", 21, 30},
        {"both 0xFFFFFFFF", u"The boy reads a book.", 0xFFFFFFFF, 0xFFFFFFFF},
        {"a client's -1 start", u"The boy reads a book.", static_cast<UINT>(-1), 20},
        {"an empty sentence", u"", 0, 1},
        {"a null sentence", std::nullopt, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        com::Bstr sentence(c.sentence ? com::Bstr(*c.sentence) : com::Bstr());
        com::ComPtr<IDispatch> info;
        EXPECT_EQ(engine->GenerateAlternateWords(sentence.Get(), c.start, c.end, 0, com::Bstr(u"本").Get(), 0, 0,
                                                 info.ReleaseAndGetAddressOf()),
                  E_INVALIDARG);
        EXPECT_EQ(info.Get(), nullptr);
    }
    EXPECT_EQ(engine->GenerateAlternateWords(com::Bstr(u"book").Get(), 0, 4, 0, nullptr, 0, 0, nullptr), E_POINTER);
}

// Without a system dictionary the engine makes up no alternatives: the request fails.
TEST_F(EngineTest, AlternateWordsWithoutASystemDictionaryFail)
{
    const com::ComPtr<TranslationEngine> engine = TranslationEngine::Create(std::vector<std::u16string>{});
    com::ComPtr<IDispatch> preferences;
    ASSERT_EQ(engine->get_Preferences(preferences.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<ITranslationPreferences2> set;
    ASSERT_EQ(preferences.As(&set), S_OK);
    ASSERT_EQ(set->put_Preference(com::Bstr(u"Dictionary_0").Get(), com::Bstr(u"builtin://Missing.sdej").Get()),
              S_OK);
    com::ComPtr<IDispatch> info;
    EXPECT_EQ(engine->GenerateAlternateWords(com::Bstr(u"book").Get(), 0, 4, 0, com::Bstr(u"本").Get(), 0, 0,
                                             info.ReleaseAndGetAddressOf()),
              E_FAIL);
    EXPECT_EQ(info.Get(), nullptr);
}

// The word alignment of the sentences a run writes.
class AlignmentSink final : public com::ComObject<AlignmentSink, IFancyTranslationSink, ITranslationSink> {
public:
    HRESULT WriteSentence(VARIANT dictId, VARIANT dictWordLen, VARIANT srcStart, VARIANT srcLength, VARIANT srcPOS,
                          VARIANT srcWhich, VARIANT trgStart, VARIANT trgLength, VARIANT trgPOS, VARIANT trgWhich,
                          INT, BSTR text) override
    {
        try {
            client::DictSourceEntriesFromArrays(entries, {&dictId, &dictWordLen, &srcStart, &srcLength, &srcPOS,
                                                          &srcWhich, &trgStart, &trgLength, &trgPOS, &trgWhich});
        } catch (HRESULT hr) {
            return hr;
        }
        translation += std::u16string(com::Bstr(text).View());
        return S_OK;
    }
    HRESULT WriteCharacters(BSTR text) override
    {
        translation += std::u16string(com::Bstr(text).View());
        return S_OK;
    }

    std::vector<client::DictSourceEntry> entries;
    std::u16string translation;
};

using AlternateWordsProgramTest = server::testing::EngineProgramTest;

// "book" of a translated sentence, with the facts the sink gave of it: its alternatives
// are the system dictionary's translations of "book", the one in the sentence first. The
// engine released, the program keeps running until the client lets the alternatives go.
TEST_F(AlternateWordsProgramTest, TheWordsOfARealTranslationAndTheServersLife)
{
    com::ComPtr<ITranslationEngine3> engine = Activate();
    ASSERT_NE(engine, nullptr);
    const std::u16string sentence = u"The boy reads a book.";
    auto sink = AlignmentSink::Create();
    const auto progress = testing::CountingProgress::Create();
    com::ComPtr<IDispatch> run;
    auto source = server::MemoryTranslationSource::Create(sentence);
    ASSERT_EQ(engine->StartTranslation(source.Get(), static_cast<IFancyTranslationSink*>(sink.Get()), progress.Get(),
                                       nullptr, run.ReleaseAndGetAddressOf()),
              S_OK);
    progress->done.Wait();
    const auto book = std::find_if(sink->entries.begin(), sink->entries.end(), [](const client::DictSourceEntry& e) {
        return !e.SourceRanges().empty() && e.SourceRanges()[0].start == 16;
    });
    ASSERT_NE(book, sink->entries.end()) << text::ToUtf8(sink->translation);
    ASSERT_FALSE(book->TargetRanges().empty());
    const client::TextRange target = book->TargetRanges()[0];
    const std::u16string current = sink->translation.substr(target.start, target.length);

    com::ComPtr<IAlternateWord3> words;
    ASSERT_EQ(engine.As(&words), S_OK);
    com::ComPtr<IDispatch> made;
    ASSERT_EQ(words->GenerateAlternateWords(com::Bstr(sentence).Get(), 16, 20, book->GetSrcPOS(),
                                            com::Bstr(current).Get(), book->GetTrgPOS(), book->GetDictWordLen(),
                                            made.ReleaseAndGetAddressOf()),
              S_OK);
    com::ComPtr<IAlternateWordsInfo3> info;
    ASSERT_EQ(made.As(&info), S_OK);
    UINT count = 0;
    ASSERT_EQ(info->get_count(&count), S_OK);
    ASSERT_GE(count, 1u);
    std::vector<std::u16string> texts;
    for (UINT i = 0; i < count; ++i) {
        com::Bstr text;
        ASSERT_EQ(info->GetTrgText(static_cast<INT>(i), text.ReleaseAndGetAddressOf()), S_OK);
        texts.push_back(text.String());
        com::Bstr english;
        ASSERT_EQ(info->GetSrcText(static_cast<INT>(i), english.ReleaseAndGetAddressOf()), S_OK);
        EXPECT_EQ(english.String(), u"book");
    }
    EXPECT_EQ(texts[0], current) << text::ToUtf8(current);

    const std::vector<pid_t> servers = ChildrenRunning();
    ASSERT_EQ(servers.size(), 1u);
    run.Reset();
    words.Reset();
    engine.Reset();
    made.Reset();
    // The alternatives still answer: their object keeps the program running.
    EXPECT_EQ(info->get_count(&count), S_OK);
    info.Reset();
    EXPECT_TRUE(ProcessGone(servers[0]));
}

// Collects the alternatives a request writes.
class AlternativesSink final : public com::ComObject<AlternativesSink, ITranslationSink> {
public:
    HRESULT WriteCharacters(BSTR text) override
    {
        written.emplace_back(com::Bstr(text).View());
        return S_OK;
    }
    std::vector<std::u16string> written;
};

bool HasKana(std::u16string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x3041 && c <= 0x30FF; });
}

// The sentence's alternatives through the engine program: at least one, in Japanese; a
// selection with one bound 0xFFFFFFFF is no selection. An HTML fragment's alternatives keep
// its markup: each opens with the tag open at the sentence's start and keeps the tags
// around its words (the tag closed after the sentence is no part of it).
TEST_F(AlternateWordsProgramTest, AlternativeSentencesThroughTheProgram)
{
    com::ComPtr<ITranslationEngine3> engine = Activate();
    ASSERT_NE(engine, nullptr);
    com::ComPtr<IAlternateTranslation2> alternates;
    ASSERT_EQ(engine.As(&alternates), S_OK);
    const auto generate = [&](const std::u16string& text, UINT start, UINT end) {
        const auto sink = AlternativesSink::Create();
        EXPECT_EQ(alternates->GenerateAlternates(server::MemoryTranslationSource::Create(text).Get(), sink.Get(),
                                                 nullptr, 20, start, end, nullptr),
                  S_OK);
        return sink->written;
    };
    const std::vector<std::u16string> whole = generate(u"The boy reads a book.", 0xFFFFFFFF, 0xFFFFFFFF);
    ASSERT_FALSE(whole.empty());
    for (const std::u16string& alternative : whole)
        EXPECT_TRUE(HasKana(alternative)) << text::ToUtf8(alternative);
    EXPECT_FALSE(generate(u"The boy reads a book.", 16, 20).empty());
    EXPECT_EQ(generate(u"The boy reads a book.", 16, 0xFFFFFFFF), whole);
    EXPECT_EQ(generate(u"The boy reads a book.", 0xFFFFFFFF, 20), whole);

    server::testing::SetPreference(*engine, u"HTML", u"1");
    const std::vector<std::u16string> markup =
        generate(u"<b>The boy <i>reads</i> a book.</b>", 0xFFFFFFFF, 0xFFFFFFFF);
    ASSERT_FALSE(markup.empty());
    for (const std::u16string& alternative : markup) {
        SCOPED_TRACE(text::ToUtf8(alternative));
        EXPECT_TRUE(alternative.starts_with(u"<b>"));
        EXPECT_LT(alternative.find(u"<i>"), alternative.find(u"</i>"));
        EXPECT_NE(alternative.find(u"</i>"), std::u16string::npos);
        EXPECT_TRUE(HasKana(alternative));
    }
}

} // namespace
} // namespace enja
