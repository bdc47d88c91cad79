// A client of the locator in a process of its own, for the test of a client that dies: it
// creates a locator object, takes the description of the engine named by its argument,
// writes one byte to its standard output ('1', or '0' when either step failed) and keeps
// both objects until its standard input ends or it is killed.
#include "locator/TranslationEngineLocator.h"
#include "platform/com/Bstr.h"
#include "platform/com/LocalServer.h"

#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    locator::RegisterLocatorInterfaces();
    com::ComPtr<ITranslationEngineLocator3> locator;
    com::ComPtr<IDispatch> specification;
    const std::string name = argv[1];
    const bool held =
        SUCCEEDED(CoCreateInstance(TranslationEngineLocatorLib::CLSID_TranslationEngineLocator, nullptr,
                                   CLSCTX_LOCAL_SERVER, IID_ITranslationEngineLocator3,
                                   locator.ReleaseAndGetVoidAddress())) &&
        SUCCEEDED(locator->GetTranslationEngineByName(com::Bstr(std::u16string(name.begin(), name.end())).Get(),
                                                      specification.ReleaseAndGetAddressOf()));
    const char ready = held ? '1' : '0';
    if (::write(1, &ready, 1) != 1)
        return 1;
    char ignored;
    while (::read(0, &ignored, 1) > 0) {
    }
    specification.Reset();
    locator.Reset();
    CoUninitialize();
    return held ? 0 : 3;
}
