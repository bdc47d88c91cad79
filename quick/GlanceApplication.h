// The quick translator's automation object, "InstantTranslator.Application": other programs
// show, hide, place and configure the window through it, give it text to translate and read
// the translation, hand it an engine, and drive it as an applet of the launcher. Every
// object acts on the process's one main window object; the object made with the
// create-window flag owns it, and the window holds a reference on its owner while it is
// visible, so the program ends when its window is hidden and nobody else holds an object.
#pragma once

#include "quick/GlanceLib.h"
#include "quick/MainWindow.h"

#include "platform/com/ComObject.h"
#include "platform/com/ErrorInterfaces.h"

#include <memory>

namespace client {
class ComModule;
class IdleOwner;
} // namespace client

namespace quick {

class GlanceApplication final : public com::ComObject<GlanceApplication, IGlanceApplication2, INemboAppletInterface2,
                                                      INemboAppletInterface, ISupportErrorInfo> {
public:
    // With the create-window flag, makes the process's main window object (its frame comes
    // later); an object made for a client takes one more server lock while it lives.
    GlanceApplication(bool createWindow, bool forClient = false);
    ~GlanceApplication() override;

    // The server whose lock count the objects hold, and the idle chain of the windows.
    static void SetServer(client::ComModule* module, client::IdleOwner* idle);
    // The process's main window object, or null.
    static MainWindow* Window();
    // Deletes the main window object (at the program's end).
    static void DeleteWindow();
    // The native id of the main window's frame: 0 without one, and where ids are not shared.
    static LONG WindowHandle();

    // Resident mode holds one more reference on the object while it is on. With
    // `onlyIfChanged`, nothing happens when the start-at-login entry already says `resident`;
    // with `updateRunEntry`, that entry is written (with " /Startup") or deleted.
    void SetResident(bool resident, bool onlyIfChanged = false, bool updateRunEntry = false);
    // The object that owns the main window, or null.
    static GlanceApplication* WindowOwner();
    // The reference of the program's own start: given back once the window was first shown,
    // so that hiding it afterwards can end the program.
    void ReleaseOnFirstShow() { releaseOnFirstShow_ = true; }

    IGlanceApplication2_METHODS
    INemboAppletInterface2_METHODS
    INemboAppletInterface_METHODS
    ISupportErrorInfo_METHODS

private:
    static void DeleteWindowWhenCallsReturn();
    MainWindow& MakeWindow();
    void WatchVisibility(MainWindow& window);
    template <class Step>
    HRESULT OnWindow(Step step);

    bool createWindow_;
    bool forClient_;
    bool resident_ = false;
    bool releaseOnFirstShow_ = false;
};

// The name of the program's start-at-login entry: the application's internal name.
std::string RunEntryName();

// The class object that makes GlanceApplication objects for clients.
HRESULT CreateGlanceClassObject(IUnknown** classObject);

} // namespace quick
