/*
 * Pins down, character for character, the TMX text that the exporter builds, together with the
 * language code and time stamp helpers. The helper tests stand alone; the export tests share a
 * fixture that joins one exporter to one database and compare mostly against text put together
 * from kHead, Props and literal units. The change date depends on the clock, so the fixture swaps
 * it for a fixed word before whole documents are compared. A change to spacing, line ends or
 * element order in the export needs the same change here.
 */
#include "editor/document/WorkspaceXMLExporter.h"

#include "editor/document/SentenceAnnotations.h"
#include "editor/document/SentenceDatabase.h"
#include "editor/document/TmxLanguageCodes.h"

#include <gtest/gtest.h>

#include <string>

namespace editor {
namespace {

struct NameAndCode {
    std::u16string name;
    std::u16string code;
};

TEST(TmxLanguageCodes, NamesAndCodesBothWays)
{
    // Each row is checked in both directions, so names and codes have to stay one to one.
    const NameAndCode table[] = {{u"English", u"en"}, {u"Japanese", u"ja"}, {u"Spanish", u"es"},
                                 {u"Arabic", u"ar"},  {u"French", u"fr"},   {u"German", u"de"},
                                 {u"PigLatin", u"ep"}, {u"Chinese", u"zh"}, {u"Russian", u"ru"},
                                 {u"Italian", u"it"}, {u"Portuguese", u"pt"}};
    for (const NameAndCode& entry : table) {
        EXPECT_EQ(LanguageNameToCode(entry.name), entry.code);
        EXPECT_EQ(LanguageCodeToName(entry.code), entry.name);
    }
}

TEST(TmxLanguageCodes, UnknownNamesAndCodesFallBackToEnglish)
{
    // Names match exactly: a lower-case initial or a trailing space is enough to miss Japanese and
    // get "en". The length is printed on failure to tell the inputs apart (6, 8, 0 and 9).
    for (const char16_t* name : {u"Korean", u"japanese", u"", u"Japanese "})
        EXPECT_EQ(LanguageNameToCode(name), u"en") << std::u16string(name).size();
    // Codes are looser than names: the first two letters decide, in either case, so "JA-jp" gives
    // Japanese and "pt-BR" Portuguese. A match further on does not count ("xx-ja"), and one letter
    // or none falls back to English.
    const NameAndCode codes[] = {{u"Japanese", u"JA-jp"}, {u"Japanese", u"jA"}, {u"Portuguese", u"pt-BR"},
                                 {u"English", u"j"},      {u"English", u""},    {u"English", u"ko"},
                                 {u"English", u"xx-ja"}};
    for (const NameAndCode& entry : codes)
        EXPECT_EQ(LanguageCodeToName(entry.code), entry.name);
}

TEST(TmxLanguageCodes, TimeStampsAreUtcWithEveryFieldPadded)
{
    // Month, day, hour, minute and second are all single digits at this moment, so a missing zero
    // in any of them would show.
    EXPECT_EQ(UtcTimeStamp(1075799107), u"20040203T090507Z");
    EXPECT_EQ(UtcTimeStamp(0), u"19700101T000000Z");
}

SentenceRecord Texts(std::u16string source, std::u16string translation)
{
    SentenceRecord record;
    record.source = std::move(source);
    record.translation = std::move(translation);
    return record;
}

// Each test gets its own fixture, so numbering and sentences never carry over from one test to the
// next.
class TmxExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        exporter.SetLanguageCodes(u"en", u"ja");
        exporter.SetCreationTool(u"Bilingual Editor");
        exporter.SetCreationToolVersion(u"4.0");
        exporter.SetSentenceDatabase(&database);
    }

    // The document with its change date taken out, after checking that it lies between the
    // times before and after the build.
    std::u16string BuildWithoutChangeDate()
    {
        const std::u16string before = UtcTimeStamp(std::time(nullptr));
        std::u16string document = exporter.BuildDocument();
        const std::u16string after = UtcTimeStamp(std::time(nullptr));
        const std::u16string key = u"changedate=\"";
        const std::size_t at = document.find(key);
        // This has to be EXPECT, as ASSERT returns without a value and the function returns a
        // string; hence the separate early return below.
        EXPECT_NE(at, std::u16string::npos);
        if (at == std::u16string::npos)
            return document;
        // Stamps have a fixed width of 16 characters and run from year down to second, so
        // comparing them as strings compares the times. Equality is allowed because the whole
        // build may fall within one second.
        const std::u16string stamp = document.substr(at + key.size(), before.size());
        EXPECT_LE(before, stamp);
        EXPECT_LE(stamp, after);
        return document.replace(at + key.size(), before.size(), u"STAMP");
    }

    // Declared before the exporter, which is given its address, so it is destroyed after it.
    SentenceDatabase database;
    WorkspaceXMLExporter exporter;
};

// Gives the property lines of one unit, where values[i] belongs to types[i]. The order is part of
// the expected text. The 9 in the parameter is not enforced by the language, so callers must pass
// nine entries.
std::u16string Props(const char16_t* values[9])
{
    static const char16_t* types[9] = {u"NeedsScanning", u"MachineTranslated", u"Locked", u"TranslateAsSrc",
                                       u"PostEdited", u"BookMarked", u"NeedsMachineTranslation",
                                       u"SrcChangedSinceTrg", u"ManualEndOfSentence"};
    std::u16string lines;
    for (int i = 0; i < 9; ++i)
        lines += u"\t\t\t<prop type=\"" + std::u16string(types[i]) + u"\">" + values[i] + u"</prop>\r\n";
    return lines;
}

// Everything before the body for the values given in SetUp, with STAMP where
// BuildWithoutChangeDate puts it. The space before each line end in the header is part of the
// format compared.
const std::u16string kHead =
    u"<?xml version=\"1.0\" ?>\r\n<!DOCTYPE tmx SYSTEM \"tmx11.dtd\">\r\n\r\n<tmx version=\"1.1\">\r\n"
    u"\t<header \r\n\t\tcreationtool=\"Bilingual Editor\" \r\n\t\tcreationtoolversion=\"4.0\" \r\n"
    u"\t\tdatatype=\"plaintext\" \r\n\t\tsegtype=\"sentence\" \r\n\t\tadminlang=\"en-us\" \r\n"
    u"\t\tsrclang=\"en\" \r\n\t\to-tmf=\".tad\" \r\n\t\tchangedate=\"STAMP\" \r\n\t>\r\n\t</header>\r\n";

TEST_F(TmxExport, EachSentenceIsAUnitWithItsFlagsAndBothTextsEscaped)
{
    // The expected text has just two units, so this first append has to take the place of the
    // empty sentence a new database starts with, and becomes number 0.
    database.AppendSentence(Texts(u"Tom & <Jerry> say \"hi\" 'now'.", u"トムと<ジェリー>。"));
    SentenceInfo& second = database.AppendSentence(Texts(u"Line one\nline\ttwo.", u""));
    second.flags = SentenceInfo::kLocked | SentenceInfo::kBookMarked | SentenceInfo::kSourceChangedAfterTranslation;
    second.flags2 = SentenceInfo::kUserSentenceEnd;
    // Assigning the whole flag word also clears the scanning flag that a new sentence carries, so
    // NeedsScanning is "false" in the first unit.
    database.GetSentence(0).flags = SentenceInfo::kMachineTranslated;

    const char16_t* first[9] = {u"false", u"true", u"false", u"false", u"false", u"false", u"false", u"false", u"false"};
    // Entries 2, 5 and 7 come from flags (locked, bookmarked, source changed); entry 8, the manual
    // sentence end, comes from flags2.
    const char16_t* flagged[9] = {u"false", u"false", u"true", u"false", u"false", u"true", u"false", u"true", u"true"};
    const std::u16string expected =
        kHead + u"\t<body>\r\n" +
        u"\t\t<tu tuid=\"0\">\r\n" + Props(first) +
        u"\t\t\t<tuv lang=\"en\">\r\n\t\t\t\t<seg>Tom &amp; &lt;Jerry&gt; say &quot;hi&quot; &apos;now&apos;.</seg>\r\n"
        u"\t\t\t</tuv>\r\n\t\t\t<tuv lang=\"ja\">\r\n\t\t\t\t<seg>トムと&lt;ジェリー&gt;。</seg>\r\n\t\t\t</tuv>\r\n"
        u"\t\t</tu>\r\n" +
        u"\t\t<tu tuid=\"1\">\r\n" + Props(flagged) +
        u"\t\t\t<tuv lang=\"en\">\r\n\t\t\t\t<seg>Line one\nline\ttwo.</seg>\r\n\t\t\t</tuv>\r\n"
        u"\t\t\t<tuv lang=\"ja\">\r\n\t\t\t\t<seg></seg>\r\n\t\t\t</tuv>\r\n\t\t</tu>\r\n" +
        u"\t</body>\r\n</tmx>\r\n";
    EXPECT_EQ(BuildWithoutChangeDate(), expected);
}

TEST_F(TmxExport, WithoutSentencesTheBodyIsEmpty)
{
    // The database has to be detached for this, since even a new one holds a sentence and would
    // yield a unit.
    exporter.SetSentenceDatabase(nullptr);
    EXPECT_EQ(BuildWithoutChangeDate(), kHead + u"\t<body>\r\n\t</body>\r\n</tmx>\r\n");
}

TEST_F(TmxExport, ANewDocumentsEmptySentenceIsOneEmptyUnit)
{
    ASSERT_EQ(database.GetSentenceCount(), 1u);
    // A sentence nobody has touched reports NeedsScanning and nothing else.
    const char16_t* fresh[9] = {u"true", u"false", u"false", u"false", u"false", u"false", u"false", u"false", u"false"};
    EXPECT_EQ(BuildWithoutChangeDate(),
              kHead + u"\t<body>\r\n\t\t<tu tuid=\"0\">\r\n" + Props(fresh) +
                  u"\t\t\t<tuv lang=\"en\">\r\n\t\t\t\t<seg></seg>\r\n\t\t\t</tuv>\r\n"
                  u"\t\t\t<tuv lang=\"ja\">\r\n\t\t\t\t<seg></seg>\r\n\t\t\t</tuv>\r\n\t\t</tu>\r\n"
                  u"\t</body>\r\n</tmx>\r\n");
}

TEST_F(TmxExport, ASecondBuildGoesOnNumberingAndHeaderValuesAreEscaped)
{
    database.AppendSentence(Texts(u"One.", u"一。"));
    exporter.SetCreationTool(u"A \"quoted\" & <tool>");
    // The first build uses up number 0 for the only sentence, so the second gives that same
    // sentence number 1. Numbers run on for the life of the exporter, not per document.
    exporter.BuildDocument();
    const std::u16string again = exporter.BuildDocument();
    EXPECT_NE(again.find(u"<tu tuid=\"1\">"), std::u16string::npos);
    EXPECT_EQ(again.find(u"<tu tuid=\"0\">"), std::u16string::npos);
    EXPECT_NE(again.find(u"creationtool=\"A &quot;quoted&quot; &amp; &lt;tool&gt;\" "), std::u16string::npos);
}

} // namespace
} // namespace editor
