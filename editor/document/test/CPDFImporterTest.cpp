/*
 * Checks PDF text reading through a table of four functions, and the importer that holds such a
 * table. The poppler tests write small PDFs in memory with Qt and read them back in the order the
 * table needs: InitPdfReading, GetPageText for a page, Free_GetPageText for its text, then
 * EndPdfReading. The importer tests need no PDF: they pass tables of stub functions and check that
 * only a complete table binds, and that only a bound importer becomes the current one.
 */
#include "editor/document/CPDFImporter.h"

#include "platform/base/test/TempFolder.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace editor {
namespace {

// A PDF of one page per text, an empty text giving an empty page.
QByteArray PdfOfPages(const std::vector<QString>& pages)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    // The font has to have Japanese glyphs, or the third page of the test below could not be read
    // back as the text drawn.
    painter.setFont(QFont("IPAGothic", 14));
    for (std::size_t page = 0; page < pages.size(); ++page) {
        // The writer starts with its first page open, so only later texts need a new one; n texts
        // give n pages.
        if (page > 0)
            writer.newPage();
        painter.drawText(QPointF(200, 400), pages[page]);
    }
    // Ending the painter completes the PDF; the buffer read before this would lack its closing
    // part.
    painter.end();
    return buffer.data();
}

// Every page's text as the table gives it; "<empty>" for a page without text.
std::vector<std::string> PageTexts(const PdfReadingFunctions& table, QByteArray bytes)
{
    std::vector<std::string> texts;
    // A result of 0 or less means that no document was opened; then the loop does not run and
    // EndPdfReading is not called.
    const int pages = table.InitPdfReading(bytes.data(), static_cast<int>(bytes.size()));
    for (int page = 0; page < pages; ++page) {
        char* text = nullptr;
        int count = 0;
        table.GetPageText(page, &text, &count);
        // The count carries the outcome: above 0 it is the text's length in bytes, 0 is a page
        // without text, below 0 a failure. Only the first case has text to free, and freeing also
        // resets the caller's pointer.
        if (count > 0) {
            texts.emplace_back(text, static_cast<std::size_t>(count));
            table.Free_GetPageText(&text);
            EXPECT_EQ(text, nullptr);
        } else {
            texts.emplace_back(count == 0 ? "<empty>" : "<failed>");
        }
    }
    if (pages > 0)
        table.EndPdfReading();
    return texts;
}

// Drops the white space that extraction may add at a page's end. The cast matters because bytes of
// UTF-8 text can be negative as char, which std::isspace does not accept.
std::string Trimmed(std::string text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

TEST(PopplerPdfReading, GivesEachPagesTextAsUtf8)
{
    const std::vector<std::string> texts =
        PageTexts(PopplerPdfReading(), PdfOfPages({"The first page.", "", "日本語のページです。"}));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(Trimmed(texts[0]), "The first page.");
    EXPECT_EQ(texts[1], "<empty>");
    EXPECT_EQ(Trimmed(texts[2]), "日本語のページです。");
}

TEST(PopplerPdfReading, FilesThatAreNoPdfHaveNoPages)
{
    const PdfReadingFunctions table = PopplerPdfReading();
    const QByteArray whole = PdfOfPages({"Some text."});
    // The last input is a real PDF cut to a third, so it begins correctly but lacks the
    // cross-reference data at its end.
    for (QByteArray bytes : {QByteArray("plain text, no PDF"), QByteArray(), whole.left(whole.size() / 3)})
        EXPECT_LE(table.InitPdfReading(bytes.data(), static_cast<int>(bytes.size())), 0) << bytes.size() << " bytes";
    EXPECT_LE(table.InitPdfReading(nullptr, 100), 0);
    // Without a document open, a page is a failure.
    char* text = nullptr;
    int count = 0;
    table.GetPageText(0, &text, &count);
    EXPECT_LT(count, 0);
    EXPECT_EQ(text, nullptr);
}

TEST(PopplerPdfReading, APageOutsideTheDocumentFails)
{
    const PdfReadingFunctions table = PopplerPdfReading();
    QByteArray bytes = PdfOfPages({"One page."});
    ASSERT_EQ(table.InitPdfReading(bytes.data(), static_cast<int>(bytes.size())), 1);
    // Pages count from 0, so in a document of one page 1 is already outside. The pointer must stay
    // null, leaving the caller nothing to free.
    for (int page : {-1, 1, 1000}) {
        char* text = nullptr;
        int count = 0;
        table.GetPageText(page, &text, &count);
        EXPECT_LT(count, 0) << page;
        EXPECT_EQ(text, nullptr) << page;
    }
    table.EndPdfReading();
}

// Stubs for the binding tests, where it matters only that the pointers are not null and can be
// compared.
int NoPages(void*, int) { return 0; }
void NoEnd() {}
int NoText(int, char**, int* count) { return *count = 0; }
void NoFree(char**) {}

TEST(CPDFImporter, BindsOnlyAWholeTable)
{
    const PdfReadingFunctions whole{NoPages, NoEnd, NoText, NoFree};
    CPDFImporter complete(whole);
    EXPECT_TRUE(complete.Bind());
    EXPECT_TRUE(complete.Bind()) << "a bound importer stays bound";
    EXPECT_EQ(complete.Functions().InitPdfReading, &NoPages);
    const std::function<void(PdfReadingFunctions&)> removals[] = {
        [](PdfReadingFunctions& table) { table.InitPdfReading = nullptr; },
        [](PdfReadingFunctions& table) { table.EndPdfReading = nullptr; },
        [](PdfReadingFunctions& table) { table.GetPageText = nullptr; },
        [](PdfReadingFunctions& table) { table.Free_GetPageText = nullptr; },
    };
    // Each round takes one function out of a fresh copy of the whole table, so every member is
    // shown to be required by itself.
    for (int missing = 0; missing < 4; ++missing) {
        PdfReadingFunctions table = whole;
        removals[missing](table);
        CPDFImporter incomplete(table);
        EXPECT_FALSE(incomplete.Bind()) << missing;
        EXPECT_FALSE(incomplete.IsBound()) << missing;
        const PdfReadingFunctions& bound = incomplete.Functions();
        EXPECT_TRUE(!bound.InitPdfReading && !bound.EndPdfReading && !bound.GetPageText && !bound.Free_GetPageText)
            << "an incomplete table is dropped whole, " << missing;
    }
    EXPECT_TRUE(CPDFImporter().Bind()) << "poppler's table is whole";
}

TEST(CPDFImporter, OnlyABoundImporterBecomesCurrent)
{
    EXPECT_TRUE(SetPDFImporter(std::make_unique<CPDFImporter>()));
    ASSERT_NE(GetPDFImporter(), nullptr);
    EXPECT_TRUE(GetPDFImporter()->IsBound());
    // A refused importer also removes the current one, so after a failed call GetPDFImporter gives
    // null and not the earlier importer. The test thereby leaves no importer behind for others.
    EXPECT_FALSE(SetPDFImporter(std::make_unique<CPDFImporter>(PdfReadingFunctions{NoPages, nullptr, NoText, NoFree})));
    EXPECT_EQ(GetPDFImporter(), nullptr);
    EXPECT_FALSE(SetPDFImporter(nullptr));
    EXPECT_EQ(GetPDFImporter(), nullptr);
}

} // namespace
} // namespace editor
