// Writing a document out as a TMX file through its save: the whole file in UTF-16LE with its
// mark and one unit per sentence, an export over a longer file, and an export whose write
// fails leaving the old file and the modified flag.
#include "DocumentFileTestSupport.h"
#include "platform/base/test/FileSizeLimit.h"

#include "common/services/FileException.h"

#include <gtest/gtest.h>


namespace editor::testing {
namespace {

// The file's text after its byte-order mark, which must be FF FE.
std::u16string Utf16LEText(const std::string& bytes)
{
    // These expectations record a failure but let the function run on, so the loop has to cope
    // with short and odd-sized input itself.
    EXPECT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(bytes.size() % 2, 0u);
    std::u16string text;
    // Starts behind the mark and takes the low byte first: E5 65 gives U+65E5. The casts keep a
    // byte such as E5 from being sign-extended over the high byte.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    return text;
}

// Counts matches that do not overlap, as each search goes on behind the last match. The part must
// not be empty: the search would then stay at one place and never end.
std::size_t Count(std::u16string_view text, std::u16string_view part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::u16string_view::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class TmxExportTest : public DocumentFileTest {
protected:
    void SetUp() override
    {
        DocumentFileTest::SetUp();
        document.emplace();
        ASSERT_TRUE(document->OnNewDocument());
        document->database.AppendSentence({u"If a < b & \"c\",", u"a が <b> より", {}, {}});
        document->database.AppendSentence({u"\n\tthen 日本。", u"", {}, {}});
        document->database.GetSentence(0).flags = SentenceInfo::kLocked | SentenceInfo::kMachineTranslated;
        document->database.GetSentence(1).flags2 = SentenceInfo::kUserSentenceEnd;
        // Set by hand so that a test can tell a save that clears the flag from a failed export
        // that must keep it.
        document->SetModifiedFlag(true);
    }
    void TearDown() override
    {
        document.reset();
        DocumentFileTest::TearDown();
    }

    // An optional, so that the document is built after the base's SetUp and gone before the base's
    // TearDown; a plain member would live until the fixture is destroyed.
    std::optional<TranslatorAssistantDoc> document;
};

TEST_F(TmxExportTest, TheSaveOfATmxNameWritesTheWholeFile)
{
    const std::filesystem::path path = folder / "out.TMX";
    ASSERT_TRUE(document->OnSaveDocument(path));
    EXPECT_FALSE(document->IsModified());
    const std::u16string text = Utf16LEText(ReadWholeFile(path));
    EXPECT_TRUE(text.starts_with(u"<?xml version=\"1.0\" ?>\r\n<!DOCTYPE tmx SYSTEM \"tmx11.dtd\">\r\n\r\n<tmx version=\"1.1\">\r\n"));
    EXPECT_TRUE(text.ends_with(u"\t</body>\r\n</tmx>\r\n"));
    EXPECT_NE(text.find(u"\t\tcreationtool=\"Quillmark K MAX Deroveravoz Ezuzezeve\" \r\n"
                        u"\t\tcreationtoolversion=\"4.0.3.301\" \r\n"),
              std::u16string::npos);
    EXPECT_NE(text.find(u"\t\tsrclang=\"en\" \r\n"), std::u16string::npos);
    EXPECT_EQ(Count(text, u"<tu tuid="), 2u);
    EXPECT_NE(text.find(u"\t\t<tu tuid=\"0\">\r\n"), std::u16string::npos);
    EXPECT_NE(text.find(u"\t\t<tu tuid=\"1\">\r\n"), std::u16string::npos);
    // SetUp sets three flags in all, so 18 props over two units means that props are written for
    // unset flags too.
    EXPECT_EQ(Count(text, u"<prop type="), 18u);
    EXPECT_NE(text.find(u"<tuv lang=\"ja\">\r\n\t\t\t\t<seg>a が &lt;b&gt; より</seg>"), std::u16string::npos);
    // The pattern stops before the quotation mark, which leaves open how the export writes quotes.
    EXPECT_NE(text.find(u"<seg>If a &lt; b &amp; "), std::u16string::npos);
    EXPECT_NE(text.find(u"<seg>\n\tthen 日本。</seg>"), std::u16string::npos) << "line breaks and tabs stay in the seg";
    EXPECT_NE(text.find(u"<prop type=\"Locked\">true</prop>"), std::u16string::npos);
    EXPECT_NE(text.find(u"<prop type=\"ManualEndOfSentence\">true</prop>"), std::u16string::npos);
}

TEST_F(TmxExportTest, AnExportOverALongerFileLeavesNoTraceOfIt)
{
    const std::filesystem::path path = folder / "out.tmx";
    // Far longer than the export of two sentences, so a file that was overwritten but not cut
    // would show in both the size and the ending.
    WriteWholeFile(path, std::string(200000, 'Z'));
    ASSERT_TRUE(document->ExportTMX(path));
    const std::string bytes = ReadWholeFile(path);
    EXPECT_LT(bytes.size(), 200000u);
    EXPECT_TRUE(Utf16LEText(bytes).ends_with(u"</tmx>\r\n")) << "the old tail is gone";
}

TEST_F(TmxExportTest, AnExportWhoseWriteFailsLeavesTheOldFileAndTheFlag)
{
    const std::filesystem::path path = folder / "out.tmx";
    const std::string old = "old contents";
    WriteWholeFile(path, old);
    {
        // The first line alone takes 2 + 24 * 2 = 50 bytes, so the export cannot fit into 64. The
        // block ends the limit before the checks.
        const FileSizeLimit limit(64);
        EXPECT_THROW(document->ExportTMX(path), client::FileException);
    }
    EXPECT_EQ(ReadWholeFile(path), old);
    EXPECT_TRUE(document->IsModified());
    // Counts the folder's entries: the old file is the one allowed, and a leftover partial file
    // would make two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()),
              1) << "no new file is left behind";
}

TEST_F(TmxExportTest, AnExportIntoAMissingFolderIsAFileException)
{
    EXPECT_THROW(document->ExportTMX(folder / "missing" / "out.tmx"), client::FileException);
    EXPECT_TRUE(document->IsModified());
}

} // namespace
} // namespace editor::testing
