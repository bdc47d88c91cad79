// The engine that an engine's test program tests, as the fixtures and checks that every
// engine program shares see it (EngineProgramTesting.h, EngineRegistrationChecks.h and the
// tests of EngineContractTest.cpp): each engine's test program defines TestedEngine once.
#pragma once

#include "engine/server/test/EngineRegistrationChecks.h"
#include "platform/com/Descriptions.h"

#include <string>

namespace server::testing {

struct TestedEngineFacts {
    const com::TypeLibraryDescription& library; // the program's type library
    std::string program;                        // the engine program as built
    RegisteredEngine registration;              // whose version-independent ProgID activates the engine
};

const TestedEngineFacts& TestedEngine();

} // namespace server::testing
