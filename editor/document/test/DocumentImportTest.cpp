// Opening text, HTML, SGML, PDF, Word, RTF and TMX files as new documents through the test
// engine's scripted sentence-end finder: the readers chosen by extension, the decoding and
// line ends of text files, the markup mode and its preference, the titles, and the PDF text
// read through scripted binding tables.
#include "DocumentFileTestSupport.h"
#include "Word97File.h"

#include "editor/document/CPDFImporter.h"
#include "editor/document/CReadOfficeDocHelper.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "common/prefs/SharedPrefFiles.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/com/Bstr.h"
#include "platform/ui/Exceptions.h"

#include <gtest/gtest.h>

namespace editor::testing {
namespace {

using Ends = std::vector<std::uint32_t>;
using Texts = std::vector<std::u16string>;

// Reports each end as the offset just past the period, so "One. Two." gives 4 and 9. Text after
// the last period forms a final sentence: "<p>Hi.</p>" gives 6 and 10. Empty text gives no ends.
HRESULT EndAfterPeriods(const std::u16string& text, unsigned, Ends& ends)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'.' || text[i] == u'。')
            ends.push_back(static_cast<std::uint32_t>(i + 1));
    }
    if (!text.empty() && (ends.empty() || ends.back() != text.size()))
        ends.push_back(static_cast<std::uint32_t>(text.size()));
    return S_OK;
}

// A scripted PDF binding: the pages' answers (a negative count for a failing page) and what
// it was asked.
struct ScriptedPdf {
    // The binding's functions receive no context argument, so the script and its records are
    // static and shared between tests; Reset must run before each new script.
    static inline int pageCount = 0;
    static inline std::vector<std::pair<std::string, int>> pages;
    static inline std::string bytesSeen;
    static inline int ended = 0;
    static inline int freed = 0;

    static void Reset(int count, std::vector<std::pair<std::string, int>> answers)
    {
        pageCount = count;
        pages = std::move(answers);
        bytesSeen.clear();
        ended = 0;
        freed = 0;
    }
    // The return value is the scripted page count, and the tests use 0 and -1 for files that yield
    // no pages.
    static int Init(void* data, int size)
    {
        bytesSeen.assign(static_cast<const char*>(data), static_cast<std::size_t>(size));
        return pageCount;
    }
    static void End() { ++ended; }
    // Returns 0 even for a failing page, so failure shows only in a negative count. Text is handed
    // out only for a positive count, as a strdup copy that Free releases; at() throws if a page
    // beyond the script is asked for.
    static int Text(int page, char** text, int* count)
    {
        const auto& [content, length] = pages.at(static_cast<std::size_t>(page));
        *count = length;
        *text = length > 0 ? strdup(content.c_str()) : nullptr;
        return 0;
    }
    // Counts calls, so a test can check that the pages' texts were given back.
    static void Free(char** text)
    {
        std::free(*text);
        *text = nullptr;
        ++freed;
    }
    static PdfReadingFunctions Table() { return {Init, End, Text, Free}; }
};

// The analysis of an SGML file of one document type.
class SgmlDocument final : public com::ComObject<SgmlDocument, IQuillmarkSGMLDocument> {
public:
    explicit SgmlDocument(std::u16string docType) : docType(std::move(docType)) {}
    // Allocates a new BSTR at each call, which the caller has to free under COM's rules.
    HRESULT GetDocType(BSTR* publicDocTypeID) override
    {
        *publicDocTypeID = SysAllocStringLen(docType.data(), static_cast<UINT>(docType.size()));
        return S_OK;
    }
    std::u16string docType;
};

// A file analysis that finds every file to be an SGML document of its type.
class SgmlAnalyzer final : public com::ComObject<SgmlAnalyzer, IQuillmarkFileAnalyzer> {
public:
    explicit SgmlAnalyzer(std::u16string docType) : docType(std::move(docType)) {}
    // Ignores the file and its contents. Detach hands the new document's reference to the caller,
    // who must release it.
    HRESULT AnalyzeFile(BSTR, IDispatch*, IDispatch** documentType) override
    {
        *documentType = static_cast<IDispatch*>(SgmlDocument::Create(docType).Detach());
        return S_OK;
    }
    std::u16string docType;
};

// Adds to the base fixture a document and a sentence finder with predictable ends, so expected
// sentences can be worked out by hand.
class DocumentImportTest : public DocumentFileTest {
protected:
    void SetUp() override
    {
        // Must come first: it creates enJa, which receives the finder below.
        DocumentFileTest::SetUp();
        finder = client::testing::TestSentenceEndFinder::Create();
        finder->findNextEndsTimed = EndAfterPeriods;
        enJa->sentenceEndFinder = finder;
        // Answers for the document properties step with acceptance and code page 0, the value
        // under which the decoding test below reads UTF-8, UTF-16 and Shift-JIS alike.
        GetDocumentHooks().openDocumentProperties = [](const std::filesystem::path&, std::string&, std::string&, int&,
                                                       int, std::uint32_t& codePage) {
            codePage = 0;
            return true;
        };
        // The importer is set globally, so it is cleared both here and in TearDown to keep one
        // test's binding out of the next.
        SetPDFImporter(nullptr);
        document.emplace();
    }
    void TearDown() override
    {
        // The document goes before the base class shuts down the locator and COM, which it may
        // still need while being destroyed.
        document.reset();
        SetPDFImporter(nullptr);
        DocumentFileTest::TearDown();
    }

    std::filesystem::path Write(const std::string& name, std::string_view bytes)
    {
        WriteWholeFile(folder / name, bytes);
        return folder / name;
    }
    // Collects source texts only. A document whose opening failed is expected to give one empty
    // sentence, not an empty list.
    Texts Sentences() const
    {
        Texts texts;
        for (std::size_t i = 0; i < document->database.GetSentenceCount(); ++i)
            texts.push_back(document->database.GetSentence(i).GetSrcText());
        return texts;
    }
    std::string Preference(const char* name)
    {
        return client::ITranslationPreferences2Helper(document->GetPreferences().Get())
            .GetPreference(std::string_view(name));
    }
    com::ComPtr<client::testing::TestSentenceEndFinder> finder;
    // Optional so that a test can replace it with a fresh document for each case and TearDown can
    // destroy it before COM ends.
    std::optional<TranslatorAssistantDoc> document;
};

// Each case goes through OnOpenDocument with a file name whose extension picks the reader; mixed
// case such as "memory.Tmx" must work too. The unknown "notes.text" and the PDF without a binding
// fail with an alert and leave one empty sentence.
TEST_F(DocumentImportTest, TheReaderFollowsTheExtension)
{
    // WriteWord97 writes to a path, so the bytes are made in a scratch file and read back to fit
    // the table.
    auto Word97Bytes = [this](std::u16string_view text) {
        WriteWord97(folder / "made.doc", text);
        return ReadWholeFile(folder / "made.doc");
    };
    const struct {
        const char* name;
        std::string bytes;
        bool pdfBinding;
        bool opened;
        Texts sentences;
        int markupMode;
        int alert;
        std::u16string alertText;
    } cases[] = {
        {"REPORT.TXT", "One. Two.", false, true, {u"One.", u" Two."}, 0, 0, u""},
        {"page.HTML", "<p>Hi.</p>", false, true, {u"<p>Hi.", u"</p>"}, 1, 0, u""},
        {"notes.sgml", "<doc>A.</doc>", false, true, {u"<doc>A.", u"</doc>"}, 0, 0, u""},
        {"notes.text", "One.", false, false, {u""}, 0, 302, u"This is not a workspace file for the Deroveravoz Ezuzezeve."},
        {"paper.pdf", "%PDF-1.4", false, false, {u""}, 0, 304,
         u"Cannot find the library file extracting PDF text (pdfdll.dll)."},
        {"paper.pdf", "%PDF-1.4", true, true, {u"Héllo.", u" Wörld."}, 0, 0, u""},
        {"letter.doc", Word97Bytes(u"Tea. 茶。\r"), false, true, {u"\nTea.", u" 茶。", u"\n"}, 0, 0, u""},
        {"letter.rtf", "{\\rtf1\\ansi One.\\par Two.}", false, true, {u"One.", u"\nTwo."}, 0, 0, u""},
        {"memory.Tmx",
         "<tmx><header srclang=\"en\"/><body><tu><tuv lang=\"en\"><seg>One. Two.</seg></tuv><tuv lang=\"ja\"><seg/></tuv></tu>"
         "<tu><tuv lang=\"en\"><seg>Three.</seg></tuv><tuv lang=\"ja\"><seg>三。</seg></tuv></tu></body></tmx>",
         false, true, {u"One. Two.", u"Three."}, 0, 0, u""},
    };
    CReadOfficeDocHelper reader;
    GetDocumentHooks().officeReader = [&reader] { return &reader; };
    // The same document steps run for each case, so state that outlives a document has to be reset
    // at the top of the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        document.emplace();
        document->SetMarkupMode(0); // the engine's preferences outlive the documents
        alerts.shown.clear();
        // The empty middle page must add nothing: the joined text is "Héllo. Wörld.", which the
        // finder splits after the first period, leaving the space at the start of the second
        // sentence.
        ScriptedPdf::Reset(3, {{"H\xC3\xA9llo. ", 7}, {"", 0}, {"W\xC3\xB6rld.", 7}});
        // Passing null also removes the binding that an earlier case installed.
        SetPDFImporter(c.pdfBinding ? std::make_unique<CPDFImporter>(ScriptedPdf::Table()) : nullptr);
        EXPECT_EQ(document->OnOpenDocument(Write(c.name, c.bytes)), c.opened);
        EXPECT_EQ(Sentences(), c.sentences);
        EXPECT_EQ(document->GetMarkupMode(), c.markupMode);
        if (c.opened) {
            // The title is the file name without its extension and with its case kept:
            // "REPORT.TXT" gives "REPORT".
            EXPECT_EQ(document->GetTitle().toStdString(), std::filesystem::path(c.name).stem().string());
            EXPECT_FALSE(document->IsModified());
        }
        if (c.alert == 0) {
            EXPECT_TRUE(alerts.shown.empty());
        } else {
            // Fatal, because the next lines index the first alert.
            ASSERT_EQ(alerts.shown.size(), 1u);
            EXPECT_EQ(alerts.shown[0].templateId, c.alert);
            EXPECT_EQ(alerts.shown[0].text, c.alertText);
        }
        if (c.pdfBinding) {
            EXPECT_EQ(ScriptedPdf::bytesSeen, c.bytes) << "the binding reads the whole file";
        }
    }
}

// Calls ImportTextFile directly so that the code page comes from the case and not from the
// properties hook. In the line-end case, "a.\r\nb.\rc.\r\n\r\n" becomes "a.\nb.\nc.\n\n" with ends
// 2, 5, 8 and 10, so each line feed opens the following sentence and the last two form one of
// their own.
TEST_F(DocumentImportTest, TextFilesAreDecodedAndTheirLineEndsMadeLF)
{
    // Bytes with embedded zeros are built with an explicit length, since a plain literal would
    // stop at the first zero. Zero units are dropped from the text, and an empty file still gives
    // one empty sentence although the finder reports no ends.
    const struct {
        const char* what;
        std::string bytes;
        std::uint32_t codePage;
        Texts sentences;
    } cases[] = {
        {"UTF-16 with its mark", std::string("\xFF\xFE" "A\0.\0\n\0B\0", 10), 0, {u"A.", u"\nB"}},
        {"UTF-8 without a mark", "\xE6\x97\xA5\xE6\x9C\xAC\xE3\x80\x82\xE8\xAA\x9E", 0, {u"日本。", u"語"}},
        {"Shift-JIS", "\x93\xFA\x96\x7B\x81\x42\x8C\xEA", 0, {u"日本。", u"語"}},
        {"Shift-JIS chosen", "\x93\xFA\x96\x7B\x81\x42", 932, {u"日本。"}},
        {"CR LF and CR", "a.\r\nb.\rc.\r\n\r\n", 0, {u"a.", u"\nb.", u"\nc.", u"\n\n"}},
        {"zero code units", std::string("a\0b.\0", 5), 0, {u"ab."}},
        {"an empty file", "", 0, {u""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        document.emplace();
        ASSERT_TRUE(document->ImportTextFile(Write("in.txt", c.bytes), c.codePage));
        EXPECT_EQ(Sentences(), c.sentences);
        EXPECT_EQ(document->GetTitle(), "in");
    }
}

TEST_F(DocumentImportTest, AnHtmlNameSetsTheMarkupAndTheDocumentKeepsPreferencesOfItsOwn)
{
    // Deleted first so that the import meets a missing value and has to fall back on the default
    // of 1 and store it.
    TranslatorAssistantPrefFile().DeleteValue("Don't Share Prefs for SGML Docs");
    ASSERT_TRUE(document->ImportTextFile(Write("Page.HTM", "<b>x.</b>"), 0));
    EXPECT_EQ(Preference("SGML"), "0");
    EXPECT_EQ(Preference("HTML"), "1");
    // A start value of -1 cannot be mistaken for either setting.
    std::int32_t stored = -1;
    ASSERT_TRUE(TranslatorAssistantPrefFile().ReadInt("Don't Share Prefs for SGML Docs", stored))
        << "written with its default when absent";
    EXPECT_EQ(stored, 1);
    EXPECT_TRUE(document->ownPreferences);

    // With the value at 0 a new document takes the HTML markup as before but does not get
    // preferences of its own. The document is rebuilt because the first one already has them.
    TranslatorAssistantPrefFile().WriteInt("Don't Share Prefs for SGML Docs", 0);
    document.emplace();
    ASSERT_TRUE(document->ImportTextFile(Write("other.html", "<b>x.</b>"), 0));
    EXPECT_EQ(Preference("HTML"), "1");
    EXPECT_FALSE(document->ownPreferences);
}

// The import succeeds in all three cases: the answer decides only whether a second alert follows
// the question. Answer 2 declines; answer 1 asks for the catalog editor, which cannot be opened
// here, so alert 304 comes after 2023.
TEST_F(DocumentImportTest, AnSgmlTypeMissingFromTheCatalogIsAskedAboutOnceAndImported)
{
    const std::u16string docType = u"-//Test//DTD Manual//EN";
    // The analyzer reports this type for the file whatever it contains, so the catalog lookup does
    // not depend on the sample text.
    enJa->fileAnalyzer = SgmlAnalyzer::Create(docType);
    const struct {
        const char* what;
        bool inCatalog;
        int answer;
        std::vector<int> alerts;
    } cases[] = {
        {"answered no", false, 2, {2023}},
        {"answered yes without a catalog editor", false, 1, {2023, 304}},
        {"in the catalog", true, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        client::SGMLCatalogPrefFile catalog;
        // Written anew for each case, so the entry either matches the document's type or names
        // another one.
        catalog.WriteString("DocTypes0", c.inCatalog ? docType : u"-//Other//EN");
        catalog.WriteString("FilePath0", u"/usr/share/sgml/manual.dtd");
        alerts.shown.clear();
        alerts.answer = [&](const client::AlertContent&) { return c.answer; };
        document.emplace();
        ASSERT_TRUE(document->ImportTextFile(Write("manual.sgml", "<manual>Go.</manual>"), 0));
        std::vector<int> shown;
        for (const auto& alert : alerts.shown)
            shown.push_back(alert.templateId);
        // Fatal, because the texts below are read by index.
        ASSERT_EQ(shown, c.alerts);
        if (!c.alerts.empty()) {
            EXPECT_EQ(alerts.shown[0].text, u"The SGML Document Type '-//Test//DTD Manual//EN' was not found in the "
                                            u"catalog.  Do you wish to start the Catalog Editor?");
        }
        if (c.alerts.size() == 2) {
            EXPECT_EQ(alerts.shown[1].text, u"The SGML Catalog Editor could not be opened. Please re-install the "
                                            u"Quillmark SGML components.");
        }
        // Whatever the answer, the document ends up as SGML, not HTML, and remembers its type. The
        // text of 20 characters is split at 11, just after "Go.".
        EXPECT_EQ(Preference("SGML"), "1");
        EXPECT_EQ(Preference("HTML"), "0");
        EXPECT_EQ(Preference("SGMLPublicDocTypeID"), "-//Test//DTD Manual//EN");
        EXPECT_EQ(Sentences(), (Texts{u"<manual>Go.", u"</manual>"}));
    }
}

// Sets markup mode 1 beforehand, since a mode of 0 could not show whether the import had reset it.
TEST_F(DocumentImportTest, APlainTextFileLeavesTheMarkupAsItWas)
{
    ASSERT_TRUE(document->OnNewDocument());
    document->SetMarkupMode(1);
    ASSERT_TRUE(document->ImportTextFile(Write("plain.txt", "x."), 0));
    EXPECT_EQ(document->GetMarkupMode(), 1);
    EXPECT_FALSE(document->ownPreferences);
}

// The first number depends on documents made earlier in the process, so only the step between two
// titles is checked. "untitled" has eight characters, hence mid(8): after "untitled3" the next
// must be "untitled4". A bare "untitled" would count as 0.
TEST_F(DocumentImportTest, NewDocumentsAreNumberedOneAfterTheOther)
{
    ASSERT_TRUE(document->OnNewDocument());
    const QString first = document->GetTitle();
    ASSERT_TRUE(first.startsWith("untitled"));
    TranslatorAssistantDoc second;
    ASSERT_TRUE(second.OnNewDocument());
    EXPECT_EQ(second.GetTitle(), "untitled" + QString::number(first.mid(8).toInt() + 1));
}

TEST_F(DocumentImportTest, AFileThatCannotBeReadIsThrownAsItsFileException)
{
    try {
        document->ImportTextFile(folder / "missing.txt", 0);
        // Reached only if the import returns normally; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const ui::FileException& error) {
        EXPECT_EQ(error.cause, ui::FileException::fileNotFound);
    }
}

// A failure code from the finder must come back as false from the import, even though the file
// itself was read without trouble.
TEST_F(DocumentImportTest, AStoppedSentenceEndSearchFailsTheImport)
{
    finder->findNextEndsTimed = [](const std::u16string&, unsigned, Ends&) { return E_FAIL; };
    EXPECT_FALSE(document->ImportTextFile(Write("a.txt", "One. Two."), 0));
}

// The counters pin down the cleanup. Once Init reports pages, End is expected exactly once, even
// when a page fails; with 0 or -1 pages it is not expected at all. Free is expected once per page
// that handed out text: two for "a", empty, "b", and one when the second page fails.
TEST_F(DocumentImportTest, ThePdfTextIsReadThroughTheBinding)
{
    const struct {
        const char* what;
        int pageCount;
        std::vector<std::pair<std::string, int>> pages;
        bool read;
        std::string text;
        int ended;
        int freed;
        std::u16string alert;
    } cases[] = {
        {"pages joined, an empty one skipped", 3, {{"a", 1}, {"", 0}, {"b", 1}}, true, "ab", 1, 2, u""},
        {"a failing page", 2, {{"a", 1}, {"", -1}}, false, "", 1, 1, u"Cannot read this PDF file."},
        {"no pages", 0, {}, false, "", 0, 0, u"Cannot read this PDF file."},
        {"a locked or damaged file", -1, {}, false, "", 0, 0, u"Cannot read this PDF file."},
        {"only empty pages", 2, {{"", 0}, {"", 0}}, false, "", 1, 0, u"Cannot read this PDF file."},
    };
    ASSERT_TRUE(SetPDFImporter(std::make_unique<CPDFImporter>(ScriptedPdf::Table())));
    // The contents hardly matter, as the scripted binding supplies the pages; the file only has to
    // exist.
    const std::filesystem::path path = Write("x.pdf", "%PDF");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        alerts.shown.clear();
        ScriptedPdf::Reset(c.pageCount, c.pages);
        std::string text;
        EXPECT_EQ(document->ReadPdfText(path, text), c.read);
        // The text is compared on success only; nothing is required of it after a failure.
        if (c.read) {
            EXPECT_EQ(text, c.text);
        }
        EXPECT_EQ(ScriptedPdf::ended, c.ended);
        EXPECT_EQ(ScriptedPdf::freed, c.freed);
        if (c.alert.empty()) {
            EXPECT_TRUE(alerts.shown.empty());
        } else {
            ASSERT_EQ(alerts.shown.size(), 1u);
            EXPECT_EQ(alerts.shown[0].templateId, 304);
            EXPECT_EQ(alerts.shown[0].text, c.alert);
        }
    }
    alerts.shown.clear();
    std::string text;
    // A missing file is told with a different message from the one used when the binding cannot
    // read the document.
    EXPECT_FALSE(document->ReadPdfText(folder / "none.pdf", text));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, u"Failed to open document.");
}

// Paragraph ends become line feeds and tabs stay. In the second case character 11 becomes a line
// feed, 7 a space, and 1 and 31 vanish, so the result is "A\nB CD.". The question marks are RTF's
// fallback characters for readers without Unicode and must not appear.
TEST_F(DocumentImportTest, OfficeTextHasItsLineEndsAndControlCharactersCleaned)
{
    CReadOfficeDocHelper reader;
    GetDocumentHooks().officeReader = [&reader] { return &reader; };
    const struct {
        const char* what;
        std::string rtf;
        Texts sentences;
    } cases[] = {
        {"paragraphs and tabs", "{\\rtf1\\ansi One.\\par Two\\tab x.}", {u"One.", u"\nTwo\tx."}},
        {"a vertical tab, a bell and other controls", "{\\rtf1\\ansi A\\u11?B\\u7?C\\u1?\\u31?D.}", {u"A\nB CD."}},
        {"Japanese", "{\\rtf1\\ansi\\ansicpg932 \\'93\\'fa\\'96\\'7b\\'81\\'42}", {u"日本。"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        document.emplace();
        alerts.shown.clear();
        ASSERT_TRUE(document->OnOpenDocument(Write("letter.rtf", c.rtf)));
        EXPECT_EQ(Sentences(), c.sentences);
        EXPECT_EQ(document->GetTitle(), "letter");
        EXPECT_TRUE(alerts.shown.empty());
    }
}

TEST_F(DocumentImportTest, AnOfficeFileThatCannotBeReadIsToldByName)
{
    // Names a converter that does not exist, so reading has to fail.
    CReadOfficeDocHelper reader("no-such-word-converter");
    GetDocumentHooks().officeReader = [&reader] { return &reader; };
    ASSERT_TRUE(document->OnNewDocument());
    // Gives the document content of its own, so the check below can show that a failed import
    // leaves it in place.
    document->database.AppendSentence({u"Kept.", u"", {}, {}});
    EXPECT_FALSE(document->ImportOfficeFile(Write("memo.doc", std::string(512, '\0'))));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 304);
    // The message ends with the file's name alone, without its folder.
    EXPECT_EQ(alerts.shown[0].text, u"Failed to open document.\r\nmemo.doc");
    EXPECT_EQ(Sentences(), Texts{u"Kept."}) << "the document is not touched";

    // Without a reader the import fails silently, unlike the failure above, which raises an alert.
    // The file written earlier is still there, so its absence is not the cause.
    GetDocumentHooks().officeReader = nullptr;
    alerts.shown.clear();
    EXPECT_FALSE(document->ImportOfficeFile(folder / "memo.doc")) << "no reader without an application";
    EXPECT_TRUE(alerts.shown.empty());
}

} // namespace
} // namespace editor::testing
