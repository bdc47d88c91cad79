// The class keys a server writes when it registers (DllRegisterServer, "RegServer") and
// removes when it unregisters: the version-dependent and version-independent ProgIDs
// and CLSID\{clsid} with its ProgIDs, server path, threading model and type library.
// The CLSID key itself is never removed.
#pragma once

#include "platform/com/Guid.h"

#include <filesystem>
#include <optional>
#include <string>

namespace com {

struct ClassRegistration {
    CLSID clsid;
    std::u16string progId;                   // "TranslateHelper.XlateHelper.1"
    std::u16string versionIndependentProgId; // "TranslateHelper.XlateHelper"
    std::u16string description;              // default value of every key written
    std::u16string serverKey;                // "InprocServer32" or "LocalServer32"
    std::filesystem::path serverPath;
    std::u16string threadingModel; // written for in-process servers, when not empty
    std::optional<GUID> libid;     // written as the TypeLib key, when given
};

HRESULT RegisterClass(const ClassRegistration& registration);
HRESULT UnregisterClass(const ClassRegistration& registration);

} // namespace com
