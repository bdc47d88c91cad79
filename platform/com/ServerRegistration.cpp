#include "platform/com/ServerRegistration.h"

#include "platform/com/ClassStore.h"

#include <new>

namespace com {

namespace {

void WriteProgId(ClassStore& store, const std::u16string& key, const ClassRegistration& registration)
{
    store.DeleteTree(key);
    store.WriteValue(key, u"", registration.description);
    store.WriteValue(key + u"\\CLSID", u"", FormatGuid(registration.clsid));
}

} // namespace

HRESULT RegisterClass(const ClassRegistration& registration)
{
    try {
        ClassStore& store = CurrentClassStore();
        if (!registration.progId.empty())
            WriteProgId(store, registration.progId, registration);
        if (!registration.versionIndependentProgId.empty()) {
            WriteProgId(store, registration.versionIndependentProgId, registration);
            if (!registration.progId.empty())
                store.WriteValue(registration.versionIndependentProgId + u"\\CurVer", u"", registration.progId);
        }
        const std::u16string key = u"CLSID\\" + FormatGuid(registration.clsid);
        store.DeleteTree(key);
        store.WriteValue(key, u"", registration.description);
        if (!registration.progId.empty())
            store.WriteValue(key + u"\\ProgID", u"", registration.progId);
        if (!registration.versionIndependentProgId.empty())
            store.WriteValue(key + u"\\VersionIndependentProgID", u"", registration.versionIndependentProgId);
        store.CreateKey(key + u"\\Programmable");
        const std::u16string server = key + u"\\" + registration.serverKey;
        store.WriteValue(server, u"", registration.serverPath.u16string());
        if (!registration.threadingModel.empty())
            store.WriteValue(server, u"ThreadingModel", registration.threadingModel);
        if (registration.libid)
            store.WriteValue(key + u"\\TypeLib", u"", FormatGuid(*registration.libid));
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const com::RegistrationFailure&) {
        return REGDB_E_WRITEREGDB;
    }
}

HRESULT UnregisterClass(const ClassRegistration& registration)
{
    try {
        ClassStore& store = CurrentClassStore();
        if (!registration.progId.empty())
            store.DeleteTree(registration.progId);
        if (!registration.versionIndependentProgId.empty())
            store.DeleteTree(registration.versionIndependentProgId);
        store.DeleteTree(u"CLSID\\" + FormatGuid(registration.clsid));
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const com::RegistrationFailure&) {
        return REGDB_E_WRITEREGDB;
    }
}

} // namespace com
