// The main frame's own texts in the interface language (Japanese for any language but
// English, as the frame's resources are): its title, the status panes' texts and the
// refusal to end the session with documents open.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace editor {

// Whether the frame speaks English; every other interface language gets the Japanese texts.
bool FrameInEnglish();

QString MainFrameTitle();
// The side of the selection: source, translation, both, none.
QString SelectionSideText(std::int32_t side);
// " 3 / 10 lines": the last selected sentence counted from 1 and the document's sentences.
QString SelectionLineText(std::uint64_t lastSelected, std::size_t sentenceCount);
QString ShutdownRefusalText();

} // namespace editor
