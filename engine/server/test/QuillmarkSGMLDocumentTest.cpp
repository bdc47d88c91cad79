/*
 * Checks that a document made by AnalyzeFile reads its source once, even when two threads ask
 * first at the same moment, and that it holds a server lock for as long as it lives. The source's
 * two events put the threads in order: one tells that a read has begun, the other lets it finish.
 */
#include "engine/server/QuillmarkFileAnalyzerHelper.h"
#include "engine/server/ServerLock.h"

#include "platform/base/Event.h"
#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace server {
namespace {

// Hands out a document type declaration, then the end of the text; counts its reads and
// holds its first one until the test lets it go.
class CountingSource final : public com::ComObject<CountingSource, ITranslationSource> {
public:
    HRESULT ReadCharacters(BSTR* data) override
    {
        // The atomic increment lets exactly one call see zero, so the text is handed out once.
        if (reads++ == 0) {
            firstRead.Set();
            release.Wait();
            return com::Bstr(u"<!DOCTYPE memo PUBLIC \"-//Test//DTD Memo//EN\"><memo>").CopyTo(data);
        }
        return com::Bstr(u"").CopyTo(data);
    }
    std::atomic<int> reads{0};
    // Manual events stay set, so a Set that comes before the matching Wait is not lost.
    base::Event firstRead{base::Event::ResetMode::Manual};
    base::Event release{base::Event::ResetMode::Manual};
};

// Analyzing must not read the source yet. The calling thread is the one that sets `release`, so a
// read in here would wait forever.
com::ComPtr<IQuillmarkSGMLDocument> DocumentOver(CountingSource* source)
{
    com::ComPtr<IDispatch> document;
    EXPECT_EQ(QuillmarkFileAnalyzerHelper::AnalyzeFile(com::Bstr(u"memo.sgml").Get(),
                                                       static_cast<ITranslationSource*>(source),
                                                       document.ReleaseAndGetAddressOf()),
              S_OK);
    com::ComPtr<IQuillmarkSGMLDocument> sgml;
    EXPECT_EQ(document.As(&sgml), S_OK);
    return sgml;
}

// Two first calls at once: the second waits for the first one's reading and takes its result.
TEST(QuillmarkSGMLDocumentTest, TwoFirstCallsAtOnceReadTheSourceOnce)
{
    auto source = CountingSource::Create();
    const com::ComPtr<IQuillmarkSGMLDocument> document = DocumentOver(source.Get());
    std::u16string types[2];
    const auto ask = [&](std::u16string& type) {
        com::Bstr read;
        EXPECT_EQ(document->GetDocType(read.ReleaseAndGetAddressOf()), S_OK);
        type = read.String();
    };
    std::thread first(ask, std::ref(types[0]));
    // Ensures the first call is already inside its read before the second starts.
    source->firstRead.Wait();
    std::thread second(ask, std::ref(types[1]));
    source->release.Set();
    first.join();
    second.join();
    EXPECT_EQ(types[0], u"-//Test//DTD Memo//EN");
    EXPECT_EQ(types[1], u"-//Test//DTD Memo//EN");
    // Not compared with 1, as the reader may need another read to see the end; what matters is
    // that asking again adds none.
    const int reads = source->reads;
    std::u16string again;
    ask(again);
    EXPECT_EQ(again, u"-//Test//DTD Memo//EN");
    EXPECT_EQ(source->reads, reads);
}

TEST(QuillmarkSGMLDocumentTest, ADocumentKeepsTheServerRunningWhileHeld)
{
    // Measured as a difference, so locks held elsewhere do not disturb the test.
    const LONG locks = ServerLockCount();
    auto source = CountingSource::Create();
    com::ComPtr<IQuillmarkSGMLDocument> document = DocumentOver(source.Get());
    EXPECT_EQ(ServerLockCount(), locks + 1);
    document.Reset();
    EXPECT_EQ(ServerLockCount(), locks);
}

} // namespace
} // namespace server
