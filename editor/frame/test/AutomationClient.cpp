// An automation client of the editor in a process of its own, for the tests of a client that
// dies: it creates "BilingualEditor.Application", asks it to translate the text of its
// command line (engine pair, style, text), writes one mark to standard output ('1' when the
// request was answered with S_OK, '0' otherwise) and waits, holding the object, until it is
// killed.
#include "editor/TranslatorAssistantLib.h"

#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Marshal.h"

#include <unistd.h>

#include <string>
#include <string_view>

namespace {

std::u16string Wide(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    com::RegisterInterfaceDescriptions(TranslatorAssistantLib::Library);
    com::ComPtr<IMTWorkbenchApplication> application;
    HRESULT hr = CoCreateInstance(TranslatorAssistantLib::CLSID_DeroveravozEzuzezeveApplication, nullptr,
                                  CLSCTX_LOCAL_SERVER, IID_IMTWorkbenchApplication,
                                  application.ReleaseAndGetVoidAddress());
    if (SUCCEEDED(hr))
        hr = application->TranslateText(com::Bstr(Wide(argv[1])).Get(), com::Bstr(Wide(argv[2])).Get(),
                                        com::Bstr(Wide(argv[3])).Get());
    const bool answered = hr == S_OK;
    if (::write(1, answered ? "1" : "0", 1) != 1 || !answered)
        return 3;
    while (true)
        ::pause();
}
