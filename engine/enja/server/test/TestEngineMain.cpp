// The engine program with the test chains in place of the core's and the attachment
// grammar in place of the built-in one, for tests across processes: registered with
// -RegServer under the engine's class, started on activation.
#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "engine/enja/server/EngineProgram.h"
#include "engine/enja/server/test/TestTranslationChains.h"
#include "engine/enja/tables/test/AttachmentGrammar.h"
#include "platform/com/TypeLibrary.h"

COM_EXPORT_TYPE_LIBRARY(MizuEJTranslationEngineLib::Library)

int main(int argc, char** argv)
{
    return enja::RunEngineEnJa(argc, argv, std::make_shared<enja::testing::TestTranslationChains>(),
                               enja::data::attachment::TableSet());
}
