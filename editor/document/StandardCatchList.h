// The editor's one list of exception handlers, with which every edit, command and document
// operation ends: each kind of failure reaches the user as the same message wherever it
// happens, and the operation then ends with SilentErrorException.
#pragma once

namespace editor {

// Called inside a catch block: passes SentencesChangedException and
// InsertAtEndMovedToStartException on unchanged; shows every other exception by its kind
// and throws SilentErrorException (a SilentErrorException is passed on without a message).
[[noreturn]] void StandardCatchList();

// The same without the two retry requests, which are then reported as unexpected errors:
// the list of the document's new and open operations.
[[noreturn]] void StandardCatchListWithoutRetries();

} // namespace editor
