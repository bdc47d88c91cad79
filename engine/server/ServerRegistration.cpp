#include "engine/server/ServerRegistration.h"

#include "platform/registry/Registrar.h"

#include <ios>

namespace server {

HRESULT ApplyRegistrationScript(std::string_view script, std::span<const ScriptReplacement> replacements,
                                bool registering)
{
    registry::Registrar registrar;
    for (const ScriptReplacement& replacement : replacements)
        registrar.AddReplacement(replacement.name, replacement.value);
    return registering ? registrar.StringRegister(script) : registrar.StringUnregister(script);
}

int RegistrationExitStatus(HRESULT hr, std::ostream& errors)
{
    if (SUCCEEDED(hr))
        return 0;
    errors << "registration failed: 0x" << std::hex << static_cast<std::uint32_t>(hr) << std::dec << '\n';
    return 1;
}

} // namespace server
