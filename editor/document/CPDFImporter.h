// The binding through which the editor reads the text of PDF files: four entry points that
// take a whole file's bytes, give each page's text as NUL-terminated UTF-8 and free it, and
// end the reading. The editor's own table reads with poppler; tests install other tables.
// One importer at most is current; none means the editor has no PDF import.
#pragma once

#include <memory>

namespace editor {

struct PdfReadingFunctions {
    // The whole file's bytes and their count; the number of pages, 0 or less when the file
    // cannot be read. The bytes must stay valid until EndPdfReading.
    int (*InitPdfReading)(void* data, int size) = nullptr;
    void (*EndPdfReading)() = nullptr;
    // The page's text and its byte count; a count of 0 is a page without text, a negative
    // one a failure. A positive count's text goes back through Free_GetPageText.
    int (*GetPageText)(int page, char** text, int* count) = nullptr;
    void (*Free_GetPageText)(char** text) = nullptr;
};

// The table that reads with poppler.
PdfReadingFunctions PopplerPdfReading();

class CPDFImporter {
public:
    explicit CPDFImporter(const PdfReadingFunctions& library = PopplerPdfReading());
    virtual ~CPDFImporter() = default;
    CPDFImporter(const CPDFImporter&) = delete;
    CPDFImporter& operator=(const CPDFImporter&) = delete;

    // True when all four entry points are there; an incomplete table is dropped whole.
    bool Bind();
    bool IsBound() const { return bound; }
    const PdfReadingFunctions& Functions() const { return functions; }

private:
    PdfReadingFunctions library;
    PdfReadingFunctions functions;
    bool bound = false;
};

// The current importer, or none.
CPDFImporter* GetPDFImporter();
// Makes `importer` current when it binds, and otherwise leaves none; whether it bound.
bool SetPDFImporter(std::unique_ptr<CPDFImporter> importer);

} // namespace editor
