// The Japanese-to-English engine program's body: the shared server start-up serving
// TranslationEngine with the program's registration; the translation library is ended
// when the server's loop is over.
#pragma once

namespace jaen {

int RunEngineJaEn(int argc, char** argv);

} // namespace jaen
