// The find settings of the panes' Find, Find Again, Enter Find String and Replace commands,
// kept only in the editor's preference file and read afresh for every search, and the
// searches and replacements the commands run in a pane.
#pragma once

#include <string>

namespace editor {

class TAStyledWordWrappedInteractor;

struct FindSettings {
    std::u16string text;
    bool wrapAtEnd = true;
    bool wholeWordsOnly = false;
    bool matchCaseExact = false;

    bool operator==(const FindSettings&) const = default;

    // "FindTextSize" (bytes), "FindText" (UTF-16 without a terminator), "FindWrapAtEnd",
    // "FindMatchCaseExact", "FindMatchWholeWordsOnly". A stored text shorter than its size
    // gives what it holds; an odd size drops the half character.
    static FindSettings Load();
    void Save() const;
};

// Selects the first match of the stored settings from the selection's end (wrapping when
// they say so); false, with the selection kept, when there is none.
bool DoFind(TAStyledWordWrappedInteractor& pane);
// Find Again: the next match, scrolled into view; the not-found alert when there is none,
// or when the only match is the one selected already.
void FindNext(TAStyledWordWrappedInteractor& pane);
// Enter Find String: the selection becomes the stored find text; nothing is searched.
void EnterFindString(TAStyledWordWrappedInteractor& pane);
// Replace: the match found from the selection's start (so a selected match is found again)
// becomes the replacement, selected and scrolled into view; the alert when there is none.
void ReplaceNextMatch(TAStyledWordWrappedInteractor& pane, const std::u16string& replacement);
// Replace All: every match from the text's start, never wrapping, each search going on after
// the inserted text; the alert when there is none. The number of replacements.
std::size_t ReplaceAllMatches(TAStyledWordWrappedInteractor& pane, const std::u16string& replacement);

} // namespace editor
