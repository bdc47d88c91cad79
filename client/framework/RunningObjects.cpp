#include "client/framework/RunningObjects.h"

#include "common/services/ThrowIfFailed.h"
#include "platform/com/Moniker.h"
#include "platform/com/RunningObjectTable.h"

namespace client {

com::ComPtr<IMoniker> MakeClassFileMoniker(REFCLSID clsid, const std::u16string& path)
{
    com::ComPtr<IMoniker> file;
    ThrowIfFailed(CreateFileMoniker(path.c_str(), file.ReleaseAndGetAddressOf()));
    com::ComPtr<IMoniker> klass;
    ThrowIfFailed(CreateClassMoniker(clsid, klass.ReleaseAndGetAddressOf()));
    com::ComPtr<IMoniker> composite;
    ThrowIfFailed(klass->ComposeWith(file.Get(), FALSE, composite.ReleaseAndGetAddressOf()));
    return composite;
}

com::ComPtr<IUnknown> FindInRunningObjectTable(IMoniker* moniker)
{
    com::ComPtr<IRunningObjectTable> table;
    ThrowIfFailed(GetRunningObjectTable(0, table.ReleaseAndGetAddressOf()));
    com::ComPtr<IEnumMoniker> running;
    if (FAILED(table->EnumRunning(running.ReleaseAndGetAddressOf())) || !running)
        return {};
    running->Reset();
    com::ComPtr<IMoniker> registered;
    while (running->Next(1, registered.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
        if (moniker->IsEqual(registered.Get()) != S_OK)
            continue;
        com::ComPtr<IUnknown> object;
        if (SUCCEEDED(table->GetObject(registered.Get(), object.ReleaseAndGetAddressOf())) && object)
            return object;
    }
    return {};
}

com::ComPtr<IUnknown> FindRunningObjectForFile(REFCLSID clsid, const std::u16string& path)
{
    return FindInRunningObjectTable(MakeClassFileMoniker(clsid, path).Get());
}

com::ComPtr<IDispatch> FindRunningObjectDispatchForFile(REFCLSID clsid, const std::u16string& path)
{
    const com::ComPtr<IUnknown> object = FindRunningObjectForFile(clsid, path);
    com::ComPtr<IDispatch> dispatch;
    if (object)
        object->QueryInterface(IID_IDispatch, dispatch.ReleaseAndGetVoidAddress());
    return dispatch;
}

} // namespace client
