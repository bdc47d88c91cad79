/*
 * Builds the filter texts of the import and save dialogs from a fixed set of file types, and tests
 * whether an automation server is present on disk. The two flags of ImportFileFilter add the PDF
 * and Word types both to the combined first entry and as entries of their own.
 */
#include "editor/frame/ImportFileTypes.h"

#include "client/framework/ModuleInfo.h"
#include "common/prefs/UILanguage.h"

#include <QStringList>

#include <filesystem>
#include <vector>

namespace editor {
namespace {

struct FileType {
    const char* english;
    const char* japanese;
    const char* patterns;
};

const FileType kDocumentType{"Translation Asssistant Workspace (*.tad)", "文書ファイル (*.tad)", "*.tad"};
const FileType kTmxType{"Translation Memory Exchange (*.tmx)", "翻訳メモリエクスチェンジ (*.tmx)", "*.tmx"};
const FileType kTextType{"Text Files (*.txt)", "テキストファイル (*.txt)", "*.txt"};
const FileType kPdfType{"Acrobat Files (*.pdf)", "Acrobat ファイル (*.pdf)", "*.pdf"};
const FileType kHtmlType{"HTML Files (*.htm;*.html)", "HTML ファイル (*.htm;*.html)", "*.htm;*html"};
const FileType kSgmlType{"SGML Files (*.sgm;*.sgml)", "SGML ファイル (*.sgm;*.sgml)", "*.sgm;*sgml"};
const FileType kOldType{"Old Version Workspace (*.wsp;*.xqp;*.xqw)", "旧バージョンドキュメント (*.wsp;*.xqp;*.xqw)",
                        "*.wsp;*.xqp;*.xqw;"};
const FileType kWordType{"Microsoft Word Files (*.doc;*.rtf)", "Microsoft Word ファイル (*.doc;*.rtf)", "*.doc;*.rtf;"};
const FileType kAllType{"All Files (*.*)", "全てのファイル (*.*)", "*.*"};

QString InLanguage(const char* english, const char* japanese)
{
    // Both texts are decoded as UTF-8, so the Japanese literals depend on being compiled in that
    // encoding.
    return QString::fromUtf8(client::UILanguageIndex == client::eUILanguageEnglish ? english : japanese);
}

// The dialog's filter text: "description|patterns|" per type, ended by one more "|".
QString FilterText(const std::vector<std::pair<QString, QString>>& types)
{
    // For two types the result has the form "A|*.a|B|*.b||", where the doubled bar marks the end
    // of the list.
    QString filter;
    for (const auto& [description, patterns] : types)
        filter += description + u'|' + patterns + u'|';
    return filter + u'|';
}

void Add(std::vector<std::pair<QString, QString>>& types, const FileType& type)
{
    types.emplace_back(InLanguage(type.english, type.japanese), QString::fromUtf8(type.patterns));
}

} // namespace

bool IsAutomationServerInstalled(const std::string& progId)
{
    const client::ServerFile server = client::FindServerFile(progId);
    // A server without a known path is not installed, and neither is one whose file is gone. The
    // error code keeps a failing file check from throwing; it then counts as absent.
    if (server.path.empty())
        return false;
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(server.path), error);
}

QString ImportFileFilter(bool pdfOffered, bool wordOffered)
{
    QString all = QStringLiteral("*.tad;*.tmx;*.wsp;*.xqp;*.xqw;*.txt");
    if (pdfOffered)
        all += QStringLiteral(";*.pdf");
    all += QStringLiteral(";*.htm;*html;*.sgm;*sgml");
    if (wordOffered)
        all += QStringLiteral(";*.doc;*.rtf");
    std::vector<std::pair<QString, QString>> types;
    // The pattern list serves twice, as the filter itself and inside the description the user
    // reads.
    types.emplace_back(InLanguage("All Recognized (%1)", "読み込み可能なファイル (%1)").arg(all), all);
    for (const FileType* type : {&kDocumentType, &kTmxType, &kTextType})
        Add(types, *type);
    // The optional types shift the later ones: HTML is sixth with PDF offered and fifth without,
    // and the list has ten types with both flags set and eight with neither. Code that selects a
    // type by its position must allow for this.
    if (pdfOffered)
        Add(types, kPdfType);
    Add(types, kHtmlType);
    Add(types, kSgmlType);
    Add(types, kOldType);
    if (wordOffered)
        Add(types, kWordType);
    Add(types, kAllType);
    return FilterText(types);
}

QString SaveAsFileFilter()
{
    // The order here fixes the positions in the save dialog: workspace first, translation memory
    // second.
    std::vector<std::pair<QString, QString>> types;
    Add(types, kDocumentType);
    Add(types, kTmxType);
    return FilterText(types);
}

} // namespace editor
