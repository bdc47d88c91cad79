// The object-layer server side of a client program: its table of creatable classes, its lock
// count, and the steps of its start and end. Started with "RegServer" or "UnregServer" the
// program registers or unregisters its classes, its registration script and its type
// library and ends; otherwise it offers its class objects to other processes for multiple
// use. When the lock count falls to zero the class objects are suspended and the event loop
// of the thread that initialised the server ends.
#pragma once

#include "platform/com/Guid.h"
#include "platform/com/Unknown.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace client {

class AppTemplateCommandLine;

struct ComClassEntry {
    CLSID clsid;
    // Writes (true) or removes (false) the class's own registry entries.
    std::function<HRESULT(bool registering)> updateRegistry;
    // Makes the class object that is offered to other processes.
    std::function<HRESULT(IUnknown** classObject)> createClassObject;
    // Component categories, written under the class's key as a category manager writes them.
    std::vector<GUID> implementedCategories;
    std::vector<GUID> requiredCategories;
    // The class object's registration, while it is offered.
    DWORD cookie = 0;
};

class ComModule {
public:
    // `registrationScript` is the program's registrar script (UTF-8), applied with the
    // running program as its "Module".
    ComModule(std::vector<ComClassEntry> classes, std::string registrationScript);

    std::vector<ComClassEntry>& Classes() { return classes_; }
    const std::string& RegistrationScript() const { return registrationScript_; }

    // The lock count of the served objects and of the clients' LockServer calls.
    LONG Lock();
    // At zero: the class objects are suspended and, unless that fails, `quit` runs.
    LONG Unlock();
    // What the last Unlock does, when the count is zero (clients that went away before they
    // made anything); the class objects are offered again when an object was made meanwhile.
    void EndIfUnlocked();
    LONG LockCount() const { return lockCount_.load(); }

    // How the event loop of the server's thread is told to end; by default the application
    // object quits (queued to its thread).
    std::function<void()> quit;

    // The result of the last registration or unregistration (S_OK before any).
    HRESULT RegistrationResult() const { return registrationResult_; }

    std::thread::id comThread;
    bool registered = false;
    bool terminated = false;

private:
    friend bool InitComServer(ComModule& module, const AppTemplateCommandLine& commandLine);

    std::vector<ComClassEntry> classes_;
    std::string registrationScript_;
    std::atomic<LONG> lockCount_{0};
    HRESULT registrationResult_ = S_OK;
};

// Initialises the object layer for the thread; with "UnregServer" (first) or "RegServer"
// unregisters or registers everything and answers false (the program ends; the result is
// RegistrationResult), otherwise answers true.
bool InitComServer(ComModule& module, const AppTemplateCommandLine& commandLine);

// Offers the class object of every class, in table order, to other processes for multiple
// use, stopping silently at the first that fails.
void RegisterServerObjects(ComModule& module);

// For a program started for a client ("Embedding"): ends it, on the thread of its event
// loop, when no client has been connected to it for the object layer's grace while its count
// is zero (com::WatchForNoClients), so that it outlives its last client by at most
// com::kServerEndAfterLastClientMs. TermComServer stops the watch.
void EndWithoutClients(ComModule& module);

// Revokes the class objects still offered, in table order, until one fails: a request for
// one of the classes then starts a fresh program instead of reaching this one. What the
// program's clients already hold serves on.
void RevokeServerObjects(ComModule& module);

// Revokes the class objects (RevokeServerObjects) and uninitialises the object layer, once.
// Runs when main returns from the event loop, never from a static destructor.
void TermComServer(ComModule& module);

} // namespace client
