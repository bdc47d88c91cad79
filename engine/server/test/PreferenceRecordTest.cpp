/*
 * Checks the bytes that SavePreferenceRecord writes and LoadPreferenceRecord reads: a version, a
 * count, then each name and value as a length followed by UTF-16 units, all low byte first.
 * Helpers build records by hand or by saving, put them in memory streams and read them back. Two
 * IStream doubles stand in for difficult streams: one counts reads and may refuse to seek, the
 * other fails or shortens a chosen write. Tests of refused loads start from a map that already
 * holds an entry, so that a partial change to it would show.
 */
#include "engine/server/PreferenceRecord.h"

#include "platform/com/ComObject.h"
#include "platform/com/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace server {
namespace {

using Bytes = std::vector<BYTE>;

// The final Seek matters, since Write leaves the position behind the last byte and a load would
// start there and find nothing. Empty input skips the write, because data() of an empty vector may
// be null. TRUE ties the memory block to the stream, which frees it on its last release.
com::ComPtr<IStream> StreamOver(const Bytes& bytes)
{
    com::ComPtr<IStream> stream;
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf()), S_OK);
    ULONG written = 0;
    if (!bytes.empty()) {
        EXPECT_EQ(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written), S_OK);
    }
    EXPECT_EQ(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr), S_OK);
    return stream;
}

// Copies the block behind the stream rather than reading through it, so the position, which a save
// leaves at the end, plays no part. The stream keeps ownership of the block: it is locked for the
// copy and not freed here.
Bytes StreamBytes(IStream* stream)
{
    HGLOBAL block = nullptr;
    EXPECT_EQ(GetHGlobalFromStream(stream, &block), S_OK);
    const BYTE* data = static_cast<const BYTE*>(GlobalLock(block));
    Bytes bytes(data, data + GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

Bytes Saved(const PreferenceMap& values)
{
    com::ComPtr<IStream> stream = StreamOver({});
    EXPECT_EQ(SavePreferenceRecord(stream.Get(), values), S_OK);
    return StreamBytes(stream.Get());
}

// Shifts put the low byte first whatever the byte order of the host: 258 (0x102) becomes 2, 1, 0,
// 0.
void AppendNumber(Bytes& bytes, DWORD number)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<BYTE>(number >> shift));
}

// The length counts code units, not bytes, and no terminator is written: u"A" becomes 1, 0, 0, 0,
// 0x41, 0. A character outside the basic plane counts as two units.
void AppendString(Bytes& bytes, const std::u16string& text)
{
    AppendNumber(bytes, static_cast<DWORD>(text.size()));
    for (char16_t unit : text) {
        bytes.push_back(static_cast<BYTE>(unit));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
}

// A record built by hand: the version, the count as given, then the pairs.
Bytes Record(DWORD version, DWORD count, const std::vector<std::pair<std::u16string, std::u16string>>& pairs)
{
    // The count is not compared with the number of pairs, which lets tests build records that
    // promise more than they hold. Record(2, 1, {{u"A", u"1"}}) has 8 + 6 + 6 = 20 bytes.
    Bytes bytes;
    AppendNumber(bytes, version);
    AppendNumber(bytes, count);
    for (const auto& [name, value] : pairs) {
        AppendString(bytes, name);
        AppendString(bytes, value);
    }
    return bytes;
}

// What the map holds before a load that must fail. An empty map would not reveal a load that
// cleared it first.
const PreferenceMap kUnchanged{{u"Before", u"load"}};

HRESULT LoadInto(const Bytes& bytes, PreferenceMap& loaded)
{
    com::ComPtr<IStream> stream = StreamOver(bytes);
    return LoadPreferenceRecord(stream.Get(), loaded);
}

TEST(PreferenceRecord, AnEmptySetIsEightBytes)
{
    // Version 2 and count 0, four bytes each.
    EXPECT_EQ(Saved({}), (Bytes{2, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(PreferenceRecord, OnePairIsWrittenAsLengthsAndCodeUnits)
{
    // Version 2, count 1, length 4 with eight bytes of units, then length 1 with two bytes: 4 + 4
    // + 12 + 6 = 26 bytes.
    const Bytes expected{2, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 'H', 0, 'T', 0, 'M', 0, 'L', 0, 1, 0, 0, 0, '1', 0};
    EXPECT_EQ(Saved({{u"HTML", u"1"}}), expected);
}

TEST(PreferenceRecord, ARoundTripKeepsNamesValuesAndOrder)
{
    // Covers the edges of the text format: an empty value, the unit 0xFFFF, a surrogate pair that
    // takes two units, and a name and value of exactly kMaxPreferenceLength units, which must
    // still be accepted.
    const PreferenceMap values{{u"Dictionary_10", u"b.wquej"},
                               {u"Dictionary_2", u"builtin://Quillmark E to J Dictionary.sdej"},
                               {u"Empty", u""},
                               {u"html", u"0"},
                               {u"\u8F9E\u66F8", u"\uFFFF\U0001F600"},
                               {std::u16string(kMaxPreferenceLength, u'n'), std::u16string(kMaxPreferenceLength, u'v')}};
    PreferenceMap loaded;
    ASSERT_EQ(LoadInto(Saved(values), loaded), S_OK);
    EXPECT_EQ(loaded, values);
}

TEST(PreferenceRecord, ANameThatOccursTwiceKeepsItsFirstValue)
{
    PreferenceMap loaded;
    // The count of 3 covers pairs in the stream, not distinct names, so the second A is read and
    // dropped, and two entries remain.
    ASSERT_EQ(LoadInto(Record(2, 3, {{u"A", u"first"}, {u"B", u"x"}, {u"A", u"second"}}), loaded), S_OK);
    EXPECT_EQ(loaded, (PreferenceMap{{u"A", u"first"}, {u"B", u"x"}}));
}

TEST(PreferenceRecord, BytesAfterTheRecordAreLeftUnread)
{
    Bytes bytes = Record(2, 1, {{u"A", u"1"}});
    // Taken before the trailing text is added, so it marks where the load has to stop.
    const std::size_t recordSize = bytes.size();
    AppendString(bytes, u"trailing");
    com::ComPtr<IStream> stream = StreamOver(bytes);
    PreferenceMap loaded;
    ASSERT_EQ(LoadPreferenceRecord(stream.Get(), loaded), S_OK);
    // A seek by zero from the current position moves nothing and only reports where the stream
    // stands.
    ULARGE_INTEGER position{};
    ASSERT_EQ(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &position), S_OK);
    EXPECT_EQ(position.QuadPart, recordSize);
}

// A memory stream seen through another object that counts its reads and, unless it is to
// seek, refuses to tell or change its position, as a stream of a pipe would.
class CountingStream final : public com::ComObject<CountingStream, IStream> {
public:
    CountingStream(com::ComPtr<IStream> inner, bool seeks) : inner_(std::move(inner)), seeks_(seeks) {}

    HRESULT Read(void* bytes, ULONG cb, ULONG* read) override
    {
        // Counted before the call is passed on, so a read that fails or comes back short counts
        // too.
        ++reads;
        return inner_->Read(bytes, cb, read);
    }
    HRESULT Write(const void* bytes, ULONG cb, ULONG* written) override { return inner_->Write(bytes, cb, written); }
    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override
    {
        // Without seeking, the inner position stays untouched and the output argument is not
        // written.
        return seeks_ ? inner_->Seek(move, origin, position) : E_NOTIMPL;
    }
    HRESULT SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT Commit(DWORD) override { return E_NOTIMPL; }
    HRESULT Revert() override { return E_NOTIMPL; }
    HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    HRESULT Clone(IStream**) override { return E_NOTIMPL; }

    int reads = 0;

private:
    com::ComPtr<IStream> inner_;
    const bool seeks_;
};

// Used on the inner stream, because the counting one may refuse every Seek, even one that only
// asks for the position.
ULONGLONG PositionOf(IStream* stream)
{
    ULARGE_INTEGER position{};
    EXPECT_EQ(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &position), S_OK);
    return position.QuadPart;
}

TEST(PreferenceRecord, AStreamThatSeeksIsReadInBlocksAndOneThatDoesNotFieldByField)
{
    std::vector<std::pair<std::u16string, std::u16string>> pairs;
    PreferenceMap expected;
    for (int i = 0; i < 50; ++i) {
        // The last character runs from 'A' (0x41) for 0 to 'r' (0x72) for 49, so the fifty names
        // differ and none is lost in the map.
        const std::u16string name = u"Dictionary_" + std::u16string(1, static_cast<char16_t>(u'A' + i));
        pairs.emplace_back(name, u"Legal.user");
        expected.emplace(name, u"Legal.user");
    }
    // A value longer than a block, which a read ahead must fill in several reads.
    const std::u16string longValue(kMaxPreferenceLength, u'w');
    pairs.emplace_back(u"Long", longValue);
    expected.emplace(u"Long", longValue);
    Bytes bytes = Record(2, static_cast<DWORD>(pairs.size()), pairs);
    const std::size_t recordSize = bytes.size();
    AppendString(bytes, u"trailing");
    struct Case {
        bool seeks;
        int reads;
    };
    // Seeking: the first block, then the rest of the long value. Field by field: the version,
    // the count, and a length and its units for each name and value.
    const Case cases[] = {{true, 2}, {false, 2 + 4 * static_cast<int>(pairs.size())}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seeks);
        // A fresh stream for each case, since a load moves the position.
        const com::ComPtr<IStream> inner = StreamOver(bytes);
        const com::ComPtr<CountingStream> stream = CountingStream::Create(inner, c.seeks);
        PreferenceMap loaded;
        ASSERT_EQ(LoadPreferenceRecord(stream.Get(), loaded), S_OK);
        EXPECT_EQ(loaded, expected);
        EXPECT_EQ(stream->reads, c.reads);
        // The same end position is required of both ways of reading. Without seeking, a byte taken
        // too many could not be given back, which is why that way has to read field by field.
        EXPECT_EQ(PositionOf(inner.Get()), recordSize) << "the bytes after the record are left unread";
    }
}

TEST(PreferenceRecord, ARecordCutAtAnyByteIsRefusedFromAStreamThatDoesNotSeek)
{
    // The record has 8 + 18 + 36 + 10 = 72 bytes. Its last four are the zero length of X's empty
    // value, so a cut at 68 loses no text and must still be refused.
    const Bytes whole = Saved({{u"HTML", u"1"}, {u"Politeness", u"Desu"}, {u"X", u""}});
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const com::ComPtr<CountingStream> stream =
            CountingStream::Create(StreamOver(Bytes(whole.begin(), whole.begin() + length)), false);
        PreferenceMap loaded = kUnchanged;
        EXPECT_EQ(LoadPreferenceRecord(stream.Get(), loaded), STG_E_READFAULT) << length;
        EXPECT_EQ(loaded, kUnchanged) << length;
    }
}

struct DamagedRecord {
    const char* what;
    Bytes bytes;
};

TEST(PreferenceRecord, DamagedRecordsAreRefusedAndLeaveTheSetAsItWas)
{
    // One unit over the longest accepted length.
    const std::u16string tooLong(kMaxPreferenceLength + 1, u'x');
    Bytes hugeCount;
    AppendNumber(hugeCount, 2);
    // Only one pair follows this count, so the load has to fail at the end of the data and cannot
    // take the count as a measure of what is there.
    AppendNumber(hugeCount, 0xFFFFFFFF);
    AppendString(hugeCount, u"A");
    AppendString(hugeCount, u"1");
    // With no pairs given, the number appended next stands where the length of the first name
    // belongs. Doubled to bytes, 0xFFFFFFFF no longer fits 32 bits and would wrap to 0xFFFFFFFE.
    Bytes hugeLength = Record(2, 1, {});
    AppendNumber(hugeLength, 0xFFFFFFFF);
    const std::vector<DamagedRecord> cases{
        {"nothing at all", {}},
        {"version 3", Record(3, 0, {})},
        {"version 1", Record(1, 1, {{u"A", u"1"}})},
        {"a count larger than what follows", Record(2, 5, {{u"A", u"1"}, {u"B", u"2"}, {u"C", u"3"}})},
        {"a count of 0xFFFFFFFF", hugeCount},
        {"a name over the limit", Record(2, 2, {{u"A", u"1"}, {tooLong, u"2"}})},
        {"a value over the limit", Record(2, 1, {{u"A", tooLong}})},
        {"a length of 0xFFFFFFFF", hugeLength},
    };
    for (const DamagedRecord& damaged : cases) {
        // Several cases hold good pairs before the damage, such as A = 1 ahead of the name over
        // the limit. A load that filled the caller's map as it went would leave them there.
        PreferenceMap loaded = kUnchanged;
        EXPECT_EQ(LoadInto(damaged.bytes, loaded), STG_E_READFAULT) << damaged.what;
        EXPECT_EQ(loaded, kUnchanged) << damaged.what;
    }
}

// The same cuts as for the stream that does not seek, here through one that does, so that reading
// in blocks also meets the end at each offset.
TEST(PreferenceRecord, ARecordCutAtAnyByteIsRefused)
{
    const Bytes whole = Saved({{u"HTML", u"1"}, {u"Politeness", u"Desu"}, {u"X", u""}});
    for (std::size_t length = 0; length < whole.size(); ++length) {
        PreferenceMap loaded = kUnchanged;
        EXPECT_EQ(LoadInto(Bytes(whole.begin(), whole.begin() + length), loaded), STG_E_READFAULT) << length;
        EXPECT_EQ(loaded, kUnchanged) << length;
    }
}

TEST(PreferenceRecord, ANullStreamIsAnInvalidPointer)
{
    PreferenceMap loaded = kUnchanged;
    EXPECT_EQ(LoadPreferenceRecord(nullptr, loaded), STG_E_INVALIDPOINTER);
    EXPECT_EQ(loaded, kUnchanged);
    EXPECT_EQ(SavePreferenceRecord(nullptr, {}), STG_E_INVALIDPOINTER);
}

// A stream whose writes succeed until the one numbered `failingWrite`, which fails with
// `failure` or, when `failure` is S_OK, takes one byte less than it was given.
class FailingStream final : public com::ComObject<FailingStream, IStream> {
public:
    // Writes are numbered from zero. A failingWrite of -1 matches none of them, which turns the
    // stream into a plain counter.
    FailingStream(int failingWrite, HRESULT failure) : failingWrite_(failingWrite), failure_(failure) {}

    HRESULT Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT Write(const void*, ULONG cb, ULONG* written) override
    {
        // The number is compared before it is raised, and the failing write is counted too. When
        // failure_ is S_OK, the short count in `written` is the caller's only sign of trouble.
        const bool fails = writes_++ == failingWrite_;
        *written = fails ? cb - 1 : cb;
        return fails ? failure_ : S_OK;
    }
    HRESULT Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT Commit(DWORD) override { return E_NOTIMPL; }
    HRESULT Revert() override { return E_NOTIMPL; }
    HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    HRESULT Clone(IStream**) override { return E_NOTIMPL; }

    int Writes() const { return writes_; }

private:
    int writes_ = 0;
    const int failingWrite_;
    const HRESULT failure_;
};

TEST(PreferenceRecord, EveryFailingOrShortWriteEndsTheSave)
{
    const PreferenceMap values{{u"HTML", u"1"}};
    // A first run in which nothing fails finds out how many writes a save makes, so the loop below
    // follows the writer if it changes.
    const int allWrites = [&] {
        com::ComPtr<FailingStream> counting = FailingStream::Create(-1, S_OK);
        EXPECT_EQ(SavePreferenceRecord(counting.Get(), values), S_OK);
        return counting->Writes();
    }();
    // With no writes the loop would check nothing and the test would pass.
    ASSERT_GT(allWrites, 4);
    for (int failing = 0; failing < allWrites; ++failing) {
        com::ComPtr<FailingStream> failed = FailingStream::Create(failing, STG_E_MEDIUMFULL);
        EXPECT_EQ(SavePreferenceRecord(failed.Get(), values), STG_E_MEDIUMFULL) << failing;
        // The failing write must be the last one: failing at number 0 means one write in all, with
        // no attempt to go on.
        EXPECT_EQ(failed->Writes(), failing + 1) << failing;
        com::ComPtr<FailingStream> shortened = FailingStream::Create(failing, S_OK);
        // The stream answered S_OK here, so the save has to compare the written count with the
        // requested one and supply the error itself.
        EXPECT_EQ(SavePreferenceRecord(shortened.Get(), values), STG_E_WRITEFAULT) << failing;
    }
}

} // namespace
} // namespace server
