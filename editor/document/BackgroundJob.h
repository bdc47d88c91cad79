// The common face of the document's background jobs (the translator, the two scanners and
// the context builder): the document holds each one while it runs, and leaves its idle
// work for later while any is held.
#pragma once

namespace editor {

class BackgroundJob {
public:
    virtual ~BackgroundJob() = default;
};

} // namespace editor
