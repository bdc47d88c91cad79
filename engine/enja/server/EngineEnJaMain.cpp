// The English-to-Japanese engine program: started by the object layer with "-Embedding" it
// serves TranslationEngine to every client from one process and ends when no object of it is
// held any more; with "RegServer" or "UnregServer" it writes or removes its registration.
#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "engine/enja/server/CoreTranslationChains.h"
#include "engine/enja/server/EngineProgram.h"
#include "platform/com/TypeLibrary.h"

COM_EXPORT_TYPE_LIBRARY(MizuEJTranslationEngineLib::Library)

int main(int argc, char** argv)
{
    return enja::RunEngineEnJa(argc, argv, std::make_shared<enja::CoreTranslationChains>());
}
