// Asks the document's engine what kind of marked-up document a file is: the file's name and
// text go to the engine's file analysis, which answers with a document-type object (for SGML
// files, one that names the public document type) or none.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"

#include <filesystem>
#include <string>

namespace editor {

class FileAnalyzer {
public:
    // The text source handed to the engine: the text in pieces of at most 200 characters,
    // then the empty text that ends it.
    class FileAnalyzerTranslationSource final
        : public com::ComObject<FileAnalyzerTranslationSource, ITranslationSource> {
    public:
        static constexpr std::size_t kPieceLength = 200;

        explicit FileAnalyzerTranslationSource(std::u16string text) : text(std::move(text)) {}
        HRESULT ReadCharacters(BSTR* data) override;

    private:
        std::u16string text;
        std::size_t position = 0;
    };

    FileAnalyzer(IUnknown* engine, const std::filesystem::path& fileName, std::u16string text);

    // The engine's document-type object in `documentType`, which stays empty when the engine
    // has no file analysis. A failing answer is thrown as its HRESULT.
    void Analyze(com::ComPtr<IDispatch>& documentType) const;

private:
    std::u16string fileName;
    std::u16string text;
    com::ComPtr<IUnknown> engine;
};

} // namespace editor
