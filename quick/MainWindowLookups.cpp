// The main window's dictionary commands: the selected word and what the engine knows of it
// (its dictionary, parts of speech and base form), its look-up in the dictionary browser or
// in another look-up dictionary component, and a new user-dictionary entry prefilled from it
// in the browser's entry editor. Failures past the word are swallowed (the user sees nothing
// happen); a missing browser is told.
#include "quick/MainWindow.h"

#include "quick/DictionaryBrowserConnection.h"

#include "client/engine/DictionaryBrowserApplicationRef.h"
#include "client/engine/DictionaryBrowsingFinderRef.h"
#include "client/engine/DictionaryDisplayNames.h"
#include "client/engine/FeaturesSupportedHelper.h"
#include "client/engine/FinePOSQueries.h"
#include "client/engine/SingleDictionaryBrowsingLookupResultEntry.h"
#include "client/framework/Alerts.h"
#include "client/framework/DictionaryNameIDMapping.h"
#include "client/framework/ExceptionReport.h"
#include "client/framework/ModuleInfoHelper.h"
#include "common/interfaces/DictionaryInterfaces.h"
#include "common/prefs/UILanguage.h"
#include "common/services/DictionaryIDTable.h"
#include "common/services/StringConversion.h"
#include "common/services/ThrowIfFailed.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "client/engine/DictionaryBrowserInterfaces.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/Bstr.h"
#include "platform/com/Marshal.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/FrameWindow.h"

#include <QAction>
#include <QMenu>

namespace quick {

// Turns the user's selection into a word with its facts and hands it to the dictionary programs.
// The look-up and add commands start at GetSelectedWord, which also fills a CorrespondenceState;
// DeriveWordFacts asks the engine to turn that state into dictionary, part of speech and base
// form, and LookupEntryInBrowser or EditNewUserDictionaryEntry passes the result to the browser.
// Other look-up components get the bare word. The add command and the menu filling share
// userDictionaryNames_, and both reload it. AddLookupCommands has to run first, since it registers
// the interfaces as well as the handlers.
class MainWindow::SDBLRE final : public client::SingleDictionaryBrowsingLookupResultEntry<MainWindow::SDBLRE> {};

namespace {

constexpr int kErrorAlert = 304;
constexpr int kWarningAlert = 303;
// Dictionary names are narrow strings in this code page whatever the interface language; Wide
// applies it.
constexpr UINT kNamesCodePage = 932;

std::u16string Wide(const std::string& name)
{
    return client::NarrowToWideString(name, kNamesCodePage);
}

std::u16string NoBrowserText()
{
    // The default branch serves Spanish and also an index outside the known languages, so there is
    // a text in each case.
    switch (client::UILanguageIndex) {
    case client::eUILanguageEnglish:
        return u"There is no dictionary browser available for this translation engine.";
    case client::eUILanguageJapanese:
        return u"この翻訳エンジンで使える辞書ブラウザがありません。";
    default:
        return u"No hay ningún explorador de diccionarios disponible para este motor de traducción.";
    }
}

std::u16string NoUserDictionaryText()
{
    switch (client::UILanguageIndex) {
    case client::eUILanguageEnglish:
        return u"There is no user dictionary installed. Please go to Translations Options and add user dictionary.";
    case client::eUILanguageJapanese:
        return u"ユーザー辞書がインストールされていません。翻訳オプションでユーザー辞書を追加してください。";
    default:
        return u"No hay ningún diccionario de usuario instalado. Vaya a Opciones de traducción y agregue un "
               u"diccionario de usuario.";
    }
}

QString NoUserDictionariesItemText()
{
    switch (client::UILanguageIndex) {
    case client::eUILanguageEnglish:
        return QStringLiteral("No User Dictionaries Loaded...");
    case client::eUILanguageJapanese:
        return QStringLiteral("ユーザー辞書が読み込まれていません...");
    default:
        return QStringLiteral("No hay diccionarios de usuario cargados...");
    }
}

// What the engine knows of a word, as the browser and a new user-dictionary entry take it.
struct WordFacts {
    std::u16string dictionaryName;
    std::u16string posName;
    // Filled by GetFinePOSName through its last argument; stays empty when the part of speech is
    // "Unknown".
    std::u16string subPOSName;
    // Derived from the translation side of the word (trgText), not from the source word.
    std::u16string baseForm;
};

// The name of the dictionary the word's translation came from: its identifier is a position
// in the preferences' dictionary list; no dictionary (99999) or a position the list does not
// hold gives no name.
std::u16string DictionaryNameOf(const client::DictSourceEntry& entry, IUnknown* preferences)
{
    client::DictionaryIDTable local;
    client::DictionaryNameIDMappingWithPrefsObj mapping(local, preferences);
    // A bad identifier alone becomes an empty name; other exceptions pass to the caller and end
    // the command inside its Ignoring block.
    try {
        const client::DictSourceEntry mapped = mapping.MapToLocal(entry);
        std::string name;
        if (local.FindName(static_cast<std::int32_t>(mapped.GetDictID()), &name))
            return Wide(name);
    } catch (const client::DictionaryNameIDMappingWithPrefsObj::BadRemoteID&) {
    }
    return {};
}

WordFacts DeriveWordFacts(IDispatch* engine, IDispatch* preferences, const CorrespondenceState& state)
{
    WordFacts facts;
    facts.dictionaryName = DictionaryNameOf(state.entry, preferences);
    // Index -1 marks a state with no single sentence behind it, as GetSelectedWord leaves it when
    // the selection covers different words. The engine is then not asked for a part of speech.
    if (state.sentenceIndex == -1)
        facts.posName = u"Unknown";
    else
        facts.posName = client::GetFinePOSName(engine, state.entry.GetSrcPOS(), facts.subPOSName);
    facts.baseForm = client::QueryJapaneseBaseForm(engine, state.word.trgText, static_cast<int>(state.entry.GetTrgPOS()),
                                                   static_cast<int>(state.entry.GetDictWordLen()));
    return facts;
}

// The engine's word services, the dictionary entries and the browser are reached through
// interfaces that the object layer must know to carry their calls to the other programs.
void KnowWordServiceInterfaces()
{
    // The initialiser of a local static runs once, so repeated calls do not register the
    // interfaces again.
    static const bool known = [] {
        com::RegisterInterfaceDescriptions(com::declared::TranslationInterfaces);
        com::RegisterInterfaceDescriptions(com::declared::DictionaryInterfaces);
        com::RegisterInterfaceDescriptions(com::declared::DictionaryBrowserInterfaces);
        return true;
    }();
    (void)known;
}

// Swallows whatever the call throws, including the bare HRESULT values thrown by Require. The
// first failure skips the rest of that callable, so steps to be tried independently of each other
// need a block each.
template <class Call>
void Ignoring(Call&& call)
{
    try {
        call();
    } catch (...) {
    }
}

// The name the user knows a dictionary by; the stored name when the engine cannot tell.
std::string DisplayName(IUnknown* preferences, const std::string& name)
{
    // The display name is only for show, so a failure here must not cost the menu its entry.
    try {
        return client::GetDictionaryDisplayNameNarrow(preferences, name);
    } catch (...) {
        return name;
    }
}

// Gives the wanted interface as an owning pointer or throws E_NOINTERFACE. A null object and a
// refused query end alike, so callers use the result without a null test.
template <class Interface>
com::ComPtr<Interface> Require(IUnknown* object)
{
    com::ComPtr<Interface> typed;
    if (object == nullptr || FAILED(object->QueryInterface(Interface::InterfaceId, typed.ReleaseAndGetVoidAddress())))
        throw E_NOINTERFACE;
    return typed;
}

} // namespace

// An engine that cannot be asked is taken to add words.
bool EngineSupportsAddWordToUD(IUnknown* engine)
{
    try {
        client::IFeaturesSupportedHelper features(engine);
        // Both features are needed: an engine with user dictionaries but no add-word command
        // answers false.
        return features.IsFeatureSupported(std::u16string_view(u"UDs")) &&
               features.IsFeatureSupported(std::u16string_view(u"AddWordToUDCommand"));
    } catch (...) {
        return true;
    }
}

// Gives the word to look up and, through `state`, its place in the correspondences. Without
// `state`, a non-empty source selection is returned as it is. Otherwise a caret gives the word it
// stands in, a selection inside one word gives that whole word, and a selection over different
// words gives the selected text. With no source pane the result is empty and `state` is left
// untouched.
std::u16string MainWindow::GetSelectedWord(CorrespondenceState* state)
{
    if (sourcePane_ == nullptr)
        return {};
    const std::size_t start = sourcePane_->GetSelectionStart();
    const std::size_t end = sourcePane_->GetSelectionEnd();
    const std::u16string selected = sourcePane_->GetPaneText(start, static_cast<std::int64_t>(end - start));
    if (!selected.empty() && state == nullptr)
        return selected;
    // With the focus in neither pane no correspondence is found: a caret then gives an empty word,
    // and a selection gives its own text.
    const MainWindowEditView* focused = FocusedPane();
    CorrespondenceState first;
    std::u16string word;
    if (start == end) {
        if (focused != nullptr && FindCorrespondence(first, *focused, -1))
            word = first.word.srcText;
    } else {
        CorrespondenceState last;
        const bool firstFound = focused != nullptr && FindCorrespondence(first, *focused, static_cast<std::int64_t>(start));
        // The selection's end is exclusive, so its last character is at end - 1: a selection from
        // 4 to 9 is looked up at 4 and 8. Position 9 could already belong to the next word and
        // make one word look like two.
        const bool lastFound = focused != nullptr && FindCorrespondence(last, *focused, static_cast<std::int64_t>(end - 1));
        if (firstFound && lastFound && first.word.srcText == last.word.srcText) {
            word = first.word.srcText;
        } else {
            word = selected;
            if (firstFound && lastFound) {
                // Two different words share no translation or part of speech. Clearing the text
                // and setting the index to -1 makes DeriveWordFacts answer "Unknown" instead of
                // the first word's part of speech.
                first.word.trgText.clear();
                first.sentenceIndex = -1;
            }
        }
    }
    if (state != nullptr)
        *state = first;
    return word;
}

void MainWindow::ShowDictionaryBrowserMissing()
{
    client::ShowAlert(kErrorAlert, NoBrowserText());
}

com::ComPtr<IDispatch> MainWindow::CurrentStylePreferences()
{
    // Taken from the current option of the current language pair, so looking up and adding a word
    // give the browser the same style.
    return GetOptionPreferences(GetCurrentOptionName(GetCurrentLanguagePair()), GetEngineSpecification());
}

void MainWindow::OnDictionaryLookup()
{
    CorrespondenceState state;
    const std::u16string word = GetSelectedWord(&state);
    com::ComPtr<IUnknown> browser;
    // Fetched outside the Ignoring block, so that a failure to get the browser is reported;
    // exceptions after this point are silent.
    try {
        browser = DictionaryBrowserConnection::Get().GetBrowser();
    } catch (...) {
        client::ReportCaughtException(std::current_exception());
        return;
    }
    if (!browser) {
        ShowDictionaryBrowserMissing();
        return;
    }
    Ignoring([&] {
        const com::ComPtr<IDispatch> engine = GetEngineChecked();
        const WordFacts facts = DeriveWordFacts(engine.Get(), GetPreferences().Get(), state);
        LookupEntryInBrowser(word, facts.baseForm, facts.dictionaryName, facts.posName, facts.subPOSName);
    });
}

void MainWindow::LookupEntryInBrowser(const std::u16string& word, const std::u16string& baseForm,
                                      const std::u16string& dictionaryName, const std::u16string& posName,
                                      const std::u16string& subPOSName)
{
    const com::ComPtr<IUnknown> browser = DictionaryBrowserConnection::Get().GetBrowser();
    if (!browser) {
        ShowDictionaryBrowserMissing();
        return;
    }
    const com::ComPtr<SDBLRE> entry = SDBLRE::Create();
    // Both forms are stored under the match-all key instead of under one named inflection.
    entry->sourceInflections[client::kMatchAllInflectionNames] = word;
    entry->translationInflections[client::kMatchAllInflectionNames] = baseForm;
    entry->dictionaryName = dictionaryName;
    entry->sourcePOS = posName;
    entry->sourceSubPOS = subPOSName;
    // The cast names the interface through which the entry is handed over as IDispatch, and `held`
    // keeps a reference of its own until the calls below have returned.
    const com::ComPtr<IDispatch> held(static_cast<IDictionaryLookupResultEntry*>(entry.Get()));
    const com::ComPtr<IDispatch> preferences = CurrentStylePreferences();
    client::DictionaryBrowserApplicationRef application(browser.Get());
    // Each step has its own block: a browser that refuses the preferences is still shown, and one
    // that fails to show is still asked for the word.
    Ignoring([&] { application.PutTranslationPreferences(preferences.Get()); });
    Ignoring([&] { application.Show(); });
    Ignoring([&] { application.LookupMatchingObject(held.Get()); });
}

void MainWindow::OnLookupDictionaryComponent(unsigned id)
{
    // The subtraction is unsigned, so an id below the first command wraps to a huge index and
    // fails the next test, as does one past the list: with three components, the fourth command
    // gives index 3 and is dropped.
    const std::size_t index = id - kFirstLookupCommand;
    if (index >= std::min(lookupDictionaries_.size(), kLookupCommandCount))
        return;
    // No state is passed, so a source selection goes out exactly as selected, while
    // OnDictionaryLookup may widen it to the whole word.
    const std::u16string word = GetSelectedWord();
    const std::string pair = GetCurrentLanguagePair();
    client::CModuleInfoHelper().LaunchModule(lookupDictionaries_[index], word, nullptr, pair,
                                             GetCurrentOptionName(pair));
}

void MainWindow::OnAddWordToUserDictionary(unsigned id)
{
    Ignoring([&] {
        CorrespondenceState state;
        const std::u16string word = GetSelectedWord(&state);
        std::size_t index = id - kFirstUserDictionaryCommand;
        // Read afresh, so the command works without the menu having been opened, and the index is
        // tested against the current list.
        userDictionaryNames_ = client::GetUserDictionaryNames(GetPreferences().Get());
        if (userDictionaryNames_.empty()) {
            client::ShowAlert(kWarningAlert, NoUserDictionaryText());
            if (frame_)
                ui::RunCommand(Frame()->Route(), ID_SHOW_DICTIONARIES, ui::CommandSource::Posted);
            return;
        }
        // An index past the list falls back to the first dictionary: with two dictionaries, the
        // fourth command gives 3, which becomes 0.
        if (index >= userDictionaryNames_.size())
            index = 0;
        const com::ComPtr<IDispatch> engine = GetEngineChecked();
        const WordFacts facts = DeriveWordFacts(engine.Get(), GetPreferences().Get(), state);
        EditNewUserDictionaryEntry(word, facts.baseForm, facts.dictionaryName, Wide(userDictionaryNames_[index]),
                                   facts.posName, facts.subPOSName);
    });
}

// Asked while menus open: an engine that cannot be had adds no words (its failure is
// reported where the engine is first asked for).
bool MainWindow::CanAddSelectedWord()
{
    // Tested first, so that the engine is not fetched when there is no word to add.
    if (GetSelectedWord().empty())
        return false;
    com::ComPtr<IDispatch> engine;
    try {
        engine = GetEngineChecked();
    } catch (...) {
        return false;
    }
    return EngineSupportsAddWordToUD(engine.Get());
}

void MainWindow::UpdateAddWordToUserDictionary(ui::CmdUI& item)
{
    item.Enable(CanAddSelectedWord());
}

// Builds the entry through the engine, then opens it in the browser's editor. A failure while the
// entry is being made or filled passes to OnAddWordToUserDictionary, which swallows it, so a
// half-filled entry does not reach the browser.
void MainWindow::EditNewUserDictionaryEntry(const std::u16string& word, const std::u16string& baseForm,
                                            const std::u16string& sourceDictionary,
                                            const std::u16string& userDictionary, const std::u16string& posName,
                                            const std::u16string& subPOSName)
{
    const com::ComPtr<IDispatch> engine = GetEngineChecked();
    com::ComPtr<IDispatch> preferences;
    client::ThrowIfFailed(Require<ITranslationEngine3>(engine.Get())->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf()));
    const client::ITranslationPreferences2Helper settings(preferences.Get());
    // Slot 0 is the dictionary the word came from, slot 1 the user dictionary to edit. They have
    // to be set before the browsing interface is requested, because it is obtained with these
    // preferences.
    settings.SetPreference(u"Dictionary_0", sourceDictionary);
    settings.SetPreference(u"Dictionary_1", userDictionary);
    settings.SetPreference(u"Dictionary_2", u"");
    const com::ComPtr<IDispatch> browsing =
        client::DictionaryBrowsingFinderRef(engine.Get()).GetDictionaryBrowsingInterface(preferences.Get());
    com::ComPtr<IDispatch> made;
    client::ThrowIfFailed(Require<IDictionaryBrowsing_UDEditing>(browsing.Get())->NewEntry(made.ReleaseAndGetAddressOf()));
    // `made` and `entry` are two interfaces of one object: the fields are filled through `entry`,
    // and the browser later receives `made`.
    const com::ComPtr<IDictionaryLookupResultEntry_UDEntry> entry = Require<IDictionaryLookupResultEntry_UDEntry>(made.Get());
    const com::Bstr allInflections(client::kMatchAllInflectionNames);
    client::ThrowIfFailed(entry->put_SourceInflection(allInflections.Get(), com::Bstr(word).Get()));
    client::ThrowIfFailed(entry->put_TranslationInflection(allInflections.Get(), com::Bstr(baseForm).Get()));
    client::ThrowIfFailed(entry->put_SourcePartOfSpeech(com::Bstr(posName).Get()));
    client::ThrowIfFailed(entry->put_SourceSubPartOfSpeech(com::Bstr(subPOSName).Get()));
    client::ThrowIfFailed(entry->put_TranslationPartOfSpeech(com::Bstr(u"").Get()));

    DictionaryBrowserConnection& connection = DictionaryBrowserConnection::Get();
    com::ComPtr<IUnknown> browser;
    // Reported on the spot, because the caller's Ignoring block would hide it.
    try {
        browser = connection.GetBrowser();
    } catch (...) {
        client::ReportCaughtException(std::current_exception());
        return;
    }
    if (!browser) {
        ShowDictionaryBrowserMissing();
        return;
    }
    const com::ComPtr<IDispatch> stylePreferences = CurrentStylePreferences();
    Ignoring([&] { connection.UseEngine(GetEngineSpecification(), stylePreferences.Get()); });
    client::DictionaryBrowserApplicationRef application(browser.Get());
    Ignoring([&] { application.Show(); });
    Ignoring([&] { application.EditOrAddEntry(made.Get(), sourceDictionary, userDictionary); });
}

void MainWindow::FillUserDictionaryMenu(QMenu& popup)
{
    const QList<QAction*> items = popup.actions();
    // The popup is known by its first item's command. The placeholder and the first dictionary
    // added below both carry that command, so the popup is recognised again the next time it
    // opens.
    if (items.isEmpty() || ui::CommandOf(*items.front()) != kFirstUserDictionaryCommand)
        return;
    // Emptied before the reload, so that a failure to read the preferences ends in the placeholder
    // and not in an outdated list.
    userDictionaryNames_.clear();
    for (QAction* item : items) {
        popup.removeAction(item);
        delete item;
    }
    // Asked once for the whole popup: the answer depends on the word and the engine, not on the
    // dictionary.
    const bool enabled = CanAddSelectedWord();
    // Without the engine's preferences the popup lists no user dictionary.
    com::ComPtr<IDispatch> preferences;
    Ignoring([&] {
        preferences = GetPreferences();
        userDictionaryNames_ = client::GetUserDictionaryNames(preferences.Get());
    });
    const auto add = [&](unsigned id, const QString& text) {
        QAction* action = ui::MakeCommandAction(id, text, &popup);
        action->setEnabled(enabled);
        action->setStatusTip(QString::fromStdU16String(GetCommandPrompt(id)).section(u'\n', 0, 0));
        popup.addAction(action);
    };
    if (userDictionaryNames_.empty()) {
        add(kFirstUserDictionaryCommand, NoUserDictionariesItemText());
        return;
    }
    // Only the first hundred have a command of their own.
    const std::size_t count = std::min(userDictionaryNames_.size(), kUserDictionaryCommandCount);
    for (std::size_t i = 0; i < count; ++i) {
        // A non-empty list means that `preferences` was obtained, so it can be used here.
        const QString name = QString::fromStdU16String(Wide(DisplayName(preferences.Get(), userDictionaryNames_[i])));
        // Qt shows the text after a tab in the shortcut column; this is a label and binds no key.
        add(kFirstUserDictionaryCommand + static_cast<unsigned>(i), i == 0 ? name + QStringLiteral("\tCtrl+W") : name);
    }
}

void MainWindow::UpdateDictionaryLookup(ui::CmdUI& item)
{
    // Enabled even without a selected word, so opening the menu asks the engine nothing for this
    // item.
    item.Enable(true);
}

// The handlers hold a plain `this`, so the window has to outlive their use by the target.
void MainWindow::AddLookupCommands(ui::CommandTarget& target)
{
    KnowWordServiceInterfaces();
    target.OnCommand(ID_DICTIONARY_LOOKUP, [this] { OnDictionaryLookup(); });
    target.OnUpdateCommand(ID_DICTIONARY_LOOKUP, [this](ui::CmdUI& item) { UpdateDictionaryLookup(item); });
    for (unsigned i = 0; i < kLookupCommandCount; ++i) {
        const unsigned id = kFirstLookupCommand + i;
        target.OnCommand(id, [this, id] { OnLookupDictionaryComponent(id); });
    }
    for (unsigned id = kFirstUserDictionaryCommand; id <= kLastUserDictionaryCommand; ++id) {
        // `id` is captured by value, since the loop variable is gone by the time a handler runs.
        target.OnCommand(id, [this, id] { OnAddWordToUserDictionary(id); });
        target.OnUpdateCommand(id, [this](ui::CmdUI& item) { UpdateAddWordToUserDictionary(item); });
    }
    for (unsigned i = 0; i < kAlternativeCommandCount; ++i) {
        const unsigned id = kFirstAlternativeCommand + i;
        target.OnCommand(id, [this, id] { ChooseAlternate(id); });
    }
}

} // namespace quick
