// The engine program's sentence ends and base forms across processes, as clients use them:
// the ends of a whole document scanned in timed passes are those of one FindNextEnd after
// another, and the base form of a verb of a translation comes from the record its sentence
// carried.
#include "common/services/DictSourceArrays.h"
#include "engine/enja/server/test/EngineTestObjects.h"
#include "engine/server/MemoryTranslationObjects.h"
#include "engine/server/test/EngineProgramTesting.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace enja {
namespace {

using server::testing::EngineProgramTest;
using Ends = std::vector<std::uint32_t>;

// Talks to an engine that runs in a child server process, handing it in-memory sources and client
// objects that it calls back across the process boundary. The fixture activates one engine for a
// test and takes the sentence-end finder from the same object. Some tests reach one answer by two
// routes, such as a long timed scan and chained single calls; another passes values the engine
// wrote to a sink back into a second engine method. Releasing references is part of what is
// checked, because a held object keeps the server process alive.
class EngineServicesProgramTest : public EngineProgramTest {
protected:
    void SetUp() override
    {
        EngineProgramTest::SetUp();
        engine_ = Activate();
        ASSERT_NE(engine_, nullptr);
        ASSERT_EQ(engine_.As(&finder_), S_OK);
    }
    void TearDown() override
    {
        // Both references go inside the callback, since either one left over would keep the server
        // running. A test that has already released them loses nothing, as resetting an empty
        // pointer does nothing.
        ExpectServersToEndAfter([&] {
            finder_.Reset();
            engine_.Reset();
        });
        EngineProgramTest::TearDown();
    }

    std::uint32_t NextEnd(const std::u16string& text, std::uint32_t startFrom)
    {
        // Stays 0 if the call fails before writing it. The check is an EXPECT because gtest's
        // ASSERT macros cannot be used in a function that returns a value.
        UINT end = 0;
        auto source = server::MemoryTranslationSource::Create(text);
        EXPECT_EQ(finder_->FindNextEnd(static_cast<ITranslationSource*>(source.Get()), startFrom, nullptr, &end), S_OK);
        return end;
    }

    Ends EndsTimed(const std::u16string& text, std::uint32_t startFrom, UINT millisec)
    {
        com::Variant ends;
        auto source = server::MemoryTranslationSource::Create(text);
        EXPECT_EQ(finder_->FindNextEndsTimed(static_cast<ITranslationSource*>(source.Get()), startFrom, nullptr,
                                             millisec, ends.ReleaseAndGetAddressOf()),
                  S_OK);
        // The array is read as signed numbers and turned back to unsigned, so the list compares
        // directly with the results of NextEnd.
        std::vector<LONG> numbers;
        EXPECT_EQ(com::ReadVariantArray(*ends.Get(), &numbers), S_OK);
        return Ends(numbers.begin(), numbers.end());
    }

    com::ComPtr<ITranslationEngine3> engine_;
    com::ComPtr<ISentenceEndFinder3> finder_;
};

// A long real English text (the GNU General Public License that Debian installs), with its
// line ends as CR LF, as a client keeps it.
constexpr const char* kLongEnglish = "/usr/share/common-licenses/GPL-3";

// Gives no value when the file cannot be opened, so that the caller can say so instead of scanning
// an empty text. The file must hold bare LFs: "a\nb" of 3 units becomes 4 units with a CR before
// the LF, while an existing CR LF would gain a second CR.
std::optional<std::u16string> LongEnglishText()
{
    std::ifstream file(kLongEnglish, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::stringstream bytes;
    bytes << file.rdbuf();
    std::u16string text;
    for (const char16_t c : text::ToUtf16(bytes.str(), CP_UTF8)) {
        if (c == u'\n')
            text += u'\r';
        text += c;
    }
    return text;
}

TEST_F(EngineServicesProgramTest, TimedPassesOverALongTextGiveTheEndsOfChainedCalls)
{
    const std::optional<std::u16string> text = LongEnglishText();
    ASSERT_TRUE(text) << "cannot read " << kLongEnglish;
    Ends chained;
    // An end equal to the position searched from means that the text is used up, and it is not
    // added. With ends 4, 9 and 16 the calls start from 0, 4, 9 and 16; the last gives 16 again
    // and stops the loop. Before the first end is found the comparison is with 0.
    for (std::uint32_t end = NextEnd(*text, 0); end != (chained.empty() ? 0 : chained.back()); end = NextEnd(*text, end))
        chained.push_back(end);
    ASSERT_FALSE(chained.empty());
    EXPECT_EQ(chained.back(), text->size());
    // The largest limit a UINT can hold lets one call run through the whole text.
    EXPECT_EQ(EndsTimed(*text, 0, 0xFFFFFFFF), chained);
    // As the editor's scanner goes: short passes, each from the last end found.
    Ends scanned;
    // A limit of 0 still yields some ends in a pass until the text is used up, so an empty pass
    // marks the finish. Reading scanned.back() is valid because the step runs after the body has
    // added a pass that was not empty.
    for (Ends pass = EndsTimed(*text, 0, 0); !pass.empty(); pass = EndsTimed(*text, scanned.back(), 0))
        scanned.insert(scanned.end(), pass.begin(), pass.end());
    EXPECT_EQ(scanned, chained);
}

// A client holding an SGML document keeps the engine's server running after it has let go
// of the engine, and can still read the document's type.
TEST_F(EngineServicesProgramTest, AHeldDocumentKeepsTheServerRunning)
{
    com::ComPtr<IQuillmarkFileAnalyzer> analyzer;
    ASSERT_EQ(engine_.As(&analyzer), S_OK);
    auto source = server::MemoryTranslationSource::Create(u"<!DOCTYPE memo PUBLIC \"-//Test//DTD Memo//EN\"><memo>");
    com::ComPtr<IDispatch> document;
    ASSERT_EQ(analyzer->AnalyzeFile(com::Bstr(u"memo.sgml").Get(), static_cast<ITranslationSource*>(source.Get()),
                                    document.ReleaseAndGetAddressOf()),
              S_OK);
    // Taken while the engine is still held, so that the same process can be looked for after the
    // release.
    const std::vector<pid_t> servers = ChildrenRunning();
    ASSERT_EQ(servers.size(), 1u);
    // With these three gone, the document is the one reference left into the server.
    analyzer.Reset();
    finder_.Reset();
    engine_.Reset();
    com::ComPtr<IQuillmarkSGMLDocument> sgml;
    ASSERT_EQ(document.As(&sgml), S_OK);
    com::Bstr type;
    EXPECT_EQ(sgml->GetDocType(type.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(type.View(), u"-//Test//DTD Memo//EN");
    // Comparing process ids, and not just their number, also rules out a new server having taken
    // the place of the first.
    EXPECT_EQ(ChildrenRunning(), servers);
    // The SGML pointer is a second reference to the document's object, so both must go before the
    // process can end.
    sgml.Reset();
    document.Reset();
    EXPECT_TRUE(ProcessGone(servers[0]));
}

// A start context that asks the engine whether it has translation memories while the
// engine reads it.
class AskingContext final : public com::ComObject<AskingContext, IStringArrayTranslationContext> {
public:
    explicit AskingContext(IFeaturesSupported* engine) : engine_(engine) {}
    HRESULT GetStringCount(UINT* count) override
    {
        // Runs while BuildContext is still waiting for the count, so the question travels back
        // into a busy engine. Its result is stored and not returned, which keeps a failed question
        // apart from a failed context.
        asked = engine_->FeatureSupported(com::Bstr(u"TMAs").Get(), &answer);
        *count = 1;
        return S_OK;
    }
    HRESULT GetString(UINT, BSTR* value) override { return com::Bstr(u"<body>").CopyTo(value); }
    // Starts as a failure, so a context that was never asked for its count cannot pass the check.
    HRESULT asked = E_FAIL;
    LONG answer = 0;

private:
    com::ComPtr<IFeaturesSupported> engine_;
};

TEST_F(EngineServicesProgramTest, AContextThatCallsTheEngineBackFromBuildContextCompletes)
{
    server::testing::SetPreference(*engine_, u"HTML", u"1");
    com::ComPtr<IFeaturesSupported> features;
    ASSERT_EQ(engine_.As(&features), S_OK);
    com::ComPtr<ITranslationContextProducer> producer;
    ASSERT_EQ(engine_.As(&producer), S_OK);
    auto initial = AskingContext::Create(features.Get());
    auto source = server::MemoryTranslationSource::Create(u"<p>Open");
    com::ComPtr<IDispatch> context;
    ASSERT_EQ(producer->BuildContext(static_cast<IStringArrayTranslationContext*>(initial.Get()),
                                     static_cast<ITranslationSource*>(source.Get()), context.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(initial->asked, S_OK);
    EXPECT_EQ(initial->answer, 1);
    com::ComPtr<IStringArrayTranslationContext> strings;
    ASSERT_EQ(context.As(&strings), S_OK);
    UINT count = 0;
    EXPECT_EQ(strings->GetStringCount(&count), S_OK);
    // One string from the initial context, one for the p element left open, and one closing entry
    // that follows the open markup.
    EXPECT_EQ(count, 3u);
}

// Records the word alignment of each sentence written.
class AlignmentSink final : public com::ComObject<AlignmentSink, IFancyTranslationSink, ITranslationSink> {
public:
    HRESULT WriteSentence(VARIANT dictId, VARIANT dictWordLen, VARIANT srcStart, VARIANT srcLength, VARIANT srcPOS,
                          VARIANT srcWhich, VARIANT trgStart, VARIANT trgLength, VARIANT trgPOS, VARIANT trgWhich,
                          INT, BSTR text) override
    {
        try {
            std::vector<client::DictSourceEntry> read;
            // Decoded into a local list before the lock is taken: if the arrays do not fit
            // together and an HRESULT is thrown, the recorded entries and translation stay as they
            // were. The catch turns it into a return value, since an exception must not leave a
            // COM method.
            client::DictSourceEntriesFromArrays(read, {&dictId, &dictWordLen, &srcStart, &srcLength, &srcPOS, &srcWhich,
                                                       &trgStart, &trgLength, &trgPOS, &trgWhich});
            std::lock_guard guard(lock_);
            entries.insert(entries.end(), read.begin(), read.end());
            // SysStringLen counts the whole string, including any NUL inside it. A null BSTR adds
            // nothing.
            translation += text == nullptr ? u"" : std::u16string(text, SysStringLen(text));
        } catch (HRESULT hr) {
            return hr;
        }
        return S_OK;
    }
    HRESULT WriteCharacters(BSTR) override { return S_OK; }

    std::mutex lock_;
    std::vector<client::DictSourceEntry> entries;
    std::u16string translation;
};

// A translated verb's record carries the conjugation class of its Japanese word, from which
// the engine derives the word's dictionary form.
TEST_F(EngineServicesProgramTest, TheBaseFormOfAVerbComesFromItsRecord)
{
    // Set before the run starts, because the form 読んだ expected below is a plain past.
    server::testing::SetPreference(*engine_, u"Politeness", u"Da");
    const std::u16string sentence = u"The boy read a book.";
    auto source = server::MemoryTranslationSource::Create(sentence);
    auto sink = AlignmentSink::Create();
    auto progress = testing::CountingProgress::Create();
    com::ComPtr<IDispatch> run;
    ASSERT_EQ(engine_->StartTranslation(static_cast<ITranslationSource*>(source.Get()),
                                        static_cast<IFancyTranslationSink*>(sink.Get()), progress.Get(), nullptr,
                                        run.ReleaseAndGetAddressOf()),
              S_OK);
    // StartTranslation returns while the run may still be writing, so the sink is read without its
    // lock only after this wait.
    progress->done.Wait();
    const client::DictSourceEntry* read = nullptr;
    // Finds the record whose source range covers exactly the verb, here start 8 and length 4. The
    // pointer leads into the sink's vector and stays valid because nothing is added after the run.
    for (const client::DictSourceEntry& entry : sink->entries)
        for (const client::TextRange& range : entry.SourceRanges())
            if (sentence.substr(range.start, range.length) == u"read")
                read = &entry;
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->TargetRanges().size(), 1u);
    const client::TextRange target = read->TargetRanges()[0];
    com::ComPtr<IFinePOSInfo2> names;
    ASSERT_EQ(engine_.As(&names), S_OK);
    com::Bstr base;
    EXPECT_EQ(sink->translation.substr(target.start, target.length), u"読んだ");
    // The ending んだ is shared by verbs in む, ぶ and ぬ, so the inflected word alone does not settle
    // its base. The record's two numbers are handed back just as the sink received them.
    ASSERT_EQ(names->GetJapaneseBaseForm(com::Bstr(u"読んだ").Get(),
                                         static_cast<INT>(read->GetTrgPOS()), static_cast<INT>(read->GetDictWordLen()),
                                         base.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(base.View(), u"読む") << "target part of speech " << read->GetTrgPOS();
}

} // namespace
} // namespace enja
