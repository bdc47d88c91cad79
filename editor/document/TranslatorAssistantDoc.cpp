/*
 * Ties a document to its translation engine: the language pair, style and preferences in use, the
 * files it opens and the sentences chosen in companion editors. A change of style runs through
 * ChangeEngineByOption, which checks the preferences, swaps the engine objects, drops state of the
 * old engine and refills the rest in RefreshEngineState. A change of pair goes through
 * SetLanguagePair, which also carries the fonts over. When an engine cannot be set up while a
 * document is created or opened, engineInErrorState is set and the document stays usable.
 * Idle-time checks pick up preference changes made elsewhere.
 */
#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/document/CPDFImporter.h"
#include "editor/document/EditorAlerts.h"
#include "editor/document/ErrorLoggingAlerter.h"
#include "editor/document/ErrorLoggingWindow.h"
#include "editor/document/FlagScope.h"
#include "editor/document/OpenDocumentPropertyDialog.h"
#include "editor/document/StandardCatchList.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/document/TranslatorAssistantViewBase.h"

#include "client/engine/CompanionInterfaces.h"
#include "client/engine/EngineConfigList.h"
#include "client/engine/EngineLocatorClient.h"
#include "client/framework/Alerts.h"
#include "client/framework/AppBase.h"
#include "client/framework/DictionaryNameIDMapping.h"
#include "client/framework/FontPreferences.h"
#include "common/prefs/UILanguage.h"
#include "common/services/LineEnds.h"
#include "common/services/NarrowStrings.h"
#include "common/services/StringConversion.h"
#include "common/services/TextOffsetAdjuster.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/com/Bstr.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/View.h"

#include <QGuiApplication>

#include <algorithm>
#include <charconv>

namespace editor {

namespace {

constexpr int kInformationAlert = 302;
constexpr std::uint32_t kUtf8CodePage = 65001;
constexpr std::uint32_t kNoDictionary = 99999;
// The panels that IsOptionsPanelSupported asks about together on a cache miss, so that one options
// editor answers for all of them.
constexpr const char* kPanelNames[] = {"DictionariesPanel", "InputPanel", "LearningPanel",
                                       "OutputPanel",       "SpeedPanel", "FuzzyPanel"};

bool JapaneseInterface()
{
    return client::UILanguageIndex == 1;
}

QWidget* ApplicationMainWindow()
{
    client::AppBase* app = client::AppBase::Instance();
    return app != nullptr ? app->MainWindow() : nullptr;
}

// Built at the first call, so it does not depend on the order in which static objects are set up.
// The document's constructor adds to it and its destructor removes.
std::vector<TranslatorAssistantDoc*>& DocumentList()
{
    static std::vector<TranslatorAssistantDoc*> documents;
    return documents;
}

// Every true needs its matching false. The document and each of its two notifiers take one lock
// when constructed and give it back when destroyed.
void LockApplication(bool take)
{
    if (GetDocumentHooks().applicationLock)
        GetDocumentHooks().applicationLock(take);
}

// The extension with its dot, in ASCII lower case.
std::string LowerExtension(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return extension;
}

bool IsNonZeroNumber(const std::string& text)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Only the leading digits count: "1", "-1" and "12abc" are non-zero, while "0", "", "abc", "
    // 1" and a number too large for long are not.
    return error == std::errc() && value != 0;
}

// A null object, one without the interface and a failing clear are all passed over, because a
// preference that cannot be cleared must not stop an engine change.
void ClearPreferenceQuietly(IDispatch* preferences, const char16_t* name)
{
    com::ComPtr<ITranslationPreferences2> typed;
    if (preferences == nullptr ||
        FAILED(preferences->QueryInterface(IID_ITranslationPreferences2, typed.ReleaseAndGetVoidAddress())))
        return;
    typed->ClearPreference(com::Bstr(name).Get());
}

void LogLine(const char16_t* english, const char16_t* japanese)
{
    GetErrorLoggingWindow().AddMessage(JapaneseInterface() ? japanese : english);
}

// Checks that each range starts inside the text and ends no later than its end. For length 10,
// start 8 with length 2 passes, start 9 with length 2 fails, and an empty range at 10 fails too. A
// list without ranges passes.
bool RangesWithin(const std::vector<client::TextRange>& ranges, std::size_t length)
{
    return std::all_of(ranges.begin(), ranges.end(), [length](const client::TextRange& range) {
        return range.start < length && static_cast<std::size_t>(range.start) + range.length <= length;
    });
}

// The result holds pointers to the caller's variants, so it can be used only while the notifier
// call that received them is running.
client::DictSourceArrays ArraysOf(VARIANT& d0, VARIANT& d1, VARIANT& s0, VARIANT& s1, VARIANT& s2, VARIANT& s3,
                                  VARIANT& t0, VARIANT& t1, VARIANT& t2, VARIANT& t3)
{
    return {&d0, &d1, &s0, &s1, &s2, &s3, &t0, &t1, &t2, &t3};
}

// The wait cursor over the application while an engine is changed.
class WaitCursor {
public:
    // Override cursors exist only under a QGuiApplication. The answer is remembered so that the
    // destructor restores exactly what was set; Qt stacks these cursors, so nested engine changes
    // are balanced.
    WaitCursor() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (shown_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool shown_;
};

// The companion editors and do-not-translate marks of a language pair.
struct PairCompanions {
    const char16_t* userSentenceEndEditor = u"";
    const char16_t* preEditEditor = u"";
    const char16_t* postEditEditor = u"";
    const char16_t* open = u"";
    const char16_t* close = u"";
};

// The pair has to match exactly. Any other pair gets five empty texts, never null pointers, so the
// caller can assign them to its strings without a test.
PairCompanions CompanionsOf(const std::string& pair)
{
    if (pair == "English to Japanese")
        return {u"Z5EJUSEFEditor.Application", u"Z5EJPreEditor.Application", u"Z5EJPostEditor.Application",
                u"\u30FB\u3010", u"\u30FB\u3011"};
    if (pair == "Japanese to English")
        return {u"", u"Z5JEPreEditor.Application", u"Z5JEPostEditor.Application", u"\u2523", u"\u252B"};
    return {};
}

} // namespace

DocumentHooks& GetDocumentHooks()
{
    // Only the property dialog is preset here; the other hooks may be empty and are tested before
    // each use. The object is returned by reference, so the program can fill them in later.
    static DocumentHooks hooks = [] {
        DocumentHooks made;
        made.openDocumentProperties = RunOpenDocumentPropertyDialog;
        return made;
    }();
    return hooks;
}

// Face names are compared over their first 32 characters only. Comparing with a default LogFont is
// also how the document tells whether it has a font of its own.
bool LogFontsEqual(const textkit::LogFont& a, const textkit::LogFont& b)
{
    return a.height == b.height && a.width == b.width && a.escapement == b.escapement &&
           a.orientation == b.orientation && a.weight == b.weight && a.italic == b.italic &&
           a.underline == b.underline && a.strikeOut == b.strikeOut && a.charSet == b.charSet &&
           a.outPrecision == b.outPrecision && a.clipPrecision == b.clipPrecision && a.quality == b.quality &&
           a.pitchAndFamily == b.pitchAndFamily && a.faceName.substr(0, 32) == b.faceName.substr(0, 32);
}

TranslatorAssistantDoc::AltSentChooserNotifier::AltSentChooserNotifier(TranslatorAssistantDoc* owner)
    : document(owner)
{
    LockApplication(true);
}

TranslatorAssistantDoc::AltSentChooserNotifier::~AltSentChooserNotifier()
{
    LockApplication(false);
}

HRESULT TranslatorAssistantDoc::AltSentChooserNotifier::AlternateSentenceChosen(
    IUnknown*, VARIANT d0, VARIANT d1, VARIANT s0, VARIANT s1, VARIANT s2, VARIANT s3, VARIANT t0, VARIANT t1,
    VARIANT t2, VARIANT t3, BSTR outputText)
{
    // The document clears this pointer when it goes away. A chooser that outlives it gets a plain
    // success and nothing is touched.
    if (document == nullptr)
        return S_OK;
    try {
        document->ApplyChosenSentence(document->altChooserSelection, ArraysOf(d0, d1, s0, s1, s2, s3, t0, t1, t2, t3),
                                      outputText, false);
    } catch (HRESULT hr) {
        // No exception may cross the COM boundary: a thrown HRESULT is returned as it is, anything
        // else as E_FAIL.
        return hr;
    } catch (...) {
        return E_FAIL;
    }
    return S_OK;
}

TranslatorAssistantDoc::FuzzyEditorNotifier::FuzzyEditorNotifier(TranslatorAssistantDoc* owner) : document(owner)
{
    LockApplication(true);
}

TranslatorAssistantDoc::FuzzyEditorNotifier::~FuzzyEditorNotifier()
{
    LockApplication(false);
}

HRESULT TranslatorAssistantDoc::FuzzyEditorNotifier::SentenceChosen(IUnknown*, VARIANT d0, VARIANT d1, VARIANT s0,
                                                                    VARIANT s1, VARIANT s2, VARIANT s3, VARIANT t0,
                                                                    VARIANT t1, VARIANT t2, VARIANT t3,
                                                                    BSTR outputText)
{
    if (document == nullptr)
        return S_OK;
    try {
        // Works as the notifier above, but with the selection recorded for the fuzzy-match editor
        // and with the flag that picks its own checks and its own way of storing.
        document->ApplyChosenSentence(document->fuzzyEditorSelection,
                                      ArraysOf(d0, d1, s0, s1, s2, s3, t0, t1, t2, t3), outputText, true);
    } catch (HRESULT hr) {
        return hr;
    } catch (...) {
        return E_FAIL;
    }
    return S_OK;
}

TranslatorAssistantDoc::TranslatorAssistantDoc()
{
    altSentChooserNotifier = AltSentChooserNotifier::Create(this);
    fuzzyEditorNotifier = FuzzyEditorNotifier::Create(this);
    DocumentList().push_back(this);
    LockApplication(true);
    database.AddWatcher(this);
    // The pair has to be known before the style is read below, because styles are kept per pair.
    languagePair = TranslationEngineSuiteOwner::GetCurrentLanguagePair();
    engineFullName = TranslationEngineSuiteOwner::GetCurrentEngineFullName();
    try {
        // Reading fills optionNames, so the write after it finds the same name, changes no engine
        // and only stores the name. If the stored style no longer exists, the read itself has
        // already switched to the default style.
        const std::string style = GetCurrentOptionName(languagePair);
        SetCurrentOptionName(languagePair, style);
    } catch (...) {
        // The locator cannot check the stored style now: the document starts without an
        // engine, and the translation commands say so until an engine change succeeds.
        engineInErrorState = true;
    }
    if (client::AppBase* app = client::AppBase::Instance())
        app->AddIdler(this);
    // The two watchers differ in type, so they are listed through their common base to be set up
    // alike.
    for (client::RegistryKeyWatcherHelper* watcher :
         {static_cast<client::RegistryKeyWatcherHelper*>(&engineOptionsWatcher),
          static_cast<client::RegistryKeyWatcherHelper*>(&fontSettingsWatcher)}) {
        watcher->SetWindow(ApplicationMainWindow());
        watcher->SetWatching(true);
    }
    ReadApplicationPreferences();
    RegisterTranslationCommands();
    RegisterTextServiceCommands();
    RegisterOptionCommands();
    RegisterRuleFileCommands();
    RegisterSentenceFlagCommands();
    RegisterSentenceEndCommands();
    RegisterLockBookmarkCommands();
    RegisterExportCommands();
    RegisterPOSSettingCommands();
    RegisterTradosCommands();
    RegisterDictionaryCommands();
    RegisterAltWordCommands();
    RegisterCompanionCommands();
    RegisterUndefinedWordCommands();
}

TranslatorAssistantDoc::~TranslatorAssistantDoc()
{
    // A document deleted with its windows still open (its template going at the program's
    // end) lets them go while its text is there.
    // The host views are found first: what they let go of may be views of the document too.
    std::vector<TranslatorAssistantViewBase*> hosts;
    for (ui::ViewBase* view : Views()) {
        if (auto* host = dynamic_cast<TranslatorAssistantViewBase*>(view))
            hosts.push_back(host);
    }
    for (TranslatorAssistantViewBase* host : hosts)
        host->DocumentGoing();
    // Taken off the list before the teardown below, so that nothing looking through the open
    // documents finds this one half gone.
    auto& documents = DocumentList();
    documents.erase(std::remove(documents.begin(), documents.end(), this), documents.end());
    if (AutomationDocument() == this)
        AutomationDocument() = nullptr;
    ResetBackgroundState();
    // The references are moved out and the back pointers cleared before anything is released. An
    // editor may still hold a notifier; its next event then finds no document instead of a deleted
    // one.
    com::ComPtr<AltSentChooserNotifier> chooser = std::move(altSentChooserNotifier);
    com::ComPtr<FuzzyEditorNotifier> fuzzy = std::move(fuzzyEditorNotifier);
    chooser->document = nullptr;
    fuzzy->document = nullptr;
    chooser.Reset();
    fuzzy.Reset();
    database.RemoveWatcher(this);
    if (client::AppBase* app = client::AppBase::Instance())
        app->RemoveIdler(this);
    // Returns the document's own lock. A notifier still held by an editor keeps its lock until it
    // is released there.
    LockApplication(false);
}

const std::vector<TranslatorAssistantDoc*>& TranslatorAssistantDoc::OpenDocuments()
{
    return DocumentList();
}

// Returns a reference to the pointer, so callers can set it as well as read it. The destructor
// clears it when it names the document being deleted.
TranslatorAssistantDoc*& TranslatorAssistantDoc::AutomationDocument()
{
    static TranslatorAssistantDoc* document = nullptr;
    return document;
}

void TranslatorAssistantDoc::ReadApplicationPreferences()
{
    TranslatorAssistantPrefFile prefs;
    // A setting that cannot be read is written as 0, which puts it into the file for the next
    // start.
    if (!prefs.ReadBool("UsePreEditFlag", usePreEdit))
        prefs.WriteInt("UsePreEditFlag", 0);
    if (!prefs.ReadBool("UsePostEditFlag", usePostEdit))
        prefs.WriteInt("UsePostEditFlag", 0);
    if (!prefs.ReadInt("LookupDictionaryCommand", lookupDictionaryCommand))
        prefs.WriteInt("LookupDictionaryCommand", 0);
    const auto& count = GetDocumentHooks().lookUpCommandCount;
    const std::optional<std::uint32_t> commands = count ? count() : std::nullopt;
    // With 3 commands the indexes 0 to 2 are valid, so a stored 3 falls back to 0. The cast turns
    // a negative index into a large number, which is reset in the same way. Without a hook or a
    // count the index is left unchecked.
    if (commands && static_cast<std::uint32_t>(lookupDictionaryCommand) >= *commands) {
        lookupDictionaryCommand = 0;
        prefs.WriteInt("LookupDictionaryCommand", 0);
    }
}

bool TranslatorAssistantDoc::OnNewDocument()
{
    try {
        const bool emptied = ui::CompoundFileDocument::OnNewDocument();
        PrepareNewContent();
        nameListsValid = false;
        InitNewDocumentViews(true);
        // Cleared after the title and views are set, so that a new document starts out unmodified
        // whatever those steps did.
        SetModifiedFlag(false);
        return emptied;
    } catch (...) {
        try {
            StandardCatchListWithoutRetries();
        } catch (...) {
            return false;
        }
    }
}

void TranslatorAssistantDoc::PrepareNewContent()
{
    // Made and let go at once: a locator that cannot be reached fails the new document here.
    client::EngineLocatorClient();
    EnsureEngineSpecification();
    GetEngine();
    // A default font means that none was chosen: GetSourceFont and GetTranslationFont then use the
    // font set for the language.
    sourceFont = {};
    translationFont = {};
    RefreshEngineState();
}

void TranslatorAssistantDoc::InitNewDocumentViews(bool giveDefaultTitle)
{
    if (giveDefaultTitle)
        SetDefaultTitle();
    ApplyDefaultViewToAllViews();
}

void TranslatorAssistantDoc::SetDefaultTitle()
{
    // One counter serves all documents of the run and is not reset: "untitled1", "untitled2" and
    // so on. A document made for automation gets a fixed title and uses up no number.
    static int untitledCount = 1;
    const auto& automation = GetDocumentHooks().creatingForAutomation;
    if (automation && automation()) {
        SetTitle(QString::fromStdU16String(JapaneseInterface() ? u"アドイン文書" : u"Automationed"));
        return;
    }
    SetTitle(QString::fromStdU16String(JapaneseInterface() ? u"無題" : u"untitled") + QString::number(untitledCount++));
}

void TranslatorAssistantDoc::ApplyDefaultViewToAllViews()
{
    std::string layout = "SideBySide";
    TranslatorAssistantPrefFile().ReadString("DefaultView", layout);
    for (ui::ViewBase* view : Views()) {
        // Views of other kinds are attached to the document too; only the host views know layouts.
        if (auto* host = dynamic_cast<TranslatorAssistantViewBase*>(view))
            host->SetLayoutByName(layout);
    }
}

bool TranslatorAssistantDoc::ChooseOpenProperties(const std::filesystem::path& path, std::uint32_t& codePage)
{
    codePage = 0;
    std::string pair = languagePair;
    std::string style = GetCurrentOptionName(pair);
    const std::string extension = LowerExtension(path);
    // Types 0 and 1 are the markup modes of SetMarkupMode, plain text and HTML. The -1 of the
    // formatted files is neither 1 nor 2, so passing it on there switches both markups off.
    int fileType = 0;
    int codePageChoice = 0;
    if (extension == ".txt") {
        fileType = 0;
    } else if (extension == ".htm" || extension == ".html") {
        fileType = 1;
    } else if (extension == ".rtf" || extension == ".doc" || extension == ".pdf") {
        fileType = -1;
        codePageChoice = -1;
    } else {
        // The other formats are opened without a question: pair, style and markup stay as they
        // are, and the code page stays 0.
        return true;
    }
    const auto& dialog = GetDocumentHooks().openDocumentProperties;
    std::uint32_t chosenCodePage = 0;
    // Without a hook the question counts as cancelled, and the file is not opened.
    if (!dialog || !dialog(path, pair, style, fileType, codePageChoice, chosenCodePage))
        return false;
    // The order matters. The style belongs to the pair, so the pair is set first; a change of
    // style clears the HTML and SGML preferences, so the markup mode has to come last.
    SetCurrentLanguagePair(pair);
    SetCurrentOptionName(pair, style);
    SetMarkupMode(fileType);
    codePage = chosenCodePage;
    return true;
}

bool TranslatorAssistantDoc::OnOpenDocument(const std::filesystem::path& path)
{
    std::uint32_t codePage = 0;
    if (!ChooseOpenProperties(path, codePage))
        return false;
    std::error_code error;
    // The overloads with an error code do not throw. A path that cannot be examined is therefore
    // reported as not found, and so is a directory.
    if (!std::filesystem::exists(path, error) || std::filesystem::is_directory(path, error)) {
        client::ShowAlert(kInformationAlert, JapaneseInterface()
                                                 ? u"ファイルが見つかりません。\r\nパスとファイル名が正しいかどうか確認してください。"
                                                 : u"Cannot find this file.\r\nPlease confirm the correct path & file name.");
        return false;
    }
    std::optional<OpenKind> kind;
    // Stays set until the function returns. While it is set, a change of language pair does not
    // ask the user whether sentence ends should be checked again.
    const FlagScope reading(documentBeingRead, true);
    try {
        nameListsValid = false;
        if (!ReadFileByExtension(path, codePage, kind))
            return false;
    } catch (...) {
        try {
            StandardCatchListWithoutRetries();
        } catch (...) {
            // Reported; the document goes back to empty below.
        }
        DeleteContents();
        ReleaseStorage();
        return false;
    }
    try {
        // `kind` can be dereferenced because each branch of ReadFileByExtension that can return
        // true sets it first. A new branch has to do the same.
        ReconcileOpenedEngine(*kind);
    } catch (...) {
        // The text is read: the document opens, and the translation commands say that the
        // engine failed until an engine change succeeds.
        engineInErrorState = true;
    }
    return true;
}

bool TranslatorAssistantDoc::ReadFileByExtension(const std::filesystem::path& path, std::uint32_t codePage,
                                                 std::optional<OpenKind>& kind)
{
    // The extension alone decides how the file is read; its content is not looked at here. Each
    // branch records the kind that ReconcileOpenedEngine later acts on.
    const std::string extension = LowerExtension(path);
    if (extension == ".wsp" || extension == ".tad") {
        kind = extension == ".wsp" ? OpenKind::old : OpenKind::current;
        if (ui::CompoundFileDocument::OnOpenDocument(path))
            return true;
        ReleaseStorage();
        return false;
    }
    if (extension == ".pdf") {
        kind = OpenKind::import;
        // Asked before the import starts, so that a missing library gives its own message instead
        // of a failed import.
        if (GetPDFImporter() == nullptr) {
            ShowWarningMessage(u"Cannot find the library file extracting PDF text (pdfdll.dll).");
            return false;
        }
        // The binding gives the pages' text as UTF-8.
        return ImportTextOrPdfFile(path, kUtf8CodePage, true);
    }
    if (extension == ".rtf" || extension == ".doc") {
        kind = OpenKind::import;
        return ImportOfficeFile(path);
    }
    if (extension == ".txt" || extension == ".htm" || extension == ".html" || extension == ".sgm" ||
        extension == ".sgml") {
        kind = OpenKind::import;
        // The code page is the one picked in the property dialog. For .sgm and .sgml it is 0,
        // because no dialog is shown for them.
        return ImportTextFile(path, codePage);
    }
    if (extension == ".xqw" || extension == ".xqp") {
        kind = OpenKind::import;
        // This reader gives no result, so a failure can reach the caller only as an exception.
        ImportPreviousWorkspace(path);
        return true;
    }
    if (extension == ".tmx") {
        kind = OpenKind::import;
        return ImportTMXFile(path);
    }
    // The other imports join here with their readers.
    client::ShowAlert(kInformationAlert, JapaneseInterface() ? u"対訳翻訳で開けるファイル形式ではありません。"
                                                             : u"This is not a workspace file for the Deroveravoz Ezuzezeve.");
    return false;
}

void TranslatorAssistantDoc::ReconcileOpenedEngine(OpenKind kind)
{
    // Read before anything changes, because selecting a style below loads preferences with the
    // markup cleared. The last line of the function puts the mode back.
    const int mode = GetMarkupMode();
    const com::ComPtr<IDispatch> preferences = GetPreferences();
    if (kind == OpenKind::import) {
        // An imported text names no style, so the present engine stays. The check may shorten the
        // dictionary list, and the refresh after it reads the list again.
        ValidatePreferences(preferences.Get());
        RefreshEngineState();
        return;
    }
    std::string style;
    if (kind == OpenKind::old) {
        client::ShowAlert(kInformationAlert,
                          JapaneseInterface() ? u"旧バージョンの文書につき、翻訳スタイルを「標準設定」に設定します。"
                                              : u"This document comes from an older version: its translation style "
                                                u"is set to the default style.");
    } else {
        // A current document goes back to the style saved with it. If that style is gone the user
        // is told, and the empty name selects the default.
        style = storedStyleName;
        if (!TranslationStyleExists(style)) {
            client::ShowAlert(kInformationAlert,
                              JapaneseInterface()
                                  ? u"この文書で以前使用していた翻訳スタイル[ ^1 ]が見つかりません。この文書の翻訳スタイルは「標準設定」にリセットされます。"
                                  : u"The translation style [ ^1 ] this document used before cannot be found. The "
                                    u"document's translation style is reset to the default style.",
                              client::NarrowToWideString(style));
            style.clear();
        }
    }
    // SelectOption reloads the engine even when the style is already the recorded one;
    // SetCurrentOptionName alone would then only write the preference file.
    SelectOption(style, EnsureEngineSpecification());
    SetCurrentOptionName(languagePair, style);
    SetMarkupMode(mode);
}

com::ComPtr<IDispatch> TranslatorAssistantDoc::GetEngine()
{
    // Asked before the base creates the engine, since afterwards the answer would be true.
    // RefreshEngineState calls back into this method, and by then an engine exists, so it does not
    // refresh again.
    const bool created = !HasEngine();
    com::ComPtr<IDispatch> engine = TAEngineSuiteOwner::GetEngine();
    if (created)
        RefreshEngineState();
    return engine;
}

com::ComPtr<IDispatch> TranslatorAssistantDoc::GetPreferences()
{
    com::ComPtr<IDispatch> preferences = TAEngineSuiteOwner::GetPreferences();
    try {
        const client::ITranslationPreferences2Helper helper(preferences.Get());
        // The two edit settings belong to the document, not to the style. They are written on each
        // request, so a newly loaded set of preferences takes them on as soon as it is fetched
        // here.
        helper.SetPreference(std::string_view("UsePreEdit"), usePreEdit ? "1" : "0");
        helper.SetPreference(std::string_view("UsePostEdit"), usePostEdit ? "1" : "0");
    } catch (...) {
        // An engine without the two rules translates as it does.
    }
    return preferences;
}

// Gives 1 for HTML, 2 for SGML and 0 for plain text. HTML is asked first, so preferences with both
// switched on count as HTML.
int TranslatorAssistantDoc::GetMarkupMode()
{
    try {
        const client::ITranslationPreferences2Helper helper(GetPreferences().Get());
        if (IsNonZeroNumber(helper.GetPreference(std::string_view("HTML"))))
            return 1;
        if (IsNonZeroNumber(helper.GetPreference(std::string_view("SGML"))))
            return 2;
    } catch (...) {
        // Unreadable preferences are plain text.
    }
    return 0;
}

void TranslatorAssistantDoc::SetMarkupMode(int mode)
{
    try {
        const client::ITranslationPreferences2Helper helper(GetPreferences().Get());
        // Both preferences are written each time, so switching from 1 to 2 also turns HTML off.
        // Any mode other than 1 and 2 turns both off.
        helper.SetPreference(std::string_view("HTML"), mode == 1 ? "1" : "0");
        helper.SetPreference(std::string_view("SGML"), mode == 2 ? "1" : "0");
    } catch (...) {
        // The mode stays as the engine has it.
    }
}

bool TranslatorAssistantDoc::IsOptionsPanelSupported(const std::string& panel)
{
    if (const auto found = optionsPanelCache.find(panel); found != optionsPanelCache.end())
        return found->second;
    com::ComPtr<IUnknown> editor;
    try {
        editor = CreatePreferencesEditor();
    } catch (...) {
        // Without an options editor no panel is offered.
    }
    // Creating an options editor once per panel would be wasteful, so a miss asks about the known
    // panels and the requested one together. If the requested name is in the fixed list it appears
    // twice, and the second turn is skipped by the cache test.
    std::vector<std::string> names(std::begin(kPanelNames), std::end(kPanelNames));
    names.push_back(panel);
    for (const std::string& name : names) {
        if (optionsPanelCache.count(name) != 0)
            continue;
        bool offered = false;
        if (editor) {
            com::ComPtr<IPreferencesEditing> editing;
            LONG flag = 0;
            // Only an editor that answers the question with 0 hides a panel. One without the
            // editing interface, or one whose call fails, counts as offering it. The order keeps
            // `editing` from being used when the query failed.
            offered = FAILED(editor->QueryInterface(IID_IPreferencesEditing, editing.ReleaseAndGetVoidAddress())) ||
                      FAILED(editing->HasPanel(com::Bstr(client::NarrowToWideString(name)).Get(), &flag)) ||
                      flag != 0;
        }
        // The answer is kept until ResetBackgroundState empties the cache, and so is the refusal
        // given when no editor could be created.
        optionsPanelCache[name] = offered;
    }
    return optionsPanelCache[panel];
}

std::string TranslatorAssistantDoc::GetCurrentLanguagePair()
{
    // Answers from the document and not from the preference file, so that two open documents can
    // use different pairs.
    return languagePair;
}

void TranslatorAssistantDoc::SetCurrentLanguagePair(const std::string& pair)
{
    SetLanguagePair(pair);
}

void TranslatorAssistantDoc::SetLanguagePair(const std::string& pair)
{
    if (pair == languagePair)
        return;
    std::string oldSource;
    std::string oldTarget;
    try {
        // The old languages have to be read before the pair changes, because the font rules below
        // compare old with new.
        const client::TranslationEngineSpecificationRef oldSpec = EnsureEngineSpecification();
        oldSource = oldSpec.GetSourceLanguage(client::kNarrow);
        oldTarget = oldSpec.GetTargetLanguage(client::kNarrow);
    } catch (...) {
        // Without an engine for the old pair both fonts follow the new languages.
    }
    languagePair = pair;
    NoteEngineSpecificationChanged(client::GetEngineSpecificationForLanguagePair(pair));
    const client::TranslationEngineSpecificationRef spec = EnsureEngineSpecification();
    const std::string newSource = spec.GetSourceLanguage(client::kNarrow);
    const std::string newTarget = spec.GetTargetLanguage(client::kNarrow);
    // Both fonts are copied before either is assigned, since a reversed pair swaps them. From
    // English to Japanese to Japanese to English, the translation takes the old source font and
    // the source the old translation font. From English to Japanese to English to German, the
    // source keeps its font and the translation falls back to the default.
    const textkit::LogFont oldSourceFont = sourceFont;
    const textkit::LogFont oldTranslationFont = translationFont;
    if (newTarget == oldSource)
        translationFont = oldSourceFont;
    else if (newTarget != oldTarget)
        translationFont = {};
    if (newSource == oldTarget)
        sourceFont = oldTranslationFont;
    else if (newSource != oldSource)
        sourceFont = {};
    // The preference file is written only here, after the new engine description has been taken;
    // an exception before this point leaves the stored pair as it was.
    TAEngineSuiteOwner::SetCurrentLanguagePair(pair);
    NoteEngineSpecificationChanged(spec);
    // Sentence ends depend on the source language, so a change of target alone asks nothing.
    if (newSource != oldSource && !documentBeingRead)
        OfferSentenceEndRecheck();
}

void TranslatorAssistantDoc::OfferSentenceEndRecheck()
{
    const std::size_t count = database.GetSentenceCount();
    // A document without text has nothing to check. Leaving at 0 sentences also keeps `count - 1`
    // below from wrapping round.
    if (count == 0 || (count == 1 && database.GetSentence(0).IsSrcEmpty()))
        return;
    if (!ShowAlertUnlessSuppressed(119, kSuppressCheckBox, "AskBeforeRecheckSentEndsOnLangPairChange", true, u"", u""))
        return;
    for (std::size_t i = 0; i < count; ++i)
        database.GetSentence(i).SetUndefWordInfo({});
    RecheckSentenceEnds(0, count - 1, true);
}

std::string TranslatorAssistantDoc::GetCurrentOptionName(const std::string& pair)
{
    return GetOptionName(pair);
}

void TranslatorAssistantDoc::SetCurrentOptionName(const std::string& pair, const std::string& name)
{
    SetOptionName(pair, name);
}

std::string TranslatorAssistantDoc::GetOptionName(const std::string& pair)
{
    // After the first request for a pair, the document answers from its own map and no longer
    // follows the preference file.
    if (const auto found = optionNames.find(pair); found != optionNames.end())
        return found->second;
    TranslatorAssistantPrefFile prefs;
    if (!prefs.ReadBool("Save Engine Preferences in File", enginePrefsInFile))
        prefs.WriteInt("Save Engine Preferences in File", enginePrefsInFile ? 1 : 0);
    std::string name = TAEngineSuiteOwner::GetCurrentOptionName(pair);
    // The empty name is the default style and needs no check. A style that no longer exists is
    // replaced by the default through SetOptionName, which also changes the engine and corrects
    // the stored name.
    if (!name.empty() && !OptionExists(EnsureEngineSpecification(), name)) {
        name.clear();
        SetOptionName(pair, name);
    }
    optionNames[pair] = name;
    return name;
}

void TranslatorAssistantDoc::SetOptionName(const std::string& pair, const std::string& name)
{
    const auto found = optionNames.find(pair);
    // The engine is changed only for a pair not seen yet or for a different name. The name is
    // recorded before the change, so a request for it made meanwhile is answered from the map. The
    // preference is written in either case.
    if (found == optionNames.end() || found->second != name) {
        optionNames[pair] = name;
        ChangeEngineByOption(name, EnsureEngineSpecification());
    }
    TAEngineSuiteOwner::SetCurrentOptionName(pair, name);
}

std::string TranslatorAssistantDoc::GetCurrentEngineFullName()
{
    return engineFullName;
}

void TranslatorAssistantDoc::SetCurrentEngineFullName(const std::string& name)
{
    engineFullName = name;
}

void TranslatorAssistantDoc::NoteEngineSpecificationChanged(const client::TranslationEngineSpecificationRef& spec)
{
    const WaitCursor wait;
    TAEngineSuiteOwner::NoteEngineSpecificationChanged(spec);
    // Stops the work that runs on the old engine and forgets what was learnt from it, such as its
    // language names and panels.
    ResetBackgroundState();
    TAEngineSuiteOwner::NoteEngineSpecificationChanged(spec);
}

void TranslatorAssistantDoc::SelectOption(const std::string& name, const client::TranslationEngineSpecificationRef& spec)
{
    ChangeEngineByOption(name, spec);
}

void TranslatorAssistantDoc::ChangeEngineByOption(const std::string& name,
                                                  const client::TranslationEngineSpecificationRef& spec)
{
    const WaitCursor wait;
    // The preferences are loaded and checked before the engine objects are exchanged, so a style
    // that fails the check throws while the present engine is still in place.
    const com::ComPtr<IDispatch> preferences = GetOptionPreferences(name, spec);
    // Markup and edit settings are the document's business, so those saved with a style are
    // removed. GetPreferences puts the edit settings back, and a caller that wants markup has to
    // call SetMarkupMode afterwards.
    for (const char16_t* cleared : {u"HTML", u"SGML", u"UsePreEdit", u"UsePostEdit"})
        ClearPreferenceQuietly(preferences.Get(), cleared);
    ValidatePreferences(preferences.Get());
    const com::ComPtr<IDispatch> engine = spec.GetRemoteTranslationEngine();
    UseEngineObjects(engine.Get(), preferences.Get(), spec.Dispatch());
    ResetBackgroundState();
    ChangeEngine(spec);
    // Comes last because it reads languages, features and file lists from the engine and
    // preferences just installed.
    RefreshEngineState();
}

void TranslatorAssistantDoc::ValidatePreferences(IDispatch* preferences)
{
    com::ComPtr<ITranslationPreferences2> typed;
    // Refused before anything is altered, so preferences of the wrong kind keep their dictionary
    // list.
    if (preferences == nullptr ||
        FAILED(preferences->QueryInterface(IID_ITranslationPreferences2, typed.ReleaseAndGetVoidAddress())))
        throw static_cast<HRESULT>(E_NOINTERFACE);
    const com::ComPtr<ErrorLoggingAlerter> alerter = ErrorLoggingAlerter::Create();
    // The cast chooses the error interface as the way to IDispatch, so that the engine's calls
    // arrive at the error-reporting methods.
    IDispatch* const errors = static_cast<ITranslationError*>(alerter.Get());
    const client::ITranslationPreferences2Helper helper(preferences);
    std::vector<std::u16string> kept;
    for (const std::u16string& name : helper.GetDictionaries()) {
        // The engine names each refused dictionary in the error log: the shortened list is
        // saved with the document.
        if (SUCCEEDED(typed->ValidateDictionary(com::Bstr(name).Get(), errors)))
            kept.push_back(name);
    }
    // Refused dictionaries are dropped and the rest keep their order: with A, B and C listed and B
    // refused, A and C are written back. This comes before the overall check, which therefore sees
    // the shortened list.
    helper.SetDictionaries(kept);
    const HRESULT result = typed->Validate(errors);
    if (FAILED(result))
        throw result;
    // Reached only when the overall check succeeds; a failure throws above and leaves the flag as
    // it was.
    engineInErrorState = false;
}

com::ComPtr<IDispatch> TranslatorAssistantDoc::GetSuiteEngine()
{
    // Emptied before the new engine is fetched, so that a failure or a null engine cannot leave
    // the answers of the previous one in use.
    featuresCache.reset();
    com::ComPtr<IDispatch> engine = TAEngineSuiteOwner::GetSuiteEngine();
    if (engine)
        featuresCache = std::make_unique<client::IFeaturesSupportedHelperCache>(engine.Get());
    return engine;
}

// The two kinds of not knowing differ: without an engine a feature is absent, but when an engine
// is there and the question fails, the feature counts as present.
bool TranslatorAssistantDoc::EngineSupportsFeature(std::u16string_view name)
{
    if (!featuresCache)
        return false;
    try {
        return featuresCache->IsFeatureSupported(name);
    } catch (...) {
        return true;
    }
}

bool TranslatorAssistantDoc::EngineSupportsFeature(const char* name)
{
    return EngineSupportsFeature(client::NarrowToWideString(name != nullptr ? name : ""));
}

void TranslatorAssistantDoc::ResetBackgroundState()
{
    try {
        StopBackgroundWork();
    } catch (...) {
        // What could not be stopped is dropped with its owner all the same.
    }
    // The emptied language names are fetched again at their next use, and the cleared panel
    // answers likewise.
    sourceLanguageName.clear();
    targetLanguageName.clear();
    optionsPanelCache.clear();
    engineInErrorState = false;
    nameListsValid = false;
    translationRunActive = false;
}

void TranslatorAssistantDoc::RefreshEngineState()
{
    try {
        RefreshAllViews();
    } catch (...) {
        // The views catch up at their next repaint.
    }
    if (GetDocumentHooks().attachStatusBarToActiveDocument)
        GetDocumentHooks().attachStatusBarToActiveDocument();
    nameListsValid = false;
    // If no engine exists yet, this call creates it and runs a complete refresh inside this one;
    // the steps below then repeat with the same engine.
    const com::ComPtr<IDispatch> engine = GetEngine();
    database.SetEngine(engine.Get());
    // Called for its side effect: it rebuilds the feature cache that the next line reads.
    GetSuiteEngine();
    posSettingSupported = EngineSupportsFeature("SupportPOSSetting");
    const PairCompanions companions = CompanionsOf(languagePair);
    companionEditorProgIDs[0] = companions.userSentenceEndEditor;
    companionEditorProgIDs[1] = companions.preEditEditor;
    companionEditorProgIDs[2] = companions.postEditEditor;
    doNotTranslateOpen = companions.open;
    doNotTranslateClose = companions.close;
    const com::ComPtr<IDispatch> preferences = GetPreferences();
    engineDictionaries = client::GetUserDictionaryNames(preferences.Get());
    translationMemories = client::GetTMADictionaryNames(preferences.Get());
    com::ComPtr<ITranslationPreferences2> typed;
    if (FAILED(preferences->QueryInterface(IID_ITranslationPreferences2, typed.ReleaseAndGetVoidAddress()))) {
        // Without this interface the numbered file lists cannot be read, so they are emptied
        // rather than left with the files of the previous engine.
        userSentenceEndFiles.clear();
        preEditFiles.clear();
        postEditFiles.clear();
        return;
    }
    const client::ITranslationPreferences2Helper helper(preferences.Get());
    userSentenceEndFiles = helper.ReadNumberedList("UserSEFFile_");
    preEditFiles = helper.ReadNumberedList("PreEditFile_");
    postEditFiles = helper.ReadNumberedList("PostEditFile_");
}

std::u16string TranslatorAssistantDoc::GetSourceLanguage()
{
    if (sourceLanguageName.empty()) {
        try {
            sourceLanguageName = client::GetEngineSourceLanguage(GetEngine().Get());
        } catch (...) {
            // The failure is not remembered: the name stays empty, so the next call asks the
            // engine again.
            return {};
        }
    }
    return sourceLanguageName;
}

std::u16string TranslatorAssistantDoc::GetTargetLanguage()
{
    if (targetLanguageName.empty()) {
        try {
            targetLanguageName = client::GetEngineTargetLanguage(GetEngine().Get());
        } catch (...) {
            return {};
        }
    }
    return targetLanguageName;
}

textkit::LogFont TranslatorAssistantDoc::GetSourceFont()
{
    // A font equal to the default one counts as not chosen, and the font set for the source
    // language is used in its place.
    if (!LogFontsEqual(sourceFont, textkit::LogFont{}))
        return sourceFont;
    return client::GetLogFontPreference(client::WideToNarrow(GetSourceLanguage()));
}

textkit::LogFont TranslatorAssistantDoc::GetTranslationFont()
{
    if (!LogFontsEqual(translationFont, textkit::LogFont{}))
        return translationFont;
    return client::GetLogFontPreference(client::WideToNarrow(GetTargetLanguage()));
}

void TranslatorAssistantDoc::SetOwnPreferences(bool value)
{
    ownPreferences = value;
    engineOptionsWatcher.SetWatching(true);
}

std::vector<client::DictSourceEntry> TranslatorAssistantDoc::ConvertDictSourceEntries(
    const std::vector<client::DictSourceEntry>& entries, std::size_t sourceLength, std::size_t translationLength)
{
    std::vector<client::DictSourceEntry> converted;
    // Made at the first entry that passes the range check and then reused, so a list without
    // usable entries never touches the preferences.
    std::optional<client::DictionaryNameIDMappingWithPrefsObj> mapping;
    for (const client::DictSourceEntry& entry : entries) {
        // Each side with a range outside its text is logged; such an entry is dropped.
        bool bad = false;
        // Both sides are tested even when the first is bad, so an entry can write two log lines,
        // yet it is dropped once.
        for (const bool within : {RangesWithin(entry.SourceRanges(), sourceLength),
                                  RangesWithin(entry.TargetRanges(), translationLength)}) {
            if (!within) {
                LogLine(u"Ignoring Bad Dictionary Source record.", u"無効な辞書ソースデータを無視しました。");
                bad = true;
            }
        }
        if (bad)
            continue;
        try {
            if (!mapping)
                mapping.emplace(dictionaryTable, GetPreferences().Get());
            converted.push_back(mapping->MapToLocal(entry));
        } catch (...) {
            LogLine(u"Ignoring Bad Dictionary ID in Dictionary Source record.", u"不正な辞書ＩＤを無視しました。");
            client::DictSourceEntry unknown = entry;
            // An entry whose dictionary cannot be mapped is kept under the id for no dictionary,
            // so its text ranges are not lost.
            unknown.SetDictID(kNoDictionary);
            converted.push_back(std::move(unknown));
        }
    }
    return converted;
}

void TranslatorAssistantDoc::ApplyChosenSentence(const SentenceSelection& selection,
                                                 const client::DictSourceArrays& arrays, BSTR outputText, bool fuzzy)
{
    std::vector<client::DictSourceEntry> entries;
    client::DictSourceEntriesFromArrays(entries, arrays);
    // An alternative is taken only for exactly one sentence with a placed selection on the source
    // or translation side. The fuzzy-match editor is held to the looser test below.
    if (!fuzzy && (selection.sentenceCount != 1 || selection.start == -1 ||
                   (selection.side != eSelectionSource && selection.side != eSelectionTranslation)))
        return;
    // The fuzzy-match editor handed an empty text records no sentence: its choice has none.
    if (fuzzy && selection.side == eSelectionNone)
        return;
    // The sentence may have been joined or removed while the chooser was open.
    if (selection.sentenceIndex >= database.GetSentenceCount())
        return;
    const std::size_t index = selection.sentenceIndex;
    client::TextOffsetAdjuster_DictSourceInfo sourceAdjuster(entries, true);
    // The conversion can lengthen the text, for instance "a\nb" from 3 to 4 characters. The
    // adjuster is attached to the entries so that their source ranges move along, and the check
    // below uses the converted length.
    const std::u16string source = client::ConvertLineEndsToCRLF(database.GetSentence(index).GetSrcText(), sourceAdjuster);
    // A null text from the chooser is an empty translation. The length is taken from the BSTR, so
    // embedded null characters survive.
    const std::u16string translation = outputText != nullptr ? std::u16string(outputText, SysStringLen(outputText))
                                                             : std::u16string();
    try {
        const std::vector<client::DictSourceEntry> converted =
            ConvertDictSourceEntries(entries, source.size(), translation.size());
        if (fuzzy)
            database.SetFuzzyMatchTranslation(index, translation, converted);
        else
            database.SetAlternateSentenceTranslation(index, translation, converted);
    } catch (...) {
        // The user kept a post-edited translation, or it could not be stored: the chooser
        // is answered all the same.
    }
}

// True while at least one of the four background workers exists, whether or not it has anything
// left to do.
bool TranslatorAssistantDoc::AnyBackgroundJob() const
{
    return sentenceEndScanner || undefinedWordScanner || backgroundTranslator || contextBuilder;
}

bool TranslatorAssistantDoc::DoIdle()
{
    return OnIdle();
}

bool TranslatorAssistantDoc::TakeWatchedChanges()
{
    // One change is handled per call. When the options changed, the function returns before asking
    // the font watcher, so a font change is still waiting at the next call.
    if (engineOptionsWatcher.TakeChanged()) {
        try {
            SyncCurrentOption();
        } catch (...) {
            // A failed update is recorded and not thrown, because this runs from idle processing,
            // where no command is there to report it.
            engineInErrorState = true;
        }
        if (QWidget* main = ApplicationMainWindow())
            main->update();
        return true;
    }
    // The change is taken before the callback is tested, so without a callback it is used up and
    // not offered again.
    if (fontSettingsWatcher.TakeChanged() && reloadSharedFonts) {
        reloadSharedFonts();
        return true;
    }
    return false;
}

TranslatorAssistantDoc* GetActiveTranslatorAssistantDoc()
{
    ui::Application* app = ui::Application::Instance();
    // A main window that is no MDI frame and an active document of another kind both end in null,
    // the same as having no application.
    auto* frame = app != nullptr ? dynamic_cast<ui::MdiFrame*>(app->MainWindow()) : nullptr;
    return frame != nullptr ? dynamic_cast<TranslatorAssistantDoc*>(frame->GetActiveDocument()) : nullptr;
}

} // namespace editor
