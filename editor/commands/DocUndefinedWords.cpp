// The document's undefined words: the two idle steps of the background scan that marks the
// words of queued sentences while the scanner window shows the document, the search for the
// next undefined word after a source position, and the export of every distinct undefined
// word. Ranges are applied only to sentences that still hold the text that was scanned: a
// sentence changed, split or joined meanwhile, also by an operation that sends no notices,
// is queued again.
#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/commands/BackgroundUndefWordsScanner.h"
#include "editor/commands/LastKeystrokeTime.h"
#include "editor/commands/ScanForUndefinedWordsThread.h"
#include "editor/commands/UndefinedWordsWindowHooks.h"
#include "editor/commands/UndefinedWordsWindows.h"
#include "editor/commands/AllUndefinedWordsDialog.h"
#include "editor/document/EditorAlerts.h"
#include "editor/document/EditorResources.h"
#include "editor/document/ErrorLoggingWindow.h"
#include "editor/document/WaitCursorScope.h"

#include "client/framework/AppBase.h"
#include "common/prefs/FrameworkExceptions.h"
#include "common/prefs/UILanguage.h"
#include "platform/text/CodePage.h"
#include "platform/text/Conversion.h"
#include "platform/base/AtomicFileWriter.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/LayerStrings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TickClock.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace editor {
namespace {

// Scans start only after typing has paused this long.
constexpr std::uint64_t kTypingPauseMs = 500;
// The export's window.
constexpr unsigned kExportTemplate = 114;
constexpr unsigned kScanUndefinedWordsCommand = 30002;
constexpr unsigned kWriteAllUndefinedWordsCommand = 30003;

BackgroundUndefWordsScanner* RunningUndefinedWordScanner(const std::unique_ptr<BackgroundJob>& job)
{
    return dynamic_cast<BackgroundUndefWordsScanner*>(job.get());
}

// Each finished sentence's ranges stored when the sentence still holds the text scanned;
// a sentence that changed is queued again, and one that is gone is dropped.
void ApplyResults(SentenceDatabase& database, const BackgroundUndefWordsScanner::Results& results)
{
    for (const auto& [index, result] : results) {
        if (index < 0 || static_cast<std::size_t>(index) >= database.GetSentenceCount())
            continue;
        SentenceInfo& sentence = database.GetSentence(static_cast<std::size_t>(index));
        if (sentence.GetSrcText() == result.text)
            sentence.SetUndefWordInfo(result.ranges);
        else
            database.QueueUndefinedWordScan(static_cast<std::size_t>(index));
    }
}

void TellScanProgress(std::int32_t sentence)
{
    if (const auto& progress = GetUndefinedWordsWindowHooks().scanProgress)
        progress(sentence);
}

// The main window disabled while the export runs, enabled again however it ends.
class DisabledMainWindow {
public:
    DisabledMainWindow()
    {
        client::AppBase* app = client::AppBase::Instance();
        window_ = app != nullptr ? app->MainWindow() : nullptr;
        if (window_ != nullptr)
            window_->setEnabled(false);
    }
    ~DisabledMainWindow()
    {
        if (window_ != nullptr)
            window_->setEnabled(true);
    }
    DisabledMainWindow(const DisabledMainWindow&) = delete;
    DisabledMainWindow& operator=(const DisabledMainWindow&) = delete;
    QWidget* Window() const { return window_; }

private:
    QWidget* window_;
};

// The export's window, shown without a modal loop and centred on the main window; its
// "&Stop" hides it.
class ExportWindow : public ui::Dialog {
public:
    explicit ExportWindow(QWidget* mainWindow) : ui::Dialog(EditorDialogTemplate(kExportTemplate))
    {
        if (!Create())
            return;
        if (mainWindow != nullptr)
            move(mainWindow->geometry().center() - rect().center());
        show();
    }
    bool Stopped() const { return !isVisible(); }
};

} // namespace

UndefinedWordsWindowHooks& GetUndefinedWordsWindowHooks()
{
    static UndefinedWordsWindowHooks hooks;
    return hooks;
}

bool TranslatorAssistantDoc::EngineScansUndefinedWords()
{
    try {
        const com::ComPtr<IDispatch> engine = GetEngine();
        com::ComPtr<IScanForUndefinedWords> scan;
        return engine && SUCCEEDED(engine.As(&scan)) && scan;
    } catch (...) {
        return false;
    }
}

void TranslatorAssistantDoc::StartUndefinedWordScan()
{
    if (engineInErrorState || sentenceEndScanner || undefinedWordScanner || backgroundTranslator)
        return;
    if (!GetUndefinedWordsWindowHooks().ScannerShownFor(*this) || !EngineScansUndefinedWords())
        return;
    if (ui::TickCount64() < LastKeystrokeTime() + kTypingPauseMs) {
        KickIdleForBackgroundWork();
        return;
    }
    const std::size_t queued = database.CountUndefinedWordScansQueued();
    const std::size_t first = database.FindNextUndefinedWordScanQueued(std::nullopt);
    if (queued == 0 || first >= database.GetSentenceCount())
        return;
    try {
        auto scanner = std::make_unique<BackgroundUndefWordsScanner>(GetEngine().Get());
        BackgroundUndefWordsScanner& made = *scanner;
        undefinedWordScanner = std::move(scanner);
        made.SetSentence(static_cast<std::int32_t>(first), database.GetSentence(first).GetSrcText());
        if (const auto& started = GetUndefinedWordsWindowHooks().scanStarted)
            started(queued);
        made.Start();
    } catch (...) {
        ResetBackgroundState();
        engineInErrorState = true;
        throw;
    }
}

void TranslatorAssistantDoc::CollectUndefinedWordScan()
{
    BackgroundUndefWordsScanner* scanner = RunningUndefinedWordScanner(undefinedWordScanner);
    if (engineInErrorState || scanner == nullptr)
        return;
    if (!GetUndefinedWordsWindowHooks().ScannerShownFor(*this)) {
        DeleteUndefinedWordScanner();
        for (std::size_t i = 0; i < database.GetSentenceCount(); ++i)
            database.GetSentence(i).SetUndefinedWordScanQueued(false);
        undefinedWordsChanged = true;
        return;
    }
    try {
        switch (scanner->GetState()) {
        case BackgroundUndefWordsScanner::eNoWorker:
        case BackgroundUndefWordsScanner::eRunning:
            return;
        case BackgroundUndefWordsScanner::eAllDone: {
            const BackgroundUndefWordsScanner::Results results = scanner->GetResults();
            DeleteUndefinedWordScanner();
            ApplyResults(database, results);
            undefinedWordsChanged = true;
            return;
        }
        case BackgroundUndefWordsScanner::eSentenceDone: {
            ApplyResults(database, scanner->GetResults());
            scanner->ClearResults();
            const std::size_t current = static_cast<std::size_t>(scanner->GetSentenceIndex());
            const std::size_t next = database.FindNextUndefinedWordScanQueued(current);
            if (next < database.GetSentenceCount()) {
                scanner->SetSentence(static_cast<std::int32_t>(next), database.GetSentence(next).GetSrcText());
                TellScanProgress(static_cast<std::int32_t>(next));
            } else {
                scanner->SetSentence(-1, u"");
            }
            scanner->Start();
            return;
        }
        case BackgroundUndefWordsScanner::eFailed:
            // The sentences finished before the failure keep what was found in them.
            ApplyResults(database, scanner->GetResults());
            undefinedWordsChanged = true;
            GetErrorLoggingWindow().AddMessage(u"Unknown Scanning Undefined Words Error");
            DeleteUndefinedWordScanner();
            throw client::SilentErrorException();
        }
    } catch (...) {
        ResetBackgroundState();
        engineInErrorState = true;
        throw;
    }
}

void TranslatorAssistantDoc::DeleteUndefinedWordScanner()
{
    undefinedWordScanner.reset();
    NotifyMainFrameIdle();
}

std::optional<std::pair<std::size_t, std::size_t>> TranslatorAssistantDoc::FindNextUndefinedWord(std::size_t position)
{
    const WaitCursorScope waiting;
    const com::ComPtr<IDispatch> engine = GetEngine();
    if (!EngineScansUndefinedWords())
        throw static_cast<HRESULT>(E_NOINTERFACE);
    std::size_t index = 0;
    try {
        index = database.FindSentenceBySrcPos(position);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
    for (; index < database.GetSentenceCount(); ++index) {
        const SentenceInfo& sentence = database.GetSentence(index);
        std::u16string text = sentence.GetSrcText();
        std::size_t base = sentence.GetSrcStart();
        while (!text.empty()) {
            const ScanForUndefinedWordsThread::Result found = ScanForUndefinedWordsThread::Search(engine.Get(), text);
            if (!found.success)
                throw static_cast<HRESULT>(E_FAIL);
            if (!found.word)
                break;
            if (base + found.word->start >= position)
                return std::make_pair(base + found.word->start, base + found.word->end);
            // A word before the position: the search goes on behind it (at least one
            // character on, so that it always advances).
            const std::size_t cut = std::max<std::size_t>(found.word->end, 1);
            text.erase(0, cut);
            base += cut;
        }
    }
    return std::nullopt;
}

void TranslatorAssistantDoc::WriteAllUndefinedWords(std::ostream& output)
{
    const com::ComPtr<IDispatch> engine = GetEngine();
    const DisabledMainWindow disabled;
    ExportWindow window(disabled.Window());
    std::set<std::u16string> written;
    std::u16string text;
    std::size_t next = 0;
    for (;;) {
        // One pass of the interface's events between searches, so that "&Stop" works.
        QCoreApplication::processEvents();
        if (window.Stopped())
            return;
        if (text.empty()) {
            if (next >= database.GetSentenceCount())
                return;
            text = database.GetSentence(next++).GetSrcText();
            continue;
        }
        const ScanForUndefinedWordsThread::Result found = ScanForUndefinedWordsThread::Search(engine.Get(), text);
        if (!found.success)
            throw static_cast<HRESULT>(E_FAIL);
        if (!found.word) {
            text.clear();
            continue;
        }
        const auto [start, end] = *found.word;
        // A word that ends at the very end of the text is written as well.
        if (start < end) {
            const std::u16string word = text.substr(start, end - start);
            if (written.insert(word).second)
                output << text::FromUtf16(word, CP_ACP) << '\n' << std::flush;
        }
        text.erase(0, std::max<std::size_t>(end, 1));
    }
}

void TranslatorAssistantDoc::RegisterUndefinedWordCommands()
{
    OnCommand(kScanUndefinedWordsCommand, [this] { OnScanUndefinedWords(); });
    OnUpdateCommand(kScanUndefinedWordsCommand, [this](ui::CmdUI& item) { OnUpdateScanUndefinedWords(item); });
    OnCommand(kWriteAllUndefinedWordsCommand, [this] { OnWriteAllUndefinedWords(); });
    OnUpdateCommand(kWriteAllUndefinedWordsCommand,
                    [this](ui::CmdUI& item) { OnUpdateWriteAllUndefinedWords(item); });
}

void TranslatorAssistantDoc::OnWriteAllUndefinedWords()
{
    const bool japanese = client::UILanguageIndex == 1;
    client::AppBase* app = client::AppBase::Instance();
    ui::FileDialog dialog(false, QStringLiteral("txt"),
                          japanese ? std::filesystem::path(u8"未知語") : std::filesystem::path("Undefined Words"),
                          ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT,
                          japanese ? QStringLiteral("テキストファイル (*.txt)|*.txt||")
                                   : QStringLiteral("Text File (*.txt)|*.txt||"),
                          app != nullptr ? app->MainWindow() : nullptr);
    if (dialog.DoModal() != ui::IDOK)
        return;
    const std::filesystem::path path = dialog.GetPathName();
    try {
        base::WriteFileAtomically(path, [this](base::File& file) {
            std::ostringstream words;
            WriteAllUndefinedWords(words);
            const std::string written = words.str();
            file.Write(written.data(), written.size());
        });
    } catch (...) {
        ReportSaveLoadException(path, std::current_exception(), true, ui::kIdpFailedToSaveDocument);
    }
}

void TranslatorAssistantDoc::OnUpdateWriteAllUndefinedWords(ui::CmdUI& item)
{
    item.Enable(EngineScansUndefinedWords());
}

void TranslatorAssistantDoc::OnScanUndefinedWords()
{
    if (!AllUndefinedWordsDialog::Exists() || AllUndefinedWordsDialog::Get().Document() != this)
        AttachAllUndefinedWordsDialog(this);
    ShowAllUndefinedWordsDialog();
    const SentenceSelection selection = GetCurrentSelection();
    if (selection.side == eSelectionNone)
        return;
    const std::size_t end = std::min<std::size_t>(std::size_t{selection.sentenceIndex} + selection.sentenceCount,
                                                  database.GetSentenceCount());
    for (std::size_t i = selection.sentenceIndex; i < end; ++i)
        database.QueueUndefinedWordScan(i);
    KickIdleForBackgroundWork();
}

void TranslatorAssistantDoc::OnUpdateScanUndefinedWords(ui::CmdUI& item)
{
    item.Enable(!sentenceEndScanner && !undefinedWordScanner && !backgroundTranslator && !translationRunActive &&
                !IsUndefinedWordsDialogVisible() && GetCurrentSelection().side == eSelectionSource &&
                EngineScansUndefinedWords());
}

} // namespace editor
