// The locator program carries its type library, found through this entry point.
#include "locator/TranslationEngineLocatorLib.h"
#include "platform/com/TypeLibrary.h"

COM_EXPORT_TYPE_LIBRARY(TranslationEngineLocatorLib::Library)
