// The pop-up's translation request: the typed text in its two forms, Enter, the background
// translation with its sink, the idle step that shows the result, the word look-ups and the
// alternatives of a word.
#include "typing/MainWindow.h"

#include "typing/AltWordDialog.h"
#include "typing/IMETransPrefFile.h"
#include "typing/TypistTexts.h"

#include "quick/AlternativesMenu.h"
#include "quick/ErrorLoggingAlerter.h"

#include "client/framework/Alerts.h"
#include "client/framework/ExceptionReport.h"
#include "common/prefs/UILanguage.h"
#include "client/engine/framework/EditEnginePreferences.h"
#include "common/services/LineEnds.h"
#include "common/services/StringConversion.h"
#include "common/services/ThrowIfFailed.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/Bstr.h"
#include "platform/com/Marshal.h"
#include "platform/ui/FrameWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace typing {

namespace {

// Neither this nor ToCRLF has text offsets to carry across the change of line ends, so the
// adjuster the conversion requires is a throwaway. The view is filled with the LF form, and
// GetTranslation hands out the CRLF form.
std::u16string ToLF(std::u16string_view text)
{
    client::TextOffsetAdjuster none;
    return client::ConvertLineEndsToLF(text, none);
}

std::u16string ToCRLF(std::u16string_view text)
{
    client::TextOffsetAdjuster none;
    return client::ConvertLineEndsToCRLF(text, none);
}

// A null background does nothing, and an object without IBackgroundTranslation2 is simply left to
// its last release. No exception leaves here, so callers can rely on the steps after it being run.
void TerminateBackground(const com::ComPtr<IDispatch>& background)
{
    if (!background)
        return;
    try {
        com::ComPtr<IBackgroundTranslation2> running;
        if (SUCCEEDED(background->QueryInterface(IID_IBackgroundTranslation2, running.ReleaseAndGetVoidAddress())))
            running->Terminate();
    } catch (...) {
        // A translation that cannot be stopped is let go all the same.
    }
}

// The engine's alternative words are reached through interfaces that the object layer must
// know to carry their calls to the engine's program.
void KnowAlternativeWordInterfaces()
{
    // The static initialiser makes the registration run once, at the first look-up, however often
    // the function is called. If it throws, the next call tries again.
    static const bool known = [] {
        com::RegisterInterfaceDescriptions(com::declared::TranslationInterfaces);
        return true;
    }();
    (void)known;
}

std::u16string Slice(const std::u16string& text, const client::TextRange& range)
{
    // The end is summed in 64 bits so that a large start and length cannot wrap round and pass the
    // check. A range of start 8 and length 3 in a text of 10 ends at 11 and gives an empty string
    // rather than a cut one.
    if (std::uint64_t{range.start} + range.length > text.size())
        return {};
    return text.substr(range.start, range.length);
}

// The word record as the alternative-word routines take it.
client::AlternateWordEntry EntryOfWord(const SentenceRecord& sentence, const client::DictSourceEntry& word)
{
    // A word with several ranges is represented by its first range on each side. A side without
    // ranges leaves its text untouched, while the parts of speech and dictionary numbers are
    // copied regardless.
    client::AlternateWordEntry entry;
    if (!word.SourceRanges().empty())
        entry.srcText = Slice(sentence.source, word.SourceRanges().front());
    if (!word.TargetRanges().empty())
        entry.trgText = Slice(sentence.output, word.TargetRanges().front());
    entry.srcPOS = word.GetSrcPOS();
    entry.trgPOS = word.GetTrgPOS();
    entry.dictWordLen = word.GetDictWordLen();
    entry.dictID = word.GetDictID();
    entry.enabled = true;
    return entry;
}

} // namespace

void MainWindow::SetSourceText(std::u16string_view text)
{
    const SourceTextForms forms = SourceTextForms::From(text);
    // Setting the same text again must not disturb anything: a running translation goes on, and a
    // translation already shown stays in the view.
    if (source_ && source_->stored == forms.stored)
        return;
    CancelTranslation();
    translationRequested_ = false;
    if (editView_ != nullptr)
        editView_->SetTextQuietly(forms.engine);
    SetCommitMode(false);
    records_.Clear();
    source_ = forms;
}

std::u16string MainWindow::GetSourceText()
{
    // source_ is a cache of the typed text, filled at the first request after it was reset. In
    // commit mode the view holds the translation, so reading it there would take the translation
    // for the source.
    if (!commitMode_ && !source_ && editView_ != nullptr)
        source_ = SourceTextForms::From(editView_->GetText());
    return source_ ? source_->stored : std::u16string();
}

std::u16string MainWindow::GetEngineSourceText()
{
    // Called for its effect: it fills source_ from the view when needed, and both forms then come
    // from the same reading.
    GetSourceText();
    return source_ ? source_->engine : std::u16string();
}

std::u16string MainWindow::GetTranslation()
{
    // The user may have edited the translation in the view, so the view's text, not the engine's
    // output, is what gets committed. Outside commit mode the buffer is returned as it stands.
    if (commitMode_ && editView_ != nullptr)
        records_.SetBuffer(ToCRLF(editView_->GetText()));
    return records_.Buffer();
}

void MainWindow::SetCommitMode(bool on)
{
    // An unchanged mode skips the appearance update too, so callers that need a refresh regardless
    // call UpdateTextAppearance themselves.
    if (on == commitMode_)
        return;
    commitMode_ = on;
    UpdateTextAppearance();
}

// Enter has four outcomes: with nothing typed it hides the pop-up, in commit mode it commits the
// translation, during a pending request it beeps, and otherwise it starts a translation.
void MainWindow::OnTranslateOrCommit()
{
    if (GetEngineSourceText().empty() && !commitMode_) {
        SetCommitMode(false);
        translationRequested_ = false;
        HidePopup(false);
        return;
    }
    if (commitMode_) {
        // The translation is taken before the view is emptied, because GetTranslation reads it
        // from the view.
        const std::u16string translation = GetTranslation();
        if (editView_ != nullptr)
            editView_->SetTextQuietly(u"");
        Commit(translation);
        return;
    }
    if (translationRequested_) {
        beep();
        return;
    }
    // Dropping the cache forces a fresh reading of the view, so that the length check and the
    // translation both work on what is typed now.
    source_.reset();
    if (GetEngineSourceText().size() > kMaxSourceLength) {
        client::ShowAlert(302, SentenceTooLongText(client::UILanguageIndex), u"");
        return;
    }
    // The flag is raised before the engine is asked, because DoIdle shows a finished translation
    // only while it is set. A failed start lowers it again; otherwise the next Enter would just
    // beep.
    translationRequested_ = true;
    try {
        StartTranslation();
    } catch (...) {
        translationRequested_ = false;
        ReportFailure(std::current_exception());
    }
}

void MainWindow::StartTranslation()
{
    if (modalDialogOpen)
        return;
    // The former translation is stopped first, so that its sink can no longer append sentences to
    // the records that are started afresh below.
    CancelTranslation();
    const std::u16string source = GetEngineSourceText();
    if (source.empty())
        return;
    const com::ComPtr<IDispatch> engine = EnsureEngine();
    com::ComPtr<ITranslationEngine3> typed;
    if (FAILED(engine->QueryInterface(IID_ITranslationEngine3, typed.ReleaseAndGetVoidAddress())))
        throw E_NOINTERFACE;
    records_.Start(source);
    const com::ComPtr<quick::ErrorLoggingAlerter> alerter = quick::ErrorLoggingAlerter::Create(frame_.get(), false);
    com::ComPtr<IDispatch> alerterDispatch;
    client::ThrowIfFailed(alerter->QueryInterface(IID_IDispatch, alerterDispatch.ReleaseAndGetVoidAddress()));
    client::ThrowIfFailed(typed->put_ErrorInterface(alerterDispatch.Get()));
    plainText_.Apply(GetPreferences().Get());
    const com::ComPtr<MyComboSourceSinkProgressGuy> sink = MyComboSourceSinkProgressGuy::Create(this, source);
    // The sink is published before the engine is called. A cancel that arrives during the call
    // then finds it in sink_, detaches it and empties the member, which is what the comparison
    // after the call detects.
    sink_ = sink;
    com::ComPtr<IDispatch> callbacks;
    client::ThrowIfFailed(sink->QueryInterface(IID_IDispatch, callbacks.ReleaseAndGetVoidAddress()));
    background_.Reset();
    com::ComPtr<IDispatch> background;
    client::ThrowIfFailed(typed->StartTranslation(callbacks.Get(), callbacks.Get(), callbacks.Get(), nullptr,
                                                  background.ReleaseAndGetAddressOf()));
    // A cancel served while the engine was asked to start has let this translation go.
    if (sink_ == sink)
        background_ = background;
    else
        TerminateBackground(background);
}

// translationRequested_ is left alone on purpose: StartTranslation comes through here after Enter
// has set it, and clearing it would keep the new translation from being shown.
void MainWindow::CancelTranslation()
{
    // The members are emptied before any call goes out: while the engine is asked to stop,
    // the GUI thread serves incoming calls, and the detached sink lets none of them through.
    if (const com::ComPtr<MyComboSourceSinkProgressGuy> sink = std::exchange(sink_, {}))
        sink->Detach();
    TerminateBackground(std::exchange(background_, {}));
    records_.SetBuffer({});
    // A finish already noted by the old translation must not make the next idle step release or
    // show the new one.
    translationDone_ = false;
    RequestIdle();
}

// Unlike CancelTranslation this keeps the records' buffer, because DoIdle shows it right
// afterwards.
void MainWindow::ReleaseFinishedTranslation()
{
    if (const com::ComPtr<MyComboSourceSinkProgressGuy> sink = std::exchange(sink_, {}))
        sink->Detach();
    TerminateBackground(std::exchange(background_, {}));
}

void MainWindow::AppendTranslatedSentence(std::vector<client::DictSourceEntry> words, int consumed,
                                          std::u16string_view output)
{
    records_.AppendTranslatedSentence(std::move(words), consumed, output);
}

// This runs inside the sink's Done call, so it only leaves a mark. Releasing the translation here
// would detach the sink while Done still has the title to reset through its receiver.
void MainWindow::NoteTranslationDone()
{
    translationDone_ = true;
    RequestIdle();
}

// A change of engine options is handled alone and answers true, leaving a finished translation
// marked for a later call. Every other path answers false, and failures are reported here instead
// of reaching the caller.
bool MainWindow::DoIdle()
{
    try {
        if (engineOptionsWatcher_.TakeChanged()) {
            SyncCurrentOption();
            if (iconBar_ != nullptr)
                iconBar_->StyleButton().update();
            return true;
        }
        if (translationDone_) {
            // The mark is cleared before the work, so a failure while showing the translation is
            // reported once and not repeated at each idle step.
            translationDone_ = false;
            ReleaseFinishedTranslation();
            // A finished translation that nobody is waiting for any more is released without
            // touching the view.
            if (translationRequested_) {
                translationRequested_ = false;
                ShowTranslationInView();
            }
        }
    } catch (...) {
        ReportFailure(std::current_exception());
    }
    return false;
}

// The mode changes before the text does, since from then on the view's content counts as the
// translation. The word nearest the start is selected last, when the text it refers to is in
// place.
void MainWindow::ShowTranslationInView()
{
    SetCommitMode(true);
    if (editView_ != nullptr)
        editView_->SetTextQuietly(ToLF(records_.Buffer()));
    SizeToText(false);
    UpdateTextAppearance();
    SelectWordNear(0, true);
}

void MainWindow::SelectWordNear(std::size_t position, bool forward)
{
    if (editView_ == nullptr)
        return;
    if (const std::optional<WordRange> word = records_.WordNear(position, forward, editView_->GetText().size()))
        editView_->SetSelection(word->start, word->end);
}

// Any edit by the user makes the cached source and the word records stale. Deleting the whole
// translation also returns to typing mode, so that what is typed next is read as source text.
void MainWindow::OnTextChanged()
{
    if (commitMode_ && editView_ != nullptr && editView_->GetText().empty())
        SetCommitMode(false);
    source_.reset();
    records_.Clear();
}

void MainWindow::Clear()
{
    SetCommitMode(false);
    CancelTranslation();
    translationRequested_ = false;
    if (editView_ != nullptr)
        editView_->SetTextQuietly(u"");
    // The emptied view is the source from now on: nothing of the text before is kept.
    source_.reset();
    records_.Clear();
}

// The engine form of the source goes back into the view, or an empty text when there is none. The
// window is resized only if the restored text wants another size.
void MainWindow::PutSourceBack()
{
    if (editView_ == nullptr)
        return;
    editView_->SetTextQuietly(source_ ? source_->engine : std::u16string());
    UpdateTextAppearance();
    if (editView_->FittedSizeDiffers())
        PostSizeToText();
}

// Esc goes back one stage at a time: from a translation to its typed text, from typed text to an
// empty view, and from an empty view to a hidden pop-up.
void MainWindow::OnEscape()
{
    // Clear resets source_, so the typed text is copied beforehand and put back before
    // PutSourceBack reads it.
    if (commitMode_) {
        // The translation goes and the typed text it was made from comes back.
        const std::optional<SourceTextForms> typed = source_;
        Clear();
        source_ = typed;
        PutSourceBack();
        return;
    }
    if (editView_ != nullptr && !editView_->GetText().empty()) {
        Clear();
        if (editView_->FittedSizeDiffers())
            PostSizeToText();
        return;
    }
    HidePopup(true);
}

// Fills the offer that ApplyAlternative later relies on: the word, the engine's alternatives and
// the index of each listed entry. An empty result means there is no word at the selection start,
// it has no source range, or the engine failed.
std::vector<std::u16string> MainWindow::AlternativesOfWord()
{
    // The previous offer goes first, so that an early return cannot leave the indices of another
    // word behind.
    offeredWord_.reset();
    offeredAlternatives_.reset();
    offeredIndices_.clear();
    if (editView_ == nullptr)
        return {};
    const std::optional<WordLocation> location = records_.LocateWord(editView_->GetSelectionStart());
    if (!location)
        return {};
    const SentenceRecord& sentence = records_.Sentences()[location->sentence];
    const client::DictSourceEntry& word = sentence.words[location->word];
    if (word.SourceRanges().empty())
        return {};
    const client::AlternateWordEntry entry = EntryOfWord(sentence, word);
    std::vector<client::AlternateWordEntry> alternatives;
    KnowAlternativeWordInterfaces();
    try {
        // The engine is given the word as a half-open range within its sentence's source: a start
        // of 4 and a length of 3 are passed as 4 and 7.
        const client::TextRange source = word.SourceRanges().front();
        offeredAlternatives_ = client::IAlternateWord3Helper(EnsureEngine().Get())
                                   .GenerateAlternateWords(sentence.source, source.start,
                                                           source.start + source.length, entry);
        alternatives = quick::CollectAlternates(offeredIndices_, &*offeredAlternatives_, entry, true);
    } catch (...) {
        offeredAlternatives_.reset();
        offeredIndices_.clear();
        return {};
    }
    // The word is recorded only once the look-up has succeeded, so a set offeredWord_ means the
    // alternatives and indices belong to it.
    offeredWord_ = location;
    std::vector<std::u16string> texts;
    texts.reserve(alternatives.size());
    for (const client::AlternateWordEntry& alternative : alternatives)
        texts.push_back(alternative.trgText);
    return texts;
}

void MainWindow::ApplyAlternative(std::size_t index)
{
    // The offer is checked again against the current records, because they may have changed while
    // the list was open.
    if (!offeredWord_ || !offeredAlternatives_ || index >= offeredIndices_.size() || editView_ == nullptr ||
        offeredWord_->sentence >= records_.Sentences().size())
        return;
    const std::size_t s = offeredWord_->sentence;
    const SentenceRecord& sentence = records_.Sentences()[s];
    if (offeredWord_->word >= sentence.words.size() || sentence.words[offeredWord_->word].SourceRanges().empty())
        return;
    const client::TextRange source = sentence.words[offeredWord_->word].SourceRanges().front();
    // The engine rewrites the words and the output in place, so it works on copies. If it fails,
    // the record and the view still agree with each other.
    std::vector<client::DictSourceEntry> words = sentence.words;
    std::u16string output = sentence.output;
    try {
        offeredAlternatives_->FancyGenerateChosenInflection(sentence.source, static_cast<int>(source.start),
                                                            static_cast<int>(source.start + source.length), words,
                                                            output, offeredIndices_[index], false);
    } catch (...) {
        ReportFailure(std::current_exception());
        return;
    }
    // Both values must be read before ReplaceSentence, which changes the record that the sentence
    // reference points into.
    const std::size_t start = records_.SentenceStart(s);
    const std::size_t oldLength = sentence.output.size();
    std::u16string text = editView_->GetText();
    // If the view is too short to hold the old sentence at its place, nothing is changed. With
    // start 12 and old length 20, a text of 30 is refused, while in a text of 40 the characters 12
    // to 31 are replaced.
    if (start + oldLength > text.size())
        return;
    text.replace(start, oldLength, output);
    records_.ReplaceSentence(s, output, words);
    editView_->SetTextQuietly(text);
    // The new inflection may have moved or regrouped the words, so the replaced one is found again
    // by the source position it covers. Its target range counts from the sentence: with the
    // sentence at 12, a target of start 5 and length 4 selects 17 to 21.
    for (const client::DictSourceEntry& word : records_.Sentences()[s].words) {
        const auto& sources = word.SourceRanges();
        const bool holds = std::any_of(sources.begin(), sources.end(), [&](const client::TextRange& r) {
            return r.start <= source.start && source.start < std::uint64_t{r.start} + r.length;
        });
        if (holds && !word.TargetRanges().empty()) {
            const client::TextRange target = word.TargetRanges().front();
            editView_->SetSelection(start + target.start, start + target.start + target.length);
            break;
        }
    }
    // The offer is used up. Another choice needs a new look-up, since the indices belong to the
    // sentence as it was.
    offeredWord_.reset();
}

void MainWindow::ShowAlternatives(QPoint screen)
{
    if (!commitMode_ || editView_ == nullptr)
        return;
    std::u16string target;
    try {
        // Called ahead of the specification so that an engine is in place. If either step fails,
        // no list appears and no message is shown here.
        EnsureEngine();
        target = GetEngineSpecification().GetTargetLanguage();
    } catch (...) {
        return;
    }
    if (target.empty())
        return;
    const std::vector<std::u16string> alternatives = AlternativesOfWord();
    // With fewer than two entries there is nothing to choose between, so no list is opened.
    if (alternatives.size() < 2 || !offeredWord_)
        return;
    const WordRange range = offeredWord_->range;
    const std::u16string current = editView_->GetTextRange(range.start, range.end);
    AltWordDialog dialog(frame_.get(), alternatives, current, targetLanguage_.empty() ? target : targetLanguage_,
                         screen.x(), screen.y());
    // runAlternatives, when set, takes the place of the modal loop and must answer with the same
    // result codes.
    const int result = runAlternatives ? runAlternatives(dialog) : dialog.DoModal();
    if (result == QDialog::Accepted && dialog.ChosenIndex() >= 0)
        ApplyAlternative(static_cast<std::size_t>(dialog.ChosenIndex()));
    // A key that closed the list is replayed to the view, followed by Down. In commit mode Left or
    // Right thus moves to the neighbouring word and the list opens again there. sendEvent delivers
    // at once, so the step is complete before Down arrives.
    if (dialog.ClosingKey() != 0 && editView_ != nullptr) {
        QKeyEvent step(QEvent::KeyPress, dialog.ClosingKey(), Qt::NoModifier);
        QCoreApplication::sendEvent(editView_, &step);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(editView_, &down);
    }
}

com::ComPtr<IDispatch> MainWindow::EnsureEngine()
{
    // Noted before GetEngine, which may create the engine: the idle step is requested only when a
    // new one was obtained.
    const bool had = HasEngine();
    com::ComPtr<IDispatch> engine;
    try {
        engine = GetEngine();
    } catch (...) {
        engineFailureNoted = true;
        throw;
    }
    if (!had)
        RequestIdle();
    return engine;
}

void MainWindow::ReportFailure(std::exception_ptr error)
{
    bool lost = false;
    // The exception is rethrown just to learn its type. Of the thrown HRESULTs only
    // RPC_E_DISCONNECTED counts as a lost server; the others leave the engine objects in use.
    try {
        std::rethrow_exception(error);
    } catch (HRESULT hr) {
        lost = hr == RPC_E_DISCONNECTED;
    } catch (...) {
        // Every failure is shown below.
    }
    if (lost) {
        // The translation is stopped before the suite's objects are released, and the request is
        // dropped so that the next Enter starts anew instead of beeping.
        CancelTranslation();
        translationRequested_ = false;
        try {
            ReleaseSuiteObjects();
        } catch (...) {
            // A lost server's objects are let go whatever they answer.
        }
    }
    client::ReportCaughtException(error);
    // After a lost server the next Enter asks for a fresh one.
    engineFailureNoted = !lost;
}

void MainWindow::ValidatePreferences(IDispatch* preferences)
{
    com::ComPtr<ITranslationPreferences2> typed;
    if (preferences != nullptr &&
        SUCCEEDED(preferences->QueryInterface(IID_ITranslationPreferences2, typed.ReleaseAndGetVoidAddress()))) {
        const client::ITranslationPreferences2Helper helper(preferences);
        std::vector<std::u16string> kept;
        // Dictionaries the engine does not accept are dropped and the rest keep their order. The
        // shortened list is stored before the preferences are validated as a whole.
        for (const std::u16string& name : helper.GetDictionaries()) {
            com::Bstr bstr(name);
            if (SUCCEEDED(typed->ValidateDictionary(bstr.Get(), nullptr)))
                kept.push_back(name);
        }
        helper.SetDictionaries(kept);
        plainText_.Apply(preferences);
        const com::ComPtr<quick::ErrorLoggingAlerter> alerter = quick::ErrorLoggingAlerter::Create(frame_.get(), false);
        com::ComPtr<IDispatch> alerterDispatch;
        client::ThrowIfFailed(alerter->QueryInterface(IID_IDispatch, alerterDispatch.ReleaseAndGetVoidAddress()));
        client::ThrowIfFailed(typed->Validate(alerterDispatch.Get()));
    }
    // Reached also when the preferences are null or lack the interface. StartTranslation refuses
    // to run while modalDialogOpen is set.
    modalDialogOpen = false;
    engineFailureNoted = false;
}

void MainWindow::UseEngineObjects(IDispatch* engine, IDispatch* preferences, IDispatch* specification)
{
    // The running translation belongs to the engine being replaced, so it is stopped before the
    // base class takes the new objects.
    CancelTranslation();
    translationRequested_ = false;
    TranslationEngineSuiteOwner::UseEngineObjects(engine, preferences, specification);
    RequestIdle();
    // While targetLanguage_ is empty, ShowAlternatives uses the target language of the engine's
    // specification, so a value of the former engine must not linger.
    sourceLanguage_.clear();
    targetLanguage_.clear();
    UpdateTextAppearance();
}

void MainWindow::NoteEngineSpecificationChanged(const client::TranslationEngineSpecificationRef& spec)
{
    CancelTranslation();
    // A translation on show came from the former specification and is removed with its source.
    // Text still being typed does not depend on the engine and stays.
    if (commitMode_)
        Clear();
    TranslationEngineSuiteOwner::NoteEngineSpecificationChanged(spec);
    sourceLanguage_.clear();
    targetLanguage_.clear();
    engineFailureNoted = false;
    UpdateTextAppearance();
    RequestIdle();
    RefreshChoosers();
}

void MainWindow::ReapplyOption(const std::string& name, const client::TranslationEngineSpecificationRef& spec)
{
    CancelTranslation();
    if (commitMode_)
        Clear();
    TranslationEngineSuiteOwner::ReapplyOption(name, spec);
    RequestIdle();
}

void MainWindow::OnLanguagePairChanged(const std::string& pair)
{
    CancelTranslation();
    SetCurrentLanguagePair(pair);
    RefreshChoosers();
    RequestIdle();
    sourceLanguage_.clear();
    targetLanguage_.clear();
    UpdateTextAppearance();
}

bool MainWindow::EditOptionPreferences(const std::string& name, const client::TranslationEngineSpecificationRef& spec,
                                       IDispatch* preferences, QWidget* parent)
{
    if (spec.IsEmpty())
        return false;
    const com::ComPtr<IUnknown> editor = client::CreatePreferencesEditorForSpecification(spec);
    if (!editor)
        return false;
    // The earlier value is kept and restored on both ways out, so a call made while the window was
    // already busy does not end that state.
    const bool wasBusy = std::exchange(busy, true);
    bool changed = false;
    try {
        changed = client::EditEnginePreferences(parent != nullptr ? parent : frame_.get(), editor.Get(), preferences,
                                                client::NarrowToWideString(name), true, nullptr);
    } catch (...) {
        busy = wasBusy;
        modalDialogOpen = false;
        throw;
    }
    busy = wasBusy;
    modalDialogOpen = false;
    return changed;
}

void MainWindow::EditCurrentOptions()
{
    const com::ComPtr<IUnknown> editor = CreatePreferencesEditor();
    const com::ComPtr<IDispatch> preferences = GetPreferences();
    // The pair and the option's name are read before the dialog runs, so the result is stored
    // under the option that was opened. The display name serves only as the title.
    const std::string pair = GetCurrentLanguagePair();
    const std::string style = GetCurrentOptionName(pair);
    const std::string title = GetCurrentOptionDisplayName(pair);
    const bool wasBusy = std::exchange(busy, true);
    bool changed = false;
    try {
        changed = client::EditEnginePreferences(frame_.get(), editor.Get(), preferences.Get(),
                                                client::NarrowToWideString(title), true, nullptr);
    } catch (...) {
        busy = wasBusy;
        modalDialogOpen = false;
        throw;
    }
    busy = wasBusy;
    modalDialogOpen = false;
    if (changed)
        StoreOptionPreferences(style, GetEngineSpecification(), preferences.Get());
}

std::unique_ptr<client::PrefFile> MainWindow::CreatePrefFile()
{
    return std::make_unique<IMETransPrefFile>();
}

} // namespace typing
