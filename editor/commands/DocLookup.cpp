// The document's dictionary look-ups: a word sent to the chosen look-up component (the
// dictionary browser as an entry object the editor builds, any other component through the
// component launcher), the browser's entry editor opened on a new user-dictionary entry of
// the engine's dictionary browsing service, and the browser kept in line with the document.
#include "editor/commands/DictionaryBrowserWindowWait.h"
#include "editor/document/DictionaryBrowserConnection.h"
#include "editor/document/MainFrameBase.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include "client/engine/DictionaryBrowserApplicationRef.h"
#include "client/engine/DictionaryBrowsingFinderRef.h"
#include "client/engine/EngineDefaultPreferences.h"
#include "client/engine/SingleDictionaryBrowsingLookupResultEntry.h"
#include "client/framework/ModuleInfoHelper.h"
#include "common/prefs/UILanguage.h"
#include "common/services/EngineClientErrors.h"
#include "common/services/ThrowIfFailed.h"
#include "common/services/TranslationPreferencesRef.h"
#include "platform/com/Bstr.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <string>

namespace editor {

// The document's entry class: the client's look-up entry, deleted with its last reference.
class TranslatorAssistantDoc::SDBLRE final
    : public client::SingleDictionaryBrowsingLookupResultEntry<TranslatorAssistantDoc::SDBLRE> {};

namespace {

constexpr const char* kDictionaryBrowserProgID = "LexiconBrowser.Application";
// An entry whose part of speech has this name is sent on without its dictionary name, both for a
// look-up and for the entry editor.
constexpr std::u16string_view kUnknownPOS = u"Unknown";

// The launcher of the look-up components other than the dictionary browser.
client::CModuleInfoHelper& Launcher()
{
    // Built on the first call and shared by all documents from then on; the language runs this
    // initialisation once even when threads race for it.
    static client::CModuleInfoHelper launcher;
    return launcher;
}

// The preference that names the index-th dictionary of a list.
std::u16string DictionaryPreference(char16_t index)
{
    // Adding the index to '0' gives one digit, so index 2 makes "Dictionary_2"; the index has to
    // stay within 0 to 9.
    return std::u16string(u"Dictionary_") + static_cast<char16_t>(u'0' + index);
}

// Asks a COM object for one interface and hands back an owning pointer that is not null. A null
// object, a failed query and a query that succeeds without a pointer all end in the same thrown
// E_NOINTERFACE, so callers can use the result without testing it.
template <class Interface>
com::ComPtr<Interface> Require(IUnknown* object, REFIID iid)
{
    com::ComPtr<Interface> typed;
    if (object == nullptr || FAILED(object->QueryInterface(iid, typed.ReleaseAndGetVoidAddress())) || !typed)
        throw E_NOINTERFACE;
    return typed;
}

// The setter is passed as a member pointer, whose signature picks between this overload and the
// one for setters without an inflection name. Both temporary strings live until the whole
// expression ends, so they outlast the call, and a failing HRESULT becomes an exception.
void Put(HRESULT (IDictionaryLookupResultEntry_UDEntry::*put)(BSTR, BSTR), IDictionaryLookupResultEntry_UDEntry& entry,
         std::u16string_view name, const std::u16string& value)
{
    client::ThrowIfFailed((entry.*put)(com::Bstr(name).Get(), com::Bstr(value).Get()));
}

void Put(HRESULT (IDictionaryLookupResultEntry_UDEntry::*put)(BSTR), IDictionaryLookupResultEntry_UDEntry& entry,
         const std::u16string& value)
{
    client::ThrowIfFailed((entry.*put)(com::Bstr(value).Get()));
}

// Brings the browser forward; a browser that refuses stays where it is.
void ShowBrowser(client::DictionaryBrowserApplicationRef& browser)
{
    // Coming forward is optional: a failure here must not reach the caller's outer handler, which
    // would abandon the call before the word is sent.
    try {
        browser.Show();
    } catch (...) {
        // The browser simply does not come forward.
    }
}

} // namespace

void TranslatorAssistantDoc::OnLookup()
{
    LookupRequest request;
    // The text the user marked comes first. With a bare caret or no usable sentence the word is
    // still empty, and only then is the dictionary entry at the selection asked for its word,
    // translation and names. A marked word is therefore looked up with the other four fields
    // empty.
    FindSelectedWord(&request.word);
    if (request.word.empty())
        GetSelectedWordInfo({&request.word, &request.translation, &request.dictionaryName, &request.posName,
                             &request.subPOSName});
    LookupInDictionaryBrowser(request);
}

// Chooses one component from the main frame's list and sends the request there. Without a frame or
// with an empty list nothing happens; past that test the list has at least one entry, which is
// what lets index 0 serve as the fallback.
void TranslatorAssistantDoc::LookupInDictionaryBrowser(const LookupRequest& request)
{
    const MainFrameBase* frame = GetMainFrame();
    if (frame == nullptr || frame->LookupDictionaryModules().empty())
        return;
    const std::vector<client::CModuleInfo>& modules = frame->LookupDictionaryModules();
    // The cast turns a negative command into a huge number, so one comparison catches both ends:
    // with three modules, -1 becomes 4294967295 and falls back to 0, just as 3 does.
    std::size_t chosen = static_cast<std::uint32_t>(lookupDictionaryCommand);
    if (chosen >= modules.size())
        chosen = 0;
    // A ProgID in the request overrides the user's choice, the first match winning; one that is
    // not in the list leaves the choice as it was.
    if (!request.progId.empty()) {
        for (std::size_t i = 0; i < modules.size(); ++i) {
            if (modules[i].progId == request.progId) {
                chosen = i;
                break;
            }
        }
    }
    const client::CModuleInfo& module = modules[chosen];
    if (module.progId == kDictionaryBrowserProgID) {
        LookupWithDictionaryBrowser(request.word, request.translation, request.dictionaryName, request.posName,
                                    request.subPOSName);
        return;
    }
    // The other components get the word alone, with the language pair and its current option name.
    // A refusal to launch becomes an exception that carries the component's menu text.
    if (!Launcher().LaunchModule(module, request.word, nullptr, languagePair, GetCurrentOptionName(languagePair)))
        throw client::AppletCreationError_CannotBeFound(module.menuText);
}

// Wraps the word in an entry object and hands that to the browser. BeginCall is matched on every
// way out, by AbandonCall when an exception leaves and by Start otherwise, so a new early return
// between them would need its own match.
void TranslatorAssistantDoc::LookupWithDictionaryBrowser(const std::u16string& word, const std::u16string& translation,
                                                         const std::u16string& dictionaryName,
                                                         const std::u16string& posName,
                                                         const std::u16string& subPOSName)
{
    const com::ComPtr<SDBLRE> entry = SDBLRE::Create();
    entry->sourceInflections[client::kMatchAllInflectionNames] = word;
    entry->translationInflections[client::kMatchAllInflectionNames] = translation;
    // With the part of speech "Unknown" the dictionary name goes out empty; with any other name,
    // the empty one included, it is passed on unchanged.
    entry->dictionaryName = posName == kUnknownPOS ? std::u16string() : dictionaryName;
    entry->sourcePOS = posName;
    entry->sourceSubPOS = subPOSName;
    DictionaryBrowserWindowWait::BeginCall();
    try {
        // Forced, so the connection is made even if no browser was in use, and without giving the
        // foreground back, since the browser is to come forward next. The engine's error state is
        // read only after this step.
        SyncDictionaryBrowser(true, true, false);
        if (engineInErrorState)
            throw EngineInErrorStateException();
        client::DictionaryBrowserApplicationRef browser(
            DictionaryBrowserConnection::Get().GetBrowser(GetPreferences().Get()).Get());
        ShowBrowser(browser);
        // A failed look-up is swallowed here, inside the outer handler, so it still counts as a
        // finished call and Start runs below.
        try {
            browser.LookupMatchingObject(static_cast<IDictionaryLookupResultEntry*>(entry.Get()));
        } catch (...) {
            // The browser simply does not show the word.
        }
    } catch (...) {
        DictionaryBrowserWindowWait::AbandonCall();
        throw;
    }
    DictionaryBrowserWindowWait::Start();
}

void TranslatorAssistantDoc::LookUpInDictionaryBrowser(const std::u16string& word)
{
    LookupWithDictionaryBrowser(word, {}, {}, {}, {});
}

// Works in two stages: the new entry is made and filled through the engine, then the browser is
// asked to edit it. The first stage lies before BeginCall, so an exception there leaves no pending
// call to abandon.
void TranslatorAssistantDoc::EditUserDictionaryEntry(const std::u16string& word, const std::u16string& translation,
                                                     const std::u16string& sourceDictionary,
                                                     const std::u16string& userDictionary,
                                                     const std::u16string& posName, const std::u16string& subPOSName)
{
    const com::ComPtr<IDispatch> engine = GetEngine();
    const com::ComPtr<IDispatch> preferences = client::GetEngineDefaultPreferences(engine.Get());
    const client::TranslationPreferencesRef dictionaries(preferences.Get());
    // The three names must be set before the browsing interface is requested, because that request
    // takes this preferences object. Source dictionary goes to Dictionary_0, user dictionary to
    // Dictionary_1, and Dictionary_2 is overwritten so that no earlier name stays in it.
    dictionaries.SetPreference(DictionaryPreference(0), sourceDictionary);
    dictionaries.SetPreference(DictionaryPreference(1), userDictionary);
    dictionaries.SetPreference(DictionaryPreference(2), std::u16string_view());
    const com::ComPtr<IDispatch> browsing =
        client::DictionaryBrowsingFinderRef(engine.Get()).GetDictionaryBrowsingInterface(preferences.Get());
    const auto editing = Require<IDictionaryBrowsing_UDEditing>(browsing.Get(), IID_IDictionaryBrowsing_UDEditing);
    com::ComPtr<IDispatch> made;
    client::ThrowIfFailed(editing->NewEntry(made.ReleaseAndGetAddressOf()));
    using UDEntry = IDictionaryLookupResultEntry_UDEntry;
    // A second interface on the object that NewEntry returned, not a copy: what is put through it
    // is what the browser later receives as made.
    const auto entry = Require<UDEntry>(made.Get(), IID_IDictionaryLookupResultEntry_UDEntry);
    Put(&UDEntry::put_SourceInflection, *entry, client::kMatchAllInflectionNames, word);
    Put(&UDEntry::put_TranslationInflection, *entry, client::kMatchAllInflectionNames, translation);
    Put(&UDEntry::put_SourcePartOfSpeech, *entry, posName);
    Put(&UDEntry::put_SourceSubPartOfSpeech, *entry, subPOSName);
    Put(&UDEntry::put_TranslationPartOfSpeech, *entry, std::u16string());

    DictionaryBrowserWindowWait::BeginCall();
    try {
        SyncDictionaryBrowser(true, true, false);
        if (engineInErrorState)
            throw EngineInErrorStateException();
        client::DictionaryBrowserApplicationRef browser(
            DictionaryBrowserConnection::Get().GetBrowser(GetPreferences().Get()).Get());
        ShowBrowser(browser);
        try {
            // For "Unknown" the editor gets an empty source dictionary name, although Dictionary_0
            // above was set to the real one. A refusal is swallowed, and the call still ends with
            // Start.
            browser.EditOrAddEntry(made.Get(), posName == kUnknownPOS ? std::u16string() : sourceDictionary,
                                   userDictionary);
        } catch (...) {
            // The browser simply does not open its editor.
        }
    } catch (...) {
        DictionaryBrowserWindowWait::AbandonCall();
        throw;
    }
    DictionaryBrowserWindowWait::Start();
}

// Gives the browser this document's engine and the title suffix. It does nothing on deactivation,
// and without force it does nothing while no connection exists, so merely activating a document
// does not create one. Failures of the two steps stay inside, each in its own handler, so the
// second is tried even when the first fails.
void TranslatorAssistantDoc::SyncDictionaryBrowser(bool activate, bool force, bool restoreForeground)
{
    // Deactivation leaves the connection to the next document that is activated.
    if (!activate || (!DictionaryBrowserConnection::Exists() && !force))
        return;
    // The calls below may run long enough for this window to be closed; QPointer then turns null,
    // and the test at the end skips it.
    const QPointer<QWidget> foreground = QApplication::activeWindow();
    DictionaryBrowserConnection& connection = DictionaryBrowserConnection::Get();
    com::ComPtr<IDispatch> preferences;
    // If GetPreferences throws, the pointer stays null and is passed on as null below; if only
    // SetEngine throws, the preferences are kept and used.
    try {
        preferences = GetPreferences();
        connection.SetEngine(GetEngineSpecification(), preferences.Get());
    } catch (...) {
        // The browser keeps the engine it had.
    }
    try {
        const DictionaryBrowserInterfaces interfaces = connection.GetInterfaces(preferences.Get());
        if (!interfaces.application)
            throw E_NOINTERFACE;
        const com::Bstr suffix(client::UILanguageIndex == 1 ? u"Quillmark K MAX 2005 対訳翻訳"
                                                            : u"Quillmark K MAX 2005 Deroveravoz Ezuzezeve");
        client::ThrowIfFailed(interfaces.application->put_ApplicationTitleSuffix(suffix.Get()));
    } catch (...) {
        // A browser that cannot be had or refuses keeps its title.
    }
    if (restoreForeground && foreground)
        foreground->activateWindow();
}

} // namespace editor
