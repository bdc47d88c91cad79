// A flag set for a scope: the document's guards against re-entry (an edit under way, a
// foreground scan, a file being read) put the previous value back on every exit path.
#pragma once

namespace editor {

class FlagScope {
public:
    FlagScope(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
    ~FlagScope() { flag_ = saved_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool saved_;
};

} // namespace editor
