// The typing translator's automation object, "TypingTranslator.Application": the launch
// panel and other programs show, place and read the pop-up through it and hand it text and
// an engine. Every object acts on the process's one pop-up; while the pop-up's frame exists
// it holds one reference on the object that made it, and closing it without "Resident" gives
// that reference back, so the program ends once no client holds an object. Members that act
// on the pop-up fail with error information while none exists (an object made for a client
// before its first Command).
#pragma once

#include "typing/MainWindow.h"
#include "typing/TypistLib.h"

#include "platform/com/ComObject.h"
#include "platform/com/ErrorInterfaces.h"

namespace client {
class ComModule;
class IdleOwner;
} // namespace client

namespace typing {

class IMETransApplication final
    : public com::ComObject<IMETransApplication, ITypistApplication, INemboAppletInterface, ISupportErrorInfo> {
public:
    // With the create-window flag, makes the process's pop-up object (its frame comes with
    // RecreateFrameWindow).
    explicit IMETransApplication(bool createWindow);
    ~IMETransApplication() override;

    // The server whose lock count the objects hold, and the idle chain of the pop-up.
    static void SetServer(client::ComModule* module, client::IdleOwner* idle);
    static MainWindow* Window();
    static void DeleteWindow();
    // The pop-up frame's X11 id; 0 without a frame and where ids are not shared.
    static LONG WindowHandle();

    // Makes the pop-up's frame anew; the frame takes its reference on this object.
    void RecreateFrameWindow();

    ITypistApplication_METHODS
    INemboAppletInterface_METHODS
    ISupportErrorInfo_METHODS

private:
    template <class Step>
    HRESULT OnWindow(Step step);
    void HoldForFrame();

    bool heldForFrame_ = false;
};

// The class object that makes IMETransApplication objects for clients.
HRESULT CreateTypistClassObject(IUnknown** classObject);

} // namespace typing
