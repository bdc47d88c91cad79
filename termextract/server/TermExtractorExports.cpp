// The library's entry points as an in-process server: the class object of FrequencyCOM,
// whether the library may be unloaded, its registration and its type library.
#include "termextract/server/FrequencyCOM.h"
#include "termextract/server/TermExtractorModule.h"
#include "termextract/server/TermExtractorRegistration.h"

#include "platform/base/SpecialFolders.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/TypeLibrary.h"

namespace {

std::filesystem::path LibraryPath()
{
    return base::ModulePath(reinterpret_cast<const void*>(&LibraryPath));
}

} // namespace

COM_EXPORT_TYPE_LIBRARY(TermExtractorLib::Library)

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    return com::GetClassObject<termextract::FrequencyCOM, com::Aggregation::Allowed>(
        TermExtractorLib::CLSID_FrequencyCOM, termextract::TermExtractorModule(), clsid, riid, object);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow()
{
    return termextract::TermExtractorModule().CanUnloadNow();
}

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer()
{
    return termextract::RegisterTermExtractor(LibraryPath());
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer()
{
    termextract::UnregisterTermExtractor(LibraryPath());
    return S_OK;
}
