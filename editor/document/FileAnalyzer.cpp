/*
 * Hands a file's name and text to the engine's file analysis, the text through a source object
 * that the engine reads in pieces. Analyze makes a new source from the stored text, so a repeated
 * call starts at the beginning again.
 */
#include "editor/document/FileAnalyzer.h"

#include "platform/com/Bstr.h"

#include <algorithm>

namespace editor {

HRESULT FileAnalyzer::FileAnalyzerTranslationSource::ReadCharacters(BSTR* data)
{
    if (data == nullptr)
        return STG_E_INVALIDPOINTER;
    // At the end of the text the length is 0, which still allocates an empty string: 450
    // characters go out as 200, 200, 50 and then 0.
    const std::size_t length = std::min(kPieceLength, text.size() - position);
    *data = SysAllocStringLen(text.data() + position, static_cast<UINT>(length));
    if (*data == nullptr)
        return E_OUTOFMEMORY;
    position += length;
    return S_OK;
}

FileAnalyzer::FileAnalyzer(IUnknown* engine, const std::filesystem::path& fileName, std::u16string text)
    : fileName(fileName.u16string()), text(std::move(text)), engine(engine)
{
}

void FileAnalyzer::Analyze(com::ComPtr<IDispatch>& documentType) const
{
    com::ComPtr<IQuillmarkFileAnalyzer> analyzer;
    if (!engine || FAILED(engine.As(&analyzer)))
        return;
    const com::ComPtr<FileAnalyzerTranslationSource> source = FileAnalyzerTranslationSource::Create(text);
    const HRESULT hr = analyzer->AnalyzeFile(com::Bstr(fileName).Get(), static_cast<ITranslationSource*>(source.Get()),
                                             documentType.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw hr;
}

} // namespace editor
