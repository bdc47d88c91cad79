// A client of any local server in a process of its own, for the tests of a server whose last
// client dies: it activates the class that its command line names (a ProgID or a CLSID in
// braces), holds the object it gets (or, with "class-object" after the name, only the class
// object), writes one mark to standard output ('1' when it holds it, '0' when the activation
// failed) and waits until it is killed.
#include "platform/com/Activation.h"
#include "platform/com/ComPtr.h"

#include <unistd.h>

#include <string>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3)
        return 2;
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const std::string name = argv[1];
    const bool classObjectOnly = argc == 3 && std::string(argv[2]) == "class-object";
    const std::u16string wide(name.begin(), name.end());
    CLSID clsid{};
    com::ComPtr<IUnknown> object;
    HRESULT hr = name.starts_with('{') ? CLSIDFromString(wide.c_str(), &clsid) : CLSIDFromProgID(wide.c_str(), &clsid);
    if (SUCCEEDED(hr) && classObjectOnly)
        hr = CoGetClassObject(clsid, CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory, object.ReleaseAndGetVoidAddress());
    else if (SUCCEEDED(hr))
        hr = CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, object.ReleaseAndGetVoidAddress());
    const bool held = SUCCEEDED(hr);
    if (::write(1, held ? "1" : "0", 1) != 1 || !held)
        return 3;
    while (true)
        ::pause();
}
