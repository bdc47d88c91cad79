// The engine object's part-of-speech names, sentence ends, features, contexts, tokens and
// file analysis, in process over the translation core, with client objects that record
// what the engine asks of them. Client objects that call the engine back do so from a
// thread of their own, as a call arriving from the client's process would: a callback made
// while the engine held its lock would never complete.
#include "engine/enja/server/TranslationEngine.h"

#include "common/prefs/SharedPrefFiles.h"
#include "common/services/FileException.h"
#include "engine/enja/core/TranslationCore.h"
#include "engine/enja/core/TranslationLock.h"
#include "engine/enja/dict/CorruptDictionary.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/FeatureCodes.h"
#include "engine/enja/dict/test/DictTestSupport.h"
#include "engine/enja/prefs/DictionaryChain.h"
#include "engine/enja/server/test/EngineTestObjects.h"
#include "engine/enja/services/DictionaryFolders.h"
#include "engine/enja/services/ScanClock.h"
#include "engine/enja/services/SentenceEndSearch.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/userdict/MultiStreamFile.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/UserCanceledException.h"
#include "engine/framework/test/TestSources.h"
#include "engine/server/ServerLock.h"
#include "engine/server/test/EngineProgramTesting.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/base/Event.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Bstr.h"
#include "platform/com/SafeArray.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>

namespace enja {
namespace {

using framework::testing::TextSource;
using server::testing::RecordingTranslationError;
using server::testing::SetPreference;
using Ends = std::vector<std::uint32_t>;

// Exercises the engine object inside the test's own process with chunked text sources, preferences
// and client-side objects, then checks results, outputs and error reports together. The fixture
// sets up the translation core from the built-in grammar tables before it creates the engine, and
// each test sets the preferences it needs on that engine or on a fresh one. Small helpers turn
// returned arrays and contexts into plain vectors for comparison. Outputs often start from a
// marker value, which shows whether a failing call wrote to them. Locks, clocks and search passes
// are steered through hooks, so timing does not decide a result.
class EngineServicesTest : public testing::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        InitializeTranslationCore(BuiltInGrammarTables());
        engine_ = TranslationEngine::Create(std::vector<std::u16string>{});
    }
    void TearDown() override
    {
        // The clock and the observer are shared by the whole process and would outlast the test.
        // An observer also refers to local variables of the test that installed it, so a later
        // scan would reach variables that are gone.
        InstallScanClock(nullptr);
        SentenceEndSearch::SetPassObserver(nullptr);
        engine_.Reset();
        EngineTest::TearDown();
    }

    // FeatureSupported("TMAs") called from another thread, as a client's callback would be.
    LONG AskFromAnotherThread()
    {
        // Neither answer of the feature query, so a call that never wrote its output shows up in
        // the recorded list.
        LONG supported = -1;
        // A second thread is needed because a lock that its holder may enter again would let a
        // call from the same thread through. The join makes the callback wait for the answer, as a
        // call from another process would, and the thread sets up COM for itself.
        std::thread([&] {
            EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
            EXPECT_EQ(engine_->FeatureSupported(com::Bstr(u"TMAs").Get(), &supported), S_OK);
            CoUninitialize();
        }).join();
        return supported;
    }

    com::ComPtr<TranslationEngine> engine_;
};

// With a failure code the source hands out its chunks and then fails instead of ending normally.
com::ComPtr<TextSource> Source(std::vector<std::u16string> chunks, HRESULT failureAtEnd = S_OK)
{
    return TextSource::Create(std::move(chunks), failureAtEnd);
}

// Going through ITranslationSource settles which interface's IDispatch the engine receives. The
// result is a bare pointer, so the caller's own reference must last through the call.
IDispatch* Dispatch(TextSource* source) { return static_cast<ITranslationSource*>(source); }

Ends EndsOf(const VARIANT& value)
{
    // The element type is part of the contract with clients, so it is checked before the numbers
    // are read as LONG and turned back to unsigned.
    EXPECT_EQ(value.vt, VT_ARRAY | VT_UI4);
    std::vector<LONG> numbers;
    EXPECT_EQ(com::ReadVariantArray(value, &numbers), S_OK);
    return Ends(numbers.begin(), numbers.end());
}

// An error object that asks the engine a question from another thread before it records.
class CallingBackError final : public com::ComObject<CallingBackError, ITranslationError> {
public:
    explicit CallingBackError(std::function<LONG()> ask) : ask_(std::move(ask)) {}
    HRESULT LogError(LONG, LONG errorCode, VARIANT, VARIANT, VARIANT, VARIANT, BSTR) override
    {
        // The question comes before the record, so answers and codes stay in step. If the engine
        // reported while holding its lock, this line would not return and the test would hang.
        answers.push_back(ask_());
        codes.push_back(errorCode);
        return S_OK;
    }
    std::vector<LONG> answers;
    std::vector<LONG> codes;

private:
    std::function<LONG()> ask_;
};

// A start context whose strings come with a question to the engine from another thread.
class CallingBackContext final : public com::ComObject<CallingBackContext, IStringArrayTranslationContext> {
public:
    CallingBackContext(std::vector<std::u16string> strings, std::function<LONG()> ask)
        : strings_(std::move(strings)), ask_(std::move(ask))
    {
    }
    HRESULT GetStringCount(UINT* count) override
    {
        // Asking here and not in GetString gives one answer for each time the count is read, which
        // lets a test see how often that was.
        answers.push_back(ask_());
        *count = static_cast<UINT>(strings_.size());
        return S_OK;
    }
    HRESULT GetString(UINT index, BSTR* value) override
    {
        return index < strings_.size() ? com::Bstr(strings_[index]).CopyTo(value) : E_INVALIDARG;
    }
    std::vector<LONG> answers;

private:
    std::vector<std::u16string> strings_;
    std::function<LONG()> ask_;
};

// Reads a context as a client does, by its count and then by index, and returns the strings in
// order.
std::vector<std::u16string> ContextStrings(IDispatch* context)
{
    com::ComPtr<IStringArrayTranslationContext> strings;
    EXPECT_EQ(context->QueryInterface(IID_IStringArrayTranslationContext, strings.ReleaseAndGetVoidAddress()), S_OK);
    UINT count = 0;
    EXPECT_EQ(strings->GetStringCount(&count), S_OK);
    std::vector<std::u16string> read;
    for (UINT i = 0; i < count; ++i) {
        com::Bstr value;
        EXPECT_EQ(strings->GetString(i, value.ReleaseAndGetAddressOf()), S_OK);
        read.push_back(value.String());
    }
    // The index equal to the count is the first one past the end. Its refusal shows that the count
    // covers all the strings.
    com::Bstr past;
    EXPECT_EQ(strings->GetString(count, past.ReleaseAndGetAddressOf()), E_INVALIDARG);
    return read;
}

// The identifier of a method through the dispatch part of one of the engine's interfaces.
DISPID DispatchIdOf(IDispatch& dispatch, const char16_t* name)
{
    // GetIDsOfNames takes an array of names that are not const, though it does not change them.
    LPOLESTR oleName = const_cast<LPOLESTR>(name);
    // Stays unknown if the lookup fails, which gives the caller a value to test for.
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(dispatch.GetIDsOfNames(IID_NULL, &oleName, 1, 0, &id), S_OK) << text::ToUtf8(name);
    return id;
}

TEST_F(EngineServicesTest, TheEngineAnswersEachServiceThroughQueryInterfaceAndByName)
{
    // Pairs each interface with method names that its own dispatch part must resolve, so a method
    // reachable only through another interface would be noticed.
    const struct {
        IID iid;
        std::vector<const char16_t*> names;
    } interfaces[] = {
        {IID_IFinePOSInfo, {u"GetHighLevelPOSName"}},
        {IID_IFinePOSInfo2, {u"GetPOSNameAndSubPOSName", u"GetJapaneseBaseForm"}},
        {IID_ISentenceEndFinder3, {u"FindNextEnd", u"FindNextEndsTimed"}},
        {IID_IFeaturesSupported, {u"FeatureSupported"}},
        {IID_ITranslationContextProducer, {u"HasContext", u"BuildContext"}},
        {IID_IQuillmarkFileAnalyzer, {u"AnalyzeFile"}},
        {IID_ITokenInfo, {u"GetEngineTokens", u"GetSimpleTokens"}},
        {IID_IDictionaryBrowsingFinder, {u"GetDictionaryBrowsingInterface"}},
    };
    for (const auto& answered : interfaces) {
        com::ComPtr<IDispatch> dispatch;
        // The object has several interfaces, and the cast names the one the query starts from. The
        // result is kept as an IDispatch, which is right only for interfaces derived from it, as
        // those in the table are.
        ASSERT_EQ(static_cast<ITranslationEngine3*>(engine_.Get())
                      ->QueryInterface(answered.iid, dispatch.ReleaseAndGetVoidAddress()),
                  S_OK);
        for (const char16_t* name : answered.names)
            EXPECT_NE(DispatchIdOf(*dispatch.Get(), name), DISPID_UNKNOWN);
    }
    // Called by name: the feature query.
    com::ComPtr<IDispatch> features;
    ASSERT_EQ(static_cast<ITranslationEngine3*>(engine_.Get())
                  ->QueryInterface(IID_IFeaturesSupported, features.ReleaseAndGetVoidAddress()),
              S_OK);
    com::Variant argument(std::u16string_view(u"uds"));
    // A plain copy of the structure that shares the string with argument. The wrapper still owns
    // it, so it must outlive the Invoke call and the copy must not be cleared.
    VARIANT arguments[] = {*argument.Get()};
    DISPPARAMS parameters{arguments, nullptr, 1, 0};
    com::Variant result;
    // Called by name, the method's LONG output arrives as the return value, a VT_I4 variant.
    ASSERT_EQ(features->Invoke(DispatchIdOf(*features.Get(), u"FeatureSupported"), IID_NULL, 0, DISPATCH_METHOD,
                               &parameters, result.ReleaseAndGetAddressOf(), nullptr, nullptr),
              S_OK);
    EXPECT_EQ(result.Get()->vt, VT_I4);
    EXPECT_EQ(result.Get()->lVal, 1);
}

TEST_F(EngineServicesTest, PartOfSpeechNamesAndBaseForms)
{
    com::Bstr name;
    EXPECT_EQ(engine_->GetHighLevelPOSName(0, name.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(name.View(), u"MiscOther");
    com::Bstr pos;
    com::Bstr sub;
    // The largest code is answered like code 0 and not refused, with both outputs written.
    EXPECT_EQ(engine_->GetPOSNameAndSubPOSName(0xFFFFFFFF, pos.ReleaseAndGetAddressOf(), sub.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(pos.View(), u"MiscOther");
    // Comparing the text cannot tell a null BSTR from one of length zero, so the pointer is
    // checked as well.
    ASSERT_NE(sub.Get(), nullptr);
    EXPECT_EQ(sub.View(), u"");
    com::Bstr base;
    // A null word is accepted and still gives an allocated string, whereas the null output further
    // down is refused.
    EXPECT_EQ(engine_->GetJapaneseBaseForm(nullptr, 34, 3, base.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_NE(base.Get(), nullptr);
    EXPECT_EQ(base.View(), u"");
    EXPECT_EQ(engine_->GetHighLevelPOSName(0, nullptr), E_POINTER);
}

// With a grammar whose category table ends early, a dictionary code whose category the
// grammar lacks stands for itself as an index past the table: both methods refuse it and
// leave their outputs as they were.
TEST_F(EngineServicesTest, PartOfSpeechIndexesPastTheGrammarsTableAreRefused)
{
    // Leaves the names with indexes 0 to 9, so 10 is the first index past the cut table.
    constexpr std::size_t kCategories = 10;
    GrammarTableSet cut = BuiltInGrammarTables();
    cut.categoryNames = cut.categoryNames.first(kCategories);
    // The name index holds positions in the category table. Those from 10 on would point past the
    // shortened table, so just the ones that still fit are kept.
    std::vector<WORD> named;
    for (const WORD code : BuiltInGrammarTables().categoryNameIndex)
        if (code < kCategories)
            named.push_back(code);
    cut.categoryNameIndex = named;
    const FeatureCode* past = nullptr;
    // Looks for a code that fails both ways under the cut grammar: its category has a number of 10
    // or more, and the code itself is 10 or more when taken as an index. A code below 10 would
    // name some remaining category and be accepted.
    for (const FeatureCode& feature : FeatureCodeTable()) {
        const std::optional<int> category = BuiltInGrammarTables().CategoryCode(feature.name);
        if (category && *category >= static_cast<int>(kCategories) && feature.code >= static_cast<int>(kCategories) &&
            feature.code <= 60001) {
            past = &feature;
            break;
        }
    }
    ASSERT_NE(past, nullptr);
    // Put in place after the engine was created with the full tables, so the calls below must
    // consult the tables in force at the time of the call.
    const test::ScopedGrammarTables grammar(cut);
    const auto code = static_cast<UINT>(past->code);
    // Plain BSTRs are used because a wrapper would drop its string before the call. Both outputs
    // hold the same pointer, so an unchanged address proves that nothing was written, and the
    // string is freed once.
    const BSTR sentinel = SysAllocString(u"untouched");
    BSTR name = sentinel;
    BSTR subName = sentinel;
    EXPECT_EQ(engine_->GetHighLevelPOSName(code, &name), E_INVALIDARG);
    EXPECT_EQ(engine_->GetPOSNameAndSubPOSName(code, &name, &subName), E_INVALIDARG);
    EXPECT_EQ(name, sentinel);
    EXPECT_EQ(subName, sentinel);
    SysFreeString(sentinel);
}

// A base form gives the engine its default preferences when it has none; the names do not.
TEST_F(EngineServicesTest, ABaseFormMakesSureTheEngineHasPreferences)
{
    // Other objects may hold server locks too, so the test compares with this starting count and
    // not with fixed numbers.
    const LONG locks = server::ServerLockCount();
    com::Bstr name;
    ASSERT_EQ(engine_->GetHighLevelPOSName(0, name.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(server::ServerLockCount(), locks);
    com::Bstr base;
    ASSERT_EQ(engine_->GetJapaneseBaseForm(com::Bstr(u"かいた").Get(), 34, 3, base.ReleaseAndGetAddressOf()), S_OK);
    // The default preference set made for the base form holds one server lock, which is how its
    // creation is seen from outside.
    EXPECT_EQ(server::ServerLockCount(), locks + 1);
    LONG context = -1;
    SetPreference(*engine_, u"HTML", u"1");
    EXPECT_EQ(server::ServerLockCount(), locks + 1); // the same set, kept
    // Reads back the HTML setting through the engine, which shows that the engine uses the set the
    // preference was written to.
    ASSERT_EQ(engine_->HasContext(&context), S_OK);
    EXPECT_EQ(context, 1);
}

TEST_F(EngineServicesTest, SentenceEndsOfPlainHTMLAndSGMLText)
{
    UINT end = 0;
    auto source = Source({u"One.\r\nTwo. Three."});
    // Position 4 is the end of "One.", so the search passes over the CR LF at 4 and 5 and stops
    // after "Two.", which fills 6 to 9.
    EXPECT_EQ(engine_->FindNextEnd(Dispatch(source.Get()), 4, nullptr, &end), S_OK);
    EXPECT_EQ(end, 10u);
    com::Variant ends;
    // A source of its own, as the call before has already read from the other one.
    auto again = Source({u"One.\r\nTwo. Three."});
    EXPECT_EQ(engine_->FindNextEndsTimed(Dispatch(again.Get()), 0, nullptr, 0xFFFFFFFF, ends.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(EndsOf(*ends.Get()), (Ends{4, 10, 17}));
    auto empty = Source({});
    EXPECT_EQ(engine_->FindNextEndsTimed(Dispatch(empty.Get()), 0, nullptr, 0, ends.ReleaseAndGetAddressOf()), S_OK);
    // No text gives an array with no elements, still of the unsigned type that EndsOf checks, and
    // not an empty variant.
    EXPECT_EQ(EndsOf(*ends.Get()), Ends{});

    SetPreference(*engine_, u"HTML", u"1");
    auto page = Source({u"<p>Hi. There.</p>"});
    EXPECT_EQ(engine_->FindNextEndsTimed(Dispatch(page.Get()), 0, nullptr, 0xFFFFFFFF, ends.ReleaseAndGetAddressOf()),
              S_OK);
    // Tags count as pieces of their own: the opening tag ends at 3, "Hi." at 6, "There." at 13
    // after a space, and the closing tag at 17.
    EXPECT_EQ(EndsOf(*ends.Get()), (Ends{3, 6, 13, 17}));
}

// The SGML finder reads the scheme file that the SGML catalog names for the document type
// of the engine's preferences.
TEST_F(EngineServicesTest, AnSGMLTextIsReadByTheSchemeItsCatalogNames)
{
    TempFolder schemes;
    const std::filesystem::path scheme = schemes.Path() / "memo.scheme";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the engine opens it.
    std::ofstream(scheme, std::ios::binary) << "<QUILLMARKSGML>\n<TAG name=MEMO BREAKING>\n<TAG name=PARA BREAKING>\n";
    client::SGMLCatalogPrefFile catalog;
    // The number at the end of the two keys ties a document type to its scheme file, so both
    // entries must carry the same one.
    catalog.WriteString("DocTypes0", std::u16string_view(u"-//Test//DTD Memo//EN"));
    catalog.WriteString("FilePath0", std::u16string_view(scheme.u16string()));
    SetPreference(*engine_, u"SGML", u"1");
    SetPreference(*engine_, u"SGMLPublicDocTypeID", u"-//Test//DTD Memo//EN");
    auto document = Source({u"<memo><para>Hi. There.</para></memo>"});
    com::Variant ends;
    EXPECT_EQ(engine_->FindNextEndsTimed(Dispatch(document.Get()), 0, nullptr, 0xFFFFFFFF, ends.ReleaseAndGetAddressOf()),
              S_OK);
    // Both elements break in the scheme, so each tag gives an end: 6 and 12 for the opening tags,
    // 15 and 22 for the sentences, 29 and 36 for the closing tags.
    EXPECT_EQ(EndsOf(*ends.Get()), (Ends{6, 12, 15, 22, 29, 36}));
}

// The failures of the configuration reach the call's error object as the preference object
// reports them, once a call, and the methods return E_FAIL with their outputs untouched.
TEST_F(EngineServicesTest, SentenceEndConfigurationFailuresAreReportedByTheirCodes)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char16_t*, const char16_t*>> preferences;
        LONG code;
    };
    // The codes are those that the next test pairs with exceptions: 11 for no system dictionary, 2
    // for a file failure, 1 for a missing user dictionary, 17 for the learning folder and 18 for a
    // repeated id. Here the settings alone must lead to them.
    const Case cases[] = {
        {"no system dictionary", {{u"Dictionary_0", u"notes.txt"}}, 11},
        {"a system dictionary file that is not there", {{u"Dictionary_0", u"builtin://Missing.sdej"}}, 2},
        {"learning without a folder", {{u"UseLearning", u"1"}, {u"LearningDirectory", u""}}, 17},
        {"learning in a folder outside the learning folder",
         {{u"UseLearning", u"1"}, {u"LearningDirectory", u"../up"}},
         17},
        {"a technical dictionary file that cannot be read as one", {{u"Dictionary_1", u"file:///Bad.td"}}, 2},
        {"a technical dictionary with the system dictionary's id", {{u"Dictionary_1", u"file:///Again.td"}}, 18},
        {"a user dictionary file that is not there", {{u"Dictionary_1", u"file:///Missing.WQUEJ"}}, 1},
    };
    // The technical-dictionary folder: a file that is no dictionary, and the system
    // dictionary again under a technical dictionary's name, which repeats its id.
    TempFolder tech;
    std::ofstream(tech.Path() / "Bad.td", std::ios::binary) << std::string(256, 'x');
    // A link gives the same contents under another name and extension, so the id inside the file
    // is bound to repeat.
    std::filesystem::create_symlink(GetModuleFilePath() / "Quillmark E to J Dictionary.sdej", tech.Path() / "Again.td");
    const std::u16string folder = tech.Path().u16string();
    HKEY key = nullptr;
    // The preferences give technical dictionaries by file name alone, and this registry value
    // tells the engine which folder they are in. It must be written before the first engine reads
    // its configuration.
    ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, kTechDictKey, &key), ERROR_SUCCESS);
    // The size is in bytes and includes the closing NUL, as REG_SZ data should: a path of 10 units
    // takes 22 bytes.
    RegSetValueExW(key, kTechDictFolderValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>((folder.size() + 1) * sizeof(char16_t)));
    RegCloseKey(key);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh engine for each case, since preferences set for one would otherwise carry over
        // into the next.
        const com::ComPtr<TranslationEngine> engine = TranslationEngine::Create(std::vector<std::u16string>{});
        for (const auto& [name, value] : c.preferences)
            SetPreference(*engine, name, value);
        const auto errors = RecordingTranslationError::Create();
        auto source = Source({u"One. Two."});
        UINT end = 77;
        EXPECT_EQ(engine->FindNextEnd(Dispatch(source.Get()), 0, static_cast<ITranslationError*>(errors.Get()), &end),
                  E_FAIL);
        EXPECT_EQ(end, 77u);
        com::Variant ends;
        auto again = Source({u"One. Two."});
        EXPECT_EQ(engine->FindNextEndsTimed(Dispatch(again.Get()), 0, static_cast<ITranslationError*>(errors.Get()),
                                            0, ends.ReleaseAndGetAddressOf()),
                  E_FAIL);
        EXPECT_EQ(ends.Get()->vt, VT_EMPTY);
        std::vector<LONG> codes;
        for (const server::testing::ReceivedReport& report : errors->Reports())
            codes.push_back(report.code);
        // Two calls share the error object, so two equal codes mean one report from each.
        EXPECT_EQ(codes, (std::vector<LONG>{c.code, c.code}));
    }
}

// Whatever a finder pass throws reaches the call's error object with the severity, code and
// first argument of its kind, once a call, and the methods return its result, their outputs
// untouched. A timed scan that fails after ends were found returns none of them.
TEST_F(EngineServicesTest, EachKindOfSearchFailureIsReportedByItsCodeAndReturned)
{
    struct Case {
        const char* what;
        std::function<void()> fail;
        HRESULT result;
        std::vector<LONG> severityAndCode; // empty: nothing reported
        std::string firstText;
    };
    // Each entry pairs what a pass throws with the result returned and the report sent. Results
    // that are thrown or stand for cancellation and lack of memory come back as themselves, and
    // the remaining kinds come back as E_FAIL, told apart by their codes.
    const std::vector<Case> cases{
        {"a cancellation", [] { throw framework::UserCanceledException(); }, E_ABORT, {2, 7}, ""},
        {"a thrown result", [] { throw HRESULT{E_ACCESSDENIED}; }, E_ACCESSDENIED, {3, 13}, "0x80070005"},
        {"a failure already reported", [] { throw server::kAlreadyReported; }, E_FAIL, {}, ""},
        {"a corrupt dictionary", [] { throw CorruptDictionary(); }, E_FAIL, {3, 6}, ""},
        {"an old dictionary", [] { throw OldUnsupportedFormatDictionary("old.sdej"); }, E_FAIL, {3, 4}, "old.sdej"},
        {"a missing user dictionary",
         [] { throw MultiStreamFile::FileNotFoundException("gone.WQUEJ"); },
         E_FAIL,
         {3, 1},
         "gone.WQUEJ"},
        {"a file failure", [] { throw client::FileException("locked.td"); }, E_FAIL, {3, 2}, "locked.td"},
        {"no system dictionary", [] { throw NoSystemDictionarySpecified(); }, E_FAIL, {3, 11}, ""},
        {"two system dictionaries", [] { throw TooManySystemDictionariesSpecified(); }, E_FAIL, {3, 12}, ""},
        {"two technical dictionaries with one id",
         [] { throw MoreThanOneTDWithSameIDSpecified(); },
         E_FAIL,
         {3, 18},
         ""},
        {"learning without a folder", [] { throw UseLearningButNoLearningDirectorySpecified(); }, E_FAIL, {3, 17}, ""},
        {"a learning folder that is no full path",
         [] { throw LearningDirectoryNotFullPath(u"LEARNING"); },
         E_FAIL,
         {3, 26},
         "LEARNING"},
        {"exhausted memory", [] { throw std::bad_alloc(); }, E_OUTOFMEMORY, {3, 15}, ""},
        {"exhausted token serials",
         [] { throw framework::TokenSerialsExhausted(); },
         E_FAIL,
         {3, 23},
         framework::TokenSerialsExhausted().what()},
        {"anything else", [] { throw std::logic_error("other"); }, E_FAIL, {3, 9999}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Failing in pass 1 stops the scan before it has an end. Failing in pass 2 stops it with
        // an end in hand, which must be thrown away.
        for (const int failingPass : {1, 2}) {
            SCOPED_TRACE(failingPass);
            int passes = 0;
            // The observer throws from inside the search, as a real failure would. It refers to
            // the counter and the case of this round, and the next round replaces it.
            SentenceEndSearch::SetPassObserver([&] {
                if (++passes == failingPass)
                    c.fail();
            });
            const auto errors = RecordingTranslationError::Create();
            com::Variant ends;
            auto source = Source({u"One. Two. Three."});
            EXPECT_EQ(engine_->FindNextEndsTimed(Dispatch(source.Get()), 0, static_cast<ITranslationError*>(errors.Get()),
                                                 0xFFFFFFFF, ends.ReleaseAndGetAddressOf()),
                      c.result);
            EXPECT_EQ(ends.Get()->vt, VT_EMPTY);
            // Equal counts show that the scan reached the failing pass and began no other after
            // it.
            EXPECT_EQ(passes, failingPass);
            // FindNextEnd looks for a single end, so a failure planned for a second pass would not
            // be met; it is tried just with the first.
            if (failingPass == 1) {
                // The counter has to start again, or it would go on to 2 and the observer would
                // not throw.
                passes = 0;
                UINT end = 77;
                auto again = Source({u"One. Two. Three."});
                EXPECT_EQ(engine_->FindNextEnd(Dispatch(again.Get()), 0, static_cast<ITranslationError*>(errors.Get()),
                                               &end),
                          c.result);
                EXPECT_EQ(end, 77u);
            }
            const std::vector<server::testing::ReceivedReport> reports = errors->Reports();
            // A failure marked as already reported must add no second report. Leaving here also
            // keeps the loop below from indexing the empty list.
            if (c.severityAndCode.empty()) {
                EXPECT_TRUE(reports.empty());
                continue;
            }
            // With failingPass 1 both methods ran and reported once each; with 2 only the timed
            // scan ran.
            ASSERT_EQ(reports.size(), failingPass == 1 ? 2u : 1u);
            for (const server::testing::ReceivedReport& report : reports) {
                EXPECT_EQ(report.severity, c.severityAndCode[0]);
                EXPECT_EQ(report.code, c.severityAndCode[1]);
                EXPECT_EQ(report.firstText, c.firstText);
            }
        }
    }
}

TEST_F(EngineServicesTest, ATimedScanReadsTheInstalledClock)
{
    // Each read returns the old value and adds one: 0xFFFFFFFE, 0xFFFFFFFF, then 0. The counter is
    // static, so the second scan goes on from where the first stopped, and the readings pass
    // through zero within the first few reads.
    InstallScanClock([] {
        static std::atomic<std::uint32_t> now{0xFFFFFFFE};
        return now.fetch_add(1);
    });
    com::Variant ends;
    auto source = Source({u"One. Two. Three."});
    EXPECT_EQ(engine_->FindNextEndsTimed(Dispatch(source.Get()), 0, nullptr, 0, ends.ReleaseAndGetAddressOf()), S_OK);
    // Even a limit of 0 gives the first end, so a caller that resumes from the last end found
    // makes progress on each call.
    EXPECT_EQ(EndsOf(*ends.Get()), Ends{4});
    auto wrapping = Source({u"One. Two. Three."});
    EXPECT_EQ(engine_->FindNextEndsTimed(Dispatch(wrapping.Get()), 0, nullptr, 5, ends.ReleaseAndGetAddressOf()), S_OK);
    // All three ends fit in the limit although the clock wraps. Elapsed time must be an unsigned
    // difference: from 0xFFFFFFFF to 2 is 3, where a plain comparison would see time run
    // backwards.
    EXPECT_EQ(EndsOf(*ends.Get()), (Ends{4, 9, 16}));
}

TEST_F(EngineServicesTest, SentenceEndFailuresAreReportedAfterTheLockIsReleasedAndReturned)
{
    struct Case {
        const char* what;
        com::ComPtr<IDispatch> source;
        HRESULT result;
        LONG code;
    };
    // The failure decides the result even though the text before it already holds the whole
    // sentence "One.".
    auto failing = Source({u"One. Two"}, E_ACCESSDENIED);
    // A valid COM object without ITranslationSource. It returns E_FAIL, yet its report carries the
    // same code 13 as a source that fails.
    auto notASource = RecordingTranslationError::Create();
    const Case cases[] = {
        {"a source failing half-way", Dispatch(failing.Get()), E_ACCESSDENIED, 13},
        {"an object that is no source", static_cast<ITranslationError*>(notASource.Get()), E_FAIL, 13},
    };
    for (const Case& c : cases) {
        auto errors = CallingBackError::Create([this] { return AskFromAnotherThread(); });
        UINT end = 77;
        EXPECT_EQ(engine_->FindNextEnd(c.source.Get(), 0, static_cast<ITranslationError*>(errors.Get()), &end), c.result)
            << c.what;
        EXPECT_EQ(end, 77u);
        com::Variant ends;
        EXPECT_EQ(engine_->FindNextEndsTimed(c.source.Get(), 0, static_cast<ITranslationError*>(errors.Get()), 0,
                                             ends.ReleaseAndGetAddressOf()),
                  c.result)
            << c.what;
        EXPECT_EQ(ends.Get()->vt, VT_EMPTY);
        EXPECT_EQ(errors->codes, (std::vector<LONG>{c.code, c.code})) << c.what;
        // Each report got its answer of 1 from another thread, which could arrive only with the
        // engine's lock free at that moment.
        EXPECT_EQ(errors->answers, (std::vector<LONG>{1, 1})) << c.what;
        // Without an error object, or with one that is none, the result is the same.
        EXPECT_EQ(engine_->FindNextEnd(c.source.Get(), 0, nullptr, &end), c.result);
        auto notAnErrorObject = Source({});
        EXPECT_EQ(engine_->FindNextEnd(c.source.Get(), 0, Dispatch(notAnErrorObject.Get()), &end), c.result);
        // An error object that fails its report changes nothing either.
        auto refusing = RecordingTranslationError::Create();
        // Makes LogError itself return a failure, which must neither replace the result of the
        // search nor cause a second attempt.
        refusing->result = E_UNEXPECTED;
        EXPECT_EQ(engine_->FindNextEnd(c.source.Get(), 0, static_cast<ITranslationError*>(refusing.Get()), &end),
                  c.result);
        EXPECT_EQ(refusing->Reports().size(), 1u);
    }
    UINT end = 0;
    // A missing source is refused as a bad argument, unlike an object of the wrong kind, which
    // gives E_FAIL.
    EXPECT_EQ(engine_->FindNextEnd(nullptr, 0, nullptr, &end), E_INVALIDARG);
    com::Variant ends;
    EXPECT_EQ(engine_->FindNextEndsTimed(nullptr, 0, nullptr, 0, ends.ReleaseAndGetAddressOf()), E_INVALIDARG);
}

// A source that tells when the engine asked it for ITranslationSource, and whether its text
// was first read while the test still held the translation lock.
class WatchedSource final : public com::ComObject<WatchedSource, ITranslationSource> {
public:
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        // Signals before passing the query on, so the event tells that the engine asked, whatever
        // the answer was.
        if (riid == IID_ITranslationSource)
            queried.Set();
        return ComObject::QueryInterface(riid, object);
    }
    HRESULT ReadCharacters(BSTR* data) override
    {
        // The first read alone decides readWhileHeld and supplies the whole text; later reads
        // would come after the release and say nothing new.
        if (reads++ == 0) {
            readWhileHeld = !released;
            return com::Bstr(u"One. Two.").CopyTo(data);
        }
        return com::Bstr(u"").CopyTo(data);
    }
    // Manual reset keeps the event set, so the test can look at it long after the query.
    base::Event queried{base::Event::ResetMode::Manual};
    // Atomic because the test's thread writes it while the request's thread reads it.
    std::atomic<bool> released{false};
    std::atomic<bool> readWhileHeld{false};
    std::atomic<int> reads{0};
};

// A chain inside a token holds the translation lock: a sentence-end request made meanwhile
// builds its stream, waits for the lock, and reads its source only once the chain lets go.
TEST_F(EngineServicesTest, ASentenceEndRequestReadsItsSourceOnlyAfterTheTranslationLockIsReleased)
{
    base::Event locked{base::Event::ResetMode::Manual};
    base::Event letGo{base::Event::ResetMode::Manual};
    std::thread chain([&] {
        // Held for as long as the thread waits for letGo, in place of a chain at work.
        const std::lock_guard hold(TranslationLock());
        locked.Set();
        letGo.Wait();
    });
    // The request must not start until the lock is really taken, or it could get in first and read
    // its source without waiting.
    locked.Wait();
    base::Event waiting{base::Event::ResetMode::Manual};
    // Installed after the chain has the lock, so it is the request's wait that sets the event.
    // This replaces a sleep of guessed length.
    TranslationLock().SetWaitObserver([&] { waiting.Set(); });
    auto source = WatchedSource::Create();
    UINT end = 0;
    // On its own thread because the call blocks until the test lets the chain go.
    std::thread request([&] {
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        EXPECT_EQ(engine_->FindNextEnd(static_cast<ITranslationSource*>(source.Get()), 0, nullptr, &end), S_OK);
        CoUninitialize();
    });
    waiting.Wait();
    // Removed as soon as it has served, since the observer refers to a local event of this test.
    TranslationLock().SetWaitObserver({});
    // The request is now waiting for the lock and has already asked for the source interface, so
    // the stream is built before the wait.
    EXPECT_TRUE(source->queried.IsSet());
    // Set before the chain is let go. The other way round, a read made properly after the release
    // could still find the flag false and look too early.
    source->released = true;
    letGo.Set();
    // Both threads use locals of this test, and end is written by the request, so it is read after
    // the joins.
    chain.join();
    request.join();
    EXPECT_FALSE(source->readWhileHeld);
    EXPECT_EQ(end, 4u);
}

TEST_F(EngineServicesTest, TheFeatureTableThroughTheEngine)
{
    struct Case {
        const char16_t* name;
        LONG supported;
    };
    // Names match whatever their case, as udS shows, but otherwise exactly: a trailing space makes
    // UDs unknown. Unknown names and a null name are answered with 0 and S_OK, not with an error.
    const Case cases[] = {{u"TMAs", 1}, {u"udS", 1}, {u"AddSentencesToTMA", 1}, {u"UDs ", 0}, {u"", 0}, {nullptr, 0},
                          {u"\U0001F600", 0}};
    for (const Case& c : cases) {
        LONG supported = -1;
        // The temporary string lasts until the end of the full expression, and so through the
        // call. Null is passed on as null to reach that case.
        EXPECT_EQ(engine_->FeatureSupported(c.name == nullptr ? nullptr : com::Bstr(c.name).Get(), &supported), S_OK);
        EXPECT_EQ(supported, c.supported);
    }
}

TEST_F(EngineServicesTest, HasContextReadsThePreferencesWithoutMakingAny)
{
    const LONG locks = server::ServerLockCount();
    LONG result = -1;
    EXPECT_EQ(engine_->HasContext(&result), S_OK);
    EXPECT_EQ(result, 0);
    // Unlike the base form, this query answers 0 without creating a default set, so the lock count
    // does not move.
    EXPECT_EQ(server::ServerLockCount(), locks);
    // Either setting is enough, and a number other than zero counts as set, even with a leading
    // space or a minus sign. In the row with x, the -1 beside it already decides the answer.
    const struct {
        const char16_t* html;
        const char16_t* sgml;
        LONG result;
    } cases[] = {{u"0", u"0", 0}, {u"1", u"0", 1}, {u"0", u" 2", 1}, {u"x", u"-1", 1}, {u"", u"", 0}};
    for (const auto& c : cases) {
        // Both settings are written in each round because the engine keeps those of the round
        // before.
        SetPreference(*engine_, u"HTML", c.html);
        SetPreference(*engine_, u"SGML", c.sgml);
        EXPECT_EQ(engine_->HasContext(&result), S_OK);
        EXPECT_EQ(result, c.result) << text::ToUtf8(c.html) << " " << text::ToUtf8(c.sgml);
    }
}

TEST_F(EngineServicesTest, BuildContextCarriesTheMarkupOpenAtTheEnd)
{
    com::ComPtr<IDispatch> context;
    // Without the HTML or SGML setting the tag is ordinary text, so the context exists but holds
    // no strings. The null initial context is allowed.
    auto plain = Source({u"<b>Bold"});
    ASSERT_EQ(engine_->BuildContext(nullptr, Dispatch(plain.Get()), context.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(ContextStrings(context.Get()), std::vector<std::u16string>{});

    SetPreference(*engine_, u"HTML", u"1");
    auto initial = CallingBackContext::Create(std::vector<std::u16string>{u"<html>", u"<body>", u"<p>"},
                                              [this] { return AskFromAnotherThread(); });
    auto page = Source({u"<b>Bold"});
    ASSERT_EQ(engine_->BuildContext(static_cast<IStringArrayTranslationContext*>(initial.Get()), Dispatch(page.Get()),
                                    context.ReleaseAndGetAddressOf()),
              S_OK);
    // The three initial strings come first and in order, then the b element still open at the end
    // of the page, then one closing entry.
    EXPECT_EQ(ContextStrings(context.Get()), (std::vector<std::u16string>{u"<html>", u"<body>", u"<p>", u"<b>", u""}));
    // A single answer shows that the count was read once, and that the engine's lock was free
    // while it was.
    EXPECT_EQ(initial->answers, std::vector<LONG>{1});

    // An initial object without the string interface starts from nothing.
    auto notAContext = Source({});
    auto again = Source({u"<b>Bold"});
    ASSERT_EQ(engine_->BuildContext(Dispatch(notAContext.Get()), Dispatch(again.Get()), context.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(ContextStrings(context.Get()), (std::vector<std::u16string>{u"<b>", u""}));
    // The initial context may be missing, but the source may not.
    EXPECT_EQ(engine_->BuildContext(nullptr, nullptr, context.ReleaseAndGetAddressOf()), E_INVALIDARG);
}

// An SGML document's context is the markup open at its end, by the scheme its catalog
// names, after the initial strings.
TEST_F(EngineServicesTest, BuildContextOfAnSGMLDocument)
{
    TempFolder schemes;
    const std::filesystem::path scheme = schemes.Path() / "memo.scheme";
    std::ofstream(scheme, std::ios::binary) << "<QUILLMARKSGML>\n<TAG name=MEMO BREAKING>\n<TAG name=PARA BREAKING>\n";
    client::SGMLCatalogPrefFile catalog;
    catalog.WriteString("DocTypes0", std::u16string_view(u"-//Test//DTD Memo//EN"));
    catalog.WriteString("FilePath0", std::u16string_view(scheme.u16string()));
    SetPreference(*engine_, u"SGML", u"1");
    SetPreference(*engine_, u"SGMLPublicDocTypeID", u"-//Test//DTD Memo//EN");
    const auto initial = testing::StringContext::Create(std::vector<std::u16string>{u"<memo>"});
    // The first para is closed within the text and must leave no trace; only the second is still
    // open at the end.
    auto document = Source({u"<para>Closed.</para><para>Open"});
    com::ComPtr<IDispatch> context;
    ASSERT_EQ(engine_->BuildContext(static_cast<IStringArrayTranslationContext*>(initial.Get()),
                                    Dispatch(document.Get()), context.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(ContextStrings(context.Get()), (std::vector<std::u16string>{u"<memo>", u"<para>", u""}));
}

TEST_F(EngineServicesTest, ABuildContextFailureIsReportedThenReturned)
{
    SetPreference(*engine_, u"HTML", u"1");
    auto errors = CallingBackError::Create([this] { return AskFromAnotherThread(); });
    // BuildContext takes no error object of its own, so its reports go to the one set on the
    // engine.
    ASSERT_EQ(engine_->put_ErrorInterface(static_cast<ITranslationError*>(errors.Get())), S_OK);
    auto failing = Source({u"<p>One"}, E_ACCESSDENIED);
    com::ComPtr<IDispatch> context;
    EXPECT_EQ(engine_->BuildContext(nullptr, Dispatch(failing.Get()), context.ReleaseAndGetAddressOf()), E_ACCESSDENIED);
    // A failed call hands out no context, not even one with the markup read before the failure.
    EXPECT_EQ(context, nullptr);
    EXPECT_EQ(errors->codes, std::vector<LONG>{13});
    EXPECT_EQ(errors->answers, std::vector<LONG>{1});
}

// Its first failing string fails the context: reported, then returned, after one call.
TEST_F(EngineServicesTest, AnInitialContextFailingItsStringsFailsTheContext)
{
    SetPreference(*engine_, u"HTML", u"1");
    const auto errors = RecordingTranslationError::Create();
    ASSERT_EQ(engine_->put_ErrorInterface(static_cast<ITranslationError*>(errors.Get())), S_OK);
    const auto initial = testing::EndlessContext::Create();
    auto page = Source({u"<b>Bold"});
    com::ComPtr<IDispatch> context;
    EXPECT_EQ(engine_->BuildContext(static_cast<IStringArrayTranslationContext*>(initial.Get()), Dispatch(page.Get()),
                                    context.ReleaseAndGetAddressOf()),
              E_ACCESSDENIED);
    EXPECT_EQ(context, nullptr);
    // The engine gives up at the first string that fails and does not try the rest.
    EXPECT_EQ(initial->calls, 1);
    ASSERT_EQ(errors->Reports().size(), 1u);
    EXPECT_EQ(errors->Reports()[0].code, 13);
}

TEST_F(EngineServicesTest, TokensOfATextTable)
{
    // Engine tokens are made under a preference object passed by the caller; simple tokens need
    // none.
    com::ComPtr<IDispatch> preferences;
    ASSERT_EQ(engine_->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf()), S_OK);
    struct Case {
        std::u16string text;
        std::vector<std::u16string> engineTexts;
        std::vector<std::u16string> simpleTexts;
    };
    // The engine's list has one entry more than the simple one when there is text, and both are
    // empty when there is none. The last case gives its length of 9, since a constructor without
    // it would stop at the NUL and lose the rest of the input.
    const Case cases[] = {
        {u"", {}, {}},
        {u"We left.", {u"We", u" ", u"left", u".", u""}, {u"We", u" ", u"left", u"."}},
        {std::u16string(u"We\0 left.", 9), {u"We", u"", u""}, {u"We"}}, // read up to the NUL
    };
    for (const Case& c : cases) {
        const com::Bstr text(c.text);
        com::Variant ids;
        com::Variant texts;
        ASSERT_EQ(engine_->GetEngineTokens(preferences.Get(), text.Get(), ids.ReleaseAndGetAddressOf(),
                                           texts.ReleaseAndGetAddressOf()),
                  S_OK);
        std::vector<std::u16string> read;
        std::vector<LONG> kinds;
        // Kinds and texts are two parallel arrays, so besides the types and contents their lengths
        // must agree.
        EXPECT_EQ(ids.Get()->vt, VT_ARRAY | VT_I4);
        EXPECT_EQ(com::ReadVariantArray(*texts.Get(), &read), S_OK);
        EXPECT_EQ(com::ReadVariantArray(*ids.Get(), &kinds), S_OK);
        EXPECT_EQ(read, c.engineTexts);
        EXPECT_EQ(kinds.size(), read.size());
        // The same two variants are used again; taking their address through the releasing call
        // frees the arrays from the call before.
        ASSERT_EQ(engine_->GetSimpleTokens(text.Get(), ids.ReleaseAndGetAddressOf(), texts.ReleaseAndGetAddressOf()),
                  S_OK);
        EXPECT_EQ(com::ReadVariantArray(*texts.Get(), &read), S_OK);
        EXPECT_EQ(com::ReadVariantArray(*ids.Get(), &kinds), S_OK);
        EXPECT_EQ(read, c.simpleTexts);
        EXPECT_EQ(kinds.size(), read.size());
    }
    com::Variant ids;
    com::Variant texts;
    EXPECT_EQ(engine_->GetEngineTokens(nullptr, nullptr, ids.ReleaseAndGetAddressOf(), texts.ReleaseAndGetAddressOf()),
              E_INVALIDARG);
    // Here the missing argument is the output for the kinds. A null text, tried next, is accepted
    // and gives no tokens.
    EXPECT_EQ(engine_->GetSimpleTokens(nullptr, nullptr, texts.ReleaseAndGetAddressOf()), E_INVALIDARG);
    ASSERT_EQ(engine_->GetSimpleTokens(nullptr, ids.ReleaseAndGetAddressOf(), texts.ReleaseAndGetAddressOf()), S_OK);
    std::vector<std::u16string> none;
    EXPECT_EQ(com::ReadVariantArray(*texts.Get(), &none), S_OK);
    EXPECT_TRUE(none.empty());
}

// A megabyte of text and texts with unpaired surrogates: the engine's tokens give the text
// back whole, a kind for each.
TEST_F(EngineServicesTest, EngineTokensOfLargeAndUnusualTexts)
{
    com::ComPtr<IDispatch> preferences;
    ASSERT_EQ(engine_->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf()), S_OK);
    std::u16string megabyte;
    // Adds whole sentences of 13 units until the size reaches 1048576, which takes 80660 copies
    // and ends at 1048580 units.
    while (megabyte.size() < (1u << 20))
        megabyte += u"We like tea. ";
    // The first text has a lone high and a lone low surrogate kept apart by other characters. The
    // second has them side by side in reverse order, which does not make a pair either.
    const std::u16string unpaired[] = {u"a\xD800 b\xDC00.", u"\xDC00\xD800"};
    for (const std::u16string& text : {megabyte, unpaired[0], unpaired[1]}) {
        SCOPED_TRACE(text.size());
        com::Variant ids;
        com::Variant texts;
        ASSERT_EQ(engine_->GetEngineTokens(preferences.Get(), com::Bstr(text).Get(), ids.ReleaseAndGetAddressOf(),
                                           texts.ReleaseAndGetAddressOf()),
                  S_OK);
        std::vector<std::u16string> read;
        std::vector<LONG> kinds;
        ASSERT_EQ(com::ReadVariantArray(*texts.Get(), &read), S_OK);
        ASSERT_EQ(com::ReadVariantArray(*ids.Get(), &kinds), S_OK);
        EXPECT_EQ(kinds.size(), read.size());
        // Joining the pieces in order must give the input again, so a dropped, repeated or
        // replaced unit would show wherever it happened.
        std::u16string joined;
        for (const std::u16string& piece : read)
            joined += piece;
        EXPECT_EQ(joined, text);
    }
}

TEST_F(EngineServicesTest, AnalyzeFileHandsOutADocumentOnlyForSGMLNames)
{
    auto source = Source({u"<!DOCTYPE memo PUBLIC \"-//Test//DTD Memo//EN\"><memo>"});
    com::ComPtr<IDispatch> document;
    // The extension is recognised in capitals too.
    EXPECT_EQ(engine_->AnalyzeFile(com::Bstr(u"x.SGM").Get(), Dispatch(source.Get()), document.ReleaseAndGetAddressOf()),
              S_OK);
    com::ComPtr<IQuillmarkSGMLDocument> sgml;
    ASSERT_EQ(document.As(&sgml), S_OK);
    com::Bstr type;
    EXPECT_EQ(sgml->GetDocType(type.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(type.View(), u"-//Test//DTD Memo//EN");
    // Only the extension of the last path part counts, so an earlier .sgml or a folder called
    // dir.sgm is not enough. A null name is treated like a name without the extension: S_OK and no
    // document.
    for (const char16_t* name : {u"x.sgml.txt", u"dir.sgm/x", u"x", static_cast<const char16_t*>(nullptr)}) {
        com::ComPtr<IDispatch> none;
        EXPECT_EQ(engine_->AnalyzeFile(name == nullptr ? nullptr : com::Bstr(name).Get(), Dispatch(source.Get()),
                                       none.ReleaseAndGetAddressOf()),
                  S_OK);
        EXPECT_EQ(none, nullptr);
    }
}

} // namespace
} // namespace enja
