/*
 * Runs the real translation library for tests and turns its byte-string interface into UTF-16
 * values. Start makes the folders and initialises the library, Stop shuts it down, and the calls
 * in between work on session 1. Text going in passes through Sjis, since the entry points take
 * code page 932; listings, dumps and sentence records come back through the engine's own readers.
 * A library call that fails shows up as a test failure, except for adding and deleting entries,
 * whose result codes go back to the caller.
 */
#include "engine/jaen/test/RealLibraryFixture.h"

#include "engine/jaen/DictionaryTextReader.h"
#include "platform/text/Conversion.h"

#include <fstream>

namespace jaen {

void RealLibraryFixture::Start()
{
    // The paths are kept in members so that the pointers placed in the init block stay valid for
    // as long as the fixture lives, not just for the length of Start.
    user_ = UserFolder().string();
    temp_ = TempPath().string();
    tech_ = (folder_.Path() / "TECH").string();
    for (const std::string& folder : {user_ + "/tm2_usr", temp_, tech_})
        std::filesystem::create_directories(folder);
    MtInitBlock block{"Software", "KMaxV4", 1, 0, 0, JAEN_TEST_SYS_FOLDER, nullptr, user_.c_str(), temp_.c_str(),
                      tech_.c_str()};
    // Each ASSERT leaves Start at once, so a later step does not run on a library that refused an
    // earlier one. Stop still runs afterwards, because gtest calls TearDown even when SetUp fails.
    ASSERT_EQ(L().mtdll_initialize(&block), 0);
    ASSERT_EQ(L().mt_create_new_custom(1, "KMaxV4"), 0);
    ASSERT_EQ(L().mt_initialize(1, "KMaxV4"), 0);
}

// Shuts down in the reverse order of Start: the session first, then the library itself. EXPECT is
// used so that the second call is made even if the first one fails.
void RealLibraryFixture::Stop()
{
    EXPECT_EQ(L().mt_terminate(1), 0);
    EXPECT_EQ(L().mtdll_terminate(), 0);
}

std::string RealLibraryFixture::Sjis(std::u16string_view text) { return text::FromUtf16(text, 932); }

std::u16string RealLibraryFixture::Wide(const char* sjis) { return sjis ? text::ToUtf16(sjis, 932) : u""; }

void RealLibraryFixture::SetOption(const char* name, std::u16string_view value)
{
    // The option holds only a pointer to the converted text, so the string needs a name and must
    // live until the call returns.
    std::string sjis = Sjis(value);
    MtEnvOption option{name, sjis.c_str(), {}};
    ASSERT_EQ(L().mt_set_new_env(1, &option), 0) << name;
}

int RealLibraryFixture::AddEntry(const DictionaryLookupResult& entry)
{
    WideTextWriter out;
    EXPECT_TRUE(entry.Write(out));
    return L().mt_dic2_add(1, Sjis(out.Text()).c_str());
}

int RealLibraryFixture::DeleteEntry(const DictionaryLookupResult& entry)
{
    WideTextWriter out;
    EXPECT_TRUE(entry.Write(out));
    return L().mt_dic2_del(1, Sjis(out.Text()).c_str());
}

std::vector<DictionaryLookupResult> RealLibraryFixture::Show(std::u16string_view headword,
                                                             std::u16string_view dictionaryName)
{
    const char* listing = nullptr;
    EXPECT_EQ(L().mt_dic2_show(1, Sjis(headword).c_str(), &listing), 0);
    // A null or an empty listing both mean that the headword has no entries. Constructing a reader
    // position from a null pointer is avoided by returning here.
    if (!listing || !*listing)
        return {};
    DictionaryTextReader reader;
    reader.PointAt(listing, std::u16string(dictionaryName));
    return reader.ReadEntries();
}

std::vector<DictionaryLookupResult> RealLibraryFixture::Dump(std::u16string_view baseName, int& count)
{
    std::filesystem::path file = TempPath() / (text::ToUtf8(baseName) + ".TMP");
    // Starts at a value that no count can have, so a library that leaves it unwritten is not
    // mistaken for one that reports 0 entries.
    count = -1;
    EXPECT_EQ(L().mt_dump_transdic_ex(1, Sjis(baseName).c_str(), "*", file.c_str(), &count), 0);
    std::ifstream in(file, std::ios::binary);
    DictionaryTextReader reader;
    reader.PointAt(in, std::u16string(baseName) + u".WQUJE");
    std::vector<DictionaryLookupResult> entries = reader.ReadEntries();
    reader.PointAtEmptyText();
    return entries;
}

std::u16string RealLibraryFixture::Translate(const TranslationResultReader& reader, std::u16string_view source,
                                             std::vector<DictSourceEntry>& entries, const int* memoryStrength)
{
    std::string sjis = Sjis(source);
    EXPECT_EQ(L().mt_set_src(1, sjis.c_str()), 0);
    std::u16string out;
    // One source text is set and then fetched sentence by sentence. The end is a successful call
    // whose record has a null or empty source, so the result code alone cannot stop the loop; a
    // failing call stops it as well. The record is cleared for each round, which keeps an old
    // source from hiding the end.
    for (bool first = true;; first = false) {
        MtSentenceResult r{};
        int result = memoryStrength ? L().mt_exc_trans_and_chktm(1, 0, memoryStrength, &r) : L().mt_exc_trans(1, 0, &r);
        EXPECT_EQ(result, 0);
        if (result != 0 || !r.source || !*r.source)
            break;
        out += reader.ReadTranslationResult(source, sjis, 0, r, first ? &entries : nullptr);
    }
    return out;
}

DictionaryLookupResult UserEntry(std::u16string dictionaryName, std::u16string headword,
                                 std::vector<std::u16string> translations)
{
    DictionaryLookupResult entry;
    entry.dictionaryName = std::move(dictionaryName);
    entry.headword = std::move(headword);
    entry.partOfSpeech = u"名詞";
    for (std::u16string& text : translations)
        entry.translations.push_back({std::move(text), {}});
    return entry;
}

} // namespace jaen
