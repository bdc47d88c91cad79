// The back-translation window's commands and menus where they differ from the quick
// translator's: the shorter context menu with plain alternatives, the user-dictionary
// submenu, adding a word and looking one up with the window's own preferences.
#include "roundtrip/MainWindow.h"

#include "quick/DictionaryBrowserConnection.h"

#include "client/engine/DictionaryBrowserApplicationRef.h"
#include "client/engine/DictionaryBrowsingFinderRef.h"
#include "client/engine/DictionaryDisplayNames.h"
#include "client/engine/FeaturesSupportedHelper.h"
#include "client/engine/SingleDictionaryBrowsingLookupResultEntry.h"
#include "client/framework/Alerts.h"
#include "client/framework/ExceptionReport.h"
#include "client/framework/MenuUtilities.h"
#include "common/interfaces/DictionaryInterfaces.h"
#include "common/prefs/UILanguage.h"
#include "common/services/StringConversion.h"
#include "common/services/ThrowIfFailed.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/com/Bstr.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/FrameWindow.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace roundtrip {
namespace {

constexpr int kErrorAlert = 304;
// User dictionary names arrive as narrow strings and are widened with this fixed code page,
// whatever the system's own one is.
constexpr UINT kNamesCodePage = 932;

// Passes itself to the template as its own argument and adds nothing; OnDictionaryLookup fills the
// inherited fields directly.
class LookupEntry final : public client::SingleDictionaryBrowsingLookupResultEntry<LookupEntry> {};

// Swallows whatever the call throws, including bare HRESULT values. Variables captured by
// reference keep what they held when the throw happened, so callers set a usable default first.
// Wrapping steps one by one lets later steps run after an earlier one failed; wrapping a whole
// body ends it at the first failure.
template <class Call>
void Ignoring(Call&& call)
{
    try {
        call();
    } catch (...) {
    }
}

// Turns a null object and an unsupported interface into the same thrown E_NOINTERFACE. The result
// holds its own reference, so it can be used directly within an expression, as
// EditOrAddUserDictionaryEntry does.
template <class Interface>
com::ComPtr<Interface> Require(IUnknown* object)
{
    com::ComPtr<Interface> typed;
    if (object == nullptr || FAILED(object->QueryInterface(Interface::InterfaceId, typed.ReleaseAndGetVoidAddress())))
        throw E_NOINTERFACE;
    return typed;
}

std::u16string NoUserDictionaryText()
{
    switch (client::UILanguageIndex) {
    case client::eUILanguageEnglish:
        return u"There is no user dictionary installed. Please go to Translations Options and add user dictionary.";
    case client::eUILanguageJapanese:
        return u"ユーザ辞書がロードされていません。";
    default:
        return u"No hay ningún diccionario de usuario instalado. Vaya a Opciones de traducción y agregue el "
               u"diccionario de usuario.";
    }
}

QString NoUserDictionariesItemText()
{
    switch (client::UILanguageIndex) {
    case client::eUILanguageEnglish:
        return QStringLiteral("No User Dictionaries Loaded...");
    case client::eUILanguageJapanese:
        return QStringLiteral("ユーザ辞書がロードされていません...");
    default:
        return QStringLiteral("No se cargaron Diccionarios de usuario...");
    }
}

std::u16string NoBrowserText()
{
    switch (client::UILanguageIndex) {
    case client::eUILanguageEnglish:
        return u"There is no dictionary browser available for this translation engine.";
    case client::eUILanguageJapanese:
        return u"この翻訳エンジンに関しては、Dictionary Browser は使用できません。";
    default:
        return u"No hay ningún dictionary browser disponible para esta máquina de traducción.";
    }
}

} // namespace

std::u16string NoAlternatesText()
{
    switch (client::UILanguageIndex) {
    case client::eUILanguageEnglish:
        return u"No alternates available";
    case client::eUILanguageJapanese:
        return u"別訳語がありません";
    default:
        return u"Ninguna palabra alterna disponible";
    }
}

std::u16string AlternateWordsTitle()
{
    switch (client::UILanguageIndex) {
    case client::eUILanguageEnglish:
        return u"Alternate Words";
    case client::eUILanguageJapanese:
        return u"別訳語";
    default:
        return u"Palabras alternas";
    }
}

std::vector<std::u16string> CollectAlternateTexts(std::vector<int>& indexes,
                                                  const client::IAlternateWordsInfoHelper* alternatives,
                                                  const client::AlternateWordEntry& word)
{
    // Cleared before any early return, so the indexes match the returned texts even when there are
    // none.
    indexes.clear();
    std::vector<std::u16string> texts;
    if (alternatives == nullptr)
        return texts;
    std::vector<client::AlternateWordEntry> all;
    try {
        all = alternatives->GetAll();
    } catch (...) {
        return texts;
    }
    // Only the size of the list is used; each shown text comes from the inflection call for that
    // position.
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int index = static_cast<int>(i);
        try {
            const std::u16string text = alternatives->GenerateChosenInflection(word, index, false).trgText;
            // Duplicates are skipped in both lists, which therefore stay parallel. If the engine
            // yields "go", "run", "go", "walk", the texts are "go", "run", "walk" and the indexes
            // 0, 1, 3, so a position in the menu still leads to the engine's own number.
            if (std::find(texts.begin(), texts.end(), text) != texts.end())
                continue;
            texts.push_back(text);
            indexes.push_back(index);
        } catch (...) {
            // Only this alternative is left out.
        }
    }
    return texts;
}

std::u16string GetHighLevelPOSNameNoThrow(IUnknown* engine, std::uint32_t code)
{
    com::ComPtr<IFinePOSInfo> info;
    if (engine == nullptr || FAILED(engine->QueryInterface(IID_IFinePOSInfo, info.ReleaseAndGetVoidAddress())) || !info)
        return {};
    com::Bstr name;
    if (FAILED(info->GetHighLevelPOSName(code, name.ReleaseAndGetAddressOf())))
        return {};
    return name.String();
}

std::vector<std::u16string> MainWindow::CollectAlternateWords()
{
    quick::OfferedAlternatives& offered = Offered();
    // Reset first, so that a failure further down leaves no alternatives or indexes of a
    // previously clicked word behind.
    offered = quick::OfferedAlternatives();
    quick::MainWindowEditView* pane = FocusedPane();
    // A reference into the remembered state: the search below writes the found word straight into
    // what ClickedWord later returns.
    quick::CorrespondenceState& word = offered.word;
    const std::vector<quick::SentenceCorrespondence>& sentences = Correspondences().Sentences();
    // The negative test has to come before the cast, which would turn -1 into a huge index. The
    // upper test guards against an index outside the current sentence list.
    if (pane == nullptr || !FindCorrespondence(word, *pane, -1) || word.sentenceIndex < 0 ||
        static_cast<std::size_t>(word.sentenceIndex) >= sentences.size())
        return {};
    const quick::SentenceCorrespondence& sentence = sentences[static_cast<std::size_t>(word.sentenceIndex)];
    offered.sentenceSource = sentence.sourceText;
    offered.sentenceTranslation = sentence.translationText;
    try {
        const com::ComPtr<IDispatch> engine = GetEngineChecked();
        // The engine is given the whole source sentence along with the word. If this throws, the
        // word and its sentence stay remembered but the list of engine indexes stays empty.
        offered.alternatives =
            client::IAlternateWord3Helper(engine.Get()).GenerateAlternateWordsForWord(offered.sentenceSource, word.word);
    } catch (...) {
        return {};
    }
    return CollectAlternateTexts(offered.handles, &*offered.alternatives, word.word);
}

void MainWindow::ShowPaneContextMenu()
{
    if (!showContextMenu || !HasFrame())
        return;
    const std::unique_ptr<QMenu> popup = BuildPaneContextMenu();
    if (!popup)
        return;
    // The alternatives have to be in place before the menu is tracked. The popup is destroyed when
    // this method returns, while the submenu is held by AlternatesPopup and outlives it.
    AppendAlternatesMenu(*popup);
    TrackPaneContextMenu(*popup);
}

void MainWindow::AppendAlternatesMenu(QMenu& popup)
{
    const std::vector<std::u16string> alternatives = CollectAlternateWords();
    // A lone empty text counts as no alternatives, but an empty text beside others still gets its
    // place in the submenu.
    if (alternatives.empty() || (alternatives.size() == 1 && alternatives.front().empty())) {
        QAction* notice = popup.addAction(QString::fromStdU16String(NoAlternatesText()));
        notice->setEnabled(false);
        return;
    }
    std::u16string targetLanguage;
    // No engine and a failing query both leave the language empty, and then no submenu is added.
    Ignoring([&] {
        if (GetEngine())
            targetLanguage = GetEngineSpecification().GetTargetLanguage();
    });
    if (targetLanguage.empty())
        return;
    const std::u16string clicked = Offered().word.word.trgText;
    std::unique_ptr<QMenu>& menu = AlternatesPopup();
    // The owning pointer is needed because QMenu::addMenu does not take ownership. Assigning a new
    // menu deletes the one from the previous click.
    menu = std::make_unique<QMenu>(QString::fromStdU16String(AlternateWordsTitle()));
    // Limits the entries to the reserved command range; alternatives past it are not shown.
    const std::size_t count = std::min(alternatives.size(), quick::kAlternativeCommandCount);
    bool marked = false;
    for (std::size_t i = 0; i < count; ++i) {
        // The command's offset from the first one equals the position in Offered().handles, so the
        // third entry stands for handles[2]. Sorting or filtering here alone would break that
        // match.
        QAction* action = ui::MakeCommandAction(quick::kFirstAlternativeCommand + static_cast<unsigned>(i),
                                                QString::fromStdU16String(alternatives[i]), menu.get());
        if (!marked && alternatives[i] == clicked) {
            action->setCheckable(true);
            action->setChecked(true);
            action->setEnabled(false);
            marked = true;
        }
        menu->addAction(action);
    }
    popup.addSeparator();
    popup.addMenu(menu.get());
}

void MainWindow::OnInitMenuPopup(QMenu& popup, int /*index*/, bool /*systemMenu*/)
{
    if (IsTrackedContextMenu(popup)) {
        // The enabled states must be brought up to date before the removal, which goes by them.
        ui::UpdateActions(popup.actions(), Frame()->Route());
        client::RemoveDisabledMenuItems(popup);
    }
    FillUserDictionaryMenu(popup);
}

// An engine that cannot be asked about its features is taken to add words; no engine adds
// none.
bool MainWindow::EngineAddsWords()
{
    com::ComPtr<IDispatch> engine;
    try {
        engine = GetEngineChecked();
    } catch (...) {
        return false;
    }
    // Kept apart from the first try block because the two failures have opposite results. When the
    // engine does answer, both features must be supported.
    try {
        client::IFeaturesSupportedHelper features(engine.Get());
        return features.IsFeatureSupported(std::u16string_view(u"UDs")) &&
               features.IsFeatureSupported(std::u16string_view(u"AddWordToUDCommand"));
    } catch (...) {
        return true;
    }
}

void MainWindow::RefreshUserDictionaries()
{
    // Cleared before the preferences are read, so a throw leaves an empty list rather than an
    // outdated one. The order of the names matters: add-word commands select a dictionary by its
    // position here.
    userDictionaries_.clear();
    for (const std::string& name : client::GetUserDictionaryNames(GetPreferences().Get()))
        userDictionaries_.push_back(client::NarrowToWideString(name, kNamesCodePage));
}

void MainWindow::FillUserDictionaryMenu(QMenu& popup)
{
    // The submenu is recognised by the command of its first item, not by its index. Both ways of
    // refilling it below start with that same command, so it is recognised again the next time it
    // opens.
    const QList<QAction*> items = popup.actions();
    if (items.isEmpty() || ui::CommandOf(*items.front()) != quick::kFirstUserDictionaryCommand)
        return;
    // The list is a copy, so the loop is not disturbed by the removals. Removing an action does
    // not destroy it, hence the delete.
    for (QAction* item : items) {
        popup.removeAction(item);
        delete item;
    }
    const bool enabled = EngineAddsWords();
    com::ComPtr<IDispatch> preferences;
    // Cleared here as well, because GetPreferences may throw before RefreshUserDictionaries is
    // reached; old names would otherwise be listed.
    userDictionaries_.clear();
    Ignoring([&] {
        preferences = GetPreferences();
        RefreshUserDictionaries();
    });
    const auto add = [&](unsigned id, const QString& text) {
        QAction* action = ui::MakeCommandAction(id, text, &popup);
        action->setEnabled(enabled);
        popup.addAction(action);
    };
    if (userDictionaries_.empty()) {
        // The notice carries the first dictionary command. If it is chosen,
        // OnAddWordToUserDictionary finds no dictionary and shows its alert.
        add(quick::kFirstUserDictionaryCommand, NoUserDictionariesItemText());
        return;
    }
    const std::size_t count = std::min(userDictionaries_.size(), quick::kUserDictionaryCommandCount);
    for (std::size_t i = 0; i < count; ++i) {
        // Starts as the stored name, which remains the label if the display name cannot be had.
        std::u16string name = userDictionaries_[i];
        Ignoring([&] { name = client::GetDictionaryDisplayName(preferences.Get(), userDictionaries_[i]); });
        const QString text = QString::fromStdU16String(name);
        // Qt shows the part after the tab in the shortcut column of the menu. The text only labels
        // the item; it does not register the key.
        add(quick::kFirstUserDictionaryCommand + static_cast<unsigned>(i), i == 0 ? text + QStringLiteral("\tCtrl+W") : text);
    }
}

// The preferences' dictionary list numbered from 0: the name at the word's dictionary
// number, none when the list holds no such number.
std::u16string MainWindow::DictionaryNameOf(const quick::CorrespondenceState& state)
{
    std::vector<std::u16string> names;
    // If the preferences cannot be read the list stays empty, and every number then gives an empty
    // name.
    Ignoring([&] { names = client::ITranslationPreferences2Helper(GetPreferences().Get()).GetDictionaries(); });
    const std::uint32_t number = state.entry.GetDictID();
    return number < names.size() ? names[number] : std::u16string();
}

void MainWindow::OnAddWordToUserDictionary(unsigned id)
{
    Ignoring([&] {
        quick::CorrespondenceState state;
        const std::u16string word = GetSelectedWord(&state);
        // The list is read anew, so the command does not depend on the submenu having been filled
        // before.
        RefreshUserDictionaries();
        if (userDictionaries_.empty()) {
            client::ShowAlert(kErrorAlert, NoUserDictionaryText(), u"");
            // The alert appears even without a frame, but opening the dictionary list needs the
            // frame's command route.
            if (HasFrame())
                ui::RunCommand(Frame()->Route(), quick::ID_SHOW_DICTIONARIES, ui::CommandSource::Posted);
            return;
        }
        // With three user dictionaries, the first command plus 1 selects index 1, while the first
        // command plus 7 is past the end and selects index 0.
        std::size_t index = id - quick::kFirstUserDictionaryCommand;
        if (index >= userDictionaries_.size())
            index = 0;
        const std::u16string sourceDictionary = DictionaryNameOf(state);
        std::u16string posName = u"Noun";
        // A sentence index of -1 means that the selection matched no translated word, so there is
        // no entry to take a part of speech from and the default stays.
        if (state.sentenceIndex != -1) {
            const com::ComPtr<IDispatch> engine = GetEngineChecked();
            posName = GetHighLevelPOSNameNoThrow(engine.Get(), state.entry.GetSrcPOS());
        }
        EditOrAddUserDictionaryEntry(word, state.word.trgText, sourceDictionary, userDictionaries_[index], posName);
    });
}

void MainWindow::EditOrAddUserDictionaryEntry(const std::u16string& word, const std::u16string& translation,
                                              const std::u16string& sourceDictionary,
                                              const std::u16string& userDictionary, const std::u16string& posName)
{
    const com::ComPtr<IDispatch> engine = GetEngineChecked();
    com::ComPtr<IDispatch> fresh;
    // Working in the engine's default preferences keeps the two-dictionary setup out of the
    // window's own preferences.
    client::ThrowIfFailed(
        Require<ITranslationEngine3>(engine.Get())->GetDefaultPreferences(fresh.ReleaseAndGetAddressOf()));
    const client::ITranslationPreferences2Helper settings(fresh.Get());
    // These must be set before the browsing interface is requested, since it is obtained for
    // exactly these preferences. The source dictionary takes slot 0 and the user dictionary slot
    // 1.
    settings.SetPreference(u"Dictionary_0", sourceDictionary);
    settings.SetPreference(u"Dictionary_1", userDictionary);
    settings.SetPreference(u"Dictionary_2", u"");
    const com::ComPtr<IDispatch> browsing =
        client::DictionaryBrowsingFinderRef(engine.Get()).GetDictionaryBrowsingInterface(fresh.Get());
    com::ComPtr<IDispatch> made;
    client::ThrowIfFailed(
        Require<IDictionaryBrowsing_UDEditing>(browsing.Get())->NewEntry(made.ReleaseAndGetAddressOf()));
    // A second interface on the object in made, not a copy: what is put through entry is what the
    // browser later receives through made.
    const com::ComPtr<IDictionaryLookupResultEntry_UDEntry> entry =
        Require<IDictionaryLookupResultEntry_UDEntry>(made.Get());
    const com::Bstr allInflections(client::kMatchAllInflectionNames);
    // The temporary string lives until the end of the full statement, so its pointer is valid
    // throughout the call. The inflection name is a named variable because two calls use it.
    client::ThrowIfFailed(entry->put_SourceInflection(allInflections.Get(), com::Bstr(word).Get()));
    client::ThrowIfFailed(entry->put_TranslationInflection(allInflections.Get(), com::Bstr(translation).Get()));
    client::ThrowIfFailed(entry->put_SourcePartOfSpeech(com::Bstr(posName).Get()));
    client::ThrowIfFailed(entry->put_TranslationPartOfSpeech(com::Bstr(u"").Get()));

    quick::DictionaryBrowserConnection& connection = quick::DictionaryBrowserConnection::Get();
    const com::ComPtr<IUnknown> browser = connection.GetBrowser();
    // From here on a missing browser is still thrown, as is a failure to get the window's
    // preferences; the steps after that are each ignored on their own.
    if (!browser)
        throw E_NOINTERFACE;
    const com::ComPtr<IDispatch> own = GetPreferences();
    // The engine and preferences go to the browser before it is shown and asked to edit. If this
    // step fails, the other two are still tried.
    Ignoring([&] { connection.UseEngine(GetEngineSpecification(), own.Get()); });
    client::DictionaryBrowserApplicationRef application(browser.Get());
    Ignoring([&] { application.Show(); });
    Ignoring([&] { application.EditOrAddEntry(made.Get(), sourceDictionary, userDictionary); });
}

void MainWindow::OnDictionaryLookup()
{
    quick::CorrespondenceState state;
    const std::u16string word = GetSelectedWord(&state);
    com::ComPtr<IUnknown> browser;
    // Unlike adding a word, a failure to reach the browser is reported to the user. An exception
    // goes to the general report, while a null browser gets its own alert below.
    try {
        browser = quick::DictionaryBrowserConnection::Get().GetBrowser();
    } catch (...) {
        client::ReportCaughtException(std::current_exception());
        return;
    }
    if (!browser) {
        client::ShowAlert(kErrorAlert, NoBrowserText(), u"");
        return;
    }
    // The outer guard silently ends the command if the entry cannot be built. The inner ones let
    // the browser be shown and queried even if an earlier call to it fails.
    Ignoring([&] {
        const com::ComPtr<LookupEntry> entry = LookupEntry::Create();
        // The word and its translation are stored under the name that matches all inflections, so
        // the look-up is not tied to one inflected form.
        entry->sourceInflections[client::kMatchAllInflectionNames] = word;
        entry->translationInflections[client::kMatchAllInflectionNames] = state.word.trgText;
        entry->dictionaryName = DictionaryNameOf(state);
        if (state.sentenceIndex == -1) {
            entry->sourcePOS = u"Unknown";
        } else {
            const com::ComPtr<IDispatch> engine = GetEngineChecked();
            entry->sourcePOS = GetHighLevelPOSNameNoThrow(engine.Get(), state.entry.GetSrcPOS());
        }
        // The cast picks the base through which the object is handed out as IDispatch, and held
        // keeps a reference to it during the look-up.
        const com::ComPtr<IDispatch> held(static_cast<IDictionaryLookupResultEntry*>(entry.Get()));
        const com::ComPtr<IDispatch> own = GetPreferences();
        client::DictionaryBrowserApplicationRef application(browser.Get());
        // Comes before the look-up so that the browser searches with this window's preferences and
        // not those it was last given.
        Ignoring([&] { application.PutTranslationPreferences(own.Get()); });
        Ignoring([&] { application.Show(); });
        Ignoring([&] { application.LookupMatchingObject(held.Get()); });
    });
}

} // namespace roundtrip
