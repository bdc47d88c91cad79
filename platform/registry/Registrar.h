// The registrar: applies the suite's registration scripts (RegistrarScript.h gives their
// form) to the registry, registering or unregistering, with replacement variables.
//
// Registering creates or merges each key, first deleting a ForceRemove key with everything
// below it, deletes a Delete key, and sets every value and key default the script names.
// Unregistering deletes each ForceRemove key with everything below it; leaves NoRemove keys
// and their own values in place, going on into the keys below them; removes from a plain key
// the values the script names (its default too, when the script sets one) and then the key
// itself when nothing else is left in it; a value marked NoRemove stays. Keys and values that
// are not there are passed over.
//
// One script is applied in one transaction per hive (HKCR and HKLM share the machine hive),
// so other processes never see it half applied. A syntax error or an unknown variable
// changes nothing and is reported with its line.
#pragma once

#include "platform/base/HResult.h"
#include "platform/registry/RegistrarScript.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace registry {

class Registrar {
public:
    Registrar() = default;

    // Sets a replacement variable (names compare without regard to case; a later value for
    // the same name replaces the earlier one). Without a "Module" variable the registrar
    // supplies the running program's path with every apostrophe doubled.
    void AddReplacement(std::u16string_view name, std::u16string_view value);
    void ClearReplacements() { replacements_.clear(); }

    // Applies a script given as UTF-8 text, or read from a file. S_OK; DISP_E_EXCEPTION for a
    // syntax error or an unknown variable (nothing changed); HRESULT_FROM_WIN32 of the
    // registry's error when a change fails (nothing changed either);
    // HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) for a file that cannot be read.
    HRESULT StringRegister(std::string_view script) { return Apply(script, true); }
    HRESULT StringUnregister(std::string_view script) { return Apply(script, false); }
    HRESULT FileRegister(const std::filesystem::path& file) { return ApplyFile(file, true); }
    HRESULT FileUnregister(const std::filesystem::path& file) { return ApplyFile(file, false); }

    // What went wrong in the last call that failed: the script's line (0 when no line is to
    // blame) and a message.
    const ScriptError& LastError() const { return lastError_; }

    // The path as a replacement value: every apostrophe doubled.
    static std::u16string QuotedPath(std::u16string_view path);

private:
    HRESULT Apply(std::string_view script, bool registering);
    HRESULT ApplyFile(const std::filesystem::path& file, bool registering);

    Replacements replacements_;
    ScriptError lastError_;
};

} // namespace registry
