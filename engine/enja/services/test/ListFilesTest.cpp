#include "engine/enja/services/ListFiles.h"

#include "engine/enja/services/test/TemporaryDictionaryFolders.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enja {
namespace {

using Lines = std::vector<std::u16string>;

struct LinesCase {
    const char* what;
    std::string bytes;
    Lines lines;
};

TEST(ListFiles, LinesEndAtLineFeedsAndEmptyOnesAreSkipped)
{
    const std::vector<LinesCase> cases{
        {"nothing", "", {}},
        {"one line without an end", "a.sdej", {u"a.sdej"}},
        {"LF", "a\nb\n", {u"a", u"b"}},
        {"CR LF", "a\r\nb\r\n", {u"a", u"b"}},
        {"empty lines", "\n\r\na\n\n\nb", {u"a", u"b"}},
        {"a CR inside a line stays", "a\rb\n", {u"a\rb"}},
        {"blanks stay", " a \n", {u" a "}},
        {"Shift-JIS", "\x8E\xAB\x8F\x91.wquej\n", {u"辞書.wquej"}},
        {"invalid Shift-JIS is replaced", "\x81\n", {u"\u30FB"}},
    };
    for (const LinesCase& c : cases)
        EXPECT_EQ(ParseListLines(c.bytes), c.lines) << c.what;
}

TEST(ListFiles, TechnicalDictionariesInTheDefaultListGetTheirFolder)
{
    const std::filesystem::path folder = "/opt/techdicts";
    EXPECT_EQ(ParseDefaultDictionaryList("Law.td\r\nfile:///Medical.wquej\nMed.TD\nNotTD.tdx\n", folder),
              (Lines{u"/opt/techdicts/Law.td", u"file:///Medical.wquej", u"/opt/techdicts/Med.TD", u"NotTD.tdx"}));
}

TEST(ListFiles, TechDictLinesNeedAFileNameATabAndADisplayName)
{
    const TechDictTable table =
        ParseTechDictTable("Med01.TD\tMedicine\r\nno tab\n\tNoFile\nNoName.TD\t\nLaw.TD\tLaw\tand more\n"
                           "\x8B\x40\x8A\x42.TD\t\x8B\x40\x8A\x42\n");
    EXPECT_EQ(table.fileNames, (Lines{u"Med01.TD", u"Law.TD", u"機械.TD"}));
    EXPECT_EQ(table.displayNames, (Lines{u"Medicine", u"Law\tand more", u"機械"}));
}

TEST(ListFiles, AMissingFileReadsAsEmpty)
{
    TempFolder folder;
    EXPECT_EQ(ReadListFile(folder / "BuiltIn.xqinf"), "");
    WriteWholeFile(folder / "Default.xqinf", std::string("a\0b\r\n", 5));
    EXPECT_EQ(ReadListFile(folder / "Default.xqinf"), std::string("a\0b\r\n", 5));
}

using EngineLists = testing::TemporaryDictionaryFolders;

TEST_F(EngineLists, TheEngineReadsItsThreeListsFromOneFolder)
{
    const std::filesystem::path folder = temp / "program";
    std::filesystem::create_directories(folder);
    WriteWholeFile(folder / "BuiltIn.xqinf", "builtin://Quillmark E to J Dictionary.sdej\r\n");
    WriteWholeFile(folder / "Default.xqinf", "Law.td\nfile:///Medical.wquej\n");
    WriteWholeFile(folder / "TechDicts.xqinf", "Law.td\tLaw\n");
    const EngineListFiles lists = ReadEngineListFiles(folder);
    EXPECT_EQ(lists.builtInDictionaries, (Lines{u"builtin://Quillmark E to J Dictionary.sdej"}));
    EXPECT_EQ(lists.defaultDictionaries, (Lines{(temp / "tech" / "Law.td").u16string(), u"file:///Medical.wquej"}));
    EXPECT_EQ(lists.techDicts.fileNames, (Lines{u"Law.td"}));
    EXPECT_EQ(lists.techDicts.displayNames, (Lines{u"Law"}));
    const EngineListFiles none = ReadEngineListFiles(temp / "missing");
    EXPECT_TRUE(none.builtInDictionaries.empty() && none.defaultDictionaries.empty() && none.techDicts.fileNames.empty());
}

} // namespace
} // namespace enja
