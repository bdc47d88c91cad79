// What both engine programs share of their start-up: the server program that serves the
// engine's object class under the class its registration names, registers and unregisters
// with that registration, and runs the engine's own start-up before it makes its class
// object.
#pragma once

#include "engine/server/EngineRegistration.h"
#include "engine/server/ServerProgram.h"

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace server {

// `Engine` is the engine's object class (a ComObject); `registration` lives as long as the
// program (each engine's is a constant).
template <class Engine>
ServerProgram TranslationEngineProgram(std::string name, const EngineRegistrationValues& registration,
                                       std::function<void()> startUp = {})
{
    return ServerProgram{
        std::move(name),
        registration.engineClass,
        [startUp = std::move(startUp)] {
            if (startUp)
                startUp();
            com::ComPtr<IUnknown> factory;
            factory.Attach(static_cast<IClassFactory*>(ServerClassFactory<Engine>::Create().Detach()));
            return factory;
        },
        [&registration](const std::filesystem::path& program, bool registering) {
            return RegisterTranslationEngine(program, registration, registering);
        },
    };
}

} // namespace server
