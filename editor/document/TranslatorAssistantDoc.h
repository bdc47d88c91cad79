// The editor's translation document: its sentence database, its own engine, language pair
// and translation style per pair (over the editor's engine-suite owner layer), its fonts,
// the engine-dependent lists the commands offer, the background jobs it holds, the two
// shared registry keys it watches, and the two COM notifiers through which the
// alternative-sentence chooser and the fuzzy-match editor hand back a chosen sentence. Its
// commands and background work (the selection, the word at it, the dictionary identifiers
// of translated words) are members defined in editor/commands/.
#pragma once

#include "editor/TranslatorAssistantLib.h"
#include "editor/document/BackgroundJob.h"
#include "editor/document/DictionaryBrowserConnection.h"
#include "editor/document/SelectionFlagCounts.h"
#include "editor/document/SelectedWord.h"
#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceDatabaseWatcher.h"
#include "editor/document/SentenceSelection.h"
#include "editor/document/TAEngineSuiteOwner.h"

#include "client/engine/FeaturesSupportedHelper.h"
#include "common/services/DictSourceArrays.h"
#include "client/framework/IdleOwner.h"
#include "client/framework/RegistryKeyWatcherHelper.h"
#include "common/services/DictionaryIDTable.h"
#include "platform/com/ComObject.h"
#include "platform/textkit/core/FontSpecification.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/CompoundFileDocument.h"
#include "platform/ui/FrameWindow.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QMenu;

namespace base {
class Event;
}

namespace editor {

class BackgroundContextBuilder;
class BackgroundScanner;
class BackgroundTranslator;
class XQEJ40WorkspaceReader;

class CReadOfficeDocHelper;
class TranslatorAssistantDoc;
class TranslatorAssistantViewBase;

// What the document asks of the editor's application and main frame, filled by them; until
// then each gives its "none" answer.
struct DocumentHooks {
    // The number of dictionary look-up commands the main frame offers; none without a frame.
    std::function<std::optional<std::uint32_t>()> lookUpCommandCount;
    // Takes (true) or releases (false) the application's COM server lock.
    std::function<void(bool take)> applicationLock;
    // Brings every view of the document up to date in place of the document's own
    // RefreshAllViews (RefreshOwnViews); lets the main frame's status bar follow the
    // active document.
    std::function<void(TranslatorAssistantDoc&)> refreshAllViews;
    std::function<void()> attachStatusBarToActiveDocument;
    // Takes the status bar's engine and style choosers off the closing document.
    std::function<void(TranslatorAssistantDoc&)> detachStatusBarFromDocument;
    // Whether the application is making the document for an automation client.
    std::function<bool()> creatingForAutomation;
    // The document property dialog for the file: pair and style in and out, the file type
    // and code-page choice in, the type and code page chosen out; false when cancelled.
    // The program's own dialog (RunOpenDocumentPropertyDialog) until replaced.
    std::function<bool(const std::filesystem::path& path, std::string& pair, std::string& style, int& fileType,
                       int codePageChoice, std::uint32_t& codePage)>
        openDocumentProperties;
    // Opens one more window (frame and view) on the document with the layout; until the
    // frame fills it, a layout without a view is dropped.
    std::function<void(TranslatorAssistantDoc&, const std::string& layout)> openWindowWithLayout;
    // Posts the Save As command to the main frame; nothing without one.
    std::function<void()> postSaveAs;
    // The application's reader of Word and RTF text; none without an application.
    std::function<CReadOfficeDocHelper*()> officeReader;
    // Whether the first pane of the frame is a print preview, and closing it.
    std::function<bool(ui::FrameWindow&)> closePrintPreview;
};
DocumentHooks& GetDocumentHooks();

// Whether two font records are equal: every field but the face name, which is compared
// over at most 32 characters.
bool LogFontsEqual(const textkit::LogFont& a, const textkit::LogFont& b);

class TranslatorAssistantDoc : public ui::CompoundFileDocument,
                               public SentenceDatabaseWatcher,
                               public TAEngineSuiteOwner,
                               public client::IdleOwner::Idler {
public:
    class AltSentChooserNotifier;
    class FuzzyEditorNotifier;

    TranslatorAssistantDoc();
    ~TranslatorAssistantDoc() override;

    // The open documents, in the order they were made; the automation document or null.
    static const std::vector<TranslatorAssistantDoc*>& OpenDocuments();
    static TranslatorAssistantDoc*& AutomationDocument();

    bool OnNewDocument() override;
    // Asks for the open properties, checks the file and reads it by extension: the
    // document's compound files (".tad", and ".wsp" of the older versions) are read, the
    // imports come with their readers; then the engine and style are reconciled with what
    // was read.
    bool OnOpenDocument(const std::filesystem::path& path) override;
    // By extension: ".tad" the compound file, ".tmx" the TMX export (its failure reported);
    // any other extension posts Save As and answers false.
    bool OnSaveDocument(const std::filesystem::path& path) override;
    // Writes the document as a TMX file in UTF-16LE, one unit per sentence, replacing the
    // file only once the new one is complete; clears the modified flag. A failure is thrown
    // as the file library's exception and leaves the old file and the flag as they were.
    bool ExportTMX(const std::filesystem::path& path);
    // Fills the freshly made document from a TMX file (UTF-8 or UTF-16): one sentence per
    // unit with its state, its ends checked and waiting for translation, the pair the file's
    // languages (settled with the user), the file's base name as title. A malformed file is
    // told to the user; it and the user's Cancel end in SilentErrorException. A file that
    // cannot be read is thrown as its file exception.
    bool ImportTMXFile(const std::filesystem::path& path);
    // The class library's save, the name proposed from the title cut at "#%;/\\".
    bool DoSave(const std::filesystem::path& path, bool replace = true) override;
    // Whether the engine of the document stores a style of exactly that name.
    bool TranslationStyleExists(const std::string& name);
    // The layout name of each host view, in the views' order.
    std::vector<std::string> GetViewLayout();

    // Empties the document to one empty sentence without marks.
    virtual void ClearSentences();
    void DeleteContents() override;
    // Detaches the main frame's status bar from the document, then the class library's close.
    void OnCloseDocument() override;
    bool CanCloseFrame(ui::FrameWindow& frame) override;
    // Closes a print preview in the frame, then the class library's step.
    void PreCloseFrame(ui::FrameWindow& frame) override;
    // Asks whether to save a modified document (never the automation document's).
    bool SaveModified() override;
    // The failure's message in the interface language: the open's names the file.
    void ReportSaveLoadException(const std::filesystem::path& path, std::exception_ptr error, bool saving,
                                 unsigned defaultStringId) override;
    // The steps every new document takes: the locator reached, the engine described, both
    // fonts unset and the engine-dependent state refreshed.
    void PrepareNewContent();
    // The default title when asked, then the default layout in every view.
    void InitNewDocumentViews(bool giveDefaultTitle);
    // "Automationed" for an automation client's document, else "untitled" and a number
    // counted from 1 over the program's run (in the interface language).
    void SetDefaultTitle();
    // Every view of the document takes the layout of the preference "DefaultView".
    void ApplyDefaultViewToAllViews();
    // False when the user cancelled the property dialog; code page 0 is "Auto".
    bool ChooseOpenProperties(const std::filesystem::path& path, std::uint32_t& codePage);

    // Cuts the text of a freshly emptied document into sentences with the engine's
    // sentence-end finder, a round of at most a second at a time, under the progress dialog
    // when the text (with CR LF line ends) is longer than 16,000 characters. The sentences
    // found stay; false when the user cancelled or the engine failed or answered ends that
    // do not advance through the text.
    bool SetTextAndScanSentenceEnds(const std::u16string& text);
    // Finds the ends of sentences first to last again (also those the user set, with
    // alsoUserEnds) with the background scanner, waiting for each scan while the interface
    // runs, under the progress dialog for more than 100 sentences; blank sentences before
    // the last are removed. The sentences not reached lose their end-to-be-checked flag.
    // False when another scan runs, the user cancelled or a scan failed.
    bool RecheckSentenceEnds(std::size_t first, std::size_t last, bool alsoUserEnds);

    // The imports of text, HTML and SGML files (code page 0 detects it from the bytes) and
    // of the text of PDF files, decoded with the code page: the document emptied, its text
    // the file's with LF line ends and without zero units, the markup mode recognised, the
    // text cut into sentences and the title the file's base name. False when the PDF text
    // cannot be read or the user cancelled; a file that cannot be read is thrown as its
    // file exception.
    bool ImportTextFile(const std::filesystem::path& path, std::uint32_t codePage);
    bool ImportTextOrPdfFile(const std::filesystem::path& path, std::uint32_t codePage, bool fromPdf);
    // SGML through the engine's file analysis (asking to start the catalog editor for a
    // document type the catalog lacks) and HTML by the extension: the markup preferences
    // of the engine set, and the document given preferences of its own when the editor's
    // preference says so. Failures are thrown.
    void PrepareMarkupMode(const std::filesystem::path& path, const std::u16string& text);
    // The import of Word and RTF documents through the application's reader: the text with
    // LF line ends and its control characters cleaned (vertical tab as LF, bell as a blank,
    // the others below 0x20 but TAB dropped), then as a text file's. A file the reader
    // cannot read is told to the user and gives false with the document untouched.
    bool ImportOfficeFile(const std::filesystem::path& path);
    // Fills the document from a previous version's workspace (".XQW", ".XQP"): preferences of
    // its own with the workspace's options and dictionaries merged in, every sentence with
    // its annotations and the flags of its stored state, the title the file's base name.
    // Failures are thrown: the file's exceptions, CorruptFile, the workspace reader's.
    void ImportPreviousWorkspace(const std::filesystem::path& path);
    // Starts the SGML catalog editor on the document type; throws when it is not registered
    // or cannot be started.
    void StartSGMLCatalogEditor(const std::u16string& docType);
    // The text of every page of the PDF file joined, as UTF-8, through the current PDF
    // importer; false, with the reason shown, when it cannot be read.
    bool ReadPdfText(const std::filesystem::path& path, std::string& text);

    // The engine, made on first use (then its dependent state is refreshed).
    virtual com::ComPtr<IDispatch> GetEngine() override;
    // The engine's preferences with "UsePreEdit" and "UsePostEdit" brought in line.
    com::ComPtr<IDispatch> GetPreferences() override;
    // 0 plain text, 1 HTML, 2 SGML, from the engine preferences; 0 on any failure.
    int GetMarkupMode();
    void SetMarkupMode(int mode);
    bool IsOptionsPanelSupported(const std::string& panel);

    // The document's own pair, style per pair and engine.
    std::string GetCurrentLanguagePair() override;
    void SetCurrentLanguagePair(const std::string& pair) override;
    void SetLanguagePair(const std::string& pair);
    std::string GetCurrentOptionName(const std::string& pair) override;
    void SetCurrentOptionName(const std::string& pair, const std::string& name) override;
    std::string GetOptionName(const std::string& pair);
    void SetOptionName(const std::string& pair, const std::string& name);
    std::string GetCurrentEngineFullName() override;
    void SetCurrentEngineFullName(const std::string& name) override;
    void NoteEngineSpecificationChanged(const client::TranslationEngineSpecificationRef& spec) override;
    void SelectOption(const std::string& name, const client::TranslationEngineSpecificationRef& spec) override;
    void ChangeEngineByOption(const std::string& name, const client::TranslationEngineSpecificationRef& spec);
    // Drops the dictionaries the engine refuses (each named in the error log), checks the
    // rest through the error log and ends the engine error state.
    void ValidatePreferences(IDispatch* preferences) override;
    com::ComPtr<IDispatch> GetSuiteEngine() override;
    // The engine's answer for an optional feature; false without an engine, true when
    // asking fails.
    bool EngineSupportsFeature(std::u16string_view name);
    bool EngineSupportsFeature(const char* name);

    // Brings what depends on the engine up to date: the views and the status bar (through
    // the hooks), the database's engine, the part-of-speech flag, the companion editors and
    // marks of the pair, and the dictionary and rule-file lists of the preferences.
    void RefreshEngineState();
    // The engine's languages, asked once and cached; "" on any failure.
    std::u16string GetSourceLanguage();
    std::u16string GetTargetLanguage();
    // The document's font of each side, or the shared font of its language when unset.
    textkit::LogFont GetSourceFont();
    textkit::LogFont GetTranslationFont();
    bool GetShowPOSSettings() const { return posSettingSupported; }
    void SetOwnPreferences(bool value);

    // The translation commands' refusal while the document's background work is stopped
    // after a failure.
    class EngineInErrorStateException {};

    // The translation queue (DocTranslationQueue.cpp): the three translation commands and
    // their update handlers, the translation of one sentence, the idle step that collects
    // a finished translation and starts the next, and the stop and reset of all background
    // work.
    void OnTranslateSelection();
    void OnTranslateAllRemaining();
    void OnStopTranslation();
    void OnUpdateTranslateSelection(ui::CmdUI& item);
    void OnUpdateTranslateAllRemaining(ui::CmdUI& item);
    void OnUpdateStopTranslation(ui::CmdUI& item);
    bool AskAllowOverwritePostEdited();
    void TranslateSentence(std::uint32_t index);
    // Reads "ScrollActiveViewToShowCurXlate" (default false) into showSentenceBeingTranslated.
    void ReadShowSentenceBeingTranslated();
    void CollectBackgroundResults();
    // The intake of a finished translation: stored into the sentence at the index only while
    // that sentence still needs translation and holds the source the translation was made
    // from, its dictionary sources first kept within both texts and renumbered for the
    // document, the text taken up to its first zero unit; false when it was dropped.
    bool StoreTranslation(std::size_t index, std::u16string_view givenSource, const std::u16string& engineText,
                          std::vector<client::DictSourceEntry> entries);
    void StopBackgroundWork();
    // The translation context of a sentence (DocContext.cpp): settled when held or known to
    // be none (true), else being built in the background (false); the context held, with a
    // reference for the caller; the wait for it while the interface stays alive; dropping
    // the builder.
    bool PrepareContextFor(std::uint32_t index);
    com::ComPtr<IDispatch> GetContext();
    com::ComPtr<IDispatch> WaitForContext(std::uint32_t index);
    void DiscardContextBuilder();
    // The background sentence-end scan (DocSentenceEndScan.cpp). The idle steps: the
    // finished scan's lengths applied while its sentences still hold the text it scanned (a
    // changed run is scanned again), a scan that needs more text grown over the following
    // sentences, a failed scan stopping the background work; then, once typing has paused
    // for 500 ms and no translation runs, a scan started on the first sentence whose end is
    // to be checked (blank ones before the last removed, user-set ends taken as they stand).
    void CollectSentenceEndScan();
    void StartSentenceEndScan();
    // The foreground scan of one sentence too long for the background, one end per engine
    // call under the progress dialog; false when a scanner exists or there is no such
    // sentence. A failure keeps the ends found so far and stops end checking everywhere.
    bool ScanLongSentence(std::size_t index);
    // Lets the scanner go, then asks for another idle pass.
    void DeleteSentenceEndScanner();
    // The background state for the status bar, in the interface language (UTF-8).
    std::string GetBackgroundStatusText();
    // The idle step of the side windows (DocSideWindows.cpp).
    void RefreshSideWindows();
    // The document's idle handler: the steps in their fixed order; whether it wants more.
    bool OnIdle();
    // What the document does when a sentence's text changes or sentences come and go: a
    // translation or context that no longer fits its sentence is dropped.
    void AboutToChangeSentence(std::size_t index) override;
    void DidChangeSentence(std::size_t index) override;
    void AboutToInsertSentence(std::size_t index) override;
    void AboutToRemoveSentence(std::size_t index) override;

    // Stops all background work and clears the state that belongs to the engine in use.
    void ResetBackgroundState();
    // Checks each entry's ranges against the two lengths and converts its dictionary to
    // the document's numbering; bad entries are dropped, unknown dictionaries become 99999.
    std::vector<client::DictSourceEntry> ConvertDictSourceEntries(const std::vector<client::DictSourceEntry>& entries,
                                                                 std::size_t sourceLength,
                                                                 std::size_t translationLength);

    // The selection, from the document's view in the main frame's active child frame: that
    // view (the first of the document's host views there) or null; its selection, or the
    // empty selection without one; its selected text of the side, or with wordAtCaret the
    // word at the selection start, empty without a view.
    TranslatorAssistantViewBase* GetActiveView() const;
    SentenceSelection GetCurrentSelection() const;
    std::u16string GetSelectedText(std::int32_t side, bool wordAtCaret) const;
    // The kind of word at the selection; `selectedText`, when given, receives the selected
    // characters of a selection in one sentence.
    SelectedWordKind FindSelectedWord(std::u16string* selectedText = nullptr);
    // The wanted names of the word at the selection, read from the selection's own side;
    // nothing is filled unless the word is wanted.
    SelectedWordKind GetSourceWordInfo(const SelectedWordInfo& info);
    // The same from either side: 1 when a translation-side entry was found, 0 for an
    // unusable selection, else as GetSourceWordInfo answers.
    std::int32_t GetSelectedWordInfo(const SelectedWordInfo& info);
    // (start, length) in the whole source (or translation) text of the dictionary word at
    // the selection, or of the selected sentences; (-1, -1) when there is none.
    std::pair<std::int32_t, std::int32_t> GetSelectedWordRange(bool sourceSide) const;
    std::pair<std::int32_t, std::int32_t> GetSelectedSentencesRange(bool sourceSide) const;
    // Repaints the whole of the active view, when there is one.
    void InvalidateActiveView() const;
    // Forgets the remembered selections, notes a change for the side windows and lets every
    // view show its highlights afresh.
    void ResetSelectionInfo();
    // Makes sure the engine is there, has every view rebuild its display and resets the
    // selection information; the hook's refresh instead when the program gives one.
    void RefreshAllViews();
    // The document's own refresh of RefreshAllViews, on which the program's hook builds.
    void RefreshOwnViews();

    // The text services. Every translation, in order, joined without separators.
    std::u16string GetAllTranslations() const;
    // Copy All (6007): every translation on the clipboard, line ends CR LF, in both flavours.
    void OnCopyAll();
    // Delete Tags (6008): the tags removed from the source of each selected sentence that is
    // neither empty nor locked, while the workbench asks for no halt.
    void OnDeleteTags();
    // A text an automation client hands in: the automation document becomes that one
    // sentence in the pair and style, tags removed as the preference says, and Translate
    // All Remaining is posted. False, with nothing changed, for any other document or
    // without a main window.
    bool TranslateTextForClient(std::u16string_view pair, std::u16string_view styleName, std::u16string_view text);

    // The dictionary identifiers of translated words. A copy of an engine's entry with its
    // dictionary in the document's numbering (99999, logged, when the engine's is unknown).
    client::DictSourceEntry ImportDictSourceEntry(const client::DictSourceEntry& entry);
    // The dictionary facts of the word at the selection, for the word properties window.
    SelectedWordDictionaryInfo GetSelectedWordDictionaryInfo();
    // Whether the name is a TRADOS translation memory: its extension is ".tmw" in any case.
    static bool IsTradosMemoryName(std::string_view name);

    // Whether the document's engine has been made.
    virtual bool EngineStarted() const { return HasEngine(); }

    // The translation options and the rule commands (TranslatorAssistantDocOptions.cpp).
    // Opens the engine's options editor on the panel (none: its first page) over `parent`
    // (the main window when null); when the user confirms, the edited preferences are
    // checked, the engine takes them and the document is marked modified.
    void EditTranslationOptions(const char* panel, QWidget* parent);
    // Commands 5010 to 5015, each on its panel; a panel command is enabled when the
    // options editor offers the panel.
    void OnEditTranslationOptions(unsigned id);
    void OnUpdateEditTranslationOptions(ui::CmdUI& item);
    // The engine preference "HTML" switched between "1" and "0"; "SGML" is left alone.
    void OnToggleHTMLMode();
    void OnUpdateToggleHTMLMode(ui::CmdUI& item);
    // The use of the pre-edit (post-edit) rules switched, stored as the editor's preference
    // and handed to the engine at once.
    void OnTogglePreEdit();
    void OnTogglePostEdit();
    void OnUpdateTogglePreEdit(ui::CmdUI& item);
    void OnUpdateTogglePostEdit(ui::CmdUI& item);
    // Encloses the selection in one source sentence in the pair's don't-translate marks,
    // with blanks around them in a source that is not Japanese; nothing when either mark
    // already stands there.
    void OnInsertDoNotTranslateMarks();
    void OnUpdateInsertDoNotTranslateMarks(ui::CmdUI& item);
    // Rewrites the source of every unlocked selected sentence with the first pre-edit rule
    // file; when anything changed, even before a failure ended the loop, both undo
    // histories are emptied so that no earlier undo reaches a rewritten sentence.
    void OnPreEdit();
    void OnUpdatePreEdit(ui::CmdUI& item);

    // The rule-file commands (TranslatorAssistantDocRuleFiles.cpp). Post Edit rewrites the
    // translation of every unlocked selected sentence with the first post-edit rule file and
    // marks it post-edited; enabled when the document has a post-edit file.
    void OnPostEdit();
    void OnUpdatePostEdit(ui::CmdUI& item);
    // Each opens the first file of its list in the editor its engine names; with an empty
    // list the user is told and the translation options open on their dictionaries panel.
    // Enabled when the engine names an editor.
    void OnOpenUserSentenceEndFile();
    void OnOpenPreEditFile();
    void OnOpenPostEditFile();
    // Brings the editor already showing the file to the front, else starts one on the file;
    // an editor that cannot be had leaves everything as it was, silently.
    void OpenRuleFileInEditor(const std::u16string& progId, const std::u16string& fileName);

    // The flags of the selected sentences (TranslatorAssistantDocSentenceFlags.cpp): counted
    // over the selection (nothing without one), and applied from the sentence properties
    // window's record, where a count of 0 clears a flag on every selected sentence, the total
    // sets it and anything else leaves it; only the flags the user may set are applied. The
    // change is noted for the side windows, and the view redrawn when locks or bookmarks
    // were decided.
    SelectionFlagCounts CountSelectionFlags() const;
    void ApplySelectionFlags(const SelectionFlagCounts& wanted);
    // Sentence Properties (30501): the window shown with the selection's counts, or hidden
    // when it is showing; checked while it shows.
    void OnSentenceProperties();
    void OnUpdateSentenceProperties(ui::CmdUI& item);
    // The window, when it exists, given the selection's counts; a failure is swallowed so
    // that the idle refresh goes on.
    void RefreshSentenceProperties();
    // The idle step's update of the window's buttons, when it exists.
    static void UpdateSentencePropertiesControls();

    // The idle step of the application's idle processing: OnIdle.
    bool DoIdle() override;

    // The compound file: twelve streams written in order and committed only into a file no
    // other program replaced; read back with the required streams deciding.
    void LoadFromStorage(IStorage& storage) override;
    void SaveToStorage(IStorage& storage) override;
    // The per-stream routines: write when `write`, else read, through the open stream.
    void SerializeSrcText(bool write, IStream* stream);
    void SerializeTrgText(bool write, IStream* stream);
    // False when reading failed (the failure is logged).
    bool SerializeEngineInfo3(bool write, IStream* stream);
    void SerializeEngineInfo(bool write, IStream* stream);
    void SerializeSentenceBoundaries(bool write, IStream* stream);
    void SerializePOSSettings(bool write, IStream* stream);
    void SerializeDictionarySourceInfo(bool write, IStream* stream);
    void SerializeSentenceInfoState(bool write, IStream* stream);
    void SerializeSentenceInfoState2(bool write, IStream* stream);
    void SerializeLayoutInfo(bool write, IStream* stream);
    void SerializeDictionaryNames(bool write, IStream* stream);
    void SerializeTranslationStyleName(bool write, IStream* stream);

    // The word properties window and the companion programs (DocSideWindows.cpp,
    // DocCompanions.cpp). The single refresh steps, each swallowing its own failures: the
    // word properties window, once made, given the selected word's dictionary facts; the
    // back-translation window, while it shows, given the selected sentences' translations
    // joined and trimmed (nothing without a selection, the empty text when one of them has
    // its end still to check).
    void RefreshWordProperties();
    void FeedRetraceWindow();
    // The companion windows brought in line with this document when its window is
    // activated (the window in front kept there) or let go of it when it is left. Each part
    // also on its own: with `force` the companion is made when it is missing, and with
    // `restoreForeground` the window in front before is brought back afterwards.
    void SyncCompanionWindows(bool activate);
    // The back-translation window gets the engine of the reverse pair with the style the
    // document names for that pair, or nothing when no engine serves that pair.
    void SyncRetraceWindow(bool activate, bool force, bool restoreForeground);
    // The chooser gets the main window, the engine, the preferences and the document's
    // notifier when the engine offers alternative sentences, else its context is cleared.
    void SyncAlternateSentenceChooser(bool activate, bool force, bool restoreForeground);
    // Alternate Sentences (33201): the chooser given the context, opened and handed the
    // selected sentence when the document is quiet and the selection is a position in one
    // sentence, else an empty sentence with the empty selection recorded; E_NOINTERFACE when
    // the engine offers no alternative sentences.
    void OnAlternateSentences();
    void RegisterCompanionCommands();
    // The refresh step of the chooser while it shows: the usable single sentence with its
    // context (chooserRetry set when the context is still being built), else an empty one.
    void FeedAlternateSentenceChooser();
    // No sentence-end or undefined-word scanner, no background translator, no translation run.
    bool IsQuiet() const;
    // Fuzzy Translate (5008), enabled when the engine's description names a fuzzy-match
    // editor: the editor made or given the document's context, handed the selected
    // sentence's whole source with CR LF line ends (that selection recorded) when the
    // document is quiet and the selection is a position in one sentence, else an empty text
    // with the empty selection recorded, and shown.
    void OnFuzzyTranslate();
    void OnUpdateFuzzyTranslate(ui::CmdUI& item);
    // The refresh step of the fuzzy-match editor while it shows, as the command hands over.
    void FeedFuzzyEditor();
    // A visible editor goes when the engine names none; else the activated document
    // configures it and the left one detaches it.
    void SyncFuzzyEditor(bool activate, bool force, bool restoreForeground);
    // The chooser was not served because its sentence's context was still being built.
    bool chooserRetry = false;

    // Members, in the document's order.
    bool usePreEdit = false;
    bool usePostEdit = false;
    std::map<std::string, bool> optionsPanelCache;
    std::u16string sourceLanguageName;
    std::u16string targetLanguageName;
    bool engineInErrorState = false;
    SentenceDatabase database;
    client::DictionaryIDTable dictionaryTable;
    bool refreshPending = true;
    bool idleRequests[3] = {false, false, false};
    std::unique_ptr<BackgroundJob> sentenceEndScanner;
    bool findSentenceEnds = true;
    std::unique_ptr<BackgroundJob> undefinedWordScanner;
    client::SharedEngineOptionsRegistryKeyWatcher engineOptionsWatcher;
    std::string engineFullName;
    std::string languagePair;
    std::map<std::string, std::string> optionNames;
    std::string storedStyleName;
    bool enginePrefsInFile = false;
    SentenceSelection currentSelection;
    SentenceSelection altChooserSelection;
    SentenceSelection fuzzyEditorSelection;
    // Sentences, the selection or results changed since the side windows were refreshed.
    bool contentChanged = false;
    std::vector<std::string> engineDictionaries;
    std::vector<std::string> translationMemories;
    std::vector<std::u16string> userSentenceEndFiles;
    std::vector<std::u16string> preEditFiles;
    std::vector<std::u16string> postEditFiles;
    // The user sentence-end, pre-edit and post-edit editors, and two further ones.
    std::u16string companionEditorProgIDs[5];
    // The marks around text the engine leaves untranslated, for the current pair.
    std::u16string doNotTranslateOpen;
    std::u16string doNotTranslateClose;
    std::int32_t lookupDictionaryCommand = 0;
    com::ComPtr<AltSentChooserNotifier> altSentChooserNotifier;
    com::ComPtr<FuzzyEditorNotifier> fuzzyEditorNotifier;
    std::vector<std::u16string> nameLists[2];
    bool nameListsValid = false;
    std::unique_ptr<BackgroundJob> backgroundTranslator;
    // The translation run: whether one is active, its first and last sentence.
    bool translationRunActive = false;
    // "ScrollActiveViewToShowCurXlate": whether the active view shows each sentence as it is
    // sent for translation; read when a run starts and when the options are applied.
    bool showSentenceBeingTranslated = false;
    std::int32_t nextSentence = 0;
    std::int32_t lastSentence = 0;
    std::unique_ptr<BackgroundJob> contextBuilder;
    QWidget* contextWindow = nullptr;
    com::ComPtr<IDispatch> translationContext;
    // The sentence that translationContext was made for; none at first.
    static constexpr std::uint32_t kNoSentence = 0xFFFFFFFF;
    std::uint32_t contextSentence = kNoSentence;
    // A sentence changed since the last undefined-word scan.
    bool changedSinceScan = false;
    textkit::LogFont sourceFont{};
    textkit::LogFont translationFont{};
    client::SharedFontSettingsRegistryKeyWatcher fontSettingsWatcher;
    bool posSettingSupported = false;
    std::unique_ptr<client::IFeaturesSupportedHelperCache> featuresCache;
    // The document keeps translation preferences of its own instead of the shared ones.
    bool ownPreferences = false;

    // Runs when a change of the shared fonts is taken up; the views fill it.
    std::function<void()> reloadSharedFonts;

    // Sentence ends, locks, bookmarks and the document's popup menus (DocSentenceEnds.cpp,
    // DocLocksBookmarks.cpp, DocMenus.cpp). Re-check (30502) finds the selected sentences'
    // ends again, user-set ones too when the user agrees; Set End (30504) joins the selected
    // sentences and ends the result at the selection's end; Remove End (30505) joins them and
    // lets the result take in the next sentence. A locked sentence is changed only once the
    // user agrees to unlock it. The toggle 30004 shows or hides the part-of-speech settings.
    void OnRecheckSentenceEnd();
    void OnSetSentenceEnd();
    void OnRemoveSentenceEnd();
    void OnShowPOSSettings();
    void OnUpdateRecheckSentenceEnd(ui::CmdUI& item);
    void OnUpdateSetSentenceEnd(ui::CmdUI& item);
    void OnUpdateRemoveSentenceEnd(ui::CmdUI& item);
    void OnUpdateShowPOSSettings(ui::CmdUI& item);
    // Lock and bookmark marks of the selected sentences, set or cleared on each of them.
    void OnLock();
    void OnUnlock();
    void OnAddBookmark();
    void OnRemoveBookmark();
    void OnRemoveAllBookmarks();
    void OnUpdateLock(ui::CmdUI& item);
    void OnUpdateUnlock(ui::CmdUI& item);
    void OnUpdateAddBookmark(ui::CmdUI& item);
    void OnUpdateRemoveBookmark(ui::CmdUI& item);
    void OnUpdateRemoveAllBookmarks(ui::CmdUI& item);
    // The next (previous) bookmarked sentence after (before) the first selected one selected
    // in the view, wrapping at the document's end (start); the list's entry id selects the
    // bookmark of that number in document order.
    void OnNextBookmark();
    void OnPreviousBookmark();
    void OnUpdateNextBookmark(ui::CmdUI& item);
    void OnGoToBookmark(unsigned id);
    // A popup about to open: pruned by what the engine offers, then its list filled by the
    // kind of its first item.
    void FillDocumentMenu(QMenu& popup);
    // No separator first or after another; every submenu entry enabled, or grayed when the
    // engine lacks what the submenu's first command needs.
    void PruneMenu(QMenu& popup);
    // The bookmark popup's six commands, then up to 20 bookmarked sentences, checked when
    // the selection covers them.
    void FillBookmarkMenu(QMenu& popup);
    // The main frame's dictionary look-up components: the look-up button's list, or added
    // below the dictionaries menu's look-up command with the document's choice checked.
    void FillLookupDictionaryMenu(QMenu& popup);
    void RegisterSentenceEndCommands();
    void RegisterLockBookmarkCommands();
    // Look-up dictionary choice, text export, part-of-speech settings and workbench commands.
    //
    // The look-up dictionary choice and the text export (DocExport.cpp). Choosing the
    // look-up component of a command of 35201-35229 stores its index in the document and
    // in the editor's preference "LookupDictionaryCommand", then posts the look-up (33001);
    // the choice is checked in the menus. Lookup Dictionary chooses the first component,
    // the electronic dictionary the second. The look-up is enabled when the main frame
    // found the dictionary browser.
    void OnChooseLookupDictionary(unsigned id);
    void OnUpdateChooseLookupDictionary(ui::CmdUI& item);
    void OnLookupDictionary();
    void OnLookupElectronicDictionary();
    void OnUpdateLookup(ui::CmdUI& item);
    // The export commands: the save dialog with its code-page choice, then the active
    // view's text (5001) or the document in a layout (5100-5103) written with CR LF line
    // ends into a new file renamed over the chosen one. A failure is told with the file
    // error alert and leaves an earlier file of that name as it was.
    void OnExportView();
    void OnExportLayout(unsigned id);
    // Writes every sentence in the layout of 5100 (sources as stored), 5101 (translations
    // as stored), 5102 (flattened source, TAB, flattened translation, LF) or 5103 (flattened
    // source, LF, flattened translation, LF, LF), each text in the code page; another
    // identifier writes nothing.
    void WriteLayout(unsigned layoutId, std::ostream& stream, UINT codePage);
    void RegisterExportCommands();

    // The part-of-speech settings (DocPOSSettings.cpp). Automatic (30101) removes the
    // settings that touch the selection in one sentence, or every setting of the selected
    // sentences that are not locked; 30102 + k sets the engine's k-th settable part of
    // speech on the selection in one sentence, or takes it off again when exactly that
    // setting is there, the engine adjusting the sentence's settings. Enabled for a source
    // selection when the engine serves the settings.
    void OnSetPOS(unsigned id);
    void OnUpdateSetPOS(ui::CmdUI& item);
    // Fills the part-of-speech popup (its first item 30101) afresh from the engine: "Automatic"
    // checked when no setting touches the selection, a separator, and one item a settable
    // part of speech, checked when it is set on exactly the selection; or the one grayed
    // "No POS settings available".
    void FillPOSMenu(QMenu& menu);
    // Whether the engine serves the part-of-speech settings; false on any failure.
    bool EngineServesPOSSettings();
    // The engine's settable names and their display names in the interface language, asked
    // of the engine each time; none when it does not serve them.
    std::vector<std::u16string> GetSettablePOSNames();
    std::vector<std::u16string> GetPOSDisplayNames();
    std::vector<std::u16string> settablePOSNames;
    std::vector<std::u16string> posDisplayNames;
    void RegisterPOSSettingCommands();

    // The translation-memory workbench commands (DocTrados.cpp), 33400-33409, over the
    // running workbench: open the selected sentence's unit, take the memory's translation
    // of the selected sentence (after a look-up or as shown), take every following exact
    // match, store and close, close, store the selected sentences, search the selected
    // word, step through the matches. Without a running workbench nothing happens and
    // nothing is told; the update handlers disable the commands.
    void OnTradosOpen();
    void OnTradosOpenAndGet();
    void OnTradosGet();
    void OnTradosTranslateExactMatches();
    void OnTradosStoreAndClose();
    void OnTradosClose();
    void OnTradosStoreSelected();
    void OnTradosSearchTerm();
    void OnTradosMatchDown();
    void OnTradosMatchUp();
    void OnUpdateTrados(ui::CmdUI& item);
    // The memory's translation of score `score` from memory `memoryName` put into the
    // sentence with one dictionary-source entry that marks it as the memory's, the memory
    // named in the dictionary table.
    void TakeMemoryTranslation(std::size_t index, const std::u16string& translation,
                               const std::u16string& memoryName, long score);
    void RegisterTradosCommands();
    // Dictionary look-ups, user dictionaries and translation memories (DocLookup.cpp,
    // DocDictionaryCommands.cpp, DocEditOptions.cpp).
    // The entry object a word travels to the dictionary browser in.
    class SDBLRE;
    // A word to look up with the dictionary component of `progId` (empty: the document's
    // chosen one).
    struct LookupRequest {
        std::u16string word;
        std::u16string translation;
        std::u16string dictionaryName;
        std::u16string posName;
        std::u16string subPOSName;
        std::string progId;
    };
    // Look-up (33001): the selected text, or with a bare caret the word at it with the base
    // form of its translation, its dictionary and parts of speech.
    void OnLookup();
    // Sends the word to the chosen look-up component of the main frame's list (the first when
    // the stored choice lies past its end): the dictionary browser, else the component
    // launcher with the word as one argument, which throws AppletCreationError_CannotBeFound
    // when the component cannot be reached. Nothing without a main frame or components.
    void LookupInDictionaryBrowser(const LookupRequest& request);
    // The word as an entry object to the browser, brought in line with the document and
    // forward first; returns at once, the browser's window awaited on the GUI thread's
    // timer. Throws EngineInErrorStateException and the browser's applet errors.
    void LookupWithDictionaryBrowser(const std::u16string& word, const std::u16string& translation,
                                     const std::u16string& dictionaryName, const std::u16string& posName,
                                     const std::u16string& subPOSName);
    // The word alone to the dictionary browser, for the views and the look-up commands.
    void LookUpInDictionaryBrowser(const std::u16string& word);
    // Opens the browser's entry editor on a new user-dictionary entry of the word, made by
    // the engine's dictionary browsing service over the two dictionaries. Failures to make
    // or fill the entry are thrown before the browser is asked.
    void EditUserDictionaryEntry(const std::u16string& word, const std::u16string& translation,
                                 const std::u16string& sourceDictionary, const std::u16string& userDictionary,
                                 const std::u16string& posName, const std::u16string& subPOSName);
    // Hands the dictionary browser the document's engine and preferences and its title
    // suffix, when the connection exists or `force`; every failure is swallowed.
    void SyncDictionaryBrowser(bool activate, bool force, bool restoreForeground);
    // The editor of the named user dictionary, from the browser that follows the document.
    com::ComPtr<IUserDictionaryEditor> GetUserDictionaryEditor(const std::string& dictionaryName);
    // The four command ranges on the user dictionaries and translation memories.
    void OnAddWordToUD(unsigned id);
    void OnUpdateAddWordToUD(ui::CmdUI& item);
    void OnAddSentencesToTMA(unsigned id);
    void OnUpdateAddSentencesToTMA(ui::CmdUI& item);
    void OnOpenUserDictionary(unsigned id);
    void OnOpenTMA(unsigned id);
    // Rebuild a popup with one item per user dictionary (TMA) of the current preferences,
    // identifiers firstId + index, grayed by the engine's features and the selection.
    void FillUserDictionaryMenu(QMenu& menu, unsigned firstId, bool withAccelerator);
    void FillTMAMenu(QMenu& menu, unsigned firstId, bool forAdding);
    // The filler of a popup whose first item is 30301, 30601, 30401 or 30701; false, the
    // popup untouched, for any other.
    bool FillDictionaryMenu(QMenu& menu);
    // The options editor over the style's preferences, the dictionary browser following the
    // document meanwhile; a confirmed edit is checked and marks the document modified.
    bool EditOptions(const std::string& name, const client::TranslationEngineSpecificationRef& spec,
                     IDispatch* preferences, QWidget* parent);
    bool EditOptionPreferences(const std::string& name, const client::TranslationEngineSpecificationRef& spec,
                               IDispatch* preferences, QWidget* parent) override;
    // The dictionary browser made to follow the document and fetched for an options editor
    // over these preferences; none when either fails.
    com::ComPtr<IDispatch> BrowserFollowingDocument(IDispatch* preferences);
    // The handlers of these commands.
    void RegisterDictionaryCommands();
    // Alternative words (editor/commands/DocAltWords.cpp). The "Alternate Word" window's
    // command (33101: shown, or hidden when it shows; checked while it shows) and the popup's
    // choices (33102 on: the alternative of that number, applied only to the selection the
    // popup was filled for).
    void RegisterAltWordCommands();
    void OnAlternateWords();
    void OnUpdateAlternateWords(ui::CmdUI& item);
    void OnAlternateWordChoice(unsigned id);
    // Asks the engine for the alternatives of the word at the selection and puts the
    // alternative (the engine's index) in its place in the sentence's translation; a
    // translation-side selection then selects the word's new translation. Nothing without a
    // word there or for an alternative past the engine's list; engine failures are thrown with
    // the sentence unchanged.
    void ApplyAlternateWord(std::int32_t alternative, const SentenceSelection& selection);
    // The "Alternate Words" popup emptied and filled with the word's alternatives (repeats
    // dropped, "! " before one the engine disabled), or "No alternates available"; the
    // selection it was filled for is remembered.
    void FillAlternateWordsMenu(QMenu& popup);
    SentenceSelection alternateWordsMenuSelection;
    // Undefined words (DocUndefinedWords.cpp). The idle steps of the background scan, which
    // runs only while the scanner window shows the document: the finished sentences' ranges
    // applied while each still holds the text that was scanned (a changed one is queued
    // again), the next queued sentence started, a failed worker stopping the background
    // work; then, once typing has paused for 500 ms and no other background job runs, a
    // scan started on the first queued sentence.
    void CollectUndefinedWordScan();
    void StartUndefinedWordScan();
    // Lets the scanner go, then asks for another idle pass.
    void DeleteUndefinedWordScanner();
    // Whether the engine serves the undefined-word scan.
    bool EngineScansUndefinedWords();
    // The next undefined word that starts at or after the source position, searched sentence
    // by sentence under the wait cursor; none up to the end of the document. Throws
    // E_NOINTERFACE for an engine without the scan and E_FAIL for a failed search.
    std::optional<std::pair<std::size_t, std::size_t>> FindNextUndefinedWord(std::size_t position);
    // Writes each distinct undefined word of the document once, one per line in the system
    // code page, while the export's window (whose "&Stop" ends it after the current search)
    // shows and the main window is disabled. A failed search is thrown as E_FAIL.
    void WriteAllUndefinedWords(std::ostream& output);
    // Scan Undefined Words (30002): the scanner window shown for the document, then every
    // selected sentence whose end is confirmed queued for the background scan. Enabled for
    // an engine with the scan, without other background work or a translation run, while
    // the find dialog is hidden and the selection is on the source side.
    void OnScanUndefinedWords();
    void OnUpdateScanUndefinedWords(ui::CmdUI& item);
    // Write All Undefined Words (30003): asks for a text file and writes the export into a
    // new file renamed into place when the export ends; a file that cannot be written is
    // reported as a failed save, and an earlier file of that name stays as it was. Enabled
    // for an engine with the scan.
    void OnWriteAllUndefinedWords();
    void OnUpdateWriteAllUndefinedWords(ui::CmdUI& item);
    void RegisterUndefinedWordCommands();
    // Results or marks of undefined words changed since the side windows were refreshed.
    bool undefinedWordsChanged = false;

    // The side windows' idle refresh and their following of the active document
    // (DocSideWindows.cpp). Nothing without an active view; after a change the sentence and
    // word properties and the find dialog, and only while the document is quiet the caret
    // sentence's undefined words, the alternative-word window and the companion programs;
    // the scanner window after new results; a chooser that waited for its context.
    // Each step swallows its own failures.
    void RefreshUndefinedWordsDialog();
    void ClearUndefinedWordsAtCaret();
    void RefreshAltWordDialog();
    // The scanner window, once made, attached to the document (when it has a host view) or
    // let go.
    void AttachUndefinedWordsDialog(bool attach);
    // The undefined-word windows hidden while they show for an engine without the scan.
    void SyncUndefinedWordsWindow();

private:
    // Asks before a locked sentence's end is changed and unlocks it; false when declined.
    bool UnlockToChangeEnd(std::size_t index);
    // Unlocks the selected sentences and joins several into the first; false when the
    // selection is empty or an unlock was declined.
    bool JoinSelectedSentences();
    // Sets or clears a mark on every selected sentence and redraws the view.
    void MarkSelectedSentences(void (SentenceInfo::*set)(bool), bool value);
    // Whether some selected sentence has (lacks, with `wanted` false) the flag.
    bool SomeSelectedSentence(std::uint8_t flag, bool wanted) const;
    // The indices of the bookmarked sentences, in document order.
    std::vector<std::size_t> BookmarkedSentences() const;

    void ReadApplicationPreferences();
    void SerializeTextStream(textkit::TextStore& store, bool source, bool write, IStream* stream);
    // After a document file was read: the preferences brought in line and the style
    // reconciled with what was read, an older version's document reset to the default style.
    enum class OpenKind { old, current, import };
    void ReconcileOpenedEngine(OpenKind kind);
    bool ReadFileByExtension(const std::filesystem::path& path, std::uint32_t codePage, std::optional<OpenKind>& kind);
    // A file is being opened: a pair change of its reading asks nothing and re-checks nothing.
    bool documentBeingRead = false;
    // After a change of source language, asks whether the sentence ends are found again and,
    // unless told not to, drops every sentence's undefined words and re-checks them all.
    void OfferSentenceEndRecheck();
    bool AnyBackgroundJob() const;
    // Takes up a change of the shared engine options or fonts; whether one was taken.
    bool TakeWatchedChanges();
    void RegisterTranslationCommands();
    // The running translation is dropped when it no longer names its sentence.
    void DropTranslationAtOrAfter(std::size_t index);
    // The translated selection's first and last sentence moved by `by` for a sentence inserted
    // (1) or removed (-1) at `index`.
    void ShiftTranslatedRange(std::size_t index, int by);
    // The running translator and context builder, as the queue made them; null when none
    // runs (or the job held is of another kind).
    BackgroundTranslator* RunningTranslator() const;
    BackgroundContextBuilder* RunningContextBuilder() const;
    // The running sentence-end scanner, null when none is held.
    BackgroundScanner* RunningScanner() const;
    // Whether the scanner's sentences still hold the text it scanned.
    bool ScannedTextStillInPlace(const BackgroundScanner& scanner) const;
    // Gives the scanner the following sentence's text when it may grow over it, else its
    // own text as final; whether it grew.
    bool GrowScan(BackgroundScanner& scanner);
    // One sentence's scan for the re-check, grown until done; false when the scanner was
    // let go meanwhile.
    bool RecheckFrom(std::size_t index, const std::shared_ptr<base::Event>& doneEvent);
    // Waits while the document's scanner runs, the interface's loop running in full.
    void WaitForScanner(base::Event& doneEvent);
    // A foreground scan (the re-check, a long sentence's) runs while the interface's loop
    // does: the scan's idle steps leave the document alone meanwhile.
    bool foregroundScanRunning = false;
    // Stores the translator's result when it still fits its sentence, and lets it go.
    void StoreTranslatorResult();
    void BookmarkAutomatically(std::size_t index);
    // The context held or being built for a sentence from `first` on depends on text that
    // changed: it is forgotten.
    void ForgetContextFrom(std::size_t first);
    // The steps every import shares: the new content prepared and the document emptied
    // before the text is read, and the markup, sentences, title and views after.
    void BeginImportedContent();
    bool FinishImport(const std::filesystem::path& path, const std::u16string& text);
    void AskForCatalogEntry(const std::u16string& docType);
    // Appends the workspace's current sentence with the flags of its state; a record without
    // texts that carries a state above 7 is logged and left out.
    void ImportWorkspaceSentence(XQEJ40WorkspaceReader& reader);
    // The handlers of the text-service commands.
    void RegisterTextServiceCommands();
    // The handlers of the translation-option and rule commands.
    void RegisterOptionCommands();
    void RegisterRuleFileCommands();
    void RegisterSentenceFlagCommands();
    // The indices [first, last) of the selected sentences within the list; none without a
    // selection.
    std::pair<std::size_t, std::size_t> SelectedSentenceRange() const;
    // The rule file opened in its editor, or the missing file told with the message.
    void OpenRuleFileOrTell(const std::vector<std::u16string>& files, const std::u16string& progId,
                            const char16_t* english, const char16_t* japanese);
    // The engine takes the edited preferences of the style (the markup and rule switches
    // left to the document) and its background work starts anew.
    void TakeEditedPreferences(const client::TranslationEngineSpecificationRef& spec, IDispatch* preferences);
    // After a rule loop that rewrote any text, a failure having ended it or not: both undo
    // histories emptied, the change noted and the selection information reset.
    void FinishRuleEdit(bool changed);
    // The wanted part-of-speech names and dictionary name of a word's entry.
    void FillEntryNames(const client::DictSourceEntry& entry, const SelectedWordInfo& info);
    friend class AltSentChooserNotifier;
    friend class FuzzyEditorNotifier;
    // Stores the chosen translation with its entries into the selection's sentence;
    // failures of the arrays are thrown, those of the storing swallowed.
    void ApplyChosenSentence(const SentenceSelection& selection, const client::DictSourceArrays& arrays,
                             BSTR outputText, bool fuzzy);
};

// The two notifiers: COM objects holding a plain pointer back to their document, cleared
// when it goes (a call after that answers S_OK and does nothing).
class TranslatorAssistantDoc::AltSentChooserNotifier final
    : public com::ComObject<AltSentChooserNotifier, IAlternateSentenceChooserNotifier> {
public:
    explicit AltSentChooserNotifier(TranslatorAssistantDoc* document);
    ~AltSentChooserNotifier() override;
    IAlternateSentenceChooserNotifier_METHODS
    TranslatorAssistantDoc* document;
};

class TranslatorAssistantDoc::FuzzyEditorNotifier final
    : public com::ComObject<FuzzyEditorNotifier, IFuzzyEditorNotifier> {
public:
    explicit FuzzyEditorNotifier(TranslatorAssistantDoc* document);
    ~FuzzyEditorNotifier() override;
    IFuzzyEditorNotifier_METHODS
    TranslatorAssistantDoc* document;
};

// The document of the main frame's active document window, or null.
TranslatorAssistantDoc* GetActiveTranslatorAssistantDoc();

} // namespace editor
