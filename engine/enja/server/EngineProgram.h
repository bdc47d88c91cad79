// The English-to-Japanese engine program's body: the shared server start-up serving
// TranslationEngine, with the program's registration and the translation core's start-up
// before the first engine object is made. The engine program runs it with the chains the
// core provides; the test engine program with the test chains.
#pragma once

namespace enja {

int RunEngineEnJa(int argc, char** argv);

} // namespace enja
