/*
 * Checks that dictionary entries export to an XML text and that such a text imports into a user
 * dictionary. The fixture stores a verb and a noun in Words.WQUEJ, leaves Empty.WQUEJ as a target
 * for imports, and takes its interfaces from one manager. Tests get entry objects from look-ups,
 * export them in a VARIANT array, import texts taken from an export or built by Exchange and
 * NounEntry, and read the target back as stored records. Refused entries are judged by the error
 * reports, and completion or cancelling by what the Progress object was told.
 */
#include "engine/enja/dictservice/COM_UDEntryGroup_EJ.h"
#include "engine/enja/dictservice/UDEntryRef.h"
#include "engine/enja/dictservice/UDFileEJROT.h"
#include "engine/enja/dictservice/browsing/DictionaryBrowsingManager.h"
#include "engine/enja/dictservice/browsing/test/BrowsingTestSupport.h"
#include "engine/enja/dictservice/test/DictServiceFixtures.h"
#include "engine/enja/services/test/TemporaryDictionaryFolders.h"
#include "platform/com/SafeArray.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace enja {
namespace {

using namespace enja::testing;
using Texts = std::vector<std::u16string>;

// A progress client that records what it is told and can ask for a stop: from the count failFrom
// on, every note returns failure. The default of 1 << 30 is far above the counts reached here, so
// a plain Progress never stops anything.
class Progress final : public com::ComObject<Progress, ISimpleTranslationProgress> {
public:
    // With 0 the tests below expect a note for each position or child, such as 1, 2, 3, 4 for an
    // export of four objects.
    HRESULT get_NotificationFrequency(float* value) override
    {
        *value = 0;
        return S_OK;
    }
    HRESULT NoteBytesProcessed(int count) override
    {
        counts.push_back(count);
        return count >= failFrom ? failure : S_OK;
    }
    // Kept as a list, so that a second call would show. The tests expect 1 after a run to the end
    // and 0 after a cancel.
    HRESULT Done(LONG terminatedNormally) override
    {
        done.push_back(terminatedNormally);
        return S_OK;
    }
    std::vector<int> counts;
    std::vector<LONG> done;
    int failFrom = 1 << 30;
    HRESULT failure = E_ABORT;
};

class ExchangeTest : public TemporaryDictionaryFolders {
protected:
    ExchangeTest()
    {
        InstallEngineRules();
        std::filesystem::create_directories(User("USER", "Words.WQUEJ").parent_path());
        UDEntryInOSS_EX verb = test::MakeEntry(kUDVerb, 1, {u"paint", u"painted", u"painted", u"paints", u"painting"},
                                               "塗る");
        verb.postposition[0] = u"を";
        verb.semanticSlot = {u"animate abstract", u"automatic", u""};
        verb.preference = 1;
        UDEntryInOSS_EX noun = test::Noun(u"cat", u"cats", "猫");
        noun.semanticSlot[0] = u"automatic";
        // The files are filled before the manager exists, and Fill lets go of each on return. The
        // verb goes in first, yet the dictionary keeps its entries in order of headword, so cat
        // comes before paint when they are read back.
        Fill("Words.WQUEJ", {verb, noun});
        Fill("Empty.WQUEJ", {});
        com::ComPtr<IDispatch> made;
        EXPECT_EQ(CreateDictionaryBrowsingManager(Dispatch(preferences), made.ReleaseAndGetAddressOf()), S_OK);
        made->QueryInterface(IID_IDictionaryBrowsing_ExportImport, exchange.ReleaseAndGetVoidAddress());
        made->QueryInterface(IID_IDictionaryBrowsing_ExportEntry, pieces.ReleaseAndGetVoidAddress());
        made->QueryInterface(IID_IDictionaryBrowsing_Lookup, lookup.ReleaseAndGetVoidAddress());
    }

    // Adds the entries to a new dictionary file, or with mode 1 to an existing one.
    void Fill(const char* name, const std::vector<UDEntryInOSS_EX>& entries, LONG mode = 0)
    {
        const com::ComPtr<IDispatch> file = OpenSharedUDFile(User("USER", name), mode);
        com::ComPtr<IUDFile> stored;
        file->QueryInterface(IID_IUDFile, stored.ReleaseAndGetVoidAddress());
        for (const UDEntryInOSS_EX& entry : entries)
            EXPECT_EQ(stored->AddEntry(test::Group(entry).Get(), nullptr), S_OK);
    }

    std::vector<com::ComPtr<IDispatch>> LookUp(const char16_t* text, const char16_t* mode = u"ExactMatch")
    {
        com::ComPtr<RecordingCallback> callback = RecordingCallback::Create();
        EXPECT_EQ(lookup->Lookup(com::Bstr(text).Get(), com::Bstr(u"SourceText").Get(), com::Bstr(mode).Get(),
                                 com::Bstr(u"AnyPOS").Get(), callback.Get()),
                  S_OK);
        EXPECT_TRUE(callback->WaitForEnd());
        // The items are copied while the lock is held, and the copies keep the entries alive after
        // the callback is gone.
        std::lock_guard hold(callback->lock);
        return callback->items;
    }

    // The stored entries of a dictionary, in its order.
    std::vector<UDEntryInOSS_EX> Stored(const char* name)
    {
        const com::ComPtr<IDispatch> file = OpenSharedUDFile(User("USER", name), 1);
        com::ComPtr<IUDFile> entries;
        file->QueryInterface(IID_IUDFile, entries.ReleaseAndGetVoidAddress());
        com::ComPtr<IUDEntryBidirectionalIterator> all;
        EXPECT_EQ(entries->AllEntries(all.ReleaseAndGetAddressOf()), S_OK);
        std::vector<UDEntryInOSS_EX> stored;
        VARIANT_BOOL atEnd = VARIANT_FALSE;
        while (all->get_AtEnd(&atEnd) == S_OK && atEnd == VARIANT_FALSE) {
            com::ComPtr<IUDEntryGroup> group;
            EXPECT_EQ(all->get_Current(group.ReleaseAndGetAddressOf()), S_OK);
            stored.push_back(UDEntryFromGroup(group.Get()));
            EXPECT_EQ(all->Next(), S_OK);
        }
        return stored;
    }

    static com::Variant DispatchArray(const std::vector<IDispatch*>& objects)
    {
        com::Variant value;
        EXPECT_EQ(com::MakeVariantArray(std::span<IDispatch* const>(objects), value.ReleaseAndGetAddressOf()), S_OK);
        return value;
    }

    std::u16string Export(const std::vector<IDispatch*>& objects, IDispatch* progress = nullptr)
    {
        com::Bstr text;
        // The temporary array lives until the end of the whole expression, so it outlasts the call
        // that reads it.
        EXPECT_EQ(exchange->Export(*DispatchArray(objects).Get(), progress, text.ReleaseAndGetAddressOf()), S_OK);
        return text.String();
    }

    // Hands back the result unchecked, unlike Export, because several tests expect an import to be
    // refused.
    HRESULT Import(const char16_t* name, std::u16string_view text, IDispatch* progress = nullptr,
                   IDispatch* errors = nullptr)
    {
        return exchange->Import(com::Bstr(name).Get(), com::Bstr(text).Get(), progress, errors);
    }

    com::ComPtr<TranslationPreferences> preferences = PreferencesNaming({u"Words.WQUEJ", u"Empty.WQUEJ", kMain});
    com::ComPtr<IDictionaryBrowsing_ExportImport> exchange;
    com::ComPtr<IDictionaryBrowsing_ExportEntry> pieces;
    com::ComPtr<IDictionaryBrowsing_Lookup> lookup;
};

// Compared with exports to the last character, so the CRLF ends and the missing indentation count.
// Exchange wraps import texts in the same two strings.
const std::u16string kHeader = u"<?xml version=\"1.0\"?>\r\n<DictEntryExportData version=\"1.0\">\r\n";
const std::u16string kFooter = u"</DictEntryExportData>\r\n";

TEST_F(ExchangeTest, ExportsSystemEntriesAsTheFormatLaysThemDownAndAddsUserPostpositions)
{
    const auto writer = LookUp(u"writer");
    const auto paint = LookUp(u"paint");
    ASSERT_EQ(writer.size(), 1u);
    ASSERT_EQ(paint.size(), 1u);
    // Element names are the inflection names with the blanks replaced, as XML names cannot hold
    // any: Noun Base Form becomes Noun-Base-Form. A semantic slot without values is still written,
    // as an element with no children.
    const std::u16string writerEntry = u"\t<Entry>\r\n"
                                       u"\t\t<Language Name=\"English\">\r\n"
                                       u"\t\t\t<POS>Noun</POS>\r\n"
                                       u"\t\t\t<Inflections>\r\n"
                                       u"\t\t\t\t<Singular>writer</Singular>\r\n"
                                       u"\t\t\t</Inflections>\r\n"
                                       u"\t\t</Language>\r\n"
                                       u"\t\t<Language Name=\"Japanese\">\r\n"
                                       u"\t\t\t<POS>Noun</POS>\r\n"
                                       u"\t\t\t<Inflections>\r\n"
                                       u"\t\t\t\t<Noun-Base-Form>作家</Noun-Base-Form>\r\n"
                                       u"\t\t\t</Inflections>\r\n"
                                       u"\t\t</Language>\r\n"
                                       u"\t\t<Semantics>\r\n"
                                       u"\t\t\t<Slot Name=\"1\">\r\n"
                                       u"\t\t\t</Slot>\r\n"
                                       u"\t\t</Semantics>\r\n"
                                       u"\t</Entry>\r\n";
    const std::u16string text = Export({writer[0].Get(), paint[0].Get()});
    ASSERT_TRUE(text.starts_with(kHeader + writerEntry));
    // The user entry ends with its one postposition, after every field of the format.
    EXPECT_TRUE(text.ends_with(u"\t\t<PreferredPOS></PreferredPOS>\r\n"
                               u"\t\t<Postposition1>を</Postposition1>\r\n"
                               u"\t</Entry>\r\n" +
                               kFooter));
    // An unused second postposition is left out, not written as an empty element the way
    // PreferredPOS is.
    EXPECT_EQ(text.find(u"Postposition2"), std::u16string::npos);

    // Header, each entry and footer make the same text.
    com::Bstr header, first, second, footer;
    // A client can write a long export piece by piece; joined in this order the parts must equal
    // the text of one Export call, with no separator between them.
    ASSERT_EQ(pieces->GetExportHeader(header.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(pieces->ExportOneEntry(writer[0].Get(), first.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(pieces->ExportOneEntry(paint[0].Get(), second.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(pieces->GetExportFooter(footer.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(header.String() + first.String() + second.String() + footer.String(), text);
    EXPECT_EQ(first.String(), writerEntry);

    com::Bstr suffix;
    ASSERT_EQ(exchange->get_FileSuffix(suffix.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(suffix.String(), u".xml");
}

TEST_F(ExchangeTest, ProgressCountsEveryPositionAndCannotStopAnExport)
{
    const auto writer = LookUp(u"writer");
    ASSERT_EQ(writer.size(), 1u);
    const com::ComPtr<Progress> notAnEntry = Progress::Create();
    com::ComPtr<Progress> progress = Progress::Create();
    progress->failFrom = 1;
    const std::u16string text =
        Export({notAnEntry.Get(), writer[0].Get(), nullptr, writer[0].Get()}, progress.Get());
    EXPECT_EQ(progress->counts, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(progress->done, std::vector<LONG>{1});
    com::Bstr one;
    ASSERT_EQ(pieces->ExportOneEntry(writer[0].Get(), one.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(text, kHeader + one.String() + one.String() + kFooter);

    progress = Progress::Create();
    // An empty array is no error: header and footer alone come out, and Done is still called.
    EXPECT_EQ(Export({}, progress.Get()), kHeader + kFooter);
    EXPECT_EQ(progress->done, std::vector<LONG>{1});
    com::Bstr none;
    EXPECT_EQ(pieces->ExportOneEntry(notAnEntry.Get(), none.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(none.String(), u"");
}

TEST_F(ExchangeTest, ExportReadsOnlyArraysOfObjects)
{
    const auto writer = LookUp(u"writer");
    ASSERT_EQ(writer.size(), 1u);
    com::Bstr one;
    ASSERT_EQ(pieces->ExportOneEntry(writer[0].Get(), one.ReleaseAndGetAddressOf()), S_OK);
    const std::u16string withWriter = kHeader + one.String() + kFooter;

    com::Variant dispatches = DispatchArray({writer[0].Get()});
    SAFEARRAYBOUND bound{2, 0};
    com::Variant unknowns;
    // Only element 0 is set. SafeArrayCreate clears the rest, so element 1 is the null that the
    // export has to pass over.
    unknowns->parray = SafeArrayCreate(VT_UNKNOWN, 1, &bound);
    unknowns->vt = VT_ARRAY | VT_UNKNOWN;
    LONG at = 0;
    // For an array of interfaces SafeArrayPutElement takes the pointer itself, not its address,
    // and adds a reference; for the VARIANT array below it takes the address of the VARIANT and
    // copies it.
    SafeArrayPutElement(unknowns->parray, &at, static_cast<IUnknown*>(writer[0].Get()));
    com::Variant variants;
    variants->parray = SafeArrayCreate(VT_VARIANT, 1, &bound);
    variants->vt = VT_ARRAY | VT_VARIANT;
    com::Variant number(LONG{42});
    SafeArrayPutElement(variants->parray, &at, number.Get());
    at = 1;
    com::Variant object(writer[0].Get());
    SafeArrayPutElement(variants->parray, &at, object.Get());
    // A by-reference array points at a variable holding the SAFEARRAY pointer, so held has to live
    // as long as byReference. dispatches remains the owner; byReference is a bare VARIANT that
    // frees nothing.
    SAFEARRAY* held = dispatches->parray;
    VARIANT byReference{};
    byReference.vt = VT_ARRAY | VT_DISPATCH | VT_BYREF;
    byReference.pparray = &held;
    com::Variant texts;
    ASSERT_EQ(com::MakeVariantArray(std::vector<std::u16string>{u"a"}, VT_BSTR, texts.ReleaseAndGetAddressOf()), S_OK);
    com::Variant numbers;
    ASSERT_EQ(com::MakeVariantArray(std::vector<LONG>{1}, numbers.ReleaseAndGetAddressOf()), S_OK);
    // One element by one element of the right type, so the number of dimensions is the only reason
    // to refuse it.
    SAFEARRAYBOUND square[2] = {{1, 0}, {1, 0}};
    com::Variant twoDimensions;
    twoDimensions->parray = SafeArrayCreate(VT_DISPATCH, 2, square);
    twoDimensions->vt = VT_ARRAY | VT_DISPATCH;
    com::Variant plain(writer[0].Get());
    com::Variant empty;

    struct Case {
        const char* what;
        const VARIANT* value;
        HRESULT result;
        std::u16string text;
    };
    const Case cases[] = {
        {"VT_DISPATCH array", dispatches.Get(), S_OK, withWriter},
        {"VT_UNKNOWN array with a null", unknowns.Get(), S_OK, withWriter},
        {"VT_VARIANT array with a number", variants.Get(), S_OK, withWriter},
        {"by reference", &byReference, S_OK, withWriter},
        {"VT_BSTR array", texts.Get(), E_INVALIDARG, u""},
        {"VT_I4 array", numbers.Get(), E_INVALIDARG, u""},
        {"two dimensions", twoDimensions.Get(), E_INVALIDARG, u""},
        {"plain object", plain.Get(), E_INVALIDARG, u""},
        {"VT_EMPTY", empty.Get(), E_INVALIDARG, u""},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a refusal must show as an empty text and not as what the
        // last case left.
        com::Bstr text;
        EXPECT_EQ(exchange->Export(*c.value, nullptr, text.ReleaseAndGetAddressOf()), c.result) << c.what;
        EXPECT_EQ(text.String(), c.text) << c.what;
    }
    EXPECT_EQ(exchange->Export(*dispatches.Get(), nullptr, nullptr), E_POINTER);
}

TEST_F(ExchangeTest, AnExportedUserDictionaryImportsWithEveryField)
{
    auto items = LookUp(u"", u"AllEntries");
    std::vector<IDispatch*> userItems;
    for (const auto& item : items)
        if (DictionaryLookupResultEntry_UDEntryRef(item.Get()).IsEntry())
            userItems.push_back(item.Get());
    ASSERT_EQ(userItems.size(), 2u);
    com::ComPtr<IDictionaryLookupResultEntry_LearningData> learning;
    userItems[0]->QueryInterface(IID_IDictionaryLookupResultEntry_LearningData, learning.ReleaseAndGetVoidAddress());
    const std::u16string text = Export(userItems);

    const com::ComPtr<Progress> progress = Progress::Create();
    const com::ComPtr<test::FakeTranslationError> errors = test::FakeTranslationError::Create();
    // The target has to be the empty dictionary: in Words.WQUEJ both entries would be reported as
    // already stored.
    EXPECT_EQ(Import(u"Empty.WQUEJ", text, progress.Get(), errors.Get()), S_OK);
    EXPECT_EQ(progress->done, std::vector<LONG>{1});
    EXPECT_TRUE(errors->reports.empty());
    const auto original = Stored("Words.WQUEJ");
    const auto imported = Stored("Empty.WQUEJ");
    ASSERT_EQ(imported.size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        // The fields after Equals are compared on their own, so the round trip is proved for them
        // whatever Equals takes into account.
        EXPECT_TRUE(imported[i].Equals(original[i])) << i;
        EXPECT_EQ(imported[i].preference, original[i].preference) << i;
        EXPECT_EQ(imported[i].postposition, original[i].postposition) << i;
        EXPECT_EQ(imported[i].semanticSlot, original[i].semanticSlot) << i;
    }
}

// The Japanese side of a user's verb and adjective is exported in every form the schema
// lists for it, each conjugated from the stored word by the pattern of its form.
TEST_F(ExchangeTest, UserVerbsAndAdjectivesExportTheirJapaneseConjugated)
{
    UDEntryInOSS_EX verb =
        test::MakeEntry(kUDVerb, 1, {u"scribble", u"scribbled", u"scribbled", u"scribbles", u"scribbling"}, "書く");
    // 書く could inflect in more than one way, so the stored past form names the pattern: 書いた leads
    // to 書いて for the て form. ruddy below sets none and is exported as Automatic.
    verb.translationInflection = u"書いた";
    verb.postposition[0] = u"を";
    Fill("Empty.WQUEJ", {verb, test::MakeEntry(kUDAdjective, 1, {u"ruddy"}, "赤い")}, 1);
    struct Case {
        const char16_t* headword;
        std::u16string japanese;
    };
    const Case cases[] = {
        {u"scribble", u"\t\t<Language Name=\"Japanese\">\r\n"
                      u"\t\t\t<POS>Verb</POS>\r\n"
                      u"\t\t\t<InflectionPattern>書いた</InflectionPattern>\r\n"
                      u"\t\t\t<Inflections>\r\n"
                      u"\t\t\t\t<Past>書いた</Past>\r\n"
                      u"\t\t\t\t<Verb-Base-Form>書く</Verb-Base-Form>\r\n"
                      u"\t\t\t\t<Verb-Causative>書かせ</Verb-Causative>\r\n"
                      u"\t\t\t\t<Verb-Negative>書かな</Verb-Negative>\r\n"
                      u"\t\t\t\t<Verb-Passive>書かれ</Verb-Passive>\r\n"
                      u"\t\t\t\t<Verb-Present>書く</Verb-Present>\r\n"
                      u"\t\t\t\t<Verb-TE-Form>書いて</Verb-TE-Form>\r\n"
                      u"\t\t\t</Inflections>\r\n"
                      u"\t\t</Language>\r\n"},
        {u"ruddy", u"\t\t<Language Name=\"Japanese\">\r\n"
                   u"\t\t\t<POS>Adjective</POS>\r\n"
                   u"\t\t\t<InflectionPattern>Automatic</InflectionPattern>\r\n"
                   u"\t\t\t<Inflections>\r\n"
                   u"\t\t\t\t<Adjective-Attributive>赤い</Adjective-Attributive>\r\n"
                   u"\t\t\t\t<Adjective-Base-Form>赤い</Adjective-Base-Form>\r\n"
                   u"\t\t\t\t<Adjective-Negative>赤くな</Adjective-Negative>\r\n"
                   u"\t\t\t\t<Adjective-Past>赤かった</Adjective-Past>\r\n"
                   u"\t\t\t\t<Adjective-Past-Negative>赤くありません</Adjective-Past-Negative>\r\n"
                   u"\t\t\t\t<Adjective-Present>赤い</Adjective-Present>\r\n"
                   u"\t\t\t</Inflections>\r\n"
                   u"\t\t</Language>\r\n"},
    };
    for (const Case& c : cases) {
        const auto found = LookUp(c.headword);
        ASSERT_EQ(found.size(), 1u) << text::ToUtf8(c.headword);
        const std::u16string text = Export({found[0].Get()});
        EXPECT_NE(text.find(c.japanese), std::u16string::npos) << text::ToUtf8(text);
    }
}

// An exchange text of the given entries.
std::u16string Exchange(const std::u16string& entries)
{
    return kHeader + entries + kFooter;
}

// Builds one entry without any layout, which the import does not need. The texts go in unescaped,
// so they must not hold markup characters; more is placed after the two languages, where fields
// such as LearningData and Postposition3 stand.
std::u16string NounEntry(const char16_t* singular, const char16_t* translation, const std::u16string& more = u"",
                         const std::u16string& plural = u"")
{
    return u"<Entry><Language Name=\"English\"><POS>Noun</POS><Inflections><Singular>" + std::u16string(singular) +
           u"</Singular><Plural>" + plural + u"</Plural></Inflections></Language><Language Name=\"Japanese\"><POS>Noun</POS><Inflections>"
           u"<Noun-Base-Form>" +
           std::u16string(translation) + u"</Noun-Base-Form></Inflections></Language>" + more + u"</Entry>";
}

std::vector<std::u16string> Headwords(const std::vector<UDEntryInOSS_EX>& entries)
{
    std::vector<std::u16string> words;
    for (const auto& entry : entries)
        words.push_back(entry.form[0]);
    return words;
}

TEST_F(ExchangeTest, RefusedEntriesAreReportedAndTheImportGoesOn)
{
    // Five entries, of which the first four are refused for different reasons. The plural cats
    // makes the first equal to the stored cat. hen comes last, so it arrives only if the import
    // carries on past every refusal.
    const std::u16string text = Exchange(
        NounEntry(u"cat", u"猫", u"", u"cats") +                                     // already stored
        NounEntry(u"dog", u"犬", u"<LearningData><Singular>1.5</Singular></LearningData>") + // count out of range
        u"<Entry><Language Name=\"English\"><Inflections><Singular>cow</Singular></Inflections><POS>Noun</POS>"
        u"</Language><Language Name=\"Japanese\"><POS>Noun</POS><Inflections><Noun-Base-Form>牛</Noun-Base-Form>"
        u"</Inflections></Language></Entry>" + // inflections before the part of speech
        u"<Entry><Language Name=\"English\"><POS>Special</POS></Language></Entry>" +
        NounEntry(u"hen", u"鶏", u"<Postposition3>が</Postposition3><PreferredPOS>0</PreferredPOS>"));
    const com::ComPtr<test::FakeTranslationError> errors = test::FakeTranslationError::Create();
    const com::ComPtr<Progress> progress = Progress::Create();
    EXPECT_EQ(Import(u"Words.WQUEJ", text, progress.Get(), errors.Get()), S_OK);
    EXPECT_EQ(progress->counts, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(progress->done, std::vector<LONG>{1});
    std::vector<std::pair<LONG, LONG>> told;
    for (const auto& report : errors->reports)
        told.emplace_back(report.errorCode, report.severity);
    // The cow entry has no English form: its validation reports the missing form first.
    ASSERT_GE(told.size(), 4u);
    EXPECT_EQ(told[0], (std::pair<LONG, LONG>{152, 2}));
    EXPECT_EQ(told[1], (std::pair<LONG, LONG>{153, 3}));
    // How many problems the cow entry reports is left open, so the last two reports are found from
    // the end: the 153 that closes cow and the 154 of the Special entry.
    EXPECT_EQ(told[told.size() - 2], (std::pair<LONG, LONG>{153, 3}));
    EXPECT_EQ(told.back(), (std::pair<LONG, LONG>{154, 3}));
    const auto stored = Stored("Words.WQUEJ");
    EXPECT_EQ(Headwords(stored), (std::vector<std::u16string>{u"cat", u"hen", u"paint"}));
    // hen is at index 1 in the sorted dictionary. Its PreferredPOS of 0 in the text is stored as
    // preference 1.
    EXPECT_EQ(stored[1].preference, 1u);
}

TEST_F(ExchangeTest, TextsThatAreNoExchangeImportNothing)
{
    struct Case {
        const char* what;
        std::u16string text;
        HRESULT result;
        std::vector<LONG> done;
    };
    // A text that does not parse fails before any work, so Done is never called. The texts that
    // parse are accepted: an unknown root, or parts without the names they need, import nothing
    // but still end normally. The other root holds a complete entry, so it is the root that keeps
    // owl out.
    const Case cases[] = {
        {"not XML", u"<DictEntryExportData><Entry>", E_INVALIDARG, {}},
        {"empty", u"", E_INVALIDARG, {}},
        {"another root", u"<Other>" + NounEntry(u"owl", u"梟") + u"</Other>", S_OK, {1}},
        {"no entries", Exchange(u""), S_OK, {1}},
        {"language without a name",
         Exchange(u"<Entry><Language><POS>Noun</POS></Language></Entry>"), S_OK, {1}},
        {"slot without a name",
         Exchange(u"<Entry><Semantics><Slot><I-0>animate</I-0></Slot><!-- note --></Semantics></Entry>"), S_OK, {1}},
    };
    for (const Case& c : cases) {
        const com::ComPtr<Progress> progress = Progress::Create();
        EXPECT_EQ(Import(u"Empty.WQUEJ", c.text, progress.Get()), c.result) << c.what;
        EXPECT_EQ(progress->done, c.done) << c.what;
    }
    EXPECT_TRUE(Stored("Empty.WQUEJ").empty());
    // The text is acceptable here, so the name is what is refused: once for its case, and once for
    // being kMain, which the preferences list but which takes no imports.
    EXPECT_EQ(Import(u"empty.wquej", Exchange(u""), nullptr), E_INVALIDARG);
    EXPECT_EQ(Import(kMain.c_str(), Exchange(u""), nullptr), E_INVALIDARG);
}

// Progress is told after each child of the root has been read, so the child at which the
// client stops is kept with those before it.
TEST_F(ExchangeTest, ACancelKeepsTheEntriesBeforeIt)
{
    const std::u16string text =
        Exchange(NounEntry(u"owl", u"梟") + NounEntry(u"ant", u"蟻") + NounEntry(u"bee", u"蜂") + NounEntry(u"elk", u"鹿"));
    const com::ComPtr<Progress> progress = Progress::Create();
    // bee is the third child: it is stored, then the note of 3 fails and elk is never stored. The
    // import still returns S_OK, and only Done with 0 tells of the cancel.
    progress->failFrom = 3;
    EXPECT_EQ(Import(u"Empty.WQUEJ", text, progress.Get()), S_OK);
    EXPECT_EQ(progress->done, std::vector<LONG>{0});
    // The entries come back sorted by headword, not in the order owl, ant, bee of the import.
    EXPECT_EQ(Headwords(Stored("Empty.WQUEJ")), (std::vector<std::u16string>{u"ant", u"bee", u"owl"}));

    // A progress object that is no progress interface ends the import at the first child.
    const com::ComPtr<test::FakeTranslationError> notProgress = test::FakeTranslationError::Create();
    EXPECT_EQ(Import(u"Empty.WQUEJ", Exchange(NounEntry(u"yak", u"犛")), notProgress.Get()), E_NOINTERFACE);
}

TEST_F(ExchangeTest, MissingPostpositionsAreCompletedFromTheMenu)
{
    // Makes a verb entry with five forms by adding regular endings, and puts after behind each:
    // pin with " on" gives pin on, pined on, pins on and pining on. The spelling does not matter
    // to the import. Xrd-Person stands for 3rd Person because an XML name cannot begin with a
    // digit. No postposition is written, which is what the test needs.
    auto verb = [](const char16_t* infinitive, const char16_t* subtype, const char16_t* after = u"") {
        const std::u16string word(infinitive);
        const std::u16string tail(after);
        return u"<Entry><Language Name=\"English\"><POS>Verb</POS><SubPOS>" + std::u16string(subtype) +
               u"</SubPOS><Inflections><Infinitive>" + word + tail + u"</Infinitive><Past>" + word + u"ed" + tail +
               u"</Past><Past-Participle>" + word + u"ed" + tail + u"</Past-Participle><Xrd-Person>" + word + u"s" +
               tail + u"</Xrd-Person><Present-Participle>" + word + u"ing" + tail +
               u"</Present-Participle></Inflections></Language><Language Name=\"Japanese\"><POS>Verb</POS>"
               u"<Inflections><Verb-Base-Form>見る</Verb-Base-Form></Inflections></Language></Entry>";
    };
    const com::ComPtr<test::FakeTranslationError> errors = test::FakeTranslationError::Create();
    EXPECT_EQ(Import(u"Empty.WQUEJ",
                     Exchange(verb(u"jot", u"Transitive") + verb(u"pin", u"Transitive/Preposition", u" on") +
                              verb(u"nod", u"Intransitive")),
                     nullptr, errors.Get()),
              S_OK);
    std::vector<LONG> codes;
    for (const auto& report : errors->reports)
        codes.push_back(report.errorCode);
    // Three postpositions are filled in, one for jot and two for pin on, and 151 is told three
    // times. nod has an empty menu to choose from and stays without.
    EXPECT_EQ(codes, (std::vector<LONG>{151, 151, 151}));
    const auto stored = Stored("Empty.WQUEJ");
    ASSERT_EQ(Headwords(stored), (std::vector<std::u16string>{u"jot", u"nod", u"pin on"}));
    // The records are sorted: jot, nod, pin on. So index 1 is nod, the last verb of the text.
    EXPECT_EQ(stored[0].postposition, (std::array<std::u16string, 2>{u"を", u""}));
    EXPECT_EQ(stored[1].postposition, (std::array<std::u16string, 2>{u"", u""}));
    EXPECT_EQ(stored[2].postposition, (std::array<std::u16string, 2>{u"を", u"を"}));
}

// Notes the name of the dictionary alone, with "!" added if an entry came with the event. An
// import is announced without entries, so the expected text has no mark.
class ChangeWatcher final : public com::ComObject<ChangeWatcher, IDictionaryChangeWatcher> {
public:
    HRESULT DictionaryChangeEvent(BSTR name, IDispatch* oldEntry, IDispatch* newEntry) override
    {
        events.push_back(com::Bstr(name).String() + (oldEntry == nullptr && newEntry == nullptr ? u"" : u"!"));
        return S_OK;
    }
    std::vector<std::u16string> events;
};

TEST_F(ExchangeTest, WatchersHearOnceOfAnImportThatAddedEntries)
{
    const com::ComPtr<ChangeWatcher> watcher = ChangeWatcher::Create();
    com::ComPtr<IDictionaryBrowsing_DictionaryWatcher> watching;
    exchange->QueryInterface(IID_IDictionaryBrowsing_DictionaryWatcher, watching.ReleaseAndGetVoidAddress());
    ASSERT_EQ(watching->AddDictionaryWatcher(watcher.Get()), S_OK);
    EXPECT_EQ(Import(u"Empty.WQUEJ", Exchange(NounEntry(u"owl", u"梟") + NounEntry(u"ant", u"蟻"))), S_OK);
    // owl is already stored, so this import succeeds but adds nothing and must not be announced;
    // the two entries before it make one event between them.
    EXPECT_EQ(Import(u"Empty.WQUEJ", Exchange(NounEntry(u"owl", u"梟"))), S_OK);
    EXPECT_EQ(watcher->events, std::vector<std::u16string>{u"Empty.WQUEJ"});
}

// The count an exported 0.5 comes back as: the import puts x·|x| on the new entry, which the
// record keeps as a weight, read back against the entry's default: 0.5 again on a noun's
// row, whose default is near 0, and about 0.47 on the row of a verb's past form, whose
// stored weight is -2304 (a default of -0.1875).
TEST_F(ExchangeTest, LearningCountsComeBackThroughAnExportAndAnImport)
{
    struct Case {
        const char16_t* word;
        const char16_t* inflection;
        // The position of the inflection in the record's weight and flags: Past is the second form
        // of a verb, so 1.
        std::size_t slot;
        float defaultCount;
        float back;
        float tolerance;
    };
    const Case cases[] = {
        {u"cat", u"Singular", 0, -0.0833f, 0.5f, 0.01f},
        {u"paint", u"Past", 1, -0.1875f, 0.4724f, 0.0005f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.word));
        const com::Bstr inflection(c.inflection);
        // Returns the interface with the counts, so the caller can set a count on the same entry.
        // The start values of -9 lie far from any expected count, so a getter that wrote nothing
        // would show.
        auto countsOf = [&](IDispatch* item) {
            com::ComPtr<IDictionaryLookupResultEntry_LearningData> learning;
            EXPECT_EQ(item->QueryInterface(IID_IDictionaryLookupResultEntry_LearningData,
                                           learning.ReleaseAndGetVoidAddress()),
                      S_OK);
            std::pair<float, float> counts{-9, -9};
            EXPECT_EQ(learning->get_DefaultLearningCount(inflection.Get(), &counts.first), S_OK);
            EXPECT_EQ(learning->get_LearningCount(inflection.Get(), &counts.second), S_OK);
            return std::pair{learning, counts};
        };
        const auto source = LookUp(c.word);
        ASSERT_EQ(source.size(), 1u);
        const auto [learning, before] = countsOf(source[0].Get());
        EXPECT_NEAR(before.first, c.defaultCount, 0.0001f);
        ASSERT_EQ(learning->put_LearningCount(inflection.Get(), 0.5f), S_OK);
        // The count is read back because it need not be exactly 0.5; the stored weight below is
        // worked out from this value.
        const float exported = countsOf(source[0].Get()).second.second;
        EXPECT_NEAR(exported, 0.5f, 0.001f);

        EXPECT_EQ(Import(u"Empty.WQUEJ", Export({source[0].Get()})), S_OK);
        const auto stored = Stored("Empty.WQUEJ");
        // Found by headword, because in the second round Empty.WQUEJ also holds the cat of the
        // first.
        const auto imported = std::find_if(stored.begin(), stored.end(),
                                           [&](const UDEntryInOSS_EX& entry) { return entry.form[0] == c.word; });
        ASSERT_NE(imported, stored.end());
        // For a positive count the weight is its square in units of 1/2048, rounded down: 0.5
        // gives 512, while 0.4999 gives 511.8 and so 511.
        EXPECT_EQ(imported->weight[c.slot], static_cast<LONG>(std::floor(exported * exported * 2048)));
        EXPECT_EQ(imported->flags[c.slot], 0xBu);
        bool found = false;
        for (const auto& item : LookUp(c.word)) {
            com::Bstr name;
            ASSERT_EQ(EntryOf(item.Get())->get_dictionaryName(name.ReleaseAndGetAddressOf()), S_OK);
            // The same word is now in both dictionaries, and only the imported copy is of
            // interest. found makes sure that the loop did meet it.
            if (name.String() != u"Empty.WQUEJ")
                continue;
            found = true;
            const auto counts = countsOf(item.Get()).second;
            EXPECT_EQ(counts.first, before.first);
            EXPECT_NEAR(counts.second, c.back, c.tolerance);
        }
        EXPECT_TRUE(found);
    }
}

} // namespace
} // namespace enja
