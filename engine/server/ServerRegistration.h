// The registration step of a server program: its registration script applied, or removed,
// with the program's replacement values, and the exit status that reports the outcome (a
// Linux exit status cannot carry an HRESULT: a failure exits with 1 and prints the HRESULT).
#pragma once

#include "platform/base/HResult.h"

#include <ostream>
#include <span>
#include <string_view>

namespace server {

struct ScriptReplacement {
    std::u16string_view name;
    std::u16string_view value;
};

// S_OK, or the registrar's failure; a failure changes nothing.
HRESULT ApplyRegistrationScript(std::string_view script, std::span<const ScriptReplacement> replacements,
                                bool registering);

// 0 for success; 1 for a failure, whose HRESULT goes to `errors` in hexadecimal.
int RegistrationExitStatus(HRESULT hr, std::ostream& errors);

} // namespace server
