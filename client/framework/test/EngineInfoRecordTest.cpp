/*
 * Checks the bytes that WriteEngineInfoToStream puts on a stream: the language pair, then the
 * engine's full name, both as zero-terminated UTF-16, then the image of the preferences if there
 * are some. A fake installed through SetEngineNameForPair supplies the engine name, so the
 * expected bytes can be built by hand. Streams with a byte limit and a failing save show which
 * HRESULT is thrown when a step goes wrong.
 */
#include "client/framework/EngineInfoRecord.h"

#include "client/engine/test/TestPreferences.h"
#include "client/engine/test/TestStreams.h"
#include "platform/com/ComObject.h"
#include "platform/com/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace client {
namespace {

using testing::LimitedStream;
using testing::NewMemoryStream;
using testing::Thrown;
using testing::TestPreferences;

class FakeEngineNames : public EngineNameForPair {
public:
    // Keeps the pair it was asked for, so that a test can check it arrived unchanged, and answers
    // with a name whose arrow lies outside ASCII.
    std::u16string GetVersionIndependentFullName(const std::string& languagePair) override
    {
        asked = languagePair;
        return u"Quillmark E→J";
    }
    std::string asked;
};

// Installs the fake for one test.
class EngineNamesScope {
public:
    // Declare the scope after the fake: it is then destroyed first, and the previous source is
    // back before the fake goes away.
    explicit EngineNamesScope(EngineNameForPair* names) : saved_(SetEngineNameForPair(names)) {}
    ~EngineNamesScope() { SetEngineNameForPair(saved_); }

private:
    EngineNameForPair* saved_;
};

// Low byte first, then a two-byte terminator: "E" becomes 45 00 00 00.
std::string Utf16LE(std::u16string_view text)
{
    std::string bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes + std::string(2, '\0');
}

// The block still belongs to the stream, so its bytes are copied and the lock released, but the
// block is not freed. An empty block returns early, before it is locked.
std::string StreamBytes(IStream* stream)
{
    HGLOBAL block = nullptr;
    EXPECT_EQ(GetHGlobalFromStream(stream, &block), S_OK);
    const SIZE_T size = GlobalSize(block);
    if (size == 0)
        return {};
    const void* bytes = GlobalLock(block);
    std::string copy(static_cast<const char*>(bytes), size);
    GlobalUnlock(block);
    return copy;
}

TEST(EngineInfoRecordTest, WithoutPreferencesTheRecordEndsAfterTheEngineName)
{
    FakeEngineNames names;
    EngineNamesScope scope(&names);
    auto stream = NewMemoryStream();
    WriteEngineInfoToStream(stream.Get(), "English to Japanese", nullptr);
    EXPECT_EQ(names.asked, "English to Japanese");
    EXPECT_EQ(StreamBytes(stream.Get()), Utf16LE(u"English to Japanese") + Utf16LE(u"Quillmark E→J"));
}

TEST(EngineInfoRecordTest, ThePreferencesImageFollowsTheNames)
{
    FakeEngineNames names;
    EngineNamesScope scope(&names);
    auto prefs = TestPreferences::Create();
    prefs->values = {{u"Dictionary_0", u"a.dic"}, {u"Style", u"Formal"}};
    auto stream = NewMemoryStream();
    // The pair is given as Shift-JIS bytes: four bytes in must come out as the two UTF-16 units of
    // 英語.
    WriteEngineInfoToStream(stream.Get(), "\x89\x70\x8c\xea", static_cast<IPersistStream*>(prefs.Get()));
    EXPECT_EQ(StreamBytes(stream.Get()), Utf16LE(u"英語") + Utf16LE(u"Quillmark E→J") + prefs->Image());
}

TEST(EngineInfoRecordTest, FailingAndShortWritesAndAFailingSaveThrow)
{
    FakeEngineNames names;
    EngineNamesScope scope(&names);
    auto prefs = TestPreferences::Create();
    prefs->values = {{u"Style", u"Formal"}};
    IUnknown* unknown = static_cast<IPersistStream*>(prefs.Get());
    // "E" takes 4 bytes and the 13 units of the engine name take 28 with their terminator, so the
    // image starts at byte 32.
    const ULONG namesSize = static_cast<ULONG>(Utf16LE(u"E").size() + Utf16LE(u"Quillmark E→J").size());

    struct Case {
        const char* what;
        ULONG limit;
        HRESULT failure;
        HRESULT thrown;
    };
    // The limit picks the write that breaks: 1 cuts the pair, 31 the last byte of the engine name,
    // 35 falls three bytes into the image. With S_OK as the failure the stream reports success but
    // stores less, which must still throw, as CONVERT10_E_STG_FMT. A real failure code is thrown
    // as it is.
    const Case cases[] = {
        {"failing pair", 1, STG_E_MEDIUMFULL, STG_E_MEDIUMFULL},
        {"short pair", 1, S_OK, CONVERT10_E_STG_FMT},
        {"short engine name", namesSize - 1, S_OK, CONVERT10_E_STG_FMT},
        {"short image", namesSize + 3, S_OK, CONVERT10_E_STG_FMT},
        {"failing image", namesSize + 3, STG_E_WRITEFAULT, STG_E_WRITEFAULT},
        {"room enough", 1000, S_OK, S_OK},
    };
    for (const Case& c : cases) {
        auto stream = LimitedStream::Create(c.limit, c.failure);
        EXPECT_EQ(Thrown([&] { WriteEngineInfoToStream(stream.Get(), "E", unknown); }), c.thrown) << c.what;
    }

    prefs->saveResult = STG_E_ACCESSDENIED;
    auto stream = NewMemoryStream();
    EXPECT_EQ(Thrown([&] { WriteEngineInfoToStream(stream.Get(), "E", unknown); }), STG_E_ACCESSDENIED);

    auto plain = LimitedStream::Create(1000, S_OK);
    // A stream serves here as an object that has IUnknown but no IPersistStream.
    EXPECT_EQ(Thrown([&] { WriteEngineInfoToStream(stream.Get(), "E", static_cast<IStream*>(plain.Get())); }),
              E_NOINTERFACE)
        << "preferences without IPersistStream";
}

TEST(EngineInfoRecordTest, WithoutASourceOfEngineNamesNothingIsWritten)
{
    EngineNamesScope scope(nullptr);
    auto stream = NewMemoryStream();
    EXPECT_EQ(Thrown([&] { WriteEngineInfoToStream(stream.Get(), "E", nullptr); }), E_NOINTERFACE);
    // The source of names must be looked for before the first write, or the pair would already be
    // on the stream.
    EXPECT_EQ(StreamBytes(stream.Get()), "");
}

} // namespace
} // namespace client
