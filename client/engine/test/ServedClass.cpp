/*
 * Makes a class creatable by name within the test's process. The constructor writes the ProgID's
 * CLSID into the registry and registers a class object, whose factory calls the given function for
 * each creation. The destructor withdraws the class object.
 */
#include "ServedClass.h"

#include "platform/com/Activation.h"
#include "platform/com/ClassObject.h"
#include "platform/com/ComObject.h"
#include "platform/com/Guid.h"
#include "platform/com/LocalServer.h"
#include "platform/registry/Registry.h"

#include <stdexcept>

namespace client::testing {

namespace {

class MadeObjectFactory final : public com::ComObject<MadeObjectFactory, IClassFactory> {
public:
    explicit MadeObjectFactory(std::function<com::ComPtr<IUnknown>()> make) : make_(std::move(make)) {}
    // The output is cleared first, so the caller sees null when nothing is made. QueryInterface
    // gives the caller a reference of its own before `made` drops its one.
    HRESULT CreateInstance(IUnknown*, REFIID riid, void** object) override
    {
        *object = nullptr;
        const com::ComPtr<IUnknown> made = make_();
        return made ? made->QueryInterface(riid, object) : E_OUTOFMEMORY;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    std::function<com::ComPtr<IUnknown>()> make_;
};

} // namespace

ServedClass::ServedClass(const std::u16string& progId, REFCLSID clsid, std::function<com::ComPtr<IUnknown>()> make)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, (progId + u"\\CLSID").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("a test ProgID cannot be written");
    const std::u16string text = com::FormatGuid(clsid);
    // The size is in bytes and counts the terminating null: 38 characters need (38 + 1) * 2 = 78.
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * 2));
    RegCloseKey(key);
    auto factory = MadeObjectFactory::Create(std::move(make));
    // REGCLS_MULTIPLEUSE lets the one registration answer repeated creations.
    if (FAILED(CoRegisterClassObject(clsid, static_cast<IClassFactory*>(factory.Get()), CLSCTX_LOCAL_SERVER,
                                     REGCLS_MULTIPLEUSE, &cookie_)))
        throw std::runtime_error("a test class object cannot be registered");
}

ServedClass::~ServedClass()
{
    CoRevokeClassObject(cookie_);
}

} // namespace client::testing
