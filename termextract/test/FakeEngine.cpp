#include "termextract/test/FakeEngine.h"

#include "platform/com/Bstr.h"

#include <algorithm>

namespace termextract::test {

HRESULT FakeEngine::FindNextEnd(IDispatch* translationSource, unsigned int startFrom, IDispatch*,
                                unsigned int* sentenceEnd)
{
    ++questions;
    if (FAILED(failure))
        return failure;
    com::ComPtr<ITranslationSource> source;
    if (translationSource == nullptr || FAILED(com::ComPtr<IDispatch>(translationSource).As(&source)))
        return E_INVALIDARG;
    std::u16string text;
    for (;;) {
        com::Bstr piece;
        if (FAILED(source->ReadCharacters(piece.ReleaseAndGetAddressOf())))
            return E_FAIL;
        if (piece.Empty())
            break;
        longestPiece = std::max<std::size_t>(longestPiece, piece.Length());
        text += piece.View();
    }
    if (startFrom >= text.size()) {
        *sentenceEnd = 0;
        return S_OK;
    }
    const std::size_t end = text.find(u". ", startFrom);
    const std::size_t length = end == std::u16string::npos ? text.size() - startFrom : end + 2 - startFrom;
    *sentenceEnd = static_cast<unsigned int>(length) + overshoot;
    return S_OK;
}

HRESULT FakeEngine::FindNextEndsTimed(IDispatch*, unsigned int, IDispatch*, unsigned int, VARIANT*)
{
    return E_NOTIMPL;
}

} // namespace termextract::test
