// The editor's outer error guard: runs one operation of the message loop, the idle
// processing or the start-up, and turns whatever it throws into one message for the user in
// the interface language, so that the editor goes on after any failure.
#pragma once

#include <utility>

namespace editor {

// Saving a workspace under a file name whose suffix the editor cannot write.
class CannotSaveToFileWithThatSuffix {};

// Called inside a catch block: reports the exception being handled by its kind, each
// derived kind before its base; never throws.
void ReportCaughtFailure() noexcept;

// Runs the operation; a failure is reported and swallowed. Whether the operation ended
// normally, for the caller to settle its own result.
template <class Operation>
bool CommandErrorGuard(Operation&& operation)
{
    try {
        std::forward<Operation>(operation)();
        return true;
    } catch (...) {
        ReportCaughtFailure();
        return false;
    }
}

} // namespace editor
