// One pass of the document's side-window refresh with the editor's own side windows shown
// (sentence properties, word properties, the undefined-word find dialog and the scanner
// window listing 1,000 words), offscreen in a registry of its own: a caret change noted, the
// new scan results noted, then the refresh that serves every window. A second measure adds
// the three companion programs, each an object that takes every call, served from an
// apartment of its own (so that every call travels through the object layer, as to a
// program) under its ProgID: the alternative-sentence chooser, the fuzzy-match editor and
// the back-translation window, each fed the caret's sentence.
#include "editor/commands/AltSentChooser.h"
#include "editor/commands/FuzzyEditorConnection.h"
#include "editor/commands/RetraceWindowManager.h"
#include "editor/commands/UndefinedWordsWindows.h"
#include "editor/commands/WordPropertiesWindow.h"
#include "editor/document/SentencePropertiesWindow.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/test/ScriptedView.h"
#include "client/engine/RetraceInterfaces.h"
#include "client/engine/test/ServedClass.h"
#include "client/engine/test/ServingApartment.h"
#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "common/services/test/TestPreferences.h"
#include "platform/com/Activation.h"
#include "platform/com/ComObject.h"
#include "platform/com/Marshal.h"
#include "platform/com/test/TemporaryRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/GuiApartment.h"
#include "platform/ui/MdiFrame.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <optional>

namespace {

// Measures how long one refresh of the side windows takes on a document of 1,000 sentences.
// ShownDocument builds the application, frame, view and document and marks the words.
// ShowEditorSideWindows opens the windows, and RefreshPasses dirties the document with the clock
// stopped, then times the refresh alone. The second benchmark also puts Chooser, FuzzyEditor and
// Retrace behind ServedCompanion and compares their call counters with the number of passes, so a
// run that skipped a companion is reported as an error and not as a fast result. Setup runs from
// registry to apartment to served objects to document, and teardown must run the other way.
constexpr std::size_t kSentences = 1000;
// Used twice, in the engine specification that CompanionDocument fills in and in the registration
// of the served object. Both must carry the same name, or the document would be pointed at a
// ProgID that this benchmark does not serve.
constexpr const char16_t* kFuzzyEditorProgID = u"Bench.FuzzyMatchEditor";
// {51C3A0E2-7B64-4D1F-9E08-C2A7F35B6D91}
constexpr CLSID kChooserClass = {0x51c3a0e2, 0x7b64, 0x4d1f, {0x9e, 0x08, 0xc2, 0xa7, 0xf3, 0x5b, 0x6d, 0x91}};
// {A4E90C37-2F18-4B6A-8D53-E1B07C92F4A6}
constexpr CLSID kFuzzyEditorClass = {0xa4e90c37, 0x2f18, 0x4b6a, {0x8d, 0x53, 0xe1, 0xb0, 0x7c, 0x92, 0xf4, 0xa6}};
// {3F7D2B95-C061-4E8A-B4F2-6A19D8E05C73}
constexpr CLSID kRetraceClass = {0x3f7d2b95, 0xc061, 0x4e8a, {0xb4, 0xf2, 0x6a, 0x19, 0xd8, 0xe0, 0x5c, 0x73}};

// An engine that offers alternative sentences and builds no contexts.
class AlternatesEngine final : public com::ComObject<AlternatesEngine, IAlternateTranslation2> {
public:
    // The object implements IAlternateTranslation2, so a query for that interface succeeds, while
    // the call itself reports E_NOTIMPL and writes nothing to its arguments.
    HRESULT GenerateAlternates(IDispatch*, IDispatch*, IDispatch*, UINT, UINT, UINT, IDispatch*) override
    {
        return E_NOTIMPL;
    }
};

// The chooser program: a visible window that takes every sentence.
class Chooser final : public com::ComObject<Chooser, IAlternateSentenceChooserCommands> {
public:
    // The calls that prepare the chooser succeed without keeping their arguments, so setup is
    // never refused and adds next to no work of its own to the measured time.
    HRESULT Initialize(LONG, IDispatch*, IDispatch*, IDispatch*) override { return S_OK; }
    HRESULT Reserved2() override { return S_OK; }
    HRESULT SetContext(IDispatch*, IDispatch*, IDispatch*) override { return S_OK; }
    HRESULT Reserved4() override { return S_OK; }
    HRESULT SetNumber(LONG) override { return S_OK; }
    HRESULT SetSentence(BSTR, IDispatch*, VARIANT, VARIANT, VARIANT, LONG, LONG, BSTR) override
    {
        // Counts calls without looking at the text, so the same sentence sent twice counts as two.
        ++sentences;
        return S_OK;
    }
    HRESULT Open() override { return S_OK; }
    // Reports 1 whatever put_WindowVisible was given, so a request to hide the window changes
    // nothing that a caller can see.
    HRESULT get_WindowVisible(LONG* visible) override
    {
        *visible = 1;
        return S_OK;
    }
    HRESULT put_WindowVisible(LONG) override { return S_OK; }

    // Read by the benchmark straight from the object, not through the proxy, before and after the
    // passes.
    int sentences = 0;
};

// The fuzzy-match editor: a window that shows once asked and takes every text.
class FuzzyEditor final : public com::ComObject<FuzzyEditor, IFuzzyEditor2> {
public:
    HRESULT Create(LONG, IDispatch*, IDispatch*, IDispatch*) override { return S_OK; }
    HRESULT GetEngineEtc(IDispatch**, IDispatch**, IDispatch**) override { return E_NOTIMPL; }
    HRESULT SetEngineEtc(IDispatch*, IDispatch*, IDispatch*) override { return S_OK; }
    // The call that counts as being fed: the text is dropped and the counter goes up by one.
    HRESULT ShowAlternates(BSTR) override
    {
        ++texts;
        return S_OK;
    }
    HRESULT get_DictionaryBrowser(IDispatch**) override { return E_NOTIMPL; }
    HRESULT put_DictionaryBrowser(IDispatch*) override { return S_OK; }
    HRESULT Select() override { return S_OK; }
    // Unlike the other two companions, this one reports the value last stored by
    // put_WindowVisible, and 0 until then. It has to be asked to show before it passes for a
    // visible window.
    HRESULT get_WindowVisible(LONG* visible) override
    {
        *visible = shown;
        return S_OK;
    }
    HRESULT put_WindowVisible(LONG visible) override
    {
        // Stored as given, without reducing it to 0 or 1, so a caller reads back exactly the value
        // it wrote.
        shown = visible;
        return S_OK;
    }
    HRESULT get_WindowTitle(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_WindowTitle(BSTR) override { return S_OK; }
    HRESULT get_ParentWindow(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ParentWindow(LONG) override { return S_OK; }
    HRESULT get_HelpFilePath(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_HelpFilePath(BSTR) override { return S_OK; }
    HRESULT get_WindowRectX(INT*) override { return E_NOTIMPL; }
    HRESULT get_WindowRectY(INT*) override { return E_NOTIMPL; }
    HRESULT get_WindowRectWidth(INT*) override { return E_NOTIMPL; }
    HRESULT get_WindowRectHeight(INT*) override { return E_NOTIMPL; }
    HRESULT SetWindowRect(INT, INT, INT, INT) override { return S_OK; }

    LONG shown = 0;
    int texts = 0;
};

// The back-translation program: a visible window that takes every text.
class Retrace final : public com::ComObject<Retrace, IRetraceApplication> {
public:
    HRESULT GetEngineEtc(IDispatch**, IDispatch**, IDispatch**) override { return E_NOTIMPL; }
    HRESULT SetEngineEtc(IDispatch*, IDispatch*, IDispatch*) override { return S_OK; }
    HRESULT Select() override { return S_OK; }
    HRESULT get_WindowVisible(LONG* visible) override
    {
        *visible = 1;
        return S_OK;
    }
    HRESULT put_WindowVisible(LONG) override { return S_OK; }
    HRESULT get_WindowTitle(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_WindowTitle(BSTR) override { return S_OK; }
    HRESULT get_SourceText(BSTR*) override { return E_NOTIMPL; }
    // Setting the source text is what counts as being fed here. The text is not kept, which is why
    // get_SourceText has nothing to return and answers E_NOTIMPL.
    HRESULT put_SourceText(BSTR) override
    {
        ++texts;
        return S_OK;
    }
    HRESULT get_TranslatedText(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_ClipboardObserverMode(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ClipboardObserverMode(LONG) override { return S_OK; }
    HRESULT get_StatusBarShown(LONG*) override { return E_NOTIMPL; }
    HRESULT put_StatusBarShown(LONG) override { return S_OK; }
    HRESULT get_ParentWindow(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ParentWindow(LONG) override { return S_OK; }
    HRESULT get_ShowTranslationPaneOnly(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ShowTranslationPaneOnly(LONG) override { return S_OK; }
    HRESULT get_AllowUserSrcInput(LONG*) override { return E_NOTIMPL; }
    HRESULT put_AllowUserSrcInput(LONG) override { return S_OK; }
    HRESULT get_ShowMenuBar(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ShowMenuBar(LONG) override { return S_OK; }
    HRESULT get_ShowContextMenu(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ShowContextMenu(LONG) override { return S_OK; }
    HRESULT get_ApplicationWindowFloats(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ApplicationWindowFloats(LONG) override { return S_OK; }
    HRESULT get_ShowSysMenu(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ShowSysMenu(LONG) override { return S_OK; }
    HRESULT get_HelpFilePath(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_HelpFilePath(BSTR) override { return S_OK; }
    // The four rectangle queries succeed with 0, where the fuzzy-match editor refuses them, so a
    // caller gets an empty rectangle at the origin and not a failure. SetWindowRect does not
    // change that answer.
    HRESULT get_WindowRectX(INT* pos) override { return Zero(pos); }
    HRESULT get_WindowRectY(INT* pos) override { return Zero(pos); }
    HRESULT get_WindowRectWidth(INT* pos) override { return Zero(pos); }
    HRESULT get_WindowRectHeight(INT* pos) override { return Zero(pos); }
    HRESULT SetWindowRect(INT, INT, INT, INT) override { return S_OK; }

    int texts = 0;

private:
    static HRESULT Zero(INT* pos)
    {
        *pos = 0;
        return S_OK;
    }
};

// The document whose engine offers alternative sentences and names the fuzzy-match editor.
class CompanionDocument : public editor::TranslatorAssistantDoc {
public:
    // The specification is put into the suite during construction, so it is in place before
    // anything can ask the document for its engine or for the editor's ProgID. The local engine is
    // only the description that the specification is made from; the object handed out by GetEngine
    // is the member engine_.
    CompanionDocument()
    {
        client::testing::TestEngine engine(u"Bench", u"1", u"English to Japanese");
        engine.fuzzyMatchEditorProgID = kFuzzyEditorProgID;
        Suite().specification =
            client::TranslationEngineSpecificationRef(client::testing::MakeTestSpecification(engine).Get());
    }
    // Replaces the base class's way of getting an engine, so the document gets the same in-process
    // object on each call and no engine program is started. GetPreferences does likewise with the
    // test preferences.
    com::ComPtr<IDispatch> GetEngine() override
    {
        return com::ComPtr<IDispatch>(static_cast<IAlternateTranslation2*>(engine_.Get()));
    }
    com::ComPtr<IDispatch> GetPreferences() override { return client::testing::AsDispatch(preferences_); }

private:
    com::ComPtr<AlternatesEngine> engine_ = AlternatesEngine::Create();
    com::ComPtr<client::testing::TestPreferences> preferences_ = client::testing::TestPreferences::Create();
};

// The document shown in the active child frame, each sentence holding one undefined word.
class ShownDocument {
public:
    // Builds from the outside in: main window, child frame, view, then the document. The view is
    // made active in its child and the child active in the main frame, so that a search for the
    // active document through the frames ends at this one.
    ShownDocument()
    {
        app_.SetMainWindow(&main_);
        auto* child = new ui::MdiChildFrame();
        main_.AddChild(*child);
        view_ = new editor::testing::ScriptedView(child);
        document_.emplace();
        document_->AddView(*view_);
        child->SetActiveView(view_);
        main_.MDIActivate(*child);
        view_->selection = {editor::eSelectionSource, 0, 3, 3, 1};
        CompanionDocument& document = *document_;
        document.ClearSentences();
        for (std::size_t i = 0; i < kSentences; ++i) {
            // Relies on ClearSentences leaving sentence 0 in place: that one is filled and 1 to
            // 999 are appended, which gives exactly 1,000. Appending in the first round as well
            // would give 1,001, with the first one empty.
            editor::SentenceInfo& sentence = i == 0 ? document.database.GetSentence(0)
                                                    : document.database.AppendSentence({u"", u"", {}, {}});
            // The number makes each text different, and it stands after the misspelled word, so
            // the word keeps the same offset in all the sentences.
            sentence.SetSrcText(u"We recieve number " + QString::number(static_cast<int>(i)).toStdU16String() + u". ");
            sentence.SetTrgText(u"訳文。", {});
            // Cleared after both texts are set, so that nothing the setters may have left in the
            // flags stays behind.
            sentence.flags = 0;
        }
        MarkWords();
    }
    // The side windows go first, while the document and view they were opened for still exist. The
    // view is then detached from the document, and the application lets go of the main window
    // before the members themselves are destroyed.
    ~ShownDocument()
    {
        editor::DestroyUndefinedWordsWindows();
        editor::DestroyWordPropertiesWindow();
        editor::SentencePropertiesWindow::Destroy();
        document_->RemoveView(*view_);
        app_.SetMainWindow(nullptr);
    }
    // Gives each sentence one undefined word as offset and length. In "We recieve number 0. " the
    // word starts at 3, after "We" and a blank, and has 7 letters, hence {3, 7}. Called once while
    // building and again before each pass, to stand for new scan results.
    void MarkWords()
    {
        for (std::size_t i = 0; i < kSentences; ++i)
            document_->database.GetSentence(i).SetUndefWordInfo({{3, 7}});
    }
    CompanionDocument& document() { return *document_; }

private:
    // The order of these members matters. The application is built before the frame that needs it,
    // and destruction runs backwards, so the document goes first and the application last. The
    // document is optional so that it can be made in the constructor body, once the view exists.
    ui::Application app_;
    ui::MdiFrame main_;
    editor::testing::ScriptedView* view_ = nullptr;
    std::optional<CompanionDocument> document_;
};

// The editor's own side windows shown for the document.
void ShowEditorSideWindows(editor::TranslatorAssistantDoc& document)
{
    // Called before the undefined-word windows below are opened. The scanner window is likewise
    // attached to the document before it is shown, so it has sentences to list when it appears.
    editor::UseUndefinedWordsWindows();
    editor::SentencePropertiesWindow::Get().Show(document.CountSelectionFlags());
    editor::WordPropertiesWindow::Get().Show();
    // Takes the start and end of the word, not start and length: the {3, 7} set by MarkWords ends
    // at 3 + 7 = 10.
    editor::ShowUndefinedWordsDialog(document, 3, 10);
    editor::AttachAllUndefinedWordsDialog(&document);
    editor::ShowAllUndefinedWordsDialog();
}

// Passes of the refresh, each after a caret change and new scan results.
void RefreshPasses(benchmark::State& state, ShownDocument& shown)
{
    editor::TranslatorAssistantDoc& document = shown.document();
    for (auto _ : state) {
        // Marking 1,000 sentences is preparation, so the clock is stopped for it and the measured
        // time covers RefreshSideWindows alone.
        state.PauseTiming();
        shown.MarkWords();
        // These flags are raised anew before each pass because the refresh uses them up: the check
        // after the first benchmark expects contentChanged to be false again. Without this, later
        // passes would measure a document with nothing to refresh.
        document.contentChanged = true;
        document.changedSinceScan = true;
        document.undefinedWordsChanged = true;
        state.ResumeTiming();
        document.RefreshSideWindows();
    }
}

void BM_RefreshSideWindowsWithEveryEditorSideWindowShown(benchmark::State& state)
{
    // Declared first and so destroyed last, which keeps the temporary registry in place until the
    // document and its windows are gone.
    const TemporaryRegistry registry;
    ShownDocument shown;
    editor::TranslatorAssistantDoc& document = shown.document();
    ShowEditorSideWindows(document);
    RefreshPasses(state, shown);
    // Looks at the state after the last pass: the scanner window must still be visible, and the
    // contentChanged flag raised before that pass must have been cleared by it.
    if (!editor::IsAllUndefinedWordsDialogVisible() || document.contentChanged)
        state.SkipWithError("the side windows were not all refreshed");
}
BENCHMARK(BM_RefreshSideWindowsWithEveryEditorSideWindowShown)->Unit(benchmark::kMillisecond);

// A served companion: its ProgID names the proxy of the object in its own apartment.
class ServedCompanion {
public:
    // The factory lambda captures this and asks for the proxy when the class is activated, so the
    // companion must stay at one address for as long as it is registered. The benchmark keeps each
    // one as a local for that reason.
    ServedCompanion(const std::u16string& progId, REFCLSID clsid, REFIID iid, com::ComPtr<IUnknown> object)
        : apartment_(iid, std::move(object)),
          served_(progId, clsid, [this] { return com::ComPtr<IUnknown>(apartment_.Proxy()); })
    {
    }

private:
    // Must stay declared before served_, whose factory uses it. Destruction runs backwards, so the
    // class stops being served before the apartment behind its proxy goes away.
    client::testing::ServingApartment apartment_;
    client::testing::ServedClass served_;
};

void BM_RefreshSideWindowsWithTheCompanionProgramsShown(benchmark::State& state)
{
    const TemporaryRegistry registry;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The interface descriptions are registered before any companion is served, since the proxies
    // that carry the calls between apartments are built from them.
    com::RegisterInterfaceDescriptions(com::declared::AltSentChooserInterfaces);
    com::RegisterInterfaceDescriptions(com::declared::RetraceInterfaces);
    com::RegisterInterfaceDescriptions(TranslatorAssistantLib::Library);
    {
        // This block ends before CoUninitialize, so that the objects, proxies and served classes
        // in it are released while COM is still initialised on this thread.
        const ui::GuiApartment apartment;
        const com::ComPtr<Chooser> chooser = Chooser::Create();
        // Created through the base class by name because IFuzzyEditor2 has a method called Create
        // too. Its override in FuzzyEditor hides the inherited static function, so
        // FuzzyEditor::Create() would not compile.
        const com::ComPtr<FuzzyEditor> fuzzyEditor = com::ComObject<FuzzyEditor, IFuzzyEditor2>::Create();
        const com::ComPtr<Retrace> retrace = Retrace::Create();
        const ServedCompanion servedChooser(u"Z5AlternateSentenceChooser.Application", kChooserClass,
                                            IID_IAlternateSentenceChooserCommands,
                                            com::ComPtr<IUnknown>(static_cast<IDispatch*>(chooser.Get())));
        const ServedCompanion servedEditor(kFuzzyEditorProgID, kFuzzyEditorClass, IID_IFuzzyEditor2,
                                           com::ComPtr<IUnknown>(static_cast<IDispatch*>(fuzzyEditor.Get())));
        const ServedCompanion servedRetrace(u"RoundTripTranslator.Application", kRetraceClass, IID_IRetraceApplication,
                                            com::ComPtr<IUnknown>(static_cast<IRetraceApplication*>(retrace.Get())));
        {
            // An inner block of its own, so that the document and its windows are gone before the
            // served companions declared above it.
            ShownDocument shown;
            editor::TranslatorAssistantDoc& document = shown.document();
            ShowEditorSideWindows(document);
            editor::AltSentChooser::Ensure();
            document.OnFuzzyTranslate();
            editor::RetraceWindowManager::Instance().Show();
            // Opening the companions may already have fed them, so the counts are taken here and
            // only the difference is judged. With 1 before and 25 passes, a counter must end at
            // 26.
            const int before[3] = {chooser->sentences, fuzzyEditor->texts, retrace->texts};
            RefreshPasses(state, shown);
            const auto passes = static_cast<int>(state.iterations());
            // Asks for exactly one call per pass, so a companion fed twice in a pass fails the run
            // just as one that was left out does.
            if (chooser->sentences - before[0] != passes || fuzzyEditor->texts - before[1] != passes ||
                retrace->texts - before[2] != passes)
                state.SkipWithError("a companion program was not fed in every pass");
            // The connections are reached through static functions, so leaving the block would not
            // end them. They are dropped by hand while the companions are still being served and
            // the document still exists.
            editor::AltSentChooser::Release();
            editor::FuzzyEditorConnection::Drop();
            editor::RetraceWindowManager::Destroy();
        }
    }
    CoUninitialize();
}
BENCHMARK(BM_RefreshSideWindowsWithTheCompanionProgramsShown)->Unit(benchmark::kMillisecond);

} // namespace
