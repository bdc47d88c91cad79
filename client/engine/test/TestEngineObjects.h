// Engine-side objects for tests, served in this process: an engine (its description, its
// current preferences and its default ones, each answer adjustable, the calls counted), the
// engines' companion programs (options editor, translation-memory browser, user-dictionary
// editor, dictionary browser) recording what they are told, and an engine's part-of-speech
// and dictionary-browsing services.
#pragma once

#include "ServedClass.h"
#include "TestDictionaryInformation.h"
#include "common/services/test/TestPreferences.h"
#include "client/engine/CompanionInterfaces.h"
#include "client/engine/DictionaryBrowserInterfaces.h"
#include "common/interfaces/DictionaryInterfaces.h"
#include "client/framework/NemboAppletInterfaces.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace client::testing {

// A scripted sentence-end finder: given the whole text of the source, findNextEnd sets the
// end of the sentence that starts at `startFrom` and answers; unset, FindNextEnd fails with
// E_NOTIMPL. Every text asked about is kept. whileFinding, when set, runs once the text has
// been read and before the answer, with the error interface the client gave, as an engine
// reports on the way. findNextEndsTimed, when set, answers FindNextEndsTimed in the same
// way with the text that one read of the source gave and the time budget; its ends are
// handed back as an array of 32-bit unsigned numbers. Every such text is kept too. With
// timedReadsWholeSource, FindNextEndsTimed reads the source to its end first, as an engine
// that has time for the whole text does.
class TestSentenceEndFinder final : public com::ComObject<TestSentenceEndFinder, ISentenceEndFinder3> {
public:
    ISentenceEndFinder3_METHODS

    std::function<HRESULT(const std::u16string& text, unsigned startFrom, unsigned& end)> findNextEnd;
    std::function<void(IDispatch* errorInterface)> whileFinding;
    std::vector<std::u16string> endQuestions;
    std::function<HRESULT(const std::u16string& text, unsigned millisec, std::vector<std::uint32_t>& ends)>
        findNextEndsTimed;
    std::vector<std::u16string> timedQuestions;
    bool timedReadsWholeSource = false;
};

class TestTranslationEngine final : public com::ComObject<TestTranslationEngine, ITranslationEngine3> {
public:
    ITranslationEngine3_METHODS

    // Also answers ISentenceEndFinder3 with the sentence-end finder when one is set.
    HRESULT QueryInterface(REFIID riid, void** object) override;
    com::ComPtr<TestSentenceEndFinder> sentenceEndFinder;
    // Also answers IQuillmarkFileAnalyzer with this file analysis when it is set.
    com::ComPtr<IQuillmarkFileAnalyzer> fileAnalyzer;
    // Also answers IXQDictionaryInformation with these user-data files when they are set.
    com::ComPtr<TestDictionaryInformation> dictionaryInformation;
    // Also answers IFinePOSInfo, IFinePOSInfo2 and IDictionaryBrowsingFinder through these
    // services (a TestEngineServices) when they are set.
    com::ComPtr<IUnknown> services;

    com::ComPtr<IDispatch> specification;
    HRESULT specificationResult = S_OK;
    com::ComPtr<IDispatch> preferences; // what get_Preferences answers
    bool makesDefaults = true;          // GetDefaultPreferences answers null when false
    std::map<std::u16string, std::u16string> defaults;
    bool defaultsCountChanges = false; // whether the preferences it makes give a change count
    bool defaultsOfferStorage = false; // whether the preferences it makes load from a storage
    HRESULT putResult = S_OK;
    int defaultsMade = 0;
    std::vector<IDispatch*> handedOver; // every put_Preferences, in order
};

// What a description answers when asked to start its engine: this engine object.
std::function<HRESULT(IDispatch**)> Starts(com::ComPtr<TestTranslationEngine> engine);

// The test preferences object as the IDispatch an engine hands out.
com::ComPtr<IDispatch> AsDispatch(const com::ComPtr<TestPreferences>& preferences);

class TestOptionsEditor final : public com::ComObject<TestOptionsEditor, IPreferencesEditing> {
public:
    ~TestOptionsEditor() override;
    IPreferencesEditing_METHODS
    std::vector<IDispatch*> edited;
    // The preferences handed over last, held as an editor holds what it edits.
    com::ComPtr<IDispatch> editing;
    // Runs when the editor's last reference goes.
    std::function<void()> whenGone;
    HRESULT editResult = S_OK;
    // Each modeless showing: the parent, the style name, the notifier and the browser given.
    struct Showing {
        LONG parentWindow;
        std::u16string styleName;
        com::ComPtr<IDispatch> notifier;
        com::ComPtr<IDispatch> dictionaryBrowser;
    };
    std::vector<Showing> shownModeless;
    HRESULT showResult = S_OK;
    // Runs once a showing is recorded, before the answer, as the editor's dialog opens.
    std::function<void(const Showing&)> whenShown;
    // Each feature marked, with the flag given.
    std::vector<std::pair<std::u16string, LONG>> featuresMarked;
    HRESULT featureResult = S_OK;
    // Each panel asked for.
    std::vector<std::u16string> panels;
    HRESULT panelResult = S_OK;
    // The panels the dialog has, each asked about recorded; another name is not offered.
    std::vector<std::u16string> offeredPanels;
    std::vector<std::u16string> panelQuestions;
    HRESULT hasPanelResult = S_OK;
    LONG offeredFlag = 1; // the flag answered for an offered panel
};

// An engine's part-of-speech and dictionary-browsing services: each interface served only
// when its flag is set, the answers scripted, the questions recorded.
class TestEngineServices final
    : public com::ComObject<TestEngineServices, IFinePOSInfo, IFinePOSInfo2, IDictionaryBrowsingFinder> {
public:
    HRESULT QueryInterface(REFIID riid, void** object) override;
    IFinePOSInfo_METHODS
    IFinePOSInfo2_METHODS
    IDictionaryBrowsingFinder_METHODS

    bool offersNames = true;      // IFinePOSInfo
    bool offersSubNames = true;   // IFinePOSInfo2
    bool offersBrowsing = true;   // IDictionaryBrowsingFinder
    HRESULT result = S_OK;        // what every call answers
    // Names by fine code; an unknown code fails with E_INVALIDARG. The part-of-speech names
    // come with their sub-names, a null one answered as no string.
    std::map<UINT, std::u16string> highLevelNames;
    std::map<UINT, std::pair<std::u16string, const char16_t*>> names;
    // The base form answered (none when unset), and each question as text, code and length.
    std::optional<std::u16string> baseForm;
    struct BaseFormQuestion {
        std::u16string inflected;
        INT dictPOS;
        INT dictWordLen;
        friend bool operator==(const BaseFormQuestion&, const BaseFormQuestion&) = default;
    };
    std::vector<BaseFormQuestion> baseFormQuestions;
    // The browsing object answered, and the preferences of each question.
    com::ComPtr<IDispatch> browsing;
    std::vector<IDispatch*> browsingQuestions;
    // The same preferences, held so that a test can read them after the call.
    std::vector<com::ComPtr<IDispatch>> browsingPreferences;
};

class TestTMABrowser final : public com::ComObject<TestTMABrowser, ITMABrowsing, INemboAppletInterface> {
public:
    ITMABrowsing_METHODS
    INemboAppletInterface_METHODS
    std::vector<std::u16string> opened;
    std::vector<LONG> shown;
    LONG window = 0;
    // Each call that added sentence pairs: the texts of both arrays and the preferences.
    struct Added {
        std::vector<std::u16string> sources;
        std::vector<std::u16string> translations;
        com::ComPtr<IDispatch> preferences;
    };
    std::vector<Added> added;
    HRESULT addResult = S_OK; // what adding answers; arrays that are not of texts give E_INVALIDARG
};

class TestUserDictionaryEditor final : public com::ComObject<TestUserDictionaryEditor, IUserDictionaryEditor> {
public:
    IUserDictionaryEditor_METHODS
    std::vector<std::u16string> paths;
    std::vector<LONG> shown;
};

// Serves the older and the newer application interface as asked; each call is recorded as
// its name and text, and each entry it is handed is kept ("Select", "show", "prefs1", "prefs2", "match", "lookup:text",
// "edit:source:target").
class TestDictionaryBrowser final
    : public com::ComObject<TestDictionaryBrowser, IDictionaryBrowserApplication, IDictionaryBrowserApplication2> {
public:
    TestDictionaryBrowser(bool first, bool second) : first_(first), second_(second) {}
    HRESULT QueryInterface(REFIID riid, void** object) override;
    // Both interfaces: the calls the client makes are recorded, the others are not served.
    HRESULT show() override;
    HRESULT get_TranslationPreferences(IUnknown** prefs) override;
    HRESULT put_TranslationPreferences(IUnknown* prefs) override;
    HRESULT get_ApplicationTitleSuffix(BSTR* title) override;
    HRESULT put_ApplicationTitleSuffix(BSTR title) override;
    HRESULT LookupString(BSTR text) override;
    HRESULT get_TranslationPreferences(IDispatch** prefs) override;
    HRESULT put_TranslationPreferences(IDispatch* prefs) override;
    HRESULT get_SelectedDictionaries(VARIANT* stringList) override;
    HRESULT put_SelectedDictionaries(VARIANT stringList) override;
    HRESULT LookupMatchingObject(IDispatch* lookupObj) override;
    HRESULT Select() override;
    HRESULT get_WindowVisible(LONG* visible) override;
    HRESULT put_WindowVisible(LONG visible) override;
    HRESULT get_WindowTitle(BSTR* title) override;
    HRESULT put_WindowTitle(BSTR title) override;
    HRESULT get_ParentWindow(LONG* parentHWnd) override;
    HRESULT put_ParentWindow(LONG parentHWnd) override;
    HRESULT get_ShowToolBar(LONG* show) override;
    HRESULT put_ShowToolBar(LONG show) override;
    HRESULT get_ShowStatusBar(LONG* show) override;
    HRESULT put_ShowStatusBar(LONG show) override;
    HRESULT get_ShowMenuBar(LONG* show) override;
    HRESULT put_ShowMenuBar(LONG show) override;
    HRESULT get_ShowContextMenu(LONG* show) override;
    HRESULT put_ShowContextMenu(LONG show) override;
    HRESULT get_ShowSystemMenu(LONG* show) override;
    HRESULT put_ShowSystemMenu(LONG show) override;
    HRESULT get_HelpFilePath(BSTR* path) override;
    HRESULT put_HelpFilePath(BSTR path) override;
    HRESULT get_WindowRectX(LONG* pos) override;
    HRESULT get_WindowRectY(LONG* pos) override;
    HRESULT get_WindowRectWidth(LONG* pos) override;
    HRESULT get_WindowRectHeight(LONG* pos) override;
    HRESULT SetWindowRect(LONG x, LONG y, LONG width, LONG height) override;
    HRESULT put_PreferencesRegistryPath(BSTR base, BSTR product, BSTR section) override;
    HRESULT EditOrAddWord(BSTR word, BSTR dictionaryName) override;
    HRESULT EditOrAddEntry(IDispatch* newEntry, BSTR srcDictionary, BSTR trgDictionary) override;
    std::vector<std::string> calls;
    // The entries handed to LookupMatchingObject and EditOrAddEntry, in order.
    std::vector<com::ComPtr<IDispatch>> entries;
    // The preferences handed to the newer put_TranslationPreferences, in order.
    std::vector<com::ComPtr<IDispatch>> preferences;
    HRESULT result = S_OK; // what every recorded call answers
    LONG visible = 0;      // the window's visibility, as put

private:
    HRESULT Note(std::string call);
    bool first_;
    bool second_;
};

} // namespace client::testing
