// The back-translation program's automation object, "RoundTripTranslator.Application". Each
// object owns a back-translation window of its own: the editor, the PDF plug-in and the user
// each drive theirs in the one process, and every member acts on the object's own window.
// Settings given before the window exists are kept and used when it is made. Each object
// holds one lock on the program, so the program ends when the last object goes.
#pragma once

#include "roundtrip/MainWindow.h"
#include "roundtrip/RetraceLib.h"

#include "platform/com/ComObject.h"
#include "platform/com/ErrorInterfaces.h"

#include <memory>

namespace client {
class ComModule;
class IdleOwner;
} // namespace client

namespace roundtrip {

class RetraceApplication final
    : public com::ComObject<RetraceApplication, IRetraceApplication2, ISupportErrorInfo> {
public:
    // `forUser`: the object the program's start makes, whose window keeps its settings in the
    // preferences and holds a reference on the object while it is shown.
    explicit RetraceApplication(bool forUser = false);
    ~RetraceApplication() override;

    // The server whose lock count the objects hold, and the idle chain of the windows.
    static void SetServer(client::ComModule* module, client::IdleOwner* idle);
    // How many objects live in the process.
    static int Count();

    MainWindow& Window() { return *window_; }
    // The reference of the program's own start: given back once the window was first shown,
    // so that hiding it afterwards can end the program.
    void ReleaseOnFirstShow() { releaseOnFirstShow_ = true; }
    // Resident mode holds one more reference on the object while it is on. With
    // `onlyIfChanged`, nothing happens when the start-at-login entry already says `resident`;
    // with `updateRunEntry`, that entry is written (with " /Startup") or deleted.
    void SetResident(bool resident, bool onlyIfChanged = false, bool updateRunEntry = false);

    IRetraceApplication_METHODS
    IRetraceApplication2_METHODS
    ISupportErrorInfo_METHODS

private:
    void WatchVisibility();
    static void DeleteWhenCallsReturn(std::unique_ptr<MainWindow> window);

    bool forUser_;
    bool resident_ = false;
    bool releaseOnFirstShow_ = false;
    // Lets the releases queued by the window's visibility see whether the object still lives.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>();
    std::unique_ptr<MainWindow> window_;
};

// The class object that makes RetraceApplication objects for clients.
HRESULT CreateRetraceClassObject(IUnknown** classObject);

} // namespace roundtrip
