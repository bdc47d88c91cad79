// The document's commands on the user dictionaries and translation memories of its
// translation preferences: a word added to a user dictionary through the browser's entry
// editor, the selected sentence pairs added to a translation memory, a user dictionary
// opened in the dictionary browser and a memory in the engine's memory browser, and the
// popups that offer one item per dictionary.
#include "editor/commands/DictionaryBrowserWindowWait.h"
#include "editor/commands/DocExportCommands.h"
#include "editor/document/DictionaryBrowserConnection.h"
#include "editor/document/EditorCommands.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include "client/engine/CompanionInterfaces.h"
#include "client/engine/DictionaryDisplayNames.h"
#include "client/engine/OptionChooser_.h"
#include "client/engine/widgets/MenuItems.h"
#include "client/engine/widgets/UnicodeMenu.h"
#include "client/framework/Alerts.h"
#include "common/prefs/UILanguage.h"
#include "common/services/StringConversion.h"
#include "common/services/ThrowIfFailed.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/com/VariantArray.h"
#include "platform/ui/CommandActions.h"

#include <QAction>

namespace editor {

namespace {

// The four ranges: base + index of the dictionary in its list.
constexpr unsigned ID_ADD_WORD_TO_UD = 30301;
constexpr unsigned ID_ADD_SENTENCES_TO_TMA = 30401;
constexpr unsigned ID_OPEN_USER_DICTIONARY = 30601;
constexpr unsigned ID_OPEN_TMA = 30701;
constexpr unsigned kRangeSize = 99;

constexpr int kInformationAlert = 302;
constexpr int kErrorAlert = 304;

bool Japanese()
{
    return client::UILanguageIndex == 1;
}

const char16_t* Text(const char16_t* english, const char16_t* japanese)
{
    return Japanese() ? japanese : english;
}

// The item of the list for the command, or none past its end.
const std::string* ListEntry(const std::vector<std::string>& list, unsigned id, unsigned base)
{
    const unsigned index = id - base;
    return index < list.size() ? &list[index] : nullptr;
}

com::ComPtr<ITMABrowsing> TMABrowsing(IDispatch* browser)
{
    com::ComPtr<ITMABrowsing> browsing;
    if (browser == nullptr ||
        FAILED(browser->QueryInterface(IID_ITMABrowsing, browsing.ReleaseAndGetVoidAddress())) || !browsing)
        throw E_NOINTERFACE;
    return browsing;
}

// A VARIANT holding an array of the texts, cleared at the end of its scope.
class TextArray {
public:
    explicit TextArray(const std::vector<std::u16string>& texts)
    {
        VariantInit(&value_);
        client::ThrowIfFailed(com::MakeVariantArray(texts, VT_BSTR, &value_));
    }
    ~TextArray() { VariantClear(&value_); }
    TextArray(const TextArray&) = delete;
    TextArray& operator=(const TextArray&) = delete;
    const VARIANT& Get() const { return value_; }

private:
    VARIANT value_;
};

void AppendItem(QMenu& menu, unsigned id, const std::u16string& text, bool grayed)
{
    client::AppendMenuItemText(menu, grayed ? client::MF_GRAYED : client::MF_STRING, id, text);
}

std::u16string DisplayName(IDispatch* preferences, const std::string& name)
{
    const std::string shown = client::GetDictionaryDisplayNameNarrow(preferences, name);
    return client::NarrowToWideString(client::EscapeMenuAmpersands(shown));
}

} // namespace

void TranslatorAssistantDoc::RegisterDictionaryCommands()
{
    OnCommand(ID_LOOKUP, [this] { OnLookup(); });
    for (unsigned id = ID_ADD_WORD_TO_UD; id < ID_ADD_WORD_TO_UD + kRangeSize; ++id) {
        OnCommand(id, [this, id] { OnAddWordToUD(id); });
        OnUpdateCommand(id, [this](ui::CmdUI& item) { OnUpdateAddWordToUD(item); });
    }
    for (unsigned id = ID_ADD_SENTENCES_TO_TMA; id < ID_ADD_SENTENCES_TO_TMA + kRangeSize; ++id) {
        OnCommand(id, [this, id] { OnAddSentencesToTMA(id); });
        OnUpdateCommand(id, [this](ui::CmdUI& item) { OnUpdateAddSentencesToTMA(item); });
    }
    for (unsigned id = ID_OPEN_USER_DICTIONARY; id < ID_OPEN_USER_DICTIONARY + kRangeSize; ++id)
        OnCommand(id, [this, id] { OnOpenUserDictionary(id); });
    for (unsigned id = ID_OPEN_TMA; id < ID_OPEN_TMA + kRangeSize; ++id)
        OnCommand(id, [this, id] { OnOpenTMA(id); });
}

void TranslatorAssistantDoc::OnUpdateAddWordToUD(ui::CmdUI& item)
{
    item.Enable(EngineSupportsFeature("UDs") && EngineSupportsFeature("AddWordToUDCommand"));
}

void TranslatorAssistantDoc::OnUpdateAddSentencesToTMA(ui::CmdUI& item)
{
    item.Enable(EngineSupportsFeature("TMAs") && EngineSupportsFeature("AddSentencesToTMA"));
}

void TranslatorAssistantDoc::OnAddWordToUD(unsigned id)
{
    if (engineDictionaries.empty()) {
        OnEditTranslationOptions(ID_EDIT_OPTIONS_DICTIONARIES);
        return;
    }
    std::u16string word;
    if (GetSourceWordInfo({.word = &word}) == eSelectedWordNone) {
        client::ShowAlert(kErrorAlert,
                          Text(u"The selection is not appropriate for adding to a UD.",
                               u"この選択はユーザ辞書登録に適切ではありません。"),
                          u"");
        return;
    }
    const std::string* dictionary = ListEntry(engineDictionaries, id, ID_ADD_WORD_TO_UD);
    const std::string& userDictionary = dictionary != nullptr ? *dictionary : engineDictionaries.front();
    std::u16string translation, dictionaryName, posName, subPOSName;
    word.clear();
    GetSelectedWordInfo({&word, &translation, &dictionaryName, &posName, &subPOSName});
    EditUserDictionaryEntry(word, translation, dictionaryName, client::NarrowToWideString(userDictionary), posName,
                            subPOSName);
}

void TranslatorAssistantDoc::OnAddSentencesToTMA(unsigned id)
{
    if (translationMemories.empty()) {
        OnEditTranslationOptions(ID_EDIT_OPTIONS_DICTIONARIES);
        return;
    }
    if (GetCurrentSelection() == SentenceSelection{}) {
        client::ShowAlert(kErrorAlert, Text(u"Failed to add sentences to TMA.", u"事例文ファイルに文書を追加できません。"),
                          u"");
        return;
    }
    const std::string* memory = ListEntry(translationMemories, id, ID_ADD_SENTENCES_TO_TMA);
    if (memory == nullptr)
        return;
    const com::ComPtr<ITMABrowsing> browsing =
        TMABrowsing(Suite().OpenTMABrowser(client::NarrowToWideString(*memory)).Get());
    client::ThrowIfFailed(browsing->ShowWindow(1));
    std::vector<std::u16string> sources;
    std::vector<std::u16string> translations;
    const auto [first, last] = SelectedSentenceRange();
    for (std::size_t i = first; i < last; ++i) {
        const SentenceInfo& sentence = database.GetSentence(i);
        if (sentence.IsSrcEmpty() || sentence.IsTrgEmpty())
            continue;
        sources.push_back(sentence.GetSrcText());
        translations.push_back(sentence.GetTrgText());
    }
    const TextArray sourceArray(sources);
    const TextArray translationArray(translations);
    const com::ComPtr<IDispatch> preferences = GetPreferences();
    client::ThrowIfFailed(browsing->AddSentencePairs(sourceArray.Get(), translationArray.Get(), preferences.Get()));
}

void TranslatorAssistantDoc::OnOpenUserDictionary(unsigned id)
{
    if (engineDictionaries.empty()) {
        client::ShowAlert(kInformationAlert,
                          Text(u"There is no user dictionary installed. Please go to Translations Options and add "
                               u"user dictionary.",
                               u"ユーザ辞書がロードされていません。ユーザ辞書をロードしてください。"),
                          u"");
        OnEditTranslationOptions(ID_EDIT_OPTIONS_DICTIONARIES);
        return;
    }
    const std::string* dictionary = ListEntry(engineDictionaries, id, ID_OPEN_USER_DICTIONARY);
    if (dictionary == nullptr)
        return;
    DictionaryBrowserWindowWait::BeginCall();
    try {
        const com::ComPtr<IUserDictionaryEditor> editor = GetUserDictionaryEditor(*dictionary);
        if (!editor)
            throw E_NOINTERFACE;
        client::ThrowIfFailed(editor->show(1));
    } catch (...) {
        DictionaryBrowserWindowWait::AbandonCall();
        throw;
    }
    DictionaryBrowserWindowWait::Start();
}

com::ComPtr<IUserDictionaryEditor> TranslatorAssistantDoc::GetUserDictionaryEditor(const std::string& dictionaryName)
{
    SyncDictionaryBrowser(true, true, false);
    return DictionaryBrowserConnection::Get().GetUserDictionaryEditor(client::NarrowToWideString(dictionaryName));
}

void TranslatorAssistantDoc::OnOpenTMA(unsigned id)
{
    if (translationMemories.empty()) {
        OnEditTranslationOptions(ID_EDIT_OPTIONS_DICTIONARIES);
        return;
    }
    const std::string* memory = ListEntry(translationMemories, id, ID_OPEN_TMA);
    if (memory == nullptr)
        return;
    const com::ComPtr<ITMABrowsing> browsing =
        TMABrowsing(Suite().OpenTMABrowser(client::NarrowToWideString(*memory)).Get());
    client::ThrowIfFailed(browsing->ShowWindow(1));
}

void TranslatorAssistantDoc::FillUserDictionaryMenu(QMenu& menu, unsigned firstId, bool withAccelerator)
{
    menu.clear();
    bool grayed = !EngineSupportsFeature("UDs") ||
                  (firstId == ID_ADD_WORD_TO_UD && !EngineSupportsFeature("AddWordToUDCommand"));
    const com::ComPtr<IDispatch> preferences = GetPreferences();
    engineDictionaries = client::GetUserDictionaryNames(preferences.Get());
    if (engineDictionaries.empty()) {
        AppendItem(menu, firstId, Text(u"No User Dictionaries Loaded...", u"ユーザ辞書がロードされていません"), grayed);
        return;
    }
    const SelectedWordKind kind = FindSelectedWord();
    grayed = grayed || (kind != eSelectedWordFromDictionary && kind != eSelectedWordPlainText);
    for (std::size_t k = 0; k < engineDictionaries.size(); ++k) {
        std::u16string text = DisplayName(preferences.Get(), engineDictionaries[k]);
        if (k == 0 && withAccelerator)
            text += u"\tCtrl+H";
        AppendItem(menu, firstId + static_cast<unsigned>(k), text, grayed);
    }
}

void TranslatorAssistantDoc::FillTMAMenu(QMenu& menu, unsigned firstId, bool forAdding)
{
    menu.clear();
    bool grayed = !EngineSupportsFeature("TMAs") ||
                  (firstId == ID_ADD_SENTENCES_TO_TMA && !EngineSupportsFeature("AddSentencesToTMA"));
    const com::ComPtr<IDispatch> preferences = GetPreferences();
    translationMemories = client::GetTMADictionaryNames(preferences.Get());
    if (translationMemories.empty()) {
        AppendItem(menu, firstId, Text(u"No TMAs Loaded...", u"事例文ファイルがロードされていません"), grayed);
        return;
    }
    if (forAdding) {
        bool anyText = false;
        const auto [first, last] = SelectedSentenceRange();
        for (std::size_t i = first; i < last && !anyText; ++i)
            anyText = !database.GetSentence(i).IsSrcEmpty() || !database.GetSentence(i).IsTrgEmpty();
        grayed = !anyText;
    }
    for (std::size_t k = 0; k < translationMemories.size(); ++k)
        AppendItem(menu, firstId + static_cast<unsigned>(k), DisplayName(preferences.Get(), translationMemories[k]),
                   grayed);
}

bool TranslatorAssistantDoc::FillDictionaryMenu(QMenu& menu)
{
    const QList<QAction*> actions = menu.actions();
    if (actions.isEmpty())
        return false;
    const std::optional<unsigned> first = ui::CommandOf(*actions.front());
    if (!first)
        return false;
    switch (*first) {
    case ID_ADD_WORD_TO_UD:
        FillUserDictionaryMenu(menu, *first, true);
        return true;
    case ID_OPEN_USER_DICTIONARY:
        FillUserDictionaryMenu(menu, *first, false);
        return true;
    case ID_ADD_SENTENCES_TO_TMA:
        FillTMAMenu(menu, *first, true);
        return true;
    case ID_OPEN_TMA:
        FillTMAMenu(menu, *first, false);
        return true;
    default:
        return false;
    }
}

} // namespace editor
