/*
 * Reads PDF text page by page through poppler behind a table of plain functions, and keeps the
 * importer that offers such a table. Opening a file stores it in a single static slot that the
 * page function reads from and the end function empties. Page texts are handed out as heap buffers
 * that must come back through the table's own free function.
 */
#include "editor/document/CPDFImporter.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>

#include <cstring>
#include <new>

namespace editor {

namespace {

// The document being read between InitPdfReading and EndPdfReading: one at a time.
std::unique_ptr<poppler::document>& CurrentDocument()
{
    static std::unique_ptr<poppler::document> document;
    return document;
}

void IgnorePopplerMessage(const std::string&, void*) {}

int PopplerInitPdfReading(void* data, int size)
{
    poppler::set_debug_error_function(IgnorePopplerMessage, nullptr);
    std::unique_ptr<poppler::document>& document = CurrentDocument();
    // Replaces any document still open. Null data or a size of 0 or less opens nothing.
    document.reset(data && size > 0 ? poppler::document::load_from_raw_data(static_cast<const char*>(data), size)
                                    : nullptr);
    // A file that needs a password counts as unreadable and is dropped at once, so page requests
    // then fail.
    if (!document || document->is_locked()) {
        document.reset();
        return 0;
    }
    return document->pages();
}

void PopplerEndPdfReading()
{
    CurrentDocument().reset();
}

int PopplerGetPageText(int index, char** text, int* count)
{
    *text = nullptr;
    *count = -1;
    const std::unique_ptr<poppler::document>& document = CurrentDocument();
    if (!document || index < 0 || index >= document->pages())
        return 0;
    const std::unique_ptr<poppler::page> page(document->create_page(index));
    if (!page)
        return 0;
    const poppler::byte_array utf8 =
        page->text(poppler::rectf(), poppler::page::non_raw_non_physical_layout).to_utf8();
    // poppler ends the text of a page with a form feed; pages follow each other without one.
    std::size_t length = utf8.size();
    // A page read as "Hi\f" has 3 bytes and is returned as "Hi" with a count of 2.
    while (length > 0 && (utf8[length - 1] == '\f' || utf8[length - 1] == '\0'))
        --length;
    *count = static_cast<int>(length);
    // A blank page is a success with a null text and a count of 0, so there is nothing to free.
    if (length == 0)
        return 1;
    *text = new (std::nothrow) char[length + 1];
    // The count already holds the length here and must go back to -1 to signal failure.
    if (!*text) {
        *count = -1;
        return 0;
    }
    std::memcpy(*text, utf8.data(), length);
    (*text)[length] = '\0';
    return 1;
}

void PopplerFreeGetPageText(char** text)
{
    // Matches the new[] of the page function; the pointer is then cleared, so a repeated call does
    // nothing.
    delete[] *text;
    *text = nullptr;
}

std::unique_ptr<CPDFImporter>& CurrentImporter()
{
    static std::unique_ptr<CPDFImporter> importer;
    return importer;
}

} // namespace

PdfReadingFunctions PopplerPdfReading()
{
    return {PopplerInitPdfReading, PopplerEndPdfReading, PopplerGetPageText, PopplerFreeGetPageText};
}

CPDFImporter::CPDFImporter(const PdfReadingFunctions& library) : library(library) {}

bool CPDFImporter::Bind()
{
    if (bound)
        return true;
    if (!library.InitPdfReading || !library.EndPdfReading || !library.GetPageText || !library.Free_GetPageText)
        return false;
    // Copied only once complete, so Functions() stays all null until binding succeeds.
    functions = library;
    bound = true;
    return true;
}

CPDFImporter* GetPDFImporter()
{
    return CurrentImporter().get();
}

bool SetPDFImporter(std::unique_ptr<CPDFImporter> importer)
{
    const bool bound = importer && importer->Bind();
    // The previous importer is destroyed here, so pointers obtained earlier from GetPDFImporter
    // must not be used afterwards.
    CurrentImporter() = bound ? std::move(importer) : nullptr;
    return bound;
}

} // namespace editor
