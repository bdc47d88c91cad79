// Importing real files that no one in the project wrote, from Debian packages every machine
// of the project has: licence texts, a library's HTML manual, an EUC-JP page, an SGML
// example, PDF manuals, and a shell's Japanese message catalogue made into TMX by the
// translate toolkit. A missing file fails its test by name.
#include "DocumentFileTestSupport.h"

#include "editor/document/CPDFImporter.h"

#include "platform/base/Process.h"
#include "platform/base/test/TempFolder.h"


#include <QString>

#include <cctype>

#include <gtest/gtest.h>

namespace editor::testing {
namespace {

using Ends = std::vector<std::uint32_t>;

// Stands in for an engine's sentence finder with a rule simple enough to predict. An end is the
// offset just past a full stop, so "ab.c" gives 3 and 4.
HRESULT EndAfterPeriods(const std::u16string& text, unsigned, Ends& ends)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'.' || text[i] == u'。')
            ends.push_back(static_cast<std::uint32_t>(i + 1));
    }
    // Text after the last full stop gets an end of its own, so that the ends cover the whole text.
    // "ab." already ends at 3 and gets no second one, and an empty text gets none.
    if (!text.empty() && (ends.empty() || ends.back() != text.size()))
        ends.push_back(static_cast<std::uint32_t>(text.size()));
    return S_OK;
}

// The messages of a compiled gettext catalogue in its order, as (original, translation),
// the header left out; of a plural message its first forms.
std::vector<std::pair<std::string, std::string>> CatalogueMessages(const std::filesystem::path& path)
{
    const std::string bytes = ReadWholeFile(path);
    // Reads four bytes as a little-endian number, the highest byte first. The bytes DE 12 04 95
    // give 0x950412DE, the mark checked below. Without the cast, bytes from 0x80 up could be
    // negative and spoil the upper bits. An offset past the end throws.
    auto number = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
        return std::size_t{value};
    };
    // A table entry takes eight bytes, the length and then the offset of the text. Entry 2 of a
    // table at 28 has its length at 44 and its offset at 48. Plural forms are separated by a zero
    // byte, so cutting at the first one keeps the first form; a text without one is kept whole.
    auto string = [&](std::size_t table, std::size_t index) {
        const std::string text = bytes.substr(number(table + 8 * index + 4), number(table + 8 * index));
        return text.substr(0, text.find('\0'));
    };
    EXPECT_EQ(number(0), 0x950412DEu) << "a little-endian catalogue";
    std::vector<std::pair<std::string, std::string>> messages;
    // The file header holds the number of messages at 8, the start of the originals' table at 12
    // and that of the translations at 16. Both tables use the same index for the same message.
    for (std::size_t i = 0; i < number(8); ++i) {
        // The catalogue's header is stored as the translation of an empty original, so this test
        // is what leaves it out.
        if (!string(number(12), i).empty())
            messages.emplace_back(string(number(12), i), string(number(16), i));
    }
    return messages;
}

// A catalogue message as the translate toolkit's TMX carries it and the import gives it
// back: CR LF made LF, and the bell, which XML cannot hold, as the two characters "\a".
std::u16string AsImported(std::string text)
{
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    // The replacement holds no bell character itself, so searching again from the same place moves
    // on and the loop ends.
    for (std::size_t at = text.find('\a'); at != std::string::npos; at = text.find('\a', at))
        text.replace(at, 1, "\\a");
    return QString::fromStdString(text).toStdU16String();
}

class RealFileImportTest : public DocumentFileTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, since the engine object that receives the finder below
        // is used straight after it.
        DocumentFileTest::SetUp();
        finder = client::testing::TestSentenceEndFinder::Create();
        finder->findNextEndsTimed = EndAfterPeriods;
        enJa->sentenceEndFinder = finder;
    }

    // The document's sentences joined.
    static std::u16string Joined(const TranslatorAssistantDoc& document)
    {
        // Nothing is put between the sentences, so a comparison with the file's text fails if the
        // cutting loses, doubles or reorders a single character.
        std::u16string text;
        for (std::size_t i = 0; i < document.database.GetSentenceCount(); ++i)
            text += document.database.GetSentence(i).GetSrcText();
        return text;
    }
    // The file's UTF-8 (or ASCII) text as Qt decodes it, with LF line ends.
    static std::u16string Utf8Text(const std::filesystem::path& path)
    {
        const std::string bytes = ReadWholeFile(path);
        QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
        // The pairs have to go first. If single CRs were replaced before them, "a\r\nb" would
        // become "a\n\nb", with a line that the file does not have.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar(u'\r'), QChar(u'\n'));
        return text.toStdU16String();
    }

    com::ComPtr<client::testing::TestSentenceEndFinder> finder;
};

TEST_F(RealFileImportTest, LicenceTextsComeBackCharacterForCharacter)
{
    for (const char* name : {"/usr/share/common-licenses/GPL-3", "/usr/share/common-licenses/Apache-2.0"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(std::filesystem::exists(name)) << name << " is missing";
        TranslatorAssistantDoc document;
        ASSERT_TRUE(document.ImportTextFile(name, 0));
        // A file imported as one single sentence would also pass the comparison below, so the
        // count makes sure that cutting really took place.
        EXPECT_GT(document.database.GetSentenceCount(), 50u) << "cut into many sentences";
        EXPECT_EQ(Joined(document), Utf8Text(name));
        EXPECT_EQ(document.GetMarkupMode(), 0);
    }
}

TEST_F(RealFileImportTest, EveryPageOfALibraryManualOpensInHtmlModeWhole)
{
    const std::filesystem::path folder = "/usr/share/doc/libgsf-1-dev/html/gsf";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder << " is missing";
    int pages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The folder may hold files other than pages, and these are passed over. The comparison is
        // exact, so the extension has to be in lower case.
        if (entry.path().extension() != ".html")
            continue;
        SCOPED_TRACE(entry.path().string());
        ++pages;
        TranslatorAssistantDoc document;
        ASSERT_TRUE(document.ImportTextFile(entry.path(), 0));
        EXPECT_EQ(document.GetMarkupMode(), 1);
        EXPECT_EQ(Joined(document), Utf8Text(entry.path()));
    }
    // Without a lower limit a folder with no pages would pass, because the loop would check
    // nothing.
    EXPECT_GT(pages, 10);
}

TEST_F(RealFileImportTest, AnEucJpPageHasItsJapaneseDecoded)
{
    const std::filesystem::path page = "/usr/share/doc/edict/edict_doc.html";
    ASSERT_TRUE(std::filesystem::exists(page)) << page << " is missing";
    TranslatorAssistantDoc document;
    ASSERT_TRUE(document.ImportTextFile(page, 0));
    EXPECT_EQ(document.GetMarkupMode(), 1);
    const std::u16string text = Joined(document);
    // The page is not UTF-8, so the helper used by the other tests cannot supply the expected
    // text. Two known words and the absence of replacement characters are checked instead.
    EXPECT_NE(text.find(u"形容詞"), std::u16string::npos);
    EXPECT_NE(text.find(u"名詞"), std::u16string::npos);
    EXPECT_EQ(text.find(u'\uFFFD'), std::u16string::npos) << "no undecodable bytes";
    EXPECT_EQ(text.find(u'\r'), std::u16string::npos);
}

TEST_F(RealFileImportTest, AnSgmlExampleComesBackWhole)
{
    const std::filesystem::path file = "/usr/share/doc/man-db/examples/manpage.example.sgml";
    ASSERT_TRUE(std::filesystem::exists(file)) << file << " is missing";
    TranslatorAssistantDoc document;
    ASSERT_TRUE(document.ImportTextFile(file, 0));
    EXPECT_EQ(Joined(document), Utf8Text(file));
    // Only the last extension is taken off for the title: "manpage.example.sgml" keeps its inner
    // dot and becomes "manpage.example".
    EXPECT_EQ(document.GetTitle(), "manpage.example");
}

// The text without any white space, which the two readers lay out differently.
std::string WithoutWhiteSpace(std::string_view text)
{
    std::string folded;
    for (char c : text) {
        // The cast is needed because isspace is undefined for negative values, which the bytes of
        // non-ASCII UTF-8 text can be where char is signed.
        if (!std::isspace(static_cast<unsigned char>(c)))
            folded += c;
    }
    return folded;
}

TEST_F(RealFileImportTest, RealPdfManualsGiveWhatPdftotextGives)
{
    // The importer is installed for this test and taken out again at its end. ReadPdfText is then
    // compared with the output of the separate pdftotext program on the same file.
    ASSERT_TRUE(SetPDFImporter(std::make_unique<CPDFImporter>()));
    for (const char* name : {"/usr/share/doc/shared-mime-info/shared-mime-info-spec.pdf",
                             "/usr/share/doc/libtasn1-doc/libtasn1.pdf"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(std::filesystem::exists(name)) << name << " is missing";
        const std::filesystem::path expectedFile = folder / "pdftotext.txt";
        base::Process pdftotext =
            base::Process::Start("pdftotext", {"-enc", "UTF-8", name, expectedFile.string()});
        // The output file is complete only when the program has ended, so it must be waited for
        // before the file is read. The same file name is used again for the second manual.
        ASSERT_EQ(pdftotext.Wait(), 0) << "pdftotext (poppler-utils) failed";
        const std::string expected = ReadWholeFile(expectedFile);
        TranslatorAssistantDoc document;
        std::string text;
        ASSERT_TRUE(document.ReadPdfText(name, text));
        // Two empty texts would be equal below, so a minimum size is asked for first.
        EXPECT_GT(text.size(), 1000u);
        EXPECT_EQ(WithoutWhiteSpace(text), WithoutWhiteSpace(expected));
    }
    SetPDFImporter(nullptr);
}

TEST_F(RealFileImportTest, ATranslateToolkitTmxOfACatalogueOpensAndReopensWithItsTexts)
{
    const std::filesystem::path catalogue = "/usr/share/locale/ja/LC_MESSAGES/bash.mo";
    ASSERT_TRUE(std::filesystem::exists(catalogue)) << catalogue << " is missing";
    TempFolder work;
    const std::filesystem::path po = work / "bash.po";
    const std::filesystem::path tmx = work / "bash.tmx";
    // The compiled catalogue is first turned back into a PO file, from which the next step makes
    // the TMX. Each program is waited for because the next one reads what it wrote.
    ASSERT_EQ(base::Process::Start("msgunfmt", {catalogue.string(), "-o", po.string()}).Wait(), std::optional<int>(0));
    ASSERT_EQ(base::Process::Start("po2tmx", {"--progress=none", "-l", "ja", po.string(), "-o", tmx.string()}).Wait(),
              std::optional<int>(0));
    // The expected texts are read straight from the compiled catalogue and not from the PO or TMX,
    // so a loss in the conversion steps shows up as well.
    const auto messages = CatalogueMessages(catalogue);
    ASSERT_GT(messages.size(), 500u);

    TranslatorAssistantDoc document;
    ASSERT_TRUE(document.OnOpenDocument(tmx));
    EXPECT_EQ(document.GetCurrentLanguagePair(), kEnJa);
    // Has to stop the test on a difference, because the loop below uses the catalogue's index for
    // the document's sentences.
    ASSERT_EQ(document.database.GetSentenceCount(), messages.size()) << "one sentence per unit";
    for (std::size_t i = 0; i < messages.size(); ++i) {
        SCOPED_TRACE(messages[i].first);
        EXPECT_EQ(document.database.GetSentence(i).GetSrcText(), AsImported(messages[i].first));
        EXPECT_EQ(document.database.GetSentence(i).GetTrgText(), AsImported(messages[i].second));
    }

    // The second half exports and opens again, comparing the two documents with each other. The
    // first one has just been checked against the catalogue, so equality here carries that result
    // over to the exported file.
    const std::filesystem::path exported = work / "exported.tmx";
    ASSERT_TRUE(document.ExportTMX(exported));
    TranslatorAssistantDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(exported));
    ASSERT_EQ(reopened.database.GetSentenceCount(), messages.size());
    for (std::size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(reopened.database.GetSentence(i).GetSrcText(), document.database.GetSentence(i).GetSrcText());
        EXPECT_EQ(reopened.database.GetSentence(i).GetTrgText(), document.database.GetSentence(i).GetTrgText());
    }
    // Covers the whole run, both openings and the export: none of them may have put a message
    // before the user.
    EXPECT_TRUE(alerts.shown.empty());
}

} // namespace
} // namespace editor::testing
