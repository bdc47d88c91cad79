/*
 * Maps a character range over the whole source text to a sentence selection, by adding up the
 * sentences' lengths anew on each call. The second class puts such a view in an active child frame
 * and adds it to the document. Its destructor takes the view off again, so the document must
 * outlive it.
 */
#include "editor/commands/test/TextPositionView.h"

namespace editor::testing {

TextPositionView::TextPositionView(QWidget* parent, const TranslatorAssistantDoc& document)
    : ScriptedView(parent), document_(document)
{
}

SentenceSelection TextPositionView::GetSelection() const
{
    if (!range)
        return {eSelectionNone, 0, -1, -1, 1};
    const auto [from, to] = *range;
    const SentenceDatabase& database = document_.database;
    std::size_t start = 0;
    std::optional<std::size_t> first;
    std::size_t firstStart = 0;
    for (std::size_t i = 0; i < database.GetSentenceCount(); ++i) {
        const SentenceInfo& sentence = database.GetSentence(i);
        const std::size_t end = start + (sentence.GetSrcEnd() - sentence.GetSrcStart());
        // With sentences of 5 and 4 characters, 6 to 8 gives sentence 1, offsets 1 to 3; 5 to 7
        // begins at sentence 0's end, so it gives two whole sentences from 0, offsets -1.
        if (!first && from <= end) {
            first = i;
            firstStart = start;
        }
        if (first && to <= end) {
            if (i == *first)
                return {eSelectionSource, static_cast<std::uint32_t>(i), static_cast<std::int32_t>(from - firstStart),
                        static_cast<std::int32_t>(to - firstStart), 1};
            return {eSelectionSource, static_cast<std::uint32_t>(*first), -1, -1,
                    static_cast<std::uint32_t>(i - *first + 1)};
        }
        start = end;
    }
    return {eSelectionNone, 0, -1, -1, 1};
}

PositionShownDocument::PositionShownDocument(TranslatorAssistantDoc& document) : document_(document)
{
    app_.SetMainWindow(&main_);
    auto* child = new ui::MdiChildFrame();
    main_.AddChild(*child);
    view_ = new TextPositionView(child, document);
    document_.AddView(*view_);
    main_.MDIActivate(*child);
}

PositionShownDocument::~PositionShownDocument()
{
    document_.RemoveView(*view_);
    app_.SetMainWindow(nullptr);
}

} // namespace editor::testing
