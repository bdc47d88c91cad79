// The engine program with the real translation library, laid out as the installation lays
// it out and registered as installation registers it, reached the way a client reaches it:
// through the engine locator by its name. Text, background runs with word alignment, a user
// dictionary and a translation memory in the user's folder, markup, a stop while the
// client's source holds the run, a second client served meanwhile, and sentence ends.
#include "common/services/SafeArrayLists.h"
#include "engine/jaen/RerurivEntryPoints.h"
#include "engine/jaen/pipeline/test/PipelineTestObjects.h"
#include "engine/jaen/XQJETranslationEngineLib.h"
#include "engine/jaen/server/test/EngineProgramClient.h"
#include "engine/jaen/dictservice/CollectingLookupCallback.h"
#include "engine/jaen/server/test/RunTestObjects.h"
#include "engine/server/MemoryTranslationObjects.h"
#include "engine/server/test/EngineProgramTesting.h"
#include "engine/server/test/LocatedEngines.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"
#include "platform/base/test/ScopedVariable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>

namespace jaen {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using server::testing::RunProgram;
using server::testing::SetPreference;
using testing::Lower;
using testing::Translate;

// Drives the engine from outside its process: the fixture registers the locator and the engine
// program under a home folder of its own, and a test then takes an engine pointer through the
// locator and queries it for the interface under test. Background runs report through a sink and a
// progress object, so a test waits for the done event before it reads what was written. Tests that
// need a user dictionary or memory on disk make them before the engine starts, in the folder that
// the engine finds through HOME. Expected English is checked by key words in lower case, because
// the exact wording belongs to the translation library.
constexpr const char16_t* kEngineName = u"K MAX V4 J to E Translation Engine";

// The lower-case form of an English text, for finding its key words.
// The user's documents folder under `home`, where the engine keeps its user data.
std::filesystem::path UserFolder(const std::filesystem::path& home)
{
    // MakeUserDictionaryAndMemory writes below this path, and the engine program finds the result
    // because it inherits the fixture's HOME. A change here must agree with where the engine
    // looks, or the dictionaries made beforehand are not found.
    return home / "Documents" / "JETranslation" / "USER";
}

// Makes, with the library in this process before the engine starts, a user dictionary
// "WORDS" holding `headword` as a noun translated `translation`, and a memory "MEM" holding
// `sentence` with `stored`; the library is ended and unloaded again.
void MakeUserDictionaryAndMemory(const std::filesystem::path& home, std::u16string_view headword,
                                 std::string_view translation, std::u16string_view sentence, std::string_view stored)
{
    // These strings are named locals because the initialization block further down takes bare
    // pointers into them; they have to live until the library is terminated at the end of the
    // function.
    const std::string user = UserFolder(home).string();
    const std::string temp = (home / "library-temp").string();
    const std::string tech = (home / "library-tech").string();
    // Creating "tm2_usr" creates the user folder above it as well, so that one needs no item of
    // its own in the list.
    for (const std::string& folder : {user + "/tm2_usr", temp, tech})
        std::filesystem::create_directories(folder);
    // Declared before the calls and destroyed when the function returns, so the module outlives
    // both terminate calls at the end; the entry points are reached through it.
    const RerurivModule module(JAEN_TEST_LIBRARY);
    const RerurivEntryPoints& library = module.EntryPoints();
    MtInitBlock block{"Software", "KMaxV4", 1, 0, 0, JAEN_TEST_SYS_FOLDER, nullptr, user.c_str(), temp.c_str(),
                      tech.c_str()};
    // A fatal gtest assertion returns from the function it stands in, so it compiles only where
    // the function returns void. The steps build on one another: library, then session 1, then the
    // two dictionaries, then their contents.
    ASSERT_EQ(library.mtdll_initialize(&block), 0);
    ASSERT_EQ(library.mt_create_new_custom(1, "KMaxV4"), 0);
    ASSERT_EQ(library.mt_initialize(1, "KMaxV4"), 0);
    ASSERT_EQ(library.mt_dic_create_new_transdic(1, "WORDS"), 0);
    ASSERT_EQ(library.mt_tm_create_new_dic(1, "MEM"), 0);
    // The add calls below take no dictionary name. These two options are where "WORDS" and "MEM"
    // are named for session 1, so they have to be set after the dictionaries are created and
    // before anything is added.
    for (const MtEnvOption& option : {MtEnvOption{"DICT_USER", "WORDS", {}}, MtEnvOption{"DICT_TM", "MEM", {}}})
        ASSERT_EQ(library.mt_set_new_env(1, &option), 0);
    // The entry is one line in code page 932 with fields parted by semicolons. For the headword
    // ピヨポコ and the translation gizmo it reads "ピヨポコ;名詞;;gizmo();". The translation is inserted as
    // the bytes it is given, without conversion, so callers pass plain ASCII.
    const std::string entry = text::FromUtf16(headword, 932) + ";" + text::FromUtf16(u"名詞", 932) + ";;" +
                              std::string(translation) + "();";
    ASSERT_EQ(library.mt_dic2_add(1, entry.c_str()), 0);
    // A string_view need not end in a null character, so `stored` is copied into a string first.
    // That temporary and the converted sentence both live until the end of the full expression,
    // which covers the call.
    ASSERT_EQ(library.mt_tm_add(1, text::FromUtf16(sentence, 932).c_str(), std::string(stored).c_str()), 0);
    // Closed in the reverse of the order of opening, the session before the library. These are
    // non-fatal checks, so a failure of the first does not skip the second.
    EXPECT_EQ(library.mt_terminate(1), 0);
    EXPECT_EQ(library.mtdll_terminate(), 0);
}

// A sink in the client's process that has the engine translate "犬が走った。" from inside
// each of its writes, and keeps what it was given and what the engine answered meanwhile.
class TranslatingSink final : public com::ComObject<TranslatingSink, IFancyTranslationSink, ITranslationSink> {
public:
    // The sink takes a counted reference to the engine it is going to call, so the engine object
    // stays alive for as long as the sink does.
    explicit TranslatingSink(ITranslationEngine3* engine) : engine_(engine) {}
    HRESULT WriteSentence(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT,
                          INT consumed, BSTR text) override
    {
        // The length comes from SysStringLen and not from a search for a terminator, so a null
        // character inside the text would be kept.
        written.emplace_back(text, SysStringLen(text));
        consumedCounts.push_back(consumed);
        com::Bstr english;
        // This call goes back into the engine while the engine is still waiting for WriteSentence
        // to return. It succeeds only if the engine can serve a translation at that moment.
        const HRESULT hr = engine_->Translate(com::Bstr(u"犬が走った。").Get(), english.ReleaseAndGetAddressOf());
        // Appended also when the translation fails, so the three vectors grow together by one
        // element per write and the same index belongs to the same write. The failure itself goes
        // back to the engine as the result of the write.
        translatedMeanwhile.push_back(english.String());
        return hr;
    }
    // Alternatives are expected as whole sentences; an engine that wrote plain characters to this
    // sink would get an error back instead of passing unnoticed.
    HRESULT WriteCharacters(BSTR) override { return E_UNEXPECTED; }

    std::vector<std::u16string> written;
    std::vector<INT> consumedCounts;
    std::vector<std::u16string> translatedMeanwhile;

private:
    com::ComPtr<ITranslationEngine3> engine_;
};

// Gives a test registered programs and a home folder of its own. The environment variables are
// members, so they are set when the fixture is constructed, before SetUp starts the first child
// process, and the programs started from here inherit them.
class RealEngineProgramTest : public ComTest {
protected:
    void SetUp() override
    {
        ComTest::SetUp();
        // The interfaces of both type libraries are described in this process first, since the
        // tests call them on objects that live in other processes.
        com::RegisterInterfaceDescriptions(XQJETranslationEngineLib::Library);
        com::RegisterInterfaceDescriptions(TranslationEngineLocatorLib::Library);
        // Both programs register themselves and exit; a status other than 0 ends the set-up, and
        // gtest then skips the test body. Engine() relies on both registrations: the locator to be
        // reached, the engine to be found by it.
        ASSERT_EQ(RunProgram(ENGINE_LOCATOR_PATH, {"-RegServer"}).status, 0);
        ASSERT_EQ(RunProgram(STAGED_ENGINE_PROGRAM_PATH, {"-RegServer"}).status, 0);
    }
    void TearDown() override
    {
        // By now the locals of the test body are destroyed, and with them its engine pointers.
        // Child programs are ended here only after a failure, and before the base class tears down
        // its part.
        if (HasFailure())
            EndChildrenLeftRunning();
        ComTest::TearDown();
    }

    // A new engine object from the locator's newest engine of the name.
    static com::ComPtr<ITranslationEngine3> Engine()
    {
        // Yields null both when the locator has no engine of this name and when the engine lacks
        // the interface, so callers assert on the pointer before they use it. It is static, which
        // lets a lambda without captures call it.
        const client::TranslationEngineSpecificationRef located =
            server::testing::LatestLocatedEngine(std::u16string_view(kEngineName));
        com::ComPtr<ITranslationEngine3> engine;
        if (!located.IsEmpty())
            located.GetRemoteTranslationEngine().As(&engine);
        return engine;
    }

    // The sentences a background run of `text` writes to a fancy sink.
    static std::vector<testing::WrittenSentence> Sentences(ITranslationEngine3& engine, const std::u16string& text,
                                                           IDispatch* startContext = nullptr)
    {
        // The run works in the background and StartTranslation returns before it is over. The
        // sink, the progress object and `run` are held by locals here, so they last until the done
        // event has come and the result is copied out.
        auto sink = testing::FancySink::Create();
        auto progress = testing::DoneProgress::Create();
        com::ComPtr<IDispatch> run;
        // The checks are non-fatal because the function returns a value, which fatal gtest
        // assertions do not allow.
        EXPECT_EQ(engine.StartTranslation(server::MemoryTranslationSource::Create(text).Get(),
                                          static_cast<IFancyTranslationSink*>(sink.Get()), progress.Get(),
                                          startContext, run.ReleaseAndGetAddressOf()),
                  S_OK);
        // `written` may be read only after this wait; before it the engine can still be adding
        // sentences. The count after it shows that the end of the run was announced once and not
        // repeated.
        progress->done.Wait();
        EXPECT_EQ(progress->doneCalls, 1);
        return sink->written;
    }

    // The user's folders (where the library keeps its user data) are the test's own.
    TempFolder home_;
    ScopedVariable homeVariable_{"HOME", home_.Path().c_str()};
    ScopedVariable configVariable_{"XDG_CONFIG_HOME", (home_.Path() / ".config").c_str()};
};

// The direct route: one blocking Translate call for a text of two sentences. Finding both animals
// shows that the call does not stop after the first sentence, and the recorder shows that nothing
// was reported on the way.
TEST_F(RealEngineProgramTest, TranslatesBothSentencesOfAText)
{
    const com::ComPtr<ITranslationEngine3> engine = Engine();
    ASSERT_NE(engine, nullptr);
    auto error = server::testing::RecordingTranslationError::Create();
    // Set before the translation, so that a report made during it reaches the recorder.
    ASSERT_EQ(engine->put_ErrorInterface(error.Get()), S_OK);
    const std::string english = Lower(Translate(*engine, u"猫が鳴いた。犬が走った。"));
    EXPECT_THAT(english, HasSubstr("cat"));
    EXPECT_THAT(english, HasSubstr("dog"));
    EXPECT_TRUE(error->Reports().empty());
}

TEST_F(RealEngineProgramTest, ABackgroundRunWritesEachSentenceWithItsAlignment)
{
    const com::ComPtr<ITranslationEngine3> engine = Engine();
    ASSERT_NE(engine, nullptr);
    // Fourteen UTF-16 units: six for the first sentence, two for the line break, six for the
    // second.
    const std::u16string source = u"猫が鳴いた。\r\n犬が走った。";
    const std::vector<testing::WrittenSentence> written = Sentences(*engine, source);
    ASSERT_EQ(written.size(), 2u);
    std::size_t consumed = 0;
    for (const testing::WrittenSentence& sentence : written) {
        SCOPED_TRACE(text::ToUtf8(sentence.text));
        EXPECT_FALSE(sentence.entries.empty());
        // The ranges count from the start of their own sentence and not of the whole text, so
        // target ranges are bounded by the length of the written text and source ranges by the
        // number of characters consumed for that sentence.
        for (const client::DictSourceEntry& entry : sentence.entries) {
            for (const client::TextRange& range : entry.TargetRanges())
                EXPECT_LE(range.start + range.length, sentence.text.size());
            for (const client::TextRange& range : entry.SourceRanges())
                EXPECT_LE(range.start + range.length, static_cast<std::size_t>(sentence.consumed));
        }
        consumed += static_cast<std::size_t>(sentence.consumed);
    }
    // The consumed counts of the two sentences have to add up to 14. The two characters of the
    // line break must therefore be counted with one of the sentences; a client that adds the
    // counts up to find its place in the source depends on this.
    EXPECT_EQ(consumed, source.size());
    EXPECT_THAT(Lower(written[0].text), HasSubstr("cat"));
    EXPECT_THAT(Lower(written[1].text), HasSubstr("dog"));
}

TEST_F(RealEngineProgramTest, AUserDictionaryAndAMemoryOfTheSetAreUsed)
{
    // Done before Engine() so that the files are complete and the library is unloaded in this
    // process when the engine program opens the same user folder.
    MakeUserDictionaryAndMemory(home_.Path(), u"ピヨポコ", "gizmo", u"今日はとても暑いです。", "The day is a scorcher.");
    const com::ComPtr<ITranslationEngine3> engine = Engine();
    ASSERT_NE(engine, nullptr);
    // The engine is given dictionaries as file URLs, with the extension telling the kinds apart:
    // WQUJE for the user dictionary and WQMJE for the memory. The helper that made them used the
    // bare names "WORDS" and "MEM".
    SetPreference(*engine, u"Dictionary_1", u"file:///WORDS.WQUJE");
    SetPreference(*engine, u"Dictionary_2", u"file:///MEM.WQMJE");
    SetPreference(*engine, u"Dictionary_3", u"");

    // The headword only the user dictionary knows, from the list's second place.
    std::vector<testing::WrittenSentence> written = Sentences(*engine, u"ピヨポコが鳴いた。");
    ASSERT_EQ(written.size(), 1u);
    // Where the word starts in the English, kept so that the entry covering that very place can be
    // looked for below.
    const std::size_t gizmo = written[0].text.find(u"gizmo");
    ASSERT_NE(gizmo, std::u16string::npos) << text::ToUtf8(written[0].text);
    // Ranges are half open: with "gizmo" at 4, a range of start 4 and length 5 covers 4 to 8 and
    // matches, while one of start 0 and length 4 ends just before it. One matching range of
    // dictionary 1 is enough.
    bool fromUserDictionary = false;
    for (const client::DictSourceEntry& entry : written[0].entries)
        for (const client::TextRange& range : entry.TargetRanges())
            fromUserDictionary |= entry.GetDictID() == 1 && range.start <= gizmo && gizmo < range.start + range.length;
    EXPECT_TRUE(fromUserDictionary);

    // With the memories consulted, the stored sentence as an exact hit.
    SetPreference(*engine, u"UseFuzzy", u"1");
    written = Sentences(*engine, u"今日はとても暑いです。");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_THAT(text::ToUtf8(written[0].text), HasSubstr("The day is a scorcher."));
    // Guards the access to the first entry on the next line.
    ASSERT_FALSE(written[0].entries.empty());
    // The entry must carry this value as its source part of speech, so the test sees that the
    // sentence was delivered as a memory hit and not merely that the text agrees.
    EXPECT_EQ(written[0].entries[0].GetSrcPOS(), 65001u);
}

// Reads the dictionary through the service object that the engine hands out, first its size and
// then its content. The expected count of 1 is the single headword that the helper added.
TEST_F(RealEngineProgramTest, TheBrowsingServiceFindsTheEntriesOfTheUserDictionaryItIsGiven)
{
    MakeUserDictionaryAndMemory(home_.Path(), u"ピヨポコ", "gizmo", u"今日はとても暑いです。", "The day is a scorcher.");
    const com::ComPtr<ITranslationEngine3> engine = Engine();
    ASSERT_NE(engine, nullptr);
    const com::ComPtr<IDispatch> service = testing::BrowsingService(*engine, u"file:///WORDS.WQUJE");
    ASSERT_NE(service, nullptr);

    com::ComPtr<IDictionaryBrowsing_DictionaryInfo> info;
    ASSERT_EQ(service.As(&info), S_OK);
    UINT count = 0;
    EXPECT_EQ(info->get_NumberOfEntries(com::Bstr(u"file:///WORDS.WQUJE").Get(), &count), S_OK);
    EXPECT_EQ(count, 1u);

    com::ComPtr<IDictionaryBrowsing_Lookup> lookup;
    ASSERT_EQ(service.As(&lookup), S_OK);
    for (const char16_t* mode : {u"ExactMatch", u"AllEntries"}) {
        SCOPED_TRACE(text::ToUtf8(mode));
        // A new collector for each mode, so that the entry found by the first look-up cannot be
        // counted for the second.
        auto collected = DictionaryBrowserLookupResultCallback::Create();
        ASSERT_EQ(lookup->Lookup(com::Bstr(u"ピヨポコ").Get(), com::Bstr(u"SourceText").Get(), com::Bstr(mode).Get(),
                                 com::Bstr(u"AnyPOS").Get(), collected.Get()),
                  S_OK);
        // Lookup returns before its results are complete, so they are read only after the
        // collector is done. The wait is bounded, which turns a look-up that does not end into a
        // failure instead of a hang.
        ASSERT_TRUE(collected->Done().Wait(60000)) << "the look-up did not end";
        ASSERT_EQ(collected->Entries().size(), 1u);
        com::ComPtr<IDictionaryLookupResultEntry> entry;
        ASSERT_EQ(collected->Entries()[0].As(&entry), S_OK);
        com::Variant headword;
        // The source forms come back as an array in a VARIANT, even for a headword with one form,
        // and are unpacked before the comparison.
        ASSERT_EQ(entry->get_SourceInflection(nullptr, headword.ReleaseAndGetAddressOf()), S_OK);
        std::vector<std::u16string> forms;
        ASSERT_EQ(com::ReadVariantArray(*headword.Get(), &forms), S_OK);
        EXPECT_EQ(forms, std::vector<std::u16string>{u"ピヨポコ"});
    }
}

// Follows an entry through its life: made by the service, filled in, validated, stored, counted,
// used in a translation and refused as a duplicate. The same recorder serves all the calls that
// take one, so its count must be empty up to the duplicate.
TEST_F(RealEngineProgramTest, AnEntryMadeThroughTheServiceIsCheckedStoredAndFoundAndAClientObjectIsRefused)
{
    MakeUserDictionaryAndMemory(home_.Path(), u"ピヨポコ", "gizmo", u"今日はとても暑いです。", "The day is a scorcher.");
    const com::ComPtr<ITranslationEngine3> engine = Engine();
    ASSERT_NE(engine, nullptr);
    const com::ComPtr<IDispatch> service = testing::BrowsingService(*engine, u"file:///WORDS.WQUJE");
    ASSERT_NE(service, nullptr);
    com::ComPtr<IDictionaryBrowsing_UDEditing> editing;
    ASSERT_EQ(service.As(&editing), S_OK);

    com::ComPtr<IDispatch> made;
    // The service makes the empty entry, and it is filled in through two interfaces of that one
    // object: the source side through the first, the translation through the second.
    ASSERT_EQ(editing->NewEntry(made.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IDictionaryLookupResultEntry_UDEntry> entry;
    ASSERT_EQ(made.As(&entry), S_OK);
    ASSERT_EQ(entry->put_SourcePartOfSpeech(com::Bstr(u"Noun").Get()), S_OK);
    ASSERT_EQ(entry->put_SourceInflection(com::Bstr(u"Base Form").Get(), com::Bstr(u"ポコピヨ").Get()), S_OK);
    com::ComPtr<IRerurivDictionaryLookupResultEntry> library;
    ASSERT_EQ(made.As(&library), S_OK);
    ASSERT_EQ(library->put_TranslationTranslation(0, com::Bstr(u"widget").Get()), S_OK);
    auto errors = server::testing::RecordingTranslationError::Create();
    EXPECT_EQ(editing->ValidateEntry(made.Get(), errors.Get()), S_OK);

    // A client's own object never reaches the dictionary; the service's own entry does.
    auto clientObject = DictionaryBrowserLookupResultCallback::Create();
    // Refused by its result alone: the recorder is still empty afterwards, and the count of 2
    // below shows that nothing was stored for it.
    EXPECT_EQ(editing->UpdateEntry(com::Bstr(u"file:///WORDS.WQUJE").Get(), nullptr, clientObject.Get(), errors.Get()),
              E_INVALIDARG);
    EXPECT_EQ(editing->UpdateEntry(com::Bstr(u"file:///WORDS.WQUJE").Get(), nullptr, made.Get(), errors.Get()), S_OK);
    EXPECT_TRUE(errors->Reports().empty());

    com::ComPtr<IDictionaryBrowsing_DictionaryInfo> info;
    ASSERT_EQ(service.As(&info), S_OK);
    UINT count = 0;
    EXPECT_EQ(info->get_NumberOfEntries(com::Bstr(u"file:///WORDS.WQUJE").Get(), &count), S_OK);
    // One entry from the helper and one from the successful update.
    EXPECT_EQ(count, 2u);
    // The engine object that already existed translates with the new headword, so the update takes
    // effect without a restart of the engine.
    EXPECT_THAT(Lower(Translate(*engine, u"ポコピヨが鳴いた。")), HasSubstr("widget"));

    // The same entry again is a duplicate, reported to the client.
    EXPECT_EQ(editing->UpdateEntry(com::Bstr(u"file:///WORDS.WQUJE").Get(), nullptr, made.Get(), errors.Get()), E_FAIL);
    // The recorder was empty before the repeated update, so the one report is that of the
    // duplicate. The size is asserted first because the next line reads the first element.
    ASSERT_EQ(errors->Reports().size(), 1u);
    EXPECT_EQ(errors->Reports()[0].code, 199);
}

TEST_F(RealEngineProgramTest, MarkupKeepsItsTagsAndAnUnknownDocumentTypeTranslatesPlain)
{
    const struct {
        std::vector<std::pair<const char16_t*, const char16_t*>> preferences;
        const char16_t* text;
        const char* opening;
        const char* closing;
    } cases[] = {
        {{{u"HTML", u"1"}}, u"<p>猫が鳴いた。</p>", "<p>", "</p>"},
        {{{u"SGML", u"1"}, {u"SGMLPublicDocTypeID", u"-//Nobody//DTD Unregistered//EN"}}, u"猫が鳴いた。", "", ""},
    };
    // Each case gets a new engine object, so the preferences of the first case are not in force
    // for the second.
    for (const auto& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.text));
        const com::ComPtr<ITranslationEngine3> engine = Engine();
        ASSERT_NE(engine, nullptr);
        for (const auto& [name, value] : c.preferences)
            SetPreference(*engine, name, value);
        // Lower turns the tags into lower case too, so the expected tags in the table have to be
        // written in lower case.
        const std::string english = Lower(Translate(*engine, c.text));
        EXPECT_THAT(english, ::testing::StartsWith(c.opening));
        EXPECT_THAT(english, ::testing::EndsWith(c.closing));
        EXPECT_THAT(english, HasSubstr("cat"));
    }
}

TEST_F(RealEngineProgramTest, ATerminateWhileTheSourceHoldsTheRunEndsItAsCancelled)
{
    const com::ComPtr<ITranslationEngine3> engine = Engine();
    ASSERT_NE(engine, nullptr);
    // The source stops the run at a known point: it signals `waiting` when the engine asks it for
    // text and goes on once `proceed` is set. Without this the run could end before Terminate
    // arrives.
    auto source = testing::HeldSource::Create(std::vector<std::u16string>{u"猫が鳴いた。", u"犬が走った。"});
    auto progress = testing::DoneProgress::Create();
    auto error = server::testing::RecordingTranslationError::Create();
    // Set before the run starts, so that the report of its cancelling is caught.
    ASSERT_EQ(engine->put_ErrorInterface(error.Get()), S_OK);
    com::ComPtr<IDispatch> run;
    ASSERT_EQ(engine->StartTranslation(source.Get(), server::MemoryTranslationSink::Create().Get(), progress.Get(),
                                       nullptr, run.ReleaseAndGetAddressOf()),
              S_OK);
    source->waiting.Wait();
    com::ComPtr<IBackgroundTranslation2> background;
    ASSERT_EQ(run.As(&background), S_OK);
    // Terminate has to return while the source is still holding the run. `proceed` is set only
    // after it, so a Terminate that waited for the run to end would block here for good.
    EXPECT_EQ(background->Terminate(), S_OK);
    source->proceed.Set();
    // The reports are read after this wait, since the cancelled run still ends in the background.
    // Being stopped does not spare the client its done call, which comes once as for a completed
    // run.
    progress->done.Wait();
    EXPECT_EQ(progress->doneCalls, 1);
    const std::vector<server::testing::ReceivedReport> reports = error->Reports();
    ASSERT_EQ(reports.size(), 1u);
    // The stopped run reports code 7, and that is its single report.
    EXPECT_EQ(reports[0].code, 7);
}

TEST_F(RealEngineProgramTest, ASecondClientIsServedWhileARunWaitsInItsSource)
{
    const com::ComPtr<ITranslationEngine3> first = Engine();
    // A second engine object, taken from the locator like the first, stands for the other client.
    const com::ComPtr<ITranslationEngine3> second = Engine();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto source = testing::HeldSource::Create(std::vector<std::u16string>{u"猫が鳴いた。", u"犬が走った。"});
    auto progress = testing::DoneProgress::Create();
    com::ComPtr<IDispatch> run;
    ASSERT_EQ(first->StartTranslation(source.Get(), server::MemoryTranslationSink::Create().Get(), progress.Get(),
                                      nullptr, run.ReleaseAndGetAddressOf()),
              S_OK);
    source->waiting.Wait();
    // Translated while the first client's run is stuck in its source. If the engine kept its
    // translation session during that wait, this call could not return, because `proceed` is set
    // only further down.
    EXPECT_THAT(Lower(Translate(*second, u"犬が走った。")), HasSubstr("dog"));
    // Still 0, which proves that the first run was under way during the whole of the second
    // client's translation.
    EXPECT_EQ(progress->doneCalls, 0);
    source->proceed.Set();
    progress->done.Wait();
    EXPECT_EQ(progress->doneCalls, 1);
}

TEST_F(RealEngineProgramTest, TimedSentenceEndsAreTheEndsFoundOneByOne)
{
    const com::ComPtr<ITranslationEngine3> engine = Engine();
    ASSERT_NE(engine, nullptr);
    com::ComPtr<ISentenceEndFinder3> finder;
    ASSERT_EQ(engine.As(&finder), S_OK);
    // The text puts different kinds of ends in one string: a full stop, a closing quotation mark
    // after a full stop, a bullet, and a line without a full stop before an empty line.
    const std::u16string text = u"今日は晴れ。\r\n「はい。」と言った。\r\n\r\n■明日は雨\r\n\r\nでしょう。";
    std::vector<std::uint32_t> oneByOne;
    // Each round starts where the last end was found. At the end of the text the finder returns
    // the position it was given, here 36 for 36, and that stops the loop.
    for (UINT at = 0;;) {
        UINT end = 0;
        ASSERT_EQ(finder->FindNextEnd(server::MemoryTranslationSource::Create(text).Get(), at, nullptr, &end), S_OK);
        if (end == at)
            break;
        oneByOne.push_back(end);
        at = end;
    }
    // Positions are just past the sentence: 6 follows the first full stop, 13 the closing
    // quotation mark and not the full stop inside it at 11, 18 the next full stop, 23 the bullet,
    // 27 the 雨 before the empty line, and 36 is the length of the text. Line breaks count towards
    // the piece that follows them.
    EXPECT_EQ(oneByOne, (std::vector<std::uint32_t>{6, 13, 18, 23, 27, 36}));
    com::Variant ends;
    // One call from position 0 has to give the same six ends as the loop, in the same order.
    ASSERT_EQ(finder->FindNextEndsTimed(server::MemoryTranslationSource::Create(text).Get(), 0, nullptr, 0xFFFFFFFFu,
                                        ends.Get()),
              S_OK);
    EXPECT_EQ(client::SafeArrayToUInt32Vector(*ends.Get()), oneByOne);

    com::ComPtr<IFinePOSInfo> names;
    ASSERT_EQ(engine.As(&names), S_OK);
    com::Bstr name;
    ASSERT_EQ(names->GetHighLevelPOSName(6, name.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(name.View(), u"Nominal Adjective");
}

TEST_F(RealEngineProgramTest, AContextCarriesAnOpenTableToTheNextPiece)
{
    const com::ComPtr<ITranslationEngine3> engine = Engine();
    ASSERT_NE(engine, nullptr);
    SetPreference(*engine, u"HTML", u"1");
    com::ComPtr<ITranslationContextProducer> producer;
    ASSERT_EQ(engine.As(&producer), S_OK);
    // Starts at 0, so the expected 1 can only have been written by the call.
    LONG hasContext = 0;
    ASSERT_EQ(producer->HasContext(&hasContext), S_OK);
    EXPECT_EQ(hasContext, 1);
    com::ComPtr<IDispatch> context;
    // The context is built from a piece that opens three elements and closes none of them. What it
    // carries to the next piece are those open tags, outermost first, as the strings read below
    // show.
    ASSERT_EQ(producer->BuildContext(nullptr, server::MemoryTranslationSource::Create(u"<table><tr><td>表です。").Get(),
                                     context.ReleaseAndGetAddressOf()),
              S_OK);
    ASSERT_NE(context, nullptr);

    com::ComPtr<IStringArrayTranslationContext> strings;
    ASSERT_EQ(context.As(&strings), S_OK);
    UINT count = 0;
    ASSERT_EQ(strings->GetStringCount(&count), S_OK);
    std::vector<std::u16string> open;
    for (UINT i = 0; i < count; ++i) {
        com::Bstr value;
        ASSERT_EQ(strings->GetString(i, value.ReleaseAndGetAddressOf()), S_OK);
        open.push_back(value.String());
    }
    EXPECT_EQ(open, (std::vector<std::u16string>{u"<table>", u"<tr>", u"<td>", u""}));

    // The next piece closes the table inside which it starts: its English stands in the
    // cell, before the closing markup.
    std::string english;
    // The closing tags have no opening tags in this piece; the table they close is known only from
    // the context passed as the start of the run. The sentences are joined because the checks
    // concern the whole output.
    for (const auto& sentence : Sentences(*engine, u"猫が鳴いた。</td></tr></table>", context.Get()))
        english += Lower(sentence.text);
    EXPECT_THAT(english, HasSubstr("cat"));
    EXPECT_THAT(english, ::testing::EndsWith("</td></tr></table>"));
    // If "cat" were missing, find would give npos, the largest value, and the comparison would
    // fail as well.
    EXPECT_LT(english.find("cat"), english.find("</td>"));
}

// The dictionaries of a type as the engine lists them.
std::vector<std::u16string> Available(IXQDictionaryInformation& information, LONG type)
{
    com::Variant list;
    // A value the call is not expected to give, so the 0 checked below must have been written by
    // the call. The checks are non-fatal because the function returns a value.
    INT code = -7;
    EXPECT_EQ(information.GetAvailableDictionaries(type, list.Get(), &code), S_OK);
    EXPECT_EQ(code, 0);
    std::vector<std::u16string> names;
    EXPECT_EQ(com::ReadVariantArray(*list.Get(), &names), S_OK);
    return names;
}

TEST_F(RealEngineProgramTest, DictionariesAndRuleFilesAreMadeListedRenamedAndDeletedByType)
{
    const com::ComPtr<ITranslationEngine3> engine = Engine();
    ASSERT_NE(engine, nullptr);
    com::ComPtr<IXQDictionaryInformation> information;
    ASSERT_EQ(engine.As(&information), S_OK);
    using ::testing::Contains;
    // These calls report on two levels: the HRESULT says that the call was carried out, and the
    // INT says how the operation went. A duplicate name, for example, gives S_OK with a code other
    // than 0. The lambda checks the first and returns the second.
    const auto code = [&](auto&& call) {
        INT result = -7;
        EXPECT_EQ(call(&result), S_OK);
        return result;
    };
    const struct {
        LONG type;
        const char16_t *name, *renamed, *other, *url, *renamedUrl;
    } cases[] = {
        {2, u"MINE", u"NEW", u"OTHER", u"file:///MINE.WQUJE", u"file:///NEW.WQUJE"},
        {128, u"STUDY", u"LEARN", u"MORE", u"file:///STUDY_.WQUJE", u"file:///LEARN_.WQUJE"},
        {16, u"PRE", u"PRE2", u"PRE3", u"file:///PRE.PREJE", u"file:///PRE2.PREJE"},
        {32, u"POST", u"POST2", u"POST3", u"file:///POST.PSTJE", u"file:///POST2.PSTJE"},
        {8, u"ENDS", u"ENDS2", u"ENDS3", u"file:///ENDS.SEFJE", u"file:///ENDS2.SEFJE"},
    };
    for (const auto& c : cases) {
        const com::Bstr name(c.name), renamed(c.renamed), other(c.other);
        EXPECT_EQ(code([&](INT* r) { return information->CreateDictionary(c.type, name.Get(), r); }), 0) << c.type;
        // Creating the same name again must be refused, otherwise an existing dictionary could be
        // replaced by an empty one.
        EXPECT_NE(code([&](INT* r) { return information->CreateDictionary(c.type, name.Get(), r); }), 0) << c.type;
        EXPECT_THAT(Available(*information, c.type), Contains(std::u16string(c.url)));
        EXPECT_EQ(code([&](INT* r) { return information->CreateDictionary(c.type, other.Get(), r); }), 0);
        // The new name comes before the old one in RenameDictionary. Here `name` would become
        // `other`, which exists, so the answer is 80 and `name` stays as it was for the rename
        // that follows.
        EXPECT_EQ(code([&](INT* r) { return information->RenameDictionary(c.type, other.Get(), name.Get(), r); }), 80);
        EXPECT_EQ(code([&](INT* r) { return information->RenameDictionary(c.type, renamed.Get(), name.Get(), r); }), 0);
        std::vector<std::u16string> listed = Available(*information, c.type);
        // Both checks are needed: the new name alone would also be listed if the dictionary had
        // been copied instead of renamed.
        EXPECT_THAT(listed, Contains(std::u16string(c.renamedUrl)));
        EXPECT_THAT(listed, Not(Contains(std::u16string(c.url))));
        EXPECT_EQ(code([&](INT* r) { return information->DeleteDictionary(c.type, renamed.Get(), r); }), 0);
        EXPECT_THAT(Available(*information, c.type), Not(Contains(std::u16string(c.renamedUrl))));
    }
    INT result = -7;
    // Type 64 is refused by the HRESULT itself and not through the code, so this call cannot go
    // through the lambda, which expects S_OK.
    EXPECT_EQ(information->CreateDictionary(64, com::Bstr(u"TECH").Get(), &result), E_FAIL);
    // PRE of type 16 was renamed to PRE2 in the loop and then deleted, so there is nothing of that
    // name left and the code is 2.
    EXPECT_EQ(code([&](INT* r) { return information->DeleteDictionary(16, com::Bstr(u"PRE").Get(), r); }), 2);
    com::Bstr text;
    // Asks for the text of the code that the refused rename gave above.
    EXPECT_EQ(information->GetErrorMessage(80, com::Bstr(u"English").Get(), text.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(text.String(), u"The file exists.");
}

TEST_F(RealEngineProgramTest, AMemoryFindsItsPairAndAnExportImportedIntoAnotherFindsItToo)
{
    const com::ComPtr<ITranslationEngine3> engine = Engine();
    ASSERT_NE(engine, nullptr);
    com::ComPtr<ITMAEditing> archives;
    ASSERT_EQ(engine.As(&archives), S_OK);
    const auto code = [&](auto&& call) {
        INT result = -7;
        EXPECT_EQ(call(&result), S_OK);
        return result;
    };
    const com::Bstr memory(u"MEM"), copy(u"COPY"), source(u"今日はとても暑いです。"), target(u"It is very hot today.");
    EXPECT_EQ(code([&](INT* r) { return archives->CreateDictionary(memory.Get(), r); }), 0);
    EXPECT_EQ(code([&](INT* r) { return archives->AddEntry(memory.Get(), source.Get(), target.Get(), r); }), 0);
    // Searches one memory and returns the scores of its matches. The caller has to check the
    // scores, since without a match the comparisons in here are between empty vectors and hold.
    const auto similar = [&](const char16_t* memoryName, const char16_t* sentence) {
        // The memory is chosen by a preference, as a URL, while the editing calls take its bare
        // name.
        SetPreference(*engine, u"Dictionary_1", memoryName);
        SetPreference(*engine, u"Dictionary_2", u"");
        com::Variant names, similarities, sources, targets;
        EXPECT_EQ(code([&](INT* r) {
                      return archives->FindSimilarSentences(com::Bstr(sentence).Get(), 50, 5, names.Get(),
                                                            similarities.Get(), sources.Get(), targets.Get(), r);
                  }),
                  0);
        // The four arrays run in parallel, one element per match. Each is compared with a vector
        // as long as the scores, so an array of a different length fails along with a wrong value.
        std::vector<LONG> indexes, scores;
        std::vector<std::u16string> foundSources, foundTargets;
        com::ReadVariantArray(*names.Get(), &indexes);
        com::ReadVariantArray(*similarities.Get(), &scores);
        com::ReadVariantArray(*sources.Get(), &foundSources);
        com::ReadVariantArray(*targets.Get(), &foundTargets);
        EXPECT_EQ(indexes, std::vector<LONG>(scores.size(), 1));
        EXPECT_EQ(foundSources, std::vector<std::u16string>(scores.size(), source.String()));
        EXPECT_EQ(foundTargets, std::vector<std::u16string>(scores.size(), target.String()));
        return scores;
    };
    // The stored sentence itself scores 100.
    EXPECT_EQ(similar(u"file:///MEM.WQMJE", u"今日はとても暑いです。"), std::vector<LONG>{100});
    // One character differs from the stored sentence, 寒 in place of 暑. It is still found, but has
    // to score below 100.
    const std::vector<LONG> close = similar(u"file:///MEM.WQMJE", u"今日はとても寒いです。");
    ASSERT_EQ(close.size(), 1u);
    EXPECT_LT(close[0], 100);
    com::Bstr made;
    // Builds a translation for the new sentence from the stored pair. The wording is left open and
    // only has to be non-empty.
    EXPECT_EQ(code([&](INT* r) {
                  return archives->MakeTargetBySim(com::Bstr(u"今日はとても寒いです。").Get(), source.Get(),
                                                   target.Get(), made.ReleaseAndGetAddressOf(), r);
              }),
              0);
    EXPECT_FALSE(made.String().empty());

    // Both files lie in the test's own home folder, so they cannot meet files of another test or
    // of the user.
    const com::Bstr exported(text::FromUtf8((home_.Path() / "memory.txt").string()));
    const com::Bstr log(text::FromUtf8((home_.Path() / "import.log").string()));
    INT items = -1;
    EXPECT_EQ(code([&](INT* r) { return archives->Export(memory.Get(), exported.Get(), 0, &items, r); }), 0);
    EXPECT_EQ(items, 1);
    // The memory to import into has to exist first.
    EXPECT_EQ(code([&](INT* r) { return archives->CreateDictionary(copy.Get(), r); }), 0);
    EXPECT_EQ(code([&](INT* r) { return archives->Import(copy.Get(), exported.Get(), log.Get(), nullptr, r); }), 0);
    // MEM still exists and holds the same pair, but the lambda puts COPY in its place in the
    // preference, so the match comes from the imported memory.
    EXPECT_EQ(similar(u"file:///COPY.WQMJE", u"今日はとても暑いです。"), std::vector<LONG>{100});

    EXPECT_EQ(code([&](INT* r) { return archives->RemoveDictionary(memory.Get(), r); }), 0);
    EXPECT_EQ(code([&](INT* r) { return archives->RemoveDictionary(copy.Get(), r); }), 0);
    com::Variant list;
    EXPECT_EQ(code([&](INT* r) { return archives->GetDictionariesList(list.Get(), r); }), 0);
    std::vector<std::u16string> names;
    com::ReadVariantArray(*list.Get(), &names);
    // The home folder is new for the test and held no memories but these two, so the list is empty
    // again after both are removed.
    EXPECT_EQ(names, std::vector<std::u16string>{});
}

TEST_F(RealEngineProgramTest, TheAlternativesOfAWordListItsCurrentTranslationFirst)
{
    const com::ComPtr<ITranslationEngine3> engine = Engine();
    ASSERT_NE(engine, nullptr);
    const std::u16string english = Translate(*engine, u"子供たちは海で泳いだ。");
    com::ComPtr<IAlternateWord3> words;
    ASSERT_EQ(engine.As(&words), S_OK);
    com::ComPtr<IDispatch> made;
    // The word is given by its place in the sentence: start 0 and length 2 cover 子供, which is what
    // GetSrcText returns below.
    ASSERT_EQ(words->GenerateAlternateWords(com::Bstr(u"子供たちは海で泳いだ。").Get(), 0, 2, 0, nullptr, 0, 0,
                                            made.ReleaseAndGetAddressOf()),
              S_OK);
    com::ComPtr<IAlternateWordsInfo2> alternatives;
    ASSERT_EQ(made.As(&alternatives), S_OK);
    UINT count = 0;
    ASSERT_EQ(alternatives->get_count(&count), S_OK);
    ASSERT_GE(count, 1u);
    com::Bstr source, current;
    EXPECT_EQ(alternatives->GetSrcText(0, source.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(alternatives->GetTrgText(0, current.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(source.String(), u"子供");
    // Alternative 0 is the translation in use, so it has to occur in the English that the engine
    // gave for the whole sentence.
    EXPECT_NE(english.find(current.String()), std::u16string::npos)
        << text::ToUtf8(current.String()) << " in " << text::ToUtf8(english);
    // Valid indexes run from 0 to count - 1; `count` itself is one past the end and is refused.
    EXPECT_EQ(alternatives->GetSrcText(static_cast<INT>(count), source.ReleaseAndGetAddressOf()), E_INVALIDARG);
}

// Further translations of a sentence across processes: at most three sentences,
// different from each other, each written while the engine holds no session, so that the
// client's sink can have the same engine translate from inside its write; with "HTML" on,
// each in the sentence's markup.
TEST_F(RealEngineProgramTest, AlternativeTranslationsReachASinkThatCallsTheEngineMeanwhile)
{
    const struct {
        const char16_t* html;
        std::u16string source;
        std::vector<std::string> markup;
    } cases[] = {
        {u"0", u"子供たちは海で泳いだ。猫が鳴いた。", {}},
        {u"1", u"子供たちは<b>海</b>で泳いだ。猫が鳴いた。", {"<b>", "</b>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.source));
        const com::ComPtr<ITranslationEngine3> engine = Engine();
        ASSERT_NE(engine, nullptr);
        SetPreference(*engine, u"HTML", c.html);
        com::ComPtr<IAlternateTranslation2> alternates;
        ASSERT_EQ(engine.As(&alternates), S_OK);
        auto errors = server::testing::RecordingTranslationError::Create();
        auto sink = TranslatingSink::Create(engine.Get());
        // The sink has two interface bases, and the cast settles which of them is passed. The
        // results are read straight after the call without a done event, so the writes must have
        // happened before it returns.
        ASSERT_EQ(alternates->GenerateAlternates(server::MemoryTranslationSource::Create(c.source).Get(),
                                                 static_cast<IFancyTranslationSink*>(sink.Get()), nullptr, 3, 0, 0,
                                                 errors.Get()),
                  S_OK);
        EXPECT_TRUE(errors->Reports().empty());
        // The library has a second translation of this sentence ("sea" and "ocean").
        ASSERT_GE(sink->written.size(), 2u);
        EXPECT_LE(sink->written.size(), 3u);
        const std::set<std::u16string> distinct(sink->written.begin(), sink->written.end());
        // A set drops duplicates, so equal sizes mean that no translation was written twice.
        EXPECT_EQ(distinct.size(), sink->written.size());
        for (const std::u16string& written : sink->written) {
            const std::string english = Lower(written);
            for (const std::string& tag : c.markup)
                EXPECT_THAT(english, HasSubstr(tag));
            EXPECT_THAT(english, HasSubstr("child"));
            // The source goes on with a sentence about a cat, but the alternatives belong to the
            // first sentence alone.
            EXPECT_THAT(english, Not(HasSubstr("cat")));
        }
        // The translations are alternatives for the same stretch of source, so they report the
        // same consumed count. Reading the front element relies on the earlier check that at least
        // two were written.
        EXPECT_EQ(sink->consumedCounts, std::vector<INT>(sink->written.size(), sink->consumedCounts.front()));
        // One answer per write, asserted before the loop so that a missing answer cannot pass as
        // nothing to check.
        ASSERT_EQ(sink->translatedMeanwhile.size(), sink->written.size());
        for (const std::u16string& english : sink->translatedMeanwhile)
            EXPECT_THAT(Lower(english), HasSubstr("dog"));
        // Asking for a single translation is refused, where asking for three was accepted.
        EXPECT_EQ(alternates->GenerateAlternates(server::MemoryTranslationSource::Create(c.source).Get(),
                                                 static_cast<IFancyTranslationSink*>(sink.Get()), nullptr, 1, 0, 0,
                                                 nullptr),
                  E_INVALIDARG);
    }
}

// The engine programs that run with the user's folders under `home`.
std::vector<pid_t> EnginesRunning(const std::filesystem::path& home)
{
    // The link under /proc gives the resolved path of the running program, so the expected path is
    // resolved too; otherwise a symbolic link in the staging folder would make the two differ.
    const std::filesystem::path program = std::filesystem::canonical(STAGED_ENGINE_PROGRAM_PATH);
    std::vector<pid_t> engines;
    // HOME picks out the programs started from this test, since they inherit its folder. The
    // locator can be among them, which is why the image is compared as well.
    for (const pid_t process : ProcessesWithVariable("HOME", home.string())) {
        // A process may end between the listing and this read. With an error code it is passed
        // over, where the other form of read_symlink would throw.
        std::error_code error;
        const std::filesystem::path image =
            std::filesystem::read_symlink("/proc/" + std::to_string(process) + "/exe", error);
        if (!error && image == program)
            engines.push_back(process);
    }
    return engines;
}

// With learning on, a word's other candidate chosen through the engine's interfaces is the
// word's translation from then on, also once the engine program has ended and started again.
TEST_F(RealEngineProgramTest, ALearnedChoiceChangesTheNextTranslationAlsoAfterARestart)
{
    const std::u16string sentence = u"猫が魚を食べた。";
    // Preferences are set on each engine object, so the one made after the restart needs them
    // again. The learned choice itself is not passed along and has to come from the learning file.
    const auto learningEngine = [] {
        com::ComPtr<ITranslationEngine3> engine = Engine();
        if (engine != nullptr) {
            SetPreference(*engine, u"UseLearning", u"1");
            SetPreference(*engine, u"LearningFile_0", u"file:///STUDY_.WQUJE");
        }
        return engine;
    };
    com::ComPtr<ITranslationEngine3> engine = learningEngine();
    ASSERT_NE(engine, nullptr);
    const std::u16string before = Translate(*engine, sentence.c_str());
    com::ComPtr<IAlternateWord3> words;
    ASSERT_EQ(engine.As(&words), S_OK);
    com::ComPtr<IDispatch> made;
    // Start 0 and length 1 select 猫, the first word of the sentence.
    ASSERT_EQ(words->GenerateAlternateWords(com::Bstr(sentence).Get(), 0, 1, 0, nullptr, 0, 0,
                                            made.ReleaseAndGetAddressOf()),
              S_OK);
    com::ComPtr<IAlternateWordsInfo2> alternatives;
    ASSERT_EQ(made.As(&alternatives), S_OK);
    UINT count = 0;
    ASSERT_EQ(alternatives->get_count(&count), S_OK);
    // Index 0 is the translation in use, so there must be at least one more to choose from.
    ASSERT_GE(count, 2u);
    com::Bstr current;
    ASSERT_EQ(alternatives->GetTrgText(0, current.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_THAT(Lower(before), HasSubstr(Lower(current.String())));
    // The first candidate that the translation does not hold already.
    INT choice = 1;
    com::Bstr chosen;
    // A candidate that already occurs in the first translation would let the later checks pass
    // without anything having been learned. If there is no other, the loop ends with `choice`
    // equal to `count` and the assertion after it fails.
    for (; choice < static_cast<INT>(count); ++choice) {
        ASSERT_EQ(alternatives->GetTrgText(choice, chosen.ReleaseAndGetAddressOf()), S_OK);
        if (Lower(before).find(Lower(chosen.String())) == std::string::npos)
            break;
    }
    ASSERT_LT(choice, static_cast<INT>(count));
    EXPECT_EQ(alternatives->LearnChoice(choice), S_OK);
    EXPECT_THAT(Lower(Translate(*engine, sentence.c_str())), HasSubstr(Lower(chosen.String())));

    // The process id is taken while the engine is in use, to recognize the program later; exactly
    // one is expected under this home.
    const std::vector<pid_t> first = EnginesRunning(home_.Path());
    ASSERT_EQ(first.size(), 1u);
    // A reference still held in this process would keep the engine program running, so the objects
    // obtained from the engine are released along with the engine itself.
    alternatives.Reset();
    made.Reset();
    words.Reset();
    engine.Reset();
    // The next engine is asked for only once the old program is gone. Otherwise it could be served
    // by the same process, and the choice might come from its memory and not from the file.
    ASSERT_TRUE(ProcessGone(first[0]));
    engine = learningEngine();
    ASSERT_NE(engine, nullptr);
    // A different process id confirms that a new program answers.
    EXPECT_NE(EnginesRunning(home_.Path()), first);
    EXPECT_THAT(Lower(Translate(*engine, sentence.c_str())), HasSubstr(Lower(chosen.String())));
}

} // namespace
} // namespace jaen
