// The translation document's compound file: the twelve streams, written in order into the
// root storage and read back stream by stream. Numbers are 32-bit little-endian, strings
// UTF-16LE with a zero unit. Every count read is checked against the bytes the stream has
// left before anything is reserved or read; a read error of an optional stream ends that
// stream only, with its line in the error log.
#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/document/DictSourceFit.h"
#include "editor/document/DocumentExceptions.h"
#include "editor/document/ErrorLoggingWindow.h"
#include "editor/document/TranslatorAssistantViewBase.h"

#include "client/engine/EngineConfigList.h"
#include "client/engine/EngineSuiteRecords.h"
#include "client/engine/PersistentImage.h"
#include "common/prefs/RegistryValues.h"
#include "common/prefs/SharedPrefFiles.h"
#include "common/prefs/UILanguage.h"
#include "common/services/StreamExact.h"
#include "common/services/StringConversion.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <optional>
#include <set>

namespace editor {

// ReadUInt32, ReadUInt32s and the attribute block copy bytes straight between memory and the
// stream with no swapping. On a big-endian machine the number 1 would come back as 0x01000000, so
// such a build is stopped here.
static_assert(std::endian::native == std::endian::little, "the file's numbers are read and written as held");

namespace {

// The mark stands where the next group's sentence index would be, so it has to be compared before
// the index is checked against the sentence count.
constexpr std::uint32_t kGroupEnd = 0xFFFFFFFF;
// Four 32-bit numbers of a dictionary source entry: 4 * 4 = 16 bytes.
constexpr std::uint32_t kAttributeBlockSize = 16;
// STGM_CREATE replaces a stream of the same name, so saving again into one storage does not fail
// on the streams already there. Compound files require exclusive sharing for streams, for writing
// as well as for reading below.
constexpr DWORD kStreamCreate = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE;
constexpr DWORD kStreamOpen = STGM_READ | STGM_SHARE_EXCLUSIVE;
// The smallest record of each kind a count is checked with.
constexpr ULONGLONG kSmallestPOSEntry = 4 + 4 + 2;
// Two span lists and the attribute block's size, at 4 bytes each when all three are empty. A count
// of 10 therefore needs at least 120 bytes left in the stream. The figure is a lower bound, so a
// passed check does not promise that the entries are complete.
constexpr ULONGLONG kSmallestDictSourceEntry = 4 + 4 + 4;

// One log line in both interface languages; Log picks one when the message is added.
struct LogMessage {
    const char16_t* english;
    const char16_t* japanese;
};

constexpr LogMessage kEngineInfoError{u"Ignoring error reading Translation Engine Info from workspace",
                                      u"無効なエンジン情報を無視しました。"};
constexpr LogMessage kBoundariesError{u"Ignoring error reading Sentence Boundaries from workspace",
                                      u"文末判定で生じたエラーを無視しました。"};
constexpr LogMessage kPOSError{u"Ignoring error reading POS Setting Info from workspace",
                               u"品詞設定データ読み取り時のエラーを無視しました。"};
constexpr LogMessage kDictSourceError{u"Ignoring error reading Dictionary Source Info from workspace",
                                      u"辞書ソースデータ読み取り時のエラーを無視しました。"};
constexpr LogMessage kStateError{u"Ignoring error reading SentenceInfoState from workspace",
                                 u"文設定データ読み取り時のエラーを無視しました。"};
constexpr LogMessage kState2Error{u"Ignoring error reading SentenceInfoState2 from workspace",
                                  u"文設定データ２読み取り時のエラーを無視しました。"};
constexpr LogMessage kLayoutError{u"Ignoring error reading Layout Info from workspace",
                                  u"表示形式データ読み取り時のエラーを無視しました。"};
constexpr LogMessage kNamesError{u"Ignoring error reading DictionaryNames from workspace",
                                 u"辞書名読み取り時のエラーを無視しました。"};
constexpr LogMessage kDuplicateName{u"Ignoring duplicate name in DictionaryNames from workspace",
                                    u"辞書名の重複がありました。重複した辞書を無視しました。"};
constexpr LogMessage kDuplicateID{u"Ignoring duplicate ID in DictionaryNames from workspace",
                                  u"辞書ＩＤの重複がありました。重複した辞書ＩＤを無視しました。"};

// Language index 1 selects the Japanese text, and any other index the English one.
void Log(const LogMessage& message)
{
    GetErrorLoggingWindow().AddMessage(client::UILanguageIndex == 1 ? message.japanese : message.english);
}

// Runs one stream's reading; any failure ends it with the stream's line in the log.
template <class Step>
void LoggingFailures(const LogMessage& message, Step step)
{
    // Nothing is rolled back: what the step had applied before the failure stays in the document.
    // The exception ends here too, so a caller such as LoadFromStorage goes on as if the stream
    // had been read.
    try {
        step();
    } catch (...) {
        Log(message);
    }
}

std::uint32_t ReadUInt32(IStream* stream)
{
    std::uint32_t value = 0;
    client::StreamReadExact(stream, &value, sizeof value);
    return value;
}

void WriteUInt32(IStream* stream, std::uint32_t value)
{
    client::StreamWriteExact(stream, &value, sizeof value);
}

std::vector<std::uint32_t> ReadUInt32s(IStream* stream, std::uint32_t count)
{
    // The room check must come before the vector is sized. A damaged count of 0xFFFFFFFF would
    // otherwise ask for about 16 GB before the first byte is read.
    client::RequireStreamRoom(stream, count, sizeof(std::uint32_t));
    std::vector<std::uint32_t> values(count);
    client::StreamReadExact(stream, values.data(), static_cast<ULONG>(values.size() * sizeof(std::uint32_t)));
    return values;
}

ULONG ByteCount(std::size_t bytes)
{
    // ULONG has 32 bits on Windows even in a 64-bit build, so a bare cast would keep just the low
    // part of a larger size and write a cut-off stream. The cast of the error code makes the
    // thrown type HRESULT, the type the storage errors here are thrown as.
    if (bytes > std::numeric_limits<ULONG>::max())
        throw static_cast<HRESULT>(STG_E_MEDIUMFULL);
    return static_cast<ULONG>(bytes);
}

void WriteUInt32s(IStream* stream, const std::vector<std::uint32_t>& values)
{
    client::StreamWriteExact(stream, values.data(), ByteCount(values.size() * sizeof(std::uint32_t)));
}

std::vector<std::uint8_t> ReadBytes(IStream* stream, std::uint32_t count)
{
    // Each element is one byte, so the count is also the number of bytes required.
    client::RequireStreamRoom(stream, count, 1);
    std::vector<std::uint8_t> bytes(count);
    client::StreamReadExact(stream, bytes.data(), count);
    return bytes;
}

std::string ReadNarrowString(IStream* stream)
{
    // Strings are wide in the file even where the document holds them narrow. Both directions
    // convert, so a list written with WriteNarrowString can be read with StreamReadWideStringList,
    // as the layout and dictionary names are.
    return client::WideToNarrow(client::StreamReadWideString(stream));
}

void WriteNarrowString(IStream* stream, const std::string& text)
{
    client::StreamWriteWideString(stream, client::NarrowToWideString(text));
}

// Creates (replacing) the named stream and runs the write with it.
template <class Write>
void WriteStream(IStorage& storage, const char16_t* name, Write write)
{
    // The pointer releases the stream when the function ends, also when the write throws. The
    // streams are opened exclusively, so one must be let go before the same name can be opened
    // again.
    com::ComPtr<IStream> stream;
    const HRESULT hr = storage.CreateStream(name, kStreamCreate, 0, 0, stream.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw hr;
    write(stream.Get());
}

// Opens the named stream and runs the read with it; a missing stream throws
// STG_E_FILENOTFOUND.
template <class Read>
void ReadStream(IStorage& storage, const char16_t* name, Read read)
{
    com::ComPtr<IStream> stream;
    const HRESULT hr = storage.OpenStream(name, nullptr, kStreamOpen, 0, stream.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw hr;
    read(stream.Get());
}

// The same for a stream the file may lack: every failure is swallowed.
template <class Read>
void ReadOptionalStream(IStorage& storage, const char16_t* name, Read read)
{
    try {
        // Callers cannot tell a missing stream from a failed one here. One that needs to know sets
        // a flag inside its read, as LoadFromStorage does with engineRead.
        ReadStream(storage, name, read);
    } catch (...) {
        // Missing, or its routine has logged what went wrong.
    }
}

// The group loop of the per-sentence streams: sentence indexes rising and inside the
// database, each group read by `readGroup`, up to the end mark.
template <class ReadGroup>
void ReadSentenceGroups(IStream* stream, std::size_t sentenceCount, ReadGroup readGroup)
{
    // Empty until the first group has been read, so that index 0 is accepted as a first index; a
    // plain 0 as the starting value would reject it.
    std::optional<std::uint32_t> previous;
    for (std::uint32_t index = ReadUInt32(stream); index != kGroupEnd; index = ReadUInt32(stream)) {
        // With 3 sentences, the indexes 0, 2 and the end mark pass, while 2, 2 fails as a repeat
        // and 3 as out of range. Groups handled before the bad index keep their effect, because
        // readGroup has already stored them.
        if ((previous && index <= *previous) || index >= sentenceCount)
            throw static_cast<HRESULT>(CONVERT10_E_STG_FMT);
        readGroup(index);
        previous = index;
    }
}

client::DictSourceEntry ReadDictSourceEntry(IStream* stream)
{
    // The parts are read in separate statements because C++ leaves the order of evaluating
    // function arguments open, and the stream must be read in the order WriteDictSourceEntry wrote
    // it.
    std::vector<client::TextRange> sources = client::StreamReadSpanList(stream);
    std::vector<client::TextRange> targets = client::StreamReadSpanList(stream);
    const std::uint32_t size = ReadUInt32(stream);
    // The whole block is consumed whatever its size, which keeps the stream at the start of the
    // next entry. A block of 20 bytes gives its first four numbers and drops the last 4 bytes; one
    // of 0 to 15 bytes counts as no attributes.
    const std::vector<std::uint8_t> block = ReadBytes(stream, size);
    if (size < kAttributeBlockSize)
        return client::DictSourceEntry(std::move(sources), std::move(targets), client::DictSourceEntry());
    std::uint32_t values[4];
    // Copying bytes into real integers avoids reading the byte buffer through a wider pointer,
    // which the aliasing and alignment rules do not allow.
    std::copy_n(block.begin(), sizeof values, reinterpret_cast<std::uint8_t*>(values));
    return client::DictSourceEntry(std::move(sources), std::move(targets), values[0], values[1], values[2], values[3]);
}

void WriteDictSourceEntry(IStream* stream, const client::DictSourceEntry& entry)
{
    client::StreamWriteSpanList(stream, entry.SourceRanges());
    client::StreamWriteSpanList(stream, entry.TargetRanges());
    // An entry without attributes gets an empty block, which every reader takes as none: a
    // block of zeros would come back naming dictionary 0.
    if (!entry.HasAttributes()) {
        WriteUInt32(stream, 0);
        return;
    }
    WriteUInt32(stream, kAttributeBlockSize);
    // The order is fixed by the reader, which passes values[0] to values[3] to the constructor as
    // dictionary ID, word length, source part of speech and target part of speech.
    WriteUInt32s(stream, {entry.GetDictID(), entry.GetDictWordLen(), entry.GetSrcPOS(), entry.GetTrgPOS()});
}

textkit::LogFont ReadFontRecord(IStream* stream)
{
    // A font record has a fixed size and no length in front of it. Reading fewer or more bytes
    // would shift whatever follows, which in LayoutInfo is the second font and then the list of
    // layout names.
    std::array<std::uint8_t, textkit::kLogFontSize> record{};
    client::StreamReadExact(stream, record.data(), static_cast<ULONG>(record.size()));
    return textkit::ReadLogFont(record);
}

void WriteFontRecord(IStream* stream, const textkit::LogFont& font)
{
    const auto record = textkit::WriteLogFont(font);
    client::StreamWriteExact(stream, record.data(), static_cast<ULONG>(record.size()));
}

// The name prefixes by which a file of the older versions names its engine.
struct OlderEngine {
    // Compared with the first 16 units of the engine name stored in the file, so it has to be 16
    // units long itself.
    const char16_t* prefix;
    // The language pair by which a present-day engine is looked up.
    const char* pair;
    // The full name the engine found must have before the preferences stored in the file are
    // loaded into it.
    const char16_t* expected;
};

constexpr OlderEngine kOlderEngines[] = {
    {u"Quillmark E to J", "English to Japanese", u"Quillmark E to J Translation Engine"},
    {u"Quillmark J to E", "Japanese to English", u"Quillmark J to E Translation Engine"},
};

} // namespace

// Every stream is created anew from the document's current state, and a failure in any of them
// leaves by exception before the commit. The engine is stored in two forms, of which
// LoadFromStorage tries TranslationEngineInfo3 first.
void TranslatorAssistantDoc::SaveToStorage(IStorage& storage)
{
    WriteStream(storage, u"SrcText", [&](IStream* s) { SerializeSrcText(true, s); });
    WriteStream(storage, u"TrgText", [&](IStream* s) { SerializeTrgText(true, s); });
    WriteStream(storage, u"TranslationEngineInfo3", [&](IStream* s) { SerializeEngineInfo3(true, s); });
    WriteStream(storage, u"TranslationEngineInfo", [&](IStream* s) { SerializeEngineInfo(true, s); });
    WriteStream(storage, u"SentenceBoundaries", [&](IStream* s) { SerializeSentenceBoundaries(true, s); });
    WriteStream(storage, u"POSSettingsInfo", [&](IStream* s) { SerializePOSSettings(true, s); });
    WriteStream(storage, u"DictionarySourceInfo", [&](IStream* s) { SerializeDictionarySourceInfo(true, s); });
    WriteStream(storage, u"SentenceInfoState", [&](IStream* s) { SerializeSentenceInfoState(true, s); });
    WriteStream(storage, u"SentenceInfoState2", [&](IStream* s) { SerializeSentenceInfoState2(true, s); });
    WriteStream(storage, u"LayoutInfo", [&](IStream* s) { SerializeLayoutInfo(true, s); });
    WriteStream(storage, u"DictionaryNames", [&](IStream* s) { SerializeDictionaryNames(true, s); });
    WriteStream(storage, u"TranslationStyleName", [&](IStream* s) { SerializeTranslationStyleName(true, s); });
    // The commit stands last so that it covers all twelve streams. STGC_ONLYIFCURRENT makes it
    // fail, instead of overwriting, when someone else has committed changes to the storage since
    // it was opened.
    const HRESULT committed = storage.Commit(STGC_ONLYIFCURRENT);
    if (FAILED(committed))
        throw committed;
}

// The order matters. The boundaries split the texts, so both texts come first; the part-of-speech,
// dictionary source and state streams address sentences by index, so they follow the boundaries.
// SrcText, TrgText and SentenceBoundaries must exist, while the other streams may be missing.
void TranslatorAssistantDoc::LoadFromStorage(IStorage& storage)
{
    try {
        ReadStream(storage, u"SrcText", [&](IStream* s) { SerializeSrcText(false, s); });
        ReadStream(storage, u"TrgText", [&](IStream* s) { SerializeTrgText(false, s); });
        // Stays false both when the stream is missing and when its reading fails, and either way
        // the older form is tried next.
        bool engineRead = false;
        ReadOptionalStream(storage, u"TranslationEngineInfo3", [&](IStream* s) { engineRead = SerializeEngineInfo3(false, s); });
        if (!engineRead)
            ReadOptionalStream(storage, u"TranslationEngineInfo", [&](IStream* s) { SerializeEngineInfo(false, s); });
        // Just the presence of this stream is compulsory. Bad contents are logged inside the
        // routine, and loading continues with the sentences split so far.
        ReadStream(storage, u"SentenceBoundaries", [&](IStream* s) { SerializeSentenceBoundaries(false, s); });
        ReadOptionalStream(storage, u"POSSettingsInfo", [&](IStream* s) { SerializePOSSettings(false, s); });
        ReadOptionalStream(storage, u"DictionarySourceInfo", [&](IStream* s) { SerializeDictionarySourceInfo(false, s); });
        ReadOptionalStream(storage, u"SentenceInfoState", [&](IStream* s) { SerializeSentenceInfoState(false, s); });
        ReadOptionalStream(storage, u"SentenceInfoState2", [&](IStream* s) { SerializeSentenceInfoState2(false, s); });
        // What lasts from this stream is the set of windows it opens or closes; its fonts and
        // layout names are replaced by the lines that follow.
        ReadOptionalStream(storage, u"LayoutInfo", [&](IStream* s) { SerializeLayoutInfo(false, s); });
        // What the document shows are the font preferences, and every view the default layout.
        sourceFont = {};
        translationFont = {};
        ApplyDefaultViewToAllViews();
        ReadOptionalStream(storage, u"DictionaryNames", [&](IStream* s) { SerializeDictionaryNames(false, s); });
        // Cleared first, so that a file without the stream, or with an unreadable one, does not
        // leave the name from an earlier load.
        storedStyleName.clear();
        ReadOptionalStream(storage, u"TranslationStyleName", [&](IStream* s) { SerializeTranslationStyleName(false, s); });
    } catch (HRESULT hr) {
        // Failures of optional streams have been swallowed by now, so a file-not-found code here
        // stems from one of the compulsory ones. Other codes and the WorkspaceFileCorrupted
        // exceptions go on to the caller unchanged.
        if (hr == STG_E_FILENOTFOUND)
            throw WorkspaceFileCorrupted_NoSubStreamFound();
        throw;
    }
}

void TranslatorAssistantDoc::SerializeSrcText(bool write, IStream* stream)
{
    SerializeTextStream(database.GetSrcTextStore(), true, write, stream);
}

void TranslatorAssistantDoc::SerializeTrgText(bool write, IStream* stream)
{
    SerializeTextStream(database.GetTrgTextStore(), false, write, stream);
}

// Writing takes the text from the sentences, with source choosing the side, and does not touch
// store. Reading replaces the whole content of store and does not look at source.
void TranslatorAssistantDoc::SerializeTextStream(textkit::TextStore& store, bool source, bool write, IStream* stream)
{
    if (write) {
        std::u16string text;
        // The sentences are joined with nothing between them; where one ends is recorded in
        // SentenceBoundaries alone. The sentences "One." and "Two." become "One.Two." in this
        // stream.
        for (std::size_t i = 0; i < database.GetSentenceCount(); ++i) {
            const SentenceInfo& sentence = database.GetSentence(i);
            text += source ? sentence.GetSrcText() : sentence.GetTrgText();
        }
        client::StreamWriteExact(stream, text.data(), ByteCount(text.size() * sizeof(char16_t)));
        return;
    }
    const ULONGLONG size = client::StreamBytesLeft(stream);
    // Half a code unit, or a text longer than a stream read can give, is no text this
    // editor wrote.
    if (size % sizeof(char16_t) != 0 || size > std::numeric_limits<ULONG>::max())
        throw WorkspaceFileCorrupted();
    // The stream has no count in front: its size is the text's length, so 10 bytes are 5 units. An
    // empty stream is valid and empties the store.
    std::u16string text(size / sizeof(char16_t), u'\0');
    client::StreamReadExact(stream, text.data(), static_cast<ULONG>(size));
    // The texts never hold the sentences' terminators; one inside would break the records.
    if (text.find(u'\0') != std::u16string::npos)
        throw WorkspaceFileCorrupted();
    store.Replace(0, store.GetLength(), text);
}

// Reading returns true when the engine was restored and false when it was not, which sends
// LoadFromStorage to the older stream. Failures are logged here and do not leave the function.
// Writing returns true or throws.
bool TranslatorAssistantDoc::SerializeEngineInfo3(bool write, IStream* stream)
{
    if (write) {
        const com::ComPtr<IDispatch> preferences = GetPreferences();
        client::PersistEngineSuiteForPair(stream, EnsureEngineSpecification().GetLanguagePair(client::kNarrow),
                                          preferences.Get());
        return true;
    }
    try {
        bool preferencesStored = true;
        const client::TranslationEngineObjectSuite suite = client::RestoreEngineSuite(stream, preferencesStored);
        // Adopted before the preferences are looked at, because EnsureEngineSpecification and
        // GetPreferences below have to answer for the restored engine. If a later step throws, the
        // suite stays adopted although the result is false.
        AdoptSuite(suite);
        if (!preferencesStored) {
            const client::TranslationEngineSpecificationRef spec = EnsureEngineSpecification();
            const com::ComPtr<IDispatch> preferences = GetPreferences();
            // With no preferences in the file, those of the current option for the engine's
            // language pair are read in when the document is set to do so; otherwise the engine's
            // preferences are validated as they stand.
            if (loadCurrentOptionOnCreate) {
                ReadOptionPreferences(GetCurrentOptionName(spec.GetLanguagePair(client::kNarrow)), spec,
                                      preferences.Get());
                try {
                    ValidatePreferences(preferences.Get());
                } catch (...) {
                    // Checked once more below, where a failure counts.
                }
            }
            ValidatePreferences(preferences.Get());
        }
        // The document counts the preferences as its own just when they came from the file.
        SetOwnPreferences(preferencesStored);
        return true;
    } catch (...) {
        Log(kEngineInfoError);
        return false;
    }
}

// The older form holds the engine's name as a string, followed by the image of its preferences up
// to the end of the stream. The name leads to a language pair, the pair to an engine, and the
// image is loaded if that engine's full name is the expected one.
void TranslatorAssistantDoc::SerializeEngineInfo(bool write, IStream* stream)
{
    if (write) {
        client::PersistEngineSuite(stream, Suite());
        return;
    }
    LoggingFailures(kEngineInfoError, [&] {
        const std::u16string name = client::StreamReadWideString(stream);
        // Both known prefixes are 16 units long, so "Quillmark E to J" is matched whatever follows
        // it in the stored name. A shorter name gives a shorter view, not an error, and matches
        // neither.
        const std::u16string_view prefix = std::u16string_view(name).substr(0, 16);
        std::string pair;
        std::u16string expected;
        for (const OlderEngine& older : kOlderEngines) {
            if (prefix == older.prefix) {
                pair = older.pair;
                expected = older.expected;
            }
        }
        client::TranslationEngineObjectSuite suite(client::GetEngineSpecificationForLanguagePair(pair));
        // Started before it is taken, so an engine that cannot start leaves the document's own.
        suite.GetTranslationEngine();
        AdoptSuite(suite);
        // The engine stays adopted in this case, but with the preferences it already has, because
        // the stored image belongs to an engine of another name.
        if (EnsureEngineSpecification().GetVersionIndependentFullName() != expected)
            return;
        const ULONGLONG left = client::StreamBytesLeft(stream);
        std::vector<BYTE> image(static_cast<std::size_t>(left));
        client::StreamReadExact(stream, image.data(), static_cast<ULONG>(left));
        // The image gets a stream of its own, which begins at the image and not behind the engine
        // name.
        const com::ComPtr<IStream> memory = client::MemoryStreamOnBytes(image);
        // The qualified call reaches the suite owner's GetPreferences directly, without virtual
        // dispatch to an override.
        client::LoadPersistentImage(TAEngineSuiteOwner::GetPreferences().Get(), memory.Get());
    });
}

// The stream holds the number of sentences, then all source ends, then all translation ends. The
// ends are positions in the joined texts, not lengths.
void TranslatorAssistantDoc::SerializeSentenceBoundaries(bool write, IStream* stream)
{
    if (write) {
        const std::size_t n = database.GetSentenceCount();
        std::vector<std::uint32_t> ends(n);
        WriteUInt32(stream, static_cast<std::uint32_t>(n));
        for (std::size_t i = 0; i < n; ++i)
            ends[i] = static_cast<std::uint32_t>(database.GetSentence(i).GetSrcEnd());
        WriteUInt32s(stream, ends);
        for (std::size_t i = 0; i < n; ++i)
            ends[i] = static_cast<std::uint32_t>(database.GetSentence(i).GetTrgEnd());
        WriteUInt32s(stream, ends);
        return;
    }
    LoggingFailures(kBoundariesError, [&] {
        const std::uint32_t n = ReadUInt32(stream);
        // Each sentence takes 8 bytes, 4 for each end, so a count of 3 needs 24 bytes. Testing
        // both lists together rejects a count for which only the first list would fit.
        client::RequireStreamRoom(stream, n, 2 * sizeof(std::uint32_t));
        const std::vector<std::uint32_t> sourceEnds = ReadUInt32s(stream, n);
        const std::vector<std::uint32_t> translationEnds = ReadUInt32s(stream, n);
        database.GetSentence(0).SetEndsUnchecked(false);
        // The loop starts from a single sentence and cuts it n - 1 times. With source ends 5, 9,
        // 12 and translation ends 4, 8, 10 it splits at (5, 4) and (9, 8), and the third sentence
        // is what remains. The last pair is checked for rising order but makes no split. Splits
        // made before a bad pair stay.
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint32_t s = sourceEnds[i];
            const std::uint32_t t = translationEnds[i];
            if (i > 0 && (s <= sourceEnds[i - 1] || t <= translationEnds[i - 1]))
                throw static_cast<HRESULT>(E_INVALIDARG);
            if (i + 1 == n)
                break;
            // A split needs a place inside the texts: before the source's end, at most at the
            // translation's.
            if (s >= database.GetSrcTextStore().GetLength() || t > database.GetTrgTextStore().GetLength())
                throw static_cast<HRESULT>(E_INVALIDARG);
            // The ends are positions in the whole texts, so they are passed on without subtracting
            // earlier sentences. The returned index names the sentence whose flag is cleared next.
            const std::size_t next = database.SplitSentence(s, t);
            database.GetSentence(next).SetEndsUnchecked(false);
        }
    });
}

// Sentences without settings are left out, and the rest form groups of index, count and entries.
// One setting from 0 with length 4 in sentence 2 gives 2, 1, 0, 4, its string and the end mark. A
// document without settings still writes the mark, which the reader needs to stop.
void TranslatorAssistantDoc::SerializePOSSettings(bool write, IStream* stream)
{
    if (write) {
        for (std::size_t i = 0; i < database.GetSentenceCount(); ++i) {
            const std::vector<POSSettingInfo> settings = database.GetSentence(i).GetPOSSettings();
            if (settings.empty())
                continue;
            WriteUInt32(stream, static_cast<std::uint32_t>(i));
            WriteUInt32(stream, static_cast<std::uint32_t>(settings.size()));
            for (const POSSettingInfo& setting : settings) {
                WriteUInt32(stream, setting.Start);
                WriteUInt32(stream, setting.Length);
                client::StreamWriteWideString(stream, setting.POS);
            }
        }
        WriteUInt32(stream, kGroupEnd);
        return;
    }
    LoggingFailures(kPOSError, [&] {
        ReadSentenceGroups(stream, database.GetSentenceCount(), [&](std::uint32_t index) {
            const std::uint32_t count = ReadUInt32(stream);
            client::RequireStreamRoom(stream, count, kSmallestPOSEntry);
            // Collected locally and handed over when the group is complete, so an error in the
            // middle of a group leaves that sentence's settings untouched.
            std::vector<POSSettingInfo> settings;
            for (std::uint32_t j = 0; j < count; ++j) {
                POSSettingInfo setting;
                setting.Start = ReadUInt32(stream);
                setting.Length = ReadUInt32(stream);
                setting.POS = client::StreamReadWideString(stream);
                settings.push_back(std::move(setting));
            }
            // A setting reaching past its sentence's source text is dropped there.
            database.GetSentence(index).SetPOSSettings(settings);
        });
    });
}

// The groups are laid out as in POSSettingsInfo, with dictionary source entries in place of
// settings.
void TranslatorAssistantDoc::SerializeDictionarySourceInfo(bool write, IStream* stream)
{
    if (write) {
        for (std::size_t i = 0; i < database.GetSentenceCount(); ++i) {
            const std::vector<client::DictSourceEntry> entries = database.GetSentence(i).GetDictSourceInfo();
            if (entries.empty())
                continue;
            WriteUInt32(stream, static_cast<std::uint32_t>(i));
            WriteUInt32(stream, static_cast<std::uint32_t>(entries.size()));
            for (const client::DictSourceEntry& entry : entries)
                WriteDictSourceEntry(stream, entry);
        }
        WriteUInt32(stream, kGroupEnd);
        return;
    }
    LoggingFailures(kDictSourceError, [&] {
        ReadSentenceGroups(stream, database.GetSentenceCount(), [&](std::uint32_t index) {
            const std::uint32_t count = ReadUInt32(stream);
            client::RequireStreamRoom(stream, count, kSmallestDictSourceEntry);
            std::vector<client::DictSourceEntry> entries;
            for (std::uint32_t j = 0; j < count; ++j)
                entries.push_back(ReadDictSourceEntry(stream));
            SentenceInfo& sentence = database.GetSentence(index);
            // The entries are fitted to the sentence's own texts before they are stored, so the
            // texts and boundaries must already be loaded.
            RemoveDictSourcesOutsideTexts(sentence.GetSrcText(), sentence.GetTrgText(), entries);
            sentence.SetDictSourceInfo(entries);
        });
    });
}

// A count is followed by one byte per sentence, holding its flags. Bits and sentence order are the
// file format, so changing the value of a SentenceInfo flag constant changes the meaning of
// existing files.
void TranslatorAssistantDoc::SerializeSentenceInfoState(bool write, IStream* stream)
{
    const std::size_t records = database.GetSentenceCount();
    if (write) {
        std::vector<std::uint8_t> bytes(records);
        for (std::size_t i = 0; i < records; ++i)
            bytes[i] = database.GetSentence(i).flags;
        WriteUInt32(stream, static_cast<std::uint32_t>(records));
        client::StreamWriteExact(stream, bytes.data(), ByteCount(bytes.size()));
        return;
    }
    LoggingFailures(kStateError, [&] {
        const std::uint32_t n = ReadUInt32(stream);
        const std::vector<std::uint8_t> bytes = ReadBytes(stream, n);
        // With 5 bytes for 3 sentences the first 3 are used; with 2 bytes the third sentence keeps
        // its flags. Both cases are logged below, after the usable bytes have been applied.
        for (std::size_t i = 0; i < std::min<std::size_t>(n, records); ++i) {
            SentenceInfo& sentence = database.GetSentence(i);
            const std::uint8_t b = bytes[i];
            // This replaces the value that reading the boundaries has set, which is why the state
            // stream must be read after them.
            sentence.SetEndsUnchecked(b & SentenceInfo::kEndsUnchecked);
            sentence.SetMachineTranslated(b & SentenceInfo::kMachineTranslated);
            sentence.SetLocked(b & SentenceInfo::kLocked);
            sentence.SetUseSourceAsTranslation(b & SentenceInfo::kUseSourceAsTranslation);
            sentence.SetPostEdited(b & SentenceInfo::kPostEdited);
            sentence.SetBookMarked(b & SentenceInfo::kBookMarked);
            sentence.SetNeedsTranslation(b & SentenceInfo::kNeedsTranslation);
            sentence.SetSourceChangedAfterTranslation(b & SentenceInfo::kSourceChangedAfterTranslation);
        }
        // Bytes beyond the records have no sentence to go to; too few leave the rest as read.
        if (n != records)
            Log(kStateError);
    });
}

void TranslatorAssistantDoc::SerializeSentenceInfoState2(bool write, IStream* stream)
{
    const std::size_t records = database.GetSentenceCount();
    if (write) {
        std::vector<std::uint8_t> bytes(records);
        // Of flags2 just the user's sentence end is saved, as 0 or 1 and not as the flag's own
        // bit. Reading looks at bit 0 alone and ignores the others, so a byte of 3 counts as set
        // and one of 2 as not set.
        for (std::size_t i = 0; i < records; ++i)
            bytes[i] = (database.GetSentence(i).flags2 & SentenceInfo::kUserSentenceEnd) != 0 ? 1 : 0;
        WriteUInt32(stream, static_cast<std::uint32_t>(records));
        client::StreamWriteExact(stream, bytes.data(), ByteCount(bytes.size()));
        return;
    }
    LoggingFailures(kState2Error, [&] {
        const std::uint32_t n = ReadUInt32(stream);
        const std::vector<std::uint8_t> bytes = ReadBytes(stream, n);
        for (std::size_t i = 0; i < std::min<std::size_t>(n, records); ++i)
            database.GetSentence(i).SetUserSentenceEnd((bytes[i] & 0x01) != 0);
        if (n != records)
            Log(kState2Error);
    });
}

// Gives one layout name per translation view, in the order of the document's views; views of other
// classes are passed over. Reading matches names to views in the same order.
std::vector<std::string> TranslatorAssistantDoc::GetViewLayout()
{
    std::vector<std::string> layouts;
    for (ui::ViewBase* view : Views()) {
        if (auto* host = dynamic_cast<TranslatorAssistantViewBase*>(view))
            layouts.push_back(host->GetLayoutName());
    }
    return layouts;
}

// The two font records come first, then the number of layout names and the names. Reading also
// fits the windows to the list: names go to the open views in turn, names left over open windows,
// and views left over lose theirs.
void TranslatorAssistantDoc::SerializeLayoutInfo(bool write, IStream* stream)
{
    if (write) {
        WriteFontRecord(stream, sourceFont);
        WriteFontRecord(stream, translationFont);
        const std::vector<std::string> layouts = GetViewLayout();
        WriteUInt32(stream, static_cast<std::uint32_t>(layouts.size()));
        for (const std::string& layout : layouts)
            WriteNarrowString(stream, layout);
        return;
    }
    LoggingFailures(kLayoutError, [&] {
        sourceFont = ReadFontRecord(stream);
        translationFont = ReadFontRecord(stream);
        const std::vector<std::u16string> kinds = client::StreamReadWideStringList(stream);
        std::size_t next = 0;
        // Frames are gathered here and closed after the loop, since closing one at once could
        // destroy a view the loop has yet to visit. The set makes sure that a frame found through
        // two views is closed once.
        std::set<ui::FrameWindow*> surplusFrames;
        // A file that names no view at all (one written by a document without windows)
        // still leaves the document its first window, or the opened document would vanish.
        bool keepFirst = kinds.empty();
        // The loop runs over a copy, so a change to the document's view list during a layout
        // switch does not invalidate the iteration.
        for (ui::ViewBase* view : std::vector<ui::ViewBase*>(Views())) {
            auto* host = dynamic_cast<TranslatorAssistantViewBase*>(view);
            if (host == nullptr)
                continue;
            // With names for three views and two open, both get their layout and the third name
            // opens a window below. With one name and three views, the frames of the last two are
            // marked for closing.
            if (next < kinds.size()) {
                host->SetLayoutByName(client::WideToNarrow(kinds[next++]));
            } else if (keepFirst) {
                keepFirst = false;
            } else if (ui::FrameWindow* frame = host->GetParentFrame()) {
                surplusFrames.insert(frame);
            }
        }
        for (; next < kinds.size(); ++next) {
            // Without the hook no window can be opened, and the remaining names are dropped
            // without a log line.
            if (GetDocumentHooks().openWindowWithLayout)
                GetDocumentHooks().openWindowWithLayout(*this, client::WideToNarrow(kinds[next]));
        }
        for (ui::FrameWindow* frame : surplusFrames)
            frame->close();
        RefreshAllViews();
    });
}

// The names and IDs are parallel lists, so the first ID belongs to the first name. The stream
// holds the count, the count again, the names and then the IDs.
void TranslatorAssistantDoc::SerializeDictionaryNames(bool write, IStream* stream)
{
    if (write) {
        const std::uint32_t n = static_cast<std::uint32_t>(dictionaryTable.Size());
        // The first count is the one the IDs are read with; the second, equal one belongs to the
        // string list, whose reader takes its own count.
        WriteUInt32(stream, n);
        WriteUInt32(stream, n);
        for (const std::string& name : dictionaryTable.Names())
            WriteNarrowString(stream, name);
        std::vector<std::uint32_t> ids(dictionaryTable.IDs().begin(), dictionaryTable.IDs().end());
        WriteUInt32s(stream, ids);
        return;
    }
    // Reading replaces the table and does not merge into it. The IDs are read before anything is
    // added, so a stream cut short leaves the table empty.
    dictionaryTable = {};
    LoggingFailures(kNamesError, [&] {
        const std::uint32_t n = ReadUInt32(stream);
        const std::vector<std::u16string> names = client::StreamReadWideStringList(stream);
        const std::vector<std::uint32_t> ids = ReadUInt32s(stream, n);
        if (names.size() != n)
            throw static_cast<HRESULT>(CONVERT10_E_STG_FMT);
        for (std::uint32_t i = 0; i < n; ++i) {
            std::string name = client::WideToNarrow(names[i]);
            // IDs are signed in the table but stored as unsigned numbers: -1 is written as
            // 0xFFFFFFFF, and the cast turns it back into -1.
            const auto id = static_cast<std::int32_t>(ids[i]);
            // The first entry wins, and a clash of names is tested before one of IDs. From (A, 1),
            // (A, 2), (B, 1) just (A, 1) is kept: the second is logged as a duplicate name, the
            // third as a duplicate ID.
            if (dictionaryTable.Find(name))
                Log(kDuplicateName);
            else if (dictionaryTable.FindName(id))
                Log(kDuplicateID);
            else
                dictionaryTable.Add(std::move(name), id);
        }
    });
}

// Writing stores the option name current for the engine's language pair, not storedStyleName.
// Reading merely keeps the name in storedStyleName and switches no option.
void TranslatorAssistantDoc::SerializeTranslationStyleName(bool write, IStream* stream)
{
    if (write) {
        WriteNarrowString(stream, GetCurrentOptionName(EnsureEngineSpecification().GetLanguagePair(client::kNarrow)));
        return;
    }
    // There is no log line for a failure here: the exception ends in ReadOptionalStream, and
    // storedStyleName keeps the empty value set before the read.
    storedStyleName = ReadNarrowString(stream);
}

// Styles are found as registry value names under the key of the engine's full name, so the answer
// depends on the current engine. The names are compared exactly, including case.
bool TranslatorAssistantDoc::TranslationStyleExists(const std::string& name)
{
    const client::TranslationEngineSpecificationRef spec = EnsureEngineSpecification();
    try {
        client::XQPrefsFile_TranslationEnginePrefs prefs;
        const std::vector<std::string> names =
            client::ReadRegistryValueNames(prefs.OpenKey(), spec.GetFullName(client::kNarrow).c_str());
        return std::find(names.begin(), names.end(), name) != names.end();
    } catch (...) {
        // A key that cannot be opened or read counts as having no such style. Failing to get the
        // engine specification does not, because that happens before the try block and reaches the
        // caller.
        return false;
    }
}

} // namespace editor
