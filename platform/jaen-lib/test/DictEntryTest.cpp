#include "platform/jaen-lib/DictEntry.h"

#include "platform/jaen-lib/ErrorCode.h"

#include <gtest/gtest.h>

namespace jaenlib {
namespace {

DictEntry SampleEntry()
{
    DictEntry entry;
    entry.headword = "東京タワー";
    entry.partOfSpeech = "名詞";
    entry.attributes = {{"分類", "場所"}};
    entry.translations = {{"Tokyo Tower (the (tall) one); see\\also", {{"英品詞", "noun"}, {"注", "/a)b"}}},
                          {"TT", {}}};
    entry.kakuAttributes = {{"が", "人"}, {"を", "物"}};
    return entry;
}

TEST(DictEntryTest, InputFormRoundTripsWithEscapes)
{
    DictEntry entry = SampleEntry();
    std::string line = WriteInputForm(entry);
    EXPECT_EQ(line, "東京タワー;名詞;(分類 場所);Tokyo Tower \\(the \\(tall\\) one\\)\\; see\\\\also((英品詞 noun)(注 "
                    "/a\\)b))TT();kaku{が=人/を=物},");
    EXPECT_EQ(ParseInputForm(line), entry);
}

TEST(DictEntryTest, MinimalEntryHasTheShortestForm)
{
    DictEntry entry{"犬", "名詞", {}, {{"dog", {}}}, {}};
    EXPECT_EQ(WriteInputForm(entry), "犬;名詞;;dog();");
    EXPECT_EQ(ParseInputForm("犬;名詞;;dog();"), entry);
}

TEST(DictEntryTest, MalformedInputIsRefused)
{
    for (const char* line : {"", "犬", "犬;名詞", "犬;名詞;;dog", "犬;名詞;;dog(;", "犬;名詞;(attr);dog();",
                             "犬;名詞;;dog();kaku{a=b", "犬;名詞;;dog();junk", "犬;名詞;;dog\\"}) {
        SCOPED_TRACE(line);
        EXPECT_THROW(ParseInputForm(line), LibraryError);
    }
}

TEST(DictEntryTest, FieldsTheListingCannotGiveBackAreRefused)
{
    struct Case {
        const char* what;
        void (*spoil)(DictEntry&);
    };
    const Case cases[] = {
        {"headword with ;", [](DictEntry& e) { e.headword = "a;b"; }},
        {"headword with LF", [](DictEntry& e) { e.headword = "a\nb"; }},
        {"headword starting with a blank", [](DictEntry& e) { e.headword = " a"; }},
        {"empty headword", [](DictEntry& e) { e.headword.clear(); }},
        {"part of speech with ;", [](DictEntry& e) { e.partOfSpeech = "名;詞"; }},
        {"attribute name with blank", [](DictEntry& e) { e.attributes[0].name = "a b"; }},
        {"attribute name with (", [](DictEntry& e) { e.attributes[0].name = "a("; }},
        {"attribute value with CR", [](DictEntry& e) { e.attributes[0].value = "a\rb"; }},
        {"translation with LF", [](DictEntry& e) { e.translations[1].text = "a\nb"; }},
        {"no translation", [](DictEntry& e) { e.translations.clear(); }},
        {"case-frame name with =", [](DictEntry& e) { e.kakuAttributes[0].name = "a=b"; }},
        {"case-frame value with /", [](DictEntry& e) { e.kakuAttributes[0].value = "a/b"; }},
        {"case-frame value with }", [](DictEntry& e) { e.kakuAttributes[0].value = "a}"; }},
        {"headword ending in a backslash", [](DictEntry& e) { e.headword = "a\\"; }},
        {"part of speech ending in a backslash", [](DictEntry& e) { e.partOfSpeech = "名\\"; }},
        {"attribute name ending in a backslash", [](DictEntry& e) { e.attributes[0].name = "a\\"; }},
        {"case-frame value ending in a backslash", [](DictEntry& e) { e.kakuAttributes[0].value = "a\\"; }},
    };
    EXPECT_NO_THROW(CheckStorable(SampleEntry()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DictEntry entry = SampleEntry();
        c.spoil(entry);
        EXPECT_THROW(CheckStorable(entry), LibraryError);
    }
}

TEST(DictEntryTest, ListingFormPutsEachTranslationOnItsOwnLine)
{
    DictEntry entry{"犬", "名詞", {{"分類", "動物"}}, {{" dog", {{"英品詞", "noun"}}}, {"hound(s)", {}}}, {{"が", "人"}}};
    EXPECT_EQ(WriteListingForm(entry), "犬;名詞;(分類 動物);\n"
                                       "\t\\ dog((英品詞 noun))\n"
                                       "\thound\\(s\\)()\n"
                                       ";\n"
                                       "\tkaku{が=人},\n");
}

TEST(DictEntryTest, SameEntryComparesHeadwordPartOfSpeechAndTexts)
{
    DictEntry a = SampleEntry();
    DictEntry b = a;
    b.attributes.clear();
    b.kakuAttributes.clear();
    EXPECT_TRUE(SameEntry(a, b));
    b.translations.pop_back();
    EXPECT_FALSE(SameEntry(a, b));
}

} // namespace
} // namespace jaenlib
