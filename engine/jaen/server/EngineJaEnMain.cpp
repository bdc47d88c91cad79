// The Japanese-to-English engine program: started by the object layer with "-Embedding" it
// serves TranslationEngine to every client from one process and ends when no object of it is
// held any more; with "RegServer" or "UnregServer" it writes or removes its registration.
#include "engine/jaen/server/EngineProgram.h"
#include "engine/jaen/XQJETranslationEngineLib.h"
#include "platform/com/TypeLibrary.h"

COM_EXPORT_TYPE_LIBRARY(XQJETranslationEngineLib::Library)

int main(int argc, char** argv)
{
    return jaen::RunEngineJaEn(argc, argv);
}
