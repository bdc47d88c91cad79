#include "engine/server/QuillmarkFileAnalyzerHelper.h"

#include "engine/framework/SGMLDocTypeReader.h"
#include "engine/server/MethodBoundary.h"
#include "platform/com/Bstr.h"

#include <algorithm>

namespace server {

HRESULT QuillmarkSGMLDocument::GetDocType(BSTR* publicDocTypeID)
{
    if (publicDocTypeID == nullptr)
        return E_POINTER;
    *publicDocTypeID = nullptr;
    return EngineMethod([&] {
        const std::lock_guard hold(lock_);
        if (!docType_) {
            framework::SGMLDocTypeReader reader(&producer_, &generator_);
            docType_ = reader.GetDocTypeId();
        }
        *publicDocTypeID = com::Bstr(*docType_).Detach();
    });
}

bool QuillmarkFileAnalyzerHelper::IsSGMLFileName(std::u16string_view fileName)
{
    const std::size_t separator = fileName.find_last_of(u"/\\");
    const std::u16string_view name = separator == std::u16string_view::npos ? fileName : fileName.substr(separator + 1);
    const std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos)
        return false;
    std::u16string extension(name.substr(dot));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; });
    return extension == u".sgm" || extension == u".sgml";
}

HRESULT QuillmarkFileAnalyzerHelper::AnalyzeFile(BSTR fileName, IDispatch* source, IDispatch** docTypeObject)
{
    if (docTypeObject == nullptr)
        return E_POINTER;
    const std::u16string_view name = fileName == nullptr ? std::u16string_view() : std::u16string_view(fileName, SysStringLen(fileName));
    if (!IsSGMLFileName(name))
        return S_OK;
    return EngineMethod([&] {
        *docTypeObject = static_cast<IQuillmarkSGMLDocument*>(QuillmarkSGMLDocument::Create(source).Detach());
    });
}

} // namespace server
