// Opening plain text, HTML, SGML, PDF, Word and RTF files as new documents: the text read
// and decoded, its line ends made LF, the markup mode recognised, and the text cut into
// sentences.
#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/document/CPDFImporter.h"
#include "editor/document/CReadOfficeDocHelper.h"
#include "editor/document/EditorAlerts.h"
#include "editor/document/EditorResources.h"
#include "editor/document/FileAnalyzer.h"
#include "editor/document/ImportedFileBytes.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "client/engine/FileBaseName.h"
#include "client/framework/Alerts.h"
#include "common/prefs/SharedPrefFiles.h"
#include "common/prefs/UILanguage.h"
#include "common/services/EngineClientErrors.h"
#include "common/services/TextFileEncoding.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/base/FileError.h"
#include "platform/base/MappedFile.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/ui/Exceptions.h"

#include <algorithm>

namespace editor {

namespace {

constexpr int kCatalogQuestionAlert = 2023;
constexpr const char* kSeparateMarkupPrefs = "Don't Share Prefs for SGML Docs";
constexpr const char16_t* kCatalogEditorProgID = u"Z5SGMLCatalogEditor.Application";
// The catalog editor's own dual interface.
constexpr IID kCatalogEditorInterface = {0xA0A9A1C3, 0xA002, 0x4516, {0x87, 0x2C, 0x57, 0x24, 0xBB, 0x7D, 0xF1, 0x2E}};

bool Japanese()
{
    return client::UILanguageIndex == client::eUILanguageJapanese;
}

// The catalog editor's interface as far as the editor calls it: the document type it is to
// show, then the order to show itself.
struct ICatalogEditor : public IDispatch {
    virtual HRESULT Reserved1() = 0;
    virtual HRESULT Show(LONG show) = 0;
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT OpenDocType(BSTR docType) = 0;
};

// CR LF and a lone CR each become LF.
std::u16string NormalizeLineEndsToLF(std::u16string_view text)
{
    std::u16string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r') {
            result += text[i];
            continue;
        }
        result += u'\n';
        if (i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
    }
    return result;
}

// What an Office reader's text keeps of its control characters: LF and TAB (a CR is no
// longer there); a vertical tab becomes LF, a bell a blank, and the others go.
std::u16string CleanControlCharacters(std::u16string_view text)
{
    std::u16string result;
    result.reserve(text.size());
    for (char16_t c : text) {
        if (c >= 0x20 || c == u'\n' || c == u'\t' || c == u'\r')
            result += c;
        else if (c == 0x0B)
            result += u'\n';
        else if (c == 0x07)
            result += u' ';
    }
    return result;
}

bool IsHtmlName(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return extension == ".htm" || extension == ".html";
}

// Whether HTML and SGML documents keep preferences of their own; written when missing.
bool SeparateMarkupPreferences()
{
    TranslatorAssistantPrefFile prefs;
    bool separate = true;
    if (!prefs.ReadBool(kSeparateMarkupPrefs, separate)) {
        separate = true;
        prefs.WriteInt(kSeparateMarkupPrefs, 1);
    }
    return separate;
}

} // namespace

void TranslatorAssistantDoc::StartSGMLCatalogEditor(const std::u16string& docType)
{
    CLSID catalogEditor{};
    if (FAILED(CLSIDFromProgID(kCatalogEditorProgID, &catalogEditor)))
        throw client::AppletCreationError_CannotBeFound();
    com::ComPtr<IUnknown> created;
    if (FAILED(CoCreateInstance(catalogEditor, nullptr, CLSCTX_ALL, kCatalogEditorInterface,
                                reinterpret_cast<void**>(created.ReleaseAndGetAddressOf()))) ||
        !created)
        throw client::AppletCreationError_CannotBeStarted();
    com::ComPtr<ICatalogEditor> editor;
    if (SUCCEEDED(created->QueryInterface(kCatalogEditorInterface, reinterpret_cast<void**>(editor.ReleaseAndGetAddressOf()))) &&
        editor) {
        com::Bstr type(docType);
        HRESULT hr = editor->OpenDocType(type.Get());
        if (FAILED(hr))
            throw hr;
        hr = editor->Show(1);
        if (FAILED(hr))
            throw hr;
    }
}

void TranslatorAssistantDoc::PrepareMarkupMode(const std::filesystem::path& path, const std::u16string& text)
{
    com::ComPtr<IDispatch> documentType;
    FileAnalyzer(GetEngine().Get(), path, text).Analyze(documentType);
    com::ComPtr<IQuillmarkSGMLDocument> sgml;
    if (documentType && SUCCEEDED(documentType.As(&sgml)) && sgml) {
        BSTR answer = nullptr;
        const HRESULT hr = sgml->GetDocType(&answer);
        const std::u16string docType = answer != nullptr ? std::u16string(answer, SysStringLen(answer)) : u"";
        SysFreeString(answer);
        if (FAILED(hr))
            throw hr;
        AskForCatalogEntry(docType);
        if (SeparateMarkupPreferences())
            SetOwnPreferences(true);
        const client::ITranslationPreferences2Helper preferences(GetPreferences().Get());
        preferences.SetPreference(std::u16string_view(u"SGML"), u"1");
        preferences.SetPreference(std::u16string_view(u"HTML"), u"0");
        preferences.SetPreference(std::u16string_view(u"SGMLPublicDocTypeID"), docType);
        if (GetDocumentHooks().refreshAllViews)
            GetDocumentHooks().refreshAllViews(*this);
    }
    if (IsHtmlName(path)) {
        if (SeparateMarkupPreferences())
            SetOwnPreferences(true);
        const client::ITranslationPreferences2Helper preferences(GetPreferences().Get());
        preferences.SetPreference(std::string_view("SGML"), "0");
        preferences.SetPreference(std::string_view("HTML"), "1");
        if (GetDocumentHooks().refreshAllViews)
            GetDocumentHooks().refreshAllViews(*this);
    }
}

void TranslatorAssistantDoc::AskForCatalogEntry(const std::u16string& docType)
{
    std::u16string catalogFile;
    if (client::GetSGMLCatalogFilePath(docType, catalogFile))
        return;
    const std::u16string question = client::SubstituteMessageArgs(
        Japanese() ? u"カタログの中に指定された SGML 文書タイプ '^0' が見つかりません。SGML Catalog Editor を開きますか？"
                   : u"The SGML Document Type '^0' was not found in the catalog.  Do you wish to start the Catalog "
                     u"Editor?",
        docType);
    // The question is one of the editor's own alerts.
    UseEditorResources();
    if (client::ShowAlert(kCatalogQuestionAlert, question) != 1)
        return;
    try {
        StartSGMLCatalogEditor(docType);
    } catch (...) {
        ShowWarningMessage(Japanese() ? u"SGML Catalog Editor を開くことができませんでした。Quillmark SGML "
                                        u"コンポーネントを再インストールしてください。"
                                      : u"The SGML Catalog Editor could not be opened. Please re-install the "
                                        u"Quillmark SGML components.");
    }
}

bool TranslatorAssistantDoc::ImportTextFile(const std::filesystem::path& path, std::uint32_t codePage)
{
    return ImportTextOrPdfFile(path, codePage, false);
}

bool TranslatorAssistantDoc::ImportTextOrPdfFile(const std::filesystem::path& path, std::uint32_t codePage, bool fromPdf)
{
    std::u16string text;
    if (fromPdf) {
        std::string pdfText;
        if (!ReadPdfText(path, pdfText))
            return false;
        text = client::DecodeTextWithCodePage(pdfText, static_cast<int>(codePage));
    }
    BeginImportedContent();
    if (!fromPdf) {
        const std::string bytes = ReadImportedFileBytes(path);
        int chosen = static_cast<int>(codePage);
        if (chosen == 0)
            chosen = client::DetectTextEncodingFromBOM(bytes, {});
        text = client::DecodeTextWithCodePage(bytes, chosen);
    }
    text = NormalizeLineEndsToLF(text);
    std::erase(text, u'\0');
    return FinishImport(path, text);
}

void TranslatorAssistantDoc::BeginImportedContent()
{
    PrepareNewContent();
    if (!ui::CompoundFileDocument::OnNewDocument())
        throw std::string("????");
}

bool TranslatorAssistantDoc::FinishImport(const std::filesystem::path& path, const std::u16string& text)
{
    try {
        PrepareMarkupMode(path, text);
    } catch (...) {
        // The text is imported as plain text, or with the markup settings made so far.
    }
    if (!SetTextAndScanSentenceEnds(text))
        return false;
    SetTitle(QString::fromStdString(client::FileBaseName(path)));
    InitNewDocumentViews(false);
    SetModifiedFlag(false);
    return true;
}

bool TranslatorAssistantDoc::ImportOfficeFile(const std::filesystem::path& path)
{
    const auto& reader = GetDocumentHooks().officeReader;
    CReadOfficeDocHelper* helper = reader ? reader() : nullptr;
    if (helper == nullptr)
        return false;
    std::u16string text;
    if (!helper->ReadText(path, text, OfficeDocumentKind::kWord)) {
        ShowWarningMessage((Japanese() ? u"ﾄﾞｷｭﾒﾝﾄを開くことに失敗しました。" : u"Failed to open document.") +
                           std::u16string(u"\r\n") + path.filename().u16string());
        return false;
    }
    BeginImportedContent();
    return FinishImport(path, CleanControlCharacters(NormalizeLineEndsToLF(text)));
}

bool TranslatorAssistantDoc::ReadPdfText(const std::filesystem::path& path, std::string& text)
{
    CPDFImporter* importer = GetPDFImporter();
    if (importer == nullptr || !importer->IsBound())
        return false;
    const PdfReadingFunctions& pdf = importer->Functions();
    const std::u16string unreadable = Japanese() ? u"このPDFファイルは読み込めません。" : u"Cannot read this PDF file.";
    std::optional<base::MappedFile> file;
    try {
        file.emplace(path);
    } catch (const base::FileError&) {
        ShowWarningMessage(Japanese() ? u"ﾄﾞｷｭﾒﾝﾄを開くことに失敗しました。" : u"Failed to open document.");
        return false;
    }
    if (file->Size() > static_cast<std::size_t>(INT32_MAX)) {
        ShowWarningMessage(unreadable);
        return false;
    }
    const int pages = pdf.InitPdfReading(const_cast<std::byte*>(file->Data()), static_cast<int>(file->Size()));
    if (pages <= 0) {
        ShowWarningMessage(unreadable);
        return false;
    }
    std::size_t total = 0;
    for (int page = 0; page < pages; ++page) {
        char* pageText = nullptr;
        int length = 0;
        pdf.GetPageText(page, &pageText, &length);
        if (length == 0)
            continue;
        if (length < 0) {
            ShowWarningMessage(unreadable);
            pdf.EndPdfReading();
            return false;
        }
        text += std::string_view(pageText != nullptr ? pageText : "");
        total += static_cast<std::size_t>(length);
        pdf.Free_GetPageText(&pageText);
    }
    pdf.EndPdfReading();
    if (total == 0) {
        ShowWarningMessage(unreadable);
        return false;
    }
    return true;
}

} // namespace editor
