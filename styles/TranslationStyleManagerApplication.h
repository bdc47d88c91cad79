// The style manager's automation object, "StyleProfileManager.Application": other programs
// open the window on a style of a pair through it (Command), ask for the window's id and
// close it. Every object acts on the process's one main window; the window holds a reference
// on the object that showed it while it is visible, so the program ends once its window is
// closed and no client holds an object.
#pragma once

#include "styles/MainWindow.h"
#include "styles/TranslationStyleManagerLib.h"

#include "platform/com/ComObject.h"
#include "platform/com/ErrorInterfaces.h"

namespace client {
class AppBase;
class ComModule;
} // namespace client

namespace styles {

class TranslationStyleManagerApplication final
    : public com::ComObject<TranslationStyleManagerApplication, INemboAppletInterface, ISupportErrorInfo> {
public:
    TranslationStyleManagerApplication();
    ~TranslationStyleManagerApplication() override;

    // The server whose lock count the objects hold, and the application that runs the window.
    static void SetServer(client::ComModule* module, client::AppBase* application);
    // The process's main window, or null.
    static MainWindow* Window();
    // The reference of the program's own start: given back once the window was first shown,
    // so that closing it afterwards can end the program.
    void ReleaseOnFirstShow() { releaseOnFirstShow_ = true; }

    INemboAppletInterface_METHODS
    ISupportErrorInfo_METHODS

private:
    MainWindow& EnsureWindow();

    client::ComModule* module_; // the server whose lock this object holds
    bool releaseOnFirstShow_ = false;
};

// The class object that makes the objects for clients.
HRESULT CreateTranslationStyleManagerClassObject(IUnknown** classObject);

} // namespace styles
