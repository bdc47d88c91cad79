// The document's part-of-speech settings: the commands that set and remove them on the
// selection, and the popup that offers the engine's settable parts of speech.
#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/commands/POSSettingRegistryRef.h"
#include "editor/document/CategoryDisplayNames.h"
#include "editor/document/ErrorLoggingWindow.h"

#include "client/engine/widgets/MenuItems.h"
#include "client/engine/widgets/UnicodeMenu.h"
#include "common/prefs/UILanguage.h"

#include <QMenu>

#include <algorithm>

namespace editor {
namespace {

constexpr unsigned kPOSToggleButton = 30100;
constexpr unsigned kAutomatic = 30101;
// The entry for the name at index k has the id 30102 + k. The range up to 30199 leaves room for 98
// names; ids past it have no handler here.
constexpr unsigned kFirstPOS = 30102;
constexpr unsigned kLastPOSCommand = 30199;

bool Japanese()
{
    return client::UILanguageIndex != 0;
}

// Tells whether the selection points at a place inside a single sentence. A negative start or end
// means there is no such place; a bare caret, where both are equal, passes.
bool InOneSentenceWithPosition(const SentenceSelection& selection)
{
    return selection.sentenceCount == 1 && selection.start >= 0 && selection.end >= 0;
}

// A setting overlaps the selection unless it ends before the selection starts or starts
// after it ends; touching counts.
bool Overlaps(const POSSettingInfo& setting, const SentenceSelection& selection)
{
    // Widened to 64 bits so that the sum cannot overflow and signed positions compare correctly. A
    // setting at 5 with length 3 spans 5 to 8: a caret at 8 overlaps it, a caret at 9 does not.
    const std::int64_t start = setting.Start;
    const std::int64_t end = start + setting.Length;
    return !(selection.end < start || end < selection.start);
}

// Stricter than Overlaps: start, end and name must all agree. The same test decides which menu
// entry is ticked and which setting a second choice of that entry removes.
bool HasExactly(const POSSettingInfo& setting, const SentenceSelection& selection, std::u16string_view name)
{
    return static_cast<std::int64_t>(setting.Start) == selection.start &&
           static_cast<std::int64_t>(setting.Start) + setting.Length == selection.end && setting.POS == name;
}

// A menu shows "&" as a mnemonic mark: a name shows it doubled.
std::u16string MenuText(std::u16string_view name)
{
    std::u16string text;
    for (const char16_t c : name) {
        text += c;
        if (c == u'&')
            text += u'&';
    }
    return text;
}

} // namespace

void TranslatorAssistantDoc::RegisterPOSSettingCommands()
{
    // The id is captured by value, so each handler keeps its own number. The first id, the toggle
    // button, gets only an update handler here and no command.
    for (unsigned id = kPOSToggleButton; id <= kLastPOSCommand; ++id) {
        if (id >= kAutomatic)
            OnCommand(id, [this, id] { OnSetPOS(id); });
        OnUpdateCommand(id, [this](ui::CmdUI& item) { OnUpdateSetPOS(item); });
    }
}

bool TranslatorAssistantDoc::EngineServesPOSSettings()
{
    // Any failure, whether in getting the engine or in asking it, counts as not served. Menu code
    // can therefore call this without a handler of its own.
    try {
        return POSSettingRegistryRef(GetEngine().Get()).IsServed();
    } catch (...) {
        return false;
    }
}

std::vector<std::u16string> TranslatorAssistantDoc::GetSettablePOSNames()
{
    // Both lists are emptied before the engine is asked, so if it cannot be had or serves no
    // settings, no names of an earlier engine remain. They run in parallel: the display name at k
    // belongs to the settable name at k.
    settablePOSNames.clear();
    posDisplayNames.clear();
    const POSSettingRegistryRef registry(GetEngine().Get());
    if (!registry.IsServed())
        return settablePOSNames;
    settablePOSNames = registry.GetSettablePOSNames();
    for (const std::u16string& name : settablePOSNames)
        posDisplayNames.push_back(PhraseCategoryDisplayName(name));
    return settablePOSNames;
}

std::vector<std::u16string> TranslatorAssistantDoc::GetPOSDisplayNames()
{
    // Called for its effect: it refreshes both member lists, and FillPOSMenu relies on that when
    // it reads settablePOSNames next to the display names.
    GetSettablePOSNames();
    return posDisplayNames;
}

void TranslatorAssistantDoc::OnUpdateSetPOS(ui::CmdUI& item)
{
    // The side is tested first, so the engine is not asked when the selection is not in the source
    // text.
    item.Enable(GetCurrentSelection().side == eSelectionSource && EngineServesPOSSettings());
}

void TranslatorAssistantDoc::OnSetPOS(unsigned id)
{
    const SentenceSelection selection = GetCurrentSelection();
    if (selection.side != eSelectionSource || id < kAutomatic || id > kLastPOSCommand)
        return;
    // Without one definite place, Automatic works on whole sentences: it clears all settings of
    // each selected sentence instead of those near a caret.
    if (id == kAutomatic && !InOneSentenceWithPosition(selection)) {
        // Every selected sentence that may change loses its settings; a locked one keeps them.
        const auto [first, last] = SelectedSentenceRange();
        for (std::size_t i = first; i < last; ++i) {
            // A sentence without settings is passed over too, so it is not written back for
            // nothing.
            const SentenceInfo& sentence = database.GetSentence(i);
            if ((sentence.flags & SentenceInfo::kLocked) == 0 && !sentence.GetPOSSettings().empty())
                database.SetPOSSettings(i, {});
        }
        posSettingSupported = true;
        ResetSelectionInfo();
        contentChanged = true;
        return;
    }
    if (selection.sentenceIndex >= database.GetSentenceCount())
        return;
    // A working copy: the database stays unchanged until SetPOSSettings at the end, and the early
    // return for an unknown name leaves it untouched.
    std::vector<POSSettingInfo> settings = database.GetSentence(selection.sentenceIndex).GetPOSSettings();
    if (id == kAutomatic) {
        std::erase_if(settings, [&](const POSSettingInfo& setting) { return Overlaps(setting, selection); });
    } else {
        const std::vector<std::u16string> names = GetSettablePOSNames();
        // Reverses the numbering of the menu: id 30104 gives k = 2, the third name. The names are
        // fetched anew, so an id beyond the present list is possible and is turned away by the
        // next test.
        const std::size_t k = id - kFirstPOS;
        if (k >= names.size() || !InOneSentenceWithPosition(selection))
            return;
        const auto same = std::find_if(settings.begin(), settings.end(), [&](const POSSettingInfo& setting) {
            return HasExactly(setting, selection, names[k]);
        });
        // Choosing a name that is already set on exactly this range takes it off again, so the
        // entry works as a toggle.
        if (same != settings.end()) {
            settings.erase(same);
        } else {
            settings.push_back({static_cast<std::uint32_t>(selection.start),
                                static_cast<std::uint32_t>(selection.end - selection.start), names[k]});
            // The engine sees the whole list together with the sentence's text, and its answer
            // replaces the list, so settings made earlier may change as well.
            settings = POSSettingRegistryRef(GetEngine().Get())
                           .AdjustPOSes(database.GetSentence(selection.sentenceIndex).GetSrcText(), settings);
            // Settings that come back with length 0 cover no text; each one is logged and dropped
            // before the list is stored.
            std::erase_if(settings, [](const POSSettingInfo& setting) {
                if (setting.Length != 0)
                    return false;
                GetErrorLoggingWindow().AddMessage(
                    Japanese() ? u"無効な品詞設定情報が返されました。これは無視されます。"
                               : u"Invalid empty POS specification returned from the engine. It will be ignored.");
                return true;
            });
        }
    }
    database.SetPOSSettings(selection.sentenceIndex, settings);
    posSettingSupported = true;
    ResetSelectionInfo();
    contentChanged = true;
}

void TranslatorAssistantDoc::FillPOSMenu(QMenu& menu)
{
    // Whichever branch rebuilds the menu, its first item has the id kAutomatic. That must stay so,
    // because FillDocumentMenu finds this filler by the same number, 30101, when the popup opens
    // again.
    menu.clear();
    const bool available = EngineServesPOSSettings();
    const std::vector<std::u16string> displayNames = available ? GetPOSDisplayNames() : std::vector<std::u16string>();
    if (displayNames.empty()) {
        client::AppendMenuItemText(menu, available ? client::MF_STRING : client::MF_GRAYED, kAutomatic,
                                   Japanese() ? u"品詞設定できません" : u"No POS settings available");
        return;
    }
    const SentenceSelection selection = GetCurrentSelection();
    const bool enabled = selection.side == eSelectionSource;
    bool automaticChecked = true;
    std::vector<POSSettingInfo> settings;
    // Automatic is ticked when no setting is in the way: for a selection without a single place,
    // when none of the selected sentences has any, and otherwise when none overlaps the selection.
    // The loop stops at the first sentence that has one.
    if (!InOneSentenceWithPosition(selection)) {
        const auto [first, last] = SelectedSentenceRange();
        for (std::size_t i = first; i < last && automaticChecked; ++i)
            automaticChecked = database.GetSentence(i).GetPOSSettings().empty();
    } else if (selection.sentenceIndex < database.GetSentenceCount()) {
        settings = database.GetSentence(selection.sentenceIndex).GetPOSSettings();
        automaticChecked = std::none_of(settings.begin(), settings.end(),
                                        [&](const POSSettingInfo& setting) { return Overlaps(setting, selection); });
    }
    client::AppendMenuItemText(menu, (automaticChecked ? client::MF_CHECKED : 0) | (enabled ? 0 : client::MF_GRAYED),
                               kAutomatic, Japanese() ? u"自動/解除" : u"Automatic");
    menu.addSeparator();
    // A name can be set only on a definite range in one sentence, so its conditions are narrower
    // than those for Automatic, which also works across sentences.
    const bool namesEnabled = enabled && InOneSentenceWithPosition(selection);
    for (std::size_t k = 0; k < displayNames.size(); ++k) {
        const bool checked = namesEnabled && std::any_of(settings.begin(), settings.end(), [&](const POSSettingInfo& s) {
                                 return HasExactly(s, selection, settablePOSNames[k]);
                             });
        client::AppendMenuItemText(menu, (checked ? client::MF_CHECKED : 0) | (namesEnabled ? 0 : client::MF_GRAYED),
                                   kFirstPOS + static_cast<unsigned>(k), MenuText(displayNames[k]));
    }
}

} // namespace editor
