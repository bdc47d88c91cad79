// The locator program carries its type library, found through this entry point.
#include "common/interfaces/TranslationEngineLocatorLib.h"
#include "platform/com/TypeLibrary.h"

COM_EXPORT_TYPE_LIBRARY(TranslationEngineLocatorLib::Library)
