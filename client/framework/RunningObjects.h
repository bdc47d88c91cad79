// Finding an object that another program registered as running for a class and a file: the
// composite moniker of the class and the path, looked up in the user's running-object
// table. Paths compare as given, letter for letter; callers pass the path as they hold it.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/com/MonikerInterfaces.h"

#include <string>

namespace client {

// The class moniker on the left, the file moniker on the right. A failed step throws its
// HRESULT.
com::ComPtr<IMoniker> MakeClassFileMoniker(REFCLSID clsid, const std::u16string& path);
// The object registered under a moniker equal to the given one, or null. Throws the HRESULT
// of a failed GetRunningObjectTable; a failed enumeration or GetObject only means "not running".
com::ComPtr<IUnknown> FindInRunningObjectTable(IMoniker* moniker);
com::ComPtr<IUnknown> FindRunningObjectForFile(REFCLSID clsid, const std::u16string& path);
// The same object as IDispatch, or null when none runs or it answers no IDispatch.
com::ComPtr<IDispatch> FindRunningObjectDispatchForFile(REFCLSID clsid, const std::u16string& path);

} // namespace client
