// What both engines answer a client about to translate a file: for a file whose extension
// is ".sgm" or ".sgml" (in any case), a document object that reports the public document
// type declared in the text of the client's source; for any other file, none.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/framework/ProducerFromITranslationSource.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/server/ServerLock.h"
#include "platform/com/ComObject.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class QuillmarkSGMLDocument final : public com::ComObject<QuillmarkSGMLDocument, IQuillmarkSGMLDocument> {
public:
    // Reads the source on the first call only; the empty string when no type is declared.
    IQuillmarkSGMLDocument_METHODS

private:
    friend com::ComObject<QuillmarkSGMLDocument, IQuillmarkSGMLDocument>;
    explicit QuillmarkSGMLDocument(IUnknown* source) : producer_(source, &generator_, false) {}
    ~QuillmarkSGMLDocument() override = default;

    // Keeps the server running while a client holds the document.
    ServerLockHolder serverLock_;
    std::mutex lock_;
    framework::TokenIdGenerator generator_;
    framework::ProducerFromITranslationSource producer_;
    std::optional<std::u16string> docType_;
};

class QuillmarkFileAnalyzerHelper {
public:
    // Whether the file name's extension is ".sgm" or ".sgml", without regard to case.
    static bool IsSGMLFileName(std::u16string_view fileName);
    // IQuillmarkFileAnalyzer::AnalyzeFile: a new document over `source` for an SGML file;
    // otherwise `docTypeObject` is left as it is. S_OK in both cases.
    static HRESULT AnalyzeFile(BSTR fileName, IDispatch* source, IDispatch** docTypeObject);
};

} // namespace server
