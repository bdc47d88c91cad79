/*
 * Checks the in-memory source, sink and progress objects, and the wrapper that turns exceptions
 * leaving a method into result codes. The objects are called directly in this process, with no
 * engine running. The last test runs a table of throwing bodies through EngineMethod.
 */
#include "engine/server/MemoryTranslationObjects.h"

#include "engine/server/MethodBoundary.h"
#include "engine/server/ServerLock.h"
#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace server {
namespace {

TEST(MemoryTranslationObjects, TheSourceHandsOutItsWholeTextOnce)
{
    com::ComPtr<MemoryTranslationSource> source = MemoryTranslationSource::Create(u"One. Two.");
    // Refusing a null address must not use up the text: the next read still gets all of it.
    EXPECT_EQ(source->ReadCharacters(nullptr), STG_E_INVALIDPOINTER);
    com::Bstr read;
    ASSERT_EQ(source->ReadCharacters(read.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(read.View(), u"One. Two.");
    ASSERT_EQ(source->ReadCharacters(read.ReleaseAndGetAddressOf()), S_OK);
    // The end is told by an empty string that is not null, and the read still succeeds.
    EXPECT_NE(read.Get(), nullptr);
    EXPECT_TRUE(read.Empty());
}

// A written text is collected to its whole length: a zero in it is a character like any other.
TEST(MemoryTranslationObjects, TheSinkCollectsEachTextToItsWholeLength)
{
    com::ComPtr<MemoryTranslationSink> sink = MemoryTranslationSink::Create();
    EXPECT_EQ(sink->Text(), u"");
    // The length is given because the literal alone would end at the zero: b, the zero and the six
    // letters of hidden make 8.
    const std::u16string withNull(u"b\0hidden", 8);
    EXPECT_EQ(sink->WriteCharacters(com::Bstr(u"a ").Get()), S_OK);
    EXPECT_EQ(sink->WriteCharacters(com::Bstr(withNull).Get()), S_OK);
    // A null string counts as empty text: it succeeds and adds nothing.
    EXPECT_EQ(sink->WriteCharacters(nullptr), S_OK);
    EXPECT_EQ(sink->Text(), u"a " + withNull);
}

TEST(MemoryTranslationObjects, ProgressAsksForNoNotesAndDoneSignalsWhateverTheOutcome)
{
    // Each outcome gets a fresh event, so a signal from the first round cannot satisfy the second.
    for (LONG normally : {TRUE, FALSE}) {
        base::Event done(base::Event::ResetMode::Auto);
        com::ComPtr<TranslationEngineProgress> progress = TranslationEngineProgress::Create(&done);
        FLOAT frequency = 0;
        EXPECT_EQ(progress->get_NotificationFrequency(&frequency), S_OK);
        EXPECT_EQ(frequency, -1.0f);
        EXPECT_EQ(progress->NoteBytesProcessed(10), S_OK);
        // Checked before Done, to show that a progress note alone does not signal the end.
        EXPECT_FALSE(done.IsSet());
        EXPECT_EQ(progress->Done(normally), S_OK);
        EXPECT_TRUE(done.IsSet());
    }
    com::ComPtr<TranslationEngineProgress> eventless = TranslationEngineProgress::Create(nullptr);
    EXPECT_EQ(eventless->Done(TRUE), E_INVALIDARG);
}

// The count is read while all three objects are still alive; a lock taken by one of them would
// show as a higher number.
TEST(MemoryTranslationObjects, NoneKeepsTheServer)
{
    const LONG before = ServerLockCount();
    base::Event done(base::Event::ResetMode::Auto);
    com::ComPtr<MemoryTranslationSource> source = MemoryTranslationSource::Create(u"x");
    com::ComPtr<MemoryTranslationSink> sink = MemoryTranslationSink::Create();
    com::ComPtr<TranslationEngineProgress> progress = TranslationEngineProgress::Create(&done);
    EXPECT_EQ(ServerLockCount(), before);
}

TEST(MethodBoundary, ThrownFailuresBecomeResults)
{
    struct Case {
        std::function<void()> body;
        HRESULT result;
    };
    // A thrown HRESULT comes back unchanged, and cancelling and lack of memory have codes of their
    // own. Other exceptions become E_FAIL, even a string that does not derive from std::exception.
    const std::vector<Case> cases{
        {[] {}, S_OK},
        {[] { throw framework::UserCanceledException(); }, E_ABORT},
        {[] { throw std::bad_alloc(); }, E_OUTOFMEMORY},
        {[] { throw E_NOINTERFACE; }, E_NOINTERFACE},
        {[] { throw kAlreadyReported; }, E_FAIL},
        {[] { throw std::runtime_error("other"); }, E_FAIL},
        {[] { throw std::string("other"); }, E_FAIL},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(EngineMethod(cases[i].body), cases[i].result);
    }
}

} // namespace
} // namespace server
