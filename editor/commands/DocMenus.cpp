// The document's side of every popup that opens while it is active: the popup pruned of
// surplus separators with its submenu entries enabled or grayed by what the engine offers,
// then the list its first item names filled in (the bookmarks and the dictionary look-up
// components here; the other lists by their own fillers).
#include "editor/document/EditorCommands.h"
#include "editor/document/MainFrameBase.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include "client/engine/OptionChooser_.h"
#include "common/services/StringConversion.h"
#include "platform/ui/CommandActions.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <optional>

namespace editor {

namespace {

// The first items of the submenus whose state depends on the engine.
constexpr unsigned kFirstPOSSetting = 30101;
// The popup filler and the submenu pruning recognise a menu solely by the command id of its first
// item, so a menu resource that puts another item first is no longer recognised.
constexpr unsigned kFirstUserDictionary = 30301;
constexpr unsigned kFirstTranslationMemory = 30401;
constexpr unsigned kFirstMemoryToBrowse = 30701;
constexpr unsigned kFirstUserDictionaryToOpen = 30601;
constexpr unsigned kFirstAlternateWord = 33102;
// The dictionaries menu's first item, its look-up command, and the look-up button's list.
constexpr unsigned kDictionariesMenu = 30001;
constexpr unsigned kDictionaryLookup = 33001;
constexpr unsigned kLookupList = 35200;
// The component at index i has the id 35201 + i, in the button's list and in the dictionaries menu
// alike, so the third component is 35203 in both.
constexpr unsigned kFirstLookupDictionary = 35201;

// The bookmark popup's own commands, kept when its list is rebuilt.
constexpr int kBookmarkCommandItems = 6;
constexpr std::size_t kMostListedBookmarks = 20;
constexpr std::size_t kLongestBookmarkText = 20;
constexpr std::size_t kShortenedBookmarkText = 17;

// Gives nothing for a popup without items, which callers must tell apart from a popup whose first
// command they do not know.
std::optional<unsigned> FirstCommandOf(const QMenu& popup)
{
    const QList<QAction*> actions = popup.actions();
    if (actions.isEmpty())
        return std::nullopt;
    return ui::CommandOf(*actions.front());
}

// Taking an action out of a menu does not delete it. Only actions the popup itself owns are
// deleted; one with another parent may be shown elsewhere too and is left to its owner.
void RemoveItem(QMenu& popup, QAction* action)
{
    popup.removeAction(action);
    if (action->parent() == &popup)
        delete action;
}

// The first `length` characters, never ending between the two halves of a surrogate pair.
std::u16string CutAt(const std::u16string& text, std::size_t length)
{
    // With length 17, the last unit kept is text[16]; if that is a high surrogate, its other half
    // would be lost, so 16 units are kept instead.
    if (length < text.size() && length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF)
        --length;
    return text.substr(0, length);
}

// The source text as the bookmark list shows it: without leading white space, cut to its
// first 17 characters and "..." when longer than 20, its "&" doubled so that it shows.
QString BookmarkText(const SentenceInfo& sentence)
{
    std::u16string text = sentence.GetSrcText();
    text.erase(0, sentence.CountSrcLeadingWhiteSpace());
    // A text of exactly 20 units is shown whole, while one of 21 becomes 17 units and three dots,
    // which is 20 again.
    if (text.size() > kLongestBookmarkText)
        text = CutAt(text, kShortenedBookmarkText) + u"...";
    // Doubling comes after the cut, so a doubled "&" is not torn apart and the added marks do not
    // count towards the length limit.
    return QString::fromStdString(client::EscapeMenuAmpersands(QString::fromStdU16String(text).toStdString()));
}

QString BookmarkEntry(std::size_t index, std::size_t count, const SentenceInfo& sentence)
{
    // The arguments go in with a single call, which replaces all places at once: a "%1" inside the
    // sentence text stays as written. Index 4 of 12 sentences reads " 5 of 12 (...)".
    return QStringLiteral(" %1 of %2 (%3)").arg(QString::number(index + 1), QString::number(count), BookmarkText(sentence));
}

QString ModuleMenuText(const client::CModuleInfo& module)
{
    return QString::fromStdU16String(client::NarrowToWideString(module.menuText));
}

bool HasCommand(const QMenu& popup, unsigned id)
{
    const QList<QAction*> actions = popup.actions();
    return std::any_of(actions.begin(), actions.end(), [id](const QAction* action) { return ui::CommandOf(*action) == id; });
}

} // namespace

void TranslatorAssistantDoc::FillDocumentMenu(QMenu& popup)
{
    // Pruning has to come first: it removes a leading separator, so the first item tested below is
    // a real entry of the popup.
    PruneMenu(popup);
    const std::optional<unsigned> first = FirstCommandOf(popup);
    if (!first)
        return;
    switch (*first) {
    case ID_ADD_BOOKMARK:
        FillBookmarkMenu(popup);
        break;
    case kLookupList:
    case kDictionariesMenu:
        FillLookupDictionaryMenu(popup);
        break;
    case kFirstPOSSetting:
        FillPOSMenu(popup);
        break;
    case kFirstAlternateWord:
        FillAlternateWordsMenu(popup);
        break;
    case kFirstUserDictionary:
    case kFirstTranslationMemory:
    case kFirstUserDictionaryToOpen:
    case kFirstMemoryToBrowse:
        FillDictionaryMenu(popup);
        break;
    default:
        break;
    }
}

void TranslatorAssistantDoc::PruneMenu(QMenu& popup)
{
    // Starting as if a separator had just passed drops leading ones, and a run keeps its first one
    // only: separator, A, separator, separator, B becomes A, separator, B.
    bool afterSeparator = true;
    // The loop walks a copy of the action list, so removing an item from the popup does not
    // disturb it.
    for (QAction* action : popup.actions()) {
        if (action->isSeparator()) {
            if (afterSeparator)
                RemoveItem(popup, action);
            afterSeparator = true;
            continue;
        }
        afterSeparator = false;
        QMenu* submenu = action->menu();
        if (submenu == nullptr)
            continue;
        bool offered = true;
        // An empty submenu yields 0, which matches no case, and stays enabled like every submenu
        // not named here.
        switch (FirstCommandOf(*submenu).value_or(0)) {
        case kFirstPOSSetting:
            offered = EngineSupportsFeature("SupportPOSSetting");
            break;
        case kFirstUserDictionary:
            // Both features are needed: the engine must have user dictionaries and must also be
            // able to add words to them.
            offered = EngineSupportsFeature("UDs") && EngineSupportsFeature("AddWordToUDCommand");
            break;
        case kFirstTranslationMemory:
            offered = EngineSupportsFeature("AddSentencesToTMA");
            break;
        case kFirstMemoryToBrowse:
            offered = EngineSupportsFeature("TMAs");
            break;
        default:
            break;
        }
        action->setCheckable(false);
        action->setEnabled(offered);
    }
}

void TranslatorAssistantDoc::FillBookmarkMenu(QMenu& popup)
{
    const QList<QAction*> actions = popup.actions();
    // The first six actions, separators included, are the popup's own; everything behind them
    // comes from an earlier filling and goes, so opening the popup again does not double the list.
    // The indexes refer to the copy taken above and stay valid while the popup shrinks.
    for (int i = kBookmarkCommandItems; i < actions.size(); ++i)
        RemoveItem(popup, actions[i]);
    std::vector<std::size_t> marked = BookmarkedSentences();
    if (marked.size() > kMostListedBookmarks)
        marked.resize(kMostListedBookmarks);
    if (marked.empty())
        return;
    popup.addSeparator();
    const auto [first, last] = SelectedSentenceRange();
    const std::size_t count = database.GetSentenceCount();
    for (std::size_t n = 0; n < marked.size(); ++n) {
        const std::size_t index = marked[n];
        // The command id follows the place in the list, while the text shows the sentence number.
        // With sentences 3 and 9 marked (counted from 0), the second entry has the id
        // ID_GO_TO_BOOKMARK_FIRST + 1 and reads "10 of ...".
        QAction* entry = ui::MakeCommandAction(ID_GO_TO_BOOKMARK_FIRST + static_cast<unsigned>(n),
                                               BookmarkEntry(index, count, database.GetSentence(index)), &popup);
        // The selected range excludes its end: for first 3 and last 5, bookmarks at 3 and 4 are
        // ticked and one at 5 is not.
        if (first <= index && index < last) {
            entry->setCheckable(true);
            entry->setChecked(true);
        }
        popup.addAction(entry);
    }
}

void TranslatorAssistantDoc::FillLookupDictionaryMenu(QMenu& popup)
{
    const MainFrameBase* frame = GetMainFrame();
    if (frame == nullptr)
        return;
    const std::vector<client::CModuleInfo>& modules = frame->LookupDictionaryModules();
    const std::optional<unsigned> first = FirstCommandOf(popup);
    // The button's list holds nothing but components and is rebuilt from scratch, whereas the
    // dictionaries menu further down has its own commands and only gets entries added.
    if (first == kLookupList) {
        for (QAction* action : popup.actions())
            RemoveItem(popup, action);
        for (std::size_t i = 0; i < modules.size(); ++i)
            popup.addAction(ui::MakeCommandAction(kFirstLookupDictionary + static_cast<unsigned>(i),
                                                  ModuleMenuText(modules[i]), &popup));
        return;
    }
    const QList<QAction*> actions = popup.actions();
    const auto lookup = std::find_if(actions.begin(), actions.end(),
                                     [](const QAction* action) { return ui::CommandOf(*action) == kDictionaryLookup; });
    if (lookup == actions.end())
        return;
    // New entries go directly behind the look-up command, before whatever follows it. If it is the
    // last item this is null, and Qt then appends instead.
    QAction* before = std::next(lookup) != actions.end() ? *std::next(lookup) : nullptr;
    bool inserted = false;
    for (std::size_t i = 0; i < modules.size(); ++i) {
        const unsigned id = kFirstLookupDictionary + static_cast<unsigned>(i);
        // Entries of an earlier opening are still in the menu; skipping their ids prevents
        // duplicates.
        if (HasCommand(popup, id))
            continue;
        QAction* entry = ui::MakeCommandAction(id, ModuleMenuText(modules[i]), &popup);
        entry->setCheckable(true);
        entry->setChecked(static_cast<std::int32_t>(i) == lookupDictionaryCommand);
        popup.insertAction(before, entry);
        inserted = true;
    }
    // One separator closes the block, and only when something was added, so reopening an already
    // filled menu does not add another. Two components give: look-up, 35201, 35202, separator,
    // then the old remainder.
    if (inserted)
        popup.insertSeparator(before);
}

} // namespace editor
