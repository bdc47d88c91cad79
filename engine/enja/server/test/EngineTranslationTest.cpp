// Translations through the real engine program and its translation core, across processes,
// as a client makes them. What a sentence becomes belongs to the core and changes with its
// grammar; these tests check what holds for any translation: Japanese comes out, each
// sentence is written once with its word alignment inside both texts, the whole text is
// consumed, a sentence stored in an archive of the user's comes back as stored, a word only
// the user's dictionary knows takes its user translation, and failures and cancellations
// reach the client as their reports. The test's registry puts
// the user-data folders under a temporary folder.
// Before the user-dictionary fixtures, whose system headers define LOCK_WRITE as a macro.
#include "platform/com/Storage.h"

#include "common/services/DictSourceArrays.h"
#include "common/prefs/SharedPrefFiles.h"
#include "engine/enja/core/chains/test/LineEndTexts.h"
#include "engine/enja/core/chains/test/MarkedTexts.h"
#include "engine/enja/dictservice/UDFile.h"
#include "engine/enja/dictservice/test/DictServiceFixtures.h"
#include "engine/enja/prefs/TranslationPreferences.h"
#include "engine/enja/server/test/EngineTestObjects.h"
#include "engine/enja/services/DictionaryFolders.h"
#include "engine/enja/services/test/TemporaryDictionaryFolders.h"
#include "engine/enja/tma/TBE_File.h"
#include "engine/enja/tma/test/ArchiveTestSupport.h"
#include "engine/server/MemoryTranslationObjects.h"
#include "engine/server/PreferenceObject.h"
#include "engine/server/test/EngineProgramTesting.h"
#include "engine/server/test/LocatedEngines.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/base/Event.h"
#include "platform/base/test/TempFolder.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace enja {
namespace {

using server::testing::EngineProgramTest;
using server::testing::SetPreference;

const std::u16string kFirstSentence = u"My friend has a small dog. ";
const std::u16string kSecondSentence = u"The dog is very old.";

bool IsJapanese(char16_t c)
{
    return (c >= 0x3041 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF);
}

bool HasJapanese(std::u16string_view text) { return std::any_of(text.begin(), text.end(), IsJapanese); }

struct WrittenSentence {
    std::u16string text;
    INT consumed = 0;
    std::size_t sharedEntries = 0;
    std::vector<client::DictSourceWord> sourceWords;
    std::vector<client::DictSourceWord> targetWords;
};

// Records each sentence written with its alignment; fails every write with `result`.
class RecordingFancySink final : public com::ComObject<RecordingFancySink, IFancyTranslationSink, ITranslationSink> {
public:
    HRESULT WriteSentence(VARIANT dictId, VARIANT dictWordLen, VARIANT srcStart, VARIANT srcLength, VARIANT srcPOS,
                          VARIANT srcWhich, VARIANT trgStart, VARIANT trgLength, VARIANT trgPOS, VARIANT trgWhich,
                          INT consumed, BSTR text) override
    {
        WrittenSentence sentence{text != nullptr ? std::u16string(text, SysStringLen(text)) : u"", consumed, 0, {}, {}};
        try {
            std::vector<client::DictSourceEntry> entries;
            client::DictSourceEntriesFromArrays(entries, {&dictId, &dictWordLen, &srcStart, &srcLength, &srcPOS,
                                                          &srcWhich, &trgStart, &trgLength, &trgPOS, &trgWhich});
            sentence.sharedEntries = entries.size();
            sentence.sourceWords = client::ReadWordArrays({&srcStart, &srcLength, &srcPOS, &srcWhich});
            sentence.targetWords = client::ReadWordArrays({&trgStart, &trgLength, &trgPOS, &trgWhich});
        } catch (HRESULT hr) {
            return hr;
        }
        std::lock_guard guard(lock_);
        written_.push_back(std::move(sentence));
        return result;
    }
    HRESULT WriteCharacters(BSTR) override
    {
        std::lock_guard guard(lock_);
        ++plainWrites_;
        return result;
    }
    std::vector<WrittenSentence> Written()
    {
        std::lock_guard guard(lock_);
        return written_;
    }
    int PlainWrites()
    {
        std::lock_guard guard(lock_);
        return plainWrites_;
    }

    HRESULT result = S_OK;

private:
    std::mutex lock_;
    std::vector<WrittenSentence> written_;
    int plainWrites_ = 0;
};

// Hands out its pieces one a read, as a client reading a document sentence by sentence
// does (with no part-of-speech settings); before the piece at `pauseBefore` it waits until
// the test lets it go on.
class SentenceSource final : public com::ComObject<SentenceSource, IPOSSettingTranslationSource, ITranslationSource> {
public:
    explicit SentenceSource(std::vector<std::u16string> pieces, std::size_t pauseBefore = SIZE_MAX)
        : pieces_(std::move(pieces)), pauseBefore_(pauseBefore)
    {
    }
    HRESULT ReadSentence(BSTR* data, VARIANT* starts, VARIANT* lengths, VARIANT* names) override
    {
        for (VARIANT* none : {starts, lengths, names})
            VariantInit(none);
        return ReadCharacters(data);
    }
    HRESULT ReadCharacters(BSTR* data) override
    {
        if (reads_ == pauseBefore_) {
            paused.Set();
            release.Wait();
        }
        const std::u16string piece = reads_ < pieces_.size() ? pieces_[reads_] : u"";
        ++reads_;
        return com::Bstr(piece).CopyTo(data);
    }

    base::Event paused{base::Event::ResetMode::Manual};
    base::Event release{base::Event::ResetMode::Manual};

private:
    std::vector<std::u16string> pieces_;
    std::size_t pauseBefore_;
    std::size_t reads_ = 0; // one reader: the run's worker
};

// Hands out its text as the quick translator does: in pieces through ITranslationSource
// alone, then the empty string.
class PieceSource final : public com::ComObject<PieceSource, ITranslationSource> {
public:
    explicit PieceSource(std::vector<std::u16string> pieces) : pieces_(std::move(pieces)) {}
    HRESULT ReadCharacters(BSTR* data) override
    {
        const std::u16string piece = next_ < pieces_.size() ? pieces_[next_] : u"";
        ++next_;
        return com::Bstr(piece).CopyTo(data);
    }

private:
    std::vector<std::u16string> pieces_;
    std::size_t next_ = 0; // one reader: the run's worker
};

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

std::u16string_view Trimmed(std::u16string_view text)
{
    const std::size_t first = text.find_first_not_of(u" \t\r\n");
    if (first == std::u16string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(u" \t\r\n") - first + 1);
}

// A preference set of the test's process that claims to live in another process, the one
// set in claimedProcess, and offers an address for the engine's configuration as a set inside the
// engine's process would; it counts the times it was asked for that address.
class ClaimingPreferences final
    : public server::PreferenceObject<ClaimingPreferences, IInternalObjectIdentification, ICachedDecorePrefs> {
public:
    static constexpr CLSID kClassId = {0x5B0E1C52, 0x7D1A, 0x4E0B, {0x9A, 0x31, 0x2C, 0x4F, 0x61, 0x0D, 0x8E, 0x17}};
    static constexpr server::PreferenceObjectConventions kConventions = TranslationPreferences::kConventions;

    HRESULT Validate(IDispatch*) override { return S_OK; }
    HRESULT ValidateDictionary(BSTR, IDispatch*) override { return S_OK; }
    HRESULT get_DictionarySuffixes(VARIANT*) override { return E_NOTIMPL; }
    static bool NameIsOfKind(std::u16string_view name, server::DictionaryNameKind kind)
    {
        return TranslationPreferences::NameIsOfKind(name, kind);
    }
    HRESULT GetInternalObjectID(INT* pid, INT* thisPtr) override
    {
        *pid = static_cast<INT>(claimedProcess.load());
        *thisPtr = 1;
        return S_OK;
    }
    HRESULT GetCachedDecorePrefs(IUnknown*, INT* pDecorePrefs, LONG) override
    {
        ++configurationAsked;
        *pDecorePrefs = 0x1000;
        return S_OK;
    }

    std::atomic<pid_t> claimedProcess{0};
    std::atomic<int> configurationAsked{0};

private:
    friend ObjectBase;
    ClaimingPreferences() = default;
    ~ClaimingPreferences() override = default;
};

com::ComPtr<SentenceSource> TwoSentences(std::size_t pauseBefore = SIZE_MAX)
{
    return SentenceSource::Create(std::vector<std::u16string>{kFirstSentence, kSecondSentence}, pauseBefore);
}

// The tags of a page in order, and the texts between them that are not blank.
std::vector<std::u16string> TagsOf(std::u16string_view page)
{
    std::vector<std::u16string> tags;
    for (std::size_t at = page.find(u'<'); at != std::u16string_view::npos; at = page.find(u'<', at + 1))
        tags.emplace_back(page.substr(at, page.find(u'>', at) + 1 - at));
    return tags;
}

std::vector<std::u16string> TextsBetweenTags(std::u16string_view page)
{
    std::vector<std::u16string> texts;
    std::size_t from = 0;
    for (std::size_t at = page.find(u'<'); from != std::u16string_view::npos; at = page.find(u'<', from)) {
        const std::u16string_view piece = Trimmed(page.substr(from, at == std::u16string_view::npos ? at : at - from));
        if (!piece.empty())
            texts.emplace_back(piece);
        from = at == std::u16string_view::npos ? at : page.find(u'>', at);
        if (from != std::u16string_view::npos)
            ++from;
    }
    return texts;
}

// Every tag of the page comes back in its place, and every text between tags in Japanese.
void ExpectTranslatedPage(std::u16string_view page, std::u16string_view translated, std::size_t texts)
{
    EXPECT_EQ(TagsOf(translated), TagsOf(page));
    const std::vector<std::u16string> pieces = TextsBetweenTags(translated);
    EXPECT_EQ(pieces.size(), texts);
    for (const std::u16string& piece : pieces) {
        EXPECT_TRUE(HasJapanese(piece)) << text::ToUtf8(piece);
        EXPECT_EQ(std::count_if(piece.begin(), piece.end(), IsLetter), 0) << text::ToUtf8(piece);
    }
}

class EngineTranslationTest : public EngineProgramTest {
protected:
    void SetUp() override
    {
        EngineProgramTest::SetUp();
        testing::SetRegistryString(HKEY_CURRENT_USER, kProductInfoKey, kUserPathRootValue,
                                   userRoot_.Path().u16string());
        testing::SetRegistryString(HKEY_LOCAL_MACHINE, kProductInfoKey, kUserPathRootValue, u"Quillmark\\KMaxV4");
        engine_ = Activate();
        ASSERT_NE(engine_, nullptr);
        ASSERT_EQ(engine_->put_ErrorInterface(error_.Get()), S_OK);
    }
    void TearDown() override
    {
        ExpectServersToEndAfter([&] {
            engine_.Reset();
        });
        EngineProgramTest::TearDown();
    }

    // Starts a background run and waits for its Done.
    void RunInBackground(IDispatch* source, IDispatch* sink, testing::CountingProgress& progress)
    {
        com::ComPtr<IDispatch> run;
        ASSERT_EQ(engine_->StartTranslation(source, sink, &progress, nullptr, run.ReleaseAndGetAddressOf()), S_OK);
        progress.done.Wait();
    }

    // A user-data sub-folder of the engine's, under the root the test's registry names.
    std::filesystem::path UserData(const char* subfolder) const
    {
        const std::filesystem::path folder = userRoot_ / "Quillmark" / "KMaxV4" / "EJTranslation" / subfolder;
        std::filesystem::create_directories(folder);
        return folder;
    }

    TempFolder userRoot_;
    com::ComPtr<ITranslationEngine3> engine_;
    com::ComPtr<server::testing::RecordingTranslationError> error_ =
        server::testing::RecordingTranslationError::Create();
};

// Two sentences come back as the translations of each on its own, one after the other:
// both are translated, and neither takes in words of the other.
TEST_F(EngineTranslationTest, TranslateGivesEachSentenceItsOwnTranslation)
{
    const auto translate = [&](const std::u16string& text) {
        com::Bstr translated;
        EXPECT_EQ(engine_->Translate(com::Bstr(text).Get(), translated.ReleaseAndGetAddressOf()), S_OK);
        return std::u16string(translated.View());
    };
    const std::u16string first = translate(kFirstSentence);
    const std::u16string second = translate(kSecondSentence);
    for (const std::u16string& one : {first, second}) {
        EXPECT_TRUE(HasJapanese(one)) << text::ToUtf8(one);
        EXPECT_EQ(std::count_if(one.begin(), one.end(), IsLetter), 0) << text::ToUtf8(one);
    }
    EXPECT_NE(Trimmed(first), Trimmed(second));
    // The blank that ends the first sentence comes back after its translation when nothing
    // follows it; between the two translations none is written, as Japanese writes none.
    EXPECT_EQ(first.back(), u' ');
    const std::u16string both = translate(kFirstSentence + kSecondSentence);
    EXPECT_EQ(both, first.substr(0, first.size() - 1) + second) << text::ToUtf8(both);
    EXPECT_TRUE(error_->Reports().empty());
}

// Zeros and unpaired surrogates are characters like any other to Translate: each comes back
// where it stood, untranslated, and every sentence around it comes back translated as it is
// on its own (a sentence end before the mark is still found).
TEST_F(EngineTranslationTest, ZerosAndUnpairedSurrogatesComeBackInPlaceWithTheTextAroundThemTranslated)
{
    const auto translate = [&](const std::u16string& text) {
        com::Bstr translated;
        EXPECT_EQ(engine_->Translate(com::Bstr(text).Get(), translated.ReleaseAndGetAddressOf()), S_OK);
        return std::u16string(translated.View());
    };
    for (const testing::MarkedText& marked : testing::MarkedTexts()) {
        SCOPED_TRACE(marked.name);
        testing::ExpectMarksInPlace(marked, translate);
    }
    EXPECT_TRUE(error_->Reports().empty());
}

// Translate gives back every line end and blank after a text's last sentence, and a text
// of nothing but line ends as it is, whatever their count; the words before them come back
// translated as they are on their own.
TEST_F(EngineTranslationTest, TranslateGivesBackTheLineEndsAfterTheLastSentence)
{
    const auto translate = [&](const std::u16string& text) {
        com::Bstr translated;
        EXPECT_EQ(engine_->Translate(com::Bstr(text).Get(), translated.ReleaseAndGetAddressOf()), S_OK);
        return std::u16string(translated.View());
    };
    for (const testing::LineEndText& text : testing::LineEndTexts()) {
        SCOPED_TRACE(text.name);
        const std::u16string translated = translate(text.text);
        testing::ExpectLineEndsKept(text, translated);
        const std::u16string words = testing::WithoutOuterBlanks(text.text);
        if (!words.empty()) {
            EXPECT_EQ(testing::WithoutOuterBlanks(translated), testing::WithoutOuterBlanks(translate(words)));
        }
    }
    EXPECT_TRUE(error_->Reports().empty());
}

// A sentence of more words than the core takes comes back as it was, beside the translation
// of the sentence after it, and the client hears once how many sentences were too long.
TEST_F(EngineTranslationTest, ASentenceOfTooManyWordsComesBackUntranslatedAndIsCountedInANotice)
{
    std::u16string longSentence = u"Dogs";
    for (int i = 0; i < 60; ++i)
        longSentence += u" and cats";
    longSentence += u".";
    com::Bstr translated;
    ASSERT_EQ(engine_->Translate(com::Bstr(longSentence + u" " + kSecondSentence).Get(), translated.ReleaseAndGetAddressOf()),
              S_OK);
    const std::u16string text(translated.View());
    ASSERT_TRUE(text.starts_with(longSentence)) << text::ToUtf8(text);
    EXPECT_TRUE(HasJapanese(text.substr(longSentence.size()))) << text::ToUtf8(text);
    const std::vector<server::testing::ReceivedReport> reports = error_->Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].severity, 2);
    EXPECT_EQ(reports[0].code, 37);
    EXPECT_EQ(reports[0].firstText, "1");
}

TEST_F(EngineTranslationTest, AnEngineObtainedThroughTheLocatorTranslates)
{
    ASSERT_EQ(server::testing::RunProgram(ENGINE_LOCATOR_PATH, {"-RegServer"}).status, 0);
    com::RegisterInterfaceDescriptions(TranslationEngineLocatorLib::Library);
    const std::vector<client::TranslationEngineSpecificationRef> engines = server::testing::AllLocatedEngines();
    ASSERT_EQ(engines.size(), 1u);
    com::ComPtr<ITranslationEngine3> located;
    ASSERT_EQ(engines[0].GetRemoteTranslationEngine().As(&located), S_OK);
    com::Bstr translated;
    ASSERT_EQ(located->Translate(com::Bstr(kFirstSentence).Get(), translated.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(HasJapanese(translated.View())) << text::ToUtf8(translated.View());
}

// A set living in the client's process is not the engine's own, whatever process id it
// reports (here the client's): the engine copies it and translates with the copy.
TEST_F(EngineTranslationTest, AClientsPreferenceSetIsCopiedAndTranslatesWithItsDictionaries)
{
    const com::ComPtr<TranslationPreferences> clientSet = TranslationPreferences::Create();
    clientSet->Store().Put(u"Dictionary_0", u"builtin://Missing Dictionary.sdej");
    ASSERT_EQ(engine_->put_Preferences(static_cast<ITranslationPreferences2*>(clientSet.Get())), S_OK);
    com::Bstr translated;
    EXPECT_EQ(engine_->Translate(com::Bstr(kFirstSentence).Get(), translated.ReleaseAndGetAddressOf()), E_FAIL);
    ASSERT_EQ(error_->Reports().size(), 1u);
    EXPECT_EQ(error_->Reports()[0].code, 2); // the client's list was read

    clientSet->Store().Put(u"Dictionary_0", u"builtin://Quillmark E to J Dictionary.sdej");
    ASSERT_EQ(engine_->Translate(com::Bstr(kFirstSentence).Get(), translated.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(HasJapanese(translated.View())) << text::ToUtf8(translated.View());
    EXPECT_EQ(error_->Reports().size(), 1u);
    EXPECT_EQ(clientSet->Store().Get(u"Dictionary_0"), u"builtin://Quillmark E to J Dictionary.sdej");
}

// A set served from another process that claims the engine's own process id is still not
// the engine's: only the engine's own object, reached inside its process, is used as it
// stands, and the process id a set reports decides nothing. The engine copies the set,
// translates with the copy's dictionaries, never asks the set for the address of its
// configuration, and leaves its values alone.
TEST_F(EngineTranslationTest, ASetInAnotherProcessClaimingTheEnginesProcessIdIsCopied)
{
    const std::vector<pid_t> servers = ChildrenRunning();
    ASSERT_EQ(servers.size(), 1u);
    const com::ComPtr<ClaimingPreferences> claiming = ClaimingPreferences::Create();
    claiming->claimedProcess = servers[0];
    claiming->Store().Put(u"Dictionary_0", u"builtin://Missing Dictionary.sdej");
    ASSERT_EQ(engine_->put_Preferences(static_cast<ITranslationPreferences2*>(claiming.Get())), S_OK);
    com::Bstr translated;
    EXPECT_EQ(engine_->Translate(com::Bstr(kFirstSentence).Get(), translated.ReleaseAndGetAddressOf()), E_FAIL);
    ASSERT_EQ(error_->Reports().size(), 1u);
    EXPECT_EQ(error_->Reports()[0].code, 2); // the claiming set's list was read

    claiming->Store().Put(u"Dictionary_0", u"builtin://Quillmark E to J Dictionary.sdej");
    ASSERT_EQ(engine_->Translate(com::Bstr(kFirstSentence).Get(), translated.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(HasJapanese(translated.View())) << text::ToUtf8(translated.View());
    EXPECT_EQ(error_->Reports().size(), 1u);
    EXPECT_EQ(claiming->configurationAsked, 0);
    EXPECT_EQ(claiming->Store().Get(u"Dictionary_0"), u"builtin://Quillmark E to J Dictionary.sdej");
    EXPECT_EQ(claiming->Store().Names(), (std::vector<std::u16string>{u"Dictionary_0"}));
}

TEST_F(EngineTranslationTest, EachSentenceIsWrittenOnceWithItsAlignmentInsideBothTexts)
{
    auto sink = RecordingFancySink::Create();
    auto progress = testing::CountingProgress::Create();
    RunInBackground(static_cast<IPOSSettingTranslationSource*>(TwoSentences().Get()),
                    static_cast<IFancyTranslationSink*>(sink.Get()), *progress);
    EXPECT_EQ(progress->doneCalls, 1);
    EXPECT_EQ(progress->lastDone, TRUE);
    EXPECT_TRUE(error_->Reports().empty());
    EXPECT_EQ(sink->PlainWrites(), 0);
    const std::vector<WrittenSentence> written = sink->Written();
    ASSERT_EQ(written.size(), 2u);
    INT consumed = 0;
    for (const WrittenSentence& sentence : written) {
        SCOPED_TRACE(text::ToUtf8(sentence.text));
        consumed += sentence.consumed;
        EXPECT_TRUE(HasJapanese(sentence.text));
        EXPECT_FALSE(sentence.sourceWords.empty());
        EXPECT_FALSE(sentence.targetWords.empty());
        for (const client::DictSourceWord& word : sentence.sourceWords) {
            EXPECT_LE(word.start + word.length, static_cast<std::uint32_t>(sentence.consumed));
            EXPECT_LT(word.whichSharedWordEntry, sentence.sharedEntries);
        }
        for (const client::DictSourceWord& word : sentence.targetWords) {
            EXPECT_LE(word.start + word.length, sentence.text.size());
            EXPECT_LT(word.whichSharedWordEntry, sentence.sharedEntries);
        }
    }
    EXPECT_EQ(written[0].consumed, static_cast<INT>(kFirstSentence.size()));
    EXPECT_EQ(written[1].consumed, static_cast<INT>(kSecondSentence.size()));
    EXPECT_EQ(consumed, static_cast<INT>(kFirstSentence.size() + kSecondSentence.size()));
}

// Texts of many lines, read as the quick translator reads them (plain text, one piece of
// up to 64000 characters, a fancy sink, no progress notes), with LF, CR, CR LF and mixed
// line ends, blank lines and trailing blanks: every sentence is written with a count of
// consumed characters that takes exactly its own stretch of the client's text, the
// stretches follow each other up to the end of the text (the line ends and blanks after the
// last sentence are a sentence of their own, without words), and every word range lies on
// the same characters of the sentence whatever the line ends around it.
TEST_F(EngineTranslationTest, ConsumedCountsAndWordRangesAreTheClientsOwnTextWhateverItsLineEnds)
{
    const std::vector<std::u16string> sentences{
        u"My sister reads a new book.", u"The old man walks to the station.", u"We like green tea.",
        u"Her brother writes long letters.", u"The small boy eats an apple.", u"They open the door.",
        u"A tall tree stands near the river."};
    const auto joined = [&](std::u16string_view lineEnd, std::u16string_view blankLine) {
        std::u16string text;
        for (std::size_t i = 0; i < sentences.size(); ++i) {
            text += sentences[i];
            text += i % 3 == 1 ? u"  " : u"";
            text += lineEnd;
            if (i % 2 == 1)
                text += blankLine;
        }
        return text;
    };
    struct Case {
        const char* name;
        std::u16string text;
    };
    const Case cases[] = {
        {"LF", joined(u"\n", u"\n")},
        {"CR", joined(u"\r", u" \r")},
        {"CR LF", joined(u"\r\n", u"\r\n")},
        {"CR LF and lone LF", joined(u"\r\n", u"\n")},
        {"two blank lines and trailing blanks", joined(u"\n", u"\t\n \n") + u"   "},
    };
    SetPreference(*engine_, u"HTML", u"0");
    SetPreference(*engine_, u"SGML", u"0");
    // Each sentence's word ranges from the start of its own words, as the first case gave them.
    std::vector<std::vector<client::TextRange>> firstRanges;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sink = RecordingFancySink::Create();
        auto progress = testing::CountingProgress::Create();
        RunInBackground(static_cast<ITranslationSource*>(PieceSource::Create(std::vector<std::u16string>{c.text}).Get()),
                        static_cast<IFancyTranslationSink*>(sink.Get()), *progress);
        EXPECT_EQ(progress->lastDone, TRUE);
        const std::vector<WrittenSentence> written = sink->Written();
        ASSERT_EQ(written.size(), sentences.size() + 1);
        std::size_t start = 0;
        for (std::size_t k = 0; k < sentences.size(); ++k) {
            const WrittenSentence& sentence = written[k];
            SCOPED_TRACE(text::ToUtf8(sentence.text));
            ASSERT_GT(sentence.consumed, 0);
            ASSERT_LE(start + static_cast<std::size_t>(sentence.consumed), c.text.size());
            const std::u16string_view own = std::u16string_view(c.text).substr(start, static_cast<std::size_t>(sentence.consumed));
            EXPECT_EQ(Trimmed(own), sentences[k]);
            EXPECT_TRUE(HasJapanese(sentence.text));
            EXPECT_FALSE(sentence.sourceWords.empty());
            const auto lead = static_cast<std::uint32_t>(own.find(sentences[k]));
            std::vector<client::TextRange> ranges;
            for (const client::DictSourceWord& word : sentence.sourceWords) {
                ASSERT_LE(word.start + word.length, own.size());
                const std::u16string_view english = own.substr(word.start, word.length);
                ASSERT_FALSE(english.empty());
                EXPECT_EQ(Trimmed(english), english) << text::ToUtf8(english);
                ASSERT_GE(word.start, lead);
                ranges.push_back({word.start - lead, word.length});
            }
            if (firstRanges.size() < sentences.size())
                firstRanges.push_back(ranges);
            EXPECT_EQ(ranges, firstRanges[k]);
            start += static_cast<std::size_t>(sentence.consumed);
        }
        const WrittenSentence& last = written.back();
        EXPECT_EQ(start + static_cast<std::size_t>(last.consumed), c.text.size());
        EXPECT_EQ(Trimmed(std::u16string_view(c.text).substr(start)), u"");
        EXPECT_EQ(Trimmed(last.text), u"");
        EXPECT_TRUE(last.sourceWords.empty());
    }
    EXPECT_TRUE(error_->Reports().empty());
}

TEST_F(EngineTranslationTest, ASentenceStoredInAnArchiveComesBackAsItsStoredTranslation)
{
    const std::u16string stored = u"保存された訳文です。";
    {
        TBE_File archive;
        test::OpenArchive(archive, UserData("TMA") / "Memory.WQMEJ");
        const std::string source = text::ToUtf8(kFirstSentence.substr(0, kFirstSentence.size() - 1));
        const std::string target = text::FromUtf16(stored, 932);
        TBEEntry entry = test::MakeEntry(source, target, target, target);
        ASSERT_TRUE(archive.AddEntry(source, entry));
    }
    SetPreference(*engine_, u"Dictionary_0", u"builtin://Quillmark E to J Dictionary.sdej");
    SetPreference(*engine_, u"Dictionary_1", u"file:///Memory.WQMEJ");
    auto sink = RecordingFancySink::Create();
    auto progress = testing::CountingProgress::Create();
    RunInBackground(static_cast<IPOSSettingTranslationSource*>(TwoSentences().Get()),
                    static_cast<IFancyTranslationSink*>(sink.Get()), *progress);
    EXPECT_EQ(progress->doneCalls, 1);
    EXPECT_TRUE(error_->Reports().empty());
    const std::vector<WrittenSentence> written = sink->Written();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_NE(written[0].text.find(stored), std::u16string::npos) << text::ToUtf8(written[0].text);
    // The second sentence is not stored: the core translates it.
    EXPECT_EQ(written[1].text.find(stored), std::u16string::npos) << text::ToUtf8(written[1].text);
    EXPECT_TRUE(HasJapanese(written[1].text)) << text::ToUtf8(written[1].text);
}

TEST_F(EngineTranslationTest, AWordKnownOnlyToTheUserDictionaryTakesItsUserTranslation)
{
    const std::u16string userTranslation = u"珍獣";
    {
        com::ComPtr<UDFile> words = UDFile::Create();
        ASSERT_EQ(words->Load((UserData("USER") / "Words.WQUEJ").u16string().c_str(), 0x1000), S_OK);
        ASSERT_EQ(words->AddEntry(test::Group(test::Noun(u"zorblat", u"zorblats", "珍獣")).Get(), nullptr),
                  S_OK);
        ASSERT_EQ(words->Save(nullptr, TRUE), S_OK);
    }
    SetPreference(*engine_, u"Dictionary_0", u"file:///Words.WQUEJ");
    SetPreference(*engine_, u"Dictionary_1", u"builtin://Quillmark E to J Dictionary.sdej");
    com::Bstr translated;
    ASSERT_EQ(engine_->Translate(com::Bstr(u"My friend has a small zorblat.").Get(), translated.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_TRUE(error_->Reports().empty());
    EXPECT_NE(translated.View().find(userTranslation), std::u16string_view::npos) << text::ToUtf8(translated.View());
}

TEST_F(EngineTranslationTest, TerminateMidTextEndsTheRunAsACancellation)
{
    auto source = TwoSentences(1);
    auto sink = RecordingFancySink::Create();
    auto progress = testing::CountingProgress::Create();
    com::ComPtr<IDispatch> run;
    ASSERT_EQ(engine_->StartTranslation(static_cast<IPOSSettingTranslationSource*>(source.Get()), static_cast<IFancyTranslationSink*>(sink.Get()), progress.Get(),
                                        nullptr, run.ReleaseAndGetAddressOf()),
              S_OK);
    // A run that fails before it reads on ends with Done instead.
    base::Event::WaitForAny({&source->paused, &progress->done}, INFINITE);
    ASSERT_TRUE(source->paused.IsSet()) << (error_->Reports().empty() ? 0 : error_->Reports()[0].code);
    com::ComPtr<IBackgroundTranslation2> background;
    ASSERT_EQ(run.As(&background), S_OK);
    EXPECT_EQ(background->Terminate(), S_OK);
    source->release.Set();
    progress->done.Wait();
    EXPECT_EQ(progress->doneCalls, 1);
    EXPECT_EQ(progress->lastDone, TRUE);
    ASSERT_EQ(error_->Reports().size(), 1u);
    EXPECT_EQ(error_->Reports()[0].severity, 2);
    EXPECT_EQ(error_->Reports()[0].code, 7);
    EXPECT_LE(sink->Written().size(), 1u);
}

TEST_F(EngineTranslationTest, ASinkThatFailsEndsTheRunWithItsHResultReported)
{
    auto sink = RecordingFancySink::Create();
    sink->result = E_ACCESSDENIED;
    auto progress = testing::CountingProgress::Create();
    RunInBackground(static_cast<IPOSSettingTranslationSource*>(TwoSentences().Get()),
                    static_cast<IFancyTranslationSink*>(sink.Get()), *progress);
    EXPECT_EQ(progress->doneCalls, 1);
    EXPECT_EQ(sink->Written().size(), 1u); // the first write failed and ended the run
    ASSERT_EQ(error_->Reports().size(), 1u);
    EXPECT_EQ(error_->Reports()[0].severity, 3);
    EXPECT_EQ(error_->Reports()[0].code, 13);
    EXPECT_EQ(error_->Reports()[0].firstType, VT_ERROR);
}

// An HTML page through the markup chain: a table, a link and a frame keep every tag, and
// the cells and the link take their translations.
TEST_F(EngineTranslationTest, AnHTMLPageComesBackWithEveryTagAndJapaneseInItsCells)
{
    SetPreference(*engine_, u"HTML", u"1");
    const std::u16string page =
        u"<html><head><title>My sister reads a new book.</title></head><body>\n"
        u"<table border=\"1\"><tr><td>We like green tea.</td><td><i>They open the door.</i></td></tr></table>\n"
        u"<p><a href=\"next.html\">The old man walks to the station.</a></p>\n"
        u"<iframe src=\"side.html\"></iframe>\n</body></html>";
    auto sink = server::MemoryTranslationSink::Create();
    auto progress = testing::CountingProgress::Create();
    RunInBackground(server::MemoryTranslationSource::Create(page).Get(), sink.Get(), *progress);
    EXPECT_EQ(progress->lastDone, TRUE);
    ExpectTranslatedPage(page, sink->Text(), 4);
    EXPECT_TRUE(error_->Reports().empty());
}

// An SGML document is read by the scheme file that the SGML catalog names for its document
// type, wherever the file lies; a scheme file that is missing is reported.
TEST_F(EngineTranslationTest, AnSGMLDocumentIsReadByTheSchemeItsCatalogNames)
{
    TempFolder schemes;
    const std::filesystem::path scheme = schemes.Path() / "memo.scheme";
    std::ofstream(scheme, std::ios::binary) << "<QUILLMARKSGML>\n<TAG name=MEMO BREAKING>\n<TAG name=PARA BREAKING>\n";
    client::SGMLCatalogPrefFile catalog;
    catalog.WriteString("DocTypes0", std::u16string_view(u"-//Test//DTD Memo//EN"));
    catalog.WriteString("FilePath0", std::u16string_view(scheme.u16string()));
    catalog.WriteString("DocTypes1", std::u16string_view(u"-//Test//DTD Lost//EN"));
    catalog.WriteString("FilePath1", std::u16string_view((schemes.Path() / "lost.scheme").u16string()));
    SetPreference(*engine_, u"SGML", u"1");
    SetPreference(*engine_, u"SGMLPublicDocTypeID", u"-//Test//DTD Memo//EN");
    const std::u16string document = u"<memo><para>We like green tea.</para><para>They open the door.</para></memo>";
    auto sink = server::MemoryTranslationSink::Create();
    auto progress = testing::CountingProgress::Create();
    RunInBackground(server::MemoryTranslationSource::Create(document).Get(), sink.Get(), *progress);
    ExpectTranslatedPage(document, sink->Text(), 2);
    EXPECT_TRUE(error_->Reports().empty());

    SetPreference(*engine_, u"SGMLPublicDocTypeID", u"-//Test//DTD Lost//EN");
    auto lostProgress = testing::CountingProgress::Create();
    RunInBackground(server::MemoryTranslationSource::Create(document).Get(),
                    server::MemoryTranslationSink::Create().Get(), *lostProgress);
    EXPECT_EQ(lostProgress->lastDone, TRUE);
    ASSERT_EQ(error_->Reports().size(), 1u);
    EXPECT_EQ(error_->Reports()[0].code, 27);
}

} // namespace
} // namespace enja
