// The lock and bookmark marks that the user sets on sentences: set and cleared over the
// selection, every bookmark removed at once, and the bookmarked sentences visited in turn
// or picked from the bookmark list.
#include "editor/document/EditorCommands.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/TranslatorAssistantViewBase.h"

#include <algorithm>
#include <iterator>

namespace editor {

void TranslatorAssistantDoc::RegisterLockBookmarkCommands()
{
    OnCommand(ID_LOCK, [this] { OnLock(); });
    OnCommand(ID_UNLOCK, [this] { OnUnlock(); });
    OnCommand(ID_ADD_BOOKMARK, [this] { OnAddBookmark(); });
    OnCommand(ID_REMOVE_BOOKMARK, [this] { OnRemoveBookmark(); });
    OnCommand(ID_REMOVE_ALL_BOOKMARKS, [this] { OnRemoveAllBookmarks(); });
    OnCommand(ID_NEXT_BOOKMARK, [this] { OnNextBookmark(); });
    OnCommand(ID_PREVIOUS_BOOKMARK, [this] { OnPreviousBookmark(); });
    OnUpdateCommand(ID_LOCK, [this](ui::CmdUI& item) { OnUpdateLock(item); });
    OnUpdateCommand(ID_UNLOCK, [this](ui::CmdUI& item) { OnUpdateUnlock(item); });
    OnUpdateCommand(ID_ADD_BOOKMARK, [this](ui::CmdUI& item) { OnUpdateAddBookmark(item); });
    OnUpdateCommand(ID_REMOVE_BOOKMARK, [this](ui::CmdUI& item) { OnUpdateRemoveBookmark(item); });
    OnUpdateCommand(ID_REMOVE_ALL_BOOKMARKS, [this](ui::CmdUI& item) { OnUpdateRemoveAllBookmarks(item); });
    OnUpdateCommand(ID_NEXT_BOOKMARK, [this](ui::CmdUI& item) { OnUpdateNextBookmark(item); });
    OnUpdateCommand(ID_PREVIOUS_BOOKMARK, [this](ui::CmdUI& item) { OnUpdateNextBookmark(item); });
    for (unsigned id = ID_GO_TO_BOOKMARK_FIRST; id <= ID_GO_TO_BOOKMARK_LAST; ++id)
        OnCommand(id, [this, id] { OnGoToBookmark(id); });
}

void TranslatorAssistantDoc::MarkSelectedSentences(void (SentenceInfo::*set)(bool), bool value)
{
    const auto [first, last] = SelectedSentenceRange();
    for (std::size_t i = first; i < last; ++i) {
        (database.GetSentence(i).*set)(value);
        contentChanged = true;
        SetModifiedFlag(true);
    }
    InvalidateActiveView();
}

bool TranslatorAssistantDoc::SomeSelectedSentence(std::uint8_t flag, bool wanted) const
{
    const auto [first, last] = SelectedSentenceRange();
    for (std::size_t i = first; i < last; ++i)
        if (((database.GetSentence(i).flags & flag) != 0) == wanted)
            return true;
    return false;
}

std::vector<std::size_t> TranslatorAssistantDoc::BookmarkedSentences() const
{
    std::vector<std::size_t> marked;
    for (std::size_t i = 0; i < database.GetSentenceCount(); ++i)
        if (database.GetSentence(i).flags & SentenceInfo::kBookMarked)
            marked.push_back(i);
    return marked;
}

void TranslatorAssistantDoc::OnLock()
{
    MarkSelectedSentences(&SentenceInfo::SetLocked, true);
}

void TranslatorAssistantDoc::OnUnlock()
{
    MarkSelectedSentences(&SentenceInfo::SetLocked, false);
}

void TranslatorAssistantDoc::OnAddBookmark()
{
    MarkSelectedSentences(&SentenceInfo::SetBookMarked, true);
}

void TranslatorAssistantDoc::OnRemoveBookmark()
{
    MarkSelectedSentences(&SentenceInfo::SetBookMarked, false);
}

void TranslatorAssistantDoc::OnUpdateLock(ui::CmdUI& item)
{
    item.Enable(SomeSelectedSentence(SentenceInfo::kLocked, false));
}

void TranslatorAssistantDoc::OnUpdateUnlock(ui::CmdUI& item)
{
    item.Enable(SomeSelectedSentence(SentenceInfo::kLocked, true));
}

void TranslatorAssistantDoc::OnUpdateAddBookmark(ui::CmdUI& item)
{
    item.Enable(SomeSelectedSentence(SentenceInfo::kBookMarked, false));
}

void TranslatorAssistantDoc::OnUpdateRemoveBookmark(ui::CmdUI& item)
{
    item.Enable(SomeSelectedSentence(SentenceInfo::kBookMarked, true));
}

void TranslatorAssistantDoc::OnRemoveAllBookmarks()
{
    for (const std::size_t i : BookmarkedSentences()) {
        database.GetSentence(i).SetBookMarked(false);
        contentChanged = true;
        SetModifiedFlag(true);
    }
    InvalidateActiveView();
}

void TranslatorAssistantDoc::OnUpdateRemoveAllBookmarks(ui::CmdUI& item)
{
    item.Enable(!BookmarkedSentences().empty());
}

void TranslatorAssistantDoc::OnNextBookmark()
{
    TranslatorAssistantViewBase* view = GetActiveView();
    const SentenceSelection selection = GetCurrentSelection();
    if (view == nullptr || selection.side == eSelectionNone)
        return;
    const std::vector<std::size_t> marked = BookmarkedSentences();
    const std::size_t current = selection.sentenceIndex;
    const auto after = std::upper_bound(marked.begin(), marked.end(), current);
    if (after != marked.end())
        view->SelectSentence(static_cast<std::uint32_t>(*after));
    else if (!marked.empty() && marked.front() < current)
        view->SelectSentence(static_cast<std::uint32_t>(marked.front()));
}

void TranslatorAssistantDoc::OnPreviousBookmark()
{
    TranslatorAssistantViewBase* view = GetActiveView();
    const SentenceSelection selection = GetCurrentSelection();
    if (view == nullptr || selection.side == eSelectionNone)
        return;
    const std::vector<std::size_t> marked = BookmarkedSentences();
    const std::size_t current = selection.sentenceIndex;
    const auto before = std::lower_bound(marked.begin(), marked.end(), current);
    if (before != marked.begin())
        view->SelectSentence(static_cast<std::uint32_t>(*std::prev(before)));
    else if (!marked.empty() && marked.back() > current)
        view->SelectSentence(static_cast<std::uint32_t>(marked.back()));
}

void TranslatorAssistantDoc::OnUpdateNextBookmark(ui::CmdUI& item)
{
    const std::vector<std::size_t> marked = BookmarkedSentences();
    if (marked.size() != 1) {
        item.Enable(marked.size() > 1);
        return;
    }
    const auto [first, last] = SelectedSentenceRange();
    item.Enable(first < last && !(first <= marked.front() && marked.front() < last));
}

void TranslatorAssistantDoc::OnGoToBookmark(unsigned id)
{
    TranslatorAssistantViewBase* view = GetActiveView();
    const std::vector<std::size_t> marked = BookmarkedSentences();
    const std::size_t number = id - ID_GO_TO_BOOKMARK_FIRST;
    if (view != nullptr && id >= ID_GO_TO_BOOKMARK_FIRST && number < marked.size())
        view->SelectSentence(static_cast<std::uint32_t>(marked[number]));
}

} // namespace editor
