#include "engine/jaen/TranslationResultReader.h"

#include "platform/base/test/TempFolder.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace jaen {
namespace {

std::string Sjis(std::u16string_view s) { return text::FromUtf16(s, 932); }

TEST(CountAlignedCharsTest, CountsTextCharactersUntilTheSentenceIsMatched)
{
    struct Case {
        std::u16string text, sentence;
        int expected;
    };
    const Case cases[] = {
        {u"猫が", u"猫", 1},         {u"　猫が", u"猫", 2},    {u"猫が", u"", 0},
        {u"─x", u"－x", 2},        {u"\tab", u"ab", 3},      {u"ab", u"abc", 2},
        {u"a b c", u"abc", 5},     {u"が゛", u"がX", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountAlignedChars(c.text, c.sentence), c.expected) << text::ToUtf8(c.text);
}

TEST(PartOfSpeechCodeTest, LibraryNamesMapToFineCodes)
{
    const std::pair<std::u16string, std::uint32_t> cases[] = {
        {u"", 0},     {u"名", 1},   {u"固名", 2},  {u"X固", 2},   {u"サ名", 3}, {u"動", 4},   {u"五段", 4},
        {u"下一", 4}, {u"形", 5},   {u"形動", 6},  {u"副", 7},    {u"接続", 8}, {u"連体", 9}, {u"冠", 10},
        {u"接頭", 11}, {u"接尾", 12}, {u"別尾", 13}, {u"機能", 14}, {u"他", 0}};
    for (const auto& [name, code] : cases)
        EXPECT_EQ(PartOfSpeechCode(Sjis(name)), code) << text::ToUtf8(name);
}

TEST(LeadingBlanksTest, IdeographicSpacesBecomeBlanks)
{
    EXPECT_EQ(LeadingBlanksW(u" \t\u3000\r\nx y"), u" \t \r\n");
    EXPECT_EQ(LeadingBlanksW(u"x "), u"");
}

class ReaderWithLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        user_ = (folder_.Path() / "USER").string();
        std::filesystem::create_directories(folder_.Path() / "USER" / "tm2_usr");
        MtInitBlock block{"Software", "KMaxV4", 1, 0, 0, JAEN_TEST_SYS_FOLDER, nullptr, user_.c_str(), user_.c_str(),
                          user_.c_str()};
        ASSERT_EQ(L().mtdll_initialize(&block), 0);
        ASSERT_EQ(L().mt_create_new_custom(1, "KMaxV4"), 0);
        ASSERT_EQ(L().mt_initialize(1, "KMaxV4"), 0);
    }
    void TearDown() override
    {
        L().mt_terminate(1);
        L().mtdll_terminate();
    }
    const RerurivEntryPoints& L() const { return module_.EntryPoints(); }

    void SetOption(const char* name, const char* value)
    {
        MtEnvOption option{name, value, {}};
        ASSERT_EQ(L().mt_set_new_env(1, &option), 0);
    }

    // Translates as the engine does: every library sentence appended, entries from the first.
    std::u16string Translate(const TranslationResultReader& reader, std::u16string_view source,
                             std::vector<DictSourceEntry>& entries)
    {
        std::string sjis = Sjis(source);
        EXPECT_EQ(L().mt_set_src(1, sjis.c_str()), 0);
        std::u16string out;
        for (bool first = true;; first = false) {
            MtSentenceResult r{};
            EXPECT_EQ(L().mt_exc_trans(1, 0, &r), 0);
            if (!r.source || !*r.source)
                break;
            std::string joined;
            for (const MtTargetWord* t = r.targetWords; t->text; ++t)
                joined += t->text;
            EXPECT_EQ(joined, r.translation);
            out += reader.ReadTranslationResult(source, sjis, 0, r, first ? &entries : nullptr);
        }
        return out;
    }

    RerurivModule module_{JAEN_TEST_LIBRARY};
    TempFolder folder_;
    std::string user_;
};

TEST_F(ReaderWithLibraryTest, EntriesLandOnTheirSpansAndDictionaries)
{
    ASSERT_EQ(L().mt_dic_create_new_transdic(1, "MYDICT"), 0);
    SetOption("DICT_USER", "MYDICT");
    std::string entry = Sjis(u"魚;名詞;;seafood();");
    ASSERT_EQ(L().mt_dic2_add(1, entry.c_str()), 0);
    TranslationResultReader reader(L(), {u"a.WQTJE", u"builtin://SYS.SDJE", u"x.WQMJE", u"file:///MyDict.wquje"});
    std::vector<DictSourceEntry> entries;
    std::u16string source = u"  猫が魚を食べた。";
    std::u16string target = Translate(reader, source, entries);
    ASSERT_FALSE(entries.empty());
    bool sawCat = false, sawFish = false;
    for (const DictSourceEntry& e : entries) {
        std::u16string from = source.substr(e.sourceStart, e.sourceLength);
        std::u16string to = target.substr(e.targetStart, e.targetLength);
        if (from == u"猫") {
            sawCat = true;
            EXPECT_NE(to.find(u"cat"), std::u16string::npos);
            EXPECT_EQ(e.dictId, 1u);
            EXPECT_EQ(e.srcPos, 1u);
        }
        if (from == u"魚") {
            sawFish = true;
            EXPECT_NE(to.find(u"seafood"), std::u16string::npos);
            EXPECT_EQ(e.dictId, 3u);
        }
    }
    EXPECT_TRUE(sawCat);
    EXPECT_TRUE(sawFish);
    EXPECT_EQ(target.substr(0, 2), u"  ");
}

TEST_F(ReaderWithLibraryTest, ASentenceTheLibrarySplitsGivesOneTargetWithEntriesFromTheFirst)
{
    TranslationResultReader reader(L(), {});
    std::vector<DictSourceEntry> entries;
    std::u16string source = u"雨が降った。風が強かった。";
    std::u16string target = Translate(reader, source, entries);
    EXPECT_NE(target.find(u"rain"), std::u16string::npos);
    EXPECT_NE(target.find(u"wind"), std::u16string::npos);
    for (const DictSourceEntry& e : entries)
        EXPECT_LE(e.sourceStart + e.sourceLength, 6u);
}

TEST_F(ReaderWithLibraryTest, TagsWithoutAKnownDictionaryGiveNoIndex)
{
    TranslationResultReader reader(L(), {u"u.WQUJE", u"s.SDJE"});
    MtTag table[] = {{"u1", "U"}, {"c1", "JESYS"}, {"", nullptr}};
    EXPECT_EQ(reader.DictionaryIndexOfTag(nullptr, table), kNoDictionary);
    EXPECT_EQ(reader.DictionaryIndexOfTag("(u1)", table), 0u);
    EXPECT_EQ(reader.DictionaryIndexOfTag("(U1)", table), kNoDictionary); // the key matches, its letter does not
    EXPECT_EQ(reader.DictionaryIndexOfTag("(c1)", table), 1u);
    EXPECT_EQ(reader.DictionaryIndexOfTag("no parentheses", table), 1u);
    EXPECT_EQ(reader.DictionaryIndexOfTag("(u2)", table), kNoDictionary);
    EXPECT_EQ(reader.DictionaryIndexOfTag("(x1)", table), kNoDictionary);
}

} // namespace
} // namespace jaen
