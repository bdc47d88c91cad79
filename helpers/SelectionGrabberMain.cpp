// The selection grabber program. With "RegServer" or "UnregServer" ending its command line it
// writes or removes its registration and exits; otherwise (as the object layer starts it)
// one server serves every client's objects until the last of them is released.
#include "engine/server/ServerProgram.h"
#include "helpers/SelectionGrabber.h"
#include "platform/com/TypeLibrary.h"

COM_EXPORT_TYPE_LIBRARY(SelectionGrabberLib::Library)

int main(int argc, char** argv)
{
    helpers::RegisterSelectionGrabberInterfaces();
    const server::ServerProgram program{
        "SelectionGrabber",
        SelectionGrabberLib::CLSID_SelectionGrabber,
        [] { return com::ComPtr<IUnknown>(server::ServerClassFactory<helpers::SelectionGrabber>::Create()); },
        helpers::ApplySelectionGrabberRegistration,
    };
    return server::RunServerProgram(argc, argv, program);
}
