// A scripted view whose selection is held as positions in the whole source text (as the
// sentences' texts put together, without their end marks), as a text pane keeps it: the
// document is asked for its sentences each time, so that a selection stays on the same
// characters while the commands join and split sentences. A position at a sentence's end
// belongs to that sentence.
#pragma once

#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/test/ScriptedView.h"

#include "platform/ui/Application.h"
#include "platform/ui/MdiFrame.h"

#include <cstddef>
#include <optional>

namespace editor::testing {

class TextPositionView : public ScriptedView {
public:
    TextPositionView(QWidget* parent, const TranslatorAssistantDoc& document);

    SentenceSelection GetSelection() const override;

    // The source characters from..to; none: the empty selection.
    std::optional<std::pair<std::size_t, std::size_t>> range;

private:
    const TranslatorAssistantDoc& document_;
};

// A main frame whose one child frame shows the document in a text-position view, made active.
class PositionShownDocument {
public:
    explicit PositionShownDocument(TranslatorAssistantDoc& document);
    ~PositionShownDocument();
    PositionShownDocument(const PositionShownDocument&) = delete;
    PositionShownDocument& operator=(const PositionShownDocument&) = delete;

    TextPositionView& view() { return *view_; }

private:
    TranslatorAssistantDoc& document_;
    ui::Application app_;
    ui::MdiFrame main_;
    TextPositionView* view_ = nullptr;
};

} // namespace editor::testing
