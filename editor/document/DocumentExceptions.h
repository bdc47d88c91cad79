// The editor's own exceptions: the sentence database's refusals and retry requests, the
// document file's corruption reports and the commands' refusals. All are thrown by value
// and carry no data; the editor's standard catch list turns each into its message.
#pragma once

#include "common/prefs/FrameworkExceptions.h"

namespace editor {

// The sentence list changed while an edit was being prepared; the caller repeats the edit.
class SentencesChangedException {};

// Text typed at a sentence's end was refused there and a new sentence was split off at that
// point; the caller repeats the insertion at the start of the new sentence.
class InsertAtEndMovedToStartException {};

// The edit touches a locked sentence.
class CannotChangeCuzSentenceLocked {};

class WorkspaceFileCorrupted {};
// A stream the file cannot do without is missing.
class WorkspaceFileCorrupted_NoSubStreamFound : public WorkspaceFileCorrupted {};
class FeatureNotSupportedBySelectedEngine {};
class NoAcceptableSelectionForThatOperation {};

// The user declined, or the error was already shown.
using client::SilentErrorException;

} // namespace editor
